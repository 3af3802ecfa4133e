// The posting side of the chat log: what any window adds (chat lines and notices), without
// reaching the chat panel, which owns the log and draws it.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class ChatPost {
public:
    static constexpr platform::ColorRef kRed = 0x0000FF;

    // 0 while the chat is disabled (the line is dropped), 1 otherwise.
    virtual std::int32_t addChatLine(const char* text, platform::ColorRef colour) = 0;
    virtual void addCentreNotice(const char* text, platform::ColorRef colour) = 0;
    virtual void addLeftNotice(const char* text, platform::ColorRef colour) = 0;
    // Text 386 with the item's name and the number, as a red left notice.
    virtual void addItemNotice(std::int32_t itemId, std::int32_t number) = 0;
    // A right notice from "number,field,field,field"; nothing for an unknown number.
    virtual void addServerNotice(const char* data, platform::ColorRef colour) = 0;

protected:
    ChatPost() = default;
    ~ChatPost() = default;
    ChatPost(const ChatPost&) = default;
    ChatPost& operator=(const ChatPost&) = default;
};

// The one chat log while it exists, null otherwise.
ChatPost* chatPost();
void setChatPost(ChatPost* post);

// A centre notice on the chat log, when there is one.
void postCentreNotice(const char* text, platform::ColorRef colour = ChatPost::kRed);

}  // namespace tolvaren
