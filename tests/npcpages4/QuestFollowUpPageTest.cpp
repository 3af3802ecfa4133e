// The quest follow-ups of the service pages through the host and the mouse: the first-frame
// checks of the exchange and unlock pages with their Back-only frame, the quest details with
// their extra row, the exchange page opened over the dialogue, the unlock talks and the stage
// asked for after OK, the full bag, the money-gated quest list, quest 28's ending at the
// exchange clerk and the choice list of the choice quests.
#include <gtest/gtest.h>

#include <utility>
#include <string>
#include <vector>

#include "npc/NpcShopWindow.h"
#include "npcpages4/FollowUpTestSupport.h"

namespace tolvaren::test {
namespace {

// Drives the NPC dialogue frame by frame with mouse clicks and checks the page state, the drawn
// buttons and texts, and the recorded host calls. A test first prepares the player (quest slots,
// unlock bits, tokens, bag), because the check that picks the page already runs in the first
// frame. It then opens the service, lets the windows settle and clicks rows or the bottom button.
// The exchange window is shared by the cases of a loop, so it is closed between them. The button
// list here describes a frame offering Back alone, as x offset, y offset and sheet row.
const Buttons kBackOnly = {{82, 187, NpcDialogWindow::kBackRow}};

// Keeps a typed pointer to the shop window, which the exchange tests read for its shop code and
// its front request.
class QuestFollowUpTest : public FollowUpFixture {
protected:
    void SetUp() override {
        FollowUpFixture::SetUp();
        shop = static_cast<NpcShopWindow*>(window(windowid::kNpcShopWindow));
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(shop, nullptr);
    }
    // Being open is not enough: the shop window must also carry the exchange's shop code and hold
    // a front request, which the dialogue gives up when the exchange opens over it.
    bool exchangeOpen() const {
        return isOpen(windowid::kNpcShopWindow) && shop->shopCode() == 0xfffc1001u && shop->frontRequest() != 0;
    }
    // Once it has slid open: a window on its way refuses to change course.
    void closeShop() {
        settle();
        shop->setShown(WindowBase::kClosed, 0);
        // The closing slide has to finish too, or the next case would still find the window open.
        settle();
    }
    // The first line of a message as the paged text shows it.
    static std::string firstLine(unsigned id) {
        // Without a line break find returns npos, and substr then yields the whole text.
        const std::string t = text(id);
        return t.substr(0, t.find('\n'));
    }
    NpcShopWindow* shop = nullptr;
};

// --- The exchange pages ---

TEST_F(QuestFollowUpTest, ExchangeCheckOpensTheExchangeWithTheDialogueLeftBehind) {
    // The quartermaster needs the exchange NPC number, while the other two pages pass the check
    // with the ordinary one.
    const struct {
        std::int32_t service;
        std::int32_t number;
        std::uint32_t kind;
    } kCases[] = {
        {kQuartermasterService, kExchangeNpcNumber, 0xffed0051u},
        {kChangerService, kNpcNumber, 0xffed002bu},
        {kBrokerService, kNpcNumber, 0xffed0034u},
    };
    // Done once for all three rounds: opening the exchange uses up neither the tokens nor the
    // quest record, so each page passes its check from the same state.
    readyExchange();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.kind);
        const std::vector<DrawEntry> first = openFirstFrame(c.service, c.number);
        ASSERT_EQ(npc->dialogKind(), c.kind);
        // The first frame has already made its decision: the state is the follow-up page and no
        // check is pending, yet only Back is drawn and the shop is still closed.
        EXPECT_EQ(buttonsOf(first), kBackOnly);
        EXPECT_FALSE(drawsPortrait(first));
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
        EXPECT_EQ(npc->questCheckPending(), 0);
        EXPECT_FALSE(isOpen(windowid::kNpcShopWindow));

