/*
 * Holds the questions waiting for the player and puts them one at a time, front first.
 * enqueueRequest adds a record and opens the window; in each frame drawRequestText makes the front
 * record current, drawAnswerButtons polls yes and no, and an expired deadline answers no. Clicks
 * and timeouts meet in answerRequest, which removes the question and then tells the host. current_
 * points into the list, so it has to be cleared whenever its record is erased.
 */
#include "community/RequestQueueWindow.h"

#include "items/RecordName.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/GuildRecord.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using pf::Rect;

// A plain pointer that owns nothing: the constructor sets it and the destructor clears it.
RequestQueueWindow* activeQueue = nullptr;

// These two kinds go to the front of the queue and are the ones that run against a deadline.
constexpr std::int32_t kFrontKindA = 2;
constexpr std::int32_t kFrontKindB = 5;
// Limits in units of pf::tickCount; kind 5 gets ten times as long as kind 2.
constexpr std::uint32_t kKind2Limit = 30000;
constexpr std::uint32_t kKind5Limit = 300000;

constexpr pf::ColorRef kQuestionColour = 0x4AACFF;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kTwoLineTop = 27;
constexpr std::int32_t kOneLineTop = 34;
constexpr std::int32_t kSecondLine = 40;

constexpr int kButtonSlot = 98;
constexpr std::int32_t kButtonWidth = 39;
constexpr std::int32_t kButtonHeight = 18;
constexpr std::int32_t kHeldRows = 18;

// How each kind asks: the first line's text (with the name when named), an optional second line,
// and the pair of button faces.
struct Question {
    unsigned first;
    bool named;
    std::int32_t top;  // of the first line
    unsigned second;   // 0: one line
    std::int32_t style;
};
// Kind 0 asks in one line but at the place of a first line of two.
constexpr Question kQuestions[] = {
    {278, true, kTwoLineTop, 0, 1},     {280, true, kOneLineTop, 0, 0},
    {281, true, kTwoLineTop, 282, 1},   {284, true, kOneLineTop, 0, 0},
    {287, true, kOneLineTop, 0, 1},     {281, true, kTwoLineTop, 369, 1},
    {281, true, kOneLineTop, 0, 1},     {391, false, kTwoLineTop, 393, 0},
    {392, false, kTwoLineTop, 393, 0},  {375, false, kTwoLineTop, 376, 0},
    {375, false, kTwoLineTop, 376, 0},
};
// Taken from the table, so the range check in drawRequestText follows when a row is added. Rows
// are indexed by kind, starting at 0.
constexpr std::int32_t kKindCount = static_cast<std::int32_t>(std::size(kQuestions));
// Kinds 9 and 10 put one of these texts into their first line.
constexpr unsigned kKind9Argument = 395;
constexpr unsigned kKind10Argument = 396;

// The index is the question's style, 0 or 1.
constexpr Rect kAcceptFace[2] = {{0, 0, 39, 18}, {117, 0, 156, 18}};
constexpr Rect kRefuseFace[2] = {{78, 0, 117, 18}, {156, 0, 195, 18}};

// The held face lies 18 rows below the normal one: {117, 0, 156, 18} becomes {117, 18, 156, 36}.
Rect heldFace(const Rect& face) {
    return {face.left, face.top + kHeldRows, face.right, face.bottom + kHeldRows};
}

// Signed distance of the tick past the deadline, so that the tick's wrap does not expire it.
bool pastDeadline(std::uint32_t now, std::uint32_t deadline) {
    // With a deadline of 0xFFFFFFFB and a tick of 5 the difference is 10, so it has passed
    // although the tick wrapped. At a tick of 0xFFFFFFF0 and a deadline of 0x10 it is -32, not yet
    // passed. This holds while the two are less than half the tick range apart.
    return static_cast<std::int32_t>(now - deadline) > 0;
}

}  // namespace

RequestQueueWindow::RequestQueueWindow(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    activeQueue = this;
    setRequestPost(this);
}

RequestQueueWindow::~RequestQueueWindow() {
    // Both pointers are cleared only if they still name this window, so destroying an older window
    // does not unregister a newer one.
    if (activeQueue == this) {
        activeQueue = nullptr;
    }
    if (requestPost() == this) setRequestPost(nullptr);
}

RequestQueueWindow* RequestQueueWindow::active() { return activeQueue; }

void RequestQueueWindow::enqueueRequest(const char* name, std::int32_t kind,
                                        const char* secondName) {
    // A full queue drops the question without notice, even one of a kind that would go to the
    // front.
    if (requests_.size() >= kMaxQueued) {
        return;
    }
    RequestRecord record;
    record.kind = kind;
    // Host and record names are outside text: never more than the field holds.
    if (name != nullptr) {
        copyTextBounded(record.name, sizeof record.name, name);
    }
    if (secondName != nullptr) {
        copyTextBounded(record.secondName, sizeof record.secondName, secondName);
    }
    // The latest front question comes first: 0, then 2, then 5 are shown as 5, 2, 0. Adding to a
    // std::list leaves its other elements in place, so current_ stays valid.
    if (kind == kFrontKindA || kind == kFrontKindB) {
        requests_.push_front(record);
    } else {
        requests_.push_back(record);
    }
    if (openState() != kOpen) {
        setShown(kOpen, 0);
    }
}

std::int32_t RequestQueueWindow::currentRequestKind() const {
    return current_ != nullptr ? current_->kind : -1;
}

const char* RequestQueueWindow::currentRequestName() const {
    return current_ != nullptr ? current_->name : nullptr;
}

