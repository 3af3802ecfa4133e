// The help command window: its tree of sections, the rows that put a command word into the
// chat line, and every opening starting with the sections closed.
#include <string>

#include "GuideModuleSupport.h"
#include "npc/HelpCommandWindow.h"
#include "chat/ChatInputLine.h"
#include "toolkit/MessageTexts.h"
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::test {
namespace {

class HelpCommandTest : public GuideModuleTest {
protected:
    void SetUp() override {
        GuideModuleTest::SetUp();
        help = mi.windows().helpCommandWindow;
        ASSERT_NE(help, nullptr);
        ASSERT_NE(help->chatInput(), nullptr);
        mi.windowManager()->toggleWindow(HelpCommandWindow::kWindowId);
        frames(2);
        ASSERT_EQ(help->visible(), 1);
        help->setFrontRequest(1);
    }
    std::string chatLine() const {
        char text[260] = {};
        help->chatInput()->field().readText(text);
        return text;
    }
    // A point inside visible row i of the tree: rows sit one height apart plus the gaps below
    // the rows listed before them.
    std::pair<int, int> row(int i) const {
        TreeListControl& tree = help->tree();
        const ScrollGrid& g = tree.grid;
        int gap = 0;
        for (int r = 0; r <= i; ++r) {
            const int idx = g.firstRow + r;
            if (idx > 0) gap += tree.visibleNode(idx - 1)->gapBelow;
        }
        const TreeListNode* node = tree.visibleNode(g.firstRow + i);
        return {g.x + (node != nullptr ? node->indent : 0) + 20, g.y + i * g.rowHeight + gap + 6};
    }
    // The visible row showing text, or -1.
    int rowOf(const char* text) {
        TreeListControl& tree = help->tree();
        for (int i = 0; i < tree.visibleCount(); ++i) {
            if (std::string(tree.visibleNode(i)->text) == text) return i - tree.grid.firstRow;
        }
        return -1;
    }
    void clickRow(int i) {
        const auto [x, y] = row(i);
        click(x, y);
    }

    HelpCommandWindow* help = nullptr;
};

TEST_F(HelpCommandTest, TheTreeHoldsFourSectionsOfLabelAndTextPairs) {
    TreeListControl& tree = help->tree();
    ASSERT_EQ(tree.rootCount(), 4);
    const int pairs[] = {5, 7, 4, 6};
    for (int s = 0; s < 4; ++s) {
        TreeListNode* root = tree.root(s);
        EXPECT_EQ(root->gapBelow, 3);
        ASSERT_EQ(root->childCount(), 2 * pairs[s]);
        for (int i = 0; i < root->childCount(); ++i) {
            const TreeListNode* c = root->child(i);
            EXPECT_EQ(c->clickable, i % 2 == 0 ? 0 : 1);
            EXPECT_EQ(c->colour, i % 2 == 0 ? 0xF451CCu : 0xFFFFFFu);
            EXPECT_EQ(c->gapBelow, i % 2 == 0 ? 0 : 5);
        }
    }
    EXPECT_STREQ(tree.root(1)->text, messageText(761));
    EXPECT_STREQ(tree.root(3)->child(11)->text, messageText(797));
    // Closed sections: only the four roots are listed.
    pass();
    EXPECT_EQ(tree.visibleCount(), 4);
}

TEST_F(HelpCommandTest, ClickingARowPutsItsLastCommandWordIntoTheChatLine) {
    clickRow(0);  // opens the first section
    frames(1);
    ASSERT_GT(help->tree().visibleCount(), 4);
    // "Type /w name, or $ for the party.": of /w (798) and $ (799) the later one stands.
    const int both = rowOf(messageText(752));
    ASSERT_GE(both, 0);
    clickRow(both);
    EXPECT_EQ(chatLine(), "$");
    // A label row names nothing and changes nothing.
    const int label = rowOf(messageText(753));
    ASSERT_GE(label, 0);
    clickRow(label);
    EXPECT_EQ(chatLine(), "$");
    const int other = rowOf(messageText(754));
    ASSERT_GE(other, 0);
    clickRow(other);
    const std::string row754 = messageText(754);
    EXPECT_EQ(chatLine(), HelpCommandWindow::commandWordIn(row754.c_str()));
    EXPECT_EQ(chatLine(), kit::MessageCatalogue::texts().at(800));
}

TEST_F(HelpCommandTest, EveryOpeningShowsTheSectionsClosed) {
    clickRow(0);
    frames(1);
    ASSERT_EQ(help->tree().root(0)->expanded, 1);
    click(help->closeButton().x + 7, help->closeButton().y + 7);
    frames(2);
    EXPECT_EQ(help->visible(), 0);
    mi.windowManager()->toggleWindow(HelpCommandWindow::kWindowId);
    frames(2);
    EXPECT_EQ(help->visible(), 1);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(help->tree().root(s)->expanded, 0) << s;
}

TEST(HelpCommandWords, EmptyWordsMatchNothing) {
    // Without the message library every word is empty: no row names one.
    EXPECT_EQ(HelpCommandWindow::commandWordIn("any text"), nullptr);
    EXPECT_EQ(HelpCommandWindow::commandWordIn(nullptr), nullptr);
}

}  // namespace
}  // namespace tolvaren::test