        // The second frame does the handover: the dialogue falls back to its main page, the shop
        // opens as the exchange, and the front request moves from the dialogue to the shop.
        pass();
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        EXPECT_TRUE(exchangeOpen());
        EXPECT_EQ(npc->frontRequest(), 0);
        settle();
        // After the slide the dialogue is still open behind the exchange and draws its normal main
        // page, so closing the shop leaves a usable page.
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        EXPECT_TRUE(drawsPortrait(pass()));
        EXPECT_TRUE(exchangeOpen());
        // The next round expects the shop to be closed in its first frame.
        closeShop();
    }
}

// One state of the player in which the exchange check must fail. The records are written in the
// order given, each into its own quest slot.
struct ExchangeCase {
    const char* name;
    std::int32_t service;
    std::int32_t number;
    std::vector<std::pair<int, std::uint32_t>> records;  // quest 28's slots and step bits
    std::int32_t tokens;
    bool finished;
};

class ExchangeCheckRefused : public QuestFollowUpTest, public ::testing::WithParamInterface<ExchangeCase> {};

// A refused check leaves no trace: the portrait is there from the first frame, the shop stays
// closed, and the dialogue keeps its front request at 1 instead of the 0 it has after a handover.
TEST_P(ExchangeCheckRefused, ShowsTheMainPage) {
    const ExchangeCase& c = GetParam();
    for (const auto& [slot, bits] : c.records) takeQuest(slot, 28, bits);
    if (c.tokens != 0) put(20, token, c.tokens);
    extended().setFinishedQuest(28, c.finished);
    const std::vector<DrawEntry> first = openFirstFrame(c.service, c.number);
    EXPECT_TRUE(drawsPortrait(first));
    EXPECT_NE(buttonsOf(first), kBackOnly);
    settle();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_FALSE(isOpen(windowid::kNpcShopWindow));
    EXPECT_EQ(npc->frontRequest(), 1);
}

// Each case breaks one condition and keeps the others. Bits 0b11 with 11 tokens would pass; 0b1
// lacks bit 1, and 10 tokens are one short. With two records of quest 28, the one in slot 0 (0b1)
// counts, although slot 9 holds 0b11.
INSTANTIATE_TEST_SUITE_P(
    QuestFollowUp, ExchangeCheckRefused,
    ::testing::Values(
        ExchangeCase{"QuartermasterOtherThanTheExchangeNpc", kQuartermasterService, kNpcNumber, {{9, 0b11}}, 11, false},
        ExchangeCase{"NoRecordOfQuest28", kChangerService, kNpcNumber, {}, 11, false},
        ExchangeCase{"StepOneNotDone", kChangerService, kNpcNumber, {{9, 0b1}}, 11, false},
        ExchangeCase{"FirstRecordOfQuest28Decides", kBrokerService, kNpcNumber, {{0, 0b1}, {9, 0b11}}, 11, false},
        ExchangeCase{"Quest28Finished", kBrokerService, kNpcNumber, {{9, 0b11}}, 11, true},
        ExchangeCase{"TenTokensOnly", kChangerService, kNpcNumber, {{9, 0b11}}, 10, false}),
    [](const ::testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

// With a quest step waiting at the same NPC, the check does not open the exchange by itself but
// stops at the details page, where the exchange becomes the last row.
TEST_F(QuestFollowUpTest, ExchangeCheckWithAQuestStepListsQuest28Last) {
    readyExchange();
    takeQuest(0, 11, 0b1);
    const std::vector<DrawEntry> first = openFirstFrame(kQuartermasterService, kExchangeNpcNumber);
    EXPECT_EQ(buttonsOf(first), kBackOnly);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpDetailsPage);
    EXPECT_EQ(npc->questCheckPending(), 0);
    settle();
    std::vector<DrawEntry> list = pass();
    // List rows lie 20 pixels apart, the first at y 60, and clickRow counts from 0: clickRow(1)
    // hits the row numbered 2 at y 80.
    EXPECT_EQ(textsAt(list, 44, 60), std::vector<std::string>{"1. Quest 11"});
    EXPECT_EQ(textsAt(list, 44, 80), std::vector<std::string>{"2. Token count"});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kBackRow});

    // The extra row goes on to the exchange.
    clickRow(1);
    EXPECT_TRUE(exchangeOpen());
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    // The last two parts of this test expect the shop to be closed, so the exchange opened by the
    // extra row has to go first.
    closeShop();

    // A quest row shows its step, which ends as on every page.
    openPage(kQuartermasterService, kExchangeNpcNumber);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpDetailsPage);
    clickRow(0);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), "quest 11 step 1");
    // Cleared right before the click, so the query found afterwards can only come from OK.
    recorder.clear();
    clickOkOrBack();
    // The query carries the quest and the step whose text was shown, here quest 11 and step 1. OK
    // on a quest text does not lead on to the exchange.
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {11, 1, 0})});
    EXPECT_FALSE(isOpen(windowid::kNpcShopWindow));

    // Back leaves the details for the main page for good.
    openPage(kQuartermasterService, kExchangeNpcNumber);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpDetailsPage);
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_EQ(npc->questCheckPending(), 0);
    // A few more frames show that the check does not run again by itself after Back, although its
    // conditions still hold.
    frames(3);
    EXPECT_TRUE(drawsPortrait(pass()));
    EXPECT_FALSE(isOpen(windowid::kNpcShopWindow));
}

