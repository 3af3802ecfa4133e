// The confirmation prompt of the host's two confirmations.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class ConfirmPrompt final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kConfirmPrompt;

    ConfirmPrompt(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ConfirmPrompt() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Which of the host's two confirmations the prompt asks: 0 (A) or 1 (B); any other mode asks
    // nothing and OK sends nothing.
    void setMode(std::int32_t mode) { mode_ = mode; }
    std::int32_t mode() const { return mode_; }

private:
    WindowManager* windowManager_ = nullptr;
    Button cancelButton_;
    Button okButton_;
    std::int32_t mode_ = 0;
};

}  // namespace tolvaren
