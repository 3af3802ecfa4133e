// The common NPC service pages through the host and the mouse: each page's column of buttons,
// the talk page, the hand-overs to the other windows and the services that stay on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/ProductionWindow.h"
#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "npc/NpcShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "npc/DialogKinds.h"
#include "npc/StandardServicePage.h"
#include "npcdialog/NpcDialogTestSupport.h"

namespace tolvaren::test {
namespace {

// Host service types and the kinds they open.
constexpr std::int32_t kSmithService = 2;       // 0xffed0001
constexpr std::int32_t kCrafterService = 0;     // 0xffed0004
constexpr std::int32_t kTraderService = 6;      // 0xffed0009, no Talk
constexpr std::int32_t kItemService201 = 14;    // 0xffed0014
constexpr std::int32_t kItemService200 = 16;    // 0xffed0016
constexpr std::int32_t kCompanionService = 22;  // 0xffed000f
constexpr std::int32_t kTallService = 120;      // 0xffed0024
constexpr std::int32_t kKeeperService = 10121;  // 0xffed0027
constexpr std::int32_t kVaultService = 143;     // 0xffed0033

class StandardServicePageTest : public NpcDialogFixture {
protected:
    // Takes the top left corner of a button as an offset from the dialog and clicks 34 right and
    // 11 down, inside the button. For the slot (82, 141) that is (116, 152). The extra frame lets
    // the page act on the click before the test looks at the result.
    void clickSlot(int dx, int dy) {
        clickAt(dx + 34, dy + 11);
        frames(1);
    }
    // Any state other than open counts as closing, so the check holds both while the dialog slides
    // out and once it is gone. While it is still open it must be sliding with opening() at 0,
    // which tells the way out from the way in.
    bool dialogClosing() const {
        return npc->openState() == WindowBase::kOpen ? npc->sliding() != 0 && npc->opening() == 0 : true;
    }
    // Gives null when the dialog has no inventory model, so callers must check the cell before
    // they touch its flags.
    ItemSlot* companionCell(int i) {
        InventoryModel* model = npc->inventory();
        return model != nullptr ? model->slot(InventoryModel::SlotArray::CompanionA, i) : nullptr;
    }
};

TEST_F(StandardServicePageTest, MainPagesDrawTheirColumnTitleAndClose) {
    // Each rows entry pairs a dy with the button rows expected at dx 82. An empty inner list, as
    // for the trader at 118 and 141, demands that no button is drawn there. The empty outer list
    // of the last case checks no slot except the Close button.
    const struct Case {
        std::int32_t service;
        std::uint32_t kind;
        unsigned title;
        int titleDx;
        bool talk;
        std::vector<std::pair<int, std::vector<std::int32_t>>> rows;  // (dx, dy) slot -> rows
        int closeDy;
    } kCases[] = {
        {kSmithService, 0xffed0001u, 179, 64, true, {{118, {207}}, {141, {23}}, {164, {46}}}, 187},
        {kCrafterService, 0xffed0004u, 176, 64, true, {{118, {184}}, {141, {368}}, {164, {344}}}, 187},
        {kTraderService, 0xffed0009u, 169, 64, false, {{118, {}}, {141, {}}, {164, {23}}}, 187},
        {kTallService, 0xffed0024u, 232, 64, true, {{118, {23}}, {141, {184}}, {164, {368}}, {187, {344}}}, 210},
        {kKeeperService, 0xffed0027u, 361, 64, true, {{141, {23}}, {164, {391}}}, 187},
        {kCompanionService, 0xffed000fu, 479, 64, true, {{141, {759}}, {164, {782}}}, 187},
        {kItemService201, 0xffed0014u, 625, 66, true, {}, 187},
    };
    // Every case ends by closing its dialog through its own Close button, so the next kind opens
    // from a closed window.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        openKind(c.service, c.kind);
        const std::vector<DrawEntry> list = pass();
        for (const auto& [dy, rows] : c.rows) EXPECT_EQ(buttonRowsAt(list, 82, dy), rows) << dy;
        // Close sits below the last service: at 187 for three slots, and at 210 on the tall page,
        // whose fourth service takes 187.
        EXPECT_EQ(buttonRowsAt(list, 82, c.closeDy), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
        // Only the number of buttons at the Talk position is compared, because one there is enough
        // to tell pages with Talk from the trader's page without it.
        EXPECT_EQ(buttonRowsAt(list, 125, 50).size(), c.talk ? 1u : 0u);
        EXPECT_EQ(textsAt(list, c.titleDx, 104), std::vector<std::string>{text(c.title)});
        clickSlot(82, c.closeDy);
        settle();
        EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
    }
}

TEST_F(StandardServicePageTest, TalkShowsTheTalkTextUntilOk) {
    openKind(kSmithService, 0xffed0001u);
    // The Talk button lies outside the column at dx 82, so it needs its own dx of 125.
    clickSlot(125, 50);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
    const std::vector<DrawEntry> list = pass();
    // The frame must be found at its exact offset of (18, 26); a text frame drawn elsewhere in the
    // window does not count.
    bool frame = false;
    for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kTextFrame))
        frame |= e.x == npc->x() + 18 && e.y == npc->y() + 26;
    EXPECT_TRUE(frame);
    // The lines are joined first to prove that some text was laid out. An empty first line would
    // be found in any message, so the search below proves nothing without this.
    std::string shown;
    for (int i = 0; i < npc->lineCount(); ++i) shown += npc->line(i);
    EXPECT_FALSE(shown.empty());
    EXPECT_NE(text(198).find(npc->line(0)), std::string::npos);
    // The slot at 141 holds the shop button on the main page, so finding it empty shows that the
    // talk page replaces the column and is not drawn over it.
    EXPECT_TRUE(buttonRowsAt(list, 82, 141).empty());
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kOkRow});
    // The same spot carries Close on the main page and OK here. The click must therefore be judged
    // by the current page state: it returns to the main page and leaves the window open.
    clickSlot(82, 187);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
}

