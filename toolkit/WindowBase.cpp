/*
 * Runs a window's open, slide and close states and works out where it stands and whether the mouse
 * touches it. setShown only stamps a start time and a direction; the updateWindow calls that
 * follow derive the position from the time passed, until an opening slide rests or a closing one
 * ends in finishClose. openState_ stays kOpen through a closing slide, so opening_ tells the two
 * directions apart. Drawing and hit tests read the x_ and y_ that updateWindow leaves, so it has
 * to run before them in a frame.
 */
#include "toolkit/WindowBase.h"

#include <cmath>
#include <cstring>

#include "platform/Clock.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"
#include "bridge/HostCalls.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/HostCommandScope.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kOpenCloseSoundCategory = 2;
constexpr std::int32_t kOpenCloseSound = 12;

// Positions wrap instead of overflowing: a drag may be repeated without bound.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined in C++, so the sum is taken in unsigned arithmetic, which wraps
    // modulo 2^32.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Nearest integer, halves to even, whatever the floating-point environment says.
std::int32_t roundHalfEven(float value) {
    const double v = value;
    const double below = std::floor(v);
    const double fraction = v - below;
    double r = below;
    // Halves go to the even neighbour: 2.5 has below 2 and stays 2, 3.5 has below 3 and becomes 4,
    // and -2.5 has below -3 and becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) r = below + 1.0;
    // The negated test also catches NaN, which fails every comparison; converting it or an
    // out-of-range value to an integer would be undefined.
    if (!(r >= -2147483648.0)) return INT32_MIN;
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

void playOpenCloseSound() { hostcall::hostPlaySound(kOpenCloseSoundCategory, kOpenCloseSound); }

}  // namespace

WindowBase::WindowBase(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime) {
    initWindow(background, hiddenX, hiddenY, shownX, shownY, slideTime);
}

WindowBase::~WindowBase() = default;

// Puts the window closed at its hidden place without a sound or onClosed. The opening number, the
// owned input flags and the question's owner keep their values.
void WindowBase::initWindow(DisplaySurface* background, std::int32_t hiddenX,
                            std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                            float slideTime) {
    background_ = background;
    slideStart_ = 0;
    slideTime_ = slideTime;
    hiddenX_ = hiddenX;
    hiddenY_ = hiddenY;
    x_ = hiddenX;
    y_ = hiddenY;
    slideOffsetX_ = 0.0f;
    slideOffsetY_ = 0.0f;
    shownX_ = shownX;
    shownY_ = shownY;
    width_ = background != nullptr ? background->width() : 0;
    height_ = background != nullptr ? background->height() : 0;
    recomputeSlideDistances();
    hide();
    dragRectOn_ = 0;
    dragRect_ = platform::Rect{};
    mayOpen_ = 1;
}

bool WindowBase::hasBackground() const { return background_ != nullptr && !background_->empty(); }

void WindowBase::recomputeSlideDistances() {
    // Signed distance from shown to hidden place. updateWindow scales it by the elapsed share of
    // the slide, so it must be renewed when either place moves.
    slideDistanceX_ = wrapSub(hiddenX_, shownX_);
    slideDistanceY_ = wrapSub(hiddenY_, shownY_);
}

void WindowBase::onClosed() {}

void WindowBase::hide() {
    frontRequest_ = 0;
    dragging_ = 0;
    opening_ = 0;
    sliding_ = 0;
    visible_ = 0;
    openState_ = kClosed;
    mouseOutside_ = 1;
}

void WindowBase::releaseOwnedInputFlags() const {
    if (ownedInputFlags_ == kNoInputFlags) return;
    InputState& input = inputState();
    for (int i = 0; i < InputState::kInputFlagCount; ++i) {
        if ((ownedInputFlags_ >> i) & 1u) input.setInputFlag(i, 0);
    }
}

// The flags fall before onClosed runs, so an override already sees a closed, motionless window.
// The 0 is passed on by updateWindow as "not visible".
std::int32_t WindowBase::finishClose() {
    hide();
    releaseOwnedInputFlags();
    onClosed();
    return 0;
}

void WindowBase::setShown(std::int32_t state, std::int32_t immediate) {
    // Handled ahead of the mayOpen_ and sliding_ checks, so an immediate close also works on a
    // held window and in the middle of a slide.
    if (immediate != 0 && state == kClosed) {
        if (openState_ == kOpen) {
            hide();
            releaseOwnedInputFlags();
        }
        return;
    }
    // A window held where it is still obeys a close the host commands.
    if (mayOpen_ == 0 && !(state == kClosed && HostCommandScope::active())) return;
    // A running slide is turned only by a host command; any other request made meanwhile is
    // dropped, not queued.
    if (sliding_ != 0) {
        if (HostCommandScope::active()) holdHostCommand(state);
        return;
    }
    if (state == kOpen) {
        if (openState_ != kClosed) return;
        playOpenCloseSound();
        frontRequest_ = 1;
        opening_ = 1;
        openState_ = kOpen;
        ++openingNumber_;
        sliding_ = 1;
        slideStart_ = platform::tickCount();
    } else if (state == kClosed) {
        // openState_ is left at kOpen here, because updateWindow stops moving a window in any
        // other state; finishClose sets kClosed once the slide is over.
        if (openState_ != kOpen) return;
        playOpenCloseSound();
        frontRequest_ = 0;
        opening_ = 0;
        mouseOutside_ = 1;
        sliding_ = 1;
        slideStart_ = platform::tickCount();
    }
}

