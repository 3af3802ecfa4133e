// Fuzzes the readers of "quest_scr.bin" with arbitrary script bytes: the scan, every record
// read through the offset table and the summary table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <sanitizer/asan_interface.h>

#include "fuzz/InputHash.h"
#include "npc/QuestScript.h"
#include "npc/QuestSummaryTable.h"

using tolvaren::ActiveQuestSlot;
using tolvaren::QuestScript;
using tolvaren::QuestScriptFile;
using tolvaren::QuestSummaryTable;

namespace {

bool terminated(const char* text, std::size_t size) { return std::memchr(text, 0, size) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuestScriptFile file = QuestScriptFile::fromMemory({data, size});
    QuestScript::Tables tables;
    const int records = QuestScript::scan(file, tables);
    if (records > QuestScript::kMaxRecords) __builtin_trap();

    // One record a run (the ones the scan counted and one on either side), picked by the
    // input's hash: every read clears a whole 75 KB slot, so reading them all would cost most of
    // the run.
    static auto record = std::make_unique<ActiveQuestSlot>();
    const int pick = static_cast<int>(tolvaren::fuzz::inputHash(data, size) % static_cast<std::uint32_t>(records + 2)) - 1;
    for (int i = pick; i == pick; ++i) {
        if (!QuestScript::readRecord(file, i, *record)) {
            if (record->stepCount != 0 || record->questId != 0) __builtin_trap();
            continue;
        }
        const ActiveQuestSlot& r = *record;
        if (r.conditionCount > 5 || r.keyedEntryCount > 10 || r.stepCount > 32) __builtin_trap();
        if (!terminated(r.title, sizeof r.title) || !terminated(r.startText, sizeof r.startText) ||
            !terminated(r.progressText, sizeof r.progressText))
            __builtin_trap();
        for (int s = 0; s < r.stepCount; ++s)
            if (r.steps[s].taskCount > 10 || r.steps[s].rewardCount > 10 ||
                !terminated(r.steps[s].stepText, sizeof r.steps[s].stepText))
                __builtin_trap();
    }

    std::uint8_t* table = nullptr;
    std::uint16_t count = 0;
    if (QuestScript::buildSummaries(file, table, count)) {
        if (count > QuestScript::kMaxRecords || QuestSummaryTable::summaryCount(table) != count)
            __builtin_trap();
        // A table shorter than its count shows up as memory the sanitizer has not handed out.
        if (__asan_region_is_poisoned(table, count * tolvaren::QuestSummary::kSize) != nullptr) __builtin_trap();
        if (!QuestSummaryTable::release(table)) __builtin_trap();
    }
    return 0;
}
