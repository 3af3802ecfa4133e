// The host choice window: the player picks one of the character's eight gauges for the host;
// a gauge without a level yet, or a full one, is refused.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class HostChoiceWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kHostChoiceWindow;
    static constexpr int kPositions = 8;
    static constexpr std::int32_t kNone = -1;

    HostChoiceWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~HostChoiceWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The picked position 0..7, -1 none.
    std::int32_t chosen() const { return chosen_; }
    const Button& okButton() const { return okButton_; }
    const Button& closeButton() const { return closeButton_; }
    // Position k = 0..7; null for any other.
    const Button* choiceButton(int k) const {
        return k >= 0 && k < kPositions ? &choiceButtons_[k] : nullptr;
    }

private:
    void trackOk(Renderer* renderer);
    void trackClose(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    Button okButton_;
    Button closeButton_;
    Button choiceButtons_[kPositions];
    std::int32_t chosen_ = kNone;
};

}  // namespace tolvaren
