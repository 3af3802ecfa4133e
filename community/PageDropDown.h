// The page picker the list board and the ranking window share: a drop-down of page numbers
// (five rows of 14 pixels in a list 34 wide) with the previous and next arrows beside it.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/ScrollGrid.h"

namespace tolvaren {

class DropDownList;
class Renderer;
class WindowBase;

namespace pagedropdown {

inline constexpr int kArrowSlot = 73;
inline constexpr platform::Rect kPrevFace{0, 0, 25, 15};
inline constexpr platform::Rect kNextFace{25, 0, 50, 15};

// Screen places of one frame.
struct Place {
    std::int32_t barX, barTop, barBottom;
    std::int32_t gridX, gridY;
    std::int32_t boxX, boxY;
    std::int32_t dropX, dropY;
};

// The list's look, set once; owner is the window it belongs to.
void setUp(DropDownList& list, WindowBase* owner);
// Places the list for this frame with count pages (its arrows on while owner is in front),
// draws it and returns what drawDropDown chose.
std::int32_t draw(DropDownList& list, Renderer* renderer, const WindowBase& owner,
                  const Place& place, std::int32_t count, const ScrollGrid::RowText* texts);

}  // namespace pagedropdown

}  // namespace tolvaren
