// The quest window's two tabs as the player uses them: rows, selection, scrolling, details,
// the reward entries rewritten every frame, the give-up question, the guide button and close.
#include <algorithm>
#include <string>
#include <vector>

#include "QuestWindowTestSupport.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

// Drives the window through clicks and frames. pass() yields the draw list for checks on shown
// texts, while rows, selection and details are read from the window itself. The helpers below hide
// where lines wrap and where the rows lie.
class QuestWindowTabsTest : public QuestWindowTest {
protected:
    // The details of the drawn tab, lines 7 on joined without their spaces.
    std::string detailText() const {
        std::string out;
        // Detail texts are wrapped, so a phrase may be split between two lines. Joining the lines
        // and dropping the spaces lets a test search for it wherever the break falls.
        for (int i = QuestWindow::kDetailHeadLines; i < quests->detailLineCount(); ++i) out += quests->detailLine(i);
        out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
        return out;
    }
    // Takes a copy and strips it as detailText() does. Expected texts with spaces must go through
    // here before they are compared with it.
    static std::string squeezed(std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    }
    // r counts the rows on the screen, not the quests: once the list is scrolled by one, row 0
    // selects the second quest.
    void clickRow(int r) {
        const Button& b = quests->tabRowButton(r);
        click(b.x + 3, b.y + 7);
    }
};

TEST_F(QuestWindowTabsTest, EmptyTabsShowTheirTexts) {
    // Quests 5 and 6 are the two the script offers to everybody. With both finished and no record
    // taken, neither tab has a row.
    extended().setFinishedQuest(5, true);
    extended().setFinishedQuest(6, true);
    refresh();
    openQuests();
    EXPECT_EQ(quests->activeCount(), 0);
    EXPECT_EQ(quests->currentTab(), QuestWindow::kProgressTab);
    std::vector<std::string> shown = texts(pass());
    EXPECT_TRUE(has(shown, msg(645)));
    EXPECT_TRUE(has(shown, msg(648)));
    EXPECT_FALSE(has(shown, msg(649)));
    EXPECT_EQ(quests->progressSelected(), 0) << "no rows leave the selection on the first";

    // Forgets the earlier host calls, so that the one click sound counted below belongs to the tab
    // button.
    recorder.clear();
    click(quests->listTabButton());
    EXPECT_EQ(quests->currentTab(), QuestWindow::kListTab);
    EXPECT_EQ(clickSounds(), 1u);
    shown = texts(pass());
    EXPECT_TRUE(has(shown, msg(646)));
    EXPECT_TRUE(has(shown, msg(649)));
    EXPECT_FALSE(has(shown, msg(648)));
    click(quests->progressTabButton());
    EXPECT_EQ(quests->currentTab(), QuestWindow::kProgressTab);
}

