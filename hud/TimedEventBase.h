// What the HUD overlay's event notice asks of the timed event window, a window of a folder
// above it (community/): its countdown. The window of kTimedEventWindow is of this kind.
#pragma once

#include <cstdint>

#include "toolkit/WindowBase.h"

namespace tolvaren {

class TimedEventBase : public WindowBase {
public:
    using WindowBase::WindowBase;

    virtual std::int32_t countdownState() const = 0;
    virtual void setCountdownState(std::int32_t state) = 0;
    virtual std::int32_t secondsLeft() const = 0;
};

}  // namespace tolvaren
