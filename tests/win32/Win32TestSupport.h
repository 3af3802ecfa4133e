// Helpers of the Windows tests: where the module is, and screenshots read back.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "support/ScreenProbes.h"

namespace tolvaren::win32test {

// The test program's folder, with its trailing separator.
inline std::string programFolder() {
    char buf[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string p(buf, n);
    const std::size_t slash = p.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}

// The module beside the test program.
inline std::string modulePath() { return programFolder() + TOLVAREN_MODULE_NAME; }

// A screenshot as the Windows host writes it: 8-bit RGB, one IDAT of stored deflate blocks.
inline bool loadStoredPng(const std::string& path, test::Screen* screen) {
    const std::string f = test::readFile(path);
    // PNG numbers are big-endian. Where char is signed, a byte of 0x80 or more would be
    // sign-extended over the higher bytes without the uint8_t cast.
    auto be32 = [&](std::size_t at) {
        return (static_cast<std::uint32_t>(static_cast<std::uint8_t>(f[at])) << 24) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(f[at + 1])) << 16) |
               (static_cast<std::uint32_t>(static_cast<std::uint8_t>(f[at + 2])) << 8) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(f[at + 3]));
    };
    if (f.size() < 8 || f.compare(1, 3, "PNG") != 0) return false;
    std::string z;
    // A chunk takes 4 bytes of length, 4 of type, the data and 4 of checksum, so 10 bytes of data
    // move the position by 22. Checksums are not compared.
    for (std::size_t at = 8; at + 12 <= f.size();) {
        const std::uint32_t len = be32(at);
        const std::string type = f.substr(at + 4, 4);
        if (at + 12 + len > f.size()) return false;
        if (type == "IHDR") {
            screen->width = be32(at + 8);
            screen->height = be32(at + 12);
        } else if (type == "IDAT") {
            z += f.substr(at + 8, len);
        }
        at += 12 + len;
    }
    std::string raw;
    // Starts after the two-byte zlib header. A stored block has a flag byte, a two-byte
    // little-endian length, that length's complement, then the data; the complement is not
    // checked.
    for (std::size_t at = 2; at + 5 <= z.size();) {
        const bool last = (z[at] & 1) != 0;
        if ((z[at] & 6) != 0) return false;  // only stored blocks
        const std::size_t n = static_cast<std::uint8_t>(z[at + 1]) |
                              (static_cast<std::size_t>(static_cast<std::uint8_t>(z[at + 2])) << 8);
        if (at + 5 + n > z.size()) return false;
        raw += z.substr(at + 5, n);
        at += 5 + n;
        if (last) break;
    }
    // A row is one filter byte and three bytes per pixel: 4 x 2 pixels need 2 * 13 = 26 bytes. The
    // exact match keeps the copying below inside raw.
    const std::size_t row = static_cast<std::size_t>(screen->width) * 3 + 1;
    if (screen->width == 0 || raw.size() != row * screen->height) return false;
    screen->rgb.clear();
    for (unsigned y = 0; y < screen->height; ++y) {
        // Filter 0 leaves the colours as they are; rows with another filter would need undoing and
        // are refused.
        if (raw[y * row] != 0) return false;
        screen->rgb.insert(screen->rgb.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * row + 1),
                           raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    }
    return true;
}

}  // namespace tolvaren::win32test