TEST_F(QuestWindowTabsTest, TabsListTakenAndOfferedQuestsWithTheirDetails) {
    take(3, 12);
    // Slot 7 lies in the second block of records: its step bits are at 417 + 12 x 2 + 4 = 445,
    // those of slot 3 at 12 + 12 x 3 + 4 = 52. The test thus covers both blocks.
    take(7, 20);
    take(8, 30, 0);  // in a record but not taken: neither tab lists it
    refresh();
    openQuests();
    // The four are 20, 12, 6 and 5, sorted by quest number and not by record slot; the first two
    // are taken, the others offered.
    ASSERT_EQ(quests->activeCount(), 4);
    std::vector<std::string> shown = texts(pass());
    EXPECT_EQ(quests->progressCount(), 2);
    EXPECT_EQ(std::string(quests->listRow(0)), "1. Quest 20");
    EXPECT_EQ(std::string(quests->listRow(1)), "2. Quest 12");
    EXPECT_TRUE(has(shown, "1. Quest 20"));
    EXPECT_TRUE(has(shown, msg(639)));

    // The first row is selected: its details, with the rewards of every step.
    EXPECT_EQ(std::string(quests->detailLine(0)), "<Quest 20>");
    EXPECT_EQ(std::string(quests->detailLine(2)), std::string(msg(644)) + " 10");
    EXPECT_EQ(std::string(quests->detailLine(6)), msg(641));
    EXPECT_EQ(squeezed(quests->detailLine(7)), "progressof20");
    std::string rewards = std::string(msg(642));
    // Each step rewards item 1020 twice and a share of 50. Half of level 10's span is 4398, and
    // 4398 x 100 / 362385, the span of the level-40 player, gives 1.21.
    for (int s = 0; s < 3; ++s) rewards += nameOfItem(1020) + "(2)" + msg(127) + "(1.21%)";
    EXPECT_NE(detailText().find(squeezed(rewards)), std::string::npos) << detailText();

    clickRow(1);
    EXPECT_EQ(quests->progressSelected(), 1);
    shown = texts(pass());
    EXPECT_EQ(std::string(quests->detailLine(0)), "<Quest 12>");
    EXPECT_TRUE(has(shown, "<Quest 12>"));

    // The list tab: every active quest, largest number first; the start text, no rewards.
    click(quests->listTabButton());
    pass();
    EXPECT_EQ(std::string(quests->listRow(0)), "1. Quest 20");
    EXPECT_EQ(std::string(quests->listRow(3)), "4. Quest 5");
    // The rows are 20, 12, 6 and 5, so row 2 is quest 6, which is offered but not taken.
    clickRow(2);
    EXPECT_EQ(quests->listSelected(), 2);
    pass();
    EXPECT_EQ(std::string(quests->detailLine(0)), "<Quest 6>");
    // Compares the whole text instead of searching in it, so a reward line after the start text
    // would fail here.
    EXPECT_EQ(detailText(), "startof6");
    EXPECT_EQ(quests->progressSelected(), 1) << "each tab keeps its own selection";

    // The selection is clamped when the list shrinks.
    take(3, 0, 0);
    take(7, 0, 0);
    refresh();
    pass();
    // Without quests 20 and 12 two rows remain, and the old index 2 falls back to the last one, 1.
    EXPECT_EQ(quests->listSelected(), 1);
}

TEST_F(QuestWindowTabsTest, LongTitlesAreCutAndShownWholeUnderTheMouse) {
    // Quest q stands at index q - 1. The changed script has to be written before refresh(), which
    // builds the list from the file.
    std::vector<kit::QuestDef> script = windowQuestScript();
    script[11].title = "ABCDEFGHIJKLMNOPQRSTU";    // quest 12: 21 bytes
    script[19].title = "ABCDEFGHIJKLMNOPQRSTUV";   // quest 20: 22 bytes
    script[29].title = "abcdefghijklmnopqrstuvwxyz";  // quest 30: 26 bytes
    folder_->writeScript(kit::writeQuestScript(script));
    take(0, 12);
    take(1, 20);
    take(2, 30);
    refresh();
    openQuests();
    pass();
    // On this tab 21 bytes still fit. A title of 22 or more keeps its first 19 and gets three
    // dots, which makes 22 again; the row number is not part of this count.
    EXPECT_EQ(std::string(quests->listRow(0)), "1. abcdefghijklmnopqrs...");
    EXPECT_EQ(std::string(quests->listRow(1)), "2. ABCDEFGHIJKLMNOPQRS...");
    EXPECT_EQ(std::string(quests->listRow(2)), "3. ABCDEFGHIJKLMNOPQRSTU");

    const Button& row = quests->tabRowButton(1);
    moveTo(row.x + 3, row.y + 7);
    std::vector<DrawEntry> entries = pass();
    bool boxed = false;
    // The box behind the whole title has no name to look for. It is known by having neither
    // surface nor text, by its alpha of 128 and by starting 4 pixels left of the row.
    for (const DrawEntry& e : entries) {
        if (e.surface == nullptr && e.text[0] == '\0' && e.alpha == 128 && e.x == row.x - 4) boxed = true;
    }
    EXPECT_TRUE(boxed);
    EXPECT_TRUE(has(texts(entries), "2. ABCDEFGHIJKLMNOPQRSTUV"));

    click(quests->listTabButton());
    pass();
    // The list tab has room for more: 22 bytes stay whole, and the title of 26 is cut to 23 and
    // the dots.
    EXPECT_EQ(std::string(quests->listRow(0)), "1. abcdefghijklmnopqrstuvw...");
    EXPECT_EQ(std::string(quests->listRow(1)), "2. ABCDEFGHIJKLMNOPQRSTUV");
}

