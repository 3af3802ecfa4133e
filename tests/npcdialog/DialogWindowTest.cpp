// The NPC dialogue window itself, through the host's NPC service operation and the mouse: its
// skin and place by kind, the portrait and buttons of a page, the paged text, the front request
// that gates the page buttons, the Quest button and quest pages, and the hand-overs to the
// shop, production, storage, skill point and companion services.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string>

#include "NpcDialogTestSupport.h"
#include "tools/kit/MessageCatalogue.h"
#include "crafting/ProductionWindow.h"
#include "items/InventoryModel.h"
#include "npc/NpcShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "items/StorageWindow.h"

namespace tolvaren::test {
namespace {

// A text of the game folder's catalogue with one text filled in.
std::string kitText(unsigned id, const std::string& arg) {
    // The catalogue text serves as the format and must hold one string placeholder. snprintf cuts
    // the result at 255 characters, and at() throws for an unknown id, which fails the test.
    char out[256];
    std::snprintf(out, sizeof out, kit::MessageCatalogue::texts().at(id).c_str(), arg.c_str());
    return out;
}
std::string kitText(unsigned id) { return kit::MessageCatalogue::texts().at(id); }

// Adds nothing to the shared fixture. It gives these tests their own suite name and is the base of
// WidgetTest. Most tests open a page through the host's service call, draw it with pass(), and
// then check draw entries or window state.
class DialogWindowTest : public NpcDialogFixture {};

TEST_F(DialogWindowTest, TalkingToTheFounderOpensItsPageWithPortraitTitleAndButtons) {
    openPage(kGuildFoundingService);
    ASSERT_TRUE(isOpen(NpcDialogWindow::kWindowId));
    EXPECT_EQ(npc->dialogKind(), NpcDialogWindow::kGuildFoundingKind);
    EXPECT_EQ(npc->x(), 543);
    EXPECT_EQ(npc->y(), 43);
    EXPECT_EQ(npc->background(), mi.renderer()->imageSlot(NpcDialogWindow::kStandardSkin));
    EXPECT_EQ(npc->npcId(), kNpcNumber);

    const std::vector<DrawEntry> list = pass();
    const auto portraits = spritesOf(list, NpcDialogWindow::kPortraitSheet);
    ASSERT_EQ(portraits.size(), 1u);
    EXPECT_EQ(portraits[0].x, npc->x() + 24);
    EXPECT_EQ(portraits[0].y, npc->y() + 22);
    EXPECT_EQ(portraits[0].sourceRect.left, 0);
    // Portraits are stacked 80 pixels apart in the sheet, so this is the one at index 9, starting
    // at 720.
    EXPECT_EQ(portraits[0].sourceRect.top, 9 * 80);
    // The title is placed from the portrait's corner: (24, 22) plus (40, 82) is (64, 104) in the
    // window.
    EXPECT_EQ(textsAt(list, 24 + 40, 22 + 82), std::vector<std::string>{text(222)});
    const auto marks = spritesOf(list, NpcDialogWindow::kFrontMark);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].x, npc->x() + 84);
    // Talk, Found (role 0), the two host buttons and Close.
    EXPECT_EQ(buttonRowsAt(list, 125, 50), std::vector<std::int32_t>{0});
    // The numbers expected here are source tops in the button sheet, whose rows are 23 pixels
    // high: 253 is row 11, 276 row 12, 299 row 13 and 161 row 7. The buttons themselves are also
    // 23 pixels apart on the page, from 118 to 187.
    EXPECT_EQ(buttonRowsAt(list, 82, 118), std::vector<std::int32_t>{253});
    EXPECT_EQ(buttonRowsAt(list, 82, 141), std::vector<std::int32_t>{276});
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{299});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{161});
    EXPECT_FALSE(drawsButtonRow(list, NpcDialogWindow::kQuestRow)) << "no quest for this NPC";

    // Closing slides the window out, so the test has to let it settle before the window counts as
    // closed and its input flag is down.
    clickStandard(NpcDialogWindow::kCloseSlot);
    settle();
    EXPECT_FALSE(isOpen(NpcDialogWindow::kWindowId));
    EXPECT_EQ(inputState().inputFlag(NpcDialogWindow::kInputFlag), 0);
}

