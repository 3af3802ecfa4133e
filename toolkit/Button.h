// An immediate-mode button: a rectangle tracked against the polled mouse every frame, and the
// painter of the standard button styles.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

class Renderer;
class WindowBase;

class Button {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kHover = 1;
    static constexpr std::int32_t kPressed = 2;
    static constexpr std::int32_t kClicked = 3;
    static constexpr std::uint32_t kDoubleClickMs = 500;

    Button() = default;
    virtual ~Button();

    // The hit rectangle in screen coordinates.
    void setRect(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h) {
        x = left;
        y = top;
        width = w;
        height = h;
    }

    std::int32_t lastClickX = 0;
    std::int32_t lastClickY = 0;
    std::uint32_t lastClickTick = 0;
    // Flipped by every click.
    std::int32_t toggled = 0;
    // A press that began inside is held.
    std::int32_t pressedInside = 0;
    // A press that began outside is held.
    std::int32_t pressedOutside = 0;
    // The click reported by the last tracking was a double click.
    std::int32_t doubleClicked = 0;
    // The last tracking result.
    std::int32_t state = kIdle;
    std::int32_t enabled = 1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // The press epoch its press flags were last tracked in (InputState::pressEpoch).
    std::uint32_t pressEpoch = 0;
};

// 0 idle (or disabled), 1 hover, 2 pressed, 3 clicked; buttonDown is the held left button.
// A press tracked in an epoch the window manager has ended since (its window lost the press,
// the front or its place) is gone: a button still held counts as pressed elsewhere.
std::int32_t trackButton(Button& button, std::int32_t mouseX, std::int32_t mouseY,
                         std::int32_t buttonDown);
// Whether the button's flags come from a press epoch that has ended: what its press started
// (a drag of a list's thumb) ends without acting.
bool pressEpochEnded(const Button& button);
// A click whose action its window refused (a toggle while the window slides): the button's
// toggled flag goes back to what it was, so the click changes nothing that is kept.
void refuseClick(Button& button);

// Whether this frame's mouse lies strictly inside the button's rectangle, enabled or not, for
// the window handling input: under a window that covers the mouse point it lies nowhere, so a
// drop or a hover there belongs to the window the player sees.
bool mouseOverButton(const Button& button);
// The same for a screen area [left, right) x [top, bottom).
bool mouseInArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// Tracks the button against the input state and queues the cell of one of the 13 standard
// styles; a click plays the click sound and a held button stops owner's drag. Returns the
// tracking result, -1 for a style outside 0..12 (nothing tracked or drawn). owner may be null.
std::int32_t drawStandardButton(std::int32_t style, Renderer* renderer, WindowBase* owner,
                                Button& button);

// Tracks the button against the input state and queues its cell of image slot `slot`: the
// pressed cell while it is held (which also stops owner's drag), the normal one otherwise; a
// click plays the click sound. Returns the tracking result. owner may be null.
std::int32_t drawCellButton(Renderer* renderer, WindowBase* owner, Button& button, int slot,
                            const platform::Rect& normal, const platform::Rect& pressed);

// Tracks the button against the input state; while it is held (pressed or clicked) its held
// cell of image slot `slot` is queued and owner's drag stops. It plays no sound. Returns the
// tracking result. owner may be null.
std::int32_t drawHeldCell(Renderer* renderer, WindowBase* owner, Button& button, int slot,
                          const platform::Rect& heldCell);

}  // namespace tolvaren
