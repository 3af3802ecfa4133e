// The countdown timer: a small box with a label and the minutes and seconds left.
#pragma once

#include <cstdint>

#include "community/CountdownClock.h"
#include "bridge/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class CountdownTimerWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCountdownTimerWindow;
    // The kind whose countdown is labelled with its own text.
    static constexpr std::int32_t kOwnLabelKind = 1000;

    CountdownTimerWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CountdownTimerWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Counts from now: time in ms (time itself when it is below a second), minutes and seconds
    // as given.
    void setCountdown(std::int32_t kind, std::int32_t time, std::int32_t minutes,
                      std::int32_t seconds);
    std::int32_t kind() const { return kind_; }
    std::int32_t totalSeconds() const { return clock_.totalSeconds(); }
    std::int32_t minutes() const { return clock_.minutes(); }
    std::int32_t seconds() const { return clock_.seconds(); }
    std::uint32_t countdownStart() const { return clock_.start(); }

private:
    WindowManager* windowManager_ = nullptr;
    std::int32_t kind_ = 0;
    CountdownClock clock_;
};

}  // namespace tolvaren
