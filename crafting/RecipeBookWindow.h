// The recipe book: the recipes, their search field and details.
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

class RecipeBookWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kRecipeBookWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 3;

    RecipeBookWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~RecipeBookWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The search field, a child of parent; false when it could not be made.
    bool createRecipeSearchBox(platform::WindowHandle parent, platform::Font* font,
                               std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& searchField() const { return searchField_; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    HiddenTextField searchField_;
};

}  // namespace tolvaren
