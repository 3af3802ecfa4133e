// The quest window's NPC checks and NPC quest lists, with the module linked in and started on
// the reference host: the player's quest records and bag written as the host writes them, the
// quest window's list built by its first frame, and the host calls recorded.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QuestQueryTestSupport.h"
#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/ItemTable.h"
#include "npc/QuestWindow.h"
#include "platform/soft/SoftPlatform.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"

namespace tolvaren::test {
namespace {

constexpr const char* kLongTitle = "A quest title long enough to be cut";

kit::QuestStepDef step(std::uint16_t npcType, std::uint16_t npcId,
                       std::vector<kit::QuestEntryDef> tasks = {}) {
    kit::QuestStepDef s;
    s.npcType = npcType;
    s.npcId = npcId;
    s.tasks = std::move(tasks);
    s.text = "talk to " + std::to_string(npcType);
    return s;
}

// Fifty-three quests, none offered (level 200 needed), so the active list holds the taken ones;
// plain quests have step 0 at NPC type 300 and step 1 at 301, and quest 4 a long title.
//  1: step 0 at NPC type 5 (any number); 1 at 7/70 asking item 500; 2 at 9; 3 at 7 (any)
//     asking item 501.
//  2: step 0 at 11 asking the exchange item 851.
// 10: step 0 at 470 (a quest that starts there).
// 34: step 1 at 602 asking item 600 x 2.  47: step 0 at 47 asking item 999, step 1 at 470
// without tasks of its own.  48: step 1 at 470.  49: at 23.  51, 52, 53: step 0 at 51, 52, 53.
std::vector<kit::QuestDef> npcQuestScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 53; ++q) {
        kit::QuestDef d;
        d.questId = static_cast<std::uint16_t>(q);
        d.title = "Quest " + std::to_string(q);
        d.conditions = {{1, 200, 0}};
        d.steps = {step(300, 0), step(301, 0)};
        quests.push_back(d);
    }
    quests[3].title = kLongTitle;
    quests[0].steps = {step(5, 0), step(7, 70, {{1, 500, 1, 0}}), step(9, 0), step(7, 0, {{1, 501, 1, 0}})};
    quests[1].steps = {step(11, 0, {{1, 851, 1, 0}})};
    quests[33].steps = {step(601, 0), step(602, 0, {{3, 700, 1, 0}, {1, 600, 2, 0}})};
    quests[9].steps = {step(470, 0), step(301, 0)};
    quests[46].steps = {step(47, 0, {{1, 999, 1, 0}}), step(470, 0)};
    quests[47].steps = {step(480, 0), step(470, 0)};
    quests[48].steps = {step(23, 0)};
    for (const int q : {51, 52, 53}) quests[static_cast<std::size_t>(q - 1)].steps = {step(static_cast<std::uint16_t>(q), 0)};
    return quests;
}

class NpcQuestCheckTest : public ModuleFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        window = mi.windows().questWindow;
        ASSERT_NE(window, nullptr);
        player().setLevel(20);
        player().setMoney(100000);
    }

    void take(int slot, std::uint32_t quest, std::uint32_t bits) {
        extended().setActiveQuest(slot, quest);
        extended().setU32((slot < 5 ? 12 + 12 * slot : 417 + 12 * (slot - 5)) + 4, bits);
    }
    // The first frame binds the quest records and builds the list.
    void firstFrame() { frames(1); }
    std::vector<std::pair<int, int>> rows() const {
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < window->npcQuestCount(); ++r)
            out.emplace_back(window->activeQuestNumber(window->npcQuestSlot(r)), window->npcQuestStep(r));
        return out;
    }

    // The pieces as a host holds them: a stacking item in one cell, any other one piece a cell.
    void hold(int& cell, int id, int amount) {
        if (ItemTable::instance().record(id).stackable()) {
            put(cell++, id, amount);
            return;
        }
        for (int i = 0; i < amount; ++i) put(cell++, id, 1);
    }

    std::unique_ptr<QuestGameFolder> folder_ = std::make_unique<QuestGameFolder>(npcQuestScript());
    QuestWindow* window = nullptr;
};

