// A generated script reads back exactly: whole records, the scan's tables and the summaries the
// host is handed, byte for byte at the offsets of the shared layout.
#include <cstring>
#include <memory>

#include "QuestTestSupport.h"
#include "npc/QuestScript.h"
#include "npc/QuestSummaryTable.h"

namespace tolvaren::test {
namespace {

// What a text field holds after reading: the text, cut before the field's last byte when it
// leaves no room for the terminator (the texts here are ASCII after any double-byte lead).
std::string expectedText(const std::string& text, std::size_t size) {
    // A text of exactly `size` characters is cut too: the 2,051-character step texts of quest 3
    // come back as 2,050, while its 511-character start text fits the 512-byte field whole.
    return text.size() < size ? text : text.substr(0, size - 1);
}

void expectEntry(const QuestStepEntry& e, const kit::QuestEntryDef& s) {
    EXPECT_EQ(e.kind, s.kind);
    EXPECT_EQ(e.itemId, s.itemId);
    EXPECT_EQ(e.padding, s.padding);
    EXPECT_EQ(e.amount, s.amount);
}

// The count checks are ASSERTs because the loops below index the record by the size of the
// definition. A failed one leaves this function but not the calling test, which goes on to its
// next record; the trace there tells the records apart.
void expectRecord(const ActiveQuestSlot& r, const kit::QuestDef& q) {
    EXPECT_EQ(r.headerWord, q.headerWord);
    EXPECT_EQ(r.questId, q.questId);
    EXPECT_EQ(std::string(r.title), expectedText(q.title, 40));
    ASSERT_EQ(r.conditionCount, q.conditions.size());
    for (std::size_t i = 0; i < q.conditions.size(); ++i) {
        EXPECT_EQ(r.conditions[i].kind, q.conditions[i].kind);
        EXPECT_EQ(r.conditions[i].value, q.conditions[i].value);
        EXPECT_EQ(r.conditions[i].padding, q.conditions[i].padding);
    }
    EXPECT_EQ(r.abandonFlag, q.abandonFlag);
    EXPECT_EQ(r.hostValue, q.hostValue);
    EXPECT_EQ(r.followUpQuest, q.followUpQuest);
    ASSERT_EQ(r.keyedEntryCount, q.keyedEntries.size());
    for (std::size_t i = 0; i < q.keyedEntries.size(); ++i) {
        const QuestKeyedEntry& k = r.keyedEntries[i];
        const kit::QuestKeyedEntryDef& s = q.keyedEntries[i];
        EXPECT_EQ(k.firstStep, s.firstStep);
        EXPECT_EQ(k.key, s.key);
        EXPECT_EQ(k.value1, s.value1);
        EXPECT_EQ(k.value2, s.value2);
        EXPECT_EQ(k.value3, s.value3);
    }
    ASSERT_EQ(r.stepCount, q.steps.size());
    for (std::size_t s = 0; s < q.steps.size(); ++s) {
        const QuestStep& st = r.steps[s];
        const kit::QuestStepDef& ss = q.steps[s];
        EXPECT_EQ(st.stepFlag, ss.flag);
        EXPECT_EQ(st.npcType, ss.npcType);
        EXPECT_EQ(st.npcId, ss.npcId);
        EXPECT_EQ(st.padding1, ss.paddingByte);
        EXPECT_EQ(st.unused252, ss.unusedByte);
        ASSERT_EQ(st.taskCount, ss.tasks.size());
        ASSERT_EQ(st.rewardCount, ss.rewards.size());
        for (std::size_t i = 0; i < ss.tasks.size(); ++i) expectEntry(st.tasks[i], ss.tasks[i]);
        for (std::size_t i = 0; i < ss.rewards.size(); ++i) expectEntry(st.rewards[i], ss.rewards[i]);
        EXPECT_EQ(std::string(st.stepText), expectedText(ss.text, 2051));
    }
    // The test reads its records into one buffer, so steps left over from the record before would
    // show here. Quest 4 has no steps and is read straight after quest 3, whose 32 steps have the
    // NPC types 0 to 31.
    for (std::size_t s = q.steps.size(); s < 32; ++s) EXPECT_EQ(r.steps[s].npcType, 0);
    EXPECT_EQ(std::string(r.startText), expectedText(q.startText, 512));
    EXPECT_EQ(std::string(r.progressText), expectedText(q.progressText, 512));
}

// The summary the host should see, written here straight from the shared layout.
std::vector<std::uint8_t> expectedSummary(const kit::QuestDef& q) {
    // 8,224 is 160 bytes of head plus 32 step places of 252 bytes. Bytes that no put() reaches
    // stay 0 and are compared as 0, such as 7, 57 and 159 and the gaps inside a step. The script's
    // title, texts and follow-up have no place here, nor do the step's paddingByte and unusedByte.
    std::vector<std::uint8_t> b(8224, 0);
    // Writes the low `bytes` bytes of v, lowest first, whatever the byte order of the machine: the
    // header word 0xA0B0C001 becomes 01 C0 B0 A0.
    auto put = [&b](std::size_t at, std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(0, q.headerWord, 4);
    put(4, q.questId, 2);
    put(6, q.conditions.size(), 1);
    // Five conditions of 8 bytes fill 8 to 47, right up to the flag at 48. A kind of -7 is stored
    // as F9 FF FF FF.
    for (std::size_t i = 0; i < q.conditions.size(); ++i) {
        put(8 + 8 * i, static_cast<std::uint32_t>(q.conditions[i].kind), 4);
        put(12 + 8 * i, q.conditions[i].value, 2);
        put(14 + 8 * i, q.conditions[i].padding, 2);
    }
    put(48, q.abandonFlag, 4);
    put(52, q.hostValue, 4);
    put(56, q.keyedEntries.size(), 1);
    // Ten entries of 10 bytes fill 58 to 157, so the step count follows at 158 with no gap.
    for (std::size_t i = 0; i < q.keyedEntries.size(); ++i) {
        const kit::QuestKeyedEntryDef& k = q.keyedEntries[i];
        put(58 + 10 * i, k.firstStep, 2);
        put(60 + 10 * i, k.key, 2);
        put(62 + 10 * i, k.value1, 2);
        put(64 + 10 * i, k.value2, 2);
        put(66 + 10 * i, k.value3, 2);
    }
    put(158, q.steps.size(), 1);
    for (std::size_t s = 0; s < q.steps.size(); ++s) {
        const kit::QuestStepDef& st = q.steps[s];
        // Inside a step, ten tasks of 12 bytes run from +8 to +127 and ten rewards from +132 to
        // +251. Step 1 starts at 412, and step 31 ends at 8,223, the summary's last byte.
        const std::size_t at = 160 + 252 * s;
        put(at, st.flag, 1);
        put(at + 2, st.npcType, 2);
        put(at + 4, st.npcId, 2);
        put(at + 6, st.tasks.size(), 1);
        put(at + 128, st.rewards.size(), 1);
        auto entry = [&](std::size_t e, const kit::QuestEntryDef& x) {
            put(e, static_cast<std::uint32_t>(x.kind), 4);
            put(e + 4, x.itemId, 2);
            put(e + 6, x.padding, 2);
            put(e + 8, static_cast<std::uint32_t>(x.amount), 4);
        };
        for (std::size_t i = 0; i < st.tasks.size(); ++i) entry(at + 8 + 12 * i, st.tasks[i]);
        for (std::size_t i = 0; i < st.rewards.size(); ++i) entry(at + 132 + 12 * i, st.rewards[i]);
    }
    return b;
}

TEST(QuestScriptRead, EveryRecordReadsBackExactly) {
    const std::vector<kit::QuestDef> quests = fullQuestScript();
    const MemoryScript script(kit::writeQuestScript(quests));
    const QuestScriptFile file = script.file();
    QuestScript::Trailer trailer;
    ASSERT_TRUE(QuestScript::readTrailer(file, trailer));
    EXPECT_EQ(trailer.count, 4);
    // The 404 bytes after the last record are the trailer; a script of no quests consists of
    // nothing else.
    EXPECT_EQ(trailer.recordsEnd, script.bytes().size() - 404);

    // One record holds 32 step texts of 2,051 bytes, over 65 KB, so it is kept off the stack.
    auto record = std::make_unique<ActiveQuestSlot>();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(QuestScript::readRecord(file, i, *record));
        expectRecord(*record, quests[static_cast<std::size_t>(i)]);
    }
    // Past the count, and before the first record, nothing is read and the buffer is cleared.
    for (int i : {-1, 4, 99, 100, 0x7FFFFFFF}) {
        // A refused read has to clear the buffer itself, so a value other than 0 is put back
        // before every try; otherwise the first clear would hide a later one that is missing.
        record->questId = 55;
        EXPECT_FALSE(QuestScript::readRecord(file, i, *record)) << i;
        EXPECT_EQ(record->questId, 0) << i;
    }
}

TEST(QuestScriptRead, ScanFillsTheSharedTablesAndCountsRecords) {
    const std::vector<kit::QuestDef> quests = fullQuestScript();
    const MemoryScript script(kit::writeQuestScript(quests));
    QuestScript::Tables tables;
    EXPECT_EQ(QuestScript::scan(script.file(), tables), 4);
    for (int i = 0; i < 100; ++i) {
        // This table goes by record number, which starts at 0, and the next by quest number, which
        // starts at 1 here: record 0 holds quest 1. Entry 0 of the second table must stay 0
        // although quests 3 and 4 name no follow-up.
        EXPECT_EQ(tables.questIdByRecord[static_cast<std::size_t>(i)], i < 4 ? i + 1 : 0) << i;
        // Quests 1 and 2 both open quest 4: the later record is kept.
        EXPECT_EQ(tables.precedingQuest[static_cast<std::size_t>(i)], i == 4 ? 2 : 0) << i;
    }

    // A record of no steps is 1,223 bytes long and the next one starts right after it.
    std::vector<kit::QuestDef> twoShort(2);
    twoShort[0].questId = 1;
    twoShort[0].followUpQuest = 2;
    twoShort[1].questId = 2;
    twoShort[1].title = "after";
    const MemoryScript shortScript(kit::writeQuestScript(twoShort));
    EXPECT_EQ(shortScript.bytes().size(), 2 * 1223u + 404u);
    QuestScript::Tables shortTables;
    // The second record is found only if the scan works out the first one's length from its
    // content, since a record grows with its steps.
    EXPECT_EQ(QuestScript::scan(shortScript.file(), shortTables), 2);
    EXPECT_EQ(shortTables.questIdByRecord[1], 2);
    EXPECT_EQ(shortTables.precedingQuest[2], 1);
}

TEST(QuestScriptRead, SummariesMatchTheSharedLayoutByteForByte) {
    const std::vector<kit::QuestDef> quests = fullQuestScript();
    const MemoryScript script(kit::writeQuestScript(quests));
    std::uint8_t* table = nullptr;
    std::uint16_t count = 0;
    // On success the caller holds the table and has to hand it back with release(), as at the end
    // of this test; until then isHandedOut() knows it.
    ASSERT_TRUE(QuestScript::buildSummaries(script.file(), table, count));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(QuestSummaryTable::isHandedOut(table));
    EXPECT_EQ(QuestSummaryTable::summaryCount(table), 4u);
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const std::vector<std::uint8_t> expected = expectedSummary(quests[i]);
        // The summaries lie end to end without a header, so number i starts 8,224 * i bytes in.
        // The inner loop stops at the first byte that differs.
        const std::uint8_t* got = table + 8224 * i;
        for (std::size_t b = 0; b < expected.size(); ++b)
            ASSERT_EQ(got[b], expected[b]) << "summary " << i << " byte " << b;
    }
    // The views read the same bytes.
    const QuestSummary first = QuestSummaryTable::summary(table, 0);
    EXPECT_EQ(first.questId(), 1);
    EXPECT_EQ(first.condition(4).kind, -7);
    EXPECT_EQ(first.keyedEntry(9).value1, 0xF009);
    EXPECT_EQ(first.step(1).npcId(), 9659);
    EXPECT_EQ(first.step(1).reward(9).amount, 0x7FFFFFFF - 9);
    // Quest 1 has two steps, so place 2 exists but is empty. Step 32 would begin at byte 8,224,
    // where the next summary starts, and an unchecked read would take the NPC type out of quest
    // 2's header word.
    EXPECT_EQ(first.step(2).taskCount(), 0);  // beyond the steps
    EXPECT_EQ(first.step(32).npcType(), 0);   // beyond the summary
    // A sixth condition would lie at byte 48, where the abandon flag of quest 1 is 1, so a 0 shows
    // that the index is checked.
    EXPECT_EQ(first.condition(5).kind, 0);
    EXPECT_FALSE(QuestSummaryTable::summary(table, 4).bound());
    EXPECT_EQ(QuestSummaryTable::summary(table, 2).step(31).task(0).itemId, 32);
    EXPECT_TRUE(QuestSummaryTable::release(table));
    EXPECT_FALSE(QuestSummaryTable::isHandedOut(table));
}

TEST(QuestScriptRead, EmptyScriptGivesAnEmptyTableOfItsOwn) {
    const MemoryScript script(kit::writeQuestScript({}));
    EXPECT_EQ(script.bytes().size(), 404u);
    std::uint8_t* table = nullptr;
    // Starts at 7 so that the 0 expected below must have been written by the call.
    std::uint16_t count = 7;
    ASSERT_TRUE(QuestScript::buildSummaries(script.file(), table, count));
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(QuestSummaryTable::summaryCount(table), 0u);
    EXPECT_FALSE(QuestSummaryTable::summary(table, 0).bound());
    QuestScript::Tables tables;
    EXPECT_EQ(QuestScript::scan(script.file(), tables), 0);
    EXPECT_TRUE(QuestSummaryTable::release(table));
}

TEST(QuestScriptRead, FileReadsStayInsideTheBytes) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6};
    const QuestScriptFile file = QuestScriptFile::fromMemory(bytes);
    std::uint8_t out[8] = {};
    // The read covers bytes 2 to 5 and ends exactly at the end of the six. Reading nothing at
    // offset 6 is allowed as well, but an offset of 7 is refused even for no bytes.
    EXPECT_TRUE(file.readAt(2, out, 4));
    EXPECT_EQ(out[3], 6);
    EXPECT_TRUE(file.readAt(6, out, 0));
    EXPECT_FALSE(file.readAt(3, out, 4));
    EXPECT_FALSE(file.readAt(7, out, 0));
    // In these two reads offset plus size can wrap round to 1, which a plain comparison of the sum
    // with the length would let through.
    EXPECT_FALSE(file.readAt(~std::uint64_t{0}, out, 2));
    EXPECT_FALSE(file.readAt(2, out, ~std::size_t{0}));
    EXPECT_FALSE(QuestScriptFile().readAt(0, out, 0));
}

}  // namespace
}  // namespace tolvaren::test
