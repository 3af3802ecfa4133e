/*
 * Holds a table of pressed keys and a foreground window, which setters fill and the platform's
 * polling calls read back. Both live in one state object made on first use, so calls need no
 * set-up and start with every key up and no foreground window.
 */
#include "platform/soft/SoftKeyboard.h"

#include <array>

#include "platform/Keyboard.h"
#include "platform/soft/LibraryRelease.h"

namespace tolvaren::platform::soft {
namespace {

struct KeyboardState {
    std::array<bool, 256> down{};
    WindowHandle foreground = nullptr;
};

// Freed at the library's unload: a module being unloaded before it may still poll.
KeyboardState* keyboardState = nullptr;

KeyboardState& keyboard() {
    if (keyboardState == nullptr) keyboardState = new KeyboardState();
    return *keyboardState;
}

bool validKey(int virtualKey) { return virtualKey >= 1 && virtualKey <= 255; }

}  // namespace

// A call after this one builds a fresh state, so earlier key presses are lost but polling still
// works.
void releaseKeyboard() {
    delete keyboardState;
    keyboardState = nullptr;
}

void setKeyDown(int virtualKey, bool down) {
    if (validKey(virtualKey)) keyboard().down[static_cast<std::size_t>(virtualKey)] = down;
}

bool isKeyDown(int virtualKey) {
    // The range check comes first and guards the index into the 256 entries; an invalid key reads
    // as up.
    return validKey(virtualKey) && keyboard().down[static_cast<std::size_t>(virtualKey)];
}

void releaseAllKeys() { keyboard().down.fill(false); }

void setForegroundWindow(WindowHandle window) { keyboard().foreground = window; }

}  // namespace tolvaren::platform::soft

namespace tolvaren::platform {

std::int16_t getAsyncKeyState(int virtualKey) {
    // A held key sets only the top bit (0x8000, negative as a 16-bit value). The low bit stays 0,
    // so presses between two polls are not reported.
    return soft::isKeyDown(virtualKey) ? static_cast<std::int16_t>(-0x8000) : std::int16_t{0};
}

WindowHandle getForegroundWindow() { return soft::keyboard().foreground; }

}  // namespace tolvaren::platform
