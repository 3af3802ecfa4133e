// The list widget: a vertical scroll bar (arrows, track, thumb, wheel) over a view of cells in
// rows and columns. The owner sets the geometry and the count; every frame one draw operation
// runs the bar and queues the visible cells.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"

namespace tolvaren {

class Renderer;
class WindowBase;

class ScrollGrid {
public:
    // Text rows of the list windows.
    static constexpr int kRowTextBytes = 49;
    // The arrows and the thumb; the track starts one arrow below barTop.
    static constexpr std::int32_t kBarWidth = 11;
    static constexpr std::int32_t kArrowHeight = 13;
    static constexpr int kThumbStyles = 3;
    // drawSplitText's scratch text and line table.
    static constexpr int kSplitTextBytes = 4096;
    static constexpr int kSplitLines = 120;
    static constexpr int kSplitLineBytes = 128;
    // Records read by drawNameRows: the name starts at byte 7 and fills the rest.
    static constexpr int kNameRecordBytes = 23;
    static constexpr int kNameRecordNameOffset = 7;
    using RowText = char[kRowTextBytes];

    // The embedding window stores itself as owner afterwards.
    ScrollGrid();
    explicit ScrollGrid(WindowBase* owner);
    virtual ~ScrollGrid();
    ScrollGrid(const ScrollGrid&) = delete;
    ScrollGrid& operator=(const ScrollGrid&) = delete;

    // Stores n and the highest first row that still fills the view; firstRow is left for the
    // next bar update to clamp.
    void setItemCount(std::int32_t n);
    // r clamped to 0..highestFirstRow.
    void setFirstRow(std::int32_t r);
    void setBarPosition(std::int32_t upX, std::int32_t top, std::int32_t downArrowX,
                        std::int32_t bottom);

    // Arrows, wheel, thumb drag and track presses, then the thumb; 1 when the bar was used.
    std::int32_t updateScrollBar(Renderer* renderer);

    // Each draw runs the bar first and returns its result.
    // The cells below count, bottom row first: drawCell(index, cellX, cellY) queues each, so a
    // grid of things the toolkit does not know (items) draws through it.
    template <typename DrawCell>
    std::int32_t drawCells(Renderer* renderer, std::int32_t count, DrawCell&& drawCell) {
        const std::int32_t used = updateScrollBar(renderer);
        if (renderer == nullptr) return used;
        for (std::int32_t row = visibleRows - 1; row >= 0; --row) {
            for (std::int32_t column = 0; column < columns; ++column) {
                const std::int64_t index =
                    (static_cast<std::int64_t>(firstRow) + row) * columns + column;
                if (index >= count) continue;
                drawCell(index, x + column * cellWidth, y + row * rowHeight);
            }
        }
        return used;
    }
    std::int32_t drawTextRows(Renderer* renderer, const RowText* rows);
    // With skipOn 1 the visible row skipRow stays empty.
    std::int32_t drawStringRows(Renderer* renderer, const char* const* strings, std::int32_t skipOn,
                                std::int32_t skipRow);
    // The text split at newlines is the list; it is redone every frame.
    std::int32_t drawSplitText(Renderer* renderer, const char* text);
    // The bound guild's members, entry firstRow + 1 in the top row, online ones in green.
    std::int32_t drawFlaggedNames(Renderer* renderer);
    // Names of 23-byte records, of which the list holds recordCapacity; entry firstRow sits one
    // row above y.
    std::int32_t drawNameRows(Renderer* renderer, const std::uint8_t* records,
                              std::int32_t recordCapacity);
    // As drawTextRows; the rows whose index is among indices[0..count-1] in highlightColour.
    std::int32_t drawHighlightedRows(Renderer* renderer, const RowText* rows,
                                     platform::ColorRef highlightColour,
                                     const std::int32_t* indices, std::int32_t count);

    // Screen position of the first cell; the owner moves it with its window.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cellWidth = 0;
    std::int32_t rowHeight = 0;
    std::int32_t columns = 0;
    std::int32_t visibleRows = 0;
    // Kept in 0..highestFirstRow.
    std::int32_t firstRow = 0;
    std::int32_t highestFirstRow = 0;
    std::int32_t itemCount = 0;
    // Any use of the bar stops its drag.
    WindowBase* owner = nullptr;
    // The arrows and the wheel work only while set.
    std::int32_t arrowsOn = 0;
    std::int32_t thumbDragging = 0;
    std::int32_t wheelOn = 1;
    std::int32_t barX = 0;
    std::int32_t barTop = 0;
    std::int32_t downX = 0;
    std::int32_t barBottom = 0;
    std::int32_t trackLength = 0;
    // 0, 1 or 2: the thumb's skin.
    std::int32_t thumbStyle = 0;
    Button trackArea;
    Button thumb;
    Button upArrow;
    Button downArrow;

private:
    // The row a thumb or track position maps onto, before clamping.
    std::int32_t rowAtTrackOffset(std::int32_t offset) const;
    void queueOutlinedRows(Renderer* renderer, const RowText* rows,
                           platform::ColorRef highlightColour, const std::int32_t* indices,
                           std::int32_t count) const;
};

}  // namespace tolvaren
