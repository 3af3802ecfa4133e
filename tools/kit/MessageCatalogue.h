// The English texts of "msg.dll": every text number the module reads, ids and texts in one
// table, each text holding the printf placeholders its callers pass and fitting the box it is
// drawn in (the layout font: 6 pixels a byte). ASCII. A text the code starts to read is added
// here and in the Chinese catalogue; the catalogue test finds the reads in the sources.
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
