/*
 * Asks whether to leave the game and, separately, draws the notice line for countdowns and item
 * messages. In the dialog, a lone Enter and the Yes button both close the window and go through
 * confirmExit, while No only closes it. drawBottomNotice serves as both setter and painter: a call
 * with set equal to 1 stores a notice, and other calls draw what is stored. Countdowns and item
 * notices share noticeTime_, and a countdown takes precedence.
 */
#include "hud/ExitConfirmDialog.h"

#include <cstring>

#include "items/ItemRules.h"
#include "platform/Clock.h"
#include "chat/ChatNameList.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

// Declared outside the unnamed namespace, so it has external linkage. drawBottomNotice writes it
// once per notice and then draws it from here until the time is up.
char itemNoticeText[kItemNoticeBytes] = {};

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kBlack = 0x000000;
constexpr platform::ColorRef kRed = 0x0000FF;
constexpr platform::ColorRef kYellow = 0x00FFFF;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::int32_t kTextHeight = 12;
constexpr int kSlotButtons = 101;  // w101
constexpr std::int32_t kButtonWidth = 49;
constexpr std::int32_t kButtonHeight = 18;

constexpr unsigned kQuestionText = 107;
// Indexed by the stored text choice: 1 takes the second text, any other value the first.
constexpr unsigned kCountdownTexts[2] = {932, 943};
constexpr unsigned kItemNoticeFirst = 982;
constexpr unsigned kItemNoticeOther = 983;
constexpr std::int32_t kItemNoticeKind = 70;

constexpr std::uint32_t kCountdownStepMs = 1000;
constexpr std::uint32_t kItemNoticeMs = 3000;

// In the button sheet the pressed picture lies 49 pixels to the right of the normal one, and the
// No pair 18 pixels below the Yes pair.
constexpr platform::Rect kYesCell{0, 0, 49, 18};
constexpr platform::Rect kYesPressedCell{49, 0, 98, 18};
constexpr platform::Rect kNoCell{0, 18, 49, 36};
constexpr platform::Rect kNoPressedCell{49, 18, 98, 36};

}  // namespace

ExitConfirmDialog::ExitConfirmDialog(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime),
      noticeTime_(platform::tickCount()) {
    initPingPong(starPosition_, 0, 3, 1, 200, 0, 0);
}

ExitConfirmDialog::~ExitConfirmDialog() = default;

void ExitConfirmDialog::setShown(std::int32_t state, std::int32_t immediate) {
    // A lone Enter long before (a chat line sent) must not confirm a dialog opened by the host
    // or the options window: only an Enter after this opening counts.
    if (state == kOpen) {
        inputState().enterAlone = 0;
    }
    WindowBase::setShown(state, immediate);
}

// Only reports whether Enter belongs to this dialog and leaves the key state alone. The key press
// itself is used up in drawFrame.
bool ExitConfirmDialog::takesEnter() const {
    return openState_ == kOpen && frontRequest_ != 0 && inputState().enterLatchClosed == 0;
}

// The name list is saved before the host is asked to leave. Without a list that step is skipped
// and the exit still goes ahead.
void ExitConfirmDialog::confirmExit() {
    // A save that cannot write is not reported; the host leaves all the same.
    if (nameList_ != nullptr) {
        nameList_->saveNameList();
    }
    playClickSound();
    hostcall::hostConfirmExit();
}

