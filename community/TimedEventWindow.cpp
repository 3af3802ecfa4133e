/*
 * Shows a running event and passes the player's direction choice to the host. News arrives through
 * setTimedEventState, which only stores values; drawFrame then turns them into the bar, the time,
 * the texts and the highlight. The clock also runs in hidden frames while a countdown state is
 * set, because secondsLeft is read from outside. A click on an arrow only sends a request, and the
 * highlight changes when a type 2 state comes in.
 */
#include "community/TimedEventWindow.h"

#include <cstring>

#include "platform/Clock.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextWrap.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kBarSlot = 37;
constexpr int kArrowSlot = 38;
constexpr std::int32_t kArrowSize = 23;
constexpr std::int32_t kBarWidth = 187;
// The right edge is 0 here and is filled in on a copy each frame. The upper strip serves while
// whole minutes are left, the lower one below a minute.
constexpr Rect kBarUpper{0, 0, 0, 4};
constexpr Rect kBarLower{0, 5, 0, 9};
constexpr std::uint32_t kHighlightMs = 3000;
constexpr std::int32_t kWrapWidth = 194;

constexpr unsigned kDescriptionText = 1167;
constexpr unsigned kTitleText = 1173;
constexpr std::int64_t kLastTextId = 0xFFFF;

constexpr std::uint32_t kAlignCentre = 6;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kTryColour = 0x48D8F8;
constexpr ColorRef kStatusColour = 0x91FF7F;

// By direction 1..4: the held face of its button and the host's highlight.
constexpr Rect kPressedFaces[4] = {{0, 23, 22, 46}, {46, 23, 68, 45}, {23, 23, 45, 45},
                                   {69, 23, 91, 45}};
constexpr Rect kHighlights[4] = {{0, 0, 22, 22}, {46, 0, 68, 22}, {23, 0, 45, 22},
                                 {69, 0, 91, 22}};

// Text 1173 + status; a status that leads outside the library's ids reads as "".
const char* statusText(std::int32_t statusIndex) {
    // Added in 64 bits so that an extreme status cannot wrap into a valid id. Status 3 gives text
    // 1176, and status -2000 gives -827 and so the empty text.
    const std::int64_t id = static_cast<std::int64_t>(kTitleText) + statusIndex;
    return id >= 0 && id <= kLastTextId ? messageText(static_cast<unsigned>(id)) : "";
}

}  // namespace

TimedEventWindow::TimedEventWindow(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : TimedEventBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), textList_(this) {
    textList_.cellWidth = 6;
    textList_.rowHeight = 14;
    textList_.columns = 1;
    textList_.visibleRows = 4;
    textList_.wheelOn = 1;
    textList_.thumbStyle = 1;
}

TimedEventWindow::~TimedEventWindow() = default;

void TimedEventWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // Only the window's own seconds and countdown state are dropped. The clock is not touched
    // here.
    if (state == kClosed) {
        secondsLeft_ = 0;
        countdownState_ = kNoCountdown;
    }
    WindowBase::setShown(state, immediate);
}

void TimedEventWindow::setTimedEventState(std::int32_t type, std::int32_t kind,
                                          std::int32_t value) {
    switch (type) {
        case 0:
            clock_.setMinutes(0);
            clock_.setSeconds(0);
            // The countdown state is not set here; it has its own setter.
            if (value != 0 && kind == 3) {
                // Milliseconds become whole seconds and the rest is dropped: 90500 gives 90. A
                // value below 1000 gives a total of 0, for which no bar is drawn.
                clock_.setTotalSeconds(value / 1000);
                clock_.setStart(platform::tickCount());
            }
            // The same argument that selects the countdown is the count shown, so an event that
            // starts the clock reads "3/3".
            tryCount_ = kind;
            break;
        case 1:
            statusIndex_ = kind;
            break;
        case 2:
            if (kind == 2) {
                choiceHighlight_ = value;
                highlightStart_ = platform::tickCount();
            }
            break;
        default:
            break;
    }
}

const Button* TimedEventWindow::directionButton(std::int32_t direction) const {
    switch (direction) {
        case 1: return &upButton_;
        case 2: return &downButton_;
        case 3: return &leftButton_;
        case 4: return &rightButton_;
        default: return nullptr;
    }
}

void TimedEventWindow::updateRemaining() {
    const CountdownClock::Update u = clock_.update(platform::tickCount());
    // When the clock did not run, the earlier value stays.
    if (u.ran) secondsLeft_ = u.secondsLeft;
    clock_.clampShown();
}

