// The readers of the game folder's "quest_scr.bin": the missing-file box, the quest objects'
// scans, single records, titles and conditions, and the summary table of slots 50 and 51.
#include <cstring>
#include <memory>

#include "QuestTestSupport.h"
#include "npc/QuestScript.h"
#include "npc/QuestSummaryTable.h"
#include "platform/User.h"

namespace tolvaren::test {
namespace {

// The count is the total since the boxes were last cleared, and only the newest box is compared in
// detail. A wrong count ends this helper before the box is read, but the calling test goes on.
void expectOneMissingFileBox(std::size_t expectedCount) {
    const auto& boxes = soft::messageBoxes();
    ASSERT_EQ(boxes.size(), expectedCount);
    const soft::MessageBoxRecord& box = boxes.back();
    EXPECT_EQ(box.text, "Can't Read 'quest_scr.bin'");
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.type, platform::kMbOk);
}

class QuestScriptFileTest : public ::testing::Test {
protected:
    QuestScriptFolder folder_;
    // Kept on the heap because the record is large: 32 steps with a text of 2,051 bytes each
    // already take more than 65,000 bytes.
    std::unique_ptr<ActiveQuestSlot> slot_ = std::make_unique<ActiveQuestSlot>();
};

TEST_F(QuestScriptFileTest, MissingFileShowsItsBoxOncePerFailedOpen) {
    // The quest database at load, then the quest window at init: one box each.
    EXPECT_EQ(QuestScript::scanQuestFile(), 0);
    expectOneMissingFileBox(1);
    // A failed open is not remembered, so the same call shows a second box.
    EXPECT_EQ(QuestScript::scanQuestFile(), 0);
    expectOneMissingFileBox(2);

    // All three outputs start with values that can be recognised. After the failure they must be
    // unchanged, which a null or zero start could not show for the first two.
    std::uint8_t marker = 0;
    std::uint8_t* hostVariable = &marker;
    std::uint16_t questCount = 9;
    std::uint8_t* summaryTable = nullptr;
    EXPECT_EQ(QuestScript::loadQuestDatabase(&hostVariable, questCount, summaryTable), 0);
    expectOneMissingFileBox(3);
    EXPECT_EQ(hostVariable, &marker);  // the host's variable is left as it was
    EXPECT_EQ(questCount, 9);
    EXPECT_EQ(summaryTable, nullptr);

    slot_->questId = 4;
    // A failed load also clears the quest id, so the slot cannot go on showing the old quest 4.
    EXPECT_EQ(QuestScript::loadActiveQuest(0, *slot_), 0);
    EXPECT_EQ(slot_->questId, 0);
    EXPECT_EQ(QuestScript::readQuestRecord(0, *slot_), 0);
    EXPECT_EQ(QuestScript::questTitle(1, *slot_), nullptr);
    EXPECT_EQ(QuestScript::questConditionsMet(1, CharacterRecord(), CharacterExtendedRecord()), 0);
    // The four calls above each try to open the file once, which takes the count from 3 to 7.
    expectOneMissingFileBox(7);

    // A negative record index opens nothing.
    slot_->questId = 4;
    // The two readers treat a negative index differently. This one returns 1 and clears the quest
    // id, while readQuestRecord returns 1 and clears only the header word.
    EXPECT_EQ(QuestScript::loadActiveQuest(-1, *slot_), 1);
    EXPECT_EQ(slot_->questId, 0);
    slot_->headerWord = 0xFFFFFFFF;
    slot_->questId = 4;
    EXPECT_EQ(QuestScript::readQuestRecord(-3, *slot_), 1);
    EXPECT_EQ(slot_->headerWord, 0u);
    EXPECT_EQ(slot_->questId, 4);  // only the first word is touched
    EXPECT_EQ(soft::messageBoxes().size(), 7u);
}

TEST_F(QuestScriptFileTest, ScanRebuildsTheSharedTablesFromTheFile) {
    folder_.writeScript(kit::writeQuestScript(fullQuestScript()));
    // The planted values lie outside the four quests of the script, so the scan itself would never
    // write over them. They can become 0 only if the tables are cleared as a whole.
    QuestScript::tables().questIdByRecord[50] = 1234;
    QuestScript::tables().precedingQuest[60] = 1234;
    EXPECT_EQ(QuestScript::scanQuestFile(), 4);
    // The two tables are indexed differently: this one by record position from 0, so record 3
    // holds quest 4, and precedingQuest by quest id, so entry 4 names quest 2.
    EXPECT_EQ(QuestScript::tables().questIdByRecord[3], 4);
    EXPECT_EQ(QuestScript::tables().questIdByRecord[50], 0);  // cleared before the scan
    EXPECT_EQ(QuestScript::tables().precedingQuest[4], 2);
    EXPECT_EQ(QuestScript::tables().precedingQuest[60], 0);

    // A missing file still clears them.
    folder_.removeScript();
    EXPECT_EQ(QuestScript::scanQuestFile(), 0);
    EXPECT_EQ(QuestScript::tables().questIdByRecord[3], 0);
    EXPECT_EQ(soft::messageBoxes().size(), 1u);
}

TEST_F(QuestScriptFileTest, RecordReadersTitlesAndConditions) {
    folder_.writeScript(kit::writeQuestScript(fullQuestScript()));
    // Record 2 is quest 3, which has all 32 steps a slot can hold; reading the last one shows that
    // none is cut off.
    EXPECT_EQ(QuestScript::loadActiveQuest(2, *slot_), 1);
    EXPECT_EQ(slot_->questId, 3);
    EXPECT_EQ(slot_->stepCount, 32);
    EXPECT_EQ(slot_->steps[31].tasks[0].itemId, 32);
    EXPECT_EQ(QuestScript::loadActiveQuest(4, *slot_), 0);  // past the count
    EXPECT_EQ(slot_->questId, 0);

    // Takes a quest id, not a record position, and returns a pointer into the slot passed in. The
    // title is valid only as long as that slot keeps this quest.
    const char* title = QuestScript::questTitle(1, *slot_);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "\xC8\xCE\xCE\xF1 one");
    EXPECT_EQ(title, slot_->title);  // the scratch record keeps the quest
    EXPECT_EQ(slot_->steps[1].npcId, 9659);
    // Asking for a quest that is not in a readable file gives null without a box; the box is for a
    // file that cannot be opened.
    EXPECT_EQ(QuestScript::questTitle(5, *slot_), nullptr);
    EXPECT_EQ(soft::messageBoxes().size(), 0u);

