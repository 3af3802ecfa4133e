/*
 * Builds the recipe records once from the compiled image and files pointers to them in the
 * combination, production and book tables, so one record can appear in several. Production tables
 * and book lists each lie end to end in a single vector, with the size arrays giving where each
 * begins. The apply methods overwrite product and first ingredient in place for the player's
 * class, so a change shows through every table holding that record. Callers therefore apply them
 * before reading. baseCombination picks the records for the weapon rewrite and for the book's
 * combination order.
 */
#include "crafting/RecipeTables.h"

#include <array>

#include "crafting/RecipeTableImage.h"
#include "bridge/HostBindings.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr int kClassCount = RecipeTables::kLastClass - RecipeTables::kFirstClass + 1;

// Per class: base item b, weapon line w, and the first item and product of combination
// recipes 11 and 23.
struct ClassRow {
    std::int32_t base;
    std::int32_t weaponLine;
    std::int32_t first11;
    std::int32_t product11;
    std::int32_t first23;
    std::int32_t product23;
};

// Rows stand in class code order and are indexed by code minus 101, so class 103 uses the row
// starting with 2715.
constexpr ClassRow kClassRows[kClassCount] = {
    {2706, 1347, 1979, 1980, 1989, 1990}, {2733, 1437, 2235, 2236, 2245, 2246},
    {2715, 1377, 2059, 2060, 2069, 2070}, {2742, 1467, 2323, 2324, 2333, 2334},
    {2724, 1407, 2147, 2148, 2157, 2158}, {2751, 1497, 2411, 2412, 2421, 2422},
    {2760, 1527, 2499, 2500, 2509, 2510}, {2769, 1557, 2587, 2588, 2597, 2598},
};

// Class 101 gets 2706 to 2714 from its base, then 1347, 1357 and 1367 from its weapon line.
constexpr auto kClassWeaponTable = [] {
    std::array<std::int32_t, kClassCount * RecipeTables::kClassWeaponEntries> t{};
    for (int c = 0; c < kClassCount; ++c) {
        const ClassRow& r = kClassRows[c];
        std::int32_t* row = t.data() + c * RecipeTables::kClassWeaponEntries;
        for (int j = 0; j < 9; ++j) row[j] = r.base + j;
        row[9] = r.weaponLine;
        row[10] = r.weaponLine + 10;
        row[11] = r.weaponLine + 20;
    }
    return t;
}();

// The first eight entries of a row are products and the last eight their first ingredients, paired
// k with k + 8. For class 101, entry 0 is 2708 and entry 8 is 2707; entry 6 is 1357 and entry 14
// is 1347. Both halves must keep the same order.
constexpr auto kClassUpgradeTable = [] {
    std::array<std::int32_t, kClassCount * RecipeTables::kClassUpgradeEntries> t{};
    for (int c = 0; c < kClassCount; ++c) {
        const std::int32_t b = kClassRows[c].base;
        const std::int32_t w = kClassRows[c].weaponLine;
        const std::int32_t row[RecipeTables::kClassUpgradeEntries] = {
            b + 2, b + 3, b + 4, b + 6, b + 7, b + 8, w + 10, w + 20,
            b + 1, b + 2, b + 3, b + 5, b + 6, b + 7, w, w + 10};
        for (int k = 0; k < RecipeTables::kClassUpgradeEntries; ++k) {
            t[static_cast<std::size_t>(c * RecipeTables::kClassUpgradeEntries + k)] = row[k];
        }
    }
    return t;
}();

bool isClass(int classCode) {
    return classCode >= RecipeTables::kFirstClass && classCode <= RecipeTables::kLastClass;
}

int offsetOf(const int* sizes, int count, int index) {
    // index counts from 0: with the production sizes, index 2 gives 55 + 77 = 132. An index equal
    // to count gives the total, which the constructor uses to size book_.
    int offset = 0;
    for (int i = 0; i < index && i < count; ++i) offset += sizes[i];
    return offset;
}

// Built when the library loads, destroyed when it unloads.
RecipeTables gRecipeTables;

}  // namespace

RecipeTables& RecipeTables::instance() { return gRecipeTables; }

RecipeTables::RecipeTables() {
    // Slots start null, and the searches over combination_ skip those that stay so.
    combination_.resize(kCombinationCount, nullptr);
    production_.resize(kProductionCount, nullptr);
    book_.resize(offsetOf(kRecipeBookListSizes, kRecipeBookListCount, kRecipeBookListCount), nullptr);
    for (const RecipeImage& image : kRecipeImages) {
        const std::span<const std::int32_t> values(kRecipeImageValues + image.firstValue,
                                                   static_cast<std::size_t>(image.valueCount));
        // A deque keeps its elements in place when it grows at the end, so the pointers filed
        // below stay valid; a vector could move the records.
        CraftingRecipe* record = &records_.emplace_back(image.recipeId, image.product, values);
        if (image.table == 0) {
            combination_[static_cast<std::size_t>(image.position)] = record;
        } else {
            // Table 5, position 3 lands at 193 + 3 = 196, after the 55, 77, 37 and 24 records of
            // the tables before it.
            production_[static_cast<std::size_t>(
                offsetOf(kProductionTableSizes, kProductionTableCount, image.table - 1) + image.position)] = record;
        }
        // The book list gets the same pointer, not a copy, so class rewrites reach it too.
        if (image.bookList != 0) {
            book_[static_cast<std::size_t>(
                offsetOf(kRecipeBookListSizes, kRecipeBookListCount, image.bookList - 1) + image.bookPosition)] =
                record;
        }
    }
    // Searches combination_, so it must wait until the loop has filled it.
    buildRecipeBookCombinations();
}

