// Writes RGB565 pixels as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaren::host {

class PngWriter {
public:
    // pitch is in bytes; each 5- or 6-bit channel is widened by repeating its top bits, so
    // 0xFFFF becomes white and 0x0000 black.
    static bool writeRgb565(const std::string& path, const std::uint16_t* pixels, int width, int height,
                            int pitchBytes, std::string* error);
    static void rgb565ToRgb888(std::uint16_t pixel, std::uint8_t out[3]);
};

}  // namespace tolvaren::host
