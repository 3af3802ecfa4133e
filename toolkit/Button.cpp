/*
 * Turns the polled mouse into button states and queues the matching picture cells. The draw
 * functions pass the shared input state to trackButton, which steps the button's press flags and
 * returns idle, hover, pressed or clicked; that result decides the cell, the sound and whether the
 * owner's drag stops. A click is a press and a release both inside, so the Button must live on
 * between frames. Track a button once per frame: on the frame of a click a second call would
 * return hover and clear doubleClicked.
 */
#include "toolkit/Button.h"

#include "platform/Clock.h"
#include "platform/PlatformTypes.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

namespace {

struct ButtonStyle {
    int slot;
    platform::Rect normal;   // empty: nothing drawn until pressed
    platform::Rect pressed;
};

// The style number is the position in this table, so entries must keep their order; kHintStyle
// points at the tenth. The rectangles are cells of the slot's image, while the button's own
// rectangle decides hits.
constexpr ButtonStyle kStyles[] = {
    {101, {0, 0, 49, 18}, {49, 0, 98, 18}},
    {101, {0, 72, 49, 90}, {49, 72, 98, 90}},
    {74, {0, 0, 65, 21}, {65, 0, 129, 21}},
    {75, {0, 0, 92, 24}, {92, 0, 183, 24}},
    {75, {0, 25, 92, 49}, {92, 25, 183, 49}},
    {75, {0, 50, 92, 74}, {92, 50, 183, 74}},
    {91, {}, {0, 0, 17, 12}},
    {76, {0, 18, 62, 36}, {62, 18, 125, 36}},
    {76, {0, 36, 62, 54}, {62, 36, 125, 54}},
    {85, {28, 0, 42, 14}, {28, 0, 42, 14}},
    {73, {}, {0, 0, 25, 15}},
    {73, {}, {25, 0, 50, 15}},
    {91, {}, {0, 12, 17, 24}},
};
constexpr int kStyleCount = static_cast<int>(sizeof kStyles / sizeof kStyles[0]);

constexpr int kHintStyle = 9;
constexpr unsigned kHintText = 168;
constexpr platform::ColorRef kHintColour = 0x00D8FF;
constexpr std::uint32_t kAlignCentre = 6;

// Under a window that covers the mouse point nothing of the window handling input is where
// the mouse is.
bool strictlyInside(const Button& b, std::int32_t mouseX, std::int32_t mouseY) {
    // 64-bit sums keep x + width from overflowing. Edges do not count: with x 10 and width 5 the
    // mouse must be at 11 to 14.
    const std::int64_t mx = mouseX;
    const std::int64_t my = mouseY;
    return inputState().coveredAtMouse == 0 && b.x < mx &&
           mx < static_cast<std::int64_t>(b.x) + b.width && b.y < my &&
           my < static_cast<std::int64_t>(b.y) + b.height;
}

}  // namespace

Button::~Button() = default;

bool mouseOverButton(const Button& button) {
    const InputState& in = inputState();
    return strictlyInside(button, in.mouseX, in.mouseY);
}

// Unlike the button test, the left and top edges count here.
bool mouseInArea(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    const InputState& in = inputState();
    return in.coveredAtMouse == 0 && left <= in.mouseX && in.mouseX < right && top <= in.mouseY &&
           in.mouseY < bottom;
}

// Ask before tracking: trackButton moves an enabled button to the current epoch, after which this
// is false.
bool pressEpochEnded(const Button& button) { return button.pressEpoch != inputState().pressEpoch; }

// Only toggled is undone; the click's place and time stay for the next double-click test.
void refuseClick(Button& button) { button.toggled = button.toggled != 0 ? 0 : 1; }

