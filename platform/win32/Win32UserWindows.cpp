/*
 * Creates and drives windows through the wide system calls while callers keep their texts in GBK.
 * createWindowEx hands each new window to WindowProcedures, and from then on sendMessage and the
 * procedure index of getWindowLongPtr and setWindowLongPtr work with the procedure recorded there,
 * not with the one the system holds. Many calls check isWindow first, so a null or dead handle
 * gives a zero result.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "platform/UserWindows.h"
#include "platform/win32/Handles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowProcedures.h"

namespace tolvaren::platform {

using win32::hwndOf;
using win32::WideText;
using win32::WindowProcedures;
using win32::windowOf;

WindowHandle createWindowEx(std::uint32_t exStyle, const char* className, const char* windowName,
                            std::uint32_t style, int x, int y, int width, int height,
                            WindowHandle parent, std::uintptr_t menu, ModuleHandle instance,
                            void* param) {
    if (className == nullptr) return nullptr;
    // Wide windows: their texts are converted with the module's code page, not the system's.
    const std::wstring wideClass = WideText::fromGbk(className, 256);
    const std::wstring wideName = WideText::fromGbk(windowName != nullptr ? windowName : "", 4096);
    // A null name stays null instead of becoming an empty text. The messages sent during creation
    // arrive before the window is adopted, so the module's procedures do not see them.
    HWND window = CreateWindowExW(exStyle, wideClass.c_str(), windowName != nullptr ? wideName.c_str() : nullptr,
                                  style, x, y, width, height, hwndOf(parent), reinterpret_cast<HMENU>(menu),
                                  instance != nullptr ? win32::hmoduleOf(instance) : GetModuleHandleW(nullptr),
                                  param);
    if (window == nullptr) return nullptr;
    // The module's procedures are of its own convention; the router stands between.
    WindowProcedures::adopt(window);
    return windowOf(window);
}

bool destroyWindow(WindowHandle window) { return DestroyWindow(hwndOf(window)) != 0; }

bool isWindow(WindowHandle window) { return window != nullptr && IsWindow(hwndOf(window)) != 0; }

bool showWindow(WindowHandle window, int command) {
    // The result tells whether the window was visible before the call, not whether the call
    // worked.
    return ShowWindow(hwndOf(window), command) != 0;
}

bool isWindowVisible(WindowHandle window) { return IsWindowVisible(hwndOf(window)) != 0; }

bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
    return MoveWindow(hwndOf(window), x, y, width, height, repaint ? TRUE : FALSE) != 0;
}

LResult sendMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    if (!isWindow(window)) return 0;
    return WindowProcedures::send(hwndOf(window), message, wParam, lParam);
}

LResult callWindowProc(WindowProc procedure, WindowHandle window, std::uint32_t message,
                       WParam wParam, LParam lParam) {
    // Called directly, with no conversion: the procedure is of the module's convention, like the
    // values getWindowLongPtr returns for kGwlpWndProc.
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    return WindowProcedures::defaultProcedure(hwndOf(window), message, wParam, lParam);
}

LParam getWindowLongPtr(WindowHandle window, int index) {
    if (!isWindow(window)) return 0;
    switch (index) {
    case kGwlpWndProc:
        // Only the module's own windows have procedures it can call.
        return procedureValue(WindowProcedures::current(hwndOf(window)));
    case kGwlpHInstance:
    case kGwlStyle:
        return GetWindowLongPtrW(hwndOf(window), index);
    default:
        return 0;
    }
}

LParam setWindowLongPtr(WindowHandle window, int index, LParam value) {
    if (!isWindow(window)) return 0;
    switch (index) {
    case kGwlpWndProc:
        // Returns the previous procedure so that the new one can chain to it through
        // callWindowProc. The system's own procedure for the window is left alone, and a window
        // that was not adopted gives 0.
        return procedureValue(WindowProcedures::replace(hwndOf(window), procedureOf(value)));
    case kGwlStyle:
        return SetWindowLongPtrW(hwndOf(window), index, value);
    default:
        return 0;
    }
}

WindowHandle setFocus(WindowHandle window) {
    // A null or dead handle becomes null, which takes the keyboard focus away from every window of
    // the thread.
    return windowOf(SetFocus(isWindow(window) ? hwndOf(window) : nullptr));
}

WindowHandle getFocus() { return windowOf(GetFocus()); }

int getWindowText(WindowHandle window, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    if (!isWindow(window)) return 0;
    const std::wstring text = WideText::windowText(hwndOf(window), nullptr);
    const std::string bytes = WideText::toGbk(text.data(), text.size());
    // One byte is kept for the terminator. The room goes from bytes to units and back, so that n
    // falls between characters: with size 4, a one-byte character followed by two two-byte ones
    // gives 3 bytes, 2 units and n = 3.
    const auto n = static_cast<int>(WideText::bytesBefore(
        text, WideText::unitsBefore(text, static_cast<std::uint32_t>(size - 1))));
    std::copy(bytes.data(), bytes.data() + n, buffer);
    buffer[n] = '\0';
    return n;
}

bool setWindowText(WindowHandle window, const char* text) {
    if (!isWindow(window)) return false;
    const std::wstring wide = WideText::fromGbk(text != nullptr ? text : "", 65536);
    return SetWindowTextW(hwndOf(window), wide.c_str()) != 0;
}

bool getCaretPos(Point* point) {
    // GetFocus sees only the calling thread's windows; with no focus there, no caret position is
    // reported.
    if (point == nullptr || GetFocus() == nullptr) return false;
    POINT p{};
    if (!GetCaretPos(&p)) return false;
    point->x = p.x;
    point->y = p.y;
    return true;
}

}  // namespace tolvaren::platform
