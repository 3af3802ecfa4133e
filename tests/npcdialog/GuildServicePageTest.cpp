// The guild NPC's page through the host and the mouse: the menu tree, the role and rights
// refusals, the application lists with the request queue, the option page, the paid choices
// and the purchases with their exclusive toggles.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "NpcDialogTestSupport.h"
#include "tools/kit/MessageCatalogue.h"
#include "community/RequestQueueWindow.h"
#include "npc/GuildServicePage.h"

namespace tolvaren::test {
namespace {

// A text of the game folder's catalogue with one text filled in.
std::string kitText(unsigned id, const std::string& arg) {
    // The catalogue text itself is the format string, so an id passed here must name a text with
    // one string placeholder. The result is cut at 255 characters to fit the buffer.
    char out[256];
    std::snprintf(out, sizeof out, kit::MessageCatalogue::texts().at(id).c_str(), arg.c_str());
    return out;
}
// Returns the text without formatting it, which lets one text fill another, as in kitText(444,
// kitText(395)).
std::string kitText(unsigned id) { return kit::MessageCatalogue::texts().at(id); }

// The small buttons of the sub-pages in the pool's group of 15.
constexpr int kToggleA = 0;
constexpr int kToggleB = 1;
constexpr int kBack = 2;
constexpr int kAction = 3;

// Every test starts as a guild leader (role 1) with the rights bit and 1,000,000 money, on the
// main menu. A refusal test takes away just the one condition it is about.
class GuildServicePageTest : public NpcDialogFixture {
protected:
    void SetUp() override {
        NpcDialogFixture::SetUp();
        player().setGuildRole(1);
        player().setMoney(1000000);
        records.setGuildFlags(GuildServicePage::kRightsBit);
        records.setGuildName("Oaks");
        openPage(kGuildServiceService);
        // The cast is unchecked and relies on this id belonging to a RequestQueueWindow. The
        // assertion below stops a test before it could read through a null pointer.
        queue = static_cast<RequestQueueWindow*>(window(windowid::kRequestQueueWindow));
        ASSERT_NE(queue, nullptr);
    }
    // A menu item (slot 1 to 3) or Back (slot 6), then a frame for the page it leads to.
    void menu(int slot) {
        clickStandard(slot);
        frames(1);
    }
    void small(int index) {
        clickPool(npc->smallButton(index));
        frames(1);
    }
    // Kinds come out in the order the queue holds them, so the tests read the newest request with
    // back().
    std::vector<std::int32_t> requestKinds() const {
        std::vector<std::int32_t> out;
        for (const RequestRecord& r : queue->requests()) out.push_back(r.kind);
        return out;
    }
    std::string notice() const { return lastCentreNotice(); }

    RequestQueueWindow* queue = nullptr;
};

TEST_F(GuildServicePageTest, MainMenuLeadsToTheThreeMenusAndBack) {
    const std::vector<DrawEntry> list = pass();
    // Comparing with a one-element list also proves that no second button is drawn at the same
    // place.
    EXPECT_EQ(buttonRowsAt(list, 82, 118), std::vector<std::int32_t>{413});
    EXPECT_EQ(buttonRowsAt(list, 82, 141), std::vector<std::int32_t>{482});
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{505});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{161});
    EXPECT_EQ(textsAt(list, 44, 104), std::vector<std::string>{text(240)});
    // The first rows do not follow the slot order: slot 1 leads to row 574, slot 2 to 597 and slot
    // 3 to 551.
    const struct {
        int slot;
        std::int32_t sub;
        std::int32_t firstRow;
    } kMenus[] = {{1, 1, 574}, {2, 2, 597}, {3, 3, 551}};
    for (const auto& m : kMenus) {
        menu(m.slot);
        EXPECT_EQ(npc->subState(), m.sub);
        const std::vector<DrawEntry> shown = pass();
        EXPECT_EQ(buttonRowsAt(shown, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kBackRow});
        EXPECT_TRUE(drawsButtonRow(shown, m.firstRow));
        EXPECT_TRUE(buttonRowsAt(shown, 125, 50).empty()) << "Talk only on the main menu";
        // On a sub-menu the close slot acts as Back, so the window stays open and the next round
        // can start from the main menu. The Talk click after the loop needs that state too.
        menu(NpcDialogWindow::kCloseSlot);
        EXPECT_EQ(npc->subState(), 0);
    }
    // Talk changes the page state and not the sub-state. The page is drawn once before its line is
    // read.
    clickStandard(NpcDialogWindow::kTalkSlot);
    EXPECT_EQ(npc->pageState(), 1);
    pass();
    EXPECT_STREQ(npc->line(1), "Ask about applications.");
}