using Rows = std::vector<std::pair<int, int>>;

TEST_F(NpcQuestCheckTest, StartStepsAndLaterStepsByMode) {
    take(0, 1, 0b1);  // current step 1
    firstFrame();
    ASSERT_EQ(window->activeCount(), 1);
    EXPECT_EQ(window->checkNpcQuest(5, 1234, 1), 1) << "step 0 takes any NPC of type 5";
    EXPECT_EQ(rows(), (Rows{{1, 0}}));
    EXPECT_EQ(window->checkNpcQuest(5, 1234, 2), 0) << "later steps only";
    EXPECT_EQ(rows(), Rows{});
    EXPECT_EQ(window->checkNpcQuest(5, 1234, 0), 1) << "a start step here: mode 0 takes step 0";
    EXPECT_EQ(rows(), (Rows{{1, 0}}));
    EXPECT_EQ(window->checkNpcQuest(6, 0, 7), 0);
    // Step 1 at 7/70: mode 0 looks at later steps since no start step is here; the step
    // counts once its item is held.
    EXPECT_EQ(window->checkNpcQuest(7, 70, 0), 0);
    put(17, 500, 1);
    EXPECT_EQ(window->checkNpcQuest(7, 70, 0), 1);
    EXPECT_EQ(rows(), (Rows{{1, 1}}));
    EXPECT_EQ(window->checkNpcQuest(7, 71, 0), 0) << "step 1 wants NPC 70";
}

TEST_F(NpcQuestCheckTest, MissingItemsFallBackToAnEarlierStepAtTheSameNpc) {
    take(3, 1, 0b0111);  // steps 0 to 2 done: current step 3
    firstFrame();
    EXPECT_EQ(window->checkNpcQuest(7, 70, 2), 1);
    EXPECT_EQ(rows(), (Rows{{1, 1}}));
    put(20, 501, 1);
    EXPECT_EQ(window->checkNpcQuest(7, 70, 2), 1);
    EXPECT_EQ(rows(), (Rows{{1, 3}})) << "one row, the first step found";
    EXPECT_EQ(window->checkNpcQuest(7, 99, 2), 1) << "step 3 takes any NPC of type 7";
    EXPECT_EQ(rows(), (Rows{{1, 3}}));
}

TEST_F(NpcQuestCheckTest, ExchangeItemsStandForTaskItem851) {
    take(0, 2, 0);
    take(1, 1, 0b1);
    firstFrame();
    ASSERT_EQ(window->activeCount(), 1) << "a record without bit 0 is not taken";
    take(0, 2, 0b1);
    mi.refreshQuestWindow(0, 0, 0);
    ASSERT_EQ(window->activeCount(), 2);
    EXPECT_EQ(window->activeQuestNumber(0), 2) << "largest quest number first";
    EXPECT_EQ(window->checkNpcQuest(11, 0, 1), 0);
    put(30, 873, 1);
    EXPECT_EQ(window->checkNpcQuest(11, 0, 1), 1);
    EXPECT_EQ(rows(), (Rows{{2, 0}}));
}

TEST_F(NpcQuestCheckTest, QuestThirtyFourIsCheckedAloneAtNpc602) {
    take(0, 1, 0b1);
    firstFrame();
    ASSERT_EQ(window->checkNpcQuest(5, 0, 1), 1);
    ASSERT_EQ(rows(), (Rows{{1, 0}}));
    extended().setFinishedQuest(34, true);
    EXPECT_EQ(window->checkNpcQuest(602, 0, 0), 0);
    put(15, 600, 1);  // 600 does not stack: two pieces in two cells
    put(16, 600, 1);
    EXPECT_EQ(window->checkNpcQuest(602, 0, 0), 1);
    EXPECT_EQ(rows(), (Rows{{1, 0}})) << "the list is left as it was";
    EXPECT_NE(std::string(window->questStepText(1, 1)).find("talk to 602"), std::string::npos);
}

