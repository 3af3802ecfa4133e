// The guild NPC page that tells the guild's option, through the host and the mouse: its button
// follows the guild lists' flags byte, and the option byte picks the text of its page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/GuildOptionPage.h"
#include "npcdialog/NpcDialogTestSupport.h"

namespace tolvaren::test {
namespace {

// Writes a byte of the guild records, opens the NPC page on it, clicks at offsets from the
// window's corner and compares the drawn entries and the page state with a table. The byte is set
// before each opening, and every case ends by closing the window and letting it settle, so the
// next one starts again from the main page.
constexpr std::int32_t kOptionService = 10127;
constexpr std::uint32_t kOptionKind = 0xffed0022u;
constexpr std::int32_t kOptionRow = 574;

class GuildOptionPageTest : public NpcDialogFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void open() {
        openPage(kOptionService);
        ASSERT_EQ(npc->dialogKind(), kOptionKind);
        recorder.clear();
    }
    // Adding 34 and 11 to the corner (82, 164) aims at the middle of the button.
    void clickOption() {
        clickAt(82 + 34, 164 + 11);
        frames(1);
    }
};

TEST_F(GuildOptionPageTest, ButtonShowsOnlyWhileFlagBitTwoIsClear) {
    // Bit 0x02 alone decides: 0xFD has every other bit set and still shows the button, while 0x02
    // by itself hides it.
    const struct Case {
        std::uint8_t flags;
        bool shown;
    } kCases[] = {{0x00, true}, {0x01, true}, {0xFD, true}, {0x02, false}, {0x03, false}, {0xFF, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        records.setGuildListsFlags(c.flags);
        open();
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(buttonRowsAt(list, 82, 164),
                  c.shown ? std::vector<std::int32_t>{kOptionRow} : std::vector<std::int32_t>{});
        EXPECT_EQ(textsAt(list, 64, 104), std::vector<std::string>{text(228)});
        EXPECT_EQ(buttonRowsAt(list, 125, 50), std::vector<std::int32_t>{NpcDialogWindow::kTalkRow});
        EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
        // A hidden button cannot be clicked either.
        clickOption();
        EXPECT_EQ(npc->pageState(), c.shown ? GuildOptionPage::kOptionPage : NpcDialogWindow::kMainPage);
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

TEST_F(GuildOptionPageTest, OptionByteChoosesTheText) {
    const std::string first = "Your guild option: " + text(395);
    const std::string second = "Your guild option: " + text(396);
    // Zero has a text of its own, 40 pixels lower. The other bytes go by bit 0x10: 0x11 and 0xFF
    // have it and give the first text, while 0x01, 0x20 and 0xEF lack it and give the second.
    const struct Case {
        std::uint8_t option;
        int dy;  // of the text's first line
        std::string line;
    } kCases[] = {
        {0x00, 65, text(445)}, {0x10, 25, first}, {0x11, 25, first}, {0xFF, 25, first},
        {0x01, 25, second},    {0x20, 25, second}, {0xEF, 25, second},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        records.setGuildListsFlags25(c.option);
        open();
        clickOption();
        ASSERT_EQ(npc->pageState(), GuildOptionPage::kOptionPage);
        const std::vector<DrawEntry> list = pass();
        const std::vector<DrawEntry> at = textsOf(list, c.line);
        // Exactly one match is needed before at[0] may be read.
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(at[0].x, npc->x() + 25);
        EXPECT_EQ(at[0].y, npc->y() + c.dy);
        EXPECT_EQ(at[0].mainColour, 0xFFFFFFu);
        EXPECT_EQ(at[0].outlined, 1);
        EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kBackRow});
        EXPECT_TRUE(buttonRowsAt(list, 125, 50).empty());
        EXPECT_TRUE(buttonRowsAt(list, 82, 164).empty());

        // Back returns to the main page.
        clickAt(82 + 34, 187 + 11);
        frames(1);
        EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

TEST_F(GuildOptionPageTest, TalkShowsTheStandardTalkPage) {
    open();
    clickAt(125 + 34, 50 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
    pass();
    EXPECT_EQ(std::string(npc->line(0)), "The guild's affairs");
    // On the main page this spot holds Close; on the talk page it leads back instead.
    clickAt(82 + 34, 187 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
}

}  // namespace
}  // namespace tolvaren::test
