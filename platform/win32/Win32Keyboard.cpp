/*
 * Passes key state and foreground window queries to the system; key codes outside 1 to 255 give 0
 * without a call.
 */
#include <windows.h>

#include "platform/Keyboard.h"
#include "platform/win32/Handles.h"

namespace tolvaren::platform {

std::int16_t getAsyncKeyState(int virtualKey) {
    if (virtualKey < 1 || virtualKey > 255) return 0;
    return static_cast<std::int16_t>(GetAsyncKeyState(virtualKey));
}

WindowHandle getForegroundWindow() { return win32::windowOf(GetForegroundWindow()); }

}  // namespace tolvaren::platform
