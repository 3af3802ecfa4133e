// The pages of the production window: each production mode (or tab of one) steps through its
// fixed list of built-in recipes, shows the current product and its ingredients, and runs its
// Make flow. The pages are rows of one table; the window calls the row of its mode and tab.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren {

class CraftingRecipe;
class ProductionWindow;
class Renderer;

class ProductionPages {
public:
    static constexpr int kSourceIds = 100;
    static constexpr std::int32_t kPurchaseA = 368;
    static constexpr std::int32_t kPurchaseB = 3134;

    // The page of the window's mode and tab, every frame; nothing for a mode without pages.
    static void draw(ProductionWindow& window, Renderer* renderer);

    // Number of recipes of the page of (mode, tab); 0 when there is no such page.
    static int recipeCount(std::int32_t mode, int tab);
    // Recipe index of that page, null outside the list.
    static CraftingRecipe* recipeAt(std::int32_t mode, int tab, int index);

    // The 24-recipe class page composes its description from the current recipe.
    static bool isClassTextPage(const ProductionWindow& window);
    static void composeClassText(const ProductionWindow& window, char* out, std::size_t size);

private:
    class Run;
};

}  // namespace tolvaren