RecipeTables::~RecipeTables() {
    // Reverse order of construction.
    while (!records_.empty()) records_.pop_back();
}

std::span<CraftingRecipe* const> RecipeTables::productionTable(int table) const {
    // Checked first because table - 1 indexes the size array. Table 3 yields 37 records from
    // offset 132.
    if (table < 1 || table > kProductionTableCount) return {};
    return std::span<CraftingRecipe* const>(production_).subspan(
        static_cast<std::size_t>(offsetOf(kProductionTableSizes, kProductionTableCount, table - 1)),
        static_cast<std::size_t>(kProductionTableSizes[table - 1]));
}

std::span<CraftingRecipe* const> RecipeTables::recipeBookList(int list) const {
    if (list < 1 || list > kRecipeBookListCount) return {};
    return std::span<CraftingRecipe* const>(book_).subspan(
        static_cast<std::size_t>(offsetOf(kRecipeBookListSizes, kRecipeBookListCount, list - 1)),
        static_cast<std::size_t>(kRecipeBookListSizes[list - 1]));
}

CraftingRecipe* RecipeTables::productionRecipe(int table, int position) const {
    const std::span<CraftingRecipe* const> t = productionTable(table);
    // A wrong table number gives an empty span, so this test rejects it as well.
    if (position < 0 || static_cast<std::size_t>(position) >= t.size()) return nullptr;
    return t[static_cast<std::size_t>(position)];
}

std::int32_t RecipeTables::classWeaponItem(int classCode, int j) {
    if (!isClass(classCode) || j < 0 || j >= kClassWeaponEntries) return 0;
    // Class 102, entry 9 is index 12 + 9 = 21, which holds 1437.
    return kClassWeaponTable[static_cast<std::size_t>((classCode - kFirstClass) * kClassWeaponEntries + j)];
}

std::int32_t RecipeTables::classUpgradeItem(int classCode, int k) {
    if (!isClass(classCode) || k < 0 || k >= kClassUpgradeEntries) return 0;
    return kClassUpgradeTable[static_cast<std::size_t>((classCode - kFirstClass) * kClassUpgradeEntries + k)];
}

std::span<const std::int32_t> RecipeTables::classWeaponTable() { return kClassWeaponTable; }

std::span<const std::int32_t> RecipeTables::classUpgradeTable() { return kClassUpgradeTable; }

// Read afresh on each call, so the rewrites follow a change of character.
int RecipeTables::selectedClass() { return CharacterRecord(hostBindings().player).classCode(); }

std::int32_t RecipeTables::isRecipeProduct(std::int32_t itemId) const {
    for (const CraftingRecipe* r : combination_) {
        if (r != nullptr && r->product() == itemId) return 1;
    }
    return 0;
}

CraftingRecipe* RecipeTables::baseCombination(std::int32_t recipeId) const {
    CraftingRecipe* best = nullptr;
    for (CraftingRecipe* r : combination_) {
        if (r != nullptr && r->recipeId() == recipeId &&
            (best == nullptr || r->ingredients().size() < best->ingredients().size())) {
            best = r;
        }
    }
    return best;
}

void RecipeTables::applyClassWeaponRecipes() {
    const int classCode = selectedClass();
    // Without a known class the records keep whatever the last rewrite left in them.
    if (!isClass(classCode)) return;
    const ClassRow& row = kClassRows[classCode - kFirstClass];
    // The lookup goes by recipe id and pair count, not by product, so an earlier rewrite of the
    // product does not hide the record. For class 104, recipe 11 becomes product 2324 with first
    // item 2323.
    if (CraftingRecipe* r11 = baseCombination(11)) r11->setProductAndFirstIngredient(row.product11, row.first11);
    if (CraftingRecipe* r23 = baseCombination(23)) r23->setProductAndFirstIngredient(row.product23, row.first23);
}

void RecipeTables::applyClassUpgradeRecipes() {
    // The table has rows for the eight classes only.
    const int classCode = selectedClass();
    if (!isClass(classCode)) return;
    const std::span<CraftingRecipe* const> table5 = productionTable(5);
    // For class 102 the first record becomes product 2735 with first ingredient 2734. The size
    // test keeps the loop inside the table.
    for (int i = 0; i < 8 && static_cast<std::size_t>(i) < table5.size(); ++i) {
        table5[static_cast<std::size_t>(i)]->setProductAndFirstIngredient(classUpgradeItem(classCode, i),
                                                                          classUpgradeItem(classCode, 8 + i));
    }
}

void RecipeTables::buildRecipeBookCombinations() {
    // Recipe 1 comes after 4, and 41 after 44. The list names 4 + 30 + 9 + 49 = 92 ids, matching
    // kRecipeBookCombinationCount.
    std::vector<std::int32_t> order = {2, 3, 4, 1};
    for (std::int32_t id = 5; id <= 34; ++id) order.push_back(id);
    for (std::int32_t id : {36, 37, 39, 40, 42, 43, 44, 41, 48}) order.push_back(id);
    for (std::int32_t id = 58; id <= 106; ++id) order.push_back(id);
    // Emptied first so that a second call does not double the list.
    bookCombinations_.clear();
    for (std::int32_t id : order) {
        // An id without a record is passed over, leaving no null entry in the list.
        if (CraftingRecipe* r = baseCombination(id)) bookCombinations_.push_back(r);
    }
}

}  // namespace tolvaren