TEST_F(QuestWindowTabsTest, ListsScrollAndTheLastClickedAreaHoldsTheWheel) {
    for (int i = 0; i < 7; ++i) take(i, 10 + i);
    refresh();
    openQuests();
    pass();
    // Held by reference, so the checks after each click see the grid as it stands then.
    const ScrollGrid& list = quests->progressTabGrid();
    EXPECT_EQ(quests->progressCount(), 7);
    // Five rows fit, so seven quests can scroll by 7 - 5 = 2.
    EXPECT_EQ(list.highestFirstRow, 2);
    // The details must be able to scroll too, or the wheel message further down would have nothing
    // to move.
    EXPECT_GT(quests->detailsGrid().highestFirstRow, 0);
    EXPECT_EQ(list.wheelOn, 1);
    EXPECT_EQ(quests->detailsGrid().wheelOn, 0);

    click(list.downArrow.x + 5, list.downArrow.y + 5);
    EXPECT_EQ(list.firstRow, 1);
    clickRow(0);
    // The selection is an index into the whole list: first row 1 plus screen row 0. The quests run
    // from 16 down, so index 1 is quest 15.
    EXPECT_EQ(quests->progressSelected(), 1) << "the top row now shows the second quest";
    pass();
    EXPECT_EQ(std::string(quests->detailLine(0)), "<Quest 15>");

    // A click in the details area gives them the wheel; one in the list area takes it back.
    click(quests->x() + 100, quests->y() + 300);
    pass();
    EXPECT_EQ(list.wheelOn, 0);
    EXPECT_EQ(quests->detailsGrid().wheelOn, 1);
    // A wheel message carries its turn in the high word. The cast to 16 bits keeps the sign of
    // -120 from spilling into the bits above it; one notch down moves the details by one row.
    message(0x020A, static_cast<std::uintptr_t>(static_cast<std::uint16_t>(-120)) << 16, quests->x() + 100, quests->y() + 300);
    frames(1);
    EXPECT_EQ(quests->detailsGrid().firstRow, 1);
    // The list keeps the row the arrow gave it, so the wheel moved one area and not both.
    EXPECT_EQ(list.firstRow, 1);
    click(quests->x() + 190, quests->y() + 140);
    pass();
    EXPECT_EQ(list.wheelOn, 1);
    EXPECT_EQ(quests->detailsGrid().wheelOn, 0);
}

TEST_F(QuestWindowTabsTest, RewardsOfQuestsSevenAndFortyFiveFollowTheBag) {
    take(0, 7);
    take(1, 45);
    refresh();
    openQuests();
    struct Case {
        int worn, reward, amount;
    };
    // Items 14 and 28 in place 5 each promise the next item number, an empty place promises item
    // 1, and item 5 promises 10000 of the money item, 352.
    const Case cases[] = {{14, 15, 1}, {0, 1, 1}, {5, 352, 10000}, {28, 29, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        player().setItemAt(5, static_cast<std::uint16_t>(c.worn), 0, c.worn != 0 ? 1 : 0);
        mi.loadPlayerItems(0);
        // No refresh comes between the cases: reloading the items and drawing once is enough to
        // rewrite the reward entry.
        pass();
        const QuestStep& step = quests->activeQuest(1).steps[1];
        ASSERT_EQ(quests->activeQuest(1).questId, 7);
        // The file gives this step two rewards, an item and an experience share. The rewritten
        // step has the item alone.
        EXPECT_EQ(step.rewardCount, 1);
        EXPECT_EQ(step.rewards[0].itemId, c.reward);
        EXPECT_EQ(step.rewards[0].amount, c.amount);
    }
    // Quest 45 shows the item after the first exchange item in the bag; none leaves the file's.
    EXPECT_EQ(quests->activeQuest(0).steps[1].rewards[0].itemId, 1045);
    // The answer is 874, one above the 873 in place 30. Neither 852 in the lower place 20 nor 862
    // in place 40 decides it.
    player().setItemAt(20, 852, 0, 1);
    player().setItemAt(30, 873, 0, 1);
    player().setItemAt(40, 862, 0, 1);
    mi.loadPlayerItems(0);
    pass();
    EXPECT_EQ(quests->activeQuest(0).steps[1].rewardCount, 1);
    EXPECT_EQ(quests->activeQuest(0).steps[1].rewards[0].itemId, 874);
    EXPECT_EQ(detailText().find(squeezed(nameOfItem(874))), std::string::npos) << "quest 45 shows its own text";
    EXPECT_NE(detailText().find(squeezed(msg(1265))), std::string::npos);
}

TEST_F(QuestWindowTabsTest, GivingUpAsksAndSendsTheQuestOnce) {
    std::vector<kit::QuestDef> script = windowQuestScript();
    script[11].abandonFlag = 1;
    folder_->writeScript(kit::writeQuestScript(script));
    take(0, 12);
    take(1, 20);
    refresh();
    openQuests();
    const std::vector<std::string> shown = texts(pass());
    const std::string link = "[" + std::string(msg(653)) + "]";
    EXPECT_EQ(std::count(shown.begin(), shown.end(), link), 1) << "only quest 12 may be given up";

    // Refusing comes first: it sends nothing and leaves quest 12 in its row, so the second round
    // can ask again and confirm.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        recorder.clear();
        // The question takes the front request away, as checked below. It has to be given back
        // each round, since the window does not react to clicks without it.
        quests->setFrontRequest(1);
        // Row 1 is quest 12, below quest 20.
        click(quests->giveUpButton(1));
        frames(20);
        ASSERT_EQ(box->visible(), 1);
        EXPECT_EQ(quests->frontRequest(), 0);
        EXPECT_EQ(box->kind(), 2);
        EXPECT_EQ(box->subKind(), QuestWindow::kGiveUpSubKind);
        EXPECT_EQ(box->value(1), 12);
        EXPECT_EQ(std::string(box->title()), "[Quest 12]");
        EXPECT_EQ(std::string(box->text()), msg(652));
        click(confirm ? box->firstButton() : box->secondButton());
        frames(30);
        EXPECT_EQ(box->visible(), 0);
        const auto calls = recorder.callsOf("hostQuestStepQuery");
        ASSERT_EQ(calls.size(), confirm ? 1u : 0u);
        if (confirm) {
            EXPECT_EQ(calls[0].args[0].value, 12);
            EXPECT_EQ(calls[0].args[1].value, 0);
            EXPECT_EQ(calls[0].args[2].value, 1);
        }
    }
}

