// The shorthands windows queue their pictures and texts with. Each does nothing without a
// renderer, so a frame drawn without one still runs the window's logic.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class Button;
class Renderer;

// The cell of the picture in an image slot at (x, y); a null cell is the whole picture.
void drawSprite(Renderer* renderer, std::int32_t x, std::int32_t y, int slot,
                const platform::Rect* cell);
void drawSprite(Renderer* renderer, std::int32_t x, std::int32_t y, int slot,
                const platform::Rect& cell);
// At the button's top left corner.
void drawSprite(Renderer* renderer, const Button& at, int slot, const platform::Rect& cell);

// A text outlined in black, the windows' usual text; the 12 font unless told.
void drawOutlinedText(Renderer* renderer, std::int32_t x, std::int32_t y, const char* text,
                      platform::ColorRef colour, std::uint32_t align, std::int32_t height = 12);

}  // namespace tolvaren