TEST_F(StandardServicePageTest, PageWithoutTalkShowsItsMainPageInTheTalkState) {
    openKind(kTraderService, 0xffed0009u);
    // The state is set directly because this page has no Talk button that a click could reach.
    npc->setPageState(NpcDialogWindow::kTalkPage);
    const std::vector<DrawEntry> list = pass();
    // Row 23 at 164 belongs to the trader's main page, so its presence together with the missing
    // text frame shows that the talk state falls back to the main page.
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{23});
    EXPECT_TRUE(spritesOf(list, NpcDialogWindow::kTextFrame).empty());
}

TEST_F(StandardServicePageTest, ShopAndMakeHandOverAndCloseInTheSameFrame) {
    // A shop code other than 0 selects the shop checks and mode is then ignored; 0 selects the
    // production checks. The mode values do not fit a signed 32-bit integer as written, so each
    // needs the cast to be allowed inside the braces.
    const struct Case {
        std::int32_t service;
        std::uint32_t kind;
        int dy;
        std::uint32_t shop;  // 0: production
        std::int32_t mode;
    } kCases[] = {
        {kSmithService, 0xffed0001u, 141, 0xfffc0009u, 0},
        {kSmithService, 0xffed0001u, 164, 0, static_cast<std::int32_t>(0xfff10001u)},
        {kCrafterService, 0xffed0004u, 118, 0, static_cast<std::int32_t>(0xfff1000cu)},
        {kTallService, 0xffed0024u, 187, 0, static_cast<std::int32_t>(0xfff10005u)},
        {kTallService, 0xffed0024u, 118, 0xfffc0024u, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.dy);
        openKind(c.service, c.kind);
        clickSlot(82, c.dy);
        // Checked before settle(), after the single frame that clickSlot() runs, so a dialog that
        // started to close a frame later would fail here.
        EXPECT_TRUE(dialogClosing());
        if (c.shop != 0) {
            EXPECT_TRUE(isOpen(windowid::kNpcShopWindow));
            EXPECT_EQ(static_cast<NpcShopWindow*>(window(windowid::kNpcShopWindow))->shopCode(), c.shop);
        } else {
            EXPECT_TRUE(isOpen(windowid::kProductionWindow));
            EXPECT_EQ(static_cast<ProductionWindow*>(window(windowid::kProductionWindow))->productionMode(), c.mode);
        }
        // The dialog has to finish closing before the next case opens it again.
        settle();
        // Both target windows are shut after each case. Otherwise the production window left by
        // the second case would satisfy the isOpen() check of the third even if its button did
        // nothing. A window that does not exist is skipped.
        for (std::uint32_t id : {windowid::kNpcShopWindow, windowid::kProductionWindow})
            if (WindowBase* w = window(id)) w->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

// The smith's button at 118 is drawn with row 207 but leads nowhere. It must still give the click
// sound while page and windows stay as they are.
TEST_F(StandardServicePageTest, ButtonWithoutActionOnlyClicks) {
    openKind(kSmithService, 0xffed0001u);
    clickAt(82 + 34, 118 + 11);
    frames(1);
    // The complete list of sound calls is compared, so a second sound from the same click would
    // fail as well as a missing one.
    EXPECT_EQ(callsOf("hostPlaySound"), std::vector<std::string>{call("hostPlaySound", {2, 9})});
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_FALSE(isOpen(windowid::kNpcShopWindow));
    EXPECT_FALSE(isOpen(windowid::kProductionWindow));
}

TEST_F(StandardServicePageTest, StorageWithSecondPasswordOpensOnlyThePasswordWindow) {
    // The flags are in place before the dialog opens, so the click already meets a record with a
    // second password.
    records.setSecondPasswordFlags(0x10000);
    openKind(kVaultService, 0xffed0033u);
    clickSlot(82, 164);
    EXPECT_TRUE(dialogClosing());
    EXPECT_TRUE(isOpen(windowid::kSecondPasswordWindow));
    // The storage window has to stay shut at this point; opened next to the password window, it
    // would make the password pointless.
    EXPECT_FALSE(isOpen(windowid::kStorageWindow));
    auto* password = static_cast<SecondPasswordWindow*>(window(windowid::kSecondPasswordWindow));
    // View and kind are both checked because the password window must ask for the key and also
    // know that storage is what it was opened for.
    EXPECT_EQ(password->view(), SecondPasswordWindow::kViewKey);
    EXPECT_EQ(password->kind(), SecondPasswordWindow::kKindStorage);
}

TEST_F(StandardServicePageTest, ItemServicesCallTheHostAndStay) {
    const struct Case {
        std::int32_t service;
        std::uint32_t kind;
        std::int32_t row;
        long long value;
    } kCases[] = {{kItemService201, 0xffed0014u, 1103, 201}, {kItemService200, 0xffed0016u, 1080, 200}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.value);
        openKind(c.service, c.kind);
        EXPECT_EQ(buttonRowsAt(pass(), 125, 73), std::vector<std::int32_t>{c.row});
        // The quest button's y is 96, which is 23 below the service button at 73. That is the same
        // step as between the slots of the main column, so the two buttons do not overlap.
        EXPECT_EQ(npc->questButton().y, npc->y() + 96);
        // Calls made while the page opened and was drawn are dropped, so the list below holds just
        // what the click caused.
        recorder.clear();
        clickSlot(125, 73);
        // The two services share the request code 5999 and differ only in the second argument, 201
        // or 200.
        EXPECT_EQ(callsOf("hostRequest"), std::vector<std::string>{call("hostRequest", {5999, c.value, 0, 0, 0})});
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        EXPECT_FALSE(dialogClosing());
    }
}

TEST_F(StandardServicePageTest, FirstCompanionServiceNeedsLevel25ButAlwaysFreesTheCells) {
    // These are the two sides of the limit: at 24 the host must not be called, at 25 it must.
    for (int level : {24, 25}) {
        SCOPED_TRACE(level);
        player().setLevel(level);
        openKind(kCompanionService, 0xffed000fu);
        // The five cells 15 to 19 are locked and marked busy first; without that, flags of 0 after
        // the click would prove nothing.
        for (int i = 15; i < 20; ++i) {
            ItemSlot* cell = companionCell(i);
            ASSERT_NE(cell, nullptr);
            cell->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked | ItemSlot::kBusy);
        }
        clickSlot(82, 141);
        const std::vector<std::string> expected =
            level > 24 ? std::vector<std::string>{call("hostNpcCompanionService", {0})} : std::vector<std::string>{};
        EXPECT_EQ(callsOf("hostNpcCompanionService"), expected);
        // The cells must be free at level 24 too, where no host call is made. A refusal that left
        // them locked would keep the items stuck.
        for (int i = 15; i < 20; ++i) EXPECT_EQ(companionCell(i)->flags(), 0) << i;
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        // Clears the first service's call, so that only the second one, with argument 1, is
        // compared. This service is expected to work at both levels.
        recorder.clear();
        clickSlot(82, 164);
        EXPECT_EQ(callsOf("hostNpcCompanionService"), std::vector<std::string>{call("hostNpcCompanionService", {1})});
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    }
}

