// The polled input of the frame: mouse, key masks and the text fields' keyboard claims.
// One module-wide object, written by the mouse messages and the key poll, read by every window.
#pragma once

#include <cstdint>

namespace tolvaren {

class InputState {
public:
    static constexpr int kInputFlagCount = 20;

    // Key mask 1.
    static constexpr std::uint32_t kKeyEnter = 0x1u;
    static constexpr std::uint32_t kKeyF1 = 0x2u;  // F1..F12: kKeyF1 << (n - 1)
    static constexpr std::uint32_t kKeyF12 = 0x1000u;
    static constexpr std::uint32_t kKeyTab = 0x2000u;
    static constexpr std::uint32_t kKeyEsc = 0x4000u;
    static constexpr std::uint32_t kKeyCtrl = 0x8000u;
    static constexpr std::uint32_t kKeyAlt = 0x10000u;
    static constexpr std::uint32_t kKeyA = 0x20000u;
    static constexpr std::uint32_t kKeyC = 0x40000u;
    static constexpr std::uint32_t kKeyH = 0x80000u;
    static constexpr std::uint32_t kKeyM = 0x100000u;
    static constexpr std::uint32_t kKeyR = 0x200000u;
    static constexpr std::uint32_t kKeyQ = 0x400000u;
    static constexpr std::uint32_t kKeyZ = 0x800000u;
    static constexpr std::uint32_t kKeyPageUp = 0x1000000u;
    static constexpr std::uint32_t kKeyPageDown = 0x2000000u;
    static constexpr std::uint32_t kKeyF = 0x4000000u;
    static constexpr std::uint32_t kKeyS = 0x8000000u;
    static constexpr std::uint32_t kKeyX = 0x10000000u;
    static constexpr std::uint32_t kKeyV = 0x20000000u;
    static constexpr std::uint32_t kKeyT = 0x40000000u;
    static constexpr std::uint32_t kKeyU = 0x80000000u;
    // Key mask 2.
    static constexpr std::uint32_t kKeyG = 0x1u;
    static constexpr std::uint32_t kKeyW = 0x2u;
    static constexpr std::uint32_t kKeyE = 0x4u;
    static constexpr std::uint32_t kKeyK = 0x8u;
    static constexpr std::uint32_t kKeyI = 0x10u;
    static constexpr std::uint32_t kKeyD = 0x20u;
    static constexpr std::uint32_t kKeyP = 0x40u;
    static constexpr std::uint32_t kKeyHome = 0x40000000u;
    static constexpr std::uint32_t kKeyEnd = 0x80000000u;

    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::int32_t prevMouseX = 0;
    std::int32_t prevMouseY = 0;
    std::int32_t leftDown = 0;
    std::int32_t rightDown = 0;
    std::int32_t prevLeftDown = 0;
    std::int32_t prevRightDown = 0;
    // Wheel notches, one per 120 units of delta.
    std::int32_t wheelSteps = 0;
    std::int32_t prevWheelSteps = 0;
    // Index 0 is mask 1, index 1 mask 2.
    std::uint32_t keysHeld[2] = {};
    std::uint32_t keysPressed[2] = {};
    std::int32_t enterAlone = 0;
    std::int32_t enterLatchClosed = 0;
    // One per text field; set while that field has the keyboard.
    std::int32_t inputFlags[kInputFlagCount] = {};
    // Bit i: flag i was set since the window pass began, so its field was drawn holding the
    // keyboard in this pass.
    std::uint32_t claimedInputFlags = 0;
    // Set while the window pass runs; keyboardFocusTaken once a field drawn in it took the
    // focus. Windows draw from the top down, so the first field to claim is the front one's.
    std::int32_t keyboardPassActive = 0;
    std::int32_t keyboardFocusTaken = 0;
    // Set by the window manager while the window handling input lies under another window at
    // the mouse point: its buttons and lists then take the mouse as somewhere else, so a press
    // acts only on the window the player sees there.
    std::int32_t coveredAtMouse = 0;
    // The press epoch of the window handling input, set by the window manager for each window
    // it draws and 0 outside the pass: a button's press taken in another epoch has ended.
    std::uint32_t pressEpoch = 0;

    // Everything back to 0, as at load.
    void reset() { *this = InputState{}; }

    // Down in this frame and up at the end of the previous one.
    bool leftPressed() const { return leftDown != 0 && prevLeftDown == 0; }
    bool rightPressed() const { return rightDown != 0 && prevRightDown == 0; }

    // The end of the frame: this frame's mouse becomes the previous frame's.
    void endFrame();

    // Index outside 0..19 is ignored. A non-zero value counts as this pass's claim.
    void setInputFlag(int index, std::int32_t value);
    // 0 outside 0..19.
    std::int32_t inputFlag(int index) const;
    // 1 when any flag is non-zero.
    std::int32_t anyInputFlag() const;
    void clearInputFlags();
    // The window pass: claims start afresh before any window draws; once every window has
    // drawn, a flag that no field claimed in the pass is cleared, whatever took its field off
    // the screen.
    void beginKeyboardClaims() {
        claimedInputFlags = 0;
        keyboardPassActive = 1;
        keyboardFocusTaken = 0;
    }
    void releaseUnclaimedInputFlags();
    // A field claiming the keyboard asks whether it may take the focus: in the window pass
    // only the first to ask, the one highest in the stack; outside the pass every one.
    bool takeKeyboardFocus();
};

// The module's input state.
InputState& inputState();

}  // namespace tolvaren
