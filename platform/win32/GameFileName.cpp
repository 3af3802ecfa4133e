/*
 * Checks that a game file name stays inside its folder, then converts it from GBK to UTF-16. The
 * checks run on the original bytes, before any conversion.
 */
#include "platform/win32/GameFileName.h"

#include <windows.h>

#include <string_view>

#include "platform/DeviceName.h"
#include "platform/TextScan.h"
#include "platform/win32/GbkText.h"

namespace tolvaren::platform::win32 {

bool GameFileName::isInsideFolder(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    const std::string_view text(name);
    if (text[0] == '\\' || text[0] == '/' || TextScan::find(text, ':') != TextScan::npos) return false;
    std::size_t start = 0;
    // Runs one step past the last byte so that the final part is checked too: in "a\.." the part
    // starting at 2 is compared when i reaches 4.
    for (std::size_t i = 0; i <= text.size();) {
        if (i < text.size() && text[i] != '\\' && text[i] != '/') {
            i += TextScan::characterBytes(text, i);
            continue;
        }
        if (text.substr(start, i - start) == "..") return false;
        start = ++i;
    }
    return true;
}

bool GameFileName::widePath(const char* name, std::wstring* out) {
    out->clear();
    if (!isInsideFolder(name) || DeviceName::inPath(name)) return false;
    // Strict, so that no byte is dropped or guessed into another name.
    const int length = lstrlenA(name);
    // The first call only measures; the length leaves out the terminator, so n does too.
    const int n = MultiByteToWideChar(GbkText::kGbk, MB_ERR_INVALID_CHARS, name, length, nullptr, 0);
    if (n <= 0) return false;
    out->resize(static_cast<std::size_t>(n));
    return MultiByteToWideChar(GbkText::kGbk, MB_ERR_INVALID_CHARS, name, length, out->data(), n) == n;
}

}  // namespace tolvaren::platform::win32
