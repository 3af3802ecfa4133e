// Message numbers of the names of the eight kinds (classes, mastery kinds), by index 1..8, as
// the HUD overlay and the menu bars name them.
#pragma once

namespace tolvaren {

inline constexpr int kKindNameCount = 8;
inline constexpr unsigned kKindNameTexts[kKindNameCount + 1] = {0,   258, 260, 259, 261,
                                                                 262, 263, 264, 265};

// 0 (no text) for an index outside 1..8.
inline unsigned kindNameText(int index) {
    return index >= 1 && index <= kKindNameCount ? kKindNameTexts[index] : 0;
}

}  // namespace tolvaren
