// A button that opens a dark box of text rows over its window; a click on a row chooses it and
// closes the box, and so does any press outside the box.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;

class DropDownList {
public:
    static constexpr int kRowButtons = 10;
    static constexpr std::uint32_t kAlignCentre = 6;

    DropDownList() = default;
    DropDownList(const DropDownList&) = delete;
    DropDownList& operator=(const DropDownList&) = delete;

    // rows holds grid.itemCount texts. The chosen row's index + 1, or 0.
    std::int32_t drawDropDown(Renderer* renderer, const ScrollGrid::RowText* rows);

    // The list view: text origin, row height, visible rows (at most 10), first row, count,
    // owner window and bar geometry.
    ScrollGrid grid;
    Button rowButtons[kRowButtons];
    Button dropButton;
    // Top-left of the opened box.
    std::int32_t boxX = 0;
    std::int32_t boxY = 0;
    std::int32_t dropX = 0;
    std::int32_t dropY = 0;
    std::int32_t dropWidth = 0;
    std::int32_t dropHeight = 0;
    // Drawn while the drop button is held.
    const DisplaySurface* pressedImage = nullptr;
    // GDI text alignment of the rows.
    std::uint32_t rowAlign = kAlignCentre;
    std::int32_t listWidth = 0;
    std::int32_t boxRowHeight = 0;
    std::int32_t open = 0;
};

}  // namespace tolvaren