std::int32_t TimedEventWindow::drawFrame(Renderer* renderer) {
    // The HUD reads the seconds left while the window is hidden.
    if (countdownState_ != kNoCountdown) updateRemaining();
    // In a hidden frame a countdown the window was opened for ends, while a waiting one survives
    // until the window is opened for it.
    if (drawBackground(renderer, 1) == 0) {
        if (countdownState_ == kCountdownShown) countdownState_ = kNoCountdown;
        return 0;
    }
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    upButton_.setRect(wx + 161, wy + 93, kArrowSize, kArrowSize);
    downButton_.setRect(wx + 161, wy + 157, kArrowSize, kArrowSize);
    leftButton_.setRect(wx + 145, wy + 125, kArrowSize, kArrowSize);
    rightButton_.setRect(wx + 178, wy + 125, kArrowSize, kArrowSize);
    for (Button* b : {&upButton_, &downButton_, &leftButton_, &rightButton_}) b->enabled = front;

    // Needed although the clock may have run above: with no countdown state set, that first call
    // is skipped and the visible time would stand still.
    updateRemaining();
    const std::int32_t total = clock_.totalSeconds();
    // A total of 0 would divide by zero below.
    if (total != 0 && renderer != nullptr) {
        // Divided as doubles, since an integer quotient would be 0 until the bar is full. With 45
        // of 60 seconds left, 0.75 * 187 = 140.25 gives 140 pixels.
        const auto width = static_cast<std::int32_t>(static_cast<double>(secondsLeft_) /
                                                     static_cast<double>(total) * kBarWidth);
        Rect bar = clock_.minutes() > 0 ? kBarUpper : kBarLower;
        bar.right = width;
        renderer->addSprite(wx + 25, wy + 62, renderer->imageSlot(kBarSlot), &bar);
    }
    if (renderer != nullptr) {
        char time[16];
        formatText(time, "%02d:%02d", {clock_.minutes(), clock_.seconds()});
        renderer->addOutlinedText(wx + 119, wy + 59, time, 11, kWhite, kBlack, kAlignCentre);
    }

    trackDirection(renderer, upButton_, 1);
    trackDirection(renderer, downButton_, 2);
    trackDirection(renderer, leftButton_, 3);
    trackDirection(renderer, rightButton_, 4);

    drawTexts(renderer);
    if (renderer != nullptr) renderer->addHostDrawnKind(wx + 31, wy + 117, 1);

    if (choiceHighlight_ > 0) {
        // The unsigned difference stays right when the tick counter wraps. The highlight still
        // shows at 3000 ms and goes at 3001.
        if (platform::tickCount() - highlightStart_ <= kHighlightMs) {
            // The table has four entries, so a larger direction gets an empty cell instead of a
            // read past its end.
            const Rect cell =
                choiceHighlight_ <= 4 ? kHighlights[choiceHighlight_ - 1] : Rect{0, 0, 0, 0};
            if (renderer != nullptr)
                renderer->addSprite(wx + 55, wy + 141, renderer->imageSlot(kArrowSlot), &cell);
        } else {
            choiceHighlight_ = 0;
        }
    }
    return 1;
}

void TimedEventWindow::trackDirection(Renderer* renderer, Button& button,
                                      std::int32_t direction) {
    const InputState& in = inputState();
    // Tracked even without a renderer, so clicks still count when nothing is drawn.
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    if (state != Button::kPressed && state != Button::kClicked) return;
    if (renderer != nullptr) {
        renderer->addSprite(button.x, button.y, renderer->imageSlot(kArrowSlot),
                            &kPressedFaces[direction - 1]);
    }
    // Ends a window drag, so that holding an arrow does not move the window.
    dragging_ = 0;
    if (state == Button::kClicked) {
        playClickSound();
        hostcall::hostRequest(2, direction, 0, 0, 0);
    }
}

void TimedEventWindow::drawTexts(Renderer* renderer) {
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    // A description that does not fit ends at its last whole character.
    eventText_[0] = '\n';
    // The newline takes the first byte, which leaves 511 for the text and its terminator.
    copyTextBounded(eventText_ + 1, sizeof eventText_ - 1,
                    wrapText(messageText(kDescriptionText), -1, kWrapWidth, nullptr));

    textList_.setBarPosition(wx + 208, wy + 188, wx + 213, wy + 263);
    textList_.x = wx + 24;
    textList_.y = wy + 205;
    textList_.arrowsOn = frontRequest_ != 0 ? 1 : 0;
    // The list runs before the renderer check below, so its scrolling does not depend on drawing.
    // A nonzero result ends a window drag.
    if (textList_.drawSplitText(renderer, eventText_) != 0) dragging_ = 0;

    if (renderer == nullptr) return;
    renderer->addOutlinedText(wx + 73, wy + 26, messageText(kTitleText), 12, kWhite, kBlack,
                              kAlignCentre);
    char tries[32];
    formatText(tries, "%d/3", {tryCount_});
    renderer->addOutlinedText(wx + 170, wy + 27, tries, 12, kTryColour, kBlack, kAlignCentre);
    renderer->addOutlinedText(wx + 65, wy + 91, statusText(statusIndex_), 12, kStatusColour,
                              kBlack, kAlignCentre);
}

}  // namespace tolvaren