TEST_F(StandardServicePageTest, EveryLayoutHasValidServicesAndItsKindsNpcType) {
    // The range is inclusive and has gaps: kinds without a standard layout return null and are
    // skipped, so a newly added layout in the range is checked without a change here.
    for (std::uint32_t kind = 0xffed0001u; kind <= 0xffed0097u; ++kind) {
        const StandardServicePage::Layout* layout = StandardServicePage::find(kind);
        if (layout == nullptr) continue;
        SCOPED_TRACE(kind);
        // A layout that claimed more services than kMaxServices would send loops over its services
        // past the allowed number.
        EXPECT_LE(layout->serviceCount, StandardServicePage::kMaxServices);
        // The later kinds have no title of their type; their pages carry their own.
        const unsigned typeTitle = DialogKinds::titleMessageOfType(DialogKinds::npcTypeOfKind(kind));
        if (typeTitle != 0) {
            EXPECT_EQ(typeTitle, layout->title);
        }
        EXPECT_NE(layout->title, 0u);
    }
    // These two kinds have pages of their own, the recipe choice and the topic offer, so a
    // standard layout must not be found for them.
    EXPECT_EQ(StandardServicePage::find(0xffed0056u), nullptr);
    EXPECT_EQ(StandardServicePage::find(0xffed0008u), nullptr);
}

}  // namespace
}  // namespace tolvaren::test
