// The asynchronous key state and the foreground window of the soft back end: whatever the host
// (or a test) last said through the hooks.
#include "platform/Keyboard.h"

#include <array>
#include <cstddef>

namespace tolvaren::platform {

namespace {

constexpr int kKeyCount = 256;

struct KeyboardState {
    std::array<bool, kKeyCount> down{};
    WindowHandle foreground = nullptr;
};

// Built on first use, so that it is ready for static initialisers and never destroyed.
KeyboardState& keyboard() {
    static KeyboardState* state = new KeyboardState;
    return *state;
}

bool validKey(int virtualKey) { return virtualKey >= 1 && virtualKey < kKeyCount; }

}  // namespace

std::int16_t getAsyncKeyState(int virtualKey) {
    if (!validKey(virtualKey)) return 0;
    return keyboard().down[static_cast<std::size_t>(virtualKey)] ? static_cast<std::int16_t>(0x8000)
                                                                  : std::int16_t{0};
}

WindowHandle getForegroundWindow() { return keyboard().foreground; }

namespace soft {

void setKeyDown(int virtualKey, bool down) {
    if (!validKey(virtualKey)) return;
    keyboard().down[static_cast<std::size_t>(virtualKey)] = down;
}

void releaseAllKeys() { keyboard().down.fill(false); }

void setForegroundWindow(WindowHandle window) { keyboard().foreground = window; }

}  // namespace soft

}  // namespace tolvaren::platform