TEST_F(NpcQuestCheckTest, MoneyZoneAndHostRulesOfTheScriptedQuests) {
    take(0, 49, 0b1);
    firstFrame();
    player().setMoney(49999);
    EXPECT_EQ(window->checkNpcQuest(23, 0, 2), 1) << "answered at once";
    EXPECT_EQ(rows(), Rows{});
    player().setMoney(50000);
    EXPECT_EQ(window->checkNpcQuest(23, 0, 2), 0);

    take(0, 51, 0b0);
    take(1, 52, 0b0);
    take(2, 53, 0b0);
    take(0, 51, 0b1);
    take(1, 52, 0b1);
    take(2, 53, 0b1);
    mi.refreshQuestWindow(0, 0, 0);
    ASSERT_EQ(window->activeCount(), 3);
    player().setWorldX(1000);
    player().setWorldZ(70000);  // zone 3
    EXPECT_EQ(window->checkNpcQuest(51, 0, 1), 1);
    EXPECT_EQ(window->checkNpcQuest(52, 0, 1), 0);
    EXPECT_EQ(window->checkNpcQuest(53, 0, 1), 0) << "quest 53 never counts";
    player().setWorldX(50000);
    player().setWorldZ(22000);  // zone 8
    EXPECT_EQ(window->checkNpcQuest(51, 0, 1), 0);
    EXPECT_EQ(window->checkNpcQuest(52, 0, 1), 1);
    EXPECT_EQ(rows(), (Rows{{52, 0}}));
}

TEST_F(NpcQuestCheckTest, QuestFortySevenAsksForItsTableItemsAsTheDialogueOpens) {
    take(0, 47, 0b1);
    firstFrame();
    ASSERT_EQ(window->activeCount(), 1);
    recorder.answerRequest(22, 47, 1);
    for (int cell = 15; cell < 19; ++cell) put(cell, 132, 4);
    EXPECT_EQ(window->checkNpcQuest(47, 0, 0), 0) << "item 130 is missing";
    for (int cell = 19; cell < 23; ++cell) put(cell, 130, 4);
    EXPECT_EQ(window->checkNpcQuest(47, 0, 0), 1);
    EXPECT_EQ(window->checkNpcQuest(47, 0, 1), 0) << "other modes ask for the step's own task";
    put(40, 999, 1);
    EXPECT_EQ(window->checkNpcQuest(47, 0, 1), 1);
}

TEST_F(NpcQuestCheckTest, QuestFortySevenIsJudgedByItsTableItemsWhereItsStepIsHandedIn) {
    take(0, 10, 0b1);   // starts at 470
    take(1, 47, 0b1);  // step 1, handed in at 470
    firstFrame();
    ASSERT_EQ(window->activeCount(), 2);
    recorder.answerRequest(22, 47, 1);  // 132 x 4 and 130 x 4
    EXPECT_EQ(window->npcHasQuest(470, 0, 0), 1);
    EXPECT_EQ(window->npcHasQuest(470, 0, 1), 1) << "the table items are not held";
    EXPECT_EQ(window->checkNpcQuest(470, 0, 0), 1) << "the quest that starts here keeps the button";
    EXPECT_EQ(rows(), (Rows{{10, 0}}));

    int cell = 15;
    hold(cell, 132, 4);
    EXPECT_EQ(window->npcHasQuest(470, 0, 1), 1) << "item 130 is still missing";
    hold(cell, 130, 4);
    EXPECT_EQ(window->npcHasQuest(470, 0, 1), 0) << "a ready step comes before a start";
    EXPECT_EQ(window->checkNpcQuest(470, 0, 0), 1);
    EXPECT_EQ(rows(), (Rows{{47, 1}}));
}

