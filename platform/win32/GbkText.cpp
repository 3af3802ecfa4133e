/*
 * Converts between code-page bytes and UTF-16 by measuring first and then filling a string of that
 * size. Null or empty text, or a failed measurement, gives an empty string.
 */
#include "platform/win32/GbkText.h"

#include <windows.h>

namespace tolvaren::platform::win32 {

std::wstring GbkText::toWide(const char* text, int len, unsigned codePage) {
    if (text == nullptr || len == 0) return {};
    // The terminator is not counted, so it does not end up in the result.
    if (len < 0) len = lstrlenA(text);
    const int n = MultiByteToWideChar(codePage, 0, text, len, nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text, len, out.data(), n);
    return out;
}

std::string GbkText::fromWide(const wchar_t* text, int len, unsigned codePage) {
    if (text == nullptr || len == 0) return {};
    if (len < 0) len = lstrlenW(text);
    const int n = WideCharToMultiByte(codePage, 0, text, len, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, text, len, out.data(), n, nullptr, nullptr);
    return out;
}

int GbkText::fitLength(const char* text, int len, int limit, unsigned codePage) {
    int n = 0;
    while (n < len) {
        // A lead byte at the very end has no partner and counts as one byte. With 61 D6 D0 and a
        // limit of 2, the pair would reach 3, so the result is 1.
        const bool lead = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[n])) && n + 1 < len;
        const int step = lead ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    return n;
}

}  // namespace tolvaren::platform::win32