// --- The unlock pages ---

struct UnlockCase {
    const char* name;
    std::int32_t service;
    std::int32_t number;
    // The index sent to the host is one above this bit in the cases below: bit 9 asks for 10, bit
    // 2 for 3 and bit 5 for 6.
    int bit;          // the unlock bit that reaches the page's stage
    int extraItem;    // an item the check needs, 0 for none
    unsigned talk;
    long long index;  // the host's index of the stage asked for
    std::uint32_t quest;  // a quest with a step at the page's NPC
};

class UnlockPages : public QuestFollowUpTest, public ::testing::WithParamInterface<UnlockCase> {
protected:
    // Sets just what the stage needs. The player's level stays as the fixture gives it, which is
    // enough for these pages.
    void ready() {
        setUnlockBit(GetParam().bit);
        if (GetParam().extraItem != 0) put(21, GetParam().extraItem, 1);
    }
};

// With no quest step to list, the page goes straight to the talk. The request must wait for OK: it
// is absent while the talk is shown and sent once after the click.
TEST_P(UnlockPages, TalkThenAskForTheStageAfterOk) {
    const UnlockCase& c = GetParam();
    ready();
    const std::vector<DrawEntry> first = openFirstFrame(c.service, c.number);
    EXPECT_EQ(buttonsOf(first), kBackOnly);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    EXPECT_EQ(npc->questCheckPending(), 0);
    // The first frame draws Back only; the talk and its OK button are looked for once the window
    // has settled.
    settle();
    const std::vector<DrawEntry> talk = pass();
    EXPECT_EQ(std::string(npc->line(0)), firstLine(c.talk));
    EXPECT_EQ(buttonRowsAt(talk, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kOkRow});
    EXPECT_TRUE(unlockRequests().empty());

    clickOkOrBack();
    EXPECT_EQ(unlockRequests(), std::vector<std::string>{call("hostRequestNpcUnlock", {c.index, 0})});
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_EQ(npc->questCheckPending(), 0);
    EXPECT_TRUE(drawsPortrait(pass()));
}

// A waiting quest step takes precedence over the talk. The unlock is then reached through the last
// row, and from there it runs as it does without a quest.
TEST_P(UnlockPages, QuestStepComesFirstWithOtherMattersAsItsLastRow) {
    const UnlockCase& c = GetParam();
    ready();
    takeQuest(0, c.quest, 0b1);
    const std::vector<DrawEntry> first = openFirstFrame(c.service, c.number);
    EXPECT_EQ(buttonsOf(first), kBackOnly);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpDetailsPage);
    settle();
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 44, 60), std::vector<std::string>{"1. Quest " + std::to_string(c.quest)});
    EXPECT_EQ(textsAt(list, 44, 80), std::vector<std::string>{"2. " + text(651)});

    clickRow(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), firstLine(c.talk));
    clickOkOrBack();
    EXPECT_EQ(unlockRequests(), std::vector<std::string>{call("hostRequestNpcUnlock", {c.index, 0})});

    // Drops the unlock request of the first half, so the empty list at the end proves that the
    // quest row asks for no stage.
    recorder.clear();
    // The details page comes up again because the recorded request changed neither the unlock bit
    // nor the quest record.
    openPage(c.service, c.number);
    clickRow(0);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    clickOkOrBack();
    EXPECT_EQ(callsOf("hostQuestStepQuery"),
              std::vector<std::string>{call("hostQuestStepQuery", {c.quest, 1, 0})});
    EXPECT_TRUE(unlockRequests().empty());
}

