// Drawing operations on the host's display device: surfaces, blits and filled boxes.
#pragma once

#include <cstdint>

#include "platform/DisplayDevice.h"
#include "platform/PlatformTypes.h"

namespace tolvaren {

class DisplaySurface;

class DisplayOps {
public:
    // Fills out with a new off-screen surface; memory chosen by DirectDraw, then system memory.
    // kPointer without a DirectDraw object, kInvalidArg for a null out; on failure out is
    // empty and the second attempt's code is returned.
    static platform::HResult createOffscreenSurface(const platform::DisplayDevice* device,
                                                    DisplaySurface* out, std::int32_t width,
                                                    std::int32_t height);
    // Source colour key (low and high alike) in the surface's own pixel format.
    static platform::HResult setColorKey(DisplaySurface* surface, platform::ColorRef colour);
    // The pixel value colour has in the surface; 0 for an empty surface, 0xFFFFFFFF when the
    // surface cannot be locked. 0xFFFFFFFF as colour reads the pixel at (0, 0) as it is.
    static std::uint32_t convertColor(DisplaySurface* surface, platform::ColorRef colour);
    // The surface onto the back buffer at (x, y), keyed when it has a key; rect null: all of it.
    static platform::HResult bltSurface(const platform::DisplayDevice* device, std::int32_t x,
                                        std::int32_t y, const DisplaySurface* surface,
                                        const platform::Rect* rect);
    static platform::HResult bltFast(const platform::DisplayDevice* device, std::int32_t x,
                                     std::int32_t y, platform::Surface* source,
                                     const platform::Rect* rect, int useKey);
    // A box of colour (red, green, blue) with opacity alpha; plain colour in 2D mode.
    static void fillBoxAlpha(const platform::DisplayDevice* device, std::int32_t x, std::int32_t y,
                             std::int32_t width, std::int32_t height, std::uint8_t red,
                             std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
};

}  // namespace tolvaren
