// The press tests every window makes of its buttons in a frame.
#pragma once

#include <cstdint>

#include "toolkit/Button.h"

namespace tolvaren {

// Pressed or clicked: the mouse holds the button.
inline bool held(std::int32_t state) { return state == Button::kPressed || state == Button::kClicked; }

// trackButton against this frame's mouse and left button.
std::int32_t track(Button& button);

}  // namespace tolvaren