std::int32_t trackButton(Button& b, std::int32_t mouseX, std::int32_t mouseY,
                         std::int32_t buttonDown) {
    b.doubleClicked = 0;
    b.state = Button::kIdle;
    // A disabled button returns before its epoch and press flags are touched.
    if (b.enabled == 0) return Button::kIdle;
    if (pressEpochEnded(b)) {
        const InputState& in = inputState();
        b.pressEpoch = in.pressEpoch;
        // A button held since before the epoch began was pressed for something that is over;
        // one pressed in this very frame starts afresh.
        const bool newPress = in.leftPressed() || in.rightPressed();
        b.pressedInside = 0;
        b.pressedOutside = buttonDown != 0 && !newPress ? 1 : 0;
    }

    const bool inside = strictlyInside(b, mouseX, mouseY);
    std::int32_t result = Button::kIdle;
    if (inside) {
        // A press that began elsewhere and slid in stays idle until release; the release frame
        // clears the flag, and hover can follow on the next.
        if (b.pressedOutside != 0 && b.pressedInside == 0) {
            b.pressedOutside = buttonDown;
            result = Button::kIdle;
        } else if (buttonDown != 0) {
            b.pressedInside = 1;
            result = Button::kPressed;
        } else if (b.pressedInside == 0) {
            result = Button::kHover;
        } else {
            // Released inside after a press that began inside: this is the click.
            b.toggled = b.toggled != 0 ? 0 : 1;
            b.pressedInside = 0;
            const std::uint32_t now = platform::tickCount();
            // The mouse must be at exactly the same point. The unsigned difference survives the
            // counter's wrap: from 0xFFFFFF00 to 0x64 is 356 ms, within the 500.
            if (mouseX == b.lastClickX && mouseY == b.lastClickY &&
                now - b.lastClickTick <= Button::kDoubleClickMs) {
                b.doubleClicked = 1;
            }
            b.lastClickX = mouseX;
            b.lastClickY = mouseY;
            b.lastClickTick = now;
            result = Button::kClicked;
        }
    } else if (b.pressedInside != 0) {
        // Dragged out while held: the press is kept, so coming back shows pressed again, while
        // letting go outside cancels it without a click.
        if (buttonDown != 0) {
            result = Button::kHover;
        } else {
            b.pressedInside = 0;
            result = Button::kIdle;
        }
    } else {
        b.pressedOutside = buttonDown;
        result = Button::kIdle;
    }
    b.state = result;
    return result;
}

std::int32_t drawStandardButton(std::int32_t style, Renderer* renderer, WindowBase* owner,
                                Button& button) {
    if (style < 0 || style >= kStyleCount) return -1;
    const InputState& input = inputState();
    const std::int32_t result = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    const ButtonStyle& s = kStyles[style];

    if (style == kHintStyle && result == Button::kHover && renderer != nullptr) {
        renderer->addOutlinedText(button.x + 7, button.y - 17, messageText(kHintText), 12,
                                  kHintColour, 0, kAlignCentre);
    }
    if (result == Button::kClicked) playClickSound();
    // The click frame still shows the pressed cell here, whereas drawCellButton is already back to
    // the normal one.
    const bool held = result == Button::kPressed || result == Button::kClicked;
    if (renderer != nullptr) {
        renderer->addSprite(button.x, button.y, renderer->imageSlot(s.slot),
                            held ? &s.pressed : &s.normal);
    }
    if (held && owner != nullptr) owner->setDragging(0);
    return result;
}

std::int32_t drawCellButton(Renderer* renderer, WindowBase* owner, Button& button, int slot,
                            const platform::Rect& normal, const platform::Rect& pressed) {
    const InputState& input = inputState();
    const std::int32_t result = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    if (result == Button::kClicked) playClickSound();
    const bool held = result == Button::kPressed;
    if (renderer != nullptr) {
        renderer->addSprite(button.x, button.y, renderer->imageSlot(slot), held ? &pressed : &normal);
    }
    if (held && owner != nullptr) owner->setDragging(0);
    return result;
}

std::int32_t drawHeldCell(Renderer* renderer, WindowBase* owner, Button& button, int slot,
                          const platform::Rect& heldCell) {
    const InputState& input = inputState();
    const std::int32_t result = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
    if (result == Button::kPressed || result == Button::kClicked) {
        if (renderer != nullptr) {
            renderer->addSprite(button.x, button.y, renderer->imageSlot(slot), &heldCell);
        }
        if (owner != nullptr) owner->setDragging(0);
    }
    return result;
}

}  // namespace tolvaren
