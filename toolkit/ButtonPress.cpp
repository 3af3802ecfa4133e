/*
 * Feeds the shared input state's mouse point and left button to trackButton.
 */
#include "toolkit/ButtonPress.h"

#include "toolkit/InputState.h"

namespace tolvaren {

std::int32_t track(Button& button) {
    const InputState& in = inputState();
    return trackButton(button, in.mouseX, in.mouseY, in.leftDown);
}

}  // namespace tolvaren
