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

platform::WindowHandle HostPlatform::focusedField() {
    return reinterpret_cast<platform::WindowHandle>(GetFocus());
}

void HostPlatform::sendChar(platform::WindowHandle field, std::uint8_t byte) {
    SendMessageA(reinterpret_cast<HWND>(field), WM_CHAR, byte, 1);
}

void HostPlatform::sendKey(platform::WindowHandle field, int virtualKey, bool down) {
    HWND h = reinterpret_cast<HWND>(field);
    if (!down) {
        SendMessageA(h, WM_KEYUP, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(0xC0000001u));
        return;
    }
    SendMessageA(h, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
    const bool hasChar = virtualKey == VK_BACK || virtualKey == VK_TAB || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE;
    if (hasChar && GetFocus() == h) SendMessageA(h, WM_CHAR, static_cast<WPARAM>(virtualKey), 1);
}

// The system's own input method composes in the window; a host does not drive it.
bool HostPlatform::compose(platform::WindowHandle, const char*, int) { return false; }

bool HostPlatform::commit(platform::WindowHandle, const char*) { return false; }

}  // namespace tolvaren::host