TEST_F(DialogWindowTest, AnotherServiceWhileOpenTakesOverWithItsSkinAndPlace) {
    openPage(kGuildFoundingService);
    // Page state 2 is the talk page. Leaving the window there shows that the next service starts
    // again at page 0 and does not inherit the old page.
    npc->setPageState(2);
    api().openNpcService(kTallService, 7);
    frames(1);
    EXPECT_EQ(npc->pageState(), 0);
    EXPECT_EQ(npc->background(), mi.renderer()->imageSlot(NpcDialogWindow::kTallSkin));
    EXPECT_EQ(npc->x(), 543);

    api().openNpcService(kWideService, 7);
    frames(1);
    EXPECT_EQ(npc->dialogKind(), NpcDialogWindow::kWideKind);
    EXPECT_EQ(npc->background(), mi.renderer()->imageSlot(NpcDialogWindow::kWideSkin));
    // The wide skin starts further left, at 430 instead of 543, while the top stays at 43.
    EXPECT_EQ(npc->x(), 430);
    EXPECT_EQ(npc->y(), 43);
    EXPECT_TRUE(spritesOf(pass(), NpcDialogWindow::kFrontMark).empty()) << "no mark on that kind";
}

TEST_F(DialogWindowTest, TheWidePageTellsTheHostOnceItsClosingSlideEnds) {
    openPage(kWideService);
    recorder.clear();
    // The second argument picks the way of closing: 0 slides and 1 closes at once. The host is
    // told at the end of a slide, so only the first way produces the call.
    npc->setShown(WindowBase::kClosed, 0);
    settle();
    EXPECT_EQ(callsOf("hostNpcPageClosed").size(), 1u);

    openPage(kWideService);
    recorder.clear();
    npc->setShown(WindowBase::kClosed, 1);
    settle();
    EXPECT_TRUE(callsOf("hostNpcPageClosed").empty()) << "an immediate close has no end of slide";
}

TEST_F(DialogWindowTest, AKindWithoutAPageDrawsTheBareSkinAndOneKindNothing) {
    openPage(kGuildFoundingService);
    // This kind has no page of its own: the window draws its skin and no buttons. WidgetTest uses
    // the same kind as an empty background.
    npc->openDialogKind(0xffed0028u, 0);
    std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(spritesOf(list, NpcDialogWindow::kButtonSheet).empty());
    EXPECT_EQ(spritesOf(list, NpcDialogWindow::kStandardSkin).size(), 1u);
    npc->openDialogKind(NpcDialogWindow::kNoPageKind, 0);
    // For this kind even the skin is left out, and drawFrame() returns 0.
    EXPECT_EQ(npc->drawFrame(mi.renderer()), 0);
}

TEST_F(DialogWindowTest, TalkShowsTheTextWithoutBlankLinesUntilOk) {
    openPage(kGuildFoundingService);
    clickStandard(NpcDialogWindow::kTalkSlot);
    EXPECT_EQ(npc->pageState(), 2);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(spritesOf(list, NpcDialogWindow::kTextFrame).size(), 1u);
    ASSERT_EQ(npc->lineCount(), 2) << "the blank line between the parts is dropped";
    EXPECT_STREQ(npc->line(0), "Found a guild of your own.");
    EXPECT_STREQ(npc->line(1), "Bring the items and the fee.");
    EXPECT_EQ(textsAt(list, 22, 35), std::vector<std::string>{npc->line(0)});
    // OK takes the place Close had on the main page, (82, 187), so only the sheet row tells the
    // two apart.
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kOkRow});
    clickStandard(NpcDialogWindow::kOkSlot);
    EXPECT_EQ(npc->pageState(), 0);
}

