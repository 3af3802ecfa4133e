// One crafting recipe: what it makes, what it costs, and its checks against the player's bag,
// money and worn items. Built-in recipes live for the whole library lifetime; NPC pages build
// their own with the same constructor.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace tolvaren {

class InventoryModel;
class ItemSlot;

class CraftingRecipe {
public:
    struct Ingredient {
        std::int32_t itemId;
        std::int32_t count;
    };

    static constexpr std::int32_t kMoneyItem = 352;
    static constexpr std::size_t kLineBufferSize = 128;

    // values: item, count, item, count, ..., 352, money cost. Reading stops after the first
    // money pair; a list without one (or with an odd value left over) gets a free money pair,
    // so the last pair is always the money.
    CraftingRecipe(std::int32_t recipeId, std::int32_t productId, std::span<const std::int32_t> values);
    CraftingRecipe(std::int32_t recipeId, std::int32_t productId, std::initializer_list<std::int32_t> values)
        : CraftingRecipe(recipeId, productId, std::span<const std::int32_t>(values.begin(), values.size())) {}
    virtual ~CraftingRecipe();
    CraftingRecipe(const CraftingRecipe&) = delete;
    CraftingRecipe& operator=(const CraftingRecipe&) = delete;

    std::int32_t recipeId() const { return recipeId_; }
    std::int32_t product() const { return product_; }
    std::span<const Ingredient> ingredients() const { return ingredients_; }
    std::int32_t moneyCost() const { return ingredients_.back().count; }
    char* lineBuffer() { return lineBuffer_; }

    // A nonzero product replaces the product; a nonzero firstItem replaces the first pair's
    // item (its count stays).
    void setProductAndFirstIngredient(std::int32_t product, std::int32_t firstItem);
    // Number of pairs (money included). Writes the pairs' item ids into out, as many as fit.
    std::uint16_t copyIngredientIds(std::span<std::int32_t> out) const;

    // 1 when the bag (cells 15..64) and the money hold every pair, else 0. The host takes the
    // ingredients, so a cell bag holds for a window (busy or locked) does not count; without a
    // model every cell counts.
    std::int32_t canCraft(const InventoryModel* bag = nullptr) const;
    // 1 when the n grid entries (item id, reserved amount) are exactly this recipe's
    // ingredients.
    std::int32_t matchesIngredients(const ItemSlot* const* entries, std::int32_t n) const;

    // The same walk with worn-item requirement ids read from each check's own table.
    std::int32_t canCraftWithRequirements(const InventoryModel* bag = nullptr) const;
    std::int32_t canCraftWithWeaponGrade(const InventoryModel* bag = nullptr) const;
    std::int32_t canCraftWithWeaponTier(const InventoryModel* bag = nullptr) const;

    // Worn slot and id range a requirement id of canCraftWithRequirements asks for; false for
    // an id that is no requirement. label: 0 none, 1 A, 2 B, 3 C.
    struct Requirement {
        int slot;
        int lo;
        int hi;
        int label;
    };
    static bool findRequirement(std::int32_t itemId, Requirement& out);
    static bool isWeaponGradeId(std::int32_t itemId);
    static bool isWeaponTierId(std::int32_t itemId);

private:
    enum class Check { Requirements, WeaponGrade, WeaponTier };
    std::int32_t checkWith(Check check, const InventoryModel* bag) const;

    std::int32_t recipeId_;
    std::int32_t product_;
    std::vector<Ingredient> ingredients_;
    char lineBuffer_[kLineBufferSize] = {};
};

}  // namespace tolvaren
