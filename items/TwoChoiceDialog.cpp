/*
 * Runs a dialog in which a click on one of two pictures sets choice_, and OK turns that choice
 * into an answer. Each drawFrame clears answered_, lets beginChoiceFrame decide whether there is
 * anything to draw, then draws and tracks the pictures before the buttons. A confirmed choice goes
 * to result_ and raises answered_ until the next drawFrame, so the opener has to read it in
 * between.
 */
#include "items/TwoChoiceDialog.h"

#include "toolkit/DrawShorthands.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

using platform::Rect;

constexpr int kPictureSlot = 44;
constexpr int kButtonSlot = 101;
constexpr std::int32_t kPictureWidth = 160;
constexpr std::int32_t kPictureHeight = 80;
constexpr std::int32_t kButtonWidth = 49;
constexpr std::int32_t kButtonHeight = 18;
constexpr Rect kOkPressed{49, 1, 98, 17};
constexpr Rect kCancelPressed{49, 19, 98, 35};
constexpr unsigned kNothingChosenText = 995;

// The pressed and the chosen look of each picture, 72 rows apart.
Rect pictureCell(std::int32_t which, bool chosen) {
    // Pictures count from 1: the second starts at row 72 * (2 - 1) = 72 and ends at row 143, and
    // the chosen look differs only in its columns.
    const std::int32_t top = 72 * (which - 1);
    return chosen ? Rect{68, top, 135, top + 71} : Rect{0, top, 67, top + 71};
}

}  // namespace

TwoChoiceDialog::TwoChoiceDialog(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : ChoiceDialogBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

TwoChoiceDialog::~TwoChoiceDialog() = default;

void TwoChoiceDialog::setShown(std::int32_t state, std::int32_t immediate) {
    // Opening wipes the opener's mark too, so setOpenerTag has to come after this call. Closing
    // leaves these fields alone here, which keeps the answer readable after OK closes the dialog.
    if (state == kOpen) {
        choice_ = kNoChoice;
        result_ = kNoChoice;
        openerTag_ = 0;
        answered_ = 0;
    }
    WindowBase::setShown(state, immediate);
}

void TwoChoiceDialog::forgetChoice() {
    choice_ = kNoChoice;
    result_ = kNoChoice;
}

std::int32_t TwoChoiceDialog::drawFrame(Renderer* renderer) {
    // Cleared before anything else, so an answer never outlives its frame, closed or not.
    answered_ = 0;
    const FrameStart start = beginChoiceFrame(renderer);
    if (start == FrameStart::Hidden) return 0;
    if (start == FrameStart::Forgotten) return 1;

    // The first picture's area covers 80 rows from 55, so it ends before the second one starts at
    // 136 and one click cannot hit both.
    drawPicture(renderer, first_, y_ + 55, kFirst);
    drawPicture(renderer, second_, y_ + 136, kSecond);
    drawOkButton(renderer);
    drawCancelButton(renderer);
    return 1;
}

void TwoChoiceDialog::drawPicture(Renderer* renderer, Button& button, std::int32_t top,
                                  std::int32_t which) {
    const std::int32_t state = trackAt(button, x_ + 16, top, kPictureWidth, kPictureHeight);
    const std::int32_t cellY = top + 4;
    // A held picture shows the pressed look even if it is the chosen one, and the early return
    // keeps the chosen look from being drawn over it.
    if (state == Button::kPressed) {
        drawSprite(renderer, x_ + 26, cellY, kPictureSlot, pictureCell(which, false));
        dragging_ = 0;
        return;
    }
    if (state == Button::kClicked) {
        playClick();
        choice_ = which;
    }
    if (choice_ == which) {
        drawSprite(renderer, x_ + 26, cellY, kPictureSlot, pictureCell(which, true));
    }
}

void TwoChoiceDialog::drawOkButton(Renderer* renderer) {
    const std::int32_t state = trackAt(ok_, x_ + 34, y_ + 224, kButtonWidth, kButtonHeight);
    if (state == Button::kClicked) {
        playClick();
        // Without a choice the dialog stays open and only a notice appears, so answered_ is never
        // raised with kNoChoice as the result.
        if (choice_ == kNoChoice) {
            redNotice(kNothingChosenText);
        } else {
            result_ = choice_;
            answered_ = 1;
            setShown(kClosed, 0);
        }
    }
    if (pressedOrClicked(state)) {
        drawSprite(renderer, ok_.x, ok_.y, kButtonSlot, kOkPressed);
        dragging_ = 0;
    }
}

void TwoChoiceDialog::drawCancelButton(Renderer* renderer) {
    const std::int32_t state = trackAt(cancel_, x_ + 108, y_ + 224, kButtonWidth, kButtonHeight);
    if (state == Button::kClicked) {
        playClick();
        // Cancel leaves choice_ as it was; the opener sees no answer because answered_ is still 0
        // from the start of the frame.
        setShown(kClosed, 0);
    }
    if (pressedOrClicked(state)) {
        drawSprite(renderer, cancel_.x, cancel_.y, kButtonSlot, kCancelPressed);
        dragging_ = 0;
    }
}

}  // namespace tolvaren