void WindowBase::holdHostCommand(std::int32_t state) {
    const bool closing = state == kClosed && opening_ != 0;
    const bool reopening = state == kOpen && opening_ == 0;
    if (!closing && !reopening) return;
    // The slide turns back from where it has got to, so the window never jumps.
    playOpenCloseSound();
    const std::uint32_t now = platform::tickCount();
    // A slide time of zero, below zero or NaN gives a total of 0, so the turned slide ends without
    // travel.
    const std::uint32_t total = slideTime_ > 0.0f ? static_cast<std::uint32_t>(slideTime_) : 0u;
    std::uint32_t elapsed = now - slideStart_;
    if (elapsed > total) elapsed = total;
    // Backdates the start so that the reversed slide has already covered what the first one had
    // left. With a total of 300 ms turned after 100 ms, the start becomes now - 200: opening had
    // covered a third of the way, and closing with two thirds still to go from hidden's side puts
    // the window at that same point.
    slideStart_ = now - (total - elapsed);
    opening_ = reopening ? 1 : 0;
    // Opened again by the host: what was asked in the opening being closed is not this one's.
    if (reopening) ++openingNumber_;
    frontRequest_ = opening_;
    mouseOutside_ = 1;
}

void WindowBase::withdrawQuestion() {
    askedBy_ = QuestionOwner::none();
    setShown(kClosed, 1);
}

bool WindowBase::takeShown(std::int32_t state) {
    setShown(state, 0);
    // openState_ alone can't answer this, since a window sliding closed still reads kOpen; the
    // direction decides while it slides.
    if (state == kOpen) return openState_ == kOpen && (sliding_ == 0 || opening_ != 0);
    return openState_ == kClosed || (sliding_ != 0 && opening_ == 0);
}

void WindowBase::openInFront() {
    setShown(kOpen, 0);
    // Set apart from setShown, which returns early for a window already open and would leave the
    // request untouched.
    frontRequest_ = 1;
}

bool WindowBase::mouseStrictlyInside() const {
    const InputState& input = inputState();
    const std::int64_t mx = input.mouseX;
    const std::int64_t my = input.mouseY;
    // Both edges are excluded: with x_ 100 and width_ 50, mouse positions 101 to 149 count. The
    // 64-bit sums can't overflow, even for a position near the int32 limits.
    return x_ < mx && mx < static_cast<std::int64_t>(x_) + width_ && y_ < my &&
           my < static_cast<std::int64_t>(y_) + height_;
}

std::int32_t WindowBase::updateWindow() {
    if (openState_ != kOpen || !hasBackground()) {
        visible_ = 0;
        return 0;
    }
    mouseOutside_ = 1;
    const InputState& input = inputState();

    if (frontRequest_ != 0 && dragging_ != 0) {
        if (input.leftDown != 0) {
            // The drag follows the mouse's movement since the previous position. The shown place
            // moves along, so a later closing slide starts where the window was dropped.
            x_ = wrapAdd(x_, wrapSub(input.mouseX, input.prevMouseX));
            y_ = wrapAdd(y_, wrapSub(input.mouseY, input.prevMouseY));
            shownX_ = x_;
            shownY_ = y_;
            recomputeSlideDistances();
        } else {
            dragging_ = 0;
        }
    }

    if (sliding_ == 0) {
        // A press outside the rectangle gives up the front request, while one on a transparent
        // pixel inside it changes nothing.
        if (mouseStrictlyInside()) {
            if (isMouseOverSkin()) {
                mouseOutside_ = 0;
                if (input.rightPressed()) frontRequest_ = 1;
                if (input.leftPressed()) {
                    frontRequest_ = 1;
                    dragging_ = 1;
                }
            }
        } else if (input.leftPressed() || input.rightPressed()) {
            frontRequest_ = 0;
        }
        visible_ = 1;
        return 1;
    }

    // Jumps straight to the end place, which also keeps a zero or NaN slide time out of the
    // divisions below.
    if (!(slideTime_ > 0.0f)) {
        x_ = opening_ != 0 ? shownX_ : hiddenX_;
        y_ = opening_ != 0 ? shownY_ : hiddenY_;
        sliding_ = 0;
        if (opening_ == 0) return finishClose();
        visible_ = 1;
        return 1;
    }

    // The unsigned difference stays right when the tick counter wraps between start and now.
    double elapsed = static_cast<double>(platform::tickCount() - slideStart_);
    if (elapsed > static_cast<double>(slideTime_)) {
        sliding_ = 0;
        if (opening_ == 0) return finishClose();
        // Clamped to the full time, so the last opening step covers the whole distance and lands
        // exactly on the shown place.
        elapsed = slideTime_;
    }
    // With hidden -200, shown 0 and 100 of 400 ms gone, the distance is -200 and the offset -50:
    // an opening window stands at -200 + 50 = -150, a closing one at 0 - 50 = -50.
    slideOffsetX_ = static_cast<float>(static_cast<double>(slideDistanceX_) * elapsed /
                                       static_cast<double>(slideTime_));
    slideOffsetY_ = static_cast<float>(static_cast<double>(slideDistanceY_) * elapsed /
                                       static_cast<double>(slideTime_));
    const std::int32_t dx = roundHalfEven(slideOffsetX_);
    const std::int32_t dy = roundHalfEven(slideOffsetY_);
    if (opening_ != 0) {
        x_ = wrapSub(hiddenX_, dx);
        y_ = wrapSub(hiddenY_, dy);
    } else {
        x_ = wrapAdd(shownX_, dx);
        y_ = wrapAdd(shownY_, dy);
    }
    visible_ = 1;
    return 1;
}