// The vault is the one case that needs an item besides its bit. The ferry is opened with number 3,
// as its stage depends on the travel NPC number.
INSTANTIATE_TEST_SUITE_P(QuestFollowUp, UnlockPages,
                         ::testing::Values(UnlockCase{"Vault", kVaultService, kNpcNumber, 9, 1819, 638, 10, 14},
                                           UnlockCase{"Provisioner", kProvisionerService, kNpcNumber, 2, 0, 632, 3, 15},
                                           UnlockCase{"FerryStepThree", kFerryService, 3, 5, 0, 635, 6, 16}),
                         [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// The talk is shown even with a full bag; the bag is looked at on OK. The click then gives one
// notice instead of a request and still returns to the main page.
TEST_F(QuestFollowUpTest, FullBagKeepsTheProvisionersStageAndSaysSoInRed) {
    setUnlockBit(2);
    fillBag();
    openPage(kProvisionerService);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    // Notices are compared with the count before the click, so earlier ones do not matter.
    const std::size_t before = centreNoticeCount();
    clickOkOrBack();
    EXPECT_TRUE(unlockRequests().empty());
    EXPECT_EQ(centreNoticeCount(), before + 1);
    platform::ColorRef colour = 0;
    EXPECT_EQ(lastCentreNotice(&colour), text(613) + " " + text(614));
    // The red part of the colour is its low byte, so 0x0000FF is pure red.
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_EQ(npc->questCheckPending(), 0);
    EXPECT_TRUE(drawsPortrait(pass()));
}

// The item is checked again while the talk is showing, not just when the page opens.
TEST_F(QuestFollowUpTest, VaultTalkGivesWayWhenItem1819LeavesTheBag) {
    setUnlockBit(9);
    put(21, 1819, 1);
    openPage(kVaultService);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    // Empties the cell that held the item.
    put(21, 0, 0);
    const std::vector<DrawEntry> gone = pass();
    // The frame that notices the loss draws no buttons at all and only switches the state; the
    // main page appears in the frame after it, with Close where OK was.
    EXPECT_TRUE(buttonsOf(gone).empty());
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    const std::vector<DrawEntry> main = pass();
    EXPECT_TRUE(drawsPortrait(main));
    EXPECT_EQ(buttonRowsAt(main, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    EXPECT_TRUE(unlockRequests().empty());
}

// A player state in which an unlock page must not offer its stage; an item of 0 leaves the bag
// without one.
struct NoCheckCase {
    const char* name;
    std::int32_t service;
    int bit;
    int item;
    std::int16_t level;
    bool gameBlocks;
};

class UnlockCheckRefused : public QuestFollowUpTest, public ::testing::WithParamInterface<NoCheckCase> {};

TEST_P(UnlockCheckRefused, ShowsTheMainPage) {
    const NoCheckCase& c = GetParam();
    setUnlockBit(c.bit);
    if (c.item != 0) put(21, c.item, 1);
    player().setLevel(c.level);
    if (c.gameBlocks) records.gameState().setU8(0xd0f, 1);
    const std::vector<DrawEntry> first = openFirstFrame(c.service);
    EXPECT_TRUE(drawsPortrait(first));
    settle();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_TRUE(drawsPortrait(pass()));
    // The bottom button of the main page is not the talk's OK, so clicking it must not ask for a
    // stage either.
    clickOkOrBack();
    EXPECT_TRUE(unlockRequests().empty());
}

// Each case misses by one condition: no item, bit 8 instead of 9, level 49, or the game state byte
// set while bit and level are right.
INSTANTIATE_TEST_SUITE_P(
    QuestFollowUp, UnlockCheckRefused,
    ::testing::Values(NoCheckCase{"VaultWithoutItem1819", kVaultService, 9, 0, 60, false},
                      NoCheckCase{"VaultBeforeItsStage", kVaultService, 8, 1819, 60, false},
                      NoCheckCase{"ProvisionerAtLevel49", kProvisionerService, 2, 0, 49, false},
                      NoCheckCase{"ProvisionerWhileTheGameBlocks", kProvisionerService, 2, 0, 60, true}),
    [](const ::testing::TestParamInfo<NoCheckCase>& info) { return std::string(info.param.name); });

// --- The travel NPC number as an unlock step ---

struct StepCase {
    int number;
    int bit;          // -1: every unlock bit
    unsigned talk;    // 0: no check
    long long index;
};

class TravelStepNumbers : public QuestFollowUpTest, public ::testing::WithParamInterface<StepCase> {};

// The ferry's number chooses the stage, and each stage has its own bit, talk and index. Number 1
// with bit 3 shows talk 633 and asks for index 4; number 6 with bit 9 shows talk 638 and asks for
// index 10.
TEST_P(TravelStepNumbers, OnlyOneToSixOfferAStage) {
    const StepCase& c = GetParam();
    // Setting the bits of both bytes rules out a missing bit as the reason for a refusal, so only
    // the number can explain it.
    if (c.bit < 0) {
        extended().setNpcUnlockBits(0, 0xFF);
        extended().setNpcUnlockBits(1, 0xFF);
    } else {
        setUnlockBit(c.bit);
    }
    const std::vector<DrawEntry> first = openFirstFrame(kFerryService, c.number);
    ASSERT_EQ(npc->stepNumber(), c.number);
    if (c.talk == 0) {
        EXPECT_TRUE(drawsPortrait(first));
        settle();
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        return;
    }
    EXPECT_EQ(buttonsOf(first), kBackOnly);
    settle();
    pass();
    EXPECT_EQ(std::string(npc->line(0)), firstLine(c.talk));
    clickOkOrBack();
    EXPECT_EQ(unlockRequests(), std::vector<std::string>{call("hostRequestNpcUnlock", {c.index, 0})});
}

INSTANTIATE_TEST_SUITE_P(QuestFollowUp, TravelStepNumbers,
                         ::testing::Values(StepCase{0, -1, 0, 0}, StepCase{1, 3, 633, 4}, StepCase{6, 9, 638, 10},
                                           StepCase{7, -1, 0, 0}, StepCase{100, -1, 0, 0}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             // Test names must be unique within the suite, which holds because no
                             // number occurs twice in the list.
                             return "Number" + std::to_string(info.param.number);
                         });

TEST_F(QuestFollowUpTest, WardenWithoutAQuestStepShowsOnlyBackUntilItIsClicked) {
    setUnlockBit(4);  // stage 6: travel NPC number 2
    // The warden's page gets its step from the ferry opened before it: the number 2 stays in the
    // dialogue when the service changes.
    openPage(kFerryService, 2);
    ASSERT_EQ(npc->stepNumber(), 2);
    // Opened directly, so that the loop sees every frame from the first one on.
    api().openNpcService(kWardenService, kNpcNumber);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::vector<DrawEntry> list = pass();
        ASSERT_EQ(npc->dialogKind(), 0xffed0081u);
        EXPECT_EQ(buttonsOf(list), kBackOnly);
        EXPECT_FALSE(drawsPortrait(list));
        // This page waits differently from the others: the state is already the main page, but the
        // pending check holds its drawing back to the Back button, frame after frame.
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        EXPECT_EQ(npc->questCheckPending(), 1);
    }
    settle();
    // Back clears the pending check, and only then are the portrait, Talk and Close drawn.
    clickOkOrBack();
    EXPECT_EQ(npc->questCheckPending(), 0);
    for (int i = 0; i < 3; ++i) {
        const std::vector<DrawEntry> list = pass();
        EXPECT_TRUE(drawsPortrait(list));
        EXPECT_EQ(buttonRowsAt(list, 125, 50), std::vector<std::int32_t>{NpcDialogWindow::kTalkRow});
        EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    }
    // Only opening the page again runs the check again.
    const std::vector<DrawEntry> again = openFirstFrame(kWardenService);
    EXPECT_EQ(buttonsOf(again), kBackOnly);
    EXPECT_TRUE(unlockRequests().empty());

    // A number past the six steps never holds the page.
    extended().setNpcUnlockBits(0, 0xFF);
    extended().setNpcUnlockBits(1, 0xFF);
    openPage(kFerryService, 7);
    EXPECT_TRUE(drawsPortrait(openFirstFrame(kWardenService)));
}

// A quest step turns the warden's waiting frame into the details page and settles the check at
// once.
TEST_F(QuestFollowUpTest, WardenWithAQuestStepListsItAndIgnoresOtherMatters) {
    setUnlockBit(4);
    openPage(kFerryService, 2);
    takeQuest(0, 17, 0b1);
    const std::vector<DrawEntry> first = openFirstFrame(kWardenService);
    EXPECT_EQ(buttonsOf(first), kBackOnly);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpDetailsPage);
    EXPECT_EQ(npc->questCheckPending(), 0);
    settle();
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 44, 60), std::vector<std::string>{"1. Quest 17"});
    EXPECT_EQ(textsAt(list, 44, 80), std::vector<std::string>{"2. " + text(651)});
    recorder.clear();
    // The extra row is drawn but leads nowhere here. The two further frames would reveal a delayed
    // change of page or a late request.
    clickRow(1);
    frames(2);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpDetailsPage);
    EXPECT_TRUE(unlockRequests().empty());
    clickRow(0);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    clickOkOrBack();
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {17, 1, 0})});
}

