// The character window: attributes, companions and their pages.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class CharacterWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCharacterWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 0;

    CharacterWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CharacterWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The companion name field, a child of parent; false when it could not be made.
    bool createCompanionNameEdit(platform::WindowHandle parent, platform::Font* font,
                                 std::int32_t charWidth, std::int32_t charHeight,
                                 std::int32_t limit);
    const HiddenTextField& companionNameField() const { return companionNameField_; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField companionNameField_;
};

}  // namespace tolvaren
