#include "npc/DestinationMapWindow.h"

namespace tolvaren {

DestinationMapWindow::DestinationMapWindow(DisplaySurface* background, std::int32_t hiddenX,
                                           std::int32_t hiddenY, std::int32_t shownX,
                                           std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

DestinationMapWindow::~DestinationMapWindow() = default;

// The skin alone: the window's contents come with its own subsystem.
std::int32_t DestinationMapWindow::drawFrame(Renderer* renderer) {
    return drawBackground(renderer, 1);
}

}  // namespace tolvaren