    // Quest 2 needs quest 1's completion bit; quest 4 has no conditions.
    std::vector<std::uint8_t> character(CharacterRecord::kSize, 0), extended(CharacterExtendedRecord::kSize, 0);
    // Both objects are given the vectors' own bytes, so the writes below are seen by the next
    // call. The vectors must not be resized while these are in use.
    const CharacterRecord c(character.data());
    const CharacterExtendedRecord x(extended.data());
    EXPECT_EQ(QuestScript::questConditionsMet(2, c, x), 0);
    // The bit of quest q is at byte 72 + q / 8, bit q % 8: quest 1 is bit 1 of byte 72, and quest
    // 40 below is bit 0 of byte 77.
    extended[72] = 0x02;  // bit 1
    EXPECT_EQ(QuestScript::questConditionsMet(2, c, x), 1);
    EXPECT_EQ(QuestScript::questConditionsMet(4, c, x), 1);
    EXPECT_EQ(QuestScript::questConditionsMet(9, c, x), 0);  // no such record

    // A minimum level and a prerequisite; the level compared is the low byte of the record's
    // 16-bit word.
    std::vector<kit::QuestDef> quests(1);
    quests[0].questId = 1;
    // The first condition asks for level 20, the second for quest 40 to be completed. Both have to
    // hold.
    quests[0].conditions = {{1, 20, 0}, {2, 40, 0}};
    folder_.writeScript(kit::writeQuestScript(quests));
    character[41] = 19;
    extended[77] = 0x01;  // bit 40
    EXPECT_EQ(QuestScript::questConditionsMet(1, c, x), 0);
    character[41] = 20;
    character[42] = 0x01;  // level 276: its low byte is 20
    EXPECT_EQ(QuestScript::questConditionsMet(1, c, x), 1);
    // The high byte is still 1, so the level word is now 275. Its low byte is 19, and the
    // condition fails although 275 is above 20.
    character[41] = 19;
    EXPECT_EQ(QuestScript::questConditionsMet(1, c, x), 0);
    character[41] = 20;
    extended[77] = 0;
    EXPECT_EQ(QuestScript::questConditionsMet(1, c, x), 0);
}

