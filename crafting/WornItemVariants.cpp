/*
 * Turns a recipe id into the one that fits the grade of the equipment worn, and supplies texts for
 * class-dependent recipes. variantFor tries groups of ids in turn: the range table, the two-grade
 * pairs, the exact matches, the ids passed on unchecked, and last the rows that depend on the
 * class. The first group that claims the id decides, and -1 means no match. Nothing is remembered
 * between calls.
 */
#include "crafting/WornItemVariants.h"

#include "crafting/RecipeTables.h"
#include "items/ItemRules.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

// A worn item lo + n in the slot turns recipe into recipe + n: for {79, 5, 395, 399}, item 397 in
// slot 5 gives 81. Callers must pass the first id of a row, as 80 itself matches no row and ends
// as -1.
struct RangeRow {
    std::int32_t recipe;
    int slot;
    std::int32_t lo;
    std::int32_t hi;
};

// Each grade of the worn piece has its own recipe id, counted from the first grade.
constexpr RangeRow kRangeRows[] = {
    {79, 5, 395, 399},   {84, 4, 409, 413},   {89, 12, 418, 422},  {94, 8, 427, 431},
    {99, 6, 436, 440},   {104, 7, 454, 458},  {109, 10, 463, 467}, {114, 9, 472, 476},
    {119, 13, 481, 485}, {124, 11, 490, 494}, {146, 5, 692, 696},  {151, 5, 701, 705},
    {158, 5, 641, 643},  {161, 5, 659, 661},  {164, 5, 650, 652},  {167, 4, 541, 543},
    {170, 12, 551, 553}, {173, 8, 561, 563},  {176, 6, 571, 573},  {179, 7, 591, 593},
    {182, 10, 601, 603}, {185, 9, 611, 613},  {188, 13, 621, 623}, {191, 11, 631, 633},
};

// The nine pieces in the order of the two-grade and the exact rows.
constexpr int kPieceSlots[9] = {4, 12, 8, 6, 7, 10, 9, 13, 11};
constexpr std::int32_t kFirstPairRecipe = 254;
constexpr std::int32_t kFirstPairItem = 851;
constexpr std::int32_t kFirstExactRecipe = 293;
constexpr std::int32_t kLastExactRecipe = 310;
constexpr std::int32_t kFirstExactItem = 1714;
constexpr std::int32_t kPieceStep = 11;

constexpr int kWeaponSlot = 5;
// First item of the -9998 row, by class 101..108.
constexpr std::int32_t kLastRowItems[8] = {1634, 1664, 1644, 1674, 1654, 1684, 1694, 1704};

bool isClass(int classCode) {
    return classCode >= RecipeTables::kFirstClass && classCode <= RecipeTables::kLastClass;
}

// A slot outside the worn range reads as 0, just like an empty one.
std::int32_t wornAt(const WornItemVariants::WornIds& worn, int slot) {
    const int k = slot - WornItemVariants::kFirstWornSlot;
    return k >= 0 && k < WornItemVariants::kWornSlotCount ? worn[static_cast<std::size_t>(k)] : 0;
}

// first + (worn - lo) when the slot's id lies in lo..hi, else -1.
std::int32_t fromRange(const WornItemVariants::WornIds& worn, int slot, std::int32_t lo,
                       std::int32_t hi, std::int32_t first) {
    const std::int32_t id = wornAt(worn, slot);
    return id != 0 && id >= lo && id <= hi ? first + (id - lo) : -1;
}

}  // namespace

std::int32_t WornItemVariants::variantFor(std::int32_t recipeId, int classCode,
                                          const WornIds& worn) {
    for (const RangeRow& row : kRangeRows) {
        if (row.recipe == recipeId) return fromRange(worn, row.slot, row.lo, row.hi, row.recipe);
    }
    // Only even steps start a pair, and the limit of 16 keeps k within the nine pieces. For 258, k
    // is 2, so slot 8 is checked for items 873 and 874, and 874 gives 259.
    if (recipeId >= kFirstPairRecipe && recipeId <= kFirstPairRecipe + 16 &&
        (recipeId - kFirstPairRecipe) % 2 == 0) {
        const int k = (recipeId - kFirstPairRecipe) / 2;
        const std::int32_t n = kFirstPairItem + kPieceStep * k;
        return fromRange(worn, kPieceSlots[k], n, n + 1, recipeId);
    }
    if (recipeId >= kFirstExactRecipe && recipeId <= kLastExactRecipe) {
        const int k = (recipeId - kFirstExactRecipe) / 2;
        // Each id here wants one particular item: 296 gives k = 1 and remainder 1, so slot 12 must
        // hold 1714 + 11 + 1 = 1726.
        const std::int32_t id = kFirstExactItem + kPieceStep * k + (recipeId - kFirstExactRecipe) % 2;
        return wornAt(worn, kPieceSlots[k]) == id ? recipeId : -1;
    }
    // These ids come back unchanged whatever is worn and whatever the class code.
    if (recipeId == 238 || recipeId == 239 || (recipeId >= 312 && recipeId <= 335)) return recipeId;

    // The class rows; a class without a row matches nothing.
    if (!isClass(classCode)) return -1;
    const std::int32_t w = RecipeTables::classWeaponItem(classCode, 9);
    switch (recipeId) {
        case 230:
            return fromRange(worn, kWeaponSlot, w + 5, w + 9, 230);
        case 235:
            return fromRange(worn, kWeaponSlot, w + 17, w + 19, 235);
        case -10000:
            return fromRange(worn, kWeaponSlot, w + 28, w + 29, -10000);
        case -9998: {
            // The isClass test above keeps this index inside the table. For the third class e is
            // 1644, so a worn 1645 gives -9997.
            const std::int32_t e = kLastRowItems[classCode - RecipeTables::kFirstClass];
            return fromRange(worn, kWeaponSlot, e, e + 1, -9998);
        }
        default:
            return -1;
    }
}

unsigned WornItemVariants::classUpgradeDescription(int index, int classCode) {
    if (index >= 0 && index <= 5) return 746;
    if (!isClass(classCode)) return 0;
    const unsigned k = static_cast<unsigned>(classCode - RecipeTables::kFirstClass);
    // Texts lie in class order, one id per class: the third class gets 548 here and 556 for index
    // 7.
    if (index == 6) return 546 + k;
    if (index == 7) return 554 + k;
    return 0;
}

void WornItemVariants::composeClassText(int index, int classCode, std::int32_t product, char* out,
                                        std::size_t size) {
    if (out == nullptr || size == 0) return;
    // Done before the index is checked, so an index outside 0..23 leaves an empty text.
    out[0] = '\0';
    static constexpr std::int32_t kTierItems[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 757};
    unsigned textId = 0;
    std::int32_t first = 0;
    if (index >= 0 && index < 12) {
        textId = index < 9 ? 747 : 568;
        first = kTierItems[index];
    } else if (index >= 12 && index < 24) {
        textId = index < 21 ? 748 : 569;
        first = RecipeTables::classWeaponItem(classCode, index - 12);
    } else {
        return;
    }
    // Item ids are one higher than the numbers itemName takes: index 11 has item 757 and asks for
    // name 756.
    formatText(out, size, messageText(textId), {itemName(first - 1), itemName(product - 1)});
}

}  // namespace tolvaren
