// The items whose icons and descriptions stand for the effect kinds 0..72, shared by the HUD's
// quick icons and the effect icon bar.
#pragma once

#include <cstdint>

namespace tolvaren {

inline constexpr int kEffectKindCount = 73;
inline constexpr std::int32_t kEffectItemIds[kEffectKindCount] = {
    259,  260,  261,  2684, 2685, 2686, 2690, 2854, 2676, 2857, 2860, 2861, 2862, 2863, 2864,
    2865, 2866, 2867, 2868, 2869, 2873, 2874, 2875, 2876, 2877, 2878, 2879, 3107, 3108, 3109,
    3110, 3111, 3112, 3120, 3118, 3163, 3164, 3367, 3406, 3404, 3430, 3431, 3432, 3433, 3434,
    3435, 3436, 3437, 3438, 3422, 3423, 3424, 3425, 3426, 3427, 3428, 3429, 3439, 3405, 3441,
    3440, 3450, 3451, 3452, 3453, 3454, 3455, 3456, 3566, 3567, 3568, 3570, 3579};

// 0 (no item) for a kind outside the table.
inline std::int32_t effectItemId(int effectKind) {
    return effectKind >= 0 && effectKind < kEffectKindCount ? kEffectItemIds[effectKind] : 0;
}

}  // namespace tolvaren