TEST_F(NpcQuestCheckTest, QuestFortyEightCountsWhereItsStepIsHandedInOnlyAtItsCount) {
    take(0, 10, 0b1);
    take(1, 48, 0b1);
    firstFrame();
    recorder.answerRequest(22, 48, 5);  // a count of 50
    const struct {
        std::int32_t answer;
        std::int32_t hasQuest;
    } kCases[] = {{49, 1}, {50, 0}, {51, 1}, {0, 1}};
    for (const auto& c : kCases) {
        recorder.answerRequest(21, c.answer);
        EXPECT_EQ(window->npcHasQuest(470, 0, 1), c.hasQuest) << c.answer;
    }
    recorder.answerRequest(21, 50);
    recorder.answerRequest(22, 48, 10);  // no table entry: the step never counts
    EXPECT_EQ(window->npcHasQuest(470, 0, 1), 1);
}

TEST_F(NpcQuestCheckTest, ATakenQuestMissingFromTheScriptIsSkipped) {
    take(0, 10, 0b1);
    take(1, 60, 0b1);  // the script ends at quest 53
    firstFrame();
    ASSERT_EQ(window->activeCount(), 2);
    ASSERT_EQ(window->activeQuestNumber(0), 60);
    EXPECT_EQ(window->checkNpcQuest(470, 0, 0), 1);
    EXPECT_EQ(rows(), (Rows{{10, 0}}));
    EXPECT_EQ(window->checkNpcQuest(470, 0, 1), 1);
    EXPECT_EQ(rows(), (Rows{{10, 0}}));
    EXPECT_EQ(window->npcHasQuest(0, 0, 1), 0) << "the unread record matches no NPC";
    EXPECT_EQ(window->checkNpcQuest(0, 0, 1), 0);

    // Without the script nothing can be checked: one box, no rows.
    folder_->removeScript();
    soft::clearMessageBoxes();
    EXPECT_EQ(window->checkNpcQuest(470, 0, 0), 0);
    EXPECT_EQ(rows(), Rows{});
    EXPECT_EQ(soft::messageBoxes().size(), 1u);
}

TEST_F(NpcQuestCheckTest, EmptyAndSingleRowListsAnswerAtOnce) {
    take(0, 2, 0b1);
    firstFrame();
    put(30, 873, 1);
    Renderer renderer(nullptr);

    // No rows: the list draws only its title, the details answer 1 at once.
    EXPECT_EQ(window->checkNpcQuest(77, 0, 1), 0);
    EXPECT_EQ(window->drawNpcQuestList(&renderer, 100, 100), 0);
    EXPECT_LE(renderer.entryCount(), 1);
    renderer.flushDrawList(nullptr);
    EXPECT_EQ(window->drawNpcQuestDetails(&renderer, 1, 100, 100), 1);
    EXPECT_EQ(renderer.entryCount(), 0);

    // One row: picked without drawing.
    ASSERT_EQ(window->checkNpcQuest(11, 0, 1), 1);
    EXPECT_EQ(window->drawNpcQuestList(&renderer, 100, 100), 1);
    EXPECT_EQ(renderer.entryCount(), 0);
    EXPECT_EQ(window->selectedQuestId(), 2);
    recorder.clear();
    window->askQuestStepState(0, 0);
    window->askQuestStepState(28, 2);
    EXPECT_EQ(recorder.formatLog(), "hostQuestStepQuery 2 0 0\nhostQuestStepQuery 28 2 0\n");
    EXPECT_EQ(std::string(window->questStepText(0, 0)), "talk to 11");
}

