/*
 * Moves a value by at most one step per call, judged by the tick count, so a late caller does not
 * catch up on missed intervals. Bounces are counted in turns, and a count of 2 means resting. A
 * new record starts with that count, so its first move waits for the pause and then for an
 * interval.
 */
#include "bridge/PingPong.h"

#include "platform/Clock.h"

namespace tolvaren {

void initPingPong(PingPong& record, std::int32_t start, std::int32_t end, std::int32_t step,
                  std::uint32_t interval, std::uint32_t pause, std::int32_t inclusive) {
    record.value = start;
    record.low = start;
    record.high = end;
    record.step = step;
    record.interval = interval;
    record.pause = pause;
    record.inclusive = inclusive;
    record.movingDown = 0;
    record.lastTime = platform::tickCount();
    record.turns = 2;
    if (end < start) {
        record.low = end;
        record.high = start;
        record.movingDown = 1;
    }
}

std::int32_t stepPingPong(PingPong& record) {
    const std::uint32_t now = platform::tickCount();
    if (record.turns == 2) {
        if (now - record.lastTime <= record.pause) return record.value;
        // Restarting the time here makes the first interval count from the end of the pause.
        record.lastTime = now;
        record.turns = 0;
    }
    if (now - record.lastTime <= record.interval) return record.value;
    record.lastTime = now;
    // Wide arithmetic: the bounds and step come from callers and must not overflow.
    if (record.movingDown == 0) {
        const std::int64_t next = static_cast<std::int64_t>(record.value) + record.step;
        // Landing exactly on high is not yet a turn. With high 10, step 4 and value 8, next is 12,
        // so the value becomes 10 when inclusive and 9 otherwise, and the direction reverses.
        if (next > record.high) {
            record.movingDown = 1;
            record.value = record.inclusive != 0 ? record.high : record.high - 1;
            ++record.turns;
        } else {
            record.value = static_cast<std::int32_t>(next);
        }
    } else {
        const std::int64_t next = static_cast<std::int64_t>(record.value) - record.step;
        if (next < record.low) {
            record.movingDown = 0;
            record.value = record.inclusive != 0 ? record.low : record.low + 1;
            ++record.turns;
        } else {
            record.value = static_cast<std::int32_t>(next);
        }
    }
    return record.value;
}

}  // namespace tolvaren
