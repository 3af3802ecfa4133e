/*
 * Lets the first quick slot that holds a known potion decide, once per call, whether that slot is
 * used. run() joins the switch, the tick of the last use and the potion table, and works on one
 * state shared by the whole process.
 */
#include "items/AutoHealth.h"

#include "platform/Clock.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

struct Potion {
    std::uint16_t item;
    std::int32_t threshold;
};
constexpr Potion kPotions[] = {{170, 30}, {171, 60}, {1320, 100}, {173, 150}};

}  // namespace

std::int32_t AutoHealth::threshold(std::uint16_t itemId) {
    for (const Potion& potion : kPotions) {
        if (potion.item == itemId) return potion.threshold;
    }
    return -1;
}

void AutoHealth::run() {
    if (!on_) return;
    const std::uint32_t now = platform::tickCount();
    // Unsigned subtraction stays right when the tick counter wraps round to 0. A gap of exactly
    // 400 is still too short.
    if (now - lastUse_ <= kSpacingMs) return;
    const CharacterRecord player(hostBindings().player);
    if (!player.bound()) return;
    for (int slot = 0; slot < CharacterRecord::kQuickSlotCount; ++slot) {
        const std::int32_t limit = threshold(player.item(slot).itemId());
        if (limit < 0) continue;
        // Only the first potion counts, whether or not it is used.
        const std::int32_t deficit = static_cast<std::int32_t>(player.maxHp()) - player.hp();
        // For item 171 with 200 HP at most, 140 left is a deficit of 60 and uses nothing, while
        // 139 does.
        if (deficit > limit) {
            lastUse_ = now;
            hostcall::hostUseQuickSlot(slot);
        }
        return;
    }
}

AutoHealth& autoHealthState() {
    static AutoHealth state;
    return state;
}

void autoHealth() { autoHealthState().run(); }

}  // namespace tolvaren
