// Two-byte GBK codes whose second byte is an ASCII character, and names built of them: what a
// path or a check that read bytes would take for '\', '|', '@', '_' or a letter. Shared by the
// Linux tests and the Windows leg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tolvaren::test {

// Every first byte 0x81..0xFE with every second byte 0x40..0x7E, the second bytes that are
// ASCII characters ('@', the letters, '[', '\', ']', '^', '_', '`', '{', '|', '}', '~'):
// 126 x 63 codes, the 7445 characters GBK assigns among them (118 of them end in '\') and the
// codes it leaves free, oldest first by first byte.
inline std::vector<std::string> asciiSecondByteCodes() {
    std::vector<std::string> codes;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int trail = 0x40; trail <= 0x7E; ++trail)
            codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    return codes;
}

// The ASCII characters that a path or a check here gives meaning to and that no second byte
// can be (all below 0x40): no code has them.
inline constexpr char kNeverSecondBytes[] = " !\"#%'*,./:;<>?";

// The codes in names of perName consecutive codes each (the last one shorter), each name
// between prefix and suffix.
inline std::vector<std::string> namesOf(const std::vector<std::string>& codes, std::size_t perName,
                                        const std::string& prefix = "", const std::string& suffix = "") {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < codes.size(); i += perName) {
        std::string name = prefix;
        for (std::size_t k = i; k < i + perName && k < codes.size(); ++k) name += codes[k];
        names.push_back(name + suffix);
    }
    return names;
}

// The bytes as hexadecimal pairs, for messages ("9C5C.bmp" for 淺.bmp).
inline std::string hexBytes(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char two[4];
        std::snprintf(two, sizeof two, c >= 0x20 && c < 0x7F && c != '\\' ? "%c" : "<%02X>", c);
        out += two;
    }
    return out;
}

// A 20 x 20 emblem bitmap, 8 bits and 16 colours, whose upload row r (the top first) holds
// seed + 20 * r + x.
inline std::vector<std::uint8_t> emblemBitmap(std::uint8_t seed) {
    constexpr std::size_t kInfo = 40;
    constexpr std::size_t kPalette = 16 * 4;
    constexpr std::size_t kPixels = 20 * 20;
    std::vector<std::uint8_t> b(14 + kInfo + kPalette + kPixels, 0);
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 14 + kInfo + kPalette);
    put32(14, kInfo);
    put32(18, 20);
    put32(22, 20);
    b[26] = 1;
    b[28] = 8;
    put32(46, 16);
    for (std::size_t row = 0; row < 20; ++row)      // file rows bottom up
        for (std::size_t x = 0; x < 20; ++x)
            b[14 + kInfo + kPalette + row * 20 + x] = static_cast<std::uint8_t>(seed + 20 * (19 - row) + x);
    return b;
}

inline std::string emblemUpload(std::uint8_t seed) {
    std::string pixels(400, '\0');
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<char>(seed + i);
    return pixels;
}

}  // namespace tolvaren::test
