/*
 * Holds a recipe as item and count pairs ending in a money pair, and answers whether it can be
 * made. canCraft and the three canCraftWith checks walk the pairs against the live player record,
 * which they read through the host bindings at each call; the latter share checkWith and differ in
 * which ids they treat as requirements. matchesIngredients instead compares the pairs with a set
 * of grid entries and asks only the money of the player. Nothing is taken from the player here;
 * all checks just report 1 or 0.
 */
#include "crafting/CraftingRecipe.h"

#include <algorithm>
#include <array>

#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "bridge/HostBindings.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr int kFirstBagCell = 15;
constexpr int kLastBagCell = 64;
constexpr int kWeaponSlot = 5;
// A grid entry holding the stand-in counts as the item it stands for.
constexpr int kStandIn = 3565;
constexpr int kStoodFor = 1839;

// The accepted range is kept as offsets from id, so it fits in one byte each: 843 with offsets 8
// and 9 means items 851..852.
struct RequirementRow {
    std::int16_t id;
    std::int8_t slot;
    std::int8_t loOffset;
    std::int8_t hiOffset;
    std::int8_t label;
};

constexpr int kLabelA = 1;
constexpr int kLabelB = 2;
constexpr int kLabelC = 3;

// The size 91 must equal the number of add calls: 12 + 12 + 9 + 24 + 16 + 18. One more fails to
// compile, since the table is built as a constant; one fewer leaves a zero row that makes
// findRequirement accept item id 0.
constexpr std::array<RequirementRow, 91> makeRequirementRows() {
    std::array<RequirementRow, 91> rows{};
    int n = 0;
    auto add = [&](int id, int slot, int lo, int hi, int label) {
        rows[static_cast<std::size_t>(n++)] = {static_cast<std::int16_t>(id), static_cast<std::int8_t>(slot),
                                               static_cast<std::int8_t>(lo), static_cast<std::int8_t>(hi),
                                               static_cast<std::int8_t>(label)};
    };
    constexpr int upperA[12][2] = {{395, 5}, {409, 4}, {418, 12}, {427, 8}, {436, 6}, {454, 7},
                                   {463, 10}, {472, 9}, {481, 13}, {490, 11}, {692, 5}, {701, 5}};
    for (const auto& r : upperA) add(r[0], r[1], 0, 4, kLabelA);
    constexpr int upperB[12][2] = {{541, 4}, {551, 12}, {561, 8}, {571, 6}, {591, 7}, {601, 10},
                                   {611, 9}, {621, 13}, {631, 11}, {641, 5}, {650, 5}, {659, 5}};
    for (const auto& r : upperB) add(r[0], r[1], 0, 2, kLabelB);
    constexpr int upperC[9][2] = {{843, 4}, {854, 12}, {865, 8}, {876, 6}, {887, 7},
                                  {898, 10}, {909, 9}, {920, 13}, {931, 11}};
    for (const auto& r : upperC) add(r[0], r[1], 8, 9, kLabelC);
    // The three weapon loops interleave in steps of 30. For k = 0, id 1347 asks for 1352..1356,
    // 1357 for 1364..1366 and 1367 for 1375..1376.
    for (int k = 0; k < 8; ++k) add(1347 + 30 * k, kWeaponSlot, 5, 9, kLabelA);
    for (int k = 0; k < 8; ++k) add(1357 + 30 * k, kWeaponSlot, 7, 9, kLabelB);
    for (int k = 0; k < 8; ++k) add(1367 + 30 * k, kWeaponSlot, 8, 9, 0);
    // These ids, and the worn ones below, ask for exactly themselves: offsets 0 and 0 in the given
    // slot.
    for (int k = 0; k < 8; ++k) {
        add(1634 + 10 * k, kWeaponSlot, 0, 0, 0);
        add(1635 + 10 * k, kWeaponSlot, 0, 0, 0);
    }
    constexpr int wornExact[9] = {4, 12, 8, 6, 7, 10, 9, 13, 11};
    for (int k = 0; k < 9; ++k) {
        add(1714 + 11 * k, wornExact[k], 0, 0, 0);
        add(1715 + 11 * k, wornExact[k], 0, 0, 0);
    }
    return rows;
}

