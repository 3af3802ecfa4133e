// The host's numbered results of game actions turned into what the player sees: centre
// notices in one of four colours, and for some results a window opened, closed or given
// values, a sound, or the bottom notice of the exit dialog.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/PlatformTypes.h"
#include "toolkit/FormatArg.h"

namespace tolvaren {

class ChatLog;
class InventoryModel;
class WindowManager;
class WindowRegistry;

class SystemNotices {
public:
    static constexpr platform::ColorRef kRed = 0x0000FF;
    static constexpr platform::ColorRef kYellow = 0x00FFFF;
    static constexpr platform::ColorRef kWhite = 0xFFFFFF;
    static constexpr platform::ColorRef kGreen = 0xA3DC19;
    // The colour of the message box texts the notices open.
    static constexpr platform::ColorRef kBoxTextColour = 0x00E1FF;
    // A notice text holds at most this many bytes and its terminator.
    static constexpr std::size_t kNoticeBytes = 256;

    // Any of them may be null (windows not built are skipped); what needs it does nothing.
    SystemNotices(const WindowRegistry& windows, WindowManager* manager, ChatLog* chatLog,
                  InventoryModel* inventory)
        : windows_(windows), manager_(manager), chatLog_(chatLog), inventory_(inventory) {}

    // Types 1..194, 7890 and 9900..9907; every other type does nothing.
    void postSystemNotice(std::int32_t type, std::int32_t a, std::int32_t b);

    // The lookup tables by a (or b); 0 outside them.
    static unsigned topicText(std::int32_t a);
    static unsigned pairText(std::int32_t a, int half);
    static unsigned gaugeText(std::int32_t a);
    static std::int32_t rewardItem(std::int32_t b);

private:
    enum class Form : std::uint8_t { Plain, One, Lines };
    struct Row;

    // The row of the table that covers type; null for the types handled apart.
    static const Row* rowOf(std::int32_t type);
    void postRow(const Row& row, std::int32_t type, std::int32_t a, std::int32_t b);
    void afterRow(const Row& row);
    // The handled-apart types; false when type is none of them.
    bool postHandledApart(std::int32_t type, std::int32_t a, std::int32_t b);
    void postDuration(std::int32_t type, std::int32_t seconds);
    void postHours(std::int32_t a);
    void postBonus(std::int32_t code);
    void postPremiumReply(std::int32_t a);
    void postEventResult(std::int32_t a, std::int32_t b);
    void postItemChoice(std::int32_t a);
    void openDeathQuestion();
    void openPartyPrompt(std::int32_t memberId);
    void setCountdown(std::int32_t a, std::int32_t b);
    void setBottomNotice(std::int32_t choice, std::int32_t a, std::int32_t b, std::int32_t layer);
    void unlockMaskSlot(int kind);

    // Text id formatted with args into a notice, posted in form.
    void postText(unsigned id, std::initializer_list<FormatArg> args, platform::ColorRef colour,
                  Form form);
    // A finished text: as one notice, or line by line.
    void postFinished(const char* text, platform::ColorRef colour, Form form);
    void clearFronts();

    const WindowRegistry& windows_;
    WindowManager* manager_;
    ChatLog* chatLog_;
    InventoryModel* inventory_;
};

}  // namespace tolvaren
