/*
 * Keeps two bounded lines of text and, on each drawFrame call, paints them and polls the mouse for
 * the OK button. That call can close the box in two ways, through a lost front request or a click,
 * and only the click plays a sound.
 */
#include "toolkit/NoticeBox.h"

#include <cstring>

#include "platform/PlatformTypes.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::int32_t kTextHeight = 12;
constexpr platform::Rect kOkNormal{0, 0, 49, 18};
constexpr platform::Rect kOkPressed{49, 0, 98, 18};

}  // namespace

NoticeBox::NoticeBox(DisplaySurface* skin)
    : WindowBase(skin, kHiddenX, kHiddenY, kShownX, kShownY, 0.0f) {}

NoticeBox::~NoticeBox() = default;

const char* NoticeBox::setNoticeText(const char* upper, const char* lower) {
    copyTextBounded(upper_, sizeof upper_, upper != nullptr ? upper : "");
    copyTextBounded(lower_, sizeof lower_, lower != nullptr ? lower : "");
    // Measured on the caller's string, not on the stored copy: a 300-byte lower is cut to at most
    // 259 bytes, yet the result is lower + 301.
    return lower != nullptr ? lower + std::strlen(lower) + 1 : nullptr;
}

std::int32_t NoticeBox::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;

    // Placed anew from x_ and y_ before trackButton gets the mouse position, so the button follows
    // the window when it moves.
    ok_.setRect(x_ + 47, y_ + 55, 49, 18);
    ok_.enabled = frontRequest_;
    // Drawn once more in this frame, gone from the next.
    if (frontRequest_ == 0) setShown(kClosed, 0);

    // A null renderer skips only the drawing here; the button is still tracked below.
    if (renderer != nullptr) {
        renderer->addText(x_ + 20, y_ + 27, upper_, kTextHeight, kWhite, kAlignLeft);
        renderer->addText(x_ + 20, y_ + 41, lower_, kTextHeight, kWhite, kAlignLeft);
    }

    const InputState& input = inputState();
    const std::int32_t state = trackButton(ok_, input.mouseX, input.mouseY, input.leftDown);
    const platform::Rect* cell = &kOkNormal;
    if (state == Button::kPressed) {
        cell = &kOkPressed;
        dragging_ = 0;
    } else if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
    if (renderer != nullptr) {
        renderer->addSprite(ok_.x, ok_.y, renderer->imageSlot(kButtonImageSlot), cell);
    }
    return 1;
}

}  // namespace tolvaren
