// The guide topic menu and topic page as the player uses them: topic buttons, the page's
// heading and rows, the pictures that scroll with topic one, back and close.
#include <algorithm>
#include <string>
#include <vector>

#include "GuideModuleSupport.h"
#include "npc/GuideTopicMenu.h"
#include "npc/GuideTopicPage.h"
#include "toolkit/MessageTexts.h"
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::test {
namespace {

// Drives the topic menu and the topic page with host clicks and reads back what one drawing pass
// produced. A test opens the menu, clicks a topic button and then looks at the page, which takes
// the menu's place on screen. The two windows belong to the module's interface, so the fixture
// only borrows their pointers. The scroll position in the page's text list outlives a closing, and
// several tests set it by hand to see when it is reset.
class GuideTopicTest : public GuideModuleTest {
protected:
    void SetUp() override {
        GuideModuleTest::SetUp();
        menu = mi.windows().guideTopicMenu;
        page = mi.windows().guideTopicPage;
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(page, nullptr);
    }
    // Toggles the menu, so it must be closed when this is called. The front is requested
    // afterwards because the topic buttons do not react without it. A failed assertion here leaves
    // only this helper, not the calling test.
    void openMenu() {
        mi.windowManager()->toggleWindow(GuideTopicMenu::kWindowId);
        frames(25);
        ASSERT_EQ(menu->visible(), 1);
        menu->setFrontRequest(1);
    }
    // Takes the button's place from the menu itself, then runs 25 frames so that the menu has
    // closed and the page is open before the caller looks.
    void clickTopic(int i) {
        const Button& b = menu->topicButton(i);
        click(b.x + 50, b.y + 12);
        frames(25);
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int i = 0; i < page->rowCount(); ++i) out.emplace_back(page->row(i));
        return out;
    }
    // Sprites of image slot `slot` in one pass, as their positions.
    std::vector<std::pair<int, int>> spritesOf(int slot) {
        // Draw entries carry a surface and no slot number, so the slot is turned into its surface
        // first and the entries are matched by pointer.
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        std::vector<std::pair<int, int>> out;
        for (const DrawEntry& e : pass()) {
            if (e.surface == surface) out.emplace_back(e.x, e.y);
        }
        return out;
    }

    GuideTopicMenu* menu = nullptr;
    GuideTopicPage* page = nullptr;
};

TEST_F(GuideTopicTest, EachTopicButtonOpensThePageOnItsTopic) {
    // Headings count down while bodies count up: the topic at index 2 has heading 111 and body
    // 194.
    const unsigned headings[] = {113, 112, 111, 110, 109, 108};
    const unsigned bodies[] = {192, 193, 194, 195, 196, 197};
    for (int i = 0; i < GuideTopicMenu::kTopics; ++i) {
        SCOPED_TRACE(i);
        // A position other than 0 before each round, so the later check for 0 proves that choosing
        // a topic resets it.
        page->textList().firstRow = 5;
        openMenu();
        // Cleared after the menu has opened, so the sounds counted below come from the topic
        // click.
        recorder.clear();
        clickTopic(i);
        EXPECT_EQ(menu->visible(), 0);
        EXPECT_EQ(page->visible(), 1);
        EXPECT_EQ(page->frontRequest(), 1);
        EXPECT_EQ(page->topic(), GuideTopicPage::kFirstTopic + static_cast<unsigned>(i));
        EXPECT_EQ(page->textList().firstRow, 0);
        EXPECT_EQ(GuideTopicPage::headingText(page->topic()), headings[i]);
        EXPECT_EQ(GuideTopicPage::bodyText(page->topic()), bodies[i]);
        EXPECT_TRUE(drawsText(messageText(headings[i])));
        EXPECT_GE(clickSounds(), 1u);
        // The page is closed by hand here. The menu already went away with the click, so the next
        // round's toggle opens it again.
        page->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(GuideTopicTest, BlankLinesGiveNoRows) {
    // The third topic's text as the game folder holds it: paragraphs with a blank line between.
    const std::string text = kit::MessageCatalogue::texts().at(194);
    // Without a blank line in the text the test would prove nothing.
    ASSERT_NE(text.find("\n\n"), std::string::npos);
    std::vector<std::string> lines;
    // Splits as the page should: "a", blank, "b" gives start 0, 2 and 3, and the round at 2 adds
    // nothing because end equals start. A last line without a newline ends at the text's size.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    openMenu();
    clickTopic(2);
    // Equality also shows that no line of this text is broken over two rows.
    EXPECT_EQ(rows(), lines);
    EXPECT_TRUE(drawsText(lines[0].c_str()));
}

TEST_F(GuideTopicTest, TopicOnesPicturesScrollWithItsText) {
    openMenu();
    clickTopic(0);
    ASSERT_EQ(page->rowCount(), 25);
    const int wx = page->x();
    const int wy = page->y();
    EXPECT_EQ(spritesOf(177), (std::vector<std::pair<int, int>>{{wx + 112, wy + 151}}));
    EXPECT_EQ(spritesOf(103), (std::vector<std::pair<int, int>>{{wx + 87, wy + 248}}));
    // Eight rows of 14 pixels move the content up by 112. The first and third pictures share slot
    // 177 and are told apart by their x, 112 and 52.
    page->textList().firstRow = 8;
    // The first picture is gone, the second moved up, the third came in.
    EXPECT_EQ(spritesOf(177), (std::vector<std::pair<int, int>>{{wx + 52, wy + 403 - 112}}));
    EXPECT_EQ(spritesOf(103), (std::vector<std::pair<int, int>>{{wx + 87, wy + 248 - 112}}));
}

TEST_F(GuideTopicTest, BackReturnsToTheMenuAndATopicStartsAtTheTop) {
    openMenu();
    clickTopic(0);
    page->textList().firstRow = 4;
    // The back button, at 27, 323 in the page.
    click(page->x() + 27 + 20, page->y() + 323 + 9);
    frames(25);
    EXPECT_EQ(page->visible(), 0);
    EXPECT_EQ(menu->visible(), 1);
    EXPECT_EQ(menu->frontRequest(), 1);
    EXPECT_EQ(page->textList().firstRow, 4) << "a closed page keeps its place";
    // No openMenu here: going back has already shown the menu and given it the front.
    clickTopic(0);
    EXPECT_EQ(page->textList().firstRow, 0);
    // The close button, at 147, 323. Unlike back, it leaves the menu closed too.
    click(page->x() + 147 + 20, page->y() + 323 + 9);
    frames(25);
    EXPECT_EQ(page->visible(), 0);
    EXPECT_EQ(menu->visible(), 0);
}

TEST_F(GuideTopicTest, AnUnknownTopicShowsNothingButTheButtonsWork) {
    // Set directly and before opening, since no menu button leads to this topic. The page is then
    // toggled without the menu and needs its front request by hand.
    page->setGuideTopic(GuideTopicPage::kWindowId + 7);
    mi.windowManager()->toggleWindow(GuideTopicPage::kWindowId);
    frames(25);
    page->setFrontRequest(1);
    pass();
    EXPECT_EQ(page->rowCount(), 0);
    EXPECT_EQ(GuideTopicPage::headingText(page->topic()), 0u);
    click(page->x() + 147 + 20, page->y() + 323 + 9);
    frames(25);
    EXPECT_EQ(page->visible(), 0);
}

TEST_F(GuideTopicTest, TheMenuButtonsWaitForTheFront) {
    openMenu();
    // Takes back the front that openMenu requested, while the menu stays visible.
    menu->setFrontRequest(0);
    // Nothing answers the hover while another window holds the front.
    const Button& b = menu->topicButton(1);
    message(kMouseMove, 0, b.x + 5, b.y + 5);
    pass();
    EXPECT_EQ(menu->topicButton(1).state, Button::kIdle);
}

}  // namespace
}  // namespace tolvaren::test
