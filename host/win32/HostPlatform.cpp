#include "host/HostPlatform.h"
#include "host/win32/ModuleClock.h"
#include "platform/UserWindows.h"

#include <windows.h>
#include <imm.h>

#include <cstring>
#include <string>

namespace tolvaren::host {

// The system draws with its own fonts.
void HostPlatform::useBuiltinFont() {}

int HostPlatform::textPixelReach() { return 3; }

void HostPlatform::setGameFolder(const std::string&) {}

void HostPlatform::startClock(std::uint32_t ticks) { ModuleClock::set(ticks); }

namespace {

bool isKeyboardInput(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

}  // namespace

void HostPlatform::advanceClock(std::uint32_t milliseconds) {
    // A frame's time on the module's clock, or the system's for a module loaded by another
    // host; the window's messages are handled meanwhile, as a game loop would.
    MSG msg;
    auto pump = [&] {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The keys the host injects (setKey) only set the system's key state: the host
            // hands the focused field each key it presses itself, as the soft back end's host
            // does, so the system's own messages for them would make every key two.
            if (isKeyboardInput(msg.message)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    if (ModuleClock::installed()) {
        pump();
        ModuleClock::advance(milliseconds);
        return;
    }
    const DWORD end = GetTickCount() + milliseconds;
    do {
        pump();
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

namespace {

// The lead byte of a two-byte GBK character, until its trail comes.
int pendingLead = -1;

std::wstring wideOf(const char* gbk) {
    std::wstring out;
    if (gbk == nullptr) return out;
    const int bytes = lstrlenA(gbk);
    const int n = MultiByteToWideChar(936, 0, gbk, bytes, nullptr, 0);
    if (n <= 0) return out;
    out.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(936, 0, gbk, bytes, out.data(), n);
    return out;
}

}  // namespace

void HostPlatform::sendChar(platform::WindowHandle field, std::uint8_t byte) {
    // The keyboard gives a wide window whole characters: a GBK pair becomes one WM_CHAR.
    HWND h = reinterpret_cast<HWND>(field);
    if (pendingLead >= 0) {
        const char pair[2] = {static_cast<char>(pendingLead), static_cast<char>(byte)};
        pendingLead = -1;
        wchar_t unit = 0;
        if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, pair, 2, &unit, 1) == 1) {
            SendMessageW(h, WM_CHAR, unit, 1);
            return;
        }
    }
    if (byte >= 0x81 && byte != 0xFF) {
        pendingLead = byte;
        return;
    }
    wchar_t unit = byte;
    if (byte >= 0x80) {
        const char single = static_cast<char>(byte);
        if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, &single, 1, &unit, 1) != 1) return;
    }
    SendMessageW(h, WM_CHAR, unit, 1);
}

void HostPlatform::sendKey(platform::WindowHandle field, int virtualKey, bool down) {
    HWND h = reinterpret_cast<HWND>(field);
    if (!down) {
        SendMessageW(h, WM_KEYUP, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(0xC0000001u));
        return;
    }
    SendMessageW(h, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
    const bool hasChar = virtualKey == VK_BACK || virtualKey == VK_TAB || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE;
    if (hasChar && GetFocus() == h) SendMessageW(h, WM_CHAR, static_cast<WPARAM>(virtualKey), 1);
}

// The system's input method, told what to compose; the cursor is its own.
bool HostPlatform::compose(platform::WindowHandle field, const char* gbk, int) {
    HWND h = reinterpret_cast<HWND>(field);
    HIMC imc = ImmGetContext(h);
    if (imc == nullptr) return false;
    const std::wstring text = wideOf(gbk);
    const BOOL set = ImmSetCompositionStringW(imc, SCS_SETSTR, const_cast<wchar_t*>(text.c_str()),
                                              static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr, 0);
    ImmReleaseContext(h, imc);
    return set != 0;
}

namespace {
// Completes or cancels the field's open composition, as its input method would.
bool endComposition(platform::WindowHandle field, DWORD how) {
    HWND h = reinterpret_cast<HWND>(field);
    HIMC imc = ImmGetContext(h);
    if (imc == nullptr) return false;
    const BOOL done = ImmNotifyIME(imc, NI_COMPOSITIONSTR, how, 0);
    ImmReleaseContext(h, imc);
    return done != 0;
}
}  // namespace

bool HostPlatform::commit(platform::WindowHandle field, const char* gbk) {
    return compose(field, gbk, 0) && endComposition(field, CPS_COMPLETE);
}

bool HostPlatform::cancelComposition(platform::WindowHandle field) { return endComposition(field, CPS_CANCEL); }

bool HostPlatform::setClipboard(const std::string& gbk) {
    const std::wstring text = wideOf(gbk.c_str());
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (memory == nullptr) return false;
    if (void* at = GlobalLock(memory)) {
        std::memcpy(at, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
    }
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it took it.
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!set) GlobalFree(memory);
    CloseClipboard();
    return set;
}

void HostPlatform::sendPaste(platform::WindowHandle field) {
    SendMessageW(reinterpret_cast<HWND>(field), WM_PASTE, 0, 0);
}

void HostPlatform::setSelection(platform::WindowHandle field, int from, int to) {
    // Through the platform, which counts the module's bytes in the control's characters.
    platform::sendMessage(field, platform::kEmSetSel, static_cast<platform::WParam>(from),
                          static_cast<platform::LParam>(to));
}

}  // namespace tolvaren::host
