// A GDI bitmap of the soft back end: 24-bit colour, held as COLORREF values, top row first.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

class Bitmap {
public:
    Bitmap(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    ColorRef pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * width_ + x];
    }
    void setPixel(int x, int y, ColorRef c) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = c & 0x00FFFFFFu;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Nearest-neighbour copy at another size.
    Bitmap* scaled(int width, int height) const;

    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

private:
    int width_;
    int height_;
    std::vector<ColorRef> pixels_;
};

}  // namespace tolvaren::platform
