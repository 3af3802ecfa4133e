/*
 * Reads the input method's composition as GBK for the module and tells it where the caret is
 * drawn. Text is fetched as UTF-16 by compositionText and converted through WideText, which also
 * turns the cursor into a byte position. A context from immGetContext is to be given back through
 * immReleaseContext with the same window. setDrawnCaret passes the caret's place on to
 * InputMethodWindows.
 */
#include <windows.h>
#include <imm.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/InputMethod.h"
#include "platform/win32/GbkText.h"
#include "platform/win32/Handles.h"
#include "platform/win32/InputMethodWindows.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowProcedures.h"

namespace tolvaren::platform {

namespace {

HIMC himcOf(InputContext context) { return reinterpret_cast<HIMC>(context); }

std::wstring compositionText(HIMC imc, DWORD index) {
    // The first call asks for the size in bytes and the second fills the buffer. Errors come back
    // negative, so they and an empty composition both give an empty text.
    const LONG bytes = ImmGetCompositionStringW(imc, index, nullptr, 0);
    if (bytes <= 0) return {};
    // The extra unit keeps the buffer large enough if the byte count is odd: 5 bytes give 2 + 1
    // units, or 6 bytes.
    std::vector<wchar_t> text(static_cast<std::size_t>(bytes) / sizeof(wchar_t) + 1, L'\0');
    const LONG got = ImmGetCompositionStringW(imc, index, text.data(), static_cast<DWORD>(bytes));
    if (got <= 0) return {};
    return std::wstring(text.data(), static_cast<std::size_t>(got) / sizeof(wchar_t));
}

}  // namespace

InputContext immGetContext(WindowHandle window) {
    return reinterpret_cast<InputContext>(ImmGetContext(win32::hwndOf(window)));
}

bool immReleaseContext(WindowHandle window, InputContext context) {
    return ImmReleaseContext(win32::hwndOf(window), himcOf(context)) != 0;
}

std::int32_t immGetCompositionString(InputContext context, std::uint32_t index, void* buffer,
                                     std::uint32_t size) {
    if (context == nullptr) return -1;
    if (index == kGcsCursorPos) {
        // The input method counts characters; the module counts GBK bytes.
        const LONG cursor = ImmGetCompositionStringW(himcOf(context), GCS_CURSORPOS, nullptr, 0);
        // A negative cursor is the input method's error code and is passed on as it is.
        if (cursor < 0) return cursor;
        const std::wstring text = compositionText(himcOf(context), GCS_COMPSTR);
        // Text and cursor are read by separate calls, so the cursor is held to the text's length.
        // With two two-byte characters before it, a cursor of 2 becomes byte 4.
        const int chars = static_cast<int>(text.size()) < cursor ? static_cast<int>(text.size()) : cursor;
        return static_cast<std::int32_t>(win32::WideText::bytesBefore(text, static_cast<std::uint32_t>(chars)));
    }
    // The index goes on to the system unchanged, so these constants must have the system's values.
    if (index != kGcsCompStr && index != kGcsResultStr) return -1;
    const std::wstring text = compositionText(himcOf(context), index);
    // Converted as the fields' texts are, so the result shown is the result typed.
    const std::string bytes = win32::WideText::toGbk(text.data(), text.size());
    // A size of 0 asks for the byte count, which includes no terminator.
    if (size == 0) return static_cast<std::int32_t>(bytes.size());
    if (buffer == nullptr) return -1;
    const int n = win32::GbkText::fitLength(bytes.data(), static_cast<int>(bytes.size()),
                                            static_cast<int>(size));
    // No terminator is written either; the returned n is the caller's only measure of the text.
    std::memcpy(buffer, bytes.data(), static_cast<std::size_t>(n));
    return n;
}

bool immNotifyIme(InputContext context, std::uint32_t action, std::uint32_t index,
                  std::uint32_t value) {
    return ImmNotifyIME(himcOf(context), action, index, value) != 0;
}

bool setDrawnCaret(WindowHandle field, int x, int y, int height) {
    const HWND control = win32::hwndOf(field);
    // Only the module's own controls: their places are forgotten when they go.
    if (field == nullptr || !win32::WindowProcedures::adopted(control)) return false;
    // x and y are in the client pixels of the control's parent. The place is stored even without
    // the focus, for follow to apply later.
    win32::InputMethodWindows::place(control, x, y, height);
    return true;
}

}  // namespace tolvaren::platform
