// What the four item choice dialogs share: an OK and a Cancel button that work only while the
// dialog holds the front request, and a dialog that closes and forgets its choice as soon as
// another window takes the front.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class ChoiceDialogBase : public WindowBase {
public:
    static constexpr std::int32_t kNone = -1;

    ChoiceDialogBase(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ChoiceDialogBase() override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    const Button& okButton() const { return ok_; }
    const Button& cancelButton() const { return cancel_; }

protected:
    enum class FrameStart { Hidden, Forgotten, Active };

    // Draws the skin and enables OK and Cancel by the front request; without it the dialog
    // closes and forgets its state (Forgotten), and nothing else is drawn in this frame.
    FrameStart beginChoiceFrame(Renderer* renderer);
    // The state a dialog keeps only while it is in front.
    virtual void forgetChoice() = 0;

    // Places the button, enables it by the front request and tracks it against the mouse.
    std::int32_t trackAt(Button& button, std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height);
    // Clears every front request first, so the dialog opened next comes to the front.
    void clearFrontRequests() const;

    static void playClick();
    static void redNotice(const char* text);
    static void redNotice(unsigned textId);
    static bool pressedOrClicked(std::int32_t state) {
        return state == Button::kPressed || state == Button::kClicked;
    }

    Button ok_;
    Button cancel_;

private:
    WindowManager* windowManager_ = nullptr;
};

}  // namespace tolvaren
