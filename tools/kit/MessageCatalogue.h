// The placeholder texts of "msg.dll": ids and texts in one table, each text holding the printf
// placeholders its callers pass. GBK-representable UTF-8.
#pragma once

#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::kit {

// The face name of every font the interface creates.
constexpr unsigned kFontFaceTextId = 1000;

class MessageCatalogue {
public:
    // Only the ids listed in the table; every other id is absent.
    static const MessageTexts& texts();
};

}  // namespace tolvaren::kit