std::int32_t RequestQueueWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) {
        return 0;
    }
    if (requests_.empty()) {
        setShown(kClosed, 0);
    }
    // The text comes first because it sets current_ and buttonStyle_, which the buttons use. With
    // an empty queue both calls still run, but current_ is null then and a click has no effect.
    drawRequestText(renderer);
    drawAnswerButtons(renderer);
    // A click handled just above has already disarmed the deadline, so one question is not
    // answered twice.
    if (deadlineArmed_ != 0 && pastDeadline(pf::tickCount(), deadline_)) {
        answerRequest(0);
        deadlineArmed_ = 0;
    }
    return 1;
}

void RequestQueueWindow::drawRequestText(Renderer* renderer) {
    if (requests_.empty()) {
        return;
    }
    // Chosen anew in every drawn frame, so a question that went to the front replaces the one on
    // show.
    current_ = &requests_.front();
    const std::int32_t kind = current_->kind;
    // A kind outside the table gets no text, but it is already current, so either button still
    // removes it.
    if (kind < 0 || kind >= kKindCount) {
        return;
    }
    const Question& q = kQuestions[kind];
    buttonStyle_ = q.style;
    // Not while sliding away: the question would be refused, unseen, when the window returns.
    const bool closing = sliding_ != 0 && opening_ == 0;
    if ((kind == kFrontKindA || kind == kFrontKindB) && !closing) {
        // Armed once and then left alone, or each frame would push the deadline back. Kind 2 first
        // shown at tick 1000 expires after tick 31000.
        if (deadlineArmed_ == 0) {
            deadline_ = pf::tickCount() + (kind == kFrontKindA ? kKind2Limit : kKind5Limit);
            deadlineArmed_ = 1;
        }
    }
    // Returning only now lets the deadline run even when there is nothing to draw on.
    if (renderer == nullptr) {
        return;
    }
    char line[kTextLineBytes];
    if (q.named) {
        formatText(line, messageText(q.first), {current_->name});
    } else if (kind == 9 || kind == 10) {
        // Kinds 9 and 10 share texts 375 and 376 and differ only in this argument, itself a
        // message text.
        char argument[kTextLineBytes];
        copyTextBounded(argument, sizeof argument,
                        messageText(kind == 9 ? kKind9Argument : kKind10Argument));
        formatText(line, messageText(q.first), {argument});
    } else {
        copyTextBounded(line, sizeof line, messageText(q.first));
    }
    const std::int32_t middle = x_ + width_ / 2;
    renderer->addText(middle, y_ + q.top, line, kTextHeight, kQuestionColour, pf::kTaCenter);
    if (q.second != 0) {
        renderer->addText(middle, y_ + kSecondLine, messageText(q.second), kTextHeight,
                          kQuestionColour, pf::kTaCenter);
    }
}

void RequestQueueWindow::drawAnswerButtons(Renderer* renderer) {
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    acceptButton_.enabled = front;
    refuseButton_.enabled = front;
    acceptButton_.setRect(x_ + 76, y_ + 55, kButtonWidth, kButtonHeight);
    refuseButton_.setRect(x_ + 115, y_ + 55, kButtonWidth, kButtonHeight);
    // Reduced to 0 or 1 because it indexes the two-element face tables.
    const int style = buttonStyle_ != 0 ? 1 : 0;
    if (drawCellButton(renderer, this, acceptButton_, kButtonSlot, kAcceptFace[style],
                       heldFace(kAcceptFace[style])) == Button::kClicked) {
        answerRequest(1);
    }
    // If accept was clicked in this same frame, current_ is null by now and a further answer does
    // nothing.
    if (drawCellButton(renderer, this, refuseButton_, kButtonSlot, kRefuseFace[style],
                       heldFace(kRefuseFace[style])) == Button::kClicked) {
        answerRequest(0);
    }
}

void RequestQueueWindow::answerRequest(std::int32_t answer) {
    if (current_ == nullptr) {
        return;
    }
    deadlineArmed_ = 0;
    // The question leaves the queue before the host hears the answer, so a question the host queues
    // from inside its callback is neither lost nor mistaken for this one.
    const RequestRecord answered = *current_;
    // The record is found by address, since two waiting questions may have equal contents. The
    // copy above is needed because erasing destroys what current_ points to.
    for (auto it = requests_.begin(); it != requests_.end(); ++it) {
        if (&*it == current_) {
            requests_.erase(it);
            break;
        }
    }
    current_ = nullptr;

    const bool yes = answer != 0;
    switch (answered.kind) {
        case 0:
            hostcall::hostAnswerRequestKind0(answered.name, answer);
            break;
        case 2:
            hostcall::hostAnswerRequestKind2(answer);
            break;
        case 3:
            if (yes) {
                // The name sent comes from the host's guild record at the moment of the answer,
                // not from the request. As with kinds 7 to 10, a no sends nothing to the host.
                char guild[RequestRecord::kNameBytes];
                copyRecordName(guild, sizeof guild, GuildRecord(hostBindings().guild).name());
                hostcall::hostConfirmRequestKind3(guild);
            }
            break;
        case 5:
            hostcall::hostAnswerRequestKind5(answer);
            break;
        case 6:
            hostcall::hostAnswerRequestKind6(answered.name, answer);
            break;
        case 7:
            if (yes) hostcall::hostConfirmRequestKind7();
            break;
        case 8:
            if (yes) hostcall::hostConfirmRequestKind8();
            break;
        case 9:
        case 10:
            if (yes) hostcall::hostConfirmRequestKind9or10(answered.kind == 9 ? 0 : 1);
            break;
        // Kinds 1 and 4, and kinds outside the table, end here: they leave the queue and no host
        // call is made.
        default:
            break;
    }
}

}  // namespace tolvaren
