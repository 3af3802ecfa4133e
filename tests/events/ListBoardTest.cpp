// The list board: the host's board record in, its rows, numbers and pop-up out, and the row
// picks and page requests sent to the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "community/ListBoardWindow.h"
#include "events/EventsTestSupport.h"

namespace tolvaren::test {
namespace {

// Fixture for the list board. The helpers find texts by their exact place relative to the window,
// so they work on a board that has come to rest.
class ListBoardTest : public EventsModuleTest {
protected:
    ListBoardWindow& board() { return *windows().listBoardWindow; }
    void open() {
        mi.showListBoard();
        // Twelve frames bring the board to its resting place, which the check of y = 100 confirms
        // before a test clicks on or measures anything.
        frames(12);
        ASSERT_EQ(board().visible(), 1);
        ASSERT_EQ(board().y(), 100);
        recorder.clear();
    }
    // Fills all nine rows in state 1, the state that can be picked. Row k carries the number 500 +
    // k, so a pick of row 4 must send 504.
    void fillRows() {
        for (int k = 0; k < 9; ++k)
            records.setListBoardRow(k, 1, "name" + std::to_string(k), "text " + std::to_string(k),
                                    static_cast<std::uint16_t>(500 + k));
    }
    // Texts queued on row k's line.
    std::vector<const DrawEntry*> rowTexts(const std::vector<DrawEntry>& list, int k) {
        // Rows are 29 pixels apart, the first 79 below the window's top, so row 2 is read at 79 +
        // 58 = 137. The entries keep their drawing order, which the tests rely on: number, name,
        // text.
        std::vector<const DrawEntry*> out;
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.y == board().y() + 79 + 29 * k) out.push_back(&e);
        return out;
    }
    const DrawEntry* at(const std::vector<DrawEntry>& list, int dx, int dy) {
        // Returns the first text at exactly this offset, or null when there is none. The pointer
        // leads into the list passed in, which has to outlive it.
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.x == board().x() + dx && e.y == board().y() + dy) return &e;
        return nullptr;
    }
    std::vector<std::string> pages() { return callsOf({"hostSetBoardPage"}); }
};

TEST_F(ListBoardTest, RowNamesAndTextsAreCutBeforeALeadByteWithoutItsTrail) {
    records.setListBoardPages(1, 1);
    // The name fills its field up to the terminator and ends on a lead byte; so does the text.
    records.setListBoardRow(0, 1, std::string(15, 'a') + "\xC4", "said\xB0", 1);
    // The contrast to row 0: this name is also 16 bytes long, but its lead byte has its trail, so
    // the pair must stay whole.
    records.setListBoardRow(1, 1, std::string(14, 'b') + "\xC4\xE3", "ok", 2);
    open();
    const std::vector<DrawEntry> list = pass();
    const DrawEntry* first = at(list, 97, 79);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->text), std::string(15, 'a'));
    const DrawEntry* text = at(list, 152, 79);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->text), "said");
    const DrawEntry* second = at(list, 97, 79 + 29);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->text), std::string(14, 'b') + "\xC4\xE3");
}

TEST_F(ListBoardTest, EmptyBoardShowsZeroTwiceAndNothingReacts) {
    records.setListBoardPages(0, 0);
    // The rows are filled although there are no pages, so their absence on screen comes from the
    // page count of 0 and not from empty records.
    fillRows();
    open();
    const std::vector<DrawEntry> list = pass();
    ASSERT_NE(at(list, 249, 41), nullptr);
    EXPECT_STREQ(at(list, 249, 41)->text, "0");
    ASSERT_NE(at(list, 200, 41), nullptr);
    // The current page is normally shown one higher than stored, but with no pages it reads 0 and
    // not 1.
    EXPECT_STREQ(at(list, 200, 41)->text, "0");
    EXPECT_EQ(at(list, 200, 41)->mainColour, 0xF8FC00u);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(rowTexts(list, k).empty());
    click(centreOf(board().prevButton()));
    click(centreOf(board().nextButton()));
    click(centreOf(*board().rowButton(0)));
    // Neither arrow may ask for a page when there is none, and the filled row 0 may not be picked.
    EXPECT_TRUE(callsOf({"hostSetBoardPage", "hostSelectBoardRow"}).empty());
}

