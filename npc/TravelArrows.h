// What both travel windows share: their sheets and cells, and the left and right arrows they
// page their destinations with.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class Renderer;
class WindowBase;
class Button;

namespace travel {

inline constexpr int kButtonSheet = 101;
inline constexpr int kPictureSheet = 148;
inline constexpr int kTitleHighlight = 176;
inline constexpr platform::Rect kOkHeld{49, 252, 98, 270};
inline constexpr platform::Rect kCancelHeld{49, 72, 98, 90};

// A destination's picture: one row of the picture sheet.
constexpr platform::Rect pictureCell(std::int32_t row) {
    constexpr std::int32_t kWidth = 76;
    constexpr std::int32_t kHeight = 64;
    return platform::Rect{0, kHeight * row, kWidth, kHeight * row + kHeight};
}

}  // namespace travel

// Tracks both arrows this frame; the held one shows its pressed cell and stops the window's drag.
// Returns the step of a click (-1 or 1, with the click sound) or 0.
std::int32_t trackTravelArrows(Renderer* renderer, WindowBase& window, Button& left, Button& right);

}  // namespace tolvaren
