/*
 * The two single-unit conversions carry the rest: unitBytes and toGbk go through unitToGbk, the
 * offset functions add up unitBytes, and fromGbk steps through its bytes with gbkToUnit. A unit
 * without a GBK form counts as zero bytes in both the converted text and the offsets, so the two
 * agree. windowText stands apart and reads a control's text as UTF-16. No state is kept between
 * calls.
 */
#include "platform/win32/WideText.h"

#include <vector>

#include "platform/win32/GbkText.h"

namespace tolvaren::platform::win32 {

int WideText::unitToGbk(wchar_t unit, char (&out)[2]) {
    if (unit < 0x80) {
        out[0] = static_cast<char>(unit);
        return 1;
    }
    // Surrogates stand for characters GBK does not have.
    if (unit >= 0xD800 && unit <= 0xDFFF) return 0;
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(GbkText::kGbk, WC_NO_BEST_FIT_CHARS, &unit, 1, out, 2, nullptr,
                                      &usedDefault);
    return n > 0 && n <= 2 && !usedDefault ? n : 0;
}

int WideText::unitBytes(wchar_t unit) {
    char bytes[2];
    return unitToGbk(unit, bytes);
}

wchar_t WideText::gbkToUnit(const char* bytes, int count) {
    if (bytes == nullptr || count < 1 || count > 2) return 0;
    if (count == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) return static_cast<wchar_t>(bytes[0]);
    wchar_t unit = 0;
    const int n = MultiByteToWideChar(GbkText::kGbk, MB_ERR_INVALID_CHARS, bytes, count, &unit, 1);
    return n == 1 ? unit : 0;
}

std::string WideText::toGbk(const wchar_t* text, std::size_t units) {
    std::string out;
    if (text == nullptr) return out;
    out.reserve(units * 2);
    for (std::size_t i = 0; i < units; ++i) {
        char bytes[2];
        const int n = unitToGbk(text[i], bytes);
        out.append(bytes, static_cast<std::size_t>(n));
    }
    return out;
}

std::wstring WideText::fromGbk(const char* text, std::size_t limit) {
    std::wstring out;
    if (text == nullptr) return out;
    std::size_t i = 0;
    while (i < limit && text[i] != '\0') {
        const auto b = static_cast<unsigned char>(text[i]);
        // A lead byte that is last within limit, or just before the terminator, is taken alone.
        // With a limit of 3 over two two-byte characters, bytes 0 and 1 form a pair, byte 2 goes
        // alone and text[3] is never read.
        const bool pair = IsDBCSLeadByteEx(GbkText::kGbk, b) && i + 1 < limit && text[i + 1] != '\0';
        const int count = pair ? 2 : 1;
        const wchar_t unit = gbkToUnit(text + i, count);
        if (unit != 0) out.push_back(unit);
        // The step is taken even when nothing converted, so bad bytes are dropped and the loop
        // still ends.
        i += static_cast<std::size_t>(count);
    }
    return out;
}

std::uint32_t WideText::bytesBefore(const std::wstring& text, std::uint32_t units) {
    std::uint32_t bytes = 0;
    for (std::size_t i = 0; i < units && i < text.size(); ++i)
        bytes += static_cast<std::uint32_t>(unitBytes(text[i]));
    return bytes;
}

std::uint32_t WideText::unitsBefore(const std::wstring& text, std::uint32_t bytes) {
    std::uint32_t at = 0;
    std::uint32_t units = 0;
    while (units < text.size()) {
        const auto step = static_cast<std::uint32_t>(unitBytes(text[units]));
        // For a letter followed by a two-byte character, byte 2 gives unit 1, since 1 + 2 passes
        // 2, while byte 3 gives unit 2. A unit of zero bytes never passes the limit, so those at
        // the boundary are counted in.
        if (at + step > bytes) break;
        at += step;
        ++units;
    }
    return units;
}

std::wstring WideText::windowText(HWND window, WNDPROC procedure) {
    // Calling a given procedure directly goes round whatever procedure the window has now.
    auto call = [&](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return procedure != nullptr ? CallWindowProcW(procedure, window, message, wParam, lParam)
                                    : SendMessageW(window, message, wParam, lParam);
    };
    const LRESULT length = call(WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) return {};
    // WM_GETTEXT takes a size that includes the terminator but returns a count without it.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = call(WM_GETTEXT, static_cast<WPARAM>(buffer.size()), reinterpret_cast<LPARAM>(buffer.data()));
    if (got <= 0) return {};
    return std::wstring(buffer.data(), static_cast<std::size_t>(got < length ? got : length));
}

}  // namespace tolvaren::platform::win32
