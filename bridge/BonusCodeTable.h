// The bonus code byte of the extended record read as a (level, percent) pair: codes 1..10 give
// (code, 0), codes 17..26 give (0, 5 x (code - 16)), every other code (0, 0). Only the code's
// low 8 bits count. Shared by the bonus notice, the HUD's bonus icon and the status bar.
#pragma once

#include <cstdint>

namespace tolvaren {

constexpr std::int32_t bonusLevelOf(std::uint32_t code) {
    const std::uint32_t c = code & 0xFFu;
    return c >= 1 && c <= 10 ? static_cast<std::int32_t>(c) : 0;
}

constexpr std::int32_t bonusPercentOf(std::uint32_t code) {
    const std::uint32_t c = code & 0xFFu;
    return c >= 17 && c <= 26 ? 5 * static_cast<std::int32_t>(c - 16) : 0;
}

}  // namespace tolvaren
