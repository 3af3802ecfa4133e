/*
 * Flips a stored byte by comparing tick counts when polled; a late poll still flips it only once.
 */
#include "bridge/BlinkTimer.h"

#include "platform/Clock.h"

namespace tolvaren {

void initBlink(BlinkTimer& record, std::uint32_t interval) {
    record.state = 0;
    record.lastTime = 0;
    record.interval = interval;
}

std::uint8_t blinkState(BlinkTimer& record) {
    const std::uint32_t now = platform::tickCount();
    // Unsigned subtraction keeps the elapsed time right when the tick count wraps.
    if (now - record.lastTime > record.interval) {
        record.lastTime = now;
        record.state = record.state != 0 ? 0 : 1;
    }
    return record.state;
}

}  // namespace tolvaren
