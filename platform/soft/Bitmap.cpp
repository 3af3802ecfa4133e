/*
 * Builds bitmaps that start out black and makes resized copies of them, one source pixel picked
 * for each target pixel.
 */
#include "platform/soft/Bitmap.h"

namespace tolvaren::platform {

Bitmap::Bitmap(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

Bitmap* Bitmap::scaled(int width, int height) const {
    auto* out = new Bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        // Rounding down keeps sy below height_: from 4 rows to 2, row 1 takes source row 2.
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * height_ / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<std::int64_t>(x) * width_ / width);
            out->pixels_[static_cast<std::size_t>(y) * width + x] = pixel(sx, sy);
        }
    }
    return out;
}

}  // namespace tolvaren::platform
