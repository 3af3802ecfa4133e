// Conversions between the module's code-page bytes and the system's UTF-16, bounded.
#pragma once

#include <string>

namespace tolvaren::platform::win32 {

class GbkText {
public:
    static constexpr unsigned kGbk = 936;

    // len bytes of text in codePage (len < 0: up to the terminator) as UTF-16.
    static std::wstring toWide(const char* text, int len, unsigned codePage = kGbk);
    // UTF-16 as bytes in codePage.
    static std::string fromWide(const wchar_t* text, int len, unsigned codePage = kGbk);
    // The longest prefix of text (len bytes in codePage) that fits limit bytes without cutting
    // a two-byte character.
    static int fitLength(const char* text, int len, int limit, unsigned codePage = kGbk);
};

}  // namespace tolvaren::platform::win32
