/*
 * Fits a drop-down of page numbers to its owning window. setUp fixes the owner and the sizes and
 * has to run before the first draw, which moves the parts to the frame's places and passes on the
 * list's choice.
 */
#include "community/PageDropDown.h"

#include "toolkit/DropDownList.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"

namespace tolvaren::pagedropdown {

namespace {

constexpr int kDropSlot = 72;

}  // namespace

void setUp(DropDownList& list, WindowBase* owner) {
    ScrollGrid& grid = list.grid;
    grid.owner = owner;
    grid.cellWidth = 6;
    grid.rowHeight = 14;
    grid.columns = 1;
    grid.visibleRows = 5;
    list.listWidth = 34;
    list.boxRowHeight = 14;
}

std::int32_t draw(DropDownList& list, Renderer* renderer, const WindowBase& owner,
                  const Place& place, std::int32_t count, const ScrollGrid::RowText* texts) {
    ScrollGrid& grid = list.grid;
    // Both ends share barX, so the bar stands upright.
    grid.setBarPosition(place.barX, place.barTop, place.barX, place.barBottom);
    grid.x = place.gridX;
    grid.y = place.gridY;
    grid.setItemCount(count);
    grid.arrowsOn = owner.frontRequest() != 0 ? 1 : 0;
    list.boxX = place.boxX;
    list.boxY = place.boxY;
    list.dropX = place.dropX;
    list.dropY = place.dropY;
    list.dropWidth = 14;
    list.dropHeight = 15;
    // Without a renderer there is no image to look up, but drawDropDown is still called.
    list.pressedImage = renderer != nullptr ? renderer->imageSlot(kDropSlot) : nullptr;
    return list.drawDropDown(renderer, texts);
}

}  // namespace tolvaren::pagedropdown
