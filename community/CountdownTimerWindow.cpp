/*
 * Shows a countdown box whose clock runs on platform::tickCount(). setCountdown restarts the clock
 * and stores the kind that picks the label; each drawFrame then advances and clamps the clock
 * before it formats the label and the time left. Nothing here acts when the time runs out.
 */
#include "community/CountdownTimerWindow.h"

#include "platform/Clock.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

constexpr unsigned kOwnLabelText = 1164;
constexpr unsigned kLabelText = 1158;
constexpr platform::ColorRef kMinutesColour = 0xECEC32;
constexpr platform::ColorRef kLastMinuteColour = 0x4B4BFF;
constexpr platform::ColorRef kBlack = 0x000000;
constexpr std::uint32_t kAlignCentre = 6;

}  // namespace

CountdownTimerWindow::CountdownTimerWindow(DisplaySurface* background, std::int32_t hiddenX,
                                           std::int32_t hiddenY, std::int32_t shownX,
                                           std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CountdownTimerWindow::~CountdownTimerWindow() = default;

void CountdownTimerWindow::setCountdown(std::int32_t kind, std::int32_t time,
                                        std::int32_t minutes, std::int32_t seconds) {
    kind_ = kind;
    // The division drops the odd milliseconds, so 90500 gives 90. For 45 the quotient is 0 and 45
    // itself goes to the clock.
    clock_.reset(time / 1000 != 0 ? time / 1000 : time, minutes, seconds, platform::tickCount());
}

std::int32_t CountdownTimerWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    // The clock moves on before the renderer check, so a frame without a renderer still updates
    // minutes() and seconds().
    clock_.update(platform::tickCount());
    clock_.clampShown();
    if (renderer == nullptr) return 1;

    // The label is a format without arguments: a stray placeholder prints as written.
    char label[kTextLineBytes];
    formatText(label, messageText(kind_ == kOwnLabelKind ? kOwnLabelText : kLabelText), {});
    char time[16];
    formatText(time, "%02d:%02d", {clock_.minutes(), clock_.seconds()});
    // 01:00 still has the minutes colour; from 00:59 down the last-minute colour applies.
    const platform::ColorRef colour = clock_.minutes() > 0 ? kMinutesColour : kLastMinuteColour;
    renderer->addOutlinedText(x_ + 46, y_ + 7, label, 12, colour, kBlack, kAlignCentre);
    renderer->addOutlinedText(x_ + 94, y_ + 7, time, 12, colour, kBlack, kAlignCentre);
    return 1;
}

}  // namespace tolvaren