constexpr std::array<RequirementRow, 91> kRequirementRows = makeRequirementRows();

int bagItemId(const CharacterRecord& player, int cell) { return player.item(cell).itemId(); }

// Some single bag cell the bag does not hold for a window holds itemId with an amount of at
// least count.
bool bagCellHolds(const InventoryModel* bag, std::int32_t itemId, std::int32_t count) {
    // One cell must cover the whole count; cells are not added up. With a count of 20, two cells
    // of 10 do not pass.
    const CharacterRecord player(hostBindings().player);
    for (int c = kFirstBagCell; c <= kLastBagCell; ++c) {
        const ItemInstance cell = player.item(c);
        if (cell.itemId() == itemId && cell.amount() >= count && playerItemMayLeave(bag, c)) {
            return true;
        }
    }
    return false;
}

// Empty cells have id 0 and are skipped, so they cannot match a list.
bool bagHoldsAny(const InventoryModel* bag, std::initializer_list<int> ids) {
    const CharacterRecord player(hostBindings().player);
    for (int c = kFirstBagCell; c <= kLastBagCell; ++c) {
        const int id = bagItemId(player, c);
        if (id != 0 && std::find(ids.begin(), ids.end(), id) != ids.end() &&
            playerItemMayLeave(bag, c)) {
            return true;
        }
    }
    return false;
}

bool moneyCovers(std::int32_t cost) {
    // The comparison is unsigned, so a cost of 0 is covered by any balance.
    return hostBindings().availableMoney() >= static_cast<std::uint32_t>(cost);
}

bool stacks(std::int32_t itemId) { return ItemTable::instance().record(itemId).stackable(); }

// The tier lists of the weapon slot: a tier's three kinds with their upgraded grades.
bool wornTierWeapon(std::int32_t tier) {
    const auto inRange = [](int lo, int hi) { return isPlayerItemInRange(lo, hi, kWeaponSlot); };
    switch (tier) {
        case 10:
            return inRange(10, 10) || inRange(22, 22) || inRange(34, 34) || inRange(391, 399) ||
                   inRange(688, 705);
        case 11:
            return inRange(11, 11) || inRange(23, 23) || inRange(35, 35) || inRange(635, 661);
        case 757:
            return inRange(757, 766) || inRange(779, 788) || inRange(800, 809);
        default:
            return false;
    }
}

// A missing entry reads as item 0. The substitute lists use entryRawId instead, where 3565 stays
// 3565.
int entryId(const ItemSlot* entry) {
    const int id = entry != nullptr ? entry->itemId() : 0;
    return id == kStandIn ? kStoodFor : id;
}

int entryRawId(const ItemSlot* entry) { return entry != nullptr ? entry->itemId() : 0; }

std::int32_t entryAmount(const ItemSlot* entry) { return entry != nullptr ? entry->reserved() : 0; }

bool isEqualAmountRecipe(std::int32_t recipeId) {
    return (recipeId >= 2 && recipeId <= 4) || (recipeId >= 42 && recipeId <= 44);
}

// Whether a substitute rule covers this pair, and the raw ids it accepts.
bool substitutesFor(std::int32_t recipeId, std::int32_t pairItem, std::span<const int>& ids) {
    static constexpr int kFor382[] = {382, 528, 839, 1623};
    static constexpr int kFor766[] = {766, 788, 809};
    if (recipeId >= 2 && recipeId <= 4 && pairItem == 382) {
        ids = kFor382;
        return true;
    }
    if (recipeId == 10 && pairItem == 766) {
        ids = kFor766;
        return true;
    }
    return false;
}

}  // namespace

