// RGB565 <-> 8-bit channels, as GDI converts on a 16-bit display.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform::soft {

class PixelFormat {
public:
    static constexpr std::uint16_t rgbTo565(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    }
    static constexpr std::uint16_t colorRefTo565(ColorRef c) {
        return rgbTo565(c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
    }
    // Reading back replicates each channel's high bits into the low ones, so that full
    // intensity stays 255 and black stays 0.
    static constexpr void expand565(std::uint16_t p, std::uint32_t* r, std::uint32_t* g,
                                    std::uint32_t* b) {
        const std::uint32_t r5 = (p >> 11) & 0x1Fu, g6 = (p >> 5) & 0x3Fu, b5 = p & 0x1Fu;
        *r = (r5 << 3) | (r5 >> 2);
        *g = (g6 << 2) | (g6 >> 4);
        *b = (b5 << 3) | (b5 >> 2);
    }
    static constexpr ColorRef colorRefFrom565(std::uint16_t p) {
        std::uint32_t r = 0, g = 0, b = 0;
        expand565(p, &r, &g, &b);
        return r | (g << 8) | (b << 16);
    }
};

}  // namespace tolvaren::platform::soft
