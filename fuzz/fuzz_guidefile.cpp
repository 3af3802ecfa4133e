// Fuzzes the guide file's readers with arbitrary bytes: the index, every page and every entry
// loaded into the guide book's tree.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "npc/GameDataFile.h"
#include "npc/GuideBookWindow.h"

using tolvaren::GameDataFile;
using tolvaren::GuideBookWindow;
using tolvaren::GuideIndex;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once: its own index read finds no file and is replaced below.
    static auto book = std::make_unique<GuideBookWindow>(nullptr, -256, 43, 8, 43, 300.0f);
    const GameDataFile file = GameDataFile::fromMemory({data, size});
    book->readIndex(file);
    const GuideIndex& index = book->index();
    if (index.entryCount() > 0 && size < GuideIndex::kTrailerBytes) __builtin_trap();
    // The pages and entries the index knows, and the numbers just outside them.
    for (int page = 0; page <= GuideIndex::kPages + 1; ++page) {
        if (page != 0 && page <= GuideIndex::kPages && index.pageCount(page) == 0) continue;
        const std::int32_t loaded = book->loadGuideFrom(file, 0, page);
        if (loaded != 0 && book->tree() == nullptr) __builtin_trap();
        if (book->currentPage() > GuideIndex::kPages) __builtin_trap();
    }
    const int entries = index.entryCount() < GuideIndex::kEntries ? index.entryCount() : GuideIndex::kEntries;
    for (int entry = -1; entry <= entries + 1; ++entry) book->loadGuideFrom(file, entry, 0);
    book->loadGuideFrom(file, GuideIndex::kEntries + 1, 0);
    return 0;
}
