#include "hud/CompanionFrameB.h"

namespace tolvaren {

CompanionFrameB::CompanionFrameB(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CompanionFrameB::~CompanionFrameB() = default;

// The skin alone: the window's contents come with its own subsystem.
std::int32_t CompanionFrameB::drawFrame(Renderer* renderer) { return drawBackground(renderer, 1); }

}  // namespace tolvaren
