#include "platform/soft/SoftKeyboard.h"

#include <array>

#include "platform/Keyboard.h"

namespace tolvaren::platform::soft {
namespace {

struct KeyboardState {
    std::array<bool, 256> down{};
    WindowHandle foreground = nullptr;
};

KeyboardState& keyboard() {
    // Never torn down: a module being unloaded may still poll.
    static KeyboardState* state = new KeyboardState();
    return *state;
}

bool validKey(int virtualKey) { return virtualKey >= 1 && virtualKey <= 255; }

}  // namespace

void setKeyDown(int virtualKey, bool down) {
    if (validKey(virtualKey)) keyboard().down[static_cast<std::size_t>(virtualKey)] = down;
}

bool isKeyDown(int virtualKey) {
    return validKey(virtualKey) && keyboard().down[static_cast<std::size_t>(virtualKey)];
}

void releaseAllKeys() { keyboard().down.fill(false); }

void setForegroundWindow(WindowHandle window) { keyboard().foreground = window; }

}  // namespace tolvaren::platform::soft

namespace tolvaren::platform {

std::int16_t getAsyncKeyState(int virtualKey) {
    return soft::isKeyDown(virtualKey) ? static_cast<std::int16_t>(-0x8000) : std::int16_t{0};
}

WindowHandle getForegroundWindow() { return soft::keyboard().foreground; }

}  // namespace tolvaren::platform
