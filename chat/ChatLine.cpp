/*
 * Builds a chat record stamped with the current tick count and measures its text without relying
 * on a terminator.
 */
#include "chat/ChatLine.h"

#include <cstring>

#include "platform/Clock.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

ChatLine ChatLine::make(const char* text, platform::ColorRef colour) {
    ChatLine line;
    const std::uint32_t now = platform::tickCount();
    line.time = now;
    line.frameTime = now;
    line.colour = colour;
    copyTextBounded(line.text, sizeof line.text, text != nullptr ? text : "");
    return line;
}

std::size_t ChatLine::length() const {
    // The search stops at the end of the array, so text with no terminator counts as 256 bytes.
    const void* end = std::memchr(text, '\0', sizeof text);
    return end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text)
                          : sizeof text;
}

}  // namespace tolvaren