// --- The money-gated quest list ---

TEST_F(QuestFollowUpTest, TreasurersQuestListNeeds50000Money) {
    takeQuest(0, 21, 0b1);
    // One short of the limit. The Quest button is drawn all the same, since the money is looked at
    // on the click.
    player().setMoney(49999);
    openPage(kTreasurerService);
    ASSERT_EQ(buttonRowsAt(pass(), 125, 73), std::vector<std::int32_t>{NpcDialogWindow::kQuestRow});
    const std::size_t before = centreNoticeCount();
    // The second click shows that the refusal repeats: each click adds exactly one notice, and the
    // page stays where it is.
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        clickButton(125, 73);
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        EXPECT_EQ(centreNoticeCount(), before + static_cast<std::size_t>(i));
        platform::ColorRef colour = 0;
        EXPECT_EQ(lastCentreNotice(&colour), text(538) + " " + text(539));
        EXPECT_EQ(colour, 0x0000FFu);
    }
    EXPECT_TRUE(callsOf("hostQuestStepQuery").empty());

    // The page is not opened again: the new amount counts from the next click on, and exactly
    // 50000 is enough. With a single quest the list goes straight to its text.
    player().setMoney(50000);
    clickButton(125, 73);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    EXPECT_EQ(centreNoticeCount(), before + 2);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), "quest 21 step 0");
    clickOkOrBack();
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {21, 0, 0})});
}

