// The recipe book: the built-in recipes in seven categories as a tree, a search by product
// name, and the selected recipe's details.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "crafting/RecipeBookDetails.h"
#include "bridge/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/TreeListControl.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class CraftingRecipe;
class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class RecipeBookWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kRecipeBookWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 3;
    static constexpr int kCategories = 7;
    static constexpr int kSearchButtonSlot = 60;
    static constexpr int kHighlightSlot = 61;
    static constexpr int kSearchBytes = 260;
    static constexpr std::int32_t kShownSearchBytes = 12;

    RecipeBookWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~RecipeBookWindow() override;

    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void onClosed() override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The search field, a child of parent; false when it could not be made.
    bool createRecipeSearchBox(platform::WindowHandle parent, platform::Font* font,
                               std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& searchField() const { return searchField_; }

    // Shows category (0..6) in a new tree; category 0 first takes the player's class recipes.
    void buildRecipeTree(int category);
    // Finds the first recipe whose product is named exactly as the search field's text and
    // selects it; with none the category shown before stays.
    void searchRecipe();
    void selectRecipe(CraftingRecipe& recipe, const char* name, int category);
    void clearSelection();

    std::uint16_t category() const { return category_; }
    // Null while the window is closed.
    const TreeListControl* tree() const { return tree_.get(); }
    RecipeBookDetails& details() { return details_; }
    const RecipeBookDetails& details() const { return details_; }
    bool searchFocus() const { return searchFocus_; }

    // The one recipe book the search field's procedure serves; null when none exists.
    static RecipeBookWindow* active() { return active_; }

private:
    static bool onSearchCharacter(platform::WindowHandle field, std::uint32_t character);
    void drawButtons(Renderer* renderer, std::int32_t front);
    void drawTree(Renderer* renderer, std::int32_t front);
    void drawSearchBox(Renderer* renderer, std::int32_t front);
    void emptySearchBox();

    static RecipeBookWindow* active_;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    std::unique_ptr<TreeListControl> tree_;
    std::array<Button, kCategories> categoryButtons_{};
    Button searchButton_;
    Button closeButton_;
    RecipeBookDetails details_;
    std::uint16_t category_ = 0;
    std::int32_t charStep_ = 6;
    std::int32_t fontHeight_ = 12;
    HiddenTextField searchField_;
    bool searchFocus_ = false;
    std::uint32_t blinkTick_ = 0;
    bool blinkOn_ = true;
};

}  // namespace tolvaren