TEST_F(DialogWindowTest, PagedTextKeepsAtMost120LinesOf48BytesCutOnCharacters) {
    openPage(kGuildFoundingService);
    // The two-byte character is its own literal because b is a hex digit: written together, the
    // escape would swallow the letters after it. With 47 letters before it, the character would
    // fill bytes 48 and 49, so the 48-byte line ends at 47 and the character is not split.
    std::string longText = std::string(47, 'a') + "\xB0\xA1" + "bbbb\n\n";
    // 300 more lines run well past the limit, so the count must stop at kMaxLines and the list
    // control must agree with it.
    for (int i = 0; i < 300; ++i) longText += "ab\n";
    EXPECT_EQ(npc->showTextPage(mi.renderer(), longText.c_str(), 0), 1);
    EXPECT_EQ(npc->lineCount(), NpcDialogWindow::kMaxLines);
    EXPECT_EQ(std::strlen(npc->line(0)), 47u) << "the two-byte character does not fit the 48th byte";
    EXPECT_EQ(npc->textList().itemCount, NpcDialogWindow::kMaxLines);
    // A null text is accepted: the page is still shown, with no lines, and the earlier ones are
    // gone.
    EXPECT_EQ(npc->showTextPage(mi.renderer(), nullptr, 1), 1);
    EXPECT_EQ(npc->lineCount(), 0);
}

// A window pass on a kind without a page, with one widget of the window drawn after it.
class WidgetTest : public DialogWindowTest {
protected:
    // The kind without a page keeps the window open at its place but draws no page buttons, so the
    // clicks and entries seen in these tests belong to the widget alone.
    void SetUp() override {
        DialogWindowTest::SetUp();
        openPage(kGuildFoundingService);
        npc->openDialogKind(0xffed0028u, 0);
    }
    // The widget is called after the window pass, as a page would draw it, and its entries are
    // kept in last before the flush. It may be any callable that returns a number.
    template <class Widget>
    std::int32_t frameWith(Widget widget) {
        soft::advanceTicks(16);
        manager->updateWindows(mi.renderer());
        const std::int32_t r = widget();
        last = queued();
        inputState().endFrame();
        flush();
        return r;
    }
    // The widget's result over a whole click at the window offset (dx, dy).
    template <class Widget>
    std::int32_t clickWith(int dx, int dy, Widget widget) {
        // Move, press and release each get a frame, since a button needs to see them one after
        // another. A widget reports its answer in a single frame, so the largest of the three
        // results is the answer, and 0 means no button was hit.
        const int x = npc->x() + dx;
        const int y = npc->y() + dy;
        message(kMouseMove, 0, x, y);
        std::int32_t r = frameWith(widget);
        message(kLeftDown, 1, x, y);
        r = std::max(r, frameWith(widget));
        message(kLeftUp, 0, x, y);
        return std::max(r, frameWith(widget));
    }
    std::vector<DrawEntry> last;
};

TEST_F(WidgetTest, MessageChoiceWithTwoOrThreeButtons) {
    // Answers are numbered by place: 1 left, 2 middle, 3 right. Two buttons start at 46 and 132,
    // three at 31, 89 and 147. A click at x 113 therefore falls in the gap of the first layout but
    // on the middle button of the second.
    auto two = [&] { return npc->showMessageChoice(mi.renderer(), 1132); };
    auto three = [&] { return npc->showMessageChoice(mi.renderer(), 1131); };
    EXPECT_EQ(clickWith(46 + 24, 187 + 9, two), 1);
    EXPECT_EQ(clickWith(132 + 24, 187 + 9, two), 3);
    EXPECT_EQ(clickWith(89 + 24, 187 + 9, two), 0) << "message 1132 has no middle answer";
    EXPECT_EQ(clickWith(31 + 24, 187 + 9, three), 1);
    EXPECT_EQ(clickWith(89 + 24, 187 + 9, three), 2);
    EXPECT_EQ(clickWith(147 + 24, 187 + 9, three), 3);
    // last still holds the frame of the final click, so these are the three buttons' source tops
    // in drawing order. The small sheet has rows of 18 pixels: 252 is row 14, 234 row 13 and 72
    // row 4.
    std::vector<std::int32_t> tops;
    for (const DrawEntry& e : spritesOf(last, NpcDialogWindow::kSmallSheet)) tops.push_back(e.sourceRect.top);
    EXPECT_EQ(tops, (std::vector<std::int32_t>{252, 234, 72}));
}

