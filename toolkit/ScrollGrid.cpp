/*
 * Scrolls a list and queues the rows in view. Each draw method first runs updateScrollBar(), which
 * turns mouse and wheel input into firstRow, and then queues rows from firstRow on until the view
 * or the list ends. The range comes from setItemCount(), which drawSplitText() calls itself and
 * other callers must call beforehand. The value returned is 1 when the bar took the mouse in this
 * frame. Mouse state is shared through inputState(), and the bar may change mouseY there for
 * whoever reads it next.
 */
#include "toolkit/ScrollGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "bridge/HostBindings.h"
#include "tolvaren/GuildRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace {

// Image slots indexed by thumbStyle; a style outside the table draws no thumb.
constexpr int kThumbSlots[ScrollGrid::kThumbStyles] = {95, 71, 58};

constexpr std::int32_t kTextHeight = 12;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kBlack = 0x000000;
constexpr platform::ColorRef kOnline = 0x00FF33;
constexpr std::uint32_t kAlignLeft = 0;
constexpr int kNameBytes = ScrollGrid::kNameRecordBytes - ScrollGrid::kNameRecordNameOffset;

// drawSplitText's scratch: nothing survives from one frame to the next.
char gSplitText[ScrollGrid::kSplitTextBytes];
char gSplitLines[ScrollGrid::kSplitLines][ScrollGrid::kSplitLineBytes];

// Takes 64 bits so that callers can add to or subtract from a row without overflow first. With a
// highest of 5, row 7 gives 5 and row -1 gives 0.
std::int32_t clampRow(std::int64_t row, std::int32_t highest) {
    if (row < 0) return 0;
    if (row > highest) return highest;
    return static_cast<std::int32_t>(row);
}

// A 49-byte row need not end in a terminator.
void copyRow(char (&out)[ScrollGrid::kRowTextBytes + 1], const ScrollGrid::RowText& row) {
    std::memcpy(out, row, ScrollGrid::kRowTextBytes);
    out[ScrollGrid::kRowTextBytes] = '\0';
}

// Compares in 64 bits, as the row index is computed; a null list contains nothing.
bool isListed(std::int64_t index, const std::int32_t* indices, std::int32_t count) {
    if (indices == nullptr) return false;
    for (std::int32_t k = 0; k < count; ++k) {
        if (indices[k] == index) return true;
    }
    return false;
}

}  // namespace

ScrollGrid::ScrollGrid() = default;

ScrollGrid::ScrollGrid(WindowBase* ownerWindow) : owner(ownerWindow) {}

ScrollGrid::~ScrollGrid() = default;

// Works from visibleRows and columns as they are now, so call it again after changing either.
// firstRow is left alone here and brought into range by the next updateScrollBar().
void ScrollGrid::setItemCount(std::int32_t n) {
    itemCount = n;
    // A view without columns is taken as one column rather than dividing by nothing.
    const std::int64_t cols = columns > 0 ? columns : 1;
    const std::int64_t rest =
        static_cast<std::int64_t>(n) - static_cast<std::int64_t>(visibleRows) * cols;
    // Rounds up so that a last, partly filled row can be reached: 23 items in 5 rows of 4 leave 3
    // over, which makes 1 the highest first row.
    const std::int64_t highest = rest > 0 ? (rest + cols - 1) / cols : 0;
    highestFirstRow = static_cast<std::int32_t>(
        std::min<std::int64_t>(highest, std::numeric_limits<std::int32_t>::max()));
}

// Clamps to the range of the last setItemCount(), so the count has to be set first.
void ScrollGrid::setFirstRow(std::int32_t r) { firstRow = clampRow(r, highestFirstRow); }

void ScrollGrid::setBarPosition(std::int32_t upX, std::int32_t top, std::int32_t downArrowX,
                                std::int32_t bottom) {
    barX = upX;
    barTop = top;
    downX = downArrowX;
    barBottom = bottom;
    // bottom is the top edge of the down arrow. The thumb is as tall as an arrow, so its top edge
    // travels the distance between the arrows less its own height: with arrows 10 high, 100 to 200
    // leaves 80.
    trackLength = bottom - top - 2 * kArrowHeight;
}

