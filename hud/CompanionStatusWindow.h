// The status page of companion C, with its rename field.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class CompanionStatusWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompanionStatusWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 9;

    CompanionStatusWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                          std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionStatusWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The rename field, a child of parent; false when it could not be made.
    bool createRenameEdit(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& renameField() const { return renameField_; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    HiddenTextField renameField_;
};

}  // namespace tolvaren