TEST_F(WidgetTest, TextChoiceSecondWinsAndCompactTextPageHasItsSmallOk) {
    auto choice = [&] { return npc->showTextChoice(mi.renderer(), "a\nb", 0); };
    EXPECT_EQ(clickWith(48 + 30, 187 + 9, choice), 1);
    EXPECT_EQ(clickWith(117 + 30, 187 + 9, choice), 2);
    // The last argument, 1, selects the compact form: seven visible rows, with the list starting
    // 132 pixels into the window.
    auto compact = [&] { return npc->showTextPage(mi.renderer(), "one\ntwo", 1); };
    EXPECT_EQ(frameWith(compact), 1);
    EXPECT_EQ(npc->textList().visibleRows, 7);
    EXPECT_EQ(npc->textList().x, npc->x() + 132);
    // That page reports 0 in the frame its OK is clicked.
    auto stillOpen = [&] { return 1 - npc->showTextPage(mi.renderer(), "one\ntwo", 1); };
    EXPECT_EQ(clickWith(150 + 24, 136 + 9, stillOpen), 1);
    // y 120 lies above the button, which starts at 136, so the page stays open in all three frames
    // and the result is 0.
    EXPECT_EQ(clickWith(150 + 24, 120, stillOpen), 0);
}

TEST_F(WidgetTest, MessageLinesAndFormattedMessageTextAreBoundedAndLineByLine) {
    // The drawing calls are tested by their entries, so the lambda returns 0 just to satisfy
    // frameWith().
    frameWith([&] {
        npc->drawMessageLines(mi.renderer(), npc->x() + 10, npc->y() + 20, 397, 0x00FFFF, 0x000000);
        return 0;
    });
    EXPECT_EQ(textsAt(last, 10, 20), std::vector<std::string>{"Choose the guild option."});
    EXPECT_EQ(textsAt(last, 10, 48), std::vector<std::string>{"right turns it off."});
    frameWith([&] {
        npc->drawFormattedMessageText(mi.renderer(), 444, 396, npc->x() + 25, npc->y() + 50);
        return 0;
    });
    // Message 396 is filled into message 444. The text lands at 65, 15 pixels below the y passed
    // in, and the filled text stays readable through nameText().
    EXPECT_EQ(textsAt(last, 25, 65), std::vector<std::string>{kitText(444, kitText(396))});
    EXPECT_EQ(std::string(npc->nameText()), kitText(444, kitText(396)));
}

TEST_F(DialogWindowTest, PageButtonsAnswerOnlyInFrontWhileTheQuestButtonStaysEnabled) {
    openPage(kGuildFoundingService);
    npc->setFrontRequest(0);
    // The enabled flags are refreshed while drawing, so a pass is needed after each change of the
    // front request before they can be read.
    pass();
    EXPECT_EQ(npc->standardButton(NpcDialogWindow::kCloseSlot).enabled, 0);
    EXPECT_EQ(npc->smallButton(0).enabled, 0);
    EXPECT_EQ(npc->questButton().enabled, 1);
    npc->setFrontRequest(1);
    pass();
    EXPECT_EQ(npc->standardButton(NpcDialogWindow::kCloseSlot).enabled, 1);
}

