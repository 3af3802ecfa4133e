// Fuzzes the guide file's readers with arbitrary bytes: the index, every page and every entry
// loaded into the guide book's tree.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/InputHash.h"
#include "toolkit/GameDataFile.h"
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
    // One page and one entry a run, picked by the input's hash: loading every page and entry of
    // each input would spend the run rebuilding trees from the same bytes.
    const std::uint32_t pick = tolvaren::fuzz::inputHash(data, size);
    const int page = static_cast<int>(pick % (GuideIndex::kPages + 2));
    const std::int32_t loaded = book->loadGuideFrom(file, 0, page);
    if (loaded != 0 && book->tree() == nullptr) __builtin_trap();
    if (book->currentPage() > GuideIndex::kPages) __builtin_trap();
    const int entry = static_cast<int>((pick >> 8) % (GuideIndex::kEntries + 3)) - 1;
    book->loadGuideFrom(file, entry, 0);
    return 0;
}
