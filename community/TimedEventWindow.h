// The timed event window: the time left as minutes and seconds and as a shrinking bar, the
// try counter, the status and description texts, the host's picture, and four direction
// buttons whose clicks go to the host, which answers by highlighting the chosen direction.
#pragma once

#include <cstdint>

#include "community/CountdownClock.h"
#include "hud/TimedEventBase.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class TimedEventWindow final : public TimedEventBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kTimedEventWindow;
    static constexpr int kEventTextBytes = 512;
    // countdownState values.
    static constexpr std::int32_t kNoCountdown = 0;
    static constexpr std::int32_t kCountdownWaiting = 1;
    static constexpr std::int32_t kCountdownShown = 2;

    TimedEventWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~TimedEventWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // 0 no countdown, 1 a countdown runs and the window has not been opened for it, 2 the
    // window was opened for the running countdown.
    std::int32_t countdownState() const override { return countdownState_; }
    void setCountdownState(std::int32_t state) override { countdownState_ = state; }
    // Seconds left of the event's countdown; 0 while the window is closed.
    std::int32_t secondsLeft() const override { return secondsLeft_; }
    void setSecondsLeft(std::int32_t seconds) { secondsLeft_ = seconds; }

    // Any close (state 0) first ends the countdown state and clears the seconds left.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    // type 0: a new event (kind 3 with a time in ms starts its countdown), kind becomes the try
    // count; type 1: kind becomes the status; type 2 with kind 2: direction value highlighted
    // from now. Anything else changes nothing.
    void setTimedEventState(std::int32_t type, std::int32_t kind, std::int32_t value);
    std::int32_t tryCount() const { return tryCount_; }
    std::int32_t statusIndex() const { return statusIndex_; }
    std::int32_t choiceHighlight() const { return choiceHighlight_; }
    std::uint32_t highlightStart() const { return highlightStart_; }
    std::int32_t totalSeconds() const { return clock_.totalSeconds(); }
    std::int32_t minutes() const { return clock_.minutes(); }
    std::int32_t seconds() const { return clock_.seconds(); }
    std::uint32_t countdownStart() const { return clock_.start(); }

    // The description as last shown: a newline, then text 1167 broken for 194 pixels.
    const char* eventText() const { return eventText_; }
    const ScrollGrid& textList() const { return textList_; }
    // Direction 1 up, 2 down, 3 left, 4 right; null for any other.
    const Button* directionButton(std::int32_t direction) const;

private:
    // Runs the clock and keeps secondsLeft with it.
    void updateRemaining();
    void trackDirection(Renderer* renderer, Button& button, std::int32_t direction);
    void drawTexts(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    Button upButton_;
    Button downButton_;
    Button rightButton_;
    Button leftButton_;
    ScrollGrid textList_;
    char eventText_[kEventTextBytes] = {};
    std::int32_t countdownState_ = kNoCountdown;
    std::int32_t choiceHighlight_ = 0;
    std::int32_t tryCount_ = 0;
    std::int32_t statusIndex_ = 0;
    CountdownClock clock_;
    std::int32_t secondsLeft_ = 0;
    std::uint32_t highlightStart_ = 0;
};

}  // namespace tolvaren
