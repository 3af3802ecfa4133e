// The player's own stall.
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

class PersonalShopWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kPersonalShopWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 4;

    PersonalShopWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~PersonalShopWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The advert field (two lines), a child of parent; false when it could not be made.
    bool createAdvertEdit(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& advertField() const { return advertField_; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField advertField_;
};

}  // namespace tolvaren
