/*
 * Stores a picture as one row-major array and draws by writing single pixels: the rectangle and
 * corner shapes all end in set(), which drops what falls outside, so a shape may lie partly off
 * the picture.
 */
#include "tools/kit/Picture.h"

#include <algorithm>

namespace tolvaren::kit {

// Negative sizes become 0; pixels_ is sized from the clamped members, which works because the
// class declares them before it.
Picture::Picture(int width, int height, Rgb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Rgb Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Picture::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = colour;
}

void Picture::fillRect(int x, int y, int w, int h, Rgb colour) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_);
    const int y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) set(xx, yy, colour);
}

void Picture::frameRect(int x, int y, int w, int h, Rgb colour) {
    // Without this a frame of height 0 would still paint its top edge, as that row is drawn with a
    // fixed height of 1.
    if (w <= 0 || h <= 0) return;
    fillRect(x, y, w, 1, colour);
    fillRect(x, y + h - 1, w, 1, colour);
    fillRect(x, y, 1, h, colour);
    fillRect(x + w - 1, y, 1, h, colour);
}

void Picture::cutCorners(int length) {
    for (int d = 0; d < length; ++d) {
        // Each row inward is one pixel shorter: length 3 paints 3, 2 and 1 pixels.
        for (int i = 0; i < length - d; ++i) {
            set(i, d, kMagenta);
            set(width_ - 1 - i, d, kMagenta);
            set(i, height_ - 1 - d, kMagenta);
            set(width_ - 1 - i, height_ - 1 - d, kMagenta);
        }
    }
}

}  // namespace tolvaren::kit
