// The Chinese texts of the second "msg.dll": the English catalogue's ids and placeholders,
// written in UTF-8 that GBK represents, so that a Chinese system's code page reads every text.
#pragma once

#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::kit {

class ChineseCatalogue {
public:
    static const MessageTexts& texts();
};

}  // namespace tolvaren::kit
