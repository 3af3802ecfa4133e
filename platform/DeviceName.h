// DOS device names (CON, PRN, AUX, NUL, COM1-9, LPT1-9): the system opens the device for any of
// them, in any folder and with any extension, so no file name built from outside input may
// carry one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/TextScan.h"

namespace tolvaren::platform {

class DeviceName {
public:
    // One part of a path (no separator): its name before the first '.', less trailing spaces,
    // is a device name in any case.
    static constexpr bool isDevice(const char* part, std::size_t length) {
        if (part == nullptr) return false;
        std::size_t base = 0;
        while (base < length && part[base] != '.' && part[base] != '\0') ++base;
        while (base > 0 && part[base - 1] == ' ') --base;
        if (base == 3) {
            for (const char* name : {"CON", "PRN", "AUX", "NUL"})
                if (sameLetters(part, name, 3)) return true;
            return false;
        }
        if (base == 4 && part[3] >= '1' && part[3] <= '9')
            return sameLetters(part, "COM", 3) || sameLetters(part, "LPT", 3);
        return false;
    }

    // Whether any part of a game file name ('\' or '/' between parts, never the second byte of
    // a character) is a device name.
    static constexpr bool inPath(const char* path) {
        if (path == nullptr) return false;
        const std::string_view text(path);
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); i += TextScan::characterBytes(text, i)) {
            if (text[i] == '\\' || text[i] == '/') {
                if (isDevice(path + start, i - start)) return true;
                start = i + 1;
            }
        }
        return isDevice(path + start, text.size() - start);
    }

private:
    static constexpr bool sameLetters(const char* text, const char* upper, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            char c = text[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != upper[i]) return false;
        }
        return true;
    }
};

}  // namespace tolvaren::platform
