#include "npc/HelpCommandWindow.h"

namespace tolvaren {

HelpCommandWindow::HelpCommandWindow(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

HelpCommandWindow::~HelpCommandWindow() = default;

// The skin alone: the window's contents come with its own subsystem.
std::int32_t HelpCommandWindow::drawFrame(Renderer* renderer) {
    return drawBackground(renderer, 1);
}

}  // namespace tolvaren