TEST_F(QuestWindowTabsTest, GuideAndCloseButtons) {
    openQuests();
    recorder.clear();
    click(quests->guideButton());
    frames(25);
    EXPECT_EQ(quests->visible(), 0);
    EXPECT_EQ(guide->visible(), 1);
    // The guide button has a sound of its own, played with the arguments 2 and 5, in place of the
    // usual click.
    int guideSounds = 0;
    for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound"))
        if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 5) ++guideSounds;
    EXPECT_EQ(guideSounds, 1);
    EXPECT_EQ(clickSounds(), 0u);

    // Shuts the guide again, so that the close button is tried with the quest window opened
    // afresh.
    mi.windowManager()->toggleWindow(guide->windowId());
    openQuests();
    recorder.clear();
    click(quests->closeButton());
    frames(25);
    EXPECT_EQ(quests->visible(), 0);
    EXPECT_EQ(clickSounds(), 1u);

    // Without the front request nothing reacts.
    open(quests);
    // Must follow open(), which sets the request to 1.
    quests->setFrontRequest(0);
    click(quests->closeButton());
    EXPECT_EQ(quests->openState(), WindowBase::kOpen);
}

}  // namespace
}  // namespace tolvaren::test

namespace tolvaren::test {
namespace {

// The script's count names one record more than it holds: zero bytes in its place.
std::vector<kit::QuestDef> scriptWithAZeroRecord() {
    std::vector<kit::QuestDef> quests = windowQuestScript();
    // The script holds quests 1 to 53, so this record stands in place 54, the number taken further
    // down.
    quests.push_back(kit::QuestDef{});
    return quests;
}

// Quest 6 with twelve steps; the others as the window's script has them.
std::vector<kit::QuestDef> scriptWithALongQuest() {
    std::vector<kit::QuestDef> quests = windowQuestScript();
    // Index 5 is quest 6. Its last step is repeated nine times, so steps 3 to 11 hold real texts
    // and rewards that a careless refresh would leave behind.
    kit::QuestDef& six = quests[5];
    while (six.steps.size() < 12) six.steps.push_back(six.steps.back());
    return quests;
}

class LongQuestWindowTest : public QuestWindowTest {
protected:
    LongQuestWindowTest() : QuestWindowTest(scriptWithALongQuest()) {}

