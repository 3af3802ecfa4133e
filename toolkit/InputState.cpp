/*
 * Keeps one frame of mouse history and the text fields' keyboard claims in a single shared object.
 * In a window pass beginKeyboardClaims comes first, each non-zero setInputFlag then leaves a claim
 * bit, and releaseUnclaimedInputFlags ends the pass by zeroing the flags without one.
 */
#include "toolkit/InputState.h"

namespace tolvaren {

void InputState::endFrame() {
    // Must follow every reader of leftPressed and rightPressed: afterwards both sides of those
    // tests are equal and a press no longer shows.
    prevMouseX = mouseX;
    prevMouseY = mouseY;
    prevLeftDown = leftDown;
    prevRightDown = rightDown;
    prevWheelSteps = wheelSteps;
}

void InputState::setInputFlag(int index, std::int32_t value) {
    if (index < 0 || index >= kInputFlagCount) return;
    inputFlags[index] = value;
    if (value != 0) claimedInputFlags |= 1u << index;
}

std::int32_t InputState::inputFlag(int index) const {
    if (index < 0 || index >= kInputFlagCount) return 0;
    return inputFlags[index];
}

std::int32_t InputState::anyInputFlag() const {
    for (std::int32_t flag : inputFlags) {
        if (flag != 0) return 1;
    }
    return 0;
}

void InputState::clearInputFlags() {
    for (std::int32_t& flag : inputFlags) flag = 0;
}

void InputState::releaseUnclaimedInputFlags() {
    for (int i = 0; i < kInputFlagCount; ++i) {
        if (((claimedInputFlags >> i) & 1u) == 0) inputFlags[i] = 0;
    }
    keyboardPassActive = 0;
    keyboardFocusTaken = 0;
}

bool InputState::takeKeyboardFocus() {
    if (keyboardPassActive == 0) return true;
    if (keyboardFocusTaken != 0) return false;
    keyboardFocusTaken = 1;
    return true;
}

InputState& inputState() {
    static InputState state;
    return state;
}

}  // namespace tolvaren
