#include "platform/win32/WindowProcedures.h"

#include <unordered_map>

#include "platform/win32/Handles.h"

namespace tolvaren::platform::win32 {

namespace {

struct Entry {
    WNDPROC classProcedure = nullptr;
    WindowProc procedure = nullptr;
};

std::unordered_map<HWND, Entry>& entries() {
    static std::unordered_map<HWND, Entry> table;
    return table;
}

LResult classProcedure(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    auto it = entries().find(hwndOf(window));
    if (it == entries().end()) return DefWindowProcA(hwndOf(window), message, wParam, lParam);
    return CallWindowProcA(it->second.classProcedure, hwndOf(window), message, wParam, lParam);
}

LRESULT CALLBACK router(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = entries().find(window);
    if (it == entries().end()) return DefWindowProcA(window, message, wParam, lParam);
    const WNDPROC original = it->second.classProcedure;
    WindowProc procedure = it->second.procedure;
    LRESULT result = procedure != nullptr ? procedure(windowOf(window), message, wParam, lParam)
                                          : CallWindowProcA(original, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        entries().erase(window);
    }
    return result;
}

}  // namespace

void WindowProcedures::adopt(HWND window) {
    if (window == nullptr || adopted(window)) return;
    Entry entry;
    entry.procedure = &classProcedure;
    entry.classProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    entries()[window] = entry;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&router));
}

bool WindowProcedures::adopted(HWND window) { return entries().count(window) != 0; }

WindowProc WindowProcedures::current(HWND window) {
    auto it = entries().find(window);
    return it != entries().end() ? it->second.procedure : nullptr;
}

WindowProc WindowProcedures::replace(HWND window, WindowProc procedure) {
    auto it = entries().find(window);
    if (it == entries().end()) return nullptr;
    WindowProc previous = it->second.procedure;
    it->second.procedure = procedure;
    return previous;
}

}  // namespace tolvaren::platform::win32
