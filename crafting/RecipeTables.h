// The 407 built-in recipes and the tables that order them: the combination recipes, the seven
// production tables, the recipe book's lists, and the two per-class item tables with the
// rewrites they drive. The records are built when the library loads and live until it
// unloads; the class rewrites change the shared records, so every user rewrites before it
// reads.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "crafting/CraftingRecipe.h"

namespace tolvaren {

class RecipeTables {
public:
    static constexpr int kCombinationCount = 116;
    static constexpr int kProductionCount = 291;
    static constexpr int kProductionTableCount = 7;
    static constexpr int kProductionTableSizes[kProductionTableCount] = {55, 77, 37, 24, 8, 59, 31};
    static constexpr int kRecipeBookListCount = 7;
    static constexpr int kRecipeBookListSizes[kRecipeBookListCount] = {28, 75, 18, 70, 9, 41, 20};
    static constexpr int kRecipeBookCombinationCount = 92;
    static constexpr int kFirstClass = 101;
    static constexpr int kLastClass = 108;
    static constexpr int kClassWeaponEntries = 12;
    static constexpr int kClassUpgradeEntries = 16;

    // The one set of built-in tables.
    static RecipeTables& instance();

    RecipeTables();
    ~RecipeTables();
    RecipeTables(const RecipeTables&) = delete;
    RecipeTables& operator=(const RecipeTables&) = delete;

    std::span<CraftingRecipe* const> combinationRecipes() const { return combination_; }
    std::span<CraftingRecipe* const> recipeBookCombinations() const { return bookCombinations_; }
    // Table 1..7; empty for any other number.
    std::span<CraftingRecipe* const> productionTable(int table) const;
    // List 1..7; empty for any other number.
    std::span<CraftingRecipe* const> recipeBookList(int list) const;
    // Null outside the table.
    CraftingRecipe* productionRecipe(int table, int position) const;

    // Entry j (0..11) of classWeaponTable, entry k (0..15) of classUpgradeTable; 0 for a class
    // outside 101..108 or an entry outside the row.
    static std::int32_t classWeaponItem(int classCode, int j);
    static std::int32_t classUpgradeItem(int classCode, int k);
    static std::span<const std::int32_t> classWeaponTable();
    static std::span<const std::int32_t> classUpgradeTable();
    // The selected character's class (CharacterRecord +5).
    static int selectedClass();

    // 1 when some combination record makes itemId.
    std::int32_t isRecipeProduct(std::int32_t itemId) const;
    // Combination recipe 11 and the base record of 23 for the player's class; other classes
    // leave them unchanged.
    void applyClassWeaponRecipes();
    // The eight records of production table 5 for the player's class; other classes leave
    // them unchanged.
    void applyClassUpgradeRecipes();
    // recipeBookCombinations: the base record of each recipe id, in the book's order.
    void buildRecipeBookCombinations();

    // The record of recipeId with the fewest pairs (the first of them); null when none.
    CraftingRecipe* baseCombination(std::int32_t recipeId) const;

private:
    std::deque<CraftingRecipe> records_;
    std::vector<CraftingRecipe*> combination_;
    std::vector<CraftingRecipe*> production_;  // tables 1..7 one after another
    std::vector<CraftingRecipe*> book_;        // lists 1..7 one after another
    std::vector<CraftingRecipe*> bookCombinations_;
};

}  // namespace tolvaren
