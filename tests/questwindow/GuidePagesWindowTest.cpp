// The guide pages window, the quest window's third tab: the lit and unlit icons by the
// player's level and items, the page text, paging, the strips back to the quest window's tabs
// and close.
#include <string>
#include <vector>

#include "QuestWindowTestSupport.h"
#include "toolkit/MessageTexts.h"
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::test {
namespace {

// Plays the guide pages window through clicks and drawn frames, then checks which icon cell and
// texts a pass drew and which page, row and tab the windows hold. The fixture starts each test
// with the window open and an empty recorder. Tests change the player's record and draw again,
// because the icon follows level and items at drawing time. Closing and tab changes are checked
// after 25 more frames.
constexpr int kIconSlot = 81;

class GuidePagesWindowTest : public QuestWindowTest {
protected:
    void SetUp() override {
        QuestWindowTest::SetUp();
        open(guide);
        recorder.clear();
    }
    // The icon cell drawn in one pass; (-1, -1, -1, -1) when none.
    platform::Rect icon() {
        // The icon is recognised by its image sheet, and the first entry drawn from that sheet is
        // taken.
        const DisplaySurface* sheet = mi.renderer()->imageSlot(kIconSlot);
        for (const DrawEntry& e : pass()) {
            if (e.surface == sheet) return e.sourceRect;
        }
        return {-1, -1, -1, -1};
    }
    static bool same(const platform::Rect& a, const platform::Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    // The front request is set again before each click, because the page buttons depend on it.
    void turn(const Button& b) {
        guide->setFrontRequest(1);
        click(b);
    }
    const Button& previous() const { return guide->previousButton(); }
    const Button& next() const { return guide->nextButton(); }
};

// The sheet holds page 1 on the left and page 2 on the right, with the lit cells above the unlit
// ones.
constexpr platform::Rect kPage1Lit{0, 0, 67, 67};
constexpr platform::Rect kPage1Unlit{0, 68, 68, 135};
constexpr platform::Rect kPage2Lit{68, 0, 135, 68};
constexpr platform::Rect kPage2Unlit{68, 68, 135, 135};

TEST_F(GuidePagesWindowTest, IconsAreLitByLevelAndItems) {
    player().setLevel(40);
    player().setU16(169, 0);
    EXPECT_TRUE(same(icon(), kPage1Lit));
    // Page 1 needs a level above 32 and a 0 at offset 169. Each is broken in turn while the other
    // holds.
    player().setU16(169, 3);
    EXPECT_TRUE(same(icon(), kPage1Unlit));
    player().setU16(169, 0);
    player().setLevel(32);
    EXPECT_TRUE(same(icon(), kPage1Unlit)) << "level 32 is not above 32";

    turn(next());
    ASSERT_EQ(guide->currentPage(), 2);
    player().setLevel(60);
    EXPECT_TRUE(same(icon(), kPage2Lit));
    for (const int item : {395, 10, 391, 399}) {
        SCOPED_TRACE(item);
        player().setItemAt(64, static_cast<std::uint16_t>(item), 0, 1);
        EXPECT_TRUE(same(icon(), kPage2Unlit));
    }
    // Item 400 in position 64 and item 390 in position 0 both leave the icon lit, so what matters
    // is which item lies in which position.
    player().setItemAt(64, 400, 0, 1);
    player().setItemAt(0, 390, 0, 1);
    EXPECT_TRUE(same(icon(), kPage2Lit));
    player().setLevel(54);
    EXPECT_TRUE(same(icon(), kPage2Unlit));
}

TEST_F(GuidePagesWindowTest, PagesTurnWithinTheirTwoPages) {
    // The first line of page 1's text and the second of page 2's, as the game folder holds them.
    const std::string& first = kit::MessageCatalogue::texts().at(333);
    const std::string pageOneLine = first.substr(0, first.find('\n'));
    const std::string& second = kit::MessageCatalogue::texts().at(334);
    // If the text had no line break, the search result plus one would wrap to 0 and the whole text
    // would be taken.
    const std::string pageTwoLine = second.substr(second.find('\n') + 1);
    std::vector<std::string> shown = texts(pass());
    EXPECT_TRUE(has(shown, msg(335)));
    EXPECT_TRUE(has(shown, pageOneLine));
    EXPECT_EQ(guide->rows().count(), 14) << "the empty line is dropped";
    EXPECT_EQ(guide->textList().highestFirstRow, 2);

    // A reference, so later checks see the live scroll position.
    const ScrollGrid& list = guide->textList();
    guide->setFrontRequest(1);
    click(list.downArrow.x + 5, list.downArrow.y + 5);
    // Moving off row 0 lets the checks below tell a page turn, which rewinds the list, from a
    // refused one, which leaves it at row 1. Both play the click sound.
    EXPECT_EQ(list.firstRow, 1);

    recorder.clear();
    turn(previous());
    EXPECT_EQ(guide->currentPage(), 1);
    EXPECT_EQ(list.firstRow, 1) << "previous on page 1 changes nothing";
    EXPECT_EQ(clickSounds(), 1u);

    turn(next());
    EXPECT_EQ(guide->currentPage(), 2);
    EXPECT_EQ(list.firstRow, 0);
    shown = texts(pass());
    EXPECT_TRUE(has(shown, msg(336)));
    EXPECT_TRUE(has(shown, pageTwoLine));
    EXPECT_FALSE(has(shown, pageOneLine));

    recorder.clear();
    turn(next());
    EXPECT_EQ(guide->currentPage(), 2);
    EXPECT_EQ(clickSounds(), 1u);
    turn(previous());
    EXPECT_EQ(guide->currentPage(), 1);
}

TEST_F(GuidePagesWindowTest, StripsReturnToTheQuestWindowsTabs) {
    struct Case {
        int stripY;
        std::uint8_t tab;
    };
    const Case cases[] = {{112, QuestWindow::kListTab}, {8, QuestWindow::kProgressTab}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stripY);
        // The quest window is first put on the opposite tab, so the strip itself must bring about
        // the expected one.
        quests->setCurrentTab(c.tab == 0 ? 1 : 0);
        guide->setFrontRequest(0);  // the strips work without the front request
        recorder.clear();
        const Button& strip = c.tab == QuestWindow::kListTab ? guide->listTabStrip() : guide->progressTabStrip();
        EXPECT_EQ(strip.y, guide->y() + c.stripY);
        click(strip);
        frames(25);
        EXPECT_EQ(guide->visible(), 0);
        EXPECT_EQ(quests->visible(), 1);
        EXPECT_EQ(quests->currentTab(), c.tab);
        EXPECT_EQ(clickSounds(), 1u);
        // Back through the quest window's guide button.
        quests->setFrontRequest(1);
        click(quests->guideButton());
        frames(25);
        // The next case clicks a strip of this window, so the test stops if it did not reopen.
        ASSERT_EQ(guide->visible(), 1);
    }
}

TEST_F(GuidePagesWindowTest, CloseKeepsThePageAndRewindsTheText) {
    turn(next());
    // Scrolled by hand so that the rewind on closing can be seen.
    guide->textList().firstRow = 1;
    guide->setFrontRequest(1);
    recorder.clear();
    click(guide->closeButton());
    frames(25);
    EXPECT_EQ(guide->visible(), 0);
    EXPECT_EQ(guide->textList().firstRow, 0);
    EXPECT_EQ(guide->currentPage(), 2);
    EXPECT_EQ(clickSounds(), 1u);
    open(guide);
    EXPECT_EQ(guide->currentPage(), 2);
    EXPECT_TRUE(same(icon(), kPage2Unlit)) << "the level-40 player";
}

}  // namespace
}  // namespace tolvaren::test