TEST_F(GuildServicePageTest, WithoutARoleTheApplicationsSendBackToTheMainMenu) {
    player().setGuildRole(0);
    // Each refusal ends on the main menu, which is why every round can begin with menu(1) again.
    for (int slot : {1, 2, 3}) {
        menu(1);
        menu(slot);
        EXPECT_EQ(npc->subState(), 0) << slot;
        EXPECT_EQ(notice(), text(300));
        EXPECT_EQ(lastCentreColour(), 0x0000FFu);
    }
}

TEST_F(GuildServicePageTest, WithoutRightsChoicesAndPurchasesAreRefused) {
    // The flags are cleared after the page was opened, so the refusal shows that they are read at
    // the click. The role is still 1, which gives text 410 here and not the 300 of a missing role.
    records.setGuildFlags(0);
    menu(2);
    menu(3);
    EXPECT_EQ(npc->subState(), 0);
    EXPECT_EQ(notice(), text(410));
    // The first refusal went back to the main menu, so this slot 3 opens the purchase menu and not
    // another choice.
    menu(3);
    menu(2);
    EXPECT_EQ(npc->subState(), 0);
    EXPECT_EQ(notice(), text(410));
}

TEST_F(GuildServicePageTest, ApplicationListRequestIsSentOncePerVisit) {
    // List 0 is the one shown on kListA, and list 1 the one on kListB.
    records.setGuildListCount(0, 2);
    records.setGuildListEntryName(0, 0, "Elms");
    records.setGuildListEntryName(0, 1, "Pines");
    menu(1);
    menu(2);
    ASSERT_EQ(npc->subState(), GuildServicePage::kListA);
    EXPECT_EQ(npc->toggleB(), 0);
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(hasText(list, text(377)));
    EXPECT_TRUE(hasText(list, "Pines"));
    EXPECT_EQ(npc->textList().itemCount, 2);
    small(kAction);
    EXPECT_EQ(requestKinds(), std::vector<std::int32_t>{7});
    EXPECT_TRUE(isOpen(windowid::kRequestQueueWindow));
    // The request opened the queue window, so the dialogue asks for the front again and gets a
    // frame before it is clicked.
    npc->setFrontRequest(1);
    frames(1);
    small(kAction);
    EXPECT_EQ(requestKinds().size(), 1u) << "the second click of the visit sends nothing";

    small(kBack);
    EXPECT_EQ(npc->subState(), GuildServicePage::kApplicationMenu);
    // The limit belongs to the visit to one list: after Back, list B sends its own request, so the
    // queue holds kinds 7 and 8.
    menu(3);
    ASSERT_EQ(npc->subState(), GuildServicePage::kListB);
    small(kAction);
    EXPECT_EQ(requestKinds().size(), 2u);
    EXPECT_EQ(requestKinds().back(), 8);
}

TEST_F(GuildServicePageTest, OnlyTheLeaderRequestsAndAHostCountIsBounded) {
    // The count is a byte from the host and may exceed the record: 255 must still give five rows,
    // or the page would read past the entries.
    records.setGuildListCount(1, 255);
    // Role 2 may open and read the list. Only the request is refused, with the same text 300 that
    // role 0 gets at the menu.
    player().setGuildRole(2);
    menu(1);
    menu(3);
    pass();
    EXPECT_EQ(npc->textList().itemCount, 5) << "the record holds five entries a list";
    small(kAction);
    EXPECT_EQ(notice(), text(300));
    EXPECT_TRUE(requestKinds().empty());
}

TEST_F(GuildServicePageTest, OptionPageSendsKindTenWithNeitherToggleAndNineWithB) {
    menu(1);
    menu(1);
    ASSERT_EQ(npc->subState(), GuildServicePage::kOptionPage);
    EXPECT_EQ(npc->toggleA(), 0);
    EXPECT_EQ(npc->toggleB(), 0);
    small(kAction);
    EXPECT_EQ(requestKinds(), std::vector<std::int32_t>{10});
    // The option page stays open after a request and accepts another in the same visit, unlike the
    // lists. The dialogue only has to come back to the front.
    npc->setFrontRequest(1);
    small(kToggleB);
    EXPECT_EQ(npc->toggleB(), 1);
    small(kAction);
    EXPECT_EQ(requestKinds().back(), 9);
}

TEST_F(GuildServicePageTest, OptionAlreadySetShowsItsTextWithTheOptionName) {
    records.setGuildListsFlags25(0x10);
    menu(1);
    menu(1);
    std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(hasText(list, kitText(444, kitText(395))));
    // The page is not opened again: the flags are read at each draw, so 0x10 names the option with
    // text 395 and 0x01 with text 396.
    records.setGuildListsFlags25(0x01);
    list = pass();
    EXPECT_TRUE(hasText(list, kitText(444, kitText(396))));
    small(kBack);
    EXPECT_EQ(npc->subState(), GuildServicePage::kApplicationMenu);
    // Without the rights: page B.
    records.setGuildFlags(0);
    // Back led to the application menu, so one click is enough. The option flag is still 0x01,
    // hence the name from text 396 inside text 398.
    menu(1);
    list = pass();
    EXPECT_TRUE(hasText(list, kitText(398, kitText(396))));
}

