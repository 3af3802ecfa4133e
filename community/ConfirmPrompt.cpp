/*
 * Draws a yes-or-no question and carries out the answer within the same frame. The mode picks both
 * the question text and the host call that OK makes, so the two choices must stay in step. Either
 * button closes the prompt, but only OK calls the host.
 */
#include "community/ConfirmPrompt.h"

#include "community/PromptDrawing.h"
#include "bridge/HostCalls.h"

namespace tolvaren {

namespace {

namespace pf = platform;

constexpr pf::ColorRef kYellow = 0x00FFFF;
constexpr unsigned kQuestionA = 527;
constexpr unsigned kQuestionB = 528;
constexpr AnswerFaces kOkFaces{{0, 0, 39, 18}, {0, 18, 39, 36}};
// Each face is 39 by 18, the size passed to drawAnswerButton; the pressed face lies 18 lower than
// the normal one.
constexpr AnswerFaces kCancelFaces{{78, 0, 117, 18}, {78, 18, 117, 36}};

}  // namespace

ConfirmPrompt::ConfirmPrompt(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                             std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

ConfirmPrompt::~ConfirmPrompt() = default;

std::int32_t ConfirmPrompt::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    okButton_.enabled = front;
    cancelButton_.enabled = front;
    // Another window brought forward takes the question away unanswered.
    if (front == 0) setShown(kClosed, 0);
    if (mode_ == 0 || mode_ == 1) {
        drawPromptLines(renderer, *this, mode_ == 0 ? kQuestionA : kQuestionB, nullptr, 0, kYellow);
    }
    // OK spans 115 to 154 and Cancel starts at 154, so they touch without overlapping.
    if (drawAnswerButton(renderer, *this, okButton_, x_ + 115, y_ + 55, 39, 18, kAnswerSheetSlot,
                         kOkFaces.normal, kOkFaces.pressed) == Button::kClicked) {
        if (mode_ == 0) {
            hostcall::hostConfirmPromptA();
        } else if (mode_ == 1) {
            hostcall::hostConfirmPromptB();
        }
        // Reached for any mode, so OK closes the prompt even when no host call was made.
        closeAnswered(*this);
    }
    if (drawAnswerButton(renderer, *this, cancelButton_, x_ + 154, y_ + 55, 39, 18,
                         kAnswerSheetSlot, kCancelFaces.normal,
                         kCancelFaces.pressed) == Button::kClicked) {
        closeAnswered(*this);
    }
    return 1;
}

}  // namespace tolvaren