// Turns a distance down the track into a row. The result can pass the highest row, so callers
// clamp it.
std::int32_t ScrollGrid::rowAtTrackOffset(std::int32_t offset) const {
    if (highestFirstRow <= 0) return 0;
    // Whole pixels per row: a track of 100 over 30 rows gives 3, so offset 60 is row 20 and offset
    // 100 is row 33.
    const std::int32_t pixelsPerRow = trackLength / highestFirstRow;
    if (pixelsPerRow != 0) return offset / pixelsPerRow;
    // More rows than track pixels: map the track onto the rows in proportion.
    if (trackLength <= 0) return 0;
    // With a track of 50 and 200 rows, offset 25 gives row 100. The product is taken in 64 bits,
    // as it may not fit in 32.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(offset) * highestFirstRow /
                                     trackLength);
}

// Works through the arrows, the wheel, the thumb and the track in that order. A wheel turn moves
// the rows without counting as use of the mouse. A null renderer still handles the input and just
// leaves out the thumb.
std::int32_t ScrollGrid::updateScrollBar(Renderer* renderer) {
    InputState& in = inputState();
    std::int32_t used = 0;

    // The list may have become shorter since the last call.
    if (firstRow > highestFirstRow) firstRow = highestFirstRow;
    if (firstRow < 0) firstRow = 0;

    if (arrowsOn != 0) {
        upArrow.setRect(barX, barTop, kBarWidth, kArrowHeight);
        downArrow.setRect(downX, barBottom, kBarWidth, kArrowHeight);
        const std::int32_t up = trackButton(upArrow, in.mouseX, in.mouseY, in.leftDown);
        // A held arrow claims the mouse, but the row moves only on the click, one row for each.
        if (up == Button::kPressed) used = 1;
        if (up == Button::kClicked) {
            firstRow = clampRow(static_cast<std::int64_t>(firstRow) - 1, highestFirstRow);
            used = 1;
        }
        const std::int32_t down = trackButton(downArrow, in.mouseX, in.mouseY, in.leftDown);
        if (down == Button::kPressed) used = 1;
        if (down == Button::kClicked) {
            firstRow = clampRow(static_cast<std::int64_t>(firstRow) + 1, highestFirstRow);
            used = 1;
        }
        if (wheelOn != 0) {
            // Steps since the previous reading; a rising count scrolls towards the start. From row
            // 5, a change from 10 to 12 gives row 3.
            const std::int64_t notches =
                static_cast<std::int64_t>(in.wheelSteps) - in.prevWheelSteps;
            firstRow = clampRow(static_cast<std::int64_t>(firstRow) - notches, highestFirstRow);
        }
    }

    // When everything fits there is nothing to drag, and the division below would be by zero.
    if (highestFirstRow != 0) {
        // The thumb's offset is the scrolled share of the track: row 3 of 12 on a track of 80 is
        // 25 percent, or 20 pixels.
        const double percent = static_cast<double>(firstRow) * 100.0 / highestFirstRow;
        const float exact = static_cast<float>(percent * (trackLength * 0.01));
        const std::int32_t offset = static_cast<std::int32_t>(std::nearbyint(exact));
        const std::int32_t trackTop = barTop + kArrowHeight;
        thumb.setRect(barX, trackTop + offset, kBarWidth, kArrowHeight);

        // A drag whose press has ended (the window lost the press, the front or its place)
        // stops where it is.
        if (thumbDragging != 0 && pressEpochEnded(thumb)) thumbDragging = 0;
        if (thumbDragging != 0) {
            if (in.leftDown != 0) {
                // The clamped position stands for the mouse for the rest of the frame.
                in.mouseY = std::max(in.mouseY, trackTop);
                in.mouseY = std::min(in.mouseY, barBottom - kArrowHeight);
                // Losing the thumb ends the drag, yet the row for this frame is still taken from
                // the mouse.
                if (trackButton(thumb, in.mouseX, in.mouseY, in.leftDown) == Button::kIdle) {
                    thumbDragging = 0;
                }
                firstRow = clampRow(rowAtTrackOffset(in.mouseY - trackTop), highestFirstRow);
                used = 1;
            } else {
                thumbDragging = 0;
            }
        } else if (trackButton(thumb, in.mouseX, in.mouseY, in.leftDown) == Button::kPressed) {
            // The press only starts the drag; the row follows the mouse from the next call on.
            thumbDragging = 1;
        } else {
            // The track's area includes the place of the thumb, so it is tried only when the thumb
            // was not pressed.
            trackArea.setRect(barX, trackTop, kBarWidth, barBottom - trackTop);
            if (trackButton(trackArea, in.mouseX, in.mouseY, in.leftDown) == Button::kPressed) {
                // The last strip, as tall as the thumb, counts as the end of the track, which
                // keeps the offset within trackLength.
                in.mouseY = std::min(in.mouseY, barBottom - kArrowHeight);
                setFirstRow(rowAtTrackOffset(in.mouseY - trackTop));
                used = 1;
            }
        }

        // offset was computed before any drag or track press was handled, so the thumb's image
        // follows those one frame later. Arrow clicks and wheel turns show at once.
        if (renderer != nullptr && thumbStyle >= 0 && thumbStyle < kThumbStyles) {
            renderer->addSprite(barX, trackTop + offset,
                                renderer->imageSlot(kThumbSlots[thumbStyle]), nullptr);
        }
    }

    if (used != 0 && owner != nullptr) owner->setDragging(0);
    return used;
}

