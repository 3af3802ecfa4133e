// The recipe book's seven categories: which recipes each lists, in which order, under which
// roots and groups, and the tree that shows them.
#pragma once

#include <cstdint>
#include <functional>

namespace tolvaren {

class CraftingRecipe;
class TreeListControl;

class RecipeBookCategories {
public:
    static constexpr int kCount = 7;
    static constexpr int kClassRecipes = 4;
    // The recipes of production table 1 that category 0 gives the player's class products.
    static constexpr int kClassRecipeTable = 1;
    static constexpr int kClassRecipeFirst = 14;

    // The recipes of a category in the order it lists them (also the search order); nothing
    // for a category outside 0..6.
    static void forEachRecipe(int category, const std::function<void(CraftingRecipe&)>& visit);
    // Fills tree with the category's roots, groups and recipes (tree settings are the
    // window's). False for a category outside 0..6.
    static bool buildTree(int category, TreeListControl& tree);
    // Category 0's class rewrites: the upgrade recipes and the four class recipes of
    // production table 1; a class outside 101..108 changes nothing.
    static void applyClassRecipes(int classCode);
    // Product and first ingredient of class recipe k (0..3); false outside the table.
    static bool classRecipe(int classCode, int k, std::int32_t& product, std::int32_t& first);
};

}  // namespace tolvaren
