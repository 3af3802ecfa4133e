// The automatic healing potion: while the option is on, the first potion among the quick
// slots is used when the player has lost more HP than it heals, at most every 400 ms.
#pragma once

#include <cstdint>

namespace tolvaren {

class AutoHealth {
public:
    static constexpr std::uint32_t kSpacingMs = 400;

    // The chat command switches it; returns the new state.
    bool toggle() { return on_ = !on_; }
    void setOn(bool on) { on_ = on; }
    bool on() const { return on_; }
    std::uint32_t lastUse() const { return lastUse_; }

    // Once a frame, before the keys are polled.
    void run();

    // The potion threshold of an item, -1 for an item that is no potion.
    static std::int32_t threshold(std::uint16_t itemId);

private:
    bool on_ = false;
    std::uint32_t lastUse_ = 0;
};

// The module's one.
AutoHealth& autoHealthState();

// autoHealthState().run().
void autoHealth();

}  // namespace tolvaren