TEST_F(ListBoardTest, ArrowsWrapAroundThePages) {
    struct Case {
        std::uint16_t current, count;
        std::int64_t prev, next;
    };
    // Pages count from 0. On page 0 of 3 the left arrow wraps to 2, on page 2 of 3 the right arrow
    // wraps to 0. A single page wraps to itself, and the request for page 0 is still sent both
    // times.
    const Case cases[] = {{0, 3, 2, 1}, {2, 3, 1, 0}, {0, 1, 0, 0}, {1, 4, 0, 2}};
    fillRows();
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.count);
        // The pages change while the board is open, so the arrows have to work from the record as
        // it is now and not from a copy taken at opening.
        records.setListBoardPages(c.current, c.count);
        recorder.clear();
        click(centreOf(board().prevButton()));
        click(centreOf(board().nextButton()));
        EXPECT_EQ(pages(), (std::vector<std::string>{call("hostSetBoardPage", {c.prev}),
                                                      call("hostSetBoardPage", {c.next})}));
        EXPECT_EQ(callsOf({"hostPlaySound"}).size(), 2u);
    }
}

TEST_F(ListBoardTest, RowsAreNumberedByPageAndGreyOrEmptyRowsDoNotReact) {
    records.setListBoardPages(2, 5);
    fillRows();
    // The second argument is the row's state: 2 greys the row, 0 leaves it empty even though it
    // has a name and a text.
    records.setListBoardRow(3, 2, "grey", "shut", 777);
    records.setListBoardRow(5, 0, "gone", "none", 888);
    open();
    const std::vector<DrawEntry> list = pass();
    EXPECT_STREQ(at(list, 200, 41)->text, "3");
    EXPECT_STREQ(at(list, 249, 41)->text, "5");
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const auto texts = rowTexts(list, k);
        if (k == 5) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 3u);
        // Nine rows to a page: stored page 2 starts at 2 * 9 + 1 = 19. The empty row 5 keeps its
        // number unused, so row 6 shows 25 and not 24.
        EXPECT_EQ(std::stoi(texts[0]->text), 19 + k);
        EXPECT_EQ(texts[0]->x, board().x() + 38);
        EXPECT_EQ(texts[1]->x, board().x() + 97);
        EXPECT_EQ(texts[2]->x, board().x() + 152);
        // Number, name and text each have their own colour, and a grey row loses all three to the
        // same grey.
        const platform::ColorRef expected[3] = {k == 3 ? 0x808080u : 0xF8FC00u,
                                                k == 3 ? 0x808080u : 0x00BE00u,
                                                k == 3 ? 0x808080u : 0xFFFFFFu};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i]->mainColour, expected[i]);
    }

    click(centreOf(*board().rowButton(3)));
    click(centreOf(*board().rowButton(5)));
    // Checked before row 4 is clicked, so a call from the grey or the empty row could not hide
    // behind the valid one.
    EXPECT_TRUE(callsOf({"hostSelectBoardRow"}).empty());
    click(centreOf(*board().rowButton(4)));
    EXPECT_EQ(callsOf({"hostSelectBoardRow"}), std::vector<std::string>{call("hostSelectBoardRow", {504})});
    EXPECT_TRUE(callsOf({"hostPlaySound"}).empty());  // row picks make no sound
}

