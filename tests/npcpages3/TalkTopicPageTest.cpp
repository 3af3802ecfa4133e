// The page of the NPC whose Talk shows one fixed topic, through the host and the mouse: Talk
// opens message 595 with its item names at once, and its OK returns to the main page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ItemRules.h"
#include "npc/TalkTopicPage.h"
#include "npcdialog/NpcDialogTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr std::int32_t kTopicService = 146;
constexpr std::uint32_t kTopicKind = 0xffed0052u;

class TalkTopicPageTest : public NpcDialogFixture {
protected:
    void open() {
        openPage(kTopicService);
        ASSERT_EQ(npc->dialogKind(), kTopicKind);
        recorder.clear();
    }
    void talk() {
        clickAt(125 + 34, 50 + 11);
        frames(1);
    }
};

TEST_F(TalkTopicPageTest, MainPageIsTheStandardColumn) {
    open();
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(textsAt(list, 64, 104), std::vector<std::string>{text(581)});
    EXPECT_EQ(buttonRowsAt(list, 125, 50), std::vector<std::int32_t>{NpcDialogWindow::kTalkRow});
    EXPECT_EQ(buttonRowsAt(list, 82, 118), std::vector<std::int32_t>{1012});
    EXPECT_EQ(buttonRowsAt(list, 82, 141), std::vector<std::int32_t>{759});
    EXPECT_EQ(buttonRowsAt(list, 82, 164), std::vector<std::int32_t>{782});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kCloseRow});
    bool portrait = false;
    for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kPortraitSheet))
        portrait |= e.x == npc->x() + 24 && e.y == npc->y() + 22 && e.sourceRect.left == 240 &&
                    e.sourceRect.top == 400;
    EXPECT_TRUE(portrait);
    // The companion service stays on the page.
    clickAt(82 + 34, 164 + 11);
    EXPECT_EQ(callsOf("hostNpcCompanionService"), std::vector<std::string>{"hostNpcCompanionService 1"});
    settle();
    EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
}

TEST_F(TalkTopicPageTest, TalkShowsTopic595DirectlyAndOkReturns) {
    open();
    // Whatever topic another page left behind, Talk starts at this one from its first row.
    npc->setTopicIndex(3);
    npc->textList().firstRow = 5;
    talk();
    EXPECT_EQ(npc->pageState(), TalkTopicPage::kTopicPage);
    EXPECT_EQ(npc->topicIndex(), TalkTopicPage::kTopic);
    EXPECT_EQ(npc->textList().firstRow, 0);

    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(spritesOf(list, NpcDialogWindow::kTextFrame).size(), 1u);
    EXPECT_EQ(std::string(npc->line(0)), "The old stones speak");
    EXPECT_EQ(npc->lineCount(), 20);
    // The item name the message speaks of, on its fourth line.
    EXPECT_EQ(textsAt(list, 82, 77), std::vector<std::string>{itemName(1805 - 1)});
    EXPECT_EQ(buttonRowsAt(list, 82, 187), std::vector<std::int32_t>{NpcDialogWindow::kOkRow});
    // No main page and no topic list beside it.
    EXPECT_TRUE(buttonRowsAt(list, 125, 50).empty());
    EXPECT_TRUE(textsAt(list, 64, 104).empty());
    EXPECT_FALSE(drawsButtonRow(list, 1012));

    clickAt(82 + 34, 187 + 11);
    frames(1);
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    EXPECT_EQ(buttonRowsAt(pass(), 125, 50), std::vector<std::int32_t>{NpcDialogWindow::kTalkRow});
}

TEST_F(TalkTopicPageTest, TheTalkPageStateIsNotUsed) {
    open();
    // State 1 is not this page's talk page: it shows the main page.
    npc->setPageState(NpcDialogWindow::kTalkPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(buttonRowsAt(list, 125, 50), std::vector<std::int32_t>{NpcDialogWindow::kTalkRow});
    EXPECT_TRUE(spritesOf(list, NpcDialogWindow::kTextFrame).empty());
    // Reopening starts at the main page.
    talk();
    ASSERT_EQ(npc->pageState(), TalkTopicPage::kTopicPage);
    npc->setShown(WindowBase::kClosed, 1);
    settle();
    open();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
}

}  // namespace
}  // namespace tolvaren::test
