// Fuzzes the drop-source file's readers with arbitrary bytes: the production window's table
// with its matches and lines, and the recipe book's material match.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "crafting/DropSourceFile.h"
#include "crafting/DropSourceTable.h"
#include "crafting/RecipeBookDetails.h"
#include "toolkit/GameDataFile.h"

using tolvaren::DropSourceFile;
using tolvaren::DropSourceRecord;
using tolvaren::DropSourceTable;
using tolvaren::GameDataFile;
using tolvaren::RecipeBookDetails;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameDataFile file = GameDataFile::fromMemory({data, size});
    std::vector<DropSourceRecord> records;
    DropSourceFile::read(file, records);
    // Each record takes kSize bytes after the header, so more records than the input has room for
    // would mean a read past its end. No records at all is accepted, because an input can be
    // shorter than the header.
    if (records.size() * DropSourceRecord::kSize + DropSourceFile::kHeaderBytes > size && !records.empty())
        __builtin_trap();
    for (const DropSourceRecord& r : records) {
        if (std::strlen(r.source) > 32 || std::strlen(r.detail) > 32 || std::strlen(r.kind) > 32)
            __builtin_trap();
    }

    static DropSourceTable table;
    // The table is static and carries over from earlier inputs, and loading must report 1 whatever
    // the bytes are.
    if (table.loadDropSourcesFrom(file) != 1) __builtin_trap();
    static const std::int32_t ids[] = {0, 1, 352, 2459, 3580, -1};
    table.drawIngredientSources(nullptr, 0, 0, 6, ids);
    for (const DropSourceRecord& r : records) {
        const std::int32_t n = table.findDropSources(r.itemId);
        if (n < 0 || n > DropSourceTable::kMaxMatches) __builtin_trap();
        // Also asks for one index on either side of the n matches: with n = 2 the calls use -1, 0,
        // 1 and 2.
        for (std::int32_t j = -1; j <= n; ++j) {
            if (std::strlen(table.formatDropSource(j)) >= DropSourceTable::kLineBytes) __builtin_trap();
        }
    }

    static RecipeBookDetails details(nullptr);
    if (details.loadMatchingDropSourcesFrom(file, "(1)") != 1) __builtin_trap();
    // Taking the text from the first record runs the match with one that the file really contains.
    if (!records.empty()) details.loadMatchingDropSourcesFrom(file, records.front().source);
    details.drawDropSourceTooltip(nullptr, 0, 0);
    return 0;
}
