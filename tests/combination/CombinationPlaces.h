// Where the combination window, the inventory beside it and the amount dialog lie on the
// 800 x 600 screen, for the tests that drive them through the reference host.
#pragma once

#include <utility>

namespace tolvaren::host::combination {

using Point = std::pair<int, int>;

inline constexpr int kGridX = 8;
inline constexpr int kGridY = 43;
inline constexpr int kBagX = 543;
inline constexpr int kBagY = 43;
inline constexpr Point kAmountOk{330 + 21 + 24, 320 + 76 + 9};
inline constexpr Point kGridInside{kGridX + 230, kGridY + 110};

// The centre of bag slot 15..64 in the inventory, and of grid cell i.
inline Point bagCell(int slot) {
    const int k = slot - 15;
    return {kBagX + 38 + 35 * (k % 5) + 16, kBagY + 193 + 35 * (k / 5) + 16};
}
inline Point gridCell(int i) { return {kGridX + 36 + 35 * (i % 5) + 16, kGridY + 157 + 35 * (i / 5) + 16}; }

}  // namespace tolvaren::host::combination
