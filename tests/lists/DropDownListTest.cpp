/*
 * Drives a drop-down list one simulated frame at a time and checks its return value, its open
 * flag, its sounds and the entries it queued for drawing. The fixture lays out the list and its
 * embedded scroll grid at fixed pixels and fills twelve row texts; run() then sets the mouse and
 * buttons, draws once and hands back the chosen row. Choosing and opening happen on the release,
 * so a click takes two run() calls, press first, and the list carries its state from one call to
 * the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lists/ListTestSupport.h"
#include "toolkit/DropDownList.h"

namespace tolvaren::test {
namespace {

// The box opens at (90, 200), 34 wide, rows of 14; the drop button sits above it at
// (130, 180), 14 x 15.
constexpr std::int32_t kBoxX = 90;
constexpr std::int32_t kBoxY = 200;
constexpr std::int32_t kWidth = 34;
constexpr std::int32_t kRow = 14;
// This point is 5 right of and 7 below the button's corner. It is above the box's top at 200, so
// an open list takes a press here as one outside its box.
constexpr std::int32_t kDropMx = 135;
constexpr std::int32_t kDropMy = 187;

class DropDownListTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        pressed_ = makeSkin(14, 15, 0x001F);
        list.grid.owner = owner.get();
        // The row texts are placed from the middle of the box, 90 + 17 = 107, while the box itself
        // is placed by boxX.
        list.grid.x = kBoxX + kWidth / 2;
        list.grid.y = kBoxY + 3;
        list.grid.rowHeight = kRow;
        list.grid.cellWidth = 6;
        list.grid.columns = 1;
        list.grid.visibleRows = 5;
        // The bar stands right of the 34 pixels of text. Its lower arrow starts at 200 + 70 - 13 =
        // 257, which leaves a track of 257 - 200 - 26 = 31.
        list.grid.setBarPosition(kBoxX + kWidth, kBoxY, kBoxX + kWidth, kBoxY + 5 * kRow - 13);
        list.boxX = kBoxX;
        list.boxY = kBoxY;
        list.listWidth = kWidth;
        list.boxRowHeight = kRow;
        list.dropX = 130;
        list.dropY = 180;
        list.dropWidth = 14;
        list.dropHeight = 15;
        list.pressedImage = pressed_;
        for (int i = 0; i < 12; ++i) {
            std::memset(rows[i], 0, sizeof rows[i]);
            std::snprintf(rows[i], sizeof rows[i], "p%d", i + 1);
        }
    }
    // The visible rows are set first, because setItemCount works out the scroll limit from them.
    void setCount(std::int32_t n, std::int32_t visible = 5) {
        list.grid.visibleRows = visible;
        list.grid.setItemCount(n);
    }
    // covered: the owner lies under another window at the mouse point, as the window manager
    // tells it while the owner draws.
    std::int32_t run(std::int32_t mx, std::int32_t my, std::int32_t left = 0,
                     std::int32_t right = 0, std::int32_t covered = 0) {
        step(mx, my, left, right);
        // The flag is set once the frame has begun and cleared after the draw, so it cannot leak
        // into the next run.
        inputState().coveredAtMouse = covered;
        const std::int32_t result = list.drawDropDown(&renderer, rows);
        inputState().coveredAtMouse = 0;
        return result;
    }
    // The list opens on the release, so both frames are needed. A failed assertion in here ends
    // just this helper, and the calling test goes on.
    void openByClick() {
        run(kDropMx, kDropMy, 1);
        run(kDropMx, kDropMy, 0);
        ASSERT_EQ(list.open, 1);
    }

    DropDownList list;
    ScrollGrid::RowText rows[12];

private:
    DisplaySurface* pressed_ = nullptr;
};

TEST_F(DropDownListTest, BuiltClosed) {
    const DropDownList fresh;
    EXPECT_EQ(fresh.open, 0);
    EXPECT_EQ(fresh.rowAlign, 6u);
    setCount(8);
    EXPECT_EQ(run(kBoxX + 5, kBoxY + 5), 0);
    EXPECT_TRUE(queued().empty()) << "a closed list draws nothing but its button";
}

TEST_F(DropDownListTest, TheDropButtonOpensTheList) {
    setCount(8);
    // The owner is in the middle of a window drag, so that the press can be seen to end it.
    owner->setDragging(1);
    EXPECT_EQ(run(kDropMx, kDropMy, 1), 0);
    EXPECT_EQ(list.open, 0);
    ASSERT_EQ(sprites().size(), 1u);
    EXPECT_EQ(sprites()[0]->surface, list.pressedImage);
    EXPECT_EQ(sprites()[0]->x, 130);
    EXPECT_EQ(owner->dragging(), 0);
    EXPECT_TRUE(soundLog().empty());

    // The release opens the list and draws it in the same frame, with five of the eight rows in
    // view.
    EXPECT_EQ(run(kDropMx, kDropMy, 0), 0);
    EXPECT_EQ(list.open, 1);
    EXPECT_EQ(soundLog(), (std::vector<std::pair<int, int>>{{2, 9}}));
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5"}));
    const auto t = texts();
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i]->x, kBoxX + kWidth / 2);
        EXPECT_EQ(t[i]->y, kBoxY + 3 + static_cast<int>(i) * kRow);
        EXPECT_EQ(t[i]->align, 6u);
        EXPECT_EQ(t[i]->mainColour, 0xFFFFFFu);
        EXPECT_EQ(t[i]->outlined, 1);
    }
}

TEST_F(DropDownListTest, ChoosingARow) {
    struct Case {
        std::int32_t firstRow, row, chosen;
    };
    // The result is firstRow + row + 1, counted from 1 so that 0 can mean nothing was chosen:
    // first row 2 and visible row 1 give 4, the text p4. With 8 items and 5 visible rows, 3 is the
    // highest first row.
    const Case cases[] = {{0, 1, 2}, {0, 0, 1}, {0, 4, 5}, {2, 1, 4}, {3, 4, 8}};
    for (const Case& c : cases) {
        setCount(8);
        openByClick();
        list.grid.firstRow = c.firstRow;
        soundLog().clear();
        // Seven pixels down is the middle of a row of 14, clear of both neighbours.
        const std::int32_t my = kBoxY + c.row * kRow + 7;
        EXPECT_EQ(run(kBoxX + 10, my, 1), 0);
        EXPECT_EQ(list.open, 1) << "a press inside the box keeps it open";
        // The row under the held button changes colour. The text is compared too, so a highlight
        // on the wrong row fails.
        bool highlighted = false;
        for (const DrawEntry* e : texts())
            highlighted |= e->mainColour == 0xF8FC00u && std::string(e->text) == rows[c.chosen - 1];
        EXPECT_TRUE(highlighted) << "row " << c.row;
        EXPECT_EQ(run(kBoxX + 10, my, 0), c.chosen) << "row " << c.row << " from " << c.firstRow;
        EXPECT_EQ(list.open, 0);
        EXPECT_EQ(soundLog().size(), 1u);
        EXPECT_EQ(run(kBoxX + 10, my, 0), 0) << "closed again";
    }
}

// The box's edges are inclusive: with the scroll column it reaches from x 90 to 137 and from y 200
// to 270, so 138 and 271 are outside. A press out there closes the list with either button,
// silently and with 0 returned. Where another window covers the mouse point, a press on the box
// counts as outside too.
TEST_F(DropDownListTest, PressesOutsideTheBoxClose) {
    struct Case {
        const char* name;
        std::int32_t mx, my, left, right;
        std::int32_t staysOpen;
        std::int32_t covered = 0;
    };
    const std::int32_t right = kBoxX + kWidth + 13;
    const std::int32_t bottom = kBoxY + 5 * kRow;
    const Case cases[] = {
        {"left press far away", 400, 400, 1, 0, 0},
        {"right press far away", 400, 400, 0, 1, 0},
        {"mouse away, no press", 400, 400, 0, 0, 1},
        {"left of the box", kBoxX - 1, kBoxY + 5, 1, 0, 0},
        {"below the box", kBoxX + 5, bottom + 1, 1, 0, 0},
        {"right edge is inside", right, kBoxY + 5, 1, 0, 1},
        {"bottom edge is inside", kBoxX + 5, bottom, 1, 0, 1},
        {"top left corner is inside", kBoxX, kBoxY, 0, 1, 1},
        {"past the right edge", right + 1, kBoxY + 5, 1, 0, 0},
        {"on the box under another window", kBoxX + 5, kBoxY + 5, 1, 0, 0, 1},
        {"mouse on the box under another window, no press", kBoxX + 5, kBoxY + 5, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        setCount(8);
        openByClick();
        soundLog().clear();
        EXPECT_EQ(run(c.mx, c.my, c.left, c.right, c.covered), 0) << c.name;
        EXPECT_EQ(list.open, c.staysOpen) << c.name;
        // The release must choose nothing even where the list stayed open: x 137 is in the scroll
        // column, y 270 is one past the fifth row's last pixel, and the top left corner was
        // pressed with the right button.
        run(c.mx, c.my, 0, 0, c.covered);
        EXPECT_EQ(list.open, c.staysOpen) << c.name << ": nothing is chosen on release";
        EXPECT_TRUE(soundLog().empty()) << c.name;
        // Some cases leave the list open, and the next one has to start from a closed list.
        list.open = 0;
    }
}

// The button lies outside the box, so the press closes the list, and the release then finds a
// closed list and opens it. A full click on the button therefore leaves an open list open.
TEST_F(DropDownListTest, PressOnTheDropButtonClosesAndItsReleaseReopens) {
    setCount(8);
    openByClick();
    run(kDropMx, kDropMy, 1);
    EXPECT_EQ(list.open, 0);
    EXPECT_TRUE(boxes().empty());
    run(kDropMx, kDropMy, 0);
    EXPECT_EQ(list.open, 1);
}

TEST_F(DropDownListTest, ShortListHasAShortBoxAndNoScrollColumn) {
    setCount(3, 10);
    openByClick();
    step(400, 10);
    list.drawDropDown(&renderer, rows);
    const auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->x, kBoxX);
    EXPECT_EQ(b[0]->y, kBoxY);
    // With nothing to scroll, the box takes over the 14 pixels of the scroll column and is 34 + 14
    // = 48 wide. Its height follows the three items, 42, although ten rows would fit.
    EXPECT_EQ(b[0]->sourceRect.right, kWidth + 14);
    EXPECT_EQ(b[0]->sourceRect.bottom, 3 * kRow);
    EXPECT_EQ(b[0]->colour, 0u);
    EXPECT_EQ(b[0]->alpha, 160u);
    EXPECT_TRUE(sprites(179).empty());
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"p1", "p2", "p3"}));
    // The box that closes is as high as its three rows.
    run(kBoxX + 5, kBoxY + 3 * kRow, 1);
    EXPECT_EQ(list.open, 1);
    run(kBoxX + 5, kBoxY + 3 * kRow + 1, 1);
    EXPECT_EQ(list.open, 0);
}

TEST_F(DropDownListTest, LongListGetsItsScrollColumn) {
    setCount(8);
    openByClick();
    step(400, 10);
    list.drawDropDown(&renderer, rows);
    const auto b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->sourceRect.right, kWidth);
    EXPECT_EQ(b[0]->sourceRect.bottom, 5 * kRow);
    const auto column = sprites(179);
    ASSERT_EQ(column.size(), 3u);
    struct Cell {
        std::int32_t y, top, bottom;
    };
    // These are in queue order: the stretch between the ends, the upper end, the lower end. The
    // stretch is 70 - 16 = 54 high from y 215 and runs to 269, so the lower end, which starts at
    // 255, has to be queued after it to lie on top.
    const Cell cells[] = {
        {kBoxY + 15, 16, 5 * kRow}, {kBoxY, 0, 15}, {kBoxY + 5 * kRow - 15, 141, 156}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(column[i]->x, kBoxX + kWidth);
        EXPECT_EQ(column[i]->y, cells[i].y) << i;
        EXPECT_EQ(column[i]->sourceRect.left, 183);
        EXPECT_EQ(column[i]->sourceRect.right, 197);
        EXPECT_EQ(column[i]->sourceRect.top, cells[i].top) << i;
        EXPECT_EQ(column[i]->sourceRect.bottom, cells[i].bottom) << i;
    }
    // The list's bar scrolls it.
    list.grid.arrowsOn = 1;
    step(400, 10);
    // A difference of -2 from the previous count moves the first row from 0 to 2, within the limit
    // of 8 - 5 = 3. The wheel would be ignored with arrowsOn at 0.
    inputState().wheelSteps = inputState().prevWheelSteps - 2;
    list.drawDropDown(&renderer, rows);
    EXPECT_EQ(list.grid.firstRow, 2);
    step(400, 10);
    list.drawDropDown(&renderer, rows);
    EXPECT_EQ(textStrings(), (std::vector<std::string>{"p3", "p4", "p5", "p6", "p7"}));
}

}  // namespace
}  // namespace tolvaren::test
