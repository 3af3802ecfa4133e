// The revive dialog shown when the character has fallen: one line of text, a button that asks
// the host to revive the character and one that only closes the dialog.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class ReviveDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kReviveDialog;
    static constexpr unsigned kLineText = 267;
    static constexpr int kLineBytes = 56;

    ReviveDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                 std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ReviveDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    const char* line() const { return line_; }
    const Button& closeButton() const { return closeButton_; }
    const Button& reviveButton() const { return reviveButton_; }

private:
    // Gives the death notice its answer and closes it, when the message box shows it.
    void closeDeathNotice() const;

    WindowManager* windowManager_ = nullptr;
    Button closeButton_;
    Button reviveButton_;
    char line_[kLineBytes] = {};
};

}  // namespace tolvaren
