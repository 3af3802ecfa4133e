// The host's result codes and typed reports as centre notices: each operation picks its
// message text by code or type, formats it with the host's values and posts it.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/PlatformTypes.h"
#include "toolkit/FormatArg.h"

namespace tolvaren {

class ChatLog;
class QuestWindow;

class HostNotices {
public:
    static constexpr platform::ColorRef kRed = 0x0000FF;
    static constexpr platform::ColorRef kYellow = 0x00FFFF;
    static constexpr platform::ColorRef kSilver = 0xC0C0C0;
    static constexpr std::size_t kSiegeLabelBytes = 20;  // 19 and the terminator

    // chatLog may be null: nothing is posted then.
    explicit HostNotices(ChatLog* chatLog) : chatLog_(chatLog) {}

    void noticeGuildResult(std::int32_t code);
    void noticeValueByType(std::int32_t type, std::int32_t value);
    void noticeTwoValues(std::int32_t a, std::int32_t b, std::int32_t flag);
    void noticeByCode(std::int32_t code);
    void noticeCastleWarResult(std::int32_t code, std::int32_t a, std::int32_t b);
    void noticeType516(std::int32_t type);
    void noticeType519(std::int32_t type);
    void noticeType525(std::int32_t flag);
    void noticeNumber529(std::int32_t value);
    // Refreshes the quest window's list (when there is one), then posts the quest notice.
    void noticeQuestText(std::int32_t flag, std::int32_t index, std::int32_t a, std::int32_t b,
                         QuestWindow* questWindow);
    // Skill names of type 0 come from the rows of the player's class; combinations that
    // select no text post nothing.
    void noticeSkillText(std::int32_t idx, std::int32_t type, std::int32_t kind,
                         std::int32_t value);

    // The message text of a code of the two code tables; 0 for a code without one.
    static unsigned guildResultText(std::int32_t code);
    static unsigned noticeCodeText(std::int32_t code);

private:
    void post(const char* text, platform::ColorRef colour);
    void postFormatted(const char* format, std::initializer_list<FormatArg> args,
                       platform::ColorRef colour);

    ChatLog* chatLog_;
};

}  // namespace tolvaren