CraftingRecipe::CraftingRecipe(std::int32_t recipeId, std::int32_t productId,
                               std::span<const std::int32_t> values)
    : recipeId_(recipeId), product_(productId) {
    // Comparing i + 1 with the size, and not i with the size minus 1, keeps an empty list from
    // wrapping round. Either way out of the constructor leaves at least one pair, which front()
    // and back() elsewhere rely on.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        ingredients_.push_back({values[i], values[i + 1]});
        if (values[i] == kMoneyItem) {
            return;
        }
    }
    ingredients_.push_back({kMoneyItem, 0});
}

CraftingRecipe::~CraftingRecipe() = default;

void CraftingRecipe::setProductAndFirstIngredient(std::int32_t product, std::int32_t firstItem) {
    if (product != 0) {
        product_ = product;
    }
    if (firstItem != 0) {
        ingredients_.front().itemId = firstItem;
    }
}

// The result is the full number of pairs, which can exceed what was written: three pairs and room
// for two write two ids and return 3.
std::uint16_t CraftingRecipe::copyIngredientIds(std::span<std::int32_t> out) const {
    const std::size_t n = std::min(out.size(), ingredients_.size());
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = ingredients_[i].itemId;
    }
    return static_cast<std::uint16_t>(ingredients_.size());
}

std::int32_t CraftingRecipe::canCraft(const InventoryModel* bag) const {
    const CharacterRecord player(hostBindings().player);
    for (const Ingredient& pair : ingredients_) {
        if (pair.itemId == kMoneyItem) {
            if (!moneyCovers(pair.count)) return 0;
            continue;
        }
        // A stack needs one cell with enough in it, while pieces that do not stack are counted
        // cell by cell, so a count of 3 needs three cells.
        if (stacks(pair.itemId)) {
            if (!bagCellHolds(bag, pair.itemId, pair.count)) return 0;
            continue;
        }
        std::int32_t held = 0;
        for (int c = kFirstBagCell; c <= kLastBagCell; ++c) {
            if (bagItemId(player, c) == pair.itemId && playerItemMayLeave(bag, c)) ++held;
        }
        if (held < pair.count) return 0;
    }
    return 1;
}

std::int32_t CraftingRecipe::matchesIngredients(const ItemSlot* const* entries, std::int32_t n) const {
    if (entries == nullptr) {
        n = 0;
    }
    // A stackable ingredient takes one entry, one that does not stack one per piece.
    std::int64_t expected = 0;
    for (const Ingredient& pair : ingredients_) {
        if (pair.itemId == kMoneyItem) continue;
        expected += 1;
        if (!stacks(pair.itemId)) expected += static_cast<std::int64_t>(pair.count) - 1;
    }
    if (expected != n) {
        return 0;
    }
    std::int32_t amountA = 0;
    std::int32_t amountB = 0;
    for (std::size_t p = 0; p < ingredients_.size(); ++p) {
        const Ingredient& pair = ingredients_[p];
        if (pair.itemId == kMoneyItem) {
            if (!moneyCovers(pair.count)) return 0;
            continue;
        }
        if (n <= 0) return 0;
        const bool stackable = stacks(pair.itemId);
        std::span<const int> substitutes;
        const bool substituted = substitutesFor(recipeId_, pair.itemId, substitutes);
        bool flagged = false;
        bool hit = false;
        for (std::int32_t e = 0; e < n && !hit; ++e) {
            const ItemSlot* entry = entries[e];
            // A listed substitute needs the exact count and sets flagged, which satisfies the pair
            // even though its id differs. For recipe 3 and pair 382, an entry holding 528 in the
            // right amount is enough.
            if (substituted) {
                const int raw = entryRawId(entry);
                const bool listed = std::find(substitutes.begin(), substitutes.end(), raw) != substitutes.end();
                if (!listed || entryAmount(entry) != pair.count) continue;
                flagged = true;
            }
            // The total is taken over all entries, and it must equal the count, not just reach it.
            if (!stackable) {
                std::int32_t same = 0;
                for (std::int32_t k = 0; k < n; ++k) {
                    if (entryId(entries[k]) == pair.itemId) ++same;
                }
                if (same == pair.count) flagged = true;
                continue;
            }
            // A count of 0 accepts any reserved amount; otherwise the amount must be equal.
            if (entryId(entry) == pair.itemId && (pair.count == entryAmount(entry) || pair.count == 0)) {
                hit = true;
                if (isEqualAmountRecipe(recipeId_)) {
                    if (p == 0) amountA = entryAmount(entry);
                    if (p == 1) amountB = entryAmount(entry);
                }
            }
        }
        if (!hit && !flagged) return 0;
    }
    // Both amounts stay 0 for recipes outside 2..4 and 42..44, so the test passes for them. For
    // recipe 2 with counts of 0, amounts 7 and 7 match while 7 and 5 do not.
    return amountA == amountB ? 1 : 0;
}