// --- Quest 28 at the exchange clerk ---

TEST_F(QuestFollowUpTest, ClerkEndsQuest28AtTheExchangeWithoutAskingTheHost) {
    // Quest 28 never queries the host here, with or without enough tokens; the tokens only decide
    // whether the exchange opens. Quest 22 has the tokens as well, yet it takes the usual way with
    // a query.
    const struct {
        const char* name;
        std::uint32_t quest;
        std::int32_t tokens;
        bool exchange;
        std::vector<std::string> queries;
    } kCases[] = {
        {"quest 28 with tokens", 28, 11, true, {}},
        {"quest 28 without enough tokens", 28, 10, false, {}},
        {"another quest", 22, 11, false, {call("hostQuestStepQuery", {22, 1, 0})}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Quest and tokens go into the same slot and cell every round and replace those of the
        // round before.
        takeQuest(0, c.quest, 0b1);
        put(20, token, c.tokens);
        openPage(kClerkService);
        ASSERT_EQ(npc->dialogKind(), 0xffed0019u);
        ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
        pass();
        EXPECT_EQ(std::string(npc->line(0)), "quest " + std::to_string(c.quest) + " step 1");
        recorder.clear();
        clickOkOrBack();
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        EXPECT_EQ(callsOf("hostQuestStepQuery"), c.queries);
        EXPECT_EQ(exchangeOpen(), c.exchange);
        // The dialogue gives up its front request only when the exchange opened over it.
        EXPECT_EQ(npc->frontRequest(), c.exchange ? 0 : 1);
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        closeShop();
    }
}

// --- The choice list of the choice quests ---

struct ChoiceCase {
    const char* name;
    std::int32_t service;
    std::uint32_t choiceQuest;
    std::uint32_t plainQuest;
};

class ChoiceQuestPages : public QuestFollowUpTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Follows a pending choice to its end: the row sends the choice to the host, the quest text
// follows, and its OK sends the step query.
TEST_P(ChoiceQuestPages, PendingChoiceGoesThroughTheChoiceList) {
    const ChoiceCase& c = GetParam();
    takeQuest(0, c.choiceQuest, 0b1);
    extended().setU8(153, 1);  // the choice byte it indexes, +195, is still 0
    openPage(c.service);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 110, 30), std::vector<std::string>{text(658)});
    EXPECT_EQ(textsAt(list, 44, 60).size(), 1u);
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kBackRow});
    recorder.clear();
    // Class 101 is offered choices 2, 3, 4, 5, 6 and 8: row 2 is choice 3.
    clickRow(1);
    EXPECT_EQ(callsOf("hostNpcChoice"), std::vector<std::string>{call("hostNpcChoice", {3})});
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    clickOkOrBack();
    EXPECT_EQ(callsOf("hostQuestStepQuery"),
              std::vector<std::string>{call("hostQuestStepQuery", {static_cast<long long>(c.choiceQuest), 1, 0})});

    // Back leaves the choice list without a choice.
    openPage(c.service);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    recorder.clear();
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_TRUE(callsOf("hostNpcChoice").empty());
}

