// What the options window asks of the guide topic page, a window of a folder above it (npc/):
// the topic to show. The window of kGuideTopicPage is of this kind.
#pragma once

#include <cstdint>

#include "toolkit/WindowBase.h"

namespace tolvaren {

class GuideTopicBase : public WindowBase {
public:
    using WindowBase::WindowBase;

    // Stores the topic and scrolls its text back to the first row; neither opens nor draws.
    virtual void setGuideTopic(std::uint32_t topic) = 0;
};

}  // namespace tolvaren
