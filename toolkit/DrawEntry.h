// One queued drawing operation of the renderer's draw list.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

class DisplaySurface;

struct DrawEntry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Sprites: the part of the surface drawn. Boxes: right and bottom hold width and height.
    platform::Rect sourceRect{};
    std::int32_t hostDrawn = 0;
    std::int32_t outlined = 0;
    std::int32_t chatPanel = 0;
    const DisplaySurface* surface = nullptr;
    std::int32_t fontHeight = 0;
    // Text alignment flags; for host-drawn entries the host kind.
    std::uint32_t align = 0;
    platform::ColorRef colour = 0;
    platform::ColorRef mainColour = 0;
    std::int32_t length = 0;
    std::uint32_t alpha = 0;
    // (draw depth << 16) | insertion index.
    std::uint32_t key = 0;
    // Last, so that what every entry needs shares its first cache lines.
    char text[kTextLineBytes] = {};
};

}  // namespace tolvaren