TEST_F(GuildServicePageTest, ChoicePageCNeedsTwoHundredThousand) {
    // The price is inclusive: 200,000 is accepted and one less is refused.
    const struct {
        std::uint32_t money;
        bool sent;
    } kCases[] = {{200000, true}, {199999, false}};
    for (const auto& c : kCases) {
        // Without this the second round would still find the call sent by the first.
        recorder.clear();
        player().setMoney(c.money);
        menu(2);
        menu(3);
        ASSERT_EQ(npc->subState(), GuildServicePage::kChoiceC);
        small(kAction);
        EXPECT_EQ(npc->subState(), GuildServicePage::kChoiceMenu);
        if (c.sent) {
            EXPECT_EQ(callsOf("hostGuildNpcChoice"), std::vector<std::string>{call("hostGuildNpcChoice", {2})});
        } else {
            EXPECT_TRUE(callsOf("hostGuildNpcChoice").empty());
            EXPECT_EQ(notice(), text(418));
        }
        // Both outcomes return to the choice menu, so one Back reaches the main menu for the next
        // round.
        menu(NpcDialogWindow::kCloseSlot);
    }
    // The first choice is cheaper, and 100,000 is enough for it. The argument counts from 0: slot
    // 1 sends 0 and slot 3 sent 2.
    player().setMoney(100000);
    menu(2);
    menu(1);
    small(kAction);
    EXPECT_EQ(callsOf("hostGuildNpcChoice"), std::vector<std::string>{call("hostGuildNpcChoice", {0})});
}

TEST_F(GuildServicePageTest, PurchaseTogglesAreExclusiveAndPickTheCall) {
    menu(3);
    menu(3);
    ASSERT_EQ(npc->subState(), GuildServicePage::kPurchaseB);
    small(kToggleA);
    EXPECT_EQ(npc->toggleA(), 1);
    small(kToggleB);
    EXPECT_EQ(npc->toggleB(), 1);
    EXPECT_EQ(npc->toggleA(), 0) << "turning B on cleared A";
    small(kToggleA);
    EXPECT_EQ(npc->toggleA(), 1);
    EXPECT_EQ(npc->toggleB(), 0);
    // A toggle that is on shows its held cell.
    bool held = false;
    // The held cell is recognised by its corner (49, 198) on the small sheet, wherever it is
    // drawn.
    for (const DrawEntry& e : spritesOf(pass(), NpcDialogWindow::kSmallSheet))
        if (e.sourceRect.top == 198 && e.sourceRect.left == 49) held = true;
    EXPECT_TRUE(held);
    small(kAction);
    // The argument combines page and toggle: page B with toggle A sends 3, while page A with
    // toggle B sends 0 in the next test.
    EXPECT_EQ(callsOf("hostGuildNpcPurchase"), std::vector<std::string>{call("hostGuildNpcPurchase", {3})});
    EXPECT_EQ(npc->subState(), GuildServicePage::kPurchaseMenu);
}

TEST_F(GuildServicePageTest, PurchaseWithNeitherToggleSendsNothingAndMoneyIsChecked) {
    menu(3);
    menu(2);
    ASSERT_EQ(npc->subState(), GuildServicePage::kPurchaseA);
    small(kAction);
    EXPECT_TRUE(callsOf("hostGuildNpcPurchase").empty());
    EXPECT_EQ(npc->subState(), GuildServicePage::kPurchaseMenu);

    // The price goes with the toggle and not with the page: 119,999 is too little for A, yet
    // 60,000 pays for B.
    player().setMoney(119999);
    menu(2);
    small(kToggleA);
    small(kAction);
    EXPECT_EQ(notice(), text(418));
    EXPECT_TRUE(callsOf("hostGuildNpcPurchase").empty());
    player().setMoney(60000);
    menu(2);
    small(kToggleB);
    small(kAction);
    EXPECT_EQ(callsOf("hostGuildNpcPurchase"), std::vector<std::string>{call("hostGuildNpcPurchase", {0})});
}

TEST_F(GuildServicePageTest, AnUnavailablePurchaseStaysOnTheMenu) {
    // The byte is a mask. Bit 0x04 blocks purchase B, while page A looks at the bits of mask 3,
    // and 0x04 & 3 is 0.
    records.setGuildListsByte26(0x04);
    menu(3);
    menu(3);
    EXPECT_EQ(npc->subState(), GuildServicePage::kPurchaseMenu);
    EXPECT_EQ(notice(), text(442));
    menu(2);
    EXPECT_EQ(npc->subState(), GuildServicePage::kPurchaseA) << "mask 3 is clear";
}

}  // namespace
}  // namespace tolvaren::test
