/*
 * Runs a drop-down list for one frame, both input and drawing. A press outside may close the box,
 * then the drop button may open it; only an open box goes on to queue its background, update the
 * scroll bar and track its rows. Position, scroll state and the open flag live in the object
 * between frames, and a missing renderer skips the drawing while clicks still count.
 */
#include "toolkit/DropDownList.h"

#include <algorithm>
#include <cstring>

#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace {

constexpr int kColumnSlot = 179;
constexpr std::int32_t kColumnLeft = 183;
constexpr std::int32_t kColumnRight = 197;
constexpr std::int32_t kCapHeight = 15;
constexpr std::int32_t kTrackTop = 16;
constexpr std::int32_t kBottomCapTop = 141;
constexpr std::int32_t kBottomCapBottom = 156;
// The box reaches this far right of the list width for the outside test.
constexpr std::int32_t kHitMargin = 13;
// The box without a scroll column covers it too.
constexpr std::int32_t kColumnWidth = 14;
constexpr std::uint32_t kBoxAlpha = 160;
constexpr platform::ColorRef kBoxColour = 0x000000;
constexpr std::int32_t kTextHeight = 12;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kOutline = 0x000000;
constexpr platform::ColorRef kHoverColour = 0xF8FC00;

}  // namespace

std::int32_t DropDownList::drawDropDown(Renderer* renderer, const ScrollGrid::RowText* rows) {
    InputState& in = inputState();
    WindowBase* owner = grid.owner;
    // A short list shrinks the box: 4 items with 10 visible rows and a boxRowHeight of 15 make it
    // 60 high.
    const std::int32_t shownRows = std::max(0, std::min(grid.visibleRows, grid.itemCount));
    const std::int32_t boxHeight = shownRows * boxRowHeight;

    // Tested before the drop button, so a click on that button in the same frame still leaves the
    // list open.
    if (in.leftDown != 0 || in.rightDown != 0) {
        // Both edges belong to the list; a press on a window over it is a press elsewhere.
        if (!mouseInArea(boxX, boxY, boxX + listWidth + kHitMargin + 1, boxY + boxHeight + 1)) open = 0;
    }

    dropButton.setRect(dropX, dropY, dropWidth, dropHeight);
    const std::int32_t drop = trackButton(dropButton, in.mouseX, in.mouseY, in.leftDown);
    if (drop == Button::kClicked) {
        playClickSound();
        open = 1;
    }
    if (drop == Button::kPressed || drop == Button::kClicked) {
        if (renderer != nullptr) renderer->addSprite(dropX, dropY, pressedImage, nullptr);
        if (owner != nullptr) owner->setDragging(0);
    }

    if (open == 0) return 0;

    if (renderer != nullptr) {
        if (grid.itemCount > grid.visibleRows) {
            const DisplaySurface* column = renderer->imageSlot(kColumnSlot);
            const std::int32_t columnX = boxX + listWidth;
            const platform::Rect track{kColumnLeft, kTrackTop, kColumnRight, boxHeight};
            const platform::Rect topCap{kColumnLeft, 0, kColumnRight, kCapHeight};
            const platform::Rect bottomCap{kColumnLeft, kBottomCapTop, kColumnRight,
                                           kBottomCapBottom};
            // The track goes first because the caps cover its ends. At a box height of 150 it
            // takes picture rows 16 to 150 and starts 15 below the top, while the bottom cap
            // starts at 135.
            renderer->addSprite(columnX, boxY + kCapHeight, column, &track);
            renderer->addSprite(columnX, boxY, column, &topCap);
            renderer->addSprite(columnX, boxY + boxHeight - kCapHeight, column, &bottomCap);
            const platform::Rect box{0, 0, listWidth, grid.visibleRows * boxRowHeight};
            renderer->addBox(boxX, boxY, &box, kBoxColour, kBoxAlpha);
        } else {
            const platform::Rect box{0, 0, listWidth + kColumnWidth, grid.itemCount * boxRowHeight};
            renderer->addBox(boxX, boxY, &box, kBoxColour, kBoxAlpha);
        }
    }

    // Comes before the rows read firstRow, so any change made to it here shows in this same frame.
    grid.updateScrollBar(renderer);

    // Bounded by kRowButtons as well, since each row uses its own entry of rowButtons.
    const std::int32_t visible = std::min(grid.visibleRows, kRowButtons);
    for (std::int32_t i = 0; i < visible; ++i) {
        Button& button = rowButtons[i];
        // Click areas start at the box corner and texts at the grid origin, but both step by
        // grid.rowHeight. The box height comes from boxRowHeight, so the two heights must agree
        // for the rows to fill it.
        button.setRect(boxX, boxY + i * grid.rowHeight, listWidth, grid.rowHeight);
        const std::int64_t index = static_cast<std::int64_t>(grid.firstRow) + i;
        if (index >= grid.itemCount) continue;
        // A 49-byte row need not end in a terminator.
        char text[ScrollGrid::kRowTextBytes + 1] = {};
        if (rows != nullptr) std::memcpy(text, rows[index], ScrollGrid::kRowTextBytes);
        const std::int32_t textY = grid.y + i * grid.rowHeight;
        if (renderer != nullptr) {
            renderer->addOutlinedText(grid.x, textY, text, kTextHeight, kWhite, kOutline, rowAlign);
        }
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if ((state == Button::kHover || state == Button::kPressed) && renderer != nullptr) {
            // The hover text is queued at the same place after the white one, not instead of it.
            renderer->addOutlinedText(grid.x, textY, text, kTextHeight, kHoverColour, kOutline,
                                      rowAlign);
        }
        if (state == Button::kClicked) {
            playClickSound();
            open = 0;
            // One is added so that 0 can mean no choice: with firstRow 5, a click on the third row
            // returns 8 for rows[7]. Rows below it are neither drawn nor tracked in this frame.
            return static_cast<std::int32_t>(index + 1);
        }
    }
    return 0;
}

}  // namespace tolvaren