TEST_F(DialogWindowTest, QuestButtonLeadsToTheStepTextAndAsksTheHostAfterOk) {
    // The step is recorded before the page opens, because opening decides whether the quest button
    // is available. With value 1 the step is still running, so the page opens on its normal view
    // and the player must press the button.
    takeSecondStep(1);
    openPage(kGuildFoundingService);
    ASSERT_EQ(npc->questButtonEnabled(), 1);
    EXPECT_EQ(npc->pageState(), 0);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(buttonRowsAt(list, 125, 73), std::vector<std::int32_t>{NpcDialogWindow::kQuestRow});
    clickPool(npc->questButton());
    // The click leads to the quest list, and the frame after it picks the only row, so the step's
    // text is reached without a second click.
    frames(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage) << "one quest: picked at once";
    EXPECT_EQ(npc->questCheckPending(), 0);
    pass();
    EXPECT_STREQ(npc->line(0), "speak to the keeper");
    // Cleared here so that the query found below can only come from pressing OK.
    recorder.clear();
    clickStandard(NpcDialogWindow::kOkSlot);
    EXPECT_EQ(npc->pageState(), 0);
    EXPECT_EQ(callsOf("hostQuestStepQuery"), std::vector<std::string>{call("hostQuestStepQuery", {1, 0, 0})});
}

TEST_F(DialogWindowTest, AFinishedStepOpensThePageOnItsQuestList) {
    // With value 2 the step is finished, and opening goes to the quest without a click on the
    // button. Compare the running step above, which waits at page 0.
    takeSecondStep(2);
    openPage(kRenameService);
    EXPECT_EQ(npc->questButtonEnabled(), 1);
    EXPECT_EQ(npc->questCheckPending(), 0);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kQuestTextPage) << "the one row was picked at once";
    // The lines are filled when the page is drawn, so the text can be read only after a pass.
    pass();
    EXPECT_STREQ(npc->line(0), "the keeper has spoken");
}

TEST_F(DialogWindowTest, LevelBracketsByTensWithTheEndsClamped) {
    // The bracket is (level - 1) / 10, held between 1 and 9. Level 20 gives 1 and level 21 gives
    // 2; level 1 would give 0 and is raised to 1, while level 150 would give 14 and is lowered to
    // 9.
    const struct {
        std::uint16_t level;
        std::int32_t bracket;
    } kCases[] = {{1, 1}, {10, 1}, {20, 1}, {21, 2}, {30, 2}, {31, 3}, {50, 4}, {51, 5},
                  {90, 8}, {91, 9}, {99, 9}, {150, 9}};
    for (const auto& c : kCases) {
        player().setLevel(c.level);
        EXPECT_EQ(npc->levelBracket(), c.bracket) << c.level;
    }
}

// --- Hand-overs ---

class HandOverTest : public NpcDialogFixture {
protected:
    void SetUp() override {
        NpcDialogFixture::SetUp();
        openPage(kGuildFoundingService);
    }
    // A closing window still counts as open until its slide ends. So either it is no longer open,
    // or it must be sliding and not on its way in.
    bool dialogClosing() const { return npc->openState() == WindowBase::kOpen ? npc->sliding() != 0 && npc->opening() == 0 : true; }
};

TEST_F(HandOverTest, ShopCodeClosesTheDialogueAndOpensTheShopInFront) {
    npc->openShopCode(0xfffc1001u);
    EXPECT_TRUE(dialogClosing());
    // The front request passes from the dialogue to the shop in the same call, so no frame is
    // needed before checking either window.
    EXPECT_EQ(npc->frontRequest(), 0);
    auto* shop = static_cast<NpcShopWindow*>(window(windowid::kNpcShopWindow));
    ASSERT_TRUE(isOpen(windowid::kNpcShopWindow));
    EXPECT_EQ(shop->frontRequest(), 1);
    EXPECT_EQ(shop->shopCode(), 0xfffc1001u);
}

