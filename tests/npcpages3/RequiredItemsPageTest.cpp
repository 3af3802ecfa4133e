// The page of the NPC who takes seven items, through the host and the mouse: the bag check of
// the request (one cell holds each whole count), the notice of a missing item, the choice box
// of item 2702 and the list that shows while the portrait is hovered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemRules.h"
#include "npc/RequiredItemsPage.h"
#include "npcdialog/NpcDialogTestSupport.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/NoticeBox.h"

namespace tolvaren::test {
namespace {

// Fills the player's bag cell by cell, opens the collector's page, clicks its request button and
// checks which of three ways the request goes: a notice box when something is missing, a message
// box when the set is complete and the choice item is held, or a direct call to the host. The bag
// has to be filled before the request, because that click is what starts the check. Host calls are
// read from the recorder, which is cleared once the page is open. The hover list is tested apart,
// from the drawn entries alone.
constexpr std::int32_t kCollectorService = 23;
constexpr std::uint32_t kCollectorKind = 0xffed0010u;
constexpr int kRequestDy = 164;

struct Held {
    int id;
    int amount;
};
// The seven requirements, one cell each from cell 15.
const std::vector<Held> kFullSet = {{674, 1}, {169, 1}, {137, 1}, {382, 1}, {368, 1}, {254, 1}, {989, 2}};

class RequiredItemsPageTest : public NpcDialogFixture {
protected:
    // Clearing the recorder last means choices() reports only host calls made after the page came
    // up.
    void open() {
        openPage(kCollectorService);
        ASSERT_EQ(npc->dialogKind(), kCollectorKind);
        recorder.clear();
    }
    // Starts at cell 4 and not at 15, so that items a case put into the cells before the bag are
    // removed too.
    void emptyBag() {
        for (int cell = 4; cell <= 64; ++cell) player().setItemAt(cell, 0, 0, 0);
        refresh();
    }
    // Items go into consecutive cells, so the full set held from 15 fills cells 15 to 21.
    void hold(const std::vector<Held>& items, int firstCell = 15) {
        int cell = firstCell;
        for (const Held& h : items) put(cell++, h.id, h.amount);
    }
    void request() {
        clickAt(82 + 34, kRequestDy + 11);
        frames(1);
    }
    // The cast is unchecked and relies on this id belonging to a NoticeBox. closeBoxes() calls
    // through the result even in cases where the notice never opened, so the window object has to
    // exist while it is closed.
    NoticeBox* notice() const { return static_cast<NoticeBox*>(window(windowid::kNoticeBox)); }
    std::vector<std::string> choices() const { return callsOf("hostChooseOption"); }
    // The shade box of the hover list.
    static int shadeBoxes(const std::vector<DrawEntry>& list, int x, int y) {
        // The shade is a plain black rectangle, told from other entries by having no surface and
        // no text. Its size fits the list: seven lines of 14 pixels make 98, and 5 above and 5
        // below make 108. Counting, not just finding, also catches a box drawn twice.
        int n = 0;
        for (const DrawEntry& e : list)
            n += e.surface == nullptr && e.text[0] == '\0' && e.x == x && e.y == y && e.sourceRect.right == 100 &&
                         e.sourceRect.bottom == 108 && e.alpha == 144 && e.mainColour == 0 && e.colour == 0
                     ? 1
                     : 0;
        return n;
    }
    void closeBoxes() {
        notice()->setShown(WindowBase::kClosed, 1);
        box->setShown(WindowBase::kClosed, 1);
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
};

TEST_F(RequiredItemsPageTest, MainPageHasPortraitTextRequestAndClose) {
    open();
    const std::vector<DrawEntry> list = pass();
    bool portrait = false;
    // One matching sprite among those from the portrait sheet is enough. The source rectangle is
    // 80 by 80 pixels, the size of the area that the hover test probes.
    for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kPortraitSheet))
        portrait |= e.x == npc->x() + 24 && e.y == npc->y() + 22 && e.sourceRect.left == 240 &&
                    e.sourceRect.top == 800 && e.sourceRect.right == 320 && e.sourceRect.bottom == 880;
    EXPECT_TRUE(portrait);
    EXPECT_EQ(textsAt(list, 64, 104), std::vector<std::string>{text(505)});
    // Message 506 line by line in orange.
    const std::vector<std::string> lines = {"Bring me the seven", "things I ask for", "and I will help you."};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<DrawEntry> at = textsOf(list, lines[i]);
        ASSERT_EQ(at.size(), 1u) << lines[i];
        EXPECT_EQ(at[0].x, npc->x() + 110);
        EXPECT_EQ(at[0].y, npc->y() + 25 + 14 * static_cast<int>(i));
        EXPECT_EQ(at[0].mainColour, 0x00AEFFu);
        EXPECT_EQ(at[0].outlined, 1);
    }
    EXPECT_EQ(buttonRowsAt(list, 82, kRequestDy), std::vector<std::int32_t>{805});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    EXPECT_TRUE(buttonRowsAt(list, 125, 50).empty());
    EXPECT_FALSE(drawsButtonRow(list, NpcDialogWindow::kQuestRow));
    EXPECT_FALSE(drawsButtonRow(list, NpcDialogWindow::kTalkRow));
    // No list while the mouse is elsewhere.
    EXPECT_EQ(shadeBoxes(list, npc->x() + 95, npc->y() + 20), 0);