TEST_F(ListBoardTest, HoveredRowTurnsMagentaAndShowsItsLinesInAPopUp) {
    records.setListBoardPages(0, 1);
    fillRows();
    records.setListBoardRow(2, 1, "two", "first\nsecond", 12);
    open();
    moveTo(centreOf(*board().rowButton(2)));
    std::vector<DrawEntry> list = pass();
    const auto texts = rowTexts(list, 2);
    ASSERT_EQ(texts.size(), 3u);
    // The row itself is a single line, so the line break is dropped and the two parts run
    // together. The pop-up is where they appear apart.
    EXPECT_STREQ(texts[2]->text, "firstsecond");
    for (const DrawEntry* t : texts) EXPECT_EQ(t->mainColour, 0xFF00C8u);
    // The box starts 28 above its row's top: for row 2 that is 64 + 58 - 28 = 94 below the
    // window's top.
    const int top = board().y() + 64 + 29 * 2 - 28;
    const DrawEntry* box = nullptr;
    // The box is queued as an entry with no surface and an empty text, so it is recognised by its
    // alpha of 160 and its height on the screen.
    for (const DrawEntry& e : list)
        if (e.surface == nullptr && e.alpha == 160 && e.text[0] == '\0' && e.y == top) box = &e;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, board().x() + 147);
    EXPECT_EQ(box->sourceRect.right, 130);
    EXPECT_EQ(box->sourceRect.bottom, 34);
    const DrawEntry* first = findText(list, "first");
    const DrawEntry* second = findText(list, "second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first line lies 5 below the top of the box and the second 14 further down, both within
    // its height of 34.
    EXPECT_EQ(first->y, board().y() + 69 + 58 - 28);
    EXPECT_EQ(second->y, first->y + 14);
    EXPECT_EQ(first->mainColour, 0xFF806Cu);

    // One line: no pop-up.
    moveTo(centreOf(*board().rowButton(1)));
    list = pass();
    // The pointer is still on a row, so what keeps the pop-up away is the text without a line
    // break, not the lack of a hover.
    for (const DrawEntry& e : list) EXPECT_FALSE(e.alpha == 160 && e.x == board().x() + 147);
}

TEST_F(ListBoardTest, LongRowTextIsCutAndAnOpenListBlocksTheRows) {
    records.setListBoardPages(0, 40);
    fillRows();
    records.setListBoardRow(0, 1, "long", std::string(80, 'x'), 1);
    open();
    std::vector<DrawEntry> list = pass();
    const auto texts = rowTexts(list, 0);
    ASSERT_EQ(texts.size(), 3u);
    // A long text keeps 28 characters and gets three dots, 31 in all.
    EXPECT_EQ(std::string(texts[2]->text), std::string(28, 'x') + "...");

    const DropDownList& pageList = board().pageList();
    // The list is opened by a click on its drop button; 40 pages give it entries enough to lie
    // over the lower rows.
    click({pageList.dropX + 7, pageList.dropY + 7});
    ASSERT_EQ(pageList.open, 1);
    recorder.clear();
    // The row under the open list neither highlights nor reacts.
    moveTo(centreOf(*board().rowButton(6)));
    list = pass();
    // Row 6 would turn magenta under the pointer if the open list did not take the hover first.
    for (const DrawEntry* t : rowTexts(list, 6)) EXPECT_NE(t->mainColour, 0xFF00C8u);
    // The third page number in the box asks for page 2 (from 0).
    click({pageList.boxX + 10, pageList.boxY + 2 * 14 + 5});
    EXPECT_EQ(pages(), std::vector<std::string>{call("hostSetBoardPage", {2})});
    // The click that chose a page must not also reach the row beneath the list.
    EXPECT_TRUE(callsOf({"hostSelectBoardRow"}).empty());
}

TEST_F(ListBoardTest, UnboundBoardIsEmptyAndCloseButtonCloses) {
    // Undoes the binding made in SetUp. Without a board record the window still opens and reads as
    // a board of 0 pages.
    mi.setShopItem(nullptr, nullptr, nullptr);
    open();
    const std::vector<DrawEntry> list = pass();
    EXPECT_STREQ(at(list, 249, 41)->text, "0");
    click(centreOf(board().closeButton()));
    // Closing takes frames as well, so the window is checked after as many as open() allows for
    // opening.
    frames(12);
    EXPECT_EQ(board().visible(), 0);
}

}  // namespace
}  // namespace tolvaren::test
