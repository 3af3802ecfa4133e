// The minutes-and-seconds countdown of the two event windows: a total in whole seconds timed
// from a tick, turned into the shown minutes and seconds on every update.
#pragma once

#include <cstdint>

namespace tolvaren {

class CountdownClock {
public:
    // ran: a countdown was running and secondsLeft is what it computed (it may be negative
    // in the frame that ends a late countdown).
    struct Update {
        bool ran = false;
        std::int32_t secondsLeft = 0;
    };

    // Minutes and seconds as given; the total and the start are set by the caller.
    void reset(std::int32_t totalSeconds, std::int32_t minutes, std::int32_t seconds,
               std::uint32_t start);
    void setTotalSeconds(std::int32_t total) { totalSeconds_ = total; }
    void setMinutes(std::int32_t minutes) { minutes_ = minutes; }
    void setSeconds(std::int32_t seconds) { seconds_ = seconds; }
    void setStart(std::uint32_t start) { start_ = start; }

    // Whole seconds since the start (unsigned tick difference); the shown time follows the
    // seconds left while any are left (hours are dropped), and the countdown ends (total and
    // seconds 0) once the elapsed time reaches the total.
    Update update(std::uint32_t now);
    // Negative minutes or seconds shown as 0.
    void clampShown();

    std::int32_t totalSeconds() const { return totalSeconds_; }
    std::int32_t minutes() const { return minutes_; }
    std::int32_t seconds() const { return seconds_; }
    std::uint32_t start() const { return start_; }

private:
    std::int32_t totalSeconds_ = 0;
    std::int32_t minutes_ = 0;
    std::int32_t seconds_ = 0;
    std::uint32_t start_ = 0;
};

}  // namespace tolvaren