void WindowBase::drawFrontMark(Renderer* renderer, int slot, std::int32_t dx,
                               std::int32_t dy) const {
    if (frontRequest_ != 0) drawSprite(renderer, x_ + dx, y_ + dy, slot, nullptr);
}

std::int32_t WindowBase::drawBackground(Renderer* renderer, std::int32_t draw) {
    if (visible_ != 0 && draw != 0 && renderer != nullptr) {
        renderer->addSprite(x_, y_, background_, nullptr);
    }
    // The visible flag comes back even when nothing was queued, so it doesn't tell whether the
    // skin was drawn.
    return visible_;
}

void WindowBase::setBackground(DisplaySurface* surface, std::int32_t centre,
                               std::int32_t newShownX, std::int32_t newShownY) {
    background_ = surface;
    width_ = surface != nullptr ? surface->width() : 0;
    height_ = surface != nullptr ? surface->height() : 0;
    if (centre != 0) {
        // A skin 200 wide and 100 high gets 400 - 100 = 300 and 450 - 100 = 350; a non-zero
        // argument below overrides its coordinate.
        shownX_ = 400 - (width_ >> 1);
        shownY_ = 450 - height_;
    }
    if (newShownX != 0) {
        shownX_ = newShownX;
        recomputeSlideDistances();
    }
    if (newShownY != 0) {
        shownY_ = newShownY;
        recomputeSlideDistances();
    }
}

void WindowBase::setDragRect(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, std::int32_t on) {
    dragRect_ = platform::Rect{left, top, right, bottom};
    dragRectOn_ = on;
}

std::int32_t WindowBase::isMouseInDragRect() const {
    if (dragRectOn_ == 0) return 0;
    const InputState& input = inputState();
    const std::int64_t mx = input.mouseX;
    const std::int64_t my = input.mouseY;
    // Added in 64 bits, since the rectangle is relative to a window position that may lie near the
    // int32 limits.
    const std::int64_t x = x_;
    const std::int64_t y = y_;
    return (x + dragRect_.left < mx && mx < x + dragRect_.right && y + dragRect_.top < my &&
            my < y + dragRect_.bottom)
               ? 1
               : 0;
}

std::uint16_t WindowBase::pixelUnderMouse() const {
    if (!hasBackground()) return 0;
    const InputState& input = inputState();
    const std::int64_t px = static_cast<std::int64_t>(input.mouseX) - x_;
    const std::int64_t py = static_cast<std::int64_t>(input.mouseY) - y_;
    // A point off the surface is not part of the window.
    if (px < 0 || py < 0 || px >= background_->width() || py >= background_->height()) {
        // The colour key makes such a point count as transparent, unlike the 0 of an unreadable
        // skin, which differs from the key and so counts as solid.
        return kColourKey;
    }
    platform::Surface* surface = background_->surface();
    platform::LockedRect locked;
    if (surface->lock(nullptr, &locked, platform::kLockWait | platform::kLockReadOnly) != platform::kOk) return 0;
    std::uint16_t pixel = 0;
    if (locked.bits != nullptr) {
        // Rows are pitch bytes apart and pixels two bytes wide: with a pitch of 1024, pixel (3, 2)
        // lies at 2 * 1024 + 6 = 2054. Copying the bytes makes no demand on alignment.
        std::memcpy(&pixel,
                    static_cast<const std::uint8_t*>(locked.bits) + py * locked.pitch + px * 2,
                    sizeof pixel);
    }
    // Reached after every successful lock, also when it gave no bits, so that the surface isn't
    // left locked.
    surface->unlock();
    return pixel;
}

std::int32_t WindowBase::isPressedOverWindow() const {
    const InputState& input = inputState();
    // The buttons first: they cost nothing, the pixel costs a lock.
    if (visible_ == 0 || (input.leftDown == 0 && input.rightDown == 0)) return 0;
    return isMouseOverSkin() ? 1 : 0;
}

bool WindowBase::isMouseOverSkin() const {
    // The rectangle test spares most calls the surface lock, and it also bounds the drag area: a
    // part of that area reaching beyond the window never counts.
    if (!mouseStrictlyInside()) return false;
    return pixelUnderMouse() != kColourKey || isMouseInDragRect() != 0;
}

}  // namespace tolvaren
