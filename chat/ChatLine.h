// One line of a chat or notice area: a fixed record the areas copy by value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PlatformTypes.h"
#include "bridge/PingPong.h"

namespace tolvaren {

// The colours kind-1 lines (and the chat input's colour-cycling option) step through.
inline constexpr platform::ColorRef chatColourCycle[5] = {0x001EFF, 0x0060FF, 0x00E1FF,
                                                          0x00BE00, 0xFF00C8};
inline constexpr int kChatColourCount = 5;

struct ChatLine {
    static constexpr std::size_t kTextBytes = 256;
    enum Kind : std::uint8_t { Plain = 0, Cycling = 1, Animated = 2 };

    std::uint32_t time = 0;
    std::uint8_t cycleIndex = 0;
    PingPong slide;
    std::uint8_t kind = Plain;
    std::uint16_t frame = 0;
    std::uint32_t frameTime = 0;
    platform::ColorRef colour = 0;
    char text[kTextBytes] = {};

    // A plain line stamped now: text cut to 255 bytes on a character boundary (null: empty).
    static ChatLine make(const char* text, platform::ColorRef colour);
    // The text's length in bytes.
    std::size_t length() const;
};

static_assert(sizeof(ChatLine) == 316, "a chat line is a 316-byte record");

}  // namespace tolvaren
