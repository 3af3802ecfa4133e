// The group creation dialog: its title and three number fields.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class Renderer;
class WindowManager;

class GroupCreateDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGroupCreateDialog;
    // The input-capture flags its text fields set while they have the keyboard.
    static constexpr int kFirstInputFlag = 10;
    static constexpr int kInputFlagCount = 4;

    GroupCreateDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GroupCreateDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The title field (titleLimit characters) and the minimum level, maximum level and capacity
    // fields (3 characters each), children of parent; false when one could not be made.
    bool createGroupEdits(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t titleLimit);
    const HiddenTextField& titleField() const { return titleField_; }
    const HiddenTextField& minLevelField() const { return minLevelField_; }
    const HiddenTextField& maxLevelField() const { return maxLevelField_; }
    const HiddenTextField& capacityField() const { return capacityField_; }

private:
    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField titleField_;
    HiddenTextField minLevelField_;
    HiddenTextField maxLevelField_;
    HiddenTextField capacityField_;
};

}  // namespace tolvaren
