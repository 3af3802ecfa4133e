// What the host draws through the module (name tags, its own texts, speech bubbles) and the
// texts it hands over for the chat panel, the notice areas and the status bar's announcement.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class ChatLog;
class Renderer;
class TopStatusBar;

class HostTexts {
public:
    static constexpr std::int32_t kFontHeight = 12;
    static constexpr std::uint32_t kCentred = 6;
    static constexpr std::int32_t kNameTagLineStep = 16;
    // A bubble line is queued once it holds this many bytes (one more when a two-byte
    // character crosses it).
    static constexpr std::size_t kBubbleLineBytes = 30;
    static constexpr std::int32_t kBubbleLineStep = 14;
    static constexpr std::int32_t kBubbleRise = 100;
    static constexpr std::size_t kBubbleBytesPerRaise = 20;
    static constexpr unsigned kAnnouncedText = 1266;
    static constexpr platform::ColorRef kWhite = 0xFFFFFF;

    // Any of them may be null; what needs it then does nothing.
    HostTexts(Renderer* renderer, ChatLog* chatLog, TopStatusBar* statusBar)
        : renderer_(renderer), chatLog_(chatLog), statusBar_(statusBar) {}

    // Queued at the renderer's current depth for the next flush.
    void drawNameTag(std::int32_t x, std::int32_t y, const char* text1, const char* text2,
                     platform::ColorRef colour1, platform::ColorRef outline1,
                     platform::ColorRef colour2, platform::ColorRef outline2);
    void drawHostText(std::int32_t x, std::int32_t y, const char* text, platform::ColorRef colour,
                      platform::ColorRef outline);
    void drawSpeechBubble(std::int32_t x, std::int32_t y, const char* text,
                          platform::ColorRef colour);

    // Top byte 1: centre notice, 2: server notice (both with the low 24 bits as colour);
    // otherwise a chat line in the whole word. A null text posts nothing.
    void showColouredText(const char* text, std::uint32_t colourWord);
    // The status bar's announcement; a zero position also tells the chat at once.
    void setTopBarName(const char* name, std::int32_t x, std::int32_t z);

private:
    Renderer* renderer_;
    ChatLog* chatLog_;
    TopStatusBar* statusBar_;
};

}  // namespace tolvaren
