#include "hud/CompanionFrameA.h"

namespace tolvaren {

CompanionFrameA::CompanionFrameA(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CompanionFrameA::~CompanionFrameA() = default;

// The skin alone: the window's contents come with its own subsystem.
std::int32_t CompanionFrameA::drawFrame(Renderer* renderer) { return drawBackground(renderer, 1); }

}  // namespace tolvaren
