#include "host/HostPlatform.h"

#include <windows.h>

namespace tolvaren::host {

void HostPlatform::startClock(std::uint32_t) {}

void HostPlatform::advanceClock(std::uint32_t milliseconds) {
    // The system's clock runs by itself: a frame takes its time, and the window's messages
    // are handled as a game loop would.
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    do {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(1);
    } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

void HostPlatform::setKey(int virtualKey, bool down) {
    if (virtualKey < 1 || virtualKey > 255) return;
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

void HostPlatform::setForeground(platform::WindowHandle window) {
    if (window != nullptr) SetForegroundWindow(reinterpret_cast<HWND>(window));
}

}  // namespace tolvaren::host