// out is written only when a row is found. Id 395 gives slot 5 and 395..399.
bool CraftingRecipe::findRequirement(std::int32_t itemId, Requirement& out) {
    for (const RequirementRow& row : kRequirementRows) {
        if (row.id == itemId) {
            out = {row.slot, row.id + row.loOffset, row.id + row.hiOffset, row.label};
            return true;
        }
    }
    return false;
}

// Accepts 1347, 1357 and so on up to 1577, so 1350 is refused. Each id opens a block of ten, which
// checkWith uses as id..id + 9.
bool CraftingRecipe::isWeaponGradeId(std::int32_t itemId) {
    return itemId >= 1347 && itemId <= 1577 && (itemId - 1347) % 10 == 0;
}

bool CraftingRecipe::isWeaponTierId(std::int32_t itemId) {
    return (itemId >= 1 && itemId <= 11) || itemId == 757;
}

// Ids that the chosen check does not know are ordinary ingredients and must lie in one bag cell.
// For the worn-item ids the pair's count plays no part.
std::int32_t CraftingRecipe::checkWith(Check check, const InventoryModel* bag) const {
    for (const Ingredient& pair : ingredients_) {
        const std::int32_t id = pair.itemId;
        if (id == kMoneyItem) {
            if (!moneyCovers(pair.count)) return 0;
            continue;
        }
        bool passes = false;
        Requirement req{};
        if (check == Check::Requirements && findRequirement(id, req)) {
            passes = isPlayerItemInRange(req.lo, req.hi, req.slot);
        } else if (check == Check::WeaponGrade && isWeaponGradeId(id)) {
            passes = isPlayerItemInRange(id, id + 9, kWeaponSlot);
        } else if (check == Check::WeaponTier && isWeaponTierId(id)) {
            // Tiers up to 9 are looked for in the bag, so 5 is met by 5, 17 or 29; 10, 11 and 757
            // look at the worn weapon.
            passes = id <= 9 ? bagHoldsAny(bag, {id, id + 12, id + 24}) : wornTierWeapon(id);
        } else {
            passes = bagCellHolds(bag, id, pair.count);
        }
        if (!passes) return 0;
    }
    return 1;
}

// The same id can ask for different things in each check: 1357 needs a worn 1364..1366 here, any
// of 1357..1366 in canCraftWithWeaponGrade, and the item itself in the bag in
// canCraftWithWeaponTier. The caller must pick the check that suits the recipe.
std::int32_t CraftingRecipe::canCraftWithRequirements(const InventoryModel* bag) const {
    return checkWith(Check::Requirements, bag);
}

std::int32_t CraftingRecipe::canCraftWithWeaponGrade(const InventoryModel* bag) const {
    return checkWith(Check::WeaponGrade, bag);
}

std::int32_t CraftingRecipe::canCraftWithWeaponTier(const InventoryModel* bag) const {
    return checkWith(Check::WeaponTier, bag);
}

}  // namespace tolvaren