TEST_F(HandOverTest, ProductionOpensInItsMode) {
    npc->openProduction(0xfff10003, 2);
    EXPECT_TRUE(dialogClosing());
    auto* production = static_cast<ProductionWindow*>(window(windowid::kProductionWindow));
    EXPECT_TRUE(isOpen(windowid::kProductionWindow));
    // The code passed in becomes the production mode unchanged, and the second argument becomes
    // the price multiplier.
    EXPECT_EQ(production->productionMode(), 0xfff10003);
    EXPECT_EQ(production->priceMultiplier(), 2);
}

TEST_F(HandOverTest, StorageAsksForTheSecondPasswordWhenItIsLocked) {
    // This flag value makes the storage locked. The password window opens in its place, and its
    // kind records that the storage was what the player asked for.
    records.setSecondPasswordFlags(0x10000);
    npc->openStorage(mi.renderer());
    EXPECT_TRUE(dialogClosing());
    EXPECT_TRUE(isOpen(windowid::kSecondPasswordWindow));
    EXPECT_FALSE(isOpen(windowid::kStorageWindow));
    auto* password = static_cast<SecondPasswordWindow*>(window(windowid::kSecondPasswordWindow));
    EXPECT_EQ(password->view(), SecondPasswordWindow::kViewKey);
    EXPECT_EQ(password->kind(), SecondPasswordWindow::kKindStorage);
}

TEST_F(HandOverTest, StorageOpensOnItsItemPageWithoutAPassword) {
    auto* storage = static_cast<StorageWindow*>(window(windowid::kStorageWindow));
    // Starting on page 2 makes the reset visible: opening through the dialogue has to bring the
    // storage back to page 1.
    storage->setStoragePage(2);
    npc->openStorage(mi.renderer());
    EXPECT_TRUE(isOpen(windowid::kStorageWindow));
    EXPECT_FALSE(isOpen(windowid::kSecondPasswordWindow));
    EXPECT_EQ(storage->frontRequest(), 1);
    EXPECT_EQ(storage->storagePage(), 1);
}

TEST_F(HandOverTest, SkillPointsOpenTheirWindow) {
    npc->openSkillPoints();
    EXPECT_TRUE(dialogClosing());
    EXPECT_TRUE(isOpen(windowid::kSkillPointWindow));
    // The window must also ask for the front, as the shop and the storage do, besides being open.
    EXPECT_EQ(window(windowid::kSkillPointWindow)->frontRequest(), 1);
}

TEST_F(HandOverTest, FirstCompanionServiceFreesTheAbsentCompanionsCells) {
    InventoryModel* model = manager->itemDrag().inventory;
    ASSERT_NE(model, nullptr);
    // One cell on either side of the companion's range, 14 and 20, is marked too. They must keep
    // their 3 while 15 to 19 drop to 0, which catches a range that is one too wide.
    for (int i = 14; i <= 20; ++i)
        model->slot(InventoryModel::SlotArray::CompanionA, i)->changeSlotFlags(ItemSlot::kSetFlags, 3);
    recorder.clear();
    npc->companionService(0);
    EXPECT_EQ(callsOf("hostNpcCompanionService"), std::vector<std::string>{call("hostNpcCompanionService", {0})});
    EXPECT_TRUE(isOpen(NpcDialogWindow::kWindowId)) << "the dialogue stays";
    auto flags = [&](int i) { return model->slot(InventoryModel::SlotArray::CompanionA, i)->flags(); };
    for (int i = 15; i <= 19; ++i) EXPECT_EQ(flags(i), 0) << i;
    EXPECT_EQ(flags(14), 3);
    EXPECT_EQ(flags(20), 3);

    // The cells are marked again because the first service cleared them; otherwise the second
    // service could not be seen to leave them alone.
    for (int i = 15; i <= 19; ++i)
        model->slot(InventoryModel::SlotArray::CompanionA, i)->changeSlotFlags(ItemSlot::kSetFlags, 3);
    npc->companionService(1);
    EXPECT_EQ(flags(15), 3) << "the second service leaves them";
}

}  // namespace
}  // namespace tolvaren::test