// rows must hold at least itemCount rows, the one limit on the index here. The index is 64 bits
// wide, so firstRow + i cannot overflow.
void ScrollGrid::queueOutlinedRows(Renderer* renderer, const RowText* rows,
                                   platform::ColorRef highlightColour, const std::int32_t* indices,
                                   std::int32_t count) const {
    if (renderer == nullptr || rows == nullptr) return;
    for (std::int32_t i = 0; i < visibleRows; ++i) {
        const std::int64_t index = static_cast<std::int64_t>(firstRow) + i;
        if (index >= itemCount) break;
        char text[kRowTextBytes + 1];
        copyRow(text, rows[index]);
        const platform::ColorRef colour =
            isListed(index, indices, count) ? highlightColour : kWhite;
        renderer->addOutlinedText(x, y + i * rowHeight, text, kTextHeight, colour, kBlack,
                                  kAlignLeft);
    }
}

// The bar goes first so that the rows queued are those of the position it has just set.
std::int32_t ScrollGrid::drawTextRows(Renderer* renderer, const RowText* rows) {
    const std::int32_t used = updateScrollBar(renderer);
    queueOutlinedRows(renderer, rows, kWhite, nullptr, 0);
    return used;
}

// indices are positions in the whole list, not in the view, so a highlight moves along with its
// row.
std::int32_t ScrollGrid::drawHighlightedRows(Renderer* renderer, const RowText* rows,
                                             platform::ColorRef highlightColour,
                                             const std::int32_t* indices, std::int32_t count) {
    const std::int32_t used = updateScrollBar(renderer);
    queueOutlinedRows(renderer, rows, highlightColour, indices, count);
    return used;
}

std::int32_t ScrollGrid::drawStringRows(Renderer* renderer, const char* const* strings,
                                        std::int32_t skipOn, std::int32_t skipRow) {
    const std::int32_t used = updateScrollBar(renderer);
    if (renderer == nullptr || strings == nullptr) return used;
    for (std::int32_t i = 0; i < visibleRows; ++i) {
        const std::int64_t index = static_cast<std::int64_t>(firstRow) + i;
        if (index >= itemCount) break;
        // skipRow counts from the top of the view: with firstRow 10, a skipRow of 2 leaves out
        // string 12 and keeps its place blank.
        if (skipOn == 1 && i == skipRow) continue;
        renderer->addOutlinedText(x, y + i * rowHeight, strings[index], kTextHeight, kWhite, kBlack,
                                  kAlignLeft);
    }
    return used;
}