TEST_F(QuestScriptFileTest, SlotFiftyHandsOutATableThatSlotFiftyOneFrees) {
    const std::vector<kit::QuestDef> quests = fullQuestScript();
    folder_.writeScript(kit::writeQuestScript(quests));
    // Tables are counted against this starting number, so the test does not depend on what others
    // have left alive.
    const std::size_t liveBefore = QuestSummaryTable::liveTables();

    std::uint8_t* hostVariable = nullptr;
    std::uint16_t questCount = 0;
    std::uint8_t* summaryTable = nullptr;
    ASSERT_EQ(QuestScript::loadQuestDatabase(&hostVariable, questCount, summaryTable), 1);
    ASSERT_NE(hostVariable, nullptr);
    EXPECT_EQ(summaryTable, hostVariable);
    EXPECT_EQ(questCount, 4);
    EXPECT_EQ(QuestSummaryTable::liveTables(), liveBefore + 1);
    // Summaries lie one after another, 8,224 bytes each, so quest 3 begins at byte 16,448 and
    // quest 4 at 24,672.
    EXPECT_EQ(QuestSummary(hostVariable + 8224 * 2).stepCount(), 32);
    EXPECT_EQ(QuestSummary(hostVariable + 8224 * 3).hostValue(), 0x80000004u);

    // A pointer the module did not hand out is neither freed nor changed.
    std::uint8_t foreign[16] = {};
    std::uint8_t* foreignVariable = foreign;
    EXPECT_FALSE(QuestScript::freeQuestDatabase(&foreignVariable, summaryTable));
    EXPECT_EQ(foreignVariable, foreign);
    // An address inside the table is refused as well; only the exact start that was handed out can
    // be freed.
    std::uint8_t* inside = hostVariable + 8;
    EXPECT_FALSE(QuestScript::freeQuestDatabase(&inside, summaryTable));
    EXPECT_EQ(summaryTable, hostVariable);

    // Freeing sets the host's variable to null, so the old address is kept here for the second
    // attempt below. It is only passed and compared, never read through.
    std::uint8_t* kept = hostVariable;
    EXPECT_TRUE(QuestScript::freeQuestDatabase(&hostVariable, summaryTable));
    EXPECT_EQ(hostVariable, nullptr);
    EXPECT_EQ(summaryTable, nullptr);  // the database no longer points at freed memory
    EXPECT_EQ(QuestSummaryTable::liveTables(), liveBefore);

    // Freeing again, or with nothing loaded, does nothing.
    std::uint8_t* stale = kept;
    EXPECT_FALSE(QuestScript::freeQuestDatabase(&stale, summaryTable));
    EXPECT_EQ(stale, kept);
    EXPECT_FALSE(QuestScript::freeQuestDatabase(&hostVariable, summaryTable));
    EXPECT_FALSE(QuestScript::freeQuestDatabase(nullptr, summaryTable));
    EXPECT_EQ(QuestScript::loadQuestDatabase(nullptr, questCount, summaryTable), 0);
    EXPECT_EQ(soft::messageBoxes().size(), 0u);
}

TEST_F(QuestScriptFileTest, MalformedFilesOpenWithoutABoxAndAreReadSafely) {
    const std::size_t liveBefore = QuestSummaryTable::liveTables();
    for (const kit::MalformedQuestScriptInfo& k : kit::malformedQuestScriptKinds()) {
        SCOPED_TRACE(k.name);
        folder_.writeScript(kit::writeMalformedQuestScript(k.kind));
        QuestScript::scanQuestFile();
        // Goes one past each end of the 100 possible positions. The return value is ignored
        // because it depends on the kind of damage; the step count must stay within the 32 steps
        // of the slot in every case.
        for (int i = -1; i <= 100; ++i) {
            QuestScript::loadActiveQuest(i, *slot_);
            EXPECT_LE(slot_->stepCount, 32);
        }
        std::uint8_t* hostVariable = nullptr;
        std::uint16_t questCount = 0;
        std::uint8_t* summaryTable = nullptr;
        if (QuestScript::loadQuestDatabase(&hostVariable, questCount, summaryTable) == 1) {
            EXPECT_LE(questCount, 100);
            // The table keeps its own count of summaries, which must agree with the count given to
            // the host. Each table is freed in the same round, so the final live count can match
            // the start.
            EXPECT_EQ(QuestSummaryTable::summaryCount(hostVariable), questCount);
            EXPECT_TRUE(QuestScript::freeQuestDatabase(&hostVariable, summaryTable));
        } else {
            EXPECT_EQ(hostVariable, nullptr);
        }
    }
    EXPECT_EQ(soft::messageBoxes().size(), 0u);
    EXPECT_EQ(QuestSummaryTable::liveTables(), liveBefore);
}

TEST(QuestScriptGameFolder, GeneratedScriptHoldsSixtyQuests) {
    soft::setGameRoot(TOLVAREN_ASSET_DIR);
    // This test has no fixture, so boxes recorded earlier are dropped before the final check for
    // none.
    soft::clearMessageBoxes();
    EXPECT_EQ(QuestScript::scanQuestFile(), 60);
    EXPECT_EQ(QuestScript::tables().questIdByRecord[59], 60);
    EXPECT_EQ(QuestScript::tables().precedingQuest[6], 5);  // quest 5 opens quest 6
    auto slot = std::make_unique<ActiveQuestSlot>();
    EXPECT_STREQ(QuestScript::questTitle(60, *slot), "Quest 60");
    EXPECT_EQ(soft::messageBoxes().size(), 0u);
    soft::setGameRoot("");
}

}  // namespace
}  // namespace tolvaren::test
