// The left and right arrows both travel windows page their destinations with.
#pragma once

#include <cstdint>

namespace tolvaren {

class Renderer;
class WindowBase;
class Button;

// Tracks both arrows this frame; the held one shows its pressed cell and stops the window's drag.
// Returns the step of a click (-1 or 1, with the click sound) or 0.
std::int32_t trackTravelArrows(Renderer* renderer, WindowBase& window, Button& left, Button& right);

}  // namespace tolvaren
