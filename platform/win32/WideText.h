// The module's GBK bytes over a wide window: texts converted a UTF-16 unit at a time with code
// page 936, whatever the system's code page, so that byte positions and unit positions map one
// to one and a text read back is the bytes written.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tolvaren::platform::win32 {

class WideText {
public:
    // Bytes of one unit in GBK: 1 or 2; 0 for a unit GBK has no character for.
    static int unitBytes(wchar_t unit);
    // The unit's GBK bytes (none when it has no character); returns their count.
    static int unitToGbk(wchar_t unit, char (&out)[2]);
    // One GBK character (one or two bytes) as a unit; 0 when it is none.
    static wchar_t gbkToUnit(const char* bytes, int count);
    // Units with no GBK character are left out.
    static std::string toGbk(const wchar_t* text, std::size_t units);
    // At most limit bytes; a two-byte character is never split.
    static std::wstring fromGbk(const char* text, std::size_t limit);
    // The GBK byte offset of a unit offset, and the unit offset of a byte offset (a byte inside
    // a two-byte character counts as its start).
    static std::uint32_t bytesBefore(const std::wstring& text, std::uint32_t units);
    static std::uint32_t unitsBefore(const std::wstring& text, std::uint32_t bytes);
    // A window's text through the given procedure (null: the window's own).
    static std::wstring windowText(HWND window, WNDPROC procedure);
};

}  // namespace tolvaren::platform::win32
