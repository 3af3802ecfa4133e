#include "npc/GuideBookWindow.h"

namespace tolvaren {

GuideBookWindow::GuideBookWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

GuideBookWindow::~GuideBookWindow() = default;

std::int32_t GuideBookWindow::loadGuide([[maybe_unused]] std::int32_t entry,
                                        [[maybe_unused]] std::int32_t page) {
    return 0;
}

// The skin alone: the window's contents come with its own subsystem.
std::int32_t GuideBookWindow::drawFrame(Renderer* renderer) { return drawBackground(renderer, 1); }

}  // namespace tolvaren