    clickAt(82 + 34, 187 + 11);
    settle();
    EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_TRUE(choices().empty());
}

TEST_F(RequiredItemsPageTest, EachMissingItemShowsTheNoticeBox) {
    for (std::size_t missing = 0; missing < kFullSet.size(); ++missing) {
        SCOPED_TRACE(kFullSet[missing].id);
        emptyBag();
        std::vector<Held> items = kFullSet;
        // Erases from a copy, so kFullSet stays whole for the next round. The six items left close
        // up into cells 15 to 20, with no gap where the missing one was.
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(missing));
        hold(items);
        open();
        request();
        ASSERT_TRUE(isOpen(windowid::kNoticeBox));
        EXPECT_EQ(std::string(notice()->upperLine()), text(157));
        EXPECT_EQ(std::string(notice()->lowerLine()), "");
        // The notice takes the front request away from the page, which stays open behind it.
        EXPECT_EQ(notice()->frontRequest(), 1);
        EXPECT_EQ(npc->frontRequest(), 0);
        EXPECT_TRUE(choices().empty());
        EXPECT_FALSE(isOpen(windowid::kMessageBoxWindow));
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        closeBoxes();
    }
}

TEST_F(RequiredItemsPageTest, EachCountMustBeHeldInOneBagCell) {
    const struct Case {
        const char* what;
        std::vector<Held> extra;  // after the first six of the set, from cell 21
        int firstCell;
        bool met;
    } kCases[] = {
        {"two cells of one", {{989, 1}, {989, 1}}, 15, false},
        {"ten cells of one", {{989, 1}, {989, 1}, {989, 1}, {989, 1}, {989, 1},
                              {989, 1}, {989, 1}, {989, 1}, {989, 1}, {989, 1}}, 15, false},
        {"one cell of two", {{989, 2}}, 15, true},
        {"one and then ten", {{989, 1}, {989, 10}}, 15, true},
        // The amount is compared as unsigned: a negative amount reads as a huge one.
        {"a negative amount", {{989, -1}}, 15, true},
        {"the last bag cell counts", {}, 58, true},
        {"worn and hidden cells do not count", {}, 8, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        emptyBag();
        if (c.extra.empty()) {
            hold(kFullSet, c.firstCell);
        } else {
            hold(std::vector<Held>(kFullSet.begin(), kFullSet.begin() + 6));
            hold(c.extra, 21);
        }
        // firstMissing() is negative when nothing is missing. It is asked directly, before the
        // page opens, so the rule and the button's use of it are checked separately.
        EXPECT_EQ(RequiredItemsPage::firstMissing() < 0, c.met);
        open();
        request();
        EXPECT_EQ(choices(), c.met ? std::vector<std::string>{"hostChooseOption 0"} : std::vector<std::string>{});
        EXPECT_EQ(isOpen(windowid::kNoticeBox), !c.met);
        closeBoxes();
    }
}

TEST_F(RequiredItemsPageTest, FullSetGoesToTheHostAtOnceWithoutItem2702) {
    hold(kFullSet);
    open();
    request();
    EXPECT_EQ(choices(), std::vector<std::string>{"hostChooseOption 0"});
    EXPECT_FALSE(isOpen(windowid::kNoticeBox));
    EXPECT_FALSE(isOpen(windowid::kMessageBoxWindow));
    settle();
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
    EXPECT_EQ(npc->frontRequest(), 1);
}

TEST_F(RequiredItemsPageTest, Item2702LetsThePlayerAnswerThroughTheMessageBox) {
    hold(kFullSet);
    // Cell 40 is well clear of the set in 15 to 21, so the choice item replaces none of the
    // requirements.
    put(40, RequiredItemsPage::kChoiceItem, 1);
    open();
    request();
    EXPECT_TRUE(choices().empty());
    ASSERT_TRUE(isOpen(windowid::kMessageBoxWindow));
    EXPECT_EQ(box->kind(), RequiredItemsPage::kChoiceBoxKind);
    EXPECT_EQ(box->frontRequest(), 1);
    EXPECT_EQ(npc->frontRequest(), 0);
    EXPECT_FALSE(isOpen(windowid::kNoticeBox));
    settle();
    // Nothing has reached the host so far; the answer is sent only by this click, and the second
    // button sends option 2.
    click(centreOf(box->secondButton()));
    frames(1);
    EXPECT_EQ(choices(), std::vector<std::string>{"hostChooseOption 2"});

    // Without the rest of the set the item changes nothing.
    recorder.clear();
    box->setShown(WindowBase::kClosed, 1);
    // Emptying cell 15 takes away item 674, while the choice item stays in cell 40. The missing
    // item must win: the notice shows and the choice box does not.
    put(15, 0, 0);
    // The message box had taken the front request, so the page is given it back before its button
    // is clicked again.
    npc->setFrontRequest(1);
    settle();
    request();
    EXPECT_TRUE(isOpen(windowid::kNoticeBox));
    EXPECT_FALSE(isOpen(windowid::kMessageBoxWindow));
    EXPECT_TRUE(choices().empty());
}

TEST_F(RequiredItemsPageTest, ListShowsOnlyWhileThePortraitIsHovered) {
    open();
    const int portraitX = npc->x() + 24 + 40;
    const int portraitY = npc->y() + 22 + 40;
    moveTo(portraitX, portraitY);
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(shadeBoxes(list, npc->x() + 95, npc->y() + 20), 1);
    for (std::size_t k = 0; k < kFullSet.size(); ++k) {
        // Item names are looked up by id less one. The amount follows in brackets even when it is
        // 1, so the last line ends in "(2)".
        const std::string line = itemName(kFullSet[k].id - 1) + std::string("(") +
                                 std::to_string(kFullSet[k].amount) + ")";
        const std::vector<DrawEntry> at = textsOf(list, line);
        ASSERT_EQ(at.size(), 1u) << line;
        EXPECT_EQ(at[0].x, npc->x() + 100);
        EXPECT_EQ(at[0].y, npc->y() + 25 + 14 * static_cast<int>(k));
        EXPECT_EQ(at[0].colour, 0x48D8F8u);
        EXPECT_EQ(at[0].fontHeight, 12);
    }

    // The area's edges: 80 pixels from (x+24, y+22), its own border outside it.
    const struct Edge {
        // Both borders are excluded: 24 + 80 = 104 and 22 + 80 = 102, so x counts from 25 to 103
        // and y from 23 to 101. Each failing point lies on one border only, with its other
        // coordinate well inside.
        int dx, dy;
        bool shown;
    } kEdges[] = {{25, 23, true}, {103, 101, true}, {104, 60, false}, {60, 102, false},
                  {24, 60, false}, {60, 22, false}};
    for (const Edge& e : kEdges) {
        SCOPED_TRACE(std::to_string(e.dx) + "," + std::to_string(e.dy));
        moveTo(npc->x() + e.dx, npc->y() + e.dy);
        list = pass();
        EXPECT_EQ(shadeBoxes(list, npc->x() + 95, npc->y() + 20), e.shown ? 1 : 0);
    }

    // Held down on the portrait: no list, and the window does not follow the mouse.
    const int x = npc->x();
    press(portraitX, portraitY);
    list = pass();
    EXPECT_EQ(shadeBoxes(list, npc->x() + 95, npc->y() + 20), 0);
    // The move of (30, 10) from the middle stays within the portrait, so this is a drag that
    // begins and ends on it.
    moveTo(portraitX + 30, portraitY + 10);
    EXPECT_EQ(npc->x(), x);
    release(portraitX + 30, portraitY + 10);
    // With the button up again, hovering brings the list back, so the press hid it only while it
    // lasted.
    moveTo(portraitX, portraitY);
    EXPECT_EQ(shadeBoxes(pass(), npc->x() + 95, npc->y() + 20), 1);
}

}  // namespace
}  // namespace tolvaren::test
