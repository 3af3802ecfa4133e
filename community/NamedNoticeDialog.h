// The named notice dialog: a message with the player's character name and two buttons that
// both close it.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class NamedNoticeDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kNamedNoticeDialog;

    NamedNoticeDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~NamedNoticeDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    // Gives 0 when drawBackground does, with no button tracked, and 1 otherwise. Past that point a
    // null renderer skips the drawing, but the buttons still react.
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    const Button& closeButton() const { return closeButton_; }
    const Button& okButton() const { return okButton_; }

private:
    // Handles one button whose place and enabled flag drawFrame has already set. Both buttons
    // share it, so a click on either has the same effect; face is the part of the button sheet
    // drawn while it is held.
    void trackButtonFace(Renderer* renderer, Button& button, const platform::Rect& face);

    WindowManager* windowManager_ = nullptr;
    Button closeButton_;
    Button okButton_;
};

}  // namespace tolvaren
