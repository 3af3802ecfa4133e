/*
 * Decodes quest records from a little-endian script file into ActiveQuestSlot and answers
 * questions about them: titles, conditions, follow-ups, summaries. Records lie end to end at the
 * front; behind them come a table of 4-byte offsets and, in the last 4 bytes, the record count.
 * Title and condition lookups take quest n from record n - 1. The plain overloads open the file
 * and read the trailer for each call, while those taking an Index load the offsets once and reuse
 * them. Full reads on both paths end in readRecordAt, which checks the counts before it fills the
 * arrays they describe and leaves no half-decoded record behind.
 */
#include "npc/QuestScript.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>

#include "npc/QuestSummary.h"
#include "npc/QuestSummaryTable.h"

namespace tolvaren {

namespace {

// Assembles the value byte by byte, so neither alignment nor the host's byte order matters: bytes
// 2C 01 give 300.
std::uint16_t u16At(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit.
std::uint32_t u32At(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t i32At(const std::uint8_t* p) { return static_cast<std::int32_t>(u32At(p)); }

// On a failed read, value keeps what it held, so callers must test the result before using it.
bool readI32(const QuestScriptFile& file, std::uint64_t offset, std::int32_t& value) {
    std::uint8_t b[4];
    if (!file.readAt(offset, b, sizeof b)) return false;
    value = i32At(b);
    return true;
}

void clear(ActiveQuestSlot& slot) { std::memset(static_cast<void*>(&slot), 0, sizeof slot); }

// A text without its terminator is cut before the last byte, never inside a double-byte
// character.
void terminate(char* text, std::size_t size) {
    // A text that already holds a zero byte is left untouched, including whatever follows that
    // byte.
    if (std::memchr(text, 0, size) != nullptr) return;
    const std::size_t limit = size - 1;
    std::size_t i = 0;
    while (i < limit) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        // Bytes 0x81 to 0xFE start a two-byte character, so the walk steps over both. With size 4
        // the limit is 3: a lead byte at index 2 has no room for its second half, the loop stops
        // there and the terminator replaces the lead byte. A pair at 1 and 2 is kept and the
        // terminator goes to index 3.
        if (b >= 0x81 && b <= 0xFE) {
            if (i + 1 >= limit) break;
            i += 2;
        } else {
            ++i;
        }
    }
    text[i] = '\0';
}

QuestStepEntry entryAt(const std::uint8_t* p) {
    QuestStepEntry e;
    e.kind = i32At(p);
    e.itemId = u16At(p + 4);
    e.padding = u16At(p + 6);
    e.amount = i32At(p + 8);
    return e;
}

// Decodes one step block of fixed layout: tasks start at byte 8 and rewards at byte 132, 12 bytes
// per entry, so task 2 sits at 32 and reward 2 at 156. On false the step is already partly
// written; readRecordAt then clears the whole slot.
bool decodeStep(const std::uint8_t* b, QuestStep& step) {
    step.stepFlag = b[0];
    step.padding1 = b[1];
    step.npcType = u16At(b + 2);
    step.npcId = u16At(b + 4);
    step.taskCount = b[6];
    step.padding7 = b[7];
    step.rewardCount = b[128];
    if (step.taskCount > QuestStep::kMaxEntries || step.rewardCount > QuestStep::kMaxEntries)
        return false;
    // All entry slots are copied, not just the counted ones, so readers must go by taskCount and
    // rewardCount.
    for (int i = 0; i < QuestStep::kMaxEntries; ++i) {
        step.tasks[i] = entryAt(b + 8 + 12 * i);
        step.rewards[i] = entryAt(b + 132 + 12 * i);
    }
    std::memcpy(step.padding129, b + 129, sizeof step.padding129);
    step.unused252 = b[252];
    std::memcpy(step.stepText, b + 253, QuestStep::kTextSize);
    terminate(step.stepText, QuestStep::kTextSize);
    return true;
}

// Reads the record at offset, which must lie whole before recordsEnd. Gives its length in the
// file, or 0 (out cleared) when it cannot be read. Steps of out from stepsUsed on are zero.
std::uint64_t readRecordAt(const QuestScriptFile& file, std::uint64_t offset,
                           std::uint64_t recordsEnd, ActiveQuestSlot& out,
                           int stepsUsed = ActiveQuestSlot::kMaxSteps) {
    // Clearing comes first so that the early returns below leave no data of a previous record.
    // With a smaller stepsUsed the later steps are not touched, so the caller must make sure that
    // they are zero already.
    QuestScript::clearUsed(out, stepsUsed);
    // The offset is compared before the subtraction because both values are unsigned: an offset
    // past recordsEnd would wrap to a huge remainder and pass the size test.
    if (offset > recordsEnd || recordsEnd - offset < QuestScript::kRecordHeadSize) return 0;
    std::uint8_t head[QuestScript::kRecordHeadSize];
    if (!file.readAt(offset, head, sizeof head)) return 0;

    const std::uint8_t conditionCount = head[46];
    const std::uint8_t keyedEntryCount = head[97];
    const std::uint8_t stepCount = head[198];
    // These counts come straight from the file and later bound loops over fixed arrays, stepCount
    // above all, which indexes out.steps. They are checked before anything is stored in out.
    if (conditionCount > ActiveQuestSlot::kMaxConditions ||
        keyedEntryCount > ActiveQuestSlot::kMaxKeyedEntries ||
        stepCount > ActiveQuestSlot::kMaxSteps)
        return 0;
    // The length depends on the step count alone. scan adds it to the offset to find the next
    // record, so it must match the record's full extent in the file.
    const std::uint64_t length = QuestScript::kRecordFixedSize + QuestScript::kStepSize * stepCount;
    if (recordsEnd - offset < length) return 0;

    out.headerWord = u32At(head);
    out.questId = u16At(head + 4);
    std::memcpy(out.title, head + 6, ActiveQuestSlot::kTitleSize);
    terminate(out.title, ActiveQuestSlot::kTitleSize);
    out.conditionCount = conditionCount;
    for (int i = 0; i < ActiveQuestSlot::kMaxConditions; ++i) {
        const std::uint8_t* c = head + 47 + 8 * i;
        out.conditions[i].kind = i32At(c);
        out.conditions[i].value = u16At(c + 4);
        out.conditions[i].padding = u16At(c + 6);
    }
    out.abandonFlag = u32At(head + 87);
    out.hostValue = u32At(head + 91);
    out.followUpQuest = u16At(head + 95);
    out.keyedEntryCount = keyedEntryCount;
    for (int i = 0; i < ActiveQuestSlot::kMaxKeyedEntries; ++i) {
        const std::uint8_t* k = head + 98 + 10 * i;
        out.keyedEntries[i] = {u16At(k), u16At(k + 2), u16At(k + 4), u16At(k + 6), u16At(k + 8)};
    }
    out.stepCount = stepCount;

    std::uint64_t at = offset + QuestScript::kRecordHeadSize;
    std::uint8_t block[QuestScript::kStepSize];
    for (int s = 0; s < stepCount; ++s, at += QuestScript::kStepSize) {
        if (!file.readAt(at, block, sizeof block) || !decodeStep(block, out.steps[s])) {
            // Steps before the bad one are already filled, possibly beyond stepsUsed, so the whole
            // slot is cleared here and not just the used part.
            clear(out);
            return 0;
        }
    }
    if (!file.readAt(at, out.startText, ActiveQuestSlot::kTextSize) ||
        !file.readAt(at + ActiveQuestSlot::kTextSize, out.progressText, ActiveQuestSlot::kTextSize)) {
        clear(out);
        return 0;
    }
    terminate(out.startText, ActiveQuestSlot::kTextSize);
    terminate(out.progressText, ActiveQuestSlot::kTextSize);
    return length;
}

}  // namespace

// One instance serves all callers and is created at the first call; scanQuestFile resets and
// refills it.
QuestScript::Tables& QuestScript::tables() {
    static Tables shared;
    return shared;
}

// Reads the count from the last 4 bytes and derives where the records end. The trailer is reset
// first and filled after all checks pass, so a failure leaves the default one. The upper limit on
// count is what lets the fixed arrays elsewhere be indexed by record.
bool QuestScript::readTrailer(const QuestScriptFile& file, Trailer& trailer) {
    trailer = Trailer{};
    const std::uint64_t size = file.size();
    if (size < kTrailerSize) return false;
    std::int32_t count = 0;
    if (!readI32(file, size - 4, count)) return false;
    const std::uint64_t recordsEnd = size - kTrailerSize;
    // Records are at least kRecordFixedSize bytes each and lie before the offset table.
    if (count < 0 || count > kMaxRecords ||
        static_cast<std::uint64_t>(count) * kRecordFixedSize > recordsEnd)
        return false;
    trailer.count = count;
    trailer.recordsEnd = recordsEnd;
    return true;
}

// Walks the records by their lengths and does not use the offset table. The result is the count
// stated in the trailer even when the walk stops early; tables.recordsRead tells how far it got.
std::uint16_t QuestScript::scan(const QuestScriptFile& file, Tables& tables) {
    Trailer trailer;
    if (!readTrailer(file, trailer)) return 0;
    auto scratch = std::make_unique<ActiveQuestSlot>();
    std::uint64_t offset = 0;
    // A record that cannot be read ends the scan: the ones after it cannot be found.
    for (int i = 0; i < trailer.count; ++i) {
        const std::uint64_t length = readRecordAt(file, offset, trailer.recordsEnd, *scratch);
        if (length == 0) break;
        tables.recordsRead = static_cast<std::uint16_t>(i + 1);
        // The offset advances before the quest number is checked, so a record with an unusable
        // number is skipped without losing the ones behind it.
        offset += length;
        if (!isQuestNumber(scratch->questId, trailer.count)) continue;
        tables.questIdByRecord[static_cast<std::size_t>(i)] = scratch->questId;
        const std::uint16_t next = scratch->followUpQuest;
        // Turns the forward link into a backward one: quest 7 with follow-up 9 stores
        // precedingQuest[9] = 7. When two records name the same follow-up, the later record wins.
        // The bound keeps the file's value inside the table.
        if (next != 0 && next < kMaxRecords) tables.precedingQuest[next] = scratch->questId;
    }
    return static_cast<std::uint16_t>(trailer.count);
}

// Finds the record through the offset table, so it can be read without walking those before it.
// The buffer is cleared first and is zeroed whenever the result is false.
bool QuestScript::readRecord(const QuestScriptFile& file, int recordIndex, ActiveQuestSlot& buffer) {
    clear(buffer);
    Trailer trailer;
    if (recordIndex < 0 || !readTrailer(file, trailer) || recordIndex >= trailer.count) return false;
    std::int32_t offset = 0;
    // Offsets are 4 bytes each and start where the records end: the one for record 3 is at
    // recordsEnd + 12.
    if (!readI32(file, trailer.recordsEnd + 4 * static_cast<std::uint64_t>(recordIndex), offset) ||
        offset < 0)
        return false;
    if (readRecordAt(file, static_cast<std::uint64_t>(offset), trailer.recordsEnd, buffer) == 0)
        return false;
    if (isQuestNumber(buffer.questId, trailer.count)) return true;
    clear(buffer);
    return false;
}

// table and count are written on success alone, so a failed call leaves the caller's values alone.
// On success the caller owns the table, which freeQuestDatabase hands to
// QuestSummaryTable::release.
bool QuestScript::buildSummaries(const QuestScriptFile& file, std::uint8_t*& table,
                                 std::uint16_t& count) {
    Trailer trailer;
    if (!readTrailer(file, trailer)) return false;
    std::uint8_t* built = QuestSummaryTable::allocate(static_cast<std::size_t>(trailer.count));
    if (built == nullptr) return false;
    auto record = std::make_unique<ActiveQuestSlot>();
    // An unreadable record keeps its zeroed summary.
    for (int i = 0; i < trailer.count; ++i)
        if (readRecord(file, i, *record)) QuestSummaryTable::summary(built, i).fill(*record);
    table = built;
    count = static_cast<std::uint16_t>(trailer.count);
    return true;
}

std::uint16_t QuestScript::scanQuestFile(std::span<std::uint8_t> window) {
    Tables& shared = tables();
    // Resetting before the file is opened keeps results of an earlier scan from surviving a failed
    // one.
    shared = Tables{};
    std::unique_ptr<std::uint8_t[]> own;
    // A window that is too small, or empty, is replaced by a local buffer of the full size. That
    // buffer is declared before file and so outlives it.
    if (window.size() < QuestScriptFile::kRecordsWindow) {
        own = std::make_unique_for_overwrite<std::uint8_t[]>(QuestScriptFile::kRecordsWindow);
        window = {own.get(), QuestScriptFile::kRecordsWindow};
    }
    const QuestScriptFile file = QuestScriptFile::openForRecords(window);
    return scan(file, shared);
}

// A negative index counts as success with a cleared slot. scriptOpened lets the caller tell a
// result of 0 for a file that did not open from one for an unreadable record; it is set to true
// even when no file was needed.
int QuestScript::loadActiveQuest(int recordIndex, ActiveQuestSlot& slot, bool* scriptOpened) {
    clear(slot);
    if (scriptOpened != nullptr) *scriptOpened = true;
    if (recordIndex < 0) return 1;
    const QuestScriptFile file = QuestScriptFile::open();
    if (!file.isOpen()) {
        if (scriptOpened != nullptr) *scriptOpened = false;
        return 0;
    }
    return readRecord(file, recordIndex, slot) ? 1 : 0;
}

int QuestScript::readQuestRecord(int recordIndex, ActiveQuestSlot& buffer) {
    if (recordIndex < 0) {
        // For a negative index just headerWord is zeroed; the other fields keep their contents,
        // unlike in loadActiveQuest, which clears the slot.
        buffer.headerWord = 0;
        return 1;
    }
    const QuestScriptFile file = QuestScriptFile::open();
    if (!file.isOpen()) {
        clear(buffer);
        return 0;
    }
    return readRecord(file, recordIndex, buffer) ? 1 : 0;
}

// The returned pointer points into scratch, so it is good only until scratch is reused or
// destroyed. A null result means the record could not be read, while an empty title is a valid
// answer.
const char* QuestScript::questTitle(int quest, ActiveQuestSlot& scratch) {
    clear(scratch);
    // Widened before subtracting, since the smallest int minus 1 would overflow.
    const std::int64_t index = static_cast<std::int64_t>(quest) - 1;
    if (index < 0) return scratch.title;  // the cleared record: an empty title
    return readQuestRecord(static_cast<int>(index), scratch) != 0 ? scratch.title : nullptr;
}

int QuestScript::questConditionsMet(int quest, const CharacterRecord& character,
                                    const CharacterExtendedRecord& extended) {
    // Quest 0 and below read as the cleared record: no file needed.
    const QuestScriptFile file = quest >= 1 ? QuestScriptFile::open() : QuestScriptFile();
    Index index;
    return questConditionsMet(file, index, quest, character, extended);
}

// Gives 1 when all conditions hold, and also when there are none, as 0 met equals 0 wanted. A
// record that cannot be read gives 0. Passing the same file and Index for several quests saves
// rereading the offsets.
int QuestScript::questConditionsMet(const QuestScriptFile& file, Index& index, int quest,
                                    const CharacterRecord& character, const CharacterExtendedRecord& extended) {
    const std::int64_t recordIndex = static_cast<std::int64_t>(quest) - 1;
    // A negative index reads as the cleared record, which has no conditions.
    Conditions conditions;
    if (recordIndex >= 0 &&
        (!file.isOpen() || recordIndex >= kMaxRecords ||
         !readConditions(file, index, static_cast<int>(recordIndex), conditions)))
        return 0;
    // The low byte of the level is what gets compared: a level of 300 would count as 44.
    const auto level = static_cast<std::uint8_t>(character.level() & 0xFF);
    int met = 0;
    for (int i = 0; i < conditions.count; ++i) {
        const QuestCondition& c = conditions.items[static_cast<std::size_t>(i)];
        // Kind 1 asks for a minimum level and kind 2 for a finished quest. A condition of another
        // kind is never counted as met, so one of them makes the whole check fail.
        if ((c.kind == 1 && level >= c.value) || (c.kind == 2 && extended.finishedQuest(c.value)))
            ++met;
    }
    return met == conditions.count ? 1 : 0;
}

int QuestScript::loadActiveQuest(const QuestScriptFile& file, Index& index, int recordIndex, ActiveQuestSlot& slot,
                                 int stepsUsed) {
    if (recordIndex < 0) {
        clearUsed(slot, stepsUsed);
        return 1;
    }
    if (!file.isOpen()) {
        clearUsed(slot, stepsUsed);
        return 0;
    }
    return readRecord(file, index, recordIndex, slot, stepsUsed) ? 1 : 0;
}

// Clears everything but the steps from stepsUsed on, to save zeroing a large array. With stepsUsed
// 2, the fields before steps, steps 0 and 1, and everything from startText on are zeroed. A caller
// that reuses a slot must pass a number covering all steps the last read may have filled, or old
// steps remain.
void QuestScript::clearUsed(ActiveQuestSlot& slot, int stepsUsed) {
    const int steps = std::clamp(stepsUsed, 0, ActiveQuestSlot::kMaxSteps);
    if (steps == ActiveQuestSlot::kMaxSteps) return clear(slot);
    auto* bytes = reinterpret_cast<unsigned char*>(&slot);
    const std::size_t head = offsetof(ActiveQuestSlot, steps);
    // Relies on the member order in ActiveQuestSlot: steps must come before startText, and a field
    // placed between them would not be cleared.
    std::memset(bytes, 0, head + sizeof(QuestStep) * static_cast<std::size_t>(steps));
    const std::size_t texts = offsetof(ActiveQuestSlot, startText);
    std::memset(bytes + texts, 0, sizeof slot - texts);
}

// valid is set last, so an index whose load failed part way is not used. The offsets start as -1,
// which readRecordHead refuses. The local table holds kMaxRecords offsets, which suffices because
// readTrailer rejects larger counts.
void QuestScript::readIndex(const QuestScriptFile& file, Index& index) {
    index.valid = false;
    index.offsets.fill(-1);
    if (!readTrailer(file, index.trailer)) return;
    std::uint8_t table[4 * kMaxRecords];
    const auto count = static_cast<std::size_t>(index.trailer.count);
    if (count > 0 && !file.readAt(index.trailer.recordsEnd, table, 4 * count)) return;
    for (std::size_t i = 0; i < count; ++i) index.offsets[i] = i32At(table + 4 * i);
    index.valid = true;
}

namespace {

// The head of record recordIndex into head, with the checks of a whole read that need no more:
// the record's offset and length, or a length of 0 when it cannot be read.
struct RecordPlace {
    std::uint64_t offset = 0, length = 0;
};
RecordPlace readRecordHead(const QuestScriptFile& file, QuestScript::Index& index, int recordIndex,
                           std::uint8_t (&head)[QuestScript::kRecordHeadSize]) {
    // The index is loaded at first use, and again on the next call if loading failed. Nothing ties
    // it to the file it came from, so an Index must not be reused with another file while valid is
    // set.
    if (!index.valid) QuestScript::readIndex(file, index);
    if (!index.valid || recordIndex < 0 || recordIndex >= index.trailer.count) return {};
    const std::int32_t at = index.offsets[static_cast<std::size_t>(recordIndex)];
    const std::uint64_t recordsEnd = index.trailer.recordsEnd;
    if (at < 0) return {};
    const auto offset = static_cast<std::uint64_t>(at);
    // The same range and count checks as in readRecordAt; the two must stay in step, or the
    // indexed and plain paths would accept different records.
    if (offset > recordsEnd || recordsEnd - offset < QuestScript::kRecordHeadSize) return {};
    if (!file.readAt(offset, head, sizeof head)) return {};
    const std::uint8_t stepCount = head[198];
    if (head[46] > ActiveQuestSlot::kMaxConditions || head[97] > ActiveQuestSlot::kMaxKeyedEntries ||
        stepCount > ActiveQuestSlot::kMaxSteps)
        return {};
    const std::uint64_t length = QuestScript::kRecordFixedSize + QuestScript::kStepSize * stepCount;
    if (recordsEnd - offset < length) return {};
    return {offset, length};
}

// Ensures that the largest possible record fits whole into the records window.
static_assert(QuestScriptFile::kRecordsWindow >=
              QuestScript::kRecordFixedSize + QuestScript::kStepSize * ActiveQuestSlot::kMaxSteps);

// The bytes of record recordIndex: in place where the file holds them so, else copied into
// index.bytes; empty when the record cannot be read.
std::span<const std::uint8_t> readRecordBytes(const QuestScriptFile& file, QuestScript::Index& index,
                                              int recordIndex) {
    std::uint8_t head[QuestScript::kRecordHeadSize];
    const RecordPlace place = readRecordHead(file, index, recordIndex, head);
    const std::uint64_t offset = place.offset, length = place.length;
    if (length == 0) return {};
    const auto size = static_cast<std::size_t>(length);
    // The span points either into the file's own memory or into index.bytes. In the second case
    // the next read through the same Index may overwrite or reallocate it, so it must be decoded
    // before then.
    if (const std::uint8_t* inPlace = file.view(offset, size)) return {inPlace, size};
    index.bytes.resize(size);
    // The head was already read for the checks, so it is copied and just the remainder is fetched
    // from the file.
    std::memcpy(index.bytes.data(), head, sizeof head);
    if (!file.readAt(offset + sizeof head, index.bytes.data() + sizeof head, size - sizeof head)) return {};
    return {index.bytes.data(), size};
}

}  // namespace

bool QuestScript::readRecord(const QuestScriptFile& file, Index& index, int recordIndex, ActiveQuestSlot& buffer,
                             int stepsUsed) {
    const std::span<const std::uint8_t> bytes = readRecordBytes(file, index, recordIndex);
    if (bytes.empty()) {
        clearUsed(buffer, stepsUsed);
        return false;
    }
    // The record's bytes are treated as a small file of their own, with offset 0 and the end at
    // their size, so the same decoder serves both paths.
    const QuestScriptFile record = QuestScriptFile::fromMemory(bytes);
    if (readRecordAt(record, 0, bytes.size(), buffer, stepsUsed) == 0) return false;
    if (isQuestNumber(buffer.questId, index.trailer.count)) return true;
    // A full clear, since decoding may have filled steps beyond stepsUsed.
    clear(buffer);
    return false;
}

// Reads the conditions without decoding steps or texts, yet refuses records whose step counts or
// quest number a full read would refuse. out stays at its defaults on failure.
bool QuestScript::readConditions(const QuestScriptFile& file, Index& index, int recordIndex, Conditions& out) {
    out = Conditions{};
    std::uint8_t head[kRecordHeadSize];
    const RecordPlace place = readRecordHead(file, index, recordIndex, head);
    if (place.length == 0) return false;
    // What decoding the steps would refuse: each step's task count (byte 6) and reward count
    // (byte 128), read without the rest of the record.
    std::uint8_t counts[129 - 6];
    for (int s = 0; s < head[198]; ++s) {
        const std::uint64_t step = place.offset + kRecordHeadSize + kStepSize * static_cast<std::uint64_t>(s);
        // One read of 123 bytes spans both counts: byte 6 of the step lands at index 0 and byte
        // 128 at index 122.
        if (!file.readAt(step + 6, counts, sizeof counts)) return false;
        if (counts[0] > QuestStep::kMaxEntries || counts[128 - 6] > QuestStep::kMaxEntries) return false;
    }
    const std::uint16_t questId = u16At(head + 4);
    if (!isQuestNumber(questId, index.trailer.count)) return false;
    out.questId = questId;
    out.count = head[46];
    for (int i = 0; i < ActiveQuestSlot::kMaxConditions; ++i) {
        const std::uint8_t* c = head + 47 + 8 * i;
        QuestCondition& item = out.items[static_cast<std::size_t>(i)];
        item.kind = i32At(c);
        item.value = u16At(c + 4);
        item.padding = u16At(c + 6);
    }
    return true;
}

// Builds the summary table and publishes it through both hostVariable and summaryTable, which then
// share one allocation. All three outputs stay unchanged when the result is 0. An earlier table in
// them is overwritten without being released, so it must be freed first.
std::int32_t QuestScript::loadQuestDatabase(std::uint8_t** hostVariable, std::uint16_t& questCount,
                                            std::uint8_t*& summaryTable) {
    if (hostVariable == nullptr) return 0;
    const auto window = std::make_unique_for_overwrite<std::uint8_t[]>(QuestScriptFile::kRecordsWindow);
    const QuestScriptFile file = QuestScriptFile::openForRecords({window.get(), QuestScriptFile::kRecordsWindow});
    if (!file.isOpen()) return 0;
    std::uint8_t* table = nullptr;
    std::uint16_t count = 0;
    if (!buildSummaries(file, table, count)) return 0;
    questCount = count;
    summaryTable = table;
    *hostVariable = table;
    return 1;
}

bool QuestScript::freeQuestDatabase(std::uint8_t** hostVariable, std::uint8_t*& summaryTable) {
    if (hostVariable == nullptr || *hostVariable == nullptr) return false;
    std::uint8_t* table = *hostVariable;
    // The pointers are reset after release has succeeded; if it refuses, both keep their values.
    if (!QuestSummaryTable::release(table)) return false;
    *hostVariable = nullptr;
    // summaryTable is reset only if it refers to the table just released, so a different table
    // stays reachable.
    if (summaryTable == table) summaryTable = nullptr;
    return true;
}

}  // namespace tolvaren
