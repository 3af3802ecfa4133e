// How every window shows a recipe's ingredients: the dark boxes of the production pages (four
// kinds of list) and the text lines of the recipe book's material list.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvaren {

class CraftingRecipe;
class Renderer;

class IngredientListDisplay {
public:
    static constexpr unsigned kLabelAText = 331;
    static constexpr unsigned kLabelBText = 466;
    static constexpr unsigned kLabelCText = 600;
    static constexpr unsigned kTierText = 565;
    static constexpr std::int32_t kRowStep = 14;
    // A label row's name starts this far right of its label.
    static constexpr std::int32_t kLabelNameOffset = 40;

    // Each queues a box and its rows at (x, y) and returns the box's right edge,
    // x + 6 * (longest row in bytes) + 7. Rows are formatted in the recipe's line buffer.
    // Ordinary rows; the money row after a gap, left out when the recipe is free.
    static std::int32_t drawIngredientList(CraftingRecipe& recipe, Renderer* renderer,
                                           std::int32_t x, std::int32_t y);
    // Every pair, money included, one row after the other in a one-line box.
    static std::int32_t drawOneLineIngredients(CraftingRecipe& recipe, Renderer* renderer,
                                               std::int32_t x, std::int32_t y);
    // Worn-item requirements with their labels; the money row after a gap, also when free.
    static std::int32_t drawRequirementList(CraftingRecipe& recipe, Renderer* renderer,
                                            std::int32_t x, std::int32_t y);
    // Weapon tiers (ids 1..11 and 757) as tier rows; the money row after a gap.
    static std::int32_t drawWeaponTierList(CraftingRecipe& recipe, Renderer* renderer,
                                           std::int32_t x, std::int32_t y);

    // With null lines: the number of lines there are (pairs, less a free money pair).
    // Otherwise writes them, each into lines[i] of lineBytes bytes (cut on a character
    // boundary), and returns the number of pairs.
    static std::uint16_t formatIngredientLines(const CraftingRecipe& recipe, char* const* lines,
                                               std::size_t lineBytes);

    // The name an item shows in a label row: without its two grade bytes for the first two
    // requirement groups.
    static const char* labelName(std::int32_t itemId);
    // The label text id of a requirement id; 0 for an id without label.
    static unsigned labelTextOf(std::int32_t itemId);
};

}  // namespace tolvaren
