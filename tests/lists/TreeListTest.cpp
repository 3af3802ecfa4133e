/*
 * Checks a scrolling tree list by building a small tree, feeding it mouse frames and reading back
 * the draw list, the sounds and the scroll state. SetUp builds the nodes, rebuildRows makes the
 * row table, and refresh flattens the open nodes into it and hands the row count to the grid. step
 * sets the mouse for a frame, then drawTree handles the input and draws, so step comes before
 * drawTree, and refresh follows a change to what is expanded. drawTree returns the clicked row
 * counted from one, or 0 for no click.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lists/ListTestSupport.h"
#include "toolkit/TreeListControl.h"
#include "toolkit/TreeListNode.h"

namespace tolvaren::test {
namespace {

constexpr std::int32_t kListX = 20;
constexpr std::int32_t kListY = 40;
constexpr std::int32_t kRowHeight = 16;
constexpr pf::ColorRef kHover = 0xA8806C;

// Roots R0..R7; R1 holds C1a (which holds G) and C1b; R5 holds C5a..C5d.
class TreeListTest : public ListFixture {
protected:
    // The build order matters: room is allocated before anything is added to it, and C1a must
    // exist before its own child can be allocated. A failed ASSERT here also keeps the test body
    // from running on half a tree.
    void SetUp() override {
        ListFixture::SetUp();
        // Rows react to the mouse only while the owner has the front request; RowsReactByState
        // shows the same click ignored without it.
        owner->setFrontRequest(1);
        ASSERT_TRUE(tree.allocRoots(8));
        for (int i = 0; i < 8; ++i) ASSERT_TRUE(tree.addRoot(("R" + std::to_string(i)).c_str()));
        TreeListNode* r1 = tree.root(1);
        ASSERT_TRUE(r1->allocChildren(2));
        r1->addChild("C1a");
        r1->addChild("C1b");
        ASSERT_TRUE(r1->child(0)->allocChildren(1));
        r1->child(0)->addChild("G");
        TreeListNode* r5 = tree.root(5);
        ASSERT_TRUE(r5->allocChildren(4));
        for (const char* t : {"C5a", "C5b", "C5c", "C5d"}) r5->addChild(t);
        // Comes after the last addChild and before the first refresh, because flattenVisible fills
        // the rows made here. They have room for the whole tree: 8 + 2 + 1 + 4 = 15.
        tree.rebuildRows();

        tree.grid.owner = owner.get();
        tree.grid.x = kListX;
        tree.grid.y = kListY;
        tree.grid.rowHeight = kRowHeight;
        tree.grid.columns = 1;
        // Showing three of eight rows leaves room to scroll, so the click tests can tell a screen
        // row from a list row.
        tree.grid.visibleRows = 3;
        tree.grid.setBarPosition(700, 100, 700, 226);
        refresh();
    }
    // What the window does after building the tree and after every click.
    void refresh(std::int32_t all = 0) { tree.grid.setItemCount(tree.flattenVisible(all)); }

    std::vector<std::string> visibleTexts() const {
        std::vector<std::string> out;
        for (std::int32_t i = 0; i < tree.visibleCount(); ++i)
            out.emplace_back(tree.visibleNode(i)->text);
        return out;
    }
    // A press and a release on visible row r; the release frame's result.
    std::int32_t clickRow(std::int32_t r, std::int32_t indent = 0) {
        // r counts from the first row on the screen, not from the top of the list, and a gapBelow
        // is not added in. Row 2 is pressed at y = 40 + 2 x 16 + 8 = 80, halfway down the row.
        const std::int32_t mx = kListX + indent + 5;
        const std::int32_t my = kListY + r * kRowHeight + 8;
        step(mx, my, 1);
        // The press needs a frame of its own and reports 0; the row number comes with the release.
        EXPECT_EQ(tree.drawTree(&renderer), 0);
        step(mx, my, 0);
        return tree.drawTree(&renderer);
    }
    // Compares whole texts and gives null if there is no match, so a shortened row is not found by
    // its full text.
    const DrawEntry* textOf(const std::string& s) const {
        for (const DrawEntry* e : texts())
            if (s == e->text) return e;
        return nullptr;
    }

    TreeListControl tree;
};

TEST_F(TreeListTest, FlattenLists) {
    EXPECT_EQ(tree.rowCapacity(), 15);
    EXPECT_EQ(visibleTexts(),
              (std::vector<std::string>{"R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7"}));
    // A nonzero argument lists the children of closed nodes too, parents first: G stands between
    // C1a and C1b. It opens no node, as the next refresh shows.
    refresh(1);
    EXPECT_EQ(visibleTexts(),
              (std::vector<std::string>{"R0", "R1", "C1a", "G", "C1b", "R2", "R3", "R4", "R5",
                                        "C5a", "C5b", "C5c", "C5d", "R6", "R7"}));
    // Expanded, but its child is not: the grandchild stays hidden.
    tree.root(1)->expanded = 1;
    refresh();
    EXPECT_EQ(visibleTexts(), (std::vector<std::string>{"R0", "R1", "C1a", "C1b", "R2", "R3", "R4",
                                                        "R5", "R6", "R7"}));
    EXPECT_EQ(tree.grid.itemCount, 10);
}

TEST_F(TreeListTest, CollapsedNodeOpensAndComesToTheTop) {
    tree.grid.firstRow = 3;  // rows R3, R4, R5
    owner->setDragging(1);
    // Screen row 2 below firstRow 3 is list row 5, reported as 5 + 1 = 6. Counting from one keeps
    // a click on row 0 apart from no click.
    EXPECT_EQ(clickRow(2), 6);
    EXPECT_EQ(tree.root(5)->expanded, 1);
    // The scroll request is also counted from one. It waits for the next drawTree, so that refresh
    // can first put the new children into the rows.
    EXPECT_EQ(tree.pendingFirstRow(), 6);
    EXPECT_EQ(owner->dragging(), 0);
    EXPECT_EQ(soundLog(), (std::vector<std::pair<int, int>>{{2, 9}}));

    refresh();
    step(600, 500);
    EXPECT_EQ(tree.drawTree(&renderer), 0);
    // The draw turned the request 6 into firstRow 5 and then cleared it, so it is carried out
    // once.
    EXPECT_EQ(tree.grid.firstRow, 5);
    EXPECT_EQ(tree.pendingFirstRow(), 0);
    const auto t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_STREQ(t[0]->text, "R5");
    EXPECT_EQ(t[0]->y, kListY);
    EXPECT_STREQ(t[1]->text, "C5a");
}

TEST_F(TreeListTest, ExpandedNodeClosesWithoutMovingTheList) {
    tree.root(5)->expanded = 1;
    refresh();
    tree.grid.firstRow = 3;
    EXPECT_EQ(clickRow(2), 6);
    EXPECT_EQ(tree.root(5)->expanded, 0);
    // Closing asks for no scroll, so R3 is still the top row after the refresh.
    EXPECT_EQ(tree.pendingFirstRow(), 0);
    refresh();
    step(600, 500);
    tree.drawTree(&renderer);
    EXPECT_EQ(tree.grid.firstRow, 3);
    EXPECT_STREQ(texts()[0]->text, "R3");
}

TEST_F(TreeListTest, LeafClickIsReportedOnly) {
    tree.grid.firstRow = 2;
    EXPECT_EQ(clickRow(1), 4);  // R3
    // R3 has no children: the click changes neither expanded nor firstRow, but it still plays one
    // sound and returns 3 + 1 = 4.
    EXPECT_EQ(tree.root(3)->expanded, 0);
    EXPECT_EQ(tree.pendingFirstRow(), 0);
    EXPECT_EQ(tree.grid.firstRow, 2);
    EXPECT_EQ(soundLog().size(), 1u);
    const DrawEntry* full = textOf("R3");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mainColour, kHover);
}

TEST_F(TreeListTest, RowsReactByState) {
    struct Case {
        const char* name;
        std::int32_t front, clickable;
        std::int32_t result;
        std::size_t sounds;
        pf::ColorRef shown;  // the colour of R0's text in the release frame
    };
    const Case cases[] = {
        {"front, clickable", 1, 1, 1, 1, kHover},
        {"front, not clickable", 1, 0, 0, 0, 0x00FFFF},
        {"behind, clickable", 0, 1, 0, 0, 0x00FFFF},
    };
    for (const Case& c : cases) {
        // Sounds and state are set afresh for each case. R0 has no children, so an accepted click
        // does not change the rows for the next one.
        soundLog().clear();
        owner->setFrontRequest(c.front);
        tree.root(0)->clickable = c.clickable;
        tree.root(0)->colour = 0x00FFFF;
        tree.grid.firstRow = 0;
        EXPECT_EQ(clickRow(0), c.result) << c.name;
        EXPECT_EQ(soundLog().size(), c.sounds) << c.name;
        const DrawEntry* e = textOf("R0");
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->mainColour, c.shown) << c.name;
        EXPECT_EQ(e->outlined, 1);
    }
}

TEST_F(TreeListTest, LongTextIsShortenedUntilTheMouseIsOnIt) {
    tree.maxRowBytes = 10;
    tree.root(0)->setText("abcdefghijklmnop");
    step(600, 500);
    tree.drawTree(&renderer);
    // The 16 bytes are over the limit of 10, so the first 8 are kept and three dots are added.
    EXPECT_NE(textOf("abcdefgh..."), nullptr);
    EXPECT_EQ(textOf("abcdefghijklmnop"), nullptr);
    // The row button is as wide as the full text, not the shortened one.
    step(kListX + 7 * 16 + 10, kListY + 8);
    // The mouse is 122 pixels from the left edge. The full text makes a button of 7 x 16 + 15 =
    // 127 pixels; the 11 shortened characters would make 92, and the mouse would miss it.
    tree.drawTree(&renderer);
    const DrawEntry* full = textOf("abcdefghijklmnop");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mainColour, kHover);
    EXPECT_EQ(textOf("abcdefgh..."), nullptr);
}

TEST_F(TreeListTest, BoxesIndentsAndGaps) {
    tree.root(1)->expanded = 1;
    tree.root(1)->child(0)->indent = 14;
    tree.root(1)->gapBelow = 5;
    tree.grid.visibleRows = 4;
    refresh();  // R0, R1, C1a, C1b, ...
    step(600, 500);
    tree.drawTree(&renderer);
    const auto boxes = sprites(70);
    // R1 open, C1a closed; R0 has no children.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->x, kListX);
    // A box sits one pixel higher than the text of its row: 40 + 16 - 1 = 55 for R1.
    EXPECT_EQ(boxes[0]->y, kListY + kRowHeight - 1);
    EXPECT_EQ(boxes[0]->sourceRect.left, 0);
    EXPECT_EQ(boxes[0]->sourceRect.right, 12);
    EXPECT_EQ(boxes[1]->x, kListX + 14);
    EXPECT_EQ(boxes[1]->y, kListY + 2 * kRowHeight + 5 - 1) << "the gap below R1";
    EXPECT_EQ(boxes[1]->sourceRect.left, 12);
    EXPECT_EQ(boxes[1]->sourceRect.right, 24);
    const DrawEntry* c1a = textOf("C1a");
    ASSERT_NE(c1a, nullptr);
    // The text starts 15 pixels to the right of the box: 20 + 14 + 15 = 49.
    EXPECT_EQ(c1a->x, kListX + 14 + 15);
    EXPECT_EQ(c1a->y, kListY + 2 * kRowHeight + 5);
    EXPECT_EQ(textOf("C1b")->y, kListY + 3 * kRowHeight + 5);

    // A row scrolled to the top keeps the gap of the row above it.
    tree.grid.firstRow = 2;
    step(600, 500);
    tree.drawTree(&renderer);
    EXPECT_EQ(textOf("C1a")->y, kListY + 5);
}

TEST_F(TreeListTest, RowButtonsCoverTheText) {
    tree.grid.firstRow = 0;
    step(600, 500);
    tree.drawTree(&renderer);
    // Just inside the right end of R0's button: 7 x 2 + 15 pixels wide.
    step(kListX + 28, kListY + 8);
    tree.drawTree(&renderer);
    EXPECT_EQ(textOf("R0")->mainColour, kHover);
    // The 29 pixels are offsets 0 to 28, so offset 29 is the first one outside.
    step(kListX + 29, kListY + 8);
    tree.drawTree(&renderer);
    EXPECT_EQ(textOf("R0")->mainColour, 0xFFFFFFu);
}

TEST_F(TreeListTest, BuildingIsBounded) {
    TreeListControl t;
    ASSERT_TRUE(t.allocRoots(2));
    EXPECT_TRUE(t.addRoot("a"));
    const std::string longText(300, 'w');
    EXPECT_TRUE(t.addRoot(longText.c_str()));
    EXPECT_FALSE(t.addRoot("c")) << "only two roots were allocated";
    EXPECT_EQ(t.rootCount(), 2);
    // An overlong text is cut to 255 characters, while addRoot still returns true.
    EXPECT_EQ(std::string(t.root(1)->text), std::string(255, 'w'));
    EXPECT_EQ(t.root(2), nullptr);

    TreeListNode* a = t.root(0);
    a->indent = 14;
    // Set before the child is made, whose indent is the sum: 14 + 3 = 17.
    a->childIndentStep = 3;
    ASSERT_TRUE(a->allocChildren(1));
    EXPECT_FALSE(a->allocChildren(4)) << "a node's children are allocated once";
    EXPECT_TRUE(a->addChild("x"));
    EXPECT_FALSE(a->addChild("y"));
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->child(0)->indent, 17);
    EXPECT_EQ(a->child(0)->colour, 0xFFFFFFu);
    EXPECT_EQ(a->child(0)->clickable, 1);
    EXPECT_EQ(a->child(0)->expanded, 0);
    EXPECT_EQ(a->child(1), nullptr);
    EXPECT_FALSE(t.root(1)->allocChildren(0));

    // Without rebuildRows there are no rows to fill.
    EXPECT_EQ(t.flattenVisible(1), 0);
    t.rebuildRows();
    // The three rows are a, its child x and the long root; the argument 1 lists x although a is
    // closed.
    EXPECT_EQ(t.flattenVisible(1), 3);
    // A new tree forgets the old rows.
    ASSERT_TRUE(t.allocRoots(1));
    EXPECT_EQ(t.visibleCount(), 0);
    EXPECT_EQ(t.visibleNode(0), nullptr);
    t.addRoot("only");
    step(0, 0);
    t.grid.visibleRows = 5;
    t.grid.itemCount = 3;  // stale count: no rows are drawn from the old tree
    EXPECT_EQ(t.drawTree(&renderer), 0);
    EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace tolvaren::test
