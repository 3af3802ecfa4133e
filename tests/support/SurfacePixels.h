// Pixels of an RGB565 surface read back, for tests that look at what reached the screen.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/Surface.h"

namespace tolvaren::test {

// The surface's pixel; 0xDEAD when it cannot be locked.
inline std::uint16_t surfacePixel(platform::Surface* surface, int x, int y) {
    platform::LockedRect lr;
    if (surface == nullptr || surface->lock(nullptr, &lr, platform::kLockWait) != platform::kOk)
        return 0xDEAD;
    std::uint16_t v = 0;
    std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
    surface->unlock();
    return v;
}

// Pixels in [left, right) x [top, bottom) whose value pred accepts; -1 when the surface cannot
// be locked.
template <class Pred>
int countSurfacePixelsIf(platform::Surface* surface, int left, int top, int right, int bottom,
                         Pred pred) {
    platform::LockedRect lr;
    if (surface == nullptr || surface->lock(nullptr, &lr, platform::kLockWait) != platform::kOk)
        return -1;
    int n = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            std::uint16_t v = 0;
            std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
            n += pred(v) ? 1 : 0;
        }
    }
    surface->unlock();
    return n;
}

// Pixels inside the rectangle that equal value (with differ: that do not); -1 when not locked.
inline int countSurfacePixels(platform::Surface* surface, int left, int top, int right, int bottom,
                              std::uint16_t value, bool differ = false) {
    return countSurfacePixelsIf(surface, left, top, right, bottom,
                                [&](std::uint16_t v) { return (v == value) != differ; });
}

}  // namespace tolvaren::test