std::int32_t ScrollGrid::drawSplitText(Renderer* renderer, const char* text) {
    // Only the lines split below are read, each terminated: nothing else needs clearing.
    const std::size_t total = copyTextBounded(gSplitText, sizeof gSplitText, text);
    std::int32_t lines = 0;
    std::size_t start = 0;
    while (start < total && lines < kSplitLines) {
        std::size_t end = start;
        while (end < total && gSplitText[end] != '\n') ++end;
        if (end > start) {
            // A longer line keeps its first whole characters.
            const std::size_t length = gbkPrefixLength(
                gSplitText + start, std::min<std::size_t>(end - start, kSplitLineBytes - 1));
            std::memcpy(gSplitLines[lines], gSplitText + start, length);
            gSplitLines[lines][length] = '\0';
            ++lines;
        }
        // Steps over the newline; after the last line it lands past total and ends the loop.
        start = end + 1;
    }
    // Has to come before the bar is updated, which clamps and draws by this count.
    setItemCount(lines);
    const std::int32_t used = updateScrollBar(renderer);
    if (renderer == nullptr) return used;
    for (std::int32_t i = 0; i < visibleRows; ++i) {
        const std::int64_t index = static_cast<std::int64_t>(firstRow) + i;
        if (index >= itemCount) break;
        renderer->addOutlinedText(x, y + i * rowHeight, gSplitLines[index], kTextHeight, kWhite,
                                  kBlack, kAlignLeft);
    }
    return used;
}

std::int32_t ScrollGrid::drawFlaggedNames(Renderer* renderer) {
    const std::int32_t used = updateScrollBar(renderer);
    if (renderer == nullptr) return used;
    const GuildRecord guild(hostBindings().guild);
    // With no guild record bound the bar still works, but no names are drawn.
    if (!guild.bound()) return used;
    // Starts at 1 and draws one row higher, so an unscrolled view begins with member 1 at y, and
    // ten visible rows show nine names.
    for (std::int32_t i = 1; i < visibleRows; ++i) {
        const std::int64_t entry = static_cast<std::int64_t>(firstRow) + i;
        // The member count is the host's; the record holds 100 entries.
        if (entry >= itemCount || entry >= GuildRecord::kMemberCount) break;
        const auto member = static_cast<int>(entry);
        char text[24];
        copyTextBounded(text, sizeof text, guild.memberName(member));
        // Bit 0 of the member's flags chooses the colour.
        const platform::ColorRef colour = (guild.memberFlags(member) & 1u) != 0 ? kOnline : kWhite;
        renderer->addText(x, y + (i - 1) * rowHeight, text, kTextHeight, colour, kAlignLeft);
    }
    return used;
}

std::int32_t ScrollGrid::drawNameRows(Renderer* renderer, const std::uint8_t* records,
                                      std::int32_t recordCapacity) {
    const std::int32_t used = updateScrollBar(renderer);
    if (renderer == nullptr || records == nullptr) return used;
    for (std::int32_t i = 0; i < visibleRows; ++i) {
        const std::int64_t entry = static_cast<std::int64_t>(firstRow) + i;
        // recordCapacity bounds the reads when itemCount is larger than the array the caller
        // passed.
        if (entry >= itemCount || entry >= recordCapacity) break;
        // The name fills the record to its end and need not be terminated.
        char text[kNameBytes + 1];
        // The explicit length stops the copy at the end of the record, so it cannot run on into
        // the next one.
        copyTextBounded(text, sizeof text,
                        std::string_view(reinterpret_cast<const char*>(records) +
                                             entry * kNameRecordBytes + kNameRecordNameOffset,
                                         kNameBytes));
        renderer->addText(x, y + (i - 1) * rowHeight, text, kTextHeight, kOnline, kAlignLeft);
    }
    return used;
}

}  // namespace tolvaren
