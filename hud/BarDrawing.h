// Drawing and input helpers shared by the two bottom bars: tracking the shared button records
// against the polled mouse, the bars' sounds, and queueing that a frame without a renderer skips.
#pragma once

#include <cstdint>
#include <string>

#include "platform/PlatformTypes.h"
#include "toolkit/InputState.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

class Button;
class Renderer;
class BarButtons;

namespace bardraw {

using platform::ColorRef;
using platform::Rect;

inline constexpr ColorRef kWhite = 0xFFFFFF;
inline constexpr ColorRef kYellow = 0x00FFFF;
inline constexpr ColorRef kRed = 0x0000FF;
inline constexpr ColorRef kGreen = 0x00FF00;
inline constexpr ColorRef kBlack = 0x000000;
inline constexpr std::uint32_t kAlignLeft = 0;
inline constexpr std::uint32_t kAlignRight = 2;
inline constexpr std::uint32_t kAlignCentre = 6;
inline constexpr std::int32_t kTextHeight = 12;
inline constexpr std::uint32_t kOpaque = 255;
inline constexpr std::uint32_t kShadeAlpha = 144;

inline constexpr std::int32_t kSoundCategory = 2;
inline constexpr std::int32_t kWindowSound = 5;
inline constexpr std::int32_t kToggleSound = 6;
inline constexpr std::int32_t kSwitchSound = 7;

// Ctrl held and the key of keysPressed[mask] newly pressed.
bool ctrlWith(const InputState& in, int mask, std::uint32_t bit);
// Against the polled mouse and the right button (track, of ButtonPress.h, for the left).
std::int32_t trackRight(Button& b);
void playSound(std::int32_t sound);
void box(Renderer* r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
         ColorRef colour, std::uint32_t alpha);
// A message text outlined in black.
void tip(Renderer* r, std::int32_t x, std::int32_t y, unsigned textId, ColorRef colour,
         std::uint32_t align = kAlignCentre);
// The tooltip of the hovered chat tab, or of the chat pop-up button while it is not toggled;
// false when neither is hovered.
bool chatButtonTip(Renderer* r, const BarButtons& b);
// A tooltip kept inside the screen's right edge.
void fittedTip(Renderer* r, std::int32_t x, std::int32_t y, unsigned textId, ColorRef colour);

}  // namespace bardraw

}  // namespace tolvaren
