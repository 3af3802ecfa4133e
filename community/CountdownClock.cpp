#include "community/CountdownClock.h"

namespace tolvaren {

void CountdownClock::reset(std::int32_t totalSeconds, std::int32_t minutes,
                           std::int32_t seconds, std::uint32_t start) {
    totalSeconds_ = totalSeconds;
    minutes_ = minutes;
    seconds_ = seconds;
    start_ = start;
}

CountdownClock::Update CountdownClock::update(std::uint32_t now) {
    Update out;
    std::int64_t elapsed = 0;
    if (seconds_ > 0 || totalSeconds_ > 0) {
        elapsed = static_cast<std::int64_t>((now - start_) / 1000u);
        const std::int64_t left = static_cast<std::int64_t>(totalSeconds_) - elapsed;
        out.ran = true;
        out.secondsLeft = static_cast<std::int32_t>(left < INT32_MIN ? INT32_MIN : left);
        if (left > 0) {
            seconds_ = static_cast<std::int32_t>(left % 60);
            minutes_ = static_cast<std::int32_t>((left / 60) % 60);
        }
    }
    // A frame that comes later than the last second still ends the countdown; waiting for the
    // exact second would freeze the display and run the seconds left below zero.
    if (totalSeconds_ != 0 && elapsed >= totalSeconds_ && out.ran) {
        seconds_ = 0;
        totalSeconds_ = 0;
    }
    return out;
}

void CountdownClock::clampShown() {
    if (minutes_ < 0) minutes_ = 0;
    if (seconds_ < 0) seconds_ = 0;
}

}  // namespace tolvaren
