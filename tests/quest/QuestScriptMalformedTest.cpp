// Every malformed variant of the asset kit is refused or read safely: the trailer checks, the
// records that can and cannot be read, what the scan finds, and the summaries.
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "QuestTestSupport.h"
#include "npc/QuestScript.h"
#include "npc/QuestSummaryTable.h"

namespace tolvaren::test {
namespace {

using K = kit::MalformedQuestScript;

// What one damaged file must give. The lists of readable records and scanned ids are independent:
// with OffsetPastEnd record 1 cannot be read but the scan still finds quest 2, while with
// StepCountOver32 record 2 can be read but the scan stops giving ids after quest 1.
struct Expectation {
    K kind;
    bool trailerAccepted;
    int count;                       // records the trailer gives (0 when refused)
    std::vector<int> readable;       // record positions that read
    // Positions beyond the end of this list must be 0, so an empty list means that the scan finds
    // nothing.
    std::vector<std::uint16_t> scanIds;  // questIdByRecord[0..] after the scan
};

// The table is built on the first call and returned by reference. Callers depend on that when they
// take begin() and end() from two separate calls.
const std::vector<Expectation>& expectations() {
    static const std::vector<Expectation> table = {
        {K::Empty, false, 0, {}, {}},
        {K::CountOnly, false, 0, {}, {}},
        {K::TruncatedTrailer, false, 0, {}, {}},
        {K::CutInRecords, true, 0, {}, {}},  // its last four bytes happen to read 0
        {K::CountOver100, false, 0, {}, {}},
        {K::CountNegative, false, 0, {}, {}},
        {K::CountHighHalf, false, 0, {}, {}},
        {K::CountBeyondFile, false, 0, {}, {}},
        {K::CountAboveRecords, true, 5, {0, 1, 2, 3, 4}, {1, 2, 3, 0, 0}},
        {K::OffsetPastEnd, true, 3, {0, 2}, {1, 2, 3}},
        {K::OffsetNegative, true, 3, {0, 2}, {1, 2, 3}},
        {K::OffsetHuge, true, 3, {0, 2}, {1, 2, 3}},
        {K::OffsetInsideTable, true, 3, {0, 2}, {1, 2, 3}},
        {K::RecordIntoTable, true, 3, {0, 1}, {1, 2, 3}},
        {K::LastRecordTruncated, true, 3, {0, 1}, {1, 2, 0}},
        {K::StepCountOver32, true, 3, {0, 2}, {1, 0, 0}},
        {K::StepCountPastFile, true, 3, {0, 2}, {1, 0, 0}},
        {K::ConditionCountOver5, true, 3, {0, 2}, {1, 0, 0}},
        {K::KeyedCountOver10, true, 3, {0, 2}, {1, 0, 0}},
        {K::TaskCountOver10, true, 3, {0, 1}, {1, 2, 0}},
        {K::RewardCountOver10, true, 3, {0, 1}, {1, 2, 0}},
        {K::FollowUpOver99, true, 3, {0, 1, 2}, {1, 2, 3}},
        {K::QuestIdMismatch, true, 3, {1}, {0, 3, 0}},  // 7 and 0 are no quests of three
        {K::UnterminatedTexts, true, 3, {0, 1, 2}, {1, 2, 3}},
        {K::DuplicateOffsets, true, 3, {0, 1, 2}, {1, 2, 3}},
    };
    return table;
}

TEST(QuestScriptMalformed, EveryKindHasAnExpectationAndASeedName) {
    std::set<std::string> names;
    for (const kit::MalformedQuestScriptInfo& k : kit::malformedQuestScriptKinds()) {
        // A second kind with the same name fails here, since the set refuses the insertion.
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        EXPECT_NE(std::find_if(expectations().begin(), expectations().end(),
                               [&](const Expectation& e) { return e.kind == k.kind; }),
                  expectations().end())
            << k.name;
    }
    // Every kind was found in the table above, so equal sizes also rule out a spare row.
    EXPECT_EQ(names.size(), expectations().size());
}

TEST(QuestScriptMalformed, EachVariantIsRefusedOrReadSafely) {
    auto record = std::make_unique<ActiveQuestSlot>();
    for (const Expectation& e : expectations()) {
        // The entry found is used without a check, so a kind in the table must also be in the
        // kit's list.
        const std::string name = std::find_if(kit::malformedQuestScriptKinds().begin(),
                                              kit::malformedQuestScriptKinds().end(),
                                              [&](const auto& k) { return k.kind == e.kind; })
                                     ->name;
        SCOPED_TRACE(name);
        const MemoryScript script(kit::writeMalformedQuestScript(e.kind));
        const QuestScriptFile file = script.file();

        QuestScript::Trailer trailer;
        EXPECT_EQ(QuestScript::readTrailer(file, trailer), e.trailerAccepted);
        // A refused trailer must leave a count of 0 and not the bad number from the file.
        EXPECT_EQ(trailer.count, e.count);

        QuestScript::Tables tables;
        // The scan returns the count from the trailer, not the number of quests it found:
        // CountAboveRecords gives 5 although only three ids are filled in.
        EXPECT_EQ(QuestScript::scan(file, tables), e.count);
        for (std::size_t i = 0; i < 100; ++i)
            EXPECT_EQ(tables.questIdByRecord[i], i < e.scanIds.size() ? e.scanIds[i] : 0) << i;

        // Also asks for positions before the first and after the last possible record. None of
        // them is in a readable list, so they must fail like a damaged record.
        for (int i = -1; i <= 101; ++i) {
            const bool readable = std::find(e.readable.begin(), e.readable.end(), i) != e.readable.end();
            // A value of 9 is planted before each read. A 0 after a failure then proves that the
            // reader cleared the record.
            record->stepCount = 9;
            EXPECT_EQ(QuestScript::readRecord(file, i, *record), readable) << "record " << i;
            if (!readable) {
                EXPECT_EQ(record->stepCount, 0) << "record " << i;  // nothing half-read is left
                continue;
            }
            EXPECT_LE(record->conditionCount, 5);
            EXPECT_LE(record->keyedEntryCount, 10);
            EXPECT_LE(record->stepCount, 32);
            // Each text must have its terminator inside its own array, since the code that shows
            // it treats it as a C string.
            EXPECT_NE(std::memchr(record->title, 0, sizeof record->title), nullptr);
            EXPECT_NE(std::memchr(record->startText, 0, sizeof record->startText), nullptr);
            EXPECT_NE(std::memchr(record->progressText, 0, sizeof record->progressText), nullptr);
            for (int s = 0; s < record->stepCount; ++s) {
                EXPECT_LE(record->steps[s].taskCount, 10);
                EXPECT_LE(record->steps[s].rewardCount, 10);
                EXPECT_NE(std::memchr(record->steps[s].stepText, 0, 2051), nullptr);
            }
        }

        // Through one index, in an order that reads records after records: the same answers,
        // the same records, and the conditions only of records that read whole.
        QuestScript::Index index;
        auto viaIndex = std::make_unique<ActiveQuestSlot>();
        for (int i = 101; i >= -1; --i) {
            // The read without an index is the reference for this position. The index lives across
            // the whole loop, so whatever earlier calls stored in it must not change a later
            // answer.
            const bool whole = QuestScript::readRecord(file, i, *record);
            viaIndex->stepCount = 9;
            EXPECT_EQ(QuestScript::readRecord(file, index, i, *viaIndex), whole) << "record " << i;
            // The whole record is compared, on failure too, so both ways of reading must clear a
            // refused record alike.
            EXPECT_EQ(std::memcmp(viaIndex.get(), record.get(), sizeof *record), 0) << "record " << i;
            QuestScript::Conditions conditions;
            // The conditions are refused when a later part of the record is bad. With
            // TaskCountOver10, record 2 fails as a whole and so gives no conditions.
            EXPECT_EQ(QuestScript::readConditions(file, index, i, conditions), whole) << "record " << i;
            EXPECT_EQ(conditions.questId, record->questId) << "record " << i;
            EXPECT_EQ(conditions.count, record->conditionCount) << "record " << i;
            // All five places are compared, not only those in use, so the unused ones must agree
            // as well.
            for (int c = 0; c < ActiveQuestSlot::kMaxConditions; ++c) {
                EXPECT_EQ(conditions.items[static_cast<std::size_t>(c)].kind, record->conditions[c].kind);
                EXPECT_EQ(conditions.items[static_cast<std::size_t>(c)].value, record->conditions[c].value);
            }
        }

        std::uint8_t* table = nullptr;
        std::uint16_t count = 0;
        EXPECT_EQ(QuestScript::buildSummaries(file, table, count), e.trailerAccepted);
        if (!e.trailerAccepted) {
            EXPECT_EQ(table, nullptr);
            // Nothing was allocated for a refused file, so there is nothing to check or release.
            continue;
        }
        EXPECT_EQ(count, e.count);
        EXPECT_EQ(QuestSummaryTable::summaryCount(table), static_cast<std::size_t>(e.count));
        for (int i = 0; i < e.count; ++i) {
            const bool readable = std::find(e.readable.begin(), e.readable.end(), i) != e.readable.end();
            const QuestSummary s = QuestSummaryTable::summary(table, i);
            if (readable) {
                // The record has to be read again, because the loop above went through all
                // positions and ended at -1.
                ASSERT_TRUE(QuestScript::readRecord(file, i, *record));
                EXPECT_EQ(s.questId(), record->questId) << i;
                EXPECT_EQ(s.stepCount(), record->stepCount) << i;
            } else {
                // An unreadable record keeps a zeroed summary.
                const std::uint8_t* b = s.data();
                // The summary of an unreadable record is left in place with zeros, so the index of
                // a summary still equals the record position.
                EXPECT_TRUE(std::all_of(b, b + QuestSummary::kSize, [](std::uint8_t v) { return v == 0; })) << i;
            }
        }
        EXPECT_TRUE(QuestSummaryTable::release(table));
    }
}

TEST(QuestScriptMalformed, FollowUpsOutsideTheTableAreNotLinked) {
    const MemoryScript script(kit::writeMalformedQuestScript(K::FollowUpOver99));
    QuestScript::Tables tables;
    QuestScript::scan(script.file(), tables);
    // The only link is from quest 2 to quest 3, stored at entry 3. The follow-up above 99 has no
    // entry in the table, and it must not appear under any other quest.
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(tables.precedingQuest[i], i == 3 ? 2 : 0) << i;
}

TEST(QuestScriptMalformed, UnterminatedTextsAreCutOnACharacterBoundary) {
    const MemoryScript script(kit::writeMalformedQuestScript(K::UnterminatedTexts));
    auto record = std::make_unique<ActiveQuestSlot>();
    ASSERT_TRUE(QuestScript::readRecord(script.file(), 2, *record));
    // 'T', 19 double-byte characters, then a lone lead byte that is dropped.
    const std::string title(record->title);
    // One byte plus 19 pairs is 39. The last full pair is at bytes 37 and 38, and the single lead
    // byte that would come next is left out.
    EXPECT_EQ(title.size(), 39u);
    EXPECT_EQ(title[0], 'T');
    EXPECT_EQ(static_cast<unsigned char>(title[37]), 0xB0);
    EXPECT_EQ(static_cast<unsigned char>(title[38]), 0xA1);
    EXPECT_EQ(std::strlen(record->startText), 511u);
    EXPECT_EQ(std::strlen(record->progressText), 511u);
    // "ST", 1,024 characters, a lone lead byte: 2,050 bytes kept.
    EXPECT_EQ(std::strlen(record->steps[1].stepText), 2050u);
    EXPECT_EQ(static_cast<unsigned char>(record->steps[1].stepText[2049]), 0xA1);

    // A lead byte just before the last byte is not split from its trail byte: the pair goes.
    std::vector<kit::QuestDef> quests(1);
    quests[0].questId = 1;
    // The title is 40 bytes long, but at most 39 can be kept. Cutting there would leave the lead
    // byte at position 38 without its partner, so the text ends after the 38 letters.
    quests[0].title = std::string(38, 'x') + "\xB0\xA1";
    const MemoryScript pair(kit::writeQuestScript(quests));
    ASSERT_TRUE(QuestScript::readRecord(pair.file(), 0, *record));
    EXPECT_EQ(std::string(record->title), std::string(38, 'x'));
}

}  // namespace
}  // namespace tolvaren::test
