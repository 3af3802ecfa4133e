// The second password window: its keypad and password field.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class SecondPasswordWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kSecondPasswordWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 8;

    SecondPasswordWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~SecondPasswordWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The password field, a child of parent; false when it could not be made.
    bool createPasswordBox(platform::WindowHandle parent, platform::Font* font,
                           std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& passwordField() const { return passwordField_; }

private:
    WindowManager* windowManager_ = nullptr;
    HiddenTextField passwordField_;
};

}  // namespace tolvaren
