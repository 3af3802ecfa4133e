// The keyboard as the game polls it: the asynchronous key state and the foreground window.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "platform/VirtualKeys.h"

namespace tolvaren::platform {

// GetAsyncKeyState: the top bit (0x8000) is set while the key is down; 0 for a key outside
// 1..255.
std::int16_t getAsyncKeyState(int virtualKey);

// GetForegroundWindow: the window in front; null when none is.
WindowHandle getForegroundWindow();

}  // namespace tolvaren::platform
