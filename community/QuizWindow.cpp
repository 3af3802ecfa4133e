/*
 * Shows one quiz question with its countdown and sends the number of the clicked answer, or a
 * pass, to the host. startQuizTimer supplies the question number, limit and start tick from which
 * drawFrame and secondsLeft work, while the texts are read from the bound list block each frame.
 * An answer click leaves the window open; a pass or the loss of the front request closes it.
 */
#include "community/QuizWindow.h"

#include <string_view>

#include "platform/Clock.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/ListBlock.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextWrap.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kAnswerBoxSlot = 90;
constexpr int kPassSlot = 74;
constexpr Rect kAnswerBox{0, 0, 17, 17};
constexpr Rect kPassPressed{65, 0, 130, 22};
constexpr unsigned kQuestionsLeftText = 1305;
constexpr unsigned kSecondsText = 1158;
constexpr std::int32_t kWrapWidth = 256;
constexpr std::int32_t kFont = 12;
constexpr std::int32_t kLineStep = 14;
constexpr ColorRef kCounterColour = 0xFFFF00;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kHighlightColour = 0xFF6060;
constexpr ColorRef kBlack = 0x000000;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::int32_t kRequestCode = 17;
constexpr std::int32_t kAnswerSubCode = 8;

void queueLines(Renderer* renderer, std::int32_t x, std::int32_t y, const char* text,
                ColorRef colour) {
    if (renderer != nullptr)
        renderer->addOutlinedTextLines(x, y, text, kFont, colour, kBlack, kAlignLeft, kLineStep);
}

}  // namespace

QuizWindow::QuizWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

QuizWindow::~QuizWindow() = default;

void QuizWindow::startQuizTimer(std::int32_t questionNumber, std::int32_t timeLimit) {
    questionNumber_ = questionNumber;
    timeLimit_ = timeLimit;
    questionStart_ = platform::tickCount();
}

std::int32_t QuizWindow::secondsLeft() const {
    // Signed, so that a limit that has passed stays at the last second instead of wrapping.
    const std::int64_t elapsed = platform::tickCount() - questionStart_;
    std::int64_t left = static_cast<std::int64_t>(timeLimit_) - elapsed;
    if (left < 1) left = 1;
    // Adding 999 rounds up: with a limit of 30000 and 12500 ms gone, 17500 are left and 18499 /
    // 1000 gives 18, while exactly 17000 gives 17. The floor of 1 ms above gives 1 second.
    return static_cast<std::int32_t>((left + 999) / 1000);
}

const Button* QuizWindow::answerButton(int n) const {
    // The array runs backwards: answer 1 is at index 3 and answer 4 at index 0. trackAnswer uses
    // the same mapping, and the two must stay in step.
    return n >= 1 && n <= kAnswers ? &answerButtons_[kAnswers - n] : nullptr;
}

std::int32_t QuizWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    passButton_.enabled = frontRequest_ != 0 ? 1 : 0;
    for (Button& b : answerButtons_) b.enabled = 1;
    // Losing the front request ends the quiz display without sending a request, unlike a pass. The
    // rest of the frame is still drawn.
    if (frontRequest_ == 0) {
        setShown(kClosed, 0);
        questionNumber_ = 0;
    }

    char line[kTextLineBytes];
    // Counts the questions after the current one: question 1 shows 14 and question 15 shows 0.
    formatText(line, "%s:%d",
               {messageText(kQuestionsLeftText), static_cast<long long>(kQuestionCount) - questionNumber_});
    queueLines(renderer, x_ + 100, y_ + 62, line, kCounterColour);
    formatText(line, "%s:%d", {messageText(kSecondsText), secondsLeft()});
    queueLines(renderer, x_ + 212, y_ + 62, line, kCounterColour);

    // Without a bound block the question and the answers are empty.
    const ListBlock block(hostBindings().listBlock);
    // The question takes up the space between the two offsets in the block; the extra byte is for
    // the terminator.
    char question[ListBlock::kQuizAnswers - ListBlock::kQuizQuestion + 1];
    copyTextBounded(question, sizeof question, block.quizQuestion());
    // The number needs at most 11 characters and the bracket and space two more, so 16 extra bytes
    // are enough.
    char numbered[sizeof question + 16];
    formatText(numbered, "%d) %s", {questionNumber_, question});
    queueLines(renderer, x_ + 36, y_ + 85, wrapText(numbered, -1, kWrapWidth, nullptr), kWhite);

    int highlighted = 0;
    // All answers are tracked before any text is drawn, so the highlight follows the mouse without
    // a frame's delay.
    for (int n = 1; n <= kAnswers; ++n) {
        if (trackAnswer(renderer, n)) highlighted = n;
    }
    for (int n = 1; n <= kAnswers; ++n) {
        char answer[ListBlock::kQuizAnswerSize + 1];
        copyTextBounded(answer, sizeof answer, block.quizAnswer(n - 1));
        // The step of 24 matches the boxes placed by trackAnswer: answer 3 has its text at y + 227
        // beside a box at y + 225.
        queueLines(renderer, x_ + 78, y_ + 179 + 24 * (n - 1), answer,
                   n == highlighted ? kHighlightColour : kWhite);
    }
    trackPass(renderer);
    return 1;
}

bool QuizWindow::trackAnswer(Renderer* renderer, int n) {
    Button& b = answerButtons_[kAnswers - n];
    b.setRect(x_ + 40, y_ + 177 + 24 * (n - 1), 17, 17);
    const InputState& in = inputState();
    const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
    // The box is drawn only while idle; in the other states the window background shows in its
    // place.
    if (state == Button::kIdle && renderer != nullptr) {
        renderer->addSprite(b.x, b.y, renderer->imageSlot(kAnswerBoxSlot), &kAnswerBox);
    } else if (state == Button::kClicked) {
        hostcall::hostRequest(kRequestCode, kAnswerSubCode, n, 0, 0);
        playClickSound();
    }
    return state == Button::kHover;
}

void QuizWindow::trackPass(Renderer* renderer) {
    passButton_.setRect(x_ + 195, y_ + 357, 65, 22);
    const InputState& in = inputState();
    const std::int32_t state = trackButton(passButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
        // Uses the same request as an answer, with 5 in the place where trackAnswer sends 1 to 4.
        hostcall::hostRequest(kRequestCode, kAnswerSubCode, kPass, 0, 0);
    }
    if (state == Button::kPressed || state == Button::kClicked) {
        if (renderer != nullptr)
            renderer->addSprite(passButton_.x, passButton_.y, renderer->imageSlot(kPassSlot),
                                &kPassPressed);
        dragging_ = 0;
    }
}

}  // namespace tolvaren
