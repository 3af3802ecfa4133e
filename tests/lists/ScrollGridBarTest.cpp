/*
 * Checks the scroll bar of a grid: how an item count becomes a scroll limit, and how arrows,
 * wheel, thumb and track turn mouse input into a first row. The frame-driven tests first give the
 * grid its limit and track, then start a frame with a mouse position and button and call
 * updateScrollBar once. They read back the first row, the queued thumb, the return value and the
 * owner window's drag flag. Presses, releases and drags are sequences of such frames, with the
 * grid holding the state between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "items/ItemScrollGrid.h"
#include "lists/ListTestSupport.h"
#include "toolkit/ScrollGrid.h"

namespace tolvaren::test {
namespace {

// The bar used by most cases: up arrow at (200, 100), a 100-pixel track from y 113, the down
// arrow at (200, 226). Inside the up arrow: x 201..210, y 101..112.
constexpr std::int32_t kBarX = 200;
constexpr std::int32_t kBarTop = 100;
constexpr std::int32_t kTrackTop = kBarTop + 13;
constexpr std::int32_t kInX = 205;

class ScrollGridBarTest : public ListFixture {
protected:
    // One column of visibleRows rows scrolling highest rows, over a track of trackLength.
    void setUpList(std::int32_t highest, std::int32_t trackLength = 100, std::int32_t rows = 5) {
        grid.owner = owner.get();
        grid.columns = 1;
        grid.visibleRows = rows;
        grid.rowHeight = 14;
        // With one column the limit is the count less the visible rows, which is exactly highest.
        // This call has to follow the columns and visible rows it reads. The first row is not
        // reset here and carries over between the cases of a test unless they set it.
        grid.setItemCount(rows + highest);
        // The two arrows take 13 pixels each, so a track of 100 puts the lower arrow at 100 + 26 +
        // 100 = 226.
        grid.setBarPosition(kBarX, kBarTop, kBarX, kBarTop + 26 + trackLength);
    }
    // Returns 1 for a frame in which an arrow, a track press or a running drag used the mouse. The
    // frame that grabs the thumb and the one that lets it go return 0.
    std::int32_t run(std::int32_t mx, std::int32_t my, std::int32_t left = 0) {
        step(mx, my, left);
        return grid.updateScrollBar(&renderer);
    }

    ScrollGrid grid;
};

TEST_F(ScrollGridBarTest, BuiltState) {
    const ScrollGrid plain;
    const ScrollGrid owned(owner.get());
    for (const ScrollGrid* g : {&plain, &owned}) {
        EXPECT_EQ(g->x, 0);
        EXPECT_EQ(g->columns, 0);
        EXPECT_EQ(g->visibleRows, 0);
        EXPECT_EQ(g->firstRow, 0);
        EXPECT_EQ(g->arrowsOn, 0);
        EXPECT_EQ(g->thumbDragging, 0);
        EXPECT_EQ(g->thumbStyle, 0);
        // The wheel is on from the start but has no effect until arrowsOn is set as well.
        EXPECT_EQ(g->wheelOn, 1);
    }
    EXPECT_EQ(plain.owner, nullptr);
    EXPECT_EQ(owned.owner, owner.get());
    const ItemScrollGrid plainItems;
    const ItemScrollGrid ownedItems(owner.get());
    EXPECT_EQ(plainItems.slots, nullptr);
    EXPECT_EQ(ownedItems.slots, nullptr);
    EXPECT_EQ(ownedItems.owner, owner.get());
}

// The limit is the number of rows beyond the visible ones, rounded up and not below 0. With 5
// columns and 4 rows, 21 items leave 1 over and need one more row; with 4 columns and 6 rows, 101
// items leave 77 and need 20.
TEST_F(ScrollGridBarTest, HighestFirstRowFromTheCount) {
    struct Case {
        std::int32_t columns, rows, count, highest;
    };
    // The largest count checks the rounding for overflow: adding columns - 1 before taking off the
    // visible cells would pass the 32-bit range.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {5, 4, 25, 1},
        {5, 4, 20, 0},
        {5, 4, 21, 1},
        {5, 4, 19, 0},
        {5, 4, 0, 0},
        {5, 4, -7, 0},
        {1, 5, 6, 1},
        {1, 5, 36, 31},
        {4, 6, 100, 19},
        {4, 6, 101, 20},
        // No columns yet: counted as one column instead of dividing by zero.
        {0, 5, 10, 5},
        {1, 5, kMax, kMax - 5},
        {5, 4, kMax, (kMax - 20 + 4) / 5},
    };
    for (const Case& c : cases) {
        ScrollGrid g;
        g.columns = c.columns;
        g.visibleRows = c.rows;
        // Seven is above several of the limits in the table, so a clamp inside setItemCount would
        // show.
        g.firstRow = 7;
        g.setItemCount(c.count);
        EXPECT_EQ(g.itemCount, c.count);
        EXPECT_EQ(g.highestFirstRow, c.highest)
            << c.columns << " x " << c.rows << ", " << c.count << " items";
        EXPECT_EQ(g.firstRow, 7) << "left for the next bar update";
    }
}

TEST_F(ScrollGridBarTest, FirstRowIsClamped) {
    setUpList(6);
    // setFirstRow clamps to 0..6 at once. A value written straight to the field, as further down,
    // stays until the next updateScrollBar.
    const std::int32_t cases[][2] = {{3, 3}, {0, 0}, {6, 6}, {7, 6}, {-1, 0}, {1000000, 6}};
    for (const auto& c : cases) {
        grid.setFirstRow(c[0]);
        EXPECT_EQ(grid.firstRow, c[1]) << c[0];
    }
    // A first row beyond a shrunk list comes back at the next update.
    grid.firstRow = 6;
    grid.setItemCount(7);  // highest 2
    run(0, 0);
    EXPECT_EQ(grid.firstRow, 2);
}

TEST_F(ScrollGridBarTest, BarGeometry) {
    // The two arrows can stand at different x, hence 199 and 204. The track is what they leave
    // between them: 277 - 45 - 26 = 206.
    grid.setBarPosition(199, 45, 204, 277);
    EXPECT_EQ(grid.barX, 199);
    EXPECT_EQ(grid.barTop, 45);
    EXPECT_EQ(grid.downX, 204);
    EXPECT_EQ(grid.barBottom, 277);
    EXPECT_EQ(grid.trackLength, 277 - 45 - 26);
}

// The thumb's top lies firstRow * trackLength / highest below the track's top, rounded to the
// nearest pixel: row 2 of 3 over 100 pixels gives 66.7, so 67. Row 1 of 20 over 10 pixels gives
// 0.5 and goes to 0, row 3 gives 1.5 and goes to 2. A first row of 9 with a limit of 6 counts as
// 6.
TEST_F(ScrollGridBarTest, ThumbPosition) {
    struct Case {
        std::int32_t firstRow, highest, trackLength, offset;
    };
    const Case cases[] = {
        {3, 6, 100, 50},
        {0, 6, 100, 0},
        {6, 6, 100, 100},
        {9, 6, 100, 100},
        {1, 3, 100, 33},
        {2, 3, 100, 67},
        // Halves go to the even neighbour.
        {1, 20, 10, 0},
        {3, 20, 10, 2},
        {5, 20, 10, 2},
        {7, 20, 10, 4},
        {9, 20, 10, 4},
    };
    for (const Case& c : cases) {
        setUpList(c.highest, c.trackLength);
        grid.firstRow = c.firstRow;
        run(0, 0);
        const auto thumbs = sprites(95);
        ASSERT_EQ(thumbs.size(), 1u) << c.firstRow << "/" << c.highest;
        EXPECT_EQ(thumbs[0]->x, kBarX);
        EXPECT_EQ(thumbs[0]->y, kTrackTop + c.offset) << c.firstRow << "/" << c.highest;
        EXPECT_EQ(grid.thumb.y, kTrackTop + c.offset);
        EXPECT_EQ(grid.thumb.width, 11);
        EXPECT_EQ(grid.thumb.height, 13);
    }
}

TEST_F(ScrollGridBarTest, ThumbStyles) {
    // The second number is the image slot the style draws, with 0 standing for no thumb: the
    // styles tried outside 0 to 2 draw nothing.
    const int cases[][2] = {{0, 95}, {1, 71}, {2, 58}, {3, 0}, {-1, 0}};
    for (const auto& c : cases) {
        setUpList(4);
        grid.thumbStyle = c[0];
        run(0, 0);
        const auto all = sprites();
        if (c[1] == 0) {
            EXPECT_TRUE(all.empty()) << "style " << c[0];
        } else {
            ASSERT_EQ(all.size(), 1u) << "style " << c[0];
            EXPECT_EQ(all[0]->surface, renderer.imageSlot(c[1]));
        }
    }
}

// A list that fits leaves the mouse to the window: the owner's drag keeps running, whether the
// press is where the thumb would rest or further down the track.
TEST_F(ScrollGridBarTest, NothingScrollsWhenEverythingFits) {
    setUpList(0);
    owner->setDragging(1);
    for (std::int32_t y : {kTrackTop + 5, kTrackTop + 50}) {
        EXPECT_EQ(run(kInX, y, 1), 0);
        EXPECT_EQ(run(kInX, y, 0), 0);
    }
    EXPECT_EQ(grid.firstRow, 0);
    EXPECT_EQ(grid.thumbDragging, 0);
    EXPECT_TRUE(sprites().empty());
    EXPECT_EQ(owner->dragging(), 1);
}

// The new first row is start minus notches, clamped to 0..6: 3 with +2 gives 1, and 6 with -3
// gives 9 and stays at 6. Both arrowsOn and wheelOn must be set. The mouse is at (0, 0), so the
// wheel works away from the bar too, and wheel use alone is reported as 0.
TEST_F(ScrollGridBarTest, WheelDirection) {
    struct Case {
        std::int32_t arrowsOn, wheelOn, start, notches, expected;
    };
    const Case cases[] = {
        {1, 1, 3, +1, 2},  // away from the user: toward the start
        {1, 1, 3, -1, 4}, {1, 1, 3, +2, 1}, {1, 1, 0, +1, 0}, {1, 1, 6, -3, 6},
        {1, 1, 2, +5, 0}, {0, 1, 3, +1, 3}, {0, 1, 3, -1, 3}, {1, 0, 3, +1, 3},
    };
    for (const Case& c : cases) {
        setUpList(6);
        grid.arrowsOn = c.arrowsOn;
        grid.wheelOn = c.wheelOn;
        grid.firstRow = c.start;
        step(0, 0);
        inputState().wheelSteps = inputState().prevWheelSteps + c.notches;
        EXPECT_EQ(grid.updateScrollBar(&renderer), 0);
        EXPECT_EQ(grid.firstRow, c.expected) << "arrows " << c.arrowsOn << " wheel " << c.wheelOn
                                             << " from " << c.start << " by " << c.notches;
    }
}

// An arrow steps one row on the release, while press and release both report 1 and end the owner's
// drag. That holds at the end of the list and even with nothing to scroll, where the track lets
// the mouse through.
TEST_F(ScrollGridBarTest, ArrowsStepAndStopTheOwnersDrag) {
    struct Case {
        const char* name;
        std::int32_t highest, arrowsOn, start, arrowY, expected, used;
    };
    const Case cases[] = {
        {"up at the top stays", 6, 1, 0, 106, 0, 1},
        {"up", 6, 1, 4, 106, 3, 1},
        {"down", 6, 1, 4, 232, 5, 1},
        {"down at the end stays", 6, 1, 6, 232, 6, 1},
        {"up with nothing to scroll", 0, 1, 0, 106, 0, 1},
        {"arrows off", 6, 0, 4, 106, 4, 0},
    };
    for (const Case& c : cases) {
        setUpList(c.highest);
        grid.arrowsOn = c.arrowsOn;
        grid.firstRow = c.start;
        owner->setDragging(1);
        EXPECT_EQ(run(kInX, c.arrowY, 1), c.used) << c.name << ": press";
        EXPECT_EQ(owner->dragging(), c.used != 0 ? 0 : 1) << c.name;
        EXPECT_EQ(grid.firstRow, c.start) << c.name << ": a press does not step";
        // The press has cleared the flag, so it is set again to show that the release clears it
        // too.
        owner->setDragging(1);
        EXPECT_EQ(run(kInX, c.arrowY, 0), c.used) << c.name << ": release";
        EXPECT_EQ(grid.firstRow, c.expected) << c.name;
        EXPECT_EQ(owner->dragging(), c.used != 0 ? 0 : 1) << c.name;
    }
}

// The press on the thumb just starts the drag, and the row follows from the next held frame on.
// The row comes from the mouse's distance to the track's top; the point where the thumb was
// grabbed plays no part.
TEST_F(ScrollGridBarTest, ThumbDragFollowsTheMouseWithinTheTrack) {
    setUpList(6);
    grid.firstRow = 3;  // thumb at y 163..176
    owner->setDragging(1);
    EXPECT_EQ(run(kInX, 170, 1), 0);
    EXPECT_EQ(grid.thumbDragging, 1);
    EXPECT_EQ(grid.firstRow, 3);

    struct Move {
        std::int32_t mouseY, clampedY, row;
    };
    // The mouse y is clamped to 113..213 and its offset divided by the whole pixels per row, 100 /
    // 6 = 16: offset 95 gives row 5 and offset 100 gives row 6.
    const Move moves[] = {
        {50, kTrackTop, 0},  // above the track: row 0 and the drag holds
        {40, kTrackTop, 0},
        {kTrackTop + 50, kTrackTop + 50, 3},  // 50 / (100 / 6)
        {kTrackTop + 95, kTrackTop + 95, 5},
        {400, kTrackTop + 100, 6},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(run(kInX, m.mouseY, 1), 1) << m.mouseY;
        EXPECT_EQ(inputState().mouseY, m.clampedY) << "the clamped y stands for the mouse";
        EXPECT_EQ(grid.firstRow, m.row) << m.mouseY;
        EXPECT_EQ(grid.thumbDragging, 1) << m.mouseY;
        EXPECT_EQ(owner->dragging(), 0);
    }
    EXPECT_EQ(run(kInX, 400, 0), 0);
    EXPECT_EQ(grid.thumbDragging, 0);
    EXPECT_EQ(grid.firstRow, 6);
}

TEST_F(ScrollGridBarTest, TrackPressJumpsThere) {
    setUpList(6);
    owner->setDragging(1);
    EXPECT_EQ(run(kInX, kTrackTop + 50, 1), 1);
    EXPECT_EQ(grid.firstRow, 3);  // 50 / 16, a jump rather than a page
    EXPECT_EQ(grid.thumbDragging, 0);
    EXPECT_EQ(owner->dragging(), 0);
    // The lowest part of the track maps onto the end, the mouse clamped above the arrow.
    EXPECT_EQ(run(kInX, 224, 1), 1);
    // The space between the arrows is 113 pixels, but the top of the 13-pixel thumb travels 100 of
    // them, so y 224 is taken as 213.
    EXPECT_EQ(inputState().mouseY, kTrackTop + 100);
    EXPECT_EQ(grid.firstRow, 6);
    // Beside the bar nothing happens.
    EXPECT_EQ(run(kInX + 20, kTrackTop + 50, 1), 0);
    EXPECT_EQ(grid.firstRow, 6);
}

// Counts that outgrow the track: fewer pixels than rows.
TEST_F(ScrollGridBarTest, CountsBeyondTheTrack) {
    struct Case {
        std::int32_t count, trackOffset, row;
    };
    const std::int32_t kHuge = 2000000000;
    // The limit is kept in 64 bits because 15 * 1999999995 in the table below is far past the
    // 32-bit range.
    const std::int64_t hugeHighest = kHuge - 5;
    // With 31 rows over 30 pixels, the whole pixels per row would be 0 and could not be divided
    // by. The row then comes from offset * highest / trackLength, rounded down: 15 * 31 / 30 is
    // 15, and 29 * 95 / 30 is 91.
    const Case cases[] = {
        {35, 15, 15},  // 30 rows over 30 pixels: one pixel a row
        {36, 15, 15},  // 31 rows: in proportion, 15 * 31 / 30
        {36, 30, 31},
        {36, 0, 0},
        {100, 29, 29 * 95 / 30},
        {kHuge, 15, static_cast<std::int32_t>(15 * hugeHighest / 30)},
        {kHuge, 30, static_cast<std::int32_t>(hugeHighest)},
    };
    for (const Case& c : cases) {
        setUpList(0, 30);
        grid.setItemCount(c.count);
        // At first row 0 the thumb covers the first 13 pixels of the track, so the offsets from 15
        // up reach the open track. Offset 0 lands on the thumb and leaves the row at 0.
        grid.firstRow = 0;
        run(kInX, kTrackTop + c.trackOffset, 1);
        EXPECT_EQ(grid.firstRow, c.row) << c.count << " items at " << c.trackOffset;
        // The release ends the press, and a drag it may have begun, before the next case.
        run(kInX, kTrackTop + c.trackOffset, 0);
    }

    // Dragging the thumb of a huge list to either end.
    setUpList(0, 30);
    grid.setItemCount(kHuge);
    grid.firstRow = 0;
    // Offset 5 is on the resting thumb, so this starts a drag and not a jump.
    run(kInX, kTrackTop + 5, 1);
    ASSERT_EQ(grid.thumbDragging, 1);
    run(kInX, 500, 1);
    EXPECT_EQ(grid.firstRow, grid.highestFirstRow);
    // One more held frame, to see the thumb drawn for the row reached. firstRow * trackLength is
    // about 6e10 here, so the thumb's place needs a wide product as well.
    run(kInX, 500, 1);
    ASSERT_EQ(sprites(95).size(), 1u);
    EXPECT_EQ(sprites(95)[0]->y, kTrackTop + 30);
    run(kInX, 0, 1);
    EXPECT_EQ(grid.firstRow, 0);
}

}  // namespace
}  // namespace tolvaren::test
