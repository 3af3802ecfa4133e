// Every text line shown outside the windows: the chat panel's areas and the three notice
// areas (centre and right above the windows, left below them).
#pragma once

#include <cstdint>

#include "bridge/ChatPost.h"
#include "chat/ChatArea.h"
#include "platform/PlatformTypes.h"
#include "chat/ChatLine.h"

namespace tolvaren {

namespace platform {
class DeviceContext;
}  // namespace platform

class Renderer;

class ChatLog : public ChatPost {
public:
    using Area = ChatArea;  // newest first

    static constexpr std::uint32_t kLineLimit = 50;
    static_assert(kLineLimit + 2 <= ChatArea::kCapacity, "an area holds its limit, the line over it and the notice");
    static constexpr std::size_t kNoticeLimit = 5;
    static constexpr std::uint32_t kIdleFillerMs = 20000;
    static constexpr std::uint32_t kNoticeExpiryMs = 30000;
    static constexpr std::uint32_t kScrollRepeatMs = 100;
    static constexpr int kMainVisibleLines = 7;
    static constexpr int kThreeLineVisibleLines = 3;
    static constexpr std::int32_t kPanelX = 4;
    static constexpr std::int32_t kPanelY = 214;
    static constexpr unsigned kTrimmedText = 101;
    static constexpr unsigned kItemNoticeText = 386;
    static constexpr platform::ColorRef kCyclingMark = 0x010101;
    static constexpr platform::ColorRef kAnimatedMark = 0x020202;
    static constexpr platform::ColorRef kAnimatedColour = 0x4DD1EE;
    static constexpr platform::ColorRef kSecondTabColourA = 0x07AFF8;
    static constexpr platform::ColorRef kSecondTabColourB = 0xA0E708;

    ChatLog();
    virtual ~ChatLog();
    ChatLog(const ChatLog&) = delete;
    ChatLog& operator=(const ChatLog&) = delete;

    // 0 while disabled (the line is dropped), 1 otherwise.
    std::int32_t addChatLine(const char* text, platform::ColorRef colour) override;
    void addCentreNotice(const char* text, platform::ColorRef colour) override;
    void addLeftNotice(const char* text, platform::ColorRef colour) override;
    // Text 386 with the item's name and the number, as a red left notice.
    void addItemNotice(std::int32_t itemId, std::int32_t number) override;
    // A right notice from "number,field,field,field"; nothing for an unknown number.
    void addServerNotice(const char* data, platform::ColorRef colour) override;

    void drawChatPanel(Renderer& renderer);
    void drawNotices(Renderer& renderer);
    void drawLeftNotices(Renderer& renderer);

    const Area& threeLineArea() const { return threeLineArea_; }
    const Area& leftNotices() const { return leftNotices_; }
    const Area& centreNotices() const { return centreNotices_; }
    const Area& secondArea() const { return secondArea_; }
    const Area& mainArea() const { return mainArea_; }
    const Area& rightNotices() const { return rightNotices_; }
    std::int32_t threeLineScroll() const { return threeLineScroll_; }
    std::int32_t secondScroll() const { return secondScroll_; }
    std::int32_t mainScroll() const { return mainScroll_; }

    // Written directly by the two main menu bars (tab switch, chat pause) as well.
    std::int32_t enabled = 1;
    std::int32_t mainTabShown = 1;
    std::int32_t dirty = 0;

private:
    struct ScrollKeys {
        std::uint32_t lastStep = 0;
        bool started = false;
    };

    void fillIdleArea(Area& area, std::uint32_t& idleTime, std::uint32_t now);
    void trimArea(Area& area, const ChatLine& added);
    // Holds the scroll index of area between 0 and count - visible while the keys step it.
    void scrollArea(ScrollKeys& keys, std::int32_t& scroll, const Area& area, int visible,
                    bool up, bool down, std::uint32_t now);
    void redrawPanel(Renderer& renderer);
    void drawAreaLines(platform::DeviceContext* dc, const Area& area, std::int32_t scroll,
                       int count, std::int32_t firstY);
    void queueIcons(Renderer& renderer, Area& area, std::int32_t scroll, int count,
                    std::int32_t firstY, bool animatedToo, std::uint32_t now);
    static void addNotice(Area& area, std::uint32_t& time, const char* text,
                          platform::ColorRef colour);
    static void drawNoticeArea(Renderer& renderer, Area& area, std::uint32_t& time,
                               std::int32_t x, std::int32_t y, std::int32_t yStep,
                               std::uint32_t align);

    Area threeLineArea_;
    Area leftNotices_;
    Area centreNotices_;
    Area secondArea_;
    Area mainArea_;
    Area rightNotices_;
    std::uint32_t rightTime_ = 0;
    std::uint32_t threeLineIdleTime_ = 0;
    std::uint32_t leftTime_ = 0;
    std::uint32_t centreTime_ = 0;
    std::uint32_t secondIdleTime_ = 0;
    std::uint32_t mainIdleTime_ = 0;
    std::int32_t threeLineScroll_ = 0;
    std::int32_t secondScroll_ = 0;
    std::int32_t mainScroll_ = 0;
    std::uint32_t lineLimit_ = kLineLimit;
    ScrollKeys mainKeys_;
    ScrollKeys secondKeys_;
    ScrollKeys threeLineKeys_;
};

// The one chat log while it exists (set by its constructor, cleared by its destructor), so any
// window can add a notice; null otherwise.
ChatLog* chatLogInstance();

// Draws one chat line into the panel's context, top-aligned at panel y, with its black outline.
void drawOutlinedChatLine(std::int32_t y, platform::DeviceContext* dc, const ChatLine& line);

}  // namespace tolvaren
