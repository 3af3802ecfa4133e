/*
 * Runs both arrows through one loop over a small table that pairs each button with its held cell
 * and its signed step, so the two react alike. The caller owns the index: it adds the returned
 * step and keeps the result in range itself.
 */
#include "npc/TravelArrows.h"

#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace {

using platform::Rect;

constexpr int kArrowSheet = 93;
constexpr Rect kLeftHeld{0, 0, 34, 34};
constexpr Rect kRightHeld{34, 0, 68, 34};

}  // namespace

std::int32_t trackTravelArrows(Renderer* renderer, WindowBase& window, Button& left, Button& right) {
    const InputState& in = inputState();
    struct Arrow {
        Button& button;
        const Rect& heldCell;
        std::int32_t step;
    };
    std::int32_t step = 0;
    for (const Arrow& a : {Arrow{left, kLeftHeld, -1}, Arrow{right, kRightHeld, 1}}) {
        const std::int32_t state = trackButton(a.button, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kPressed) {
            // Only the sprite needs a renderer.
            if (renderer != nullptr)
                renderer->addSprite(a.button.x, a.button.y, renderer->imageSlot(kArrowSheet), &a.heldCell);
            window.setDragging(0);
        } else if (state == Button::kClicked) {
            // The steps are summed, so two clicks in one frame would cancel to 0.
            step += a.step;
            playClickSound();
        }
    }
    return step;
}

}  // namespace tolvaren
