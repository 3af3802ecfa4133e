/*
 * Passes the host's texts on to the renderer, the chat log and the status bar. The drawing methods
 * queue centred, outlined text, and a speech bubble is first broken into lines by byte count. The
 * other two methods choose where a text goes, one by the top byte of its colour word, the other by
 * the position given with a name.
 */
#include "shell/HostTexts.h"

#include <algorithm>
#include <cstring>

#include "hud/TopStatusBar.h"
#include "chat/ChatLog.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

constexpr std::uint32_t kTargetCentre = 0x01;
constexpr std::uint32_t kTargetServer = 0x02;

// Positions are computed in 64 bits and limited here, so extreme coordinates stop at the edge of
// the range instead of overflowing.
std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

void HostTexts::drawNameTag(std::int32_t x, std::int32_t y, const char* text1, const char* text2,
                            platform::ColorRef colour1, platform::ColorRef outline1,
                            platform::ColorRef colour2, platform::ColorRef outline2) {
    if (renderer_ == nullptr) return;
    renderer_->addOutlinedText(x, y, text1, kFontHeight, colour1, outline1, kCentred);
    renderer_->addOutlinedText(x, clampToInt32(std::int64_t{y} - kNameTagLineStep), text2,
                               kFontHeight, colour2, outline2, kCentred);
}

void HostTexts::drawHostText(std::int32_t x, std::int32_t y, const char* text,
                             platform::ColorRef colour, platform::ColorRef outline) {
    if (renderer_ == nullptr) return;
    renderer_->addOutlinedText(x, y, text, kFontHeight, colour, outline, kCentred);
}

// Longer texts start at a smaller y. With y = 300, a text of 45 single-byte characters is raised
// by 45 / 20 = 2 steps and starts at 300 - 28 - 100 = 172; its 30 and 15 bytes go to 172 and 186.
void HostTexts::drawSpeechBubble(std::int32_t x, std::int32_t y, const char* text,
                                 platform::ColorRef colour) {
    if (renderer_ == nullptr || text == nullptr) return;
    const std::size_t length = std::strlen(text);
    const std::int64_t raise = static_cast<std::int64_t>(
        std::min<std::size_t>(length / kBubbleBytesPerRaise, INT32_MAX));
    std::int64_t lineY = std::int64_t{y} - raise * kBubbleLineStep - kBubbleRise;
    // A two-byte character that starts at byte 29 fills the line to 31 bytes, and the terminator
    // takes the last place.
    char line[kBubbleLineBytes + 2] = {};
    std::size_t used = 0;
    const auto queue = [&] {
        line[used] = '\0';
        renderer_->addOutlinedText(x, clampToInt32(lineY), line, kFontHeight, colour, 0, kCentred);
        used = 0;
        lineY += kBubbleLineStep;
    };
    for (const char* p = text; *p != '\0';) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            // A lead byte at the very end has no second byte to go with: it is dropped.
            if (p[1] == '\0') break;
            line[used++] = p[0];
            line[used++] = p[1];
            p += 2;
        } else {
            line[used++] = *p++;
        }
        // Checked only after a whole character, so a two-byte character is never split between
        // lines.
        if (used >= kBubbleLineBytes) queue();
    }
    // Queues the unfinished last line; an empty text queues nothing.
    if (used > 0) queue();
}

void HostTexts::showColouredText(const char* text, std::uint32_t colourWord) {
    if (chatLog_ == nullptr || text == nullptr) return;
    // The word 0x0100FFFF posts a centre notice in colour 0x00FFFF.
    const platform::ColorRef low = colourWord & 0xFFFFFFu;
    switch (colourWord >> 24) {
        case kTargetCentre:
            chatLog_->addCentreNotice(text, low);
            break;
        case kTargetServer:
            chatLog_->addServerNotice(text, low);
            break;
        default:
            chatLog_->addChatLine(text, colourWord);
            break;
    }
}

void HostTexts::setTopBarName(const char* name, std::int32_t x, std::int32_t z) {
    char kept[kTextLineBytes];
    // A null name becomes an empty one, and both receivers get the same shortened copy.
    copyTextBounded(kept, sizeof kept, name != nullptr ? name : "");
    if (statusBar_ != nullptr) statusBar_->setAnnouncement(kept, x, z);
    if ((x == 0 || z == 0) && chatLog_ != nullptr) {
        char line[kTextLineBytes];
        formatText(line, messageText(kAnnouncedText), {kept});
        chatLog_->addChatLine(line, kWhite);
    }
}

}  // namespace tolvaren