// The same quest without byte 153 set skips the choice list, so that byte is what makes the choice
// pending.
TEST_P(ChoiceQuestPages, QuestWithoutAPendingChoiceShowsItsText) {
    const ChoiceCase& c = GetParam();
    takeQuest(0, c.choiceQuest, 0b1);
    openPage(c.service);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), "quest " + std::to_string(c.choiceQuest) + " step 1");
}

// With two quests the list page comes first, and the choice list is reached only through the
// choice quest's row.
TEST_P(ChoiceQuestPages, ListOfTwoPicksAndBacks) {
    const ChoiceCase& c = GetParam();
    takeQuest(0, c.choiceQuest, 0b1);
    takeQuest(1, c.plainQuest, 0b1);
    extended().setU8(153, 1);
    openPage(c.service);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kQuestListPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 44, 80).size(), 1u);
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kBackRow});
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);

    // The quests are listed largest number first: the plain quest's row goes to its text.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // Opened anew for each row, because the click before it has left the list.
        openPage(c.service);
        clickRow(row);
        // For quests 29 and 19 the larger number is the choice quest, so row 0 leads to the choice
        // list and row 1 to the plain text. Were the choice quest the smaller one, the expectation
        // would swap by itself.
        const bool choiceRow = (row == 0) == (c.choiceQuest > c.plainQuest);
        EXPECT_EQ(npc->pageState(), choiceRow ? NpcDialogWindow::kFollowUpPage : NpcDialogWindow::kQuestTextPage);
    }
}

INSTANTIATE_TEST_SUITE_P(QuestFollowUp, ChoiceQuestPages,
                         ::testing::Values(ChoiceCase{"Mentor", kMentorService, 29, 19},
                                           ChoiceCase{"Trainer", kTrainerService, 30, 20}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvaren::test