    // Compares the raw bytes of the steps from this one to the slot's end with those of an empty
    // slot, so no field has to be named. step must not be above kMaxSteps, or the byte count would
    // wrap.
    static bool zeroFrom(const ActiveQuestSlot& slot, int step) {
        const ActiveQuestSlot zero{};
        const auto* a = reinterpret_cast<const unsigned char*>(&slot.steps[step]);
        const auto* b = reinterpret_cast<const unsigned char*>(&zero.steps[step]);
        return std::equal(a, a + sizeof(QuestStep) * static_cast<std::size_t>(ActiveQuestSlot::kMaxSteps - step), b);
    }
};

// A refresh leaves nothing of what a slot held before, whatever wrote it: the read of a longer
// quest, the host's counters for a step past a quest's last, the rewritten rewards.
TEST_F(LongQuestWindowTest, ARefreshLeavesNothingOfWhatASlotHeldBefore) {
    take(0, 7);
    take(1, 45);
    refresh();
    openQuests();
    pass();
    ASSERT_EQ(quests->activeCount(), 4) << "quests 45, 7, 6 and 5";
    ASSERT_EQ(quests->activeQuest(2).questId, 6);
    ASSERT_EQ(quests->activeQuest(2).stepCount, 12);
    const std::int32_t kinds[] = {1}, items[] = {77}, amounts[] = {3};
    // Both steps lie past their quest's last, 11 for quest 6 and 2 for quest 5, so reading the
    // quests again would not overwrite them.
    quests->setQuestStepCounters(6, 20, 1, kinds, items, amounts);
    quests->setQuestStepCounters(5, 31, 1, kinds, items, amounts);
    // Proves that the counters reached the slot; otherwise the zero checks below could pass
    // without testing anything.
    ASSERT_EQ(quests->activeQuest(3).steps[31].rewards[0].itemId, 77);

    // Quest 6 done: quest 5 moves up into the slot where quest 6 stood.
    extended().setFinishedQuest(6, true);
    refresh();
    pass();
    ASSERT_EQ(quests->activeCount(), 3);
    const ActiveQuestSlot& moved = quests->activeQuest(2);
    EXPECT_EQ(moved.questId, 5);
    EXPECT_EQ(moved.stepCount, 3);
    EXPECT_EQ(std::string(moved.steps[2].stepText), "quest 5 step 2");
    EXPECT_TRUE(zeroFrom(moved, 3)) << "quest 6's later steps and its counters";
    // Slot 3 held quest 5 and its counters at step 31, and now has no quest. The slots after it
    // must be empty as well.
    for (int i = 3; i < QuestWindow::kActiveSlots; ++i) {
        const ActiveQuestSlot& slot = quests->activeQuest(i);
        EXPECT_TRUE(zeroFrom(slot, 0)) << i;
        EXPECT_EQ(slot.questId, 0) << i;
        EXPECT_EQ(slot.title[0], '\0') << i;
        EXPECT_EQ(slot.progressText[0], '\0') << i;
    }
}

// The script is handed to the base constructor because the game folder is made there, before
// SetUp() runs.
class ZeroRecordQuestWindowTest : public QuestWindowTest {
protected:
    ZeroRecordQuestWindowTest() : QuestWindowTest(scriptWithAZeroRecord()) {}
};

TEST_F(ZeroRecordQuestWindowTest, ARecordOfZeroBytesIsNoQuest) {
    refresh();
    openQuests();
    click(quests->listTabButton());
    const std::vector<std::string> shown = texts(pass());
    EXPECT_EQ(quests->activeCount(), 2) << "quests 6 and 5 only";
    EXPECT_TRUE(has(shown, "1. Quest 6"));
    EXPECT_TRUE(has(shown, "2. Quest 5"));
    // rfind with position 0 asks whether the text starts with "3.", which would betray a third row
    // even if it had no title.
    for (const std::string& s : shown) EXPECT_NE(s.rfind("3.", 0), 0u) << s;
    // Its step 0 would belong to NPC type 0, number 0.
    EXPECT_EQ(quests->checkNpcQuest(0, 0, 0), 0);
    EXPECT_EQ(quests->npcQuestCount(), 0);

    // Taken under the number of its place, it is not read either.
    take(0, 54);
    // take() sets step bit 0 by default, so the record counts as taken and the refresh has a
    // reason to look for quest 54.
    refresh();
    EXPECT_EQ(quests->checkNpcQuest(0, 0, 0), 0);
    EXPECT_EQ(quests->npcQuestCount(), 0);
}

}  // namespace
}  // namespace tolvaren::test