TEST_F(NpcQuestCheckTest, TwoRowsWaitForAClickThenAskAboutThePickedRow) {
    take(0, 3, 0b1);
    take(1, 4, 0b1);
    firstFrame();
    ASSERT_EQ(window->checkNpcQuest(301, 0, 2), 1);
    ASSERT_EQ(rows(), (Rows{{4, 1}, {3, 1}}));

    Renderer renderer(nullptr);
    auto texts = [&renderer] {
        std::vector<std::string> out;
        for (int i = 0; i < renderer.entryCount(); ++i) out.emplace_back(renderer.entry(i)->text);
        renderer.flushDrawList(nullptr);
        return out;
    };
    auto frame = [&](int x, int y, int down) {
        InputState& in = inputState();
        in.mouseX = x;
        in.mouseY = y;
        in.leftDown = down;
        const std::int32_t picked = window->drawNpcQuestList(&renderer, 100, 100);
        in.endFrame();
        return picked;
    };
    const std::string full = "1. " + std::string(kLongTitle);
    const std::string cut = full.substr(0, 25) + "...";
    EXPECT_EQ(frame(0, 0, 0), 0);
    std::vector<std::string> shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), cut), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "2. Quest 3"), shown.end());

    // Hovering the cut row shows the whole title over a box.
    EXPECT_EQ(frame(150, 165, 0), 0);
    shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), full), shown.end());

    // A click on row 2 picks it.
    EXPECT_EQ(frame(150, 185, 0), 0);
    EXPECT_EQ(frame(150, 185, 1), 0);
    EXPECT_EQ(frame(150, 185, 0), 1);
    EXPECT_EQ(window->npcSelectedRow(), 1);
    EXPECT_EQ(window->selectedQuestId(), 3);
    recorder.clear();
    window->askQuestStepState(0, 0);
    EXPECT_EQ(recorder.formatLog(), "hostQuestStepQuery 3 1 0\n");
    texts();

    // The details add the extra row; a click on it answers 1, on a quest row 2.
    InputState& in = inputState();
    in.mouseX = 150;
    in.mouseY = 205;
    in.leftDown = 1;
    EXPECT_EQ(window->drawNpcQuestDetails(&renderer, 1, 100, 100), 0);
    in.endFrame();
    in.leftDown = 0;
    EXPECT_EQ(window->drawNpcQuestDetails(&renderer, 1, 100, 100), 1);
    in.endFrame();
    in.mouseY = 165;
    in.leftDown = 1;
    window->drawNpcQuestDetails(&renderer, 2, 100, 100);
    in.endFrame();
    in.leftDown = 0;
    EXPECT_EQ(window->drawNpcQuestDetails(&renderer, 2, 100, 100), 2);
    EXPECT_EQ(window->selectedQuestId(), 4);
    in.endFrame();
    renderer.flushDrawList(nullptr);
}

// Five quests nobody is offered, the fourth record damaged (a step count no record can have),
// so the scan reads three of the five records the count gives.
std::vector<std::uint8_t> damagedScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 5; ++q) {
        kit::QuestDef d;
        d.questId = static_cast<std::uint16_t>(q);
        d.title = "Quest " + std::to_string(q);
        d.conditions = {{1, 200, 0}};
        d.steps = {step(300, 0)};
        quests.push_back(d);
    }
    std::vector<std::uint8_t> bytes = kit::writeQuestScript(quests);
    std::size_t fourth = 0;
    for (int q = 0; q < 3; ++q) fourth += kit::questRecordSize(quests[static_cast<std::size_t>(q)]);
    bytes[fourth + 198] = 0xFF;
    return bytes;
}

class DamagedScriptCheckTest : public NpcQuestCheckTest {
protected:
    DamagedScriptCheckTest() { folder_->writeScript(damagedScript()); }
};

TEST_F(DamagedScriptCheckTest, RecordsTheScanNeverReadAreNoQuests) {
    ASSERT_EQ(window->questCount(), 5);
    firstFrame();
    EXPECT_EQ(window->activeCount(), 0);
    EXPECT_EQ(window->npcHasQuest(0, 0, 0), 0);
    EXPECT_EQ(window->checkNpcQuest(0, 0, 1), 0);
    EXPECT_EQ(rows(), Rows{});

    // The records that were read still count.
    take(0, 2, 0b1);
    mi.refreshQuestWindow(0, 0, 0);
    ASSERT_EQ(window->activeCount(), 1);
    EXPECT_EQ(window->activeQuestNumber(0), 2);
}

}  // namespace
}  // namespace tolvaren::test