std::int32_t ExitConfirmDialog::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) {
        return 0;
    }
    InputState& input = inputState();
    // The flag is cleared at once so that one key press confirms one time. Returning here also
    // skips the button tracking, so a click in the same frame cannot run confirmExit again.
    if (frontRequest() != 0 && input.enterAlone == 1) {
        input.enterAlone = 0;
        setShown(kClosed, 1);
        confirmExit();
        return 1;
    }
    const std::int32_t left = x();
    const std::int32_t top = y();
    yesButton_.setRect(left + 23, top + 50, kButtonWidth, kButtonHeight);
    // 72 is 23 + 49, so the No button starts exactly where the Yes button ends.
    noButton_.setRect(left + 72, top + 50, kButtonWidth, kButtonHeight);
    // Without the front request both buttons are disabled, just as Enter is ignored above.
    yesButton_.enabled = frontRequest() != 0 ? 1 : 0;
    noButton_.enabled = yesButton_.enabled;
    if (renderer != nullptr) {
        renderer->addText(left + 71, top + 30, messageText(kQuestionText), kTextHeight, kWhite,
                          kAlignCentre);
    }

    const platform::Rect* cell = &kYesCell;
    switch (trackButton(yesButton_, input.mouseX, input.mouseY, input.leftDown)) {
    case Button::kPressed:
        cell = &kYesPressedCell;
        setDragging(0);
        break;
    case Button::kClicked:
        // Closed without the immediate flag, unlike the Enter path, and before the host is told to
        // leave.
        setShown(kClosed, 0);
        confirmExit();
        break;
    default:
        break;
    }
    if (renderer != nullptr) {
        renderer->addSprite(yesButton_.x, yesButton_.y, renderer->imageSlot(kSlotButtons), cell);
    }

    cell = &kNoCell;
    switch (trackButton(noButton_, input.mouseX, input.mouseY, input.leftDown)) {
    case Button::kPressed:
        cell = &kNoPressedCell;
        setDragging(0);
        break;
    case Button::kClicked:
        setShown(kClosed, 0);
        playClickSound();
        break;
    default:
        break;
    }
    if (renderer != nullptr) {
        renderer->addSprite(noButton_.x, noButton_.y, renderer->imageSlot(kSlotButtons), cell);
    }
    return 1;
}

// A layer of 0 means the countdown, where a picks the text and b is the number of seconds. Any
// other layer means an item notice, where a picks the text, b is the item id counted from 1 and
// layer is the number put into the text.
void ExitConfirmDialog::drawBottomNotice(Renderer* renderer, std::int32_t set, std::int32_t a,
                                         std::int32_t b, std::int32_t layer) {
    const std::uint32_t now = platform::tickCount();
    if (layer == 0) {
        if (set == 1) {
            // Set even while a countdown runs, so a repeated request restarts the current second
            // without changing the seconds left.
            noticeTime_ = now;
            // A running countdown keeps its seconds and text.
            if (countdown_ == 0) {
                countdown_ = static_cast<std::uint32_t>(b);
                countdownText_ = static_cast<std::uint32_t>(a);
            }
            countdownSet_ = 1;
            return;
        }
        if (countdown_ == 0) {
            return;
        }
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to
        // 0x00000200 is 768 ms. A call takes off at most one second, however long the pause before
        // it was. The call that reaches 0 still draws that 0, and the next one returns early.
        if (now - noticeTime_ > kCountdownStepMs) {
            noticeTime_ = now;
            --countdown_;
        }
        char text[kTextLineBytes];
        const unsigned id = kCountdownTexts[countdownText_ == 1 ? 1 : 0];
        const int n = formatText(text, messageText(id), {static_cast<int>(countdown_)});
        // The two stars mirror each other: in a text of 20 characters, position 2 marks indexes 2
        // and 17. They overwrite characters, so the length stays the same.
        const std::int32_t p = stepPingPong(starPosition_);
        // A text too short for both stars gets those that fall inside it.
        if (p >= 0 && p < n) text[p] = '*';
        if (n - 1 - p >= 0 && n - 1 - p < n) text[n - 1 - p] = '*';
        if (renderer != nullptr) {
            renderer->addOutlinedText(kNoticeX, kNoticeY, text, kTextHeight, kRed, kBlack,
                                      kAlignCentre);
        }
        return;
    }
    // Once any countdown was set, item notices are neither stored nor shown.
    if (countdownSet_ == 1) {
        return;
    }
    if (set == 1) {
        noticeTime_ = now;
        const unsigned id = a == kItemNoticeKind ? kItemNoticeFirst : kItemNoticeOther;
        formatText(itemNoticeText, messageText(id), {itemName(b - 1), static_cast<int>(layer)});
        return;
    }
    // A time of 0 counts as no notice. Otherwise the text shows for just under 3000 ms after it
    // was set: still at 2999, gone at 3000.
    if (noticeTime_ == 0 || now - noticeTime_ >= kItemNoticeMs) {
        return;
    }
    if (renderer != nullptr) {
        renderer->addOutlinedText(kNoticeX, kNoticeY, itemNoticeText, kTextHeight, kYellow, kBlack,
                                  kAlignCentre);
    }
}

}  // namespace tolvaren
