// The built-in recipe tables against the rows, counts, orders and rules the game fixes: every
// value below is typed from the rules, not read from the data file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "RecipeTestSupport.h"
#include "crafting/CraftingRecipe.h"
#include "crafting/RecipeTables.h"
#include "items/ItemTable.h"

namespace tolvaren {
namespace {

using test::PlayerRecords;
using test::stacks;
using Pairs = std::vector<std::pair<int, int>>;
using IdProduct = std::pair<int, int>;

// The tests work on one shared set of records. The rewrites by class change those records in
// place, so a pointer or view obtained earlier shows the new values too.
RecipeTables& tables() { return RecipeTables::instance(); }

// Keeps the order of the pairs and includes the money pair, so comparing two results checks order,
// counts and price at once.
Pairs pairsOf(const CraftingRecipe& r) {
    Pairs out;
    for (const CraftingRecipe::Ingredient& i : r.ingredients()) out.emplace_back(i.itemId, i.count);
    return out;
}

std::vector<IdProduct> idProducts(std::span<CraftingRecipe* const> records) {
    std::vector<IdProduct> out;
    for (const CraftingRecipe* r : records) out.emplace_back(r->recipeId(), r->product());
    return out;
}

// Stops at the end of the shorter list. If an expected list lacks an entry, the result is one row
// short and the table comparison fails, instead of reading past the end.
std::vector<IdProduct> zipIds(const std::vector<int>& ids, const std::vector<int>& products) {
    std::vector<IdProduct> out;
    for (std::size_t i = 0; i < ids.size() && i < products.size(); ++i) out.emplace_back(ids[i], products[i]);
    return out;
}

// Both ends are included: range(294, 310, 2) gives the nine ids 294, 296 and so on up to 310. The
// step must be positive, or the loop does not reach its end.
std::vector<int> range(int first, int last, int step = 1) {
    std::vector<int> out;
    for (int i = first; i <= last; i += step) out.push_back(i);
    return out;
}

// The companion equipment runs of production table 2: a->p, b->p+6, ..., f->p+30, g->q.
struct CompanionGroup {
    std::vector<int> ids;
    int p, q;
};
// Nine groups of seven ids give 63 rows. Production table 2 and recipe book list 4 are both built
// from them, in different orders, so a change here affects both expectations.
const std::vector<CompanionGroup>& companionGroups() {
    static const std::vector<CompanionGroup> groups = {
        {{203, 204, 221, 240, 272, 281, 348}, 996, 2910}, {{205, 206, 222, 241, 273, 282, 349}, 1032, 2916},
        {{207, 208, 223, 242, 274, 283, 350}, 1068, 2922}, {{209, 210, 224, 243, 275, 284, 351}, 1104, 2928},
        {{211, 212, 225, 244, 276, 285, 352}, 1140, 2934}, {{213, 214, 226, 245, 277, 286, 353}, 1176, 2940},
        {{215, 216, 227, 246, 278, 287, 354}, 1212, 2946}, {{217, 218, 228, 247, 279, 288, 355}, 1248, 2952},
        {{219, 220, 229, 248, 280, 289, 356}, 1284, 2958}};
    return groups;
}
// For the first group, k = 2 pairs recipe 221 with 996 + 12 = 1008 and k = 5 pairs 281 with 1026.
// The seventh recipe, 348, leaves the run and makes q, 2910.
int groupProduct(const CompanionGroup& g, int k) { return k < 6 ? g.p + 6 * k : g.q; }

TEST(RecipeData, SizesOfEveryTable) {
    EXPECT_EQ(tables().combinationRecipes().size(), 116u);
    // Tables are numbered from 1 but positions within them from 0, hence sizes[t - 1] here. It
    // also means that position 55 is the first one beyond the 55 records of table 1.
    const std::size_t sizes[] = {55, 77, 37, 24, 8, 59, 31};
    std::size_t total = 0;
    for (int t = 1; t <= 7; ++t) {
        EXPECT_EQ(tables().productionTable(t).size(), sizes[t - 1]) << "table " << t;
        total += tables().productionTable(t).size();
    }
    EXPECT_EQ(total, 291u);
    EXPECT_TRUE(tables().productionTable(0).empty());
    EXPECT_TRUE(tables().productionTable(8).empty());
    EXPECT_EQ(tables().productionRecipe(1, 55), nullptr);
    EXPECT_EQ(tables().productionRecipe(1, -1), nullptr);
    // These add up to 261, which is 30 fewer than the 291 production records. RecipeBookLists
    // checks which 30 have no place in a list.
    const std::size_t books[] = {28, 75, 18, 70, 9, 41, 20};
    for (int l = 1; l <= 7; ++l) EXPECT_EQ(tables().recipeBookList(l).size(), books[l - 1]) << "list " << l;
    EXPECT_TRUE(tables().recipeBookList(0).empty());
    EXPECT_EQ(tables().recipeBookCombinations().size(), 92u);
}

TEST(RecipeData, EveryRecordEndsWithItsMoneyPairAndNamesRealItems) {
    std::vector<const CraftingRecipe*> all;
    for (const CraftingRecipe* r : tables().combinationRecipes()) all.push_back(r);
    for (int t = 1; t <= 7; ++t)
        for (const CraftingRecipe* r : tables().productionTable(t)) all.push_back(r);
    // The set holds record addresses, so it reaches 116 + 291 = 407 only if no record object turns
    // up twice. Equal contents in two records would not reduce it.
    ASSERT_EQ(std::set<const CraftingRecipe*>(all.begin(), all.end()).size(), 407u) << "each record in one table";
    for (const CraftingRecipe* r : all) {
        SCOPED_TRACE(testing::Message() << "recipe " << r->recipeId() << " -> " << r->product());
        const auto ingredients = r->ingredients();
        // back() on an empty list is undefined, so an empty record must end the test here.
        ASSERT_FALSE(ingredients.empty());
        EXPECT_EQ(ingredients.back().itemId, 352);
        EXPECT_GE(ingredients.back().count, 0);
        // An item counts as existing when the record returned for its id carries that same id.
        EXPECT_EQ(ItemTable::instance().record(r->product()).id(), r->product()) << "the product exists";
        // The bound i + 1 < size leaves out the money pair at the end, which is checked above by
        // other rules.
        for (std::size_t i = 0; i + 1 < ingredients.size(); ++i) {
            const CraftingRecipe::Ingredient& in = ingredients[i];
            EXPECT_NE(in.itemId, 352) << "money only last";
            EXPECT_EQ(ItemTable::instance().record(in.itemId).id(), in.itemId) << "item " << in.itemId << " exists";
            EXPECT_GE(in.count, 0);
            // A count of 0 stands for any amount, and that only has a meaning for an item that can
            // lie in one slot in varying amounts.
            if (in.count == 0) {
                EXPECT_TRUE(stacks(in.itemId)) << "any amount of item " << in.itemId;
            }
        }
    }
}

TEST(RecipeData, CombinationRecipesInTableOrder) {
    // Repeated ids are variants of one recipe. They do not always stand side by side: recipes 2, 3
    // and 4 come back at positions 5 to 7.
    std::vector<int> ids = {1, 1, 2, 3, 4, 2, 3, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 10, 11, 12, 13, 13};
    for (int id = 14; id <= 32; ++id) ids.push_back(id);
    for (int id : {33, 33, 33, 33, 34, 36, 37, 39, 40}) ids.push_back(id);
    // The ids 23 to 32 appear a second time, filling positions 50 to 59. Other tests pick the
    // variants with item 3386 by these positions.
    for (int id = 23; id <= 32; ++id) ids.push_back(id);
    for (int id : {42, 43, 44, 41, 41, 48}) ids.push_back(id);
    for (int id = 58; id <= 106; ++id) ids.push_back(id);
    ids.push_back(106);
    ASSERT_EQ(ids.size(), 116u);
    std::vector<int> actual;
    for (const CraftingRecipe* r : tables().combinationRecipes()) {
        actual.push_back(r->recipeId());
        EXPECT_EQ(r->moneyCost(), 0) << "combination recipe " << r->recipeId() << " is free";
    }
    // The whole order is compared because records are also addressed by position, so one inserted
    // row would shift every index after it.
    EXPECT_EQ(actual, ids);
    for (int absent : {35, 38, 45, 46, 47, 49, 50, 51, 52, 53, 54, 55, 56, 57})
        EXPECT_EQ(tables().baseCombination(absent), nullptr) << absent;
}

TEST(RecipeData, CombinationVariantsAndBaseRecords) {
    const auto combo = tables().combinationRecipes();
    // Each variant is its base record with one extra pair (extra x1).
    const std::pair<int, int> variants[] = {{0, 528}, {5, 382}, {6, 169}, {7, 168}, {8, 839}, {10, 1623},
                                            {13, 1946}, {15, 1946}, {21, 1946}, {42, 3099}, {64, 3137}, {115, 3547},
                                            {50, 3386}, {51, 3386}, {52, 3386}, {53, 3386}, {54, 3386},
                                            {55, 3386}, {56, 3386}, {57, 3386}, {58, 3386}, {59, 3386}};
    std::set<int> variantPositions;
    for (const auto& [position, extra] : variants) {
        const CraftingRecipe& v = *combo[static_cast<std::size_t>(position)];
        SCOPED_TRACE(testing::Message() << "position " << position << " recipe " << v.recipeId());
        // The base is the record without the extra pair, not simply the first with its id: at
        // positions 0, 8 and 10 the variant comes before its base, at 5, 13 and 21 after it.
        const CraftingRecipe* base = tables().baseCombination(v.recipeId());
        ASSERT_NE(base, nullptr);
        // If the lookup returned the variant itself, the comparison below would not be between two
        // records.
        ASSERT_NE(base, &v);
        EXPECT_EQ(base->product(), v.product());
        Pairs withoutExtra = pairsOf(v);
        const auto at = std::find(withoutExtra.begin(), withoutExtra.end(), std::make_pair(extra, 1));
        ASSERT_NE(at, withoutExtra.end());
        // Removing the one extra pair from a copy must leave the base pairs in the same order, so
        // a variant that also changed a count or swapped two pairs fails.
        withoutExtra.erase(at);
        EXPECT_EQ(withoutExtra, pairsOf(*base));
        variantPositions.insert(position);
    }
    // Recipe 1's variant lists 528 just before 506.
    const Pairs one = pairsOf(*combo[0]);
    // Counted from the end: the last pair is money, the one before it 506, and the third from the
    // end the extra 528.
    EXPECT_EQ(one[one.size() - 3], std::make_pair(528, 1));
    EXPECT_EQ(one[one.size() - 2], std::make_pair(506, 1));
    // Recipe 33: 990 as one pair of 3 (the base), with 3099, as three pairs of 1, and so again.
    const CraftingRecipe* base33 = tables().baseCombination(33);
    // Recipe 33 has four records at 41 to 44: the base, the base with 3099, the split form, and
    // the split form with 3099.
    EXPECT_EQ(base33, combo[41]);
    Pairs split = pairsOf(*base33);
    const auto three = std::find(split.begin(), split.end(), std::make_pair(990, 3));
    ASSERT_NE(three, split.end());
    EXPECT_EQ(std::count(split.begin(), split.end(), std::make_pair(990, 3)), 1);
    *three = {990, 1};
    // With the found pair already lowered to 1, two more are inserted before it, so 990x3 becomes
    // three pairs of 990x1 in the same place. The insert can move the storage, so the iterator
    // must not be used afterwards.
    split.insert(three, 2, {990, 1});
    EXPECT_EQ(pairsOf(*combo[43]), split);
    Pairs splitWith = pairsOf(*combo[44]);
    const auto extra = std::find(splitWith.begin(), splitWith.end(), std::make_pair(3099, 1));
    ASSERT_NE(extra, splitWith.end());
    splitWith.erase(extra);
    EXPECT_EQ(splitWith, split);
    // These two were compared by hand above. They have to join the set, or the loop below would
    // expect each of them to be the base of recipe 33.
    variantPositions.insert({43, 44});
    // Every other record is the base of its id.
    for (std::size_t p = 0; p < combo.size(); ++p) {
        // 24 positions are skipped, 22 from the list and these two, which leaves 92 base records.
        // The recipe book shows that same number of combinations.
        if (variantPositions.count(static_cast<int>(p)) != 0) continue;
        EXPECT_EQ(tables().baseCombination(combo[p]->recipeId()), combo[p]) << "position " << p;
    }
}

TEST(RecipeData, TellingCombinationRows) {
    const auto base = [](int id) { return tables().baseCombination(id); };
    EXPECT_EQ(base(1)->product(), 1338);
    EXPECT_EQ(pairsOf(*base(1)), (Pairs{{1332, 1}, {1333, 1}, {1334, 1}, {1335, 1}, {1336, 1}, {1337, 1}, {506, 1}, {352, 0}}));
    EXPECT_EQ(base(2)->product(), 1810);
    EXPECT_EQ(pairsOf(*base(2)), (Pairs{{170, 0}, {175, 0}, {352, 0}}));
    EXPECT_EQ(base(10)->product(), 768);
    EXPECT_EQ(pairsOf(*base(10)), (Pairs{{766, 1}, {531, 5}, {532, 5}, {1806, 5}, {1807, 5}, {674, 5}, {1946, 5},
                                         {990, 1}, {1938, 1}, {352, 0}}));
    // The first pair and the product of recipes 11 and 23 are the fields rewritten by class. The
    // values 1979 to 1980 here, and 1989 to 1990 below, are those of class 101.
    EXPECT_EQ(base(11)->product(), 1980);
    EXPECT_EQ(pairsOf(*base(11)), (Pairs{{1979, 1}, {2788, 10}, {1808, 3}, {1809, 3}, {1807, 5}, {1806, 5}, {1946, 5},
                                         {821, 2}, {1613, 2}, {1938, 2}, {990, 1}, {352, 0}}));
    EXPECT_EQ(base(23)->product(), 1990);
    EXPECT_EQ(pairsOf(*base(23)), (Pairs{{1989, 1}, {2904, 1}, {2906, 3}, {2907, 3}, {2908, 3}, {2909, 3}, {2905, 8},
                                         {1613, 3}, {1938, 3}, {368, 100}, {352, 0}}));
    // The recipes whose first two ingredients go into the grid in any, equal, amounts.
    const std::pair<int, int> anyAmount[] = {{2, 1810}, {3, 1811}, {4, 1812}, {42, 3387}, {43, 3388}, {44, 3389}};
    for (const auto& [id, product] : anyAmount) {
        // Goes through the table instead of using the base lookup, so the variants of recipes 2, 3
        // and 4 must keep their first two counts at 0 as well.
        for (const CraftingRecipe* r : tables().combinationRecipes()) {
            if (r->recipeId() != id) continue;
            EXPECT_EQ(r->product(), product) << id;
            EXPECT_EQ(r->ingredients()[0].count, 0) << id;
            EXPECT_EQ(r->ingredients()[1].count, 0) << id;
        }
    }
}

TEST(RecipeData, CombinationRecipesFitTheGrid) {
    // Entries a grid match expects: one per stackable ingredient, one per piece otherwise.
    for (const CraftingRecipe* r : tables().combinationRecipes()) {
        long entries = 0;
        for (const CraftingRecipe::Ingredient& i : r->ingredients()) {
            // A stacking ingredient adds one entry whatever its count, so x10 adds 1, while a
            // non-stacking one with x3 adds 3. An any-amount ingredient has count 0 and still adds
            // 1, because those items stack.
            if (i.itemId != 352) entries += stacks(i.itemId) ? 1 : i.count;
        }
        // A recipe that needs more than 15 entries could not be laid out in the grid, and so could
        // not be made.
        EXPECT_LE(entries, 15) << "recipe " << r->recipeId();
        EXPECT_GE(entries, 1) << "recipe " << r->recipeId();
    }
}

TEST(RecipeData, RecipeBookCombinations) {
    // Each id appears once, in display order and not in table order: 2, 3 and 4 stand before 1,
    // and later 42, 43 and 44 before 41.
    std::vector<int> order = {2, 3, 4, 1};
    for (int id = 5; id <= 34; ++id) order.push_back(id);
    for (int id : {36, 37, 39, 40, 42, 43, 44, 41, 48}) order.push_back(id);
    for (int id = 58; id <= 106; ++id) order.push_back(id);
    ASSERT_EQ(order.size(), 92u);
    const auto book = tables().recipeBookCombinations();
    ASSERT_EQ(book.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(book[i]->recipeId(), order[i]) << i;
        for (const CraftingRecipe* r : tables().combinationRecipes()) {
            if (r->recipeId() == order[i]) {
                // The book shows the shortest record of each id, so extra pairs and split pairs do
                // not appear in it.
                EXPECT_LE(book[i]->ingredients().size(), r->ingredients().size());
            }
        }
    }
    // Recipe 33 lies at index 32: four ids come first, then 5 takes index 4 and the following ids
    // count up from there. The search keeps this right if the order list changes.
    const CraftingRecipe* r33 = book[static_cast<std::size_t>(std::find(order.begin(), order.end(), 33) - order.begin())];
    ASSERT_EQ(r33->recipeId(), 33);
    const Pairs p33 = pairsOf(*r33);
    // The base form is expected, with 990 as one pair of 3. The split form would give three pairs
    // of 990, and either variant with 3099 would fail the next check.
    EXPECT_EQ(std::count(p33.begin(), p33.end(), std::make_pair(990, 3)), 1);
    EXPECT_EQ(std::count_if(p33.begin(), p33.end(), [](auto p) { return p.first == 3099; }), 0);
    EXPECT_EQ(std::count_if(p33.begin(), p33.end(), [](auto p) { return p.first == 990; }), 1);
    // Building the list again must leave the same record pointers in the same places.
    tables().buildRecipeBookCombinations();
    EXPECT_TRUE(std::equal(book.begin(), book.end(), tables().recipeBookCombinations().begin()));
}

// Each production table, position by position: recipe id -> product as the class-101 tables
// hold them.
std::map<int, std::vector<IdProduct>> productionIdProducts() {
    std::map<int, std::vector<IdProduct>> t;
    // Rows are added at the end of their table, so the order of these calls is the order of
    // positions. Moving one call shifts every row after it in that table.
    auto append = [&](int table, const std::vector<IdProduct>& rows) {
        t[table].insert(t[table].end(), rows.begin(), rows.end());
    };
    append(1, {{364, 3548}, {363, 3547}, {358, 3151}, {359, 3137}, {360, 3147}, {361, 3148}, {362, 3418}, {357, 3099},
               {346, 3080}, {341, 2905}, {342, 2906}, {343, 2907}, {344, 2908}, {345, 2909},
               {-9996, 1626}, {-9995, 1633}, {-9994, 1970}, {-9993, 1977}});
    // These nine rows begin at position 18 and the next nine at 27. The first-ingredient test
    // below addresses them by those numbers.
    append(1, zipIds(range(294, 310, 2), range(1853, 1933, 10)));
    append(1, zipIds(range(293, 309, 2), range(1848, 1928, 10)));
    append(1, {{290, 1946}, {291, 1808}, {292, 1809}, {339, 2872}});
    append(1, zipIds(range(254, 270, 2), {1706, 1717, 1728, 1739, 1750, 1761, 1772, 1783, 1794}));
    append(1, {{250, 1625}, {251, 1623}, {252, 1806}, {253, 1807}, {71, 495}, {249, 1624}});
    append(2, zipIds({196, 197, 198, 199, 200, 201, 202, 311, 347}, {995, 986, 948, 954, 960, 966, 972, 1955, 2974}));
    // Here the groups are written one after another, all seven recipes of a group together. Nine
    // rows stand before them, so they fill positions 9 to 71.
    for (const CompanionGroup& g : companionGroups())
        for (int k = 0; k < 7; ++k) append(2, {{g.ids[static_cast<std::size_t>(k)], groupProduct(g, k)}});
    // These take positions 72 to 76, with the two purchases at 74 and 76 and a copy of recipe 71
    // between them.
    append(2, {{156, 842}, {157, 839}, {0, 368}, {71, 495}, {0, 3134}});
    append(3, zipIds({129, 130, 131, 132, 133, 336, 134, 135, 136, 137, 138, 337, 139, 140, 141, 142, 143, 338},
                     {676, 677, 678, 187, 679, 2778, 680, 681, 682, 196, 683, 2779, 684, 685, 686, 241, 687, 2780}));
    append(3, zipIds(range(167, 191, 3), {843, 854, 865, 876, 887, 898, 909, 920, 931}));
    append(3, zipIds(range(84, 124, 5), {534, 544, 554, 564, 584, 594, 604, 614, 624}));
    append(3, {{77, 533}});
    // The table has two halves of twelve. The first makes the class weapons 2706 to 2714, 1347,
    // 1357 and 1367; the second makes 1 to 11 and 757. A position modulo 12 therefore gives the
    // weapon's index in the class row.
    append(4, {{318, 2706}, {320, 2707}, {322, 2708}, {324, 2709}, {326, 2710}, {328, 2711}, {330, 2712}, {332, 2713},
               {334, 2714}, {238, 1347}, {238, 1357}, {238, 1367}, {319, 1}, {321, 2}, {323, 3}, {325, 4}, {327, 5},
               {329, 6}, {331, 7}, {333, 8}, {335, 9}, {239, 10}, {239, 11}, {239, 757}});
    append(5, {{312, 2708}, {313, 2709}, {314, 2710}, {315, 2712}, {316, 2713}, {317, 2714}, {230, 1357}, {235, 1367}});
    append(6, {{79, 11}, {144, 22}, {145, 34}, {146, 23}, {151, 35}, {158, 757}, {161, 779}, {164, 800},
               {72, 528}, {73, 529}, {74, 530}, {75, 531}, {76, 532}, {78, 674}, {0, 368}, {0, 3134},
               {71, 495}, {340, 2892}});
    append(6, zipIds(range(59, 70), {167, 371, 382, 373, 374, 375, 376, 377, 378, 379, 380, 381}));
    // A second pair of purchases, at positions 30 and 31. The first pair stands at 14 and 15, and
    // only this second pair appears in a recipe book list.
    append(6, {{0, 368}, {0, 3134}});
    append(6, zipIds(range(32, 58), {71, 72, 74, 77, 78, 80, 83, 84, 86, 89, 90, 92, 101, 102, 104, 107, 108, 110,
                                      113, 114, 116, 119, 120, 122, 364, 365, 367}));
    append(7, zipIds(range(12, 31), {3, 4, 5, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 27, 28, 29, 30, 31, 32, 33}));
    append(7, zipIds(range(3, 11), {115, 121, 73, 91, 103, 85, 79, 109, 366}));
    append(7, {{1, 176}, {2, 177}});
    return t;
}

TEST(RecipeData, ProductionTablesPositionByPosition) {
    PlayerRecords records;  // no class rewrite has run: the tables as built
    for (const auto& [table, rows] : productionIdProducts()) {
        SCOPED_TRACE(testing::Message() << "table " << table);
        EXPECT_EQ(idProducts(tables().productionTable(table)), rows);
    }
}

TEST(RecipeData, FirstIngredientsTheRulesFix) {
    // A run names a table, a start position and the first ingredients expected at the positions
    // that follow, one each.
    struct Run {
        int table, first;
        std::vector<int> items;
    };
    // Table 4 shows how the two halves mirror each other: position 0 takes item 1 and makes 2706,
    // and position 12 takes 2706 and makes 1.
    const Run runs[] = {
        {1, 14, {1375, 1376, 1634, 1635}},
        {1, 18, {1715, 1726, 1737, 1748, 1759, 1770, 1781, 1792, 1803}},
        {1, 27, {1714, 1725, 1736, 1747, 1758, 1769, 1780, 1791, 1802}},
        {1, 40, {843, 854, 865, 876, 887, 898, 909, 920, 931}},
        {3, 18, {541, 551, 561, 571, 591, 601, 611, 621, 631}},
        {3, 27, {409, 418, 427, 436, 454, 463, 472, 481, 490}},
        {4, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 757}},
        {4, 12, {2706, 2707, 2708, 2709, 2710, 2711, 2712, 2713, 2714, 1347, 1357, 1367}},
        {5, 0, {2707, 2708, 2709, 2711, 2712, 2713, 1347, 1357}},
        {6, 0, {395}},
        {6, 3, {692, 701, 641, 659, 650}},
    };
    for (const Run& run : runs) {
        for (std::size_t i = 0; i < run.items.size(); ++i) {
            const CraftingRecipe* r = tables().productionRecipe(run.table, run.first + static_cast<int>(i));
            // Ends the test when a run reaches past its table, because the next line reads through
            // the pointer.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->ingredients()[0].itemId, run.items[i]) << "table " << run.table << " position " << run.first + i;
        }
    }
}

TEST(RecipeData, TellingProductionRows) {
    EXPECT_EQ(pairsOf(*tables().productionRecipe(1, 0)),
              (Pairs{{3544, 2}, {3541, 2}, {3546, 2}, {3543, 2}, {3542, 2}, {3545, 2}, {382, 10}, {352, 1000000}}));
    EXPECT_EQ(pairsOf(*tables().productionRecipe(4, 0)), (Pairs{{1, 1}, {352, 1000}}));
    EXPECT_EQ(pairsOf(*tables().productionRecipe(4, 12)), (Pairs{{2706, 1}, {352, 1000}}));
    // Purchases: money only.
    const std::pair<int, int> purchases[] = {{2, 74}, {2, 76}, {6, 14}, {6, 15}, {6, 30}, {6, 31}};
    for (const auto& [table, position] : purchases) {
        const CraftingRecipe* r = tables().productionRecipe(table, position);
        EXPECT_EQ(r->recipeId(), 0);
        // The price follows the product: 10100 for item 368, and 101500 for 3134, the only other
        // product bought this way.
        EXPECT_EQ(pairsOf(*r), (Pairs{{352, r->product() == 368 ? 10100 : 101500}})) << table << "/" << position;
    }
    // Id 0 is only ever a purchase; 71 is one recipe three times; 238 and 239 three records each.
    std::vector<const CraftingRecipe*> seventyOne;
    std::map<int, int> idCount;
    for (int t = 1; t <= 7; ++t) {
        for (const CraftingRecipe* r : tables().productionTable(t)) {
            ++idCount[r->recipeId()];
            if (r->recipeId() == 0) {
                EXPECT_EQ(r->ingredients().size(), 1u);
            }
            if (r->recipeId() == 71) seventyOne.push_back(r);
            // Apart from four negative ids, the production ids lie between 0 and 364. A new recipe
            // with a higher id needs this bound raised.
            EXPECT_TRUE((r->recipeId() >= -9996 && r->recipeId() <= -9993) ||
                        (r->recipeId() >= 0 && r->recipeId() <= 364)) << r->recipeId();
        }
    }
    // Must be fatal, since the lines below index three entries.
    ASSERT_EQ(seventyOne.size(), 3u);
    EXPECT_EQ(pairsOf(*seventyOne[0]), pairsOf(*seventyOne[1]));
    EXPECT_EQ(pairsOf(*seventyOne[0]), pairsOf(*seventyOne[2]));
    EXPECT_EQ(idCount[238], 3);
    EXPECT_EQ(idCount[239], 3);
    // Two of the purchases are in table 2 and four in table 6.
    EXPECT_EQ(idCount[0], 6);
}

TEST(RecipeData, RecipeBookLists) {
    std::map<int, std::vector<IdProduct>> lists = {
    {1,
     {
          {12, 3}, {13, 4}, {14, 5}, {15, 7}, {16, 8}, {17, 9}, {79, 11}, {158, 757}, {25, 27},
          {26, 28}, {27, 29}, {28, 30}, {29, 31}, {30, 32}, {31, 33}, {145, 34}, {151, 35}, {164, 800},
          {18, 15}, {19, 16}, {20, 17}, {21, 18}, {22, 19}, {23, 20}, {24, 21}, {144, 22}, {146, 23},
          {161, 779}}},
    {2,
     {
          {312, 2708}, {313, 2709}, {314, 2710}, {315, 2712}, {316, 2713}, {317, 2714}, {230, 1357}, {235, 1367}, {-9996, 1626},
          {-9995, 1633}, {-9994, 1970}, {-9993, 1977}, {32, 71}, {35, 77}, {38, 83}, {41, 89}, {44, 101}, {47, 107},
          {50, 113}, {53, 119}, {56, 364}, {33, 72}, {36, 78}, {39, 84}, {42, 90}, {45, 102}, {48, 108},
          {51, 114}, {54, 120}, {57, 365}, {5, 73}, {9, 79}, {8, 85}, {6, 91}, {7, 103}, {10, 109},
          {3, 115}, {4, 121}, {11, 366}, {34, 74}, {37, 80}, {40, 86}, {43, 92}, {46, 104}, {49, 110},
          {52, 116}, {55, 122}, {58, 367}, {84, 534}, {89, 544}, {94, 554}, {99, 564}, {104, 584}, {109, 594},
          {114, 604}, {119, 614}, {124, 624}, {167, 843}, {170, 854}, {173, 865}, {176, 876}, {179, 887}, {182, 898},
          {185, 909}, {188, 920}, {191, 931}, {254, 1706}, {256, 1717}, {258, 1728}, {260, 1739}, {262, 1750}, {264, 1761},
          {266, 1772}, {268, 1783}, {270, 1794}}},
    {3,
     {
          {293, 1848}, {295, 1858}, {297, 1868}, {299, 1878}, {301, 1888}, {303, 1898}, {305, 1908}, {307, 1918}, {309, 1928},
          {294, 1853}, {296, 1863}, {298, 1873}, {300, 1883}, {302, 1893}, {304, 1903}, {306, 1913}, {308, 1923}, {310, 1933}}},
    {5,
     {
          {61, 382}, {72, 528}, {157, 839}, {251, 1623}, {290, 1946}, {341, 2905}, {357, 3099}, {359, 3137}, {363, 3547}}},
    {6,
     {
          {59, 167}, {60, 371}, {62, 373}, {63, 374}, {64, 375}, {65, 376}, {66, 377}, {67, 378}, {68, 379},
          {69, 380}, {70, 381}, {0, 368}, {0, 3134}, {78, 674}, {73, 529}, {74, 530}, {75, 531}, {76, 532},
          {252, 1806}, {253, 1807}, {291, 1808}, {292, 1809}, {342, 2906}, {343, 2907}, {344, 2908}, {345, 2909}, {360, 3147},
          {361, 3148}, {362, 3418}, {1, 176}, {2, 177}, {71, 495}, {196, 995}, {77, 533}, {156, 842}, {250, 1625},
          {339, 2872}, {346, 3080}, {340, 2892}, {358, 3151}, {364, 3548}}},
    {7,
     {
          {129, 676}, {134, 680}, {139, 684}, {130, 677}, {135, 681}, {140, 685}, {131, 678}, {136, 682}, {141, 686},
          {132, 187}, {137, 196}, {142, 241}, {133, 679}, {138, 683}, {143, 687}, {336, 2778}, {337, 2779}, {338, 2780},
          {197, 986}, {249, 1624}}},
    };
    // Indexing creates list 4, the one missing from the literal above. Its rows are worked out
    // from the companion groups, after seven single rows.
    std::vector<IdProduct>& four = lists[4];
    four = {{198, 948}, {199, 954}, {200, 960}, {201, 966}, {202, 972}, {311, 1955}, {347, 2974}};
    // The step is the outer loop here: the first recipe of all nine groups comes first (203, 205,
    // 207 and so on), then the second of each. Production table 2 holds the same 63 rows group by
    // group.
    for (int k = 0; k < 7; ++k)
        for (const CompanionGroup& g : companionGroups()) four.push_back({g.ids[static_cast<std::size_t>(k)], groupProduct(g, k)});
    // The expected products in list 2 are those of class 101, so this comparison depends on the
    // class upgrade recipes standing as built.
    PlayerRecords records;
    for (const auto& [list, rows] : lists) {
        SCOPED_TRACE(testing::Message() << "list " << list);
        EXPECT_EQ(idProducts(tables().recipeBookList(list)), rows);
    }
    // Every production record is in exactly one list, but for table 4 and six others.
    std::set<const CraftingRecipe*> listed;
    std::size_t total = 0;
    for (int l = 1; l <= 7; ++l) {
        for (const CraftingRecipe* r : tables().recipeBookList(l)) {
            listed.insert(r);
            ++total;
        }
    }
    EXPECT_EQ(total, 261u);
    // 261 entries and 261 different records together show that no record is listed twice.
    EXPECT_EQ(listed.size(), 261u);
    // 1/53 and 2/75 are two of the three copies of recipe 71; the third, at 6/16, is listed. The
    // other four are purchases. With the 24 positions of table 4 this makes 30, which is 291 -
    // 261.
    std::set<std::pair<int, int>> left = {{1, 53}, {2, 74}, {2, 75}, {2, 76}, {6, 14}, {6, 15}};
    for (int p = 0; p < 24; ++p) left.insert({4, p});
    for (int t = 1; t <= 7; ++t) {
        for (int p = 0; p < static_cast<int>(tables().productionTable(t).size()); ++p) {
            // Compares two yes-or-no answers, so it fails both when a record is missing from the
            // lists and when one from the exception set is listed after all.
            EXPECT_EQ(listed.count(tables().productionRecipe(t, p)) == 0, left.count({t, p}) == 1)
                << "table " << t << " position " << p;
        }
    }
}

TEST(RecipeClasses, ClassTables) {
    // Each class has one start value in b and one in w. The order follows the class codes 101 to
    // 108 but the values do not rise evenly, so they cannot be calculated from the code.
    const int b[] = {2706, 2733, 2715, 2742, 2724, 2751, 2760, 2769};
    const int w[] = {1347, 1437, 1377, 1467, 1407, 1497, 1527, 1557};
    ASSERT_EQ(RecipeTables::classWeaponTable().size(), 96u);
    ASSERT_EQ(RecipeTables::classUpgradeTable().size(), 128u);
    for (int c = 101; c <= 108; ++c) {
        SCOPED_TRACE(c);
        const int bi = b[c - 101];
        const int wi = w[c - 101];
        // Nine consecutive items from the first start value, then three from the second in steps
        // of 10. For class 102 that is 2733 to 2741, then 1437, 1447 and 1457.
        const std::vector<int> weapon = {bi, bi + 1, bi + 2, bi + 3, bi + 4, bi + 5, bi + 6, bi + 7, bi + 8, wi, wi + 10, wi + 20};
        // The first eight entries are products and the last eight the ingredients they are made
        // from, so k belongs with k + 8. For class 101, entry 0 is 2708 and entry 8 is 2707.
        const std::vector<int> upgrade = {bi + 2, bi + 3, bi + 4, bi + 6, bi + 7, bi + 8, wi + 10, wi + 20,
                                          bi + 1, bi + 2, bi + 3, bi + 5, bi + 6, bi + 7, wi, wi + 10};
        for (int j = 0; j < 12; ++j) {
            EXPECT_EQ(RecipeTables::classWeaponItem(c, j), weapon[static_cast<std::size_t>(j)]);
            // The tables are flat, with twelve weapons or sixteen upgrade items per class. Class
            // 107 with j = 2 lies at 6 * 12 + 2 = 74.
            EXPECT_EQ(RecipeTables::classWeaponTable()[static_cast<std::size_t>((c - 101) * 12 + j)], weapon[static_cast<std::size_t>(j)]);
        }
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(RecipeTables::classUpgradeItem(c, k), upgrade[static_cast<std::size_t>(k)]);
            EXPECT_EQ(RecipeTables::classUpgradeTable()[static_cast<std::size_t>((c - 101) * 16 + k)], upgrade[static_cast<std::size_t>(k)]);
        }
    }
    // A class or index out of range gives 0 instead of a neighbouring row's item.
    // setProductAndFirstIngredient treats 0 as no change, so such a result passed on to it leaves
    // the recipe as it was.
    EXPECT_EQ(RecipeTables::classWeaponItem(100, 0), 0);
    EXPECT_EQ(RecipeTables::classWeaponItem(109, 0), 0);
    EXPECT_EQ(RecipeTables::classWeaponItem(101, 12), 0);
    EXPECT_EQ(RecipeTables::classUpgradeItem(101, -1), 0);
    EXPECT_EQ(RecipeTables::classUpgradeItem(0, 3), 0);
    EXPECT_EQ(RecipeTables::classWeaponItem(107, 2), 2762);
}

TEST(RecipeClasses, WeaponRecipesPerClass) {
    struct Row {
        int classCode, first11, product11, first23, product23;
    };
    const Row rows[] = {{101, 1979, 1980, 1989, 1990}, {102, 2235, 2236, 2245, 2246}, {103, 2059, 2060, 2069, 2070},
                        {104, 2323, 2324, 2333, 2334}, {105, 2147, 2148, 2157, 2158}, {106, 2411, 2412, 2421, 2422},
                        {107, 2499, 2500, 2509, 2510}, {108, 2587, 2588, 2597, 2598}};
    PlayerRecords records;
    // The pointers are fetched once, before any rewrite. The checks in the loop work only because
    // the records are changed in place and not replaced.
    const CraftingRecipe* r11 = tables().baseCombination(11);
    const CraftingRecipe* r23 = tables().baseCombination(23);
    // Position 50 is the second record of recipe 23, the one with the extra 3386.
    const CraftingRecipe* variant23 = tables().combinationRecipes()[50];
    ASSERT_EQ(variant23->recipeId(), 23);
    // The classes are applied one after another with no reset, so each rewrite must set its values
    // outright and not depend on the class before it.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.classCode);
        records.setClass(row.classCode);
        tables().applyClassWeaponRecipes();
        EXPECT_EQ(r11->ingredients()[0].itemId, row.first11);
        EXPECT_EQ(r11->product(), row.product11);
        EXPECT_EQ(r23->ingredients()[0].itemId, row.first23);
        EXPECT_EQ(r23->product(), row.product23);
        EXPECT_EQ(variant23->ingredients()[0].itemId, 1989) << "the variant with 3386 is never rewritten";
        EXPECT_EQ(variant23->product(), 1990);
        EXPECT_EQ(r11->ingredients()[1].itemId, 2788) << "only the first pair changes";
    }
    records.setClass(103);
    tables().applyClassWeaponRecipes();
    // Recipe 23 now exists in two forms, so both products count: 2070 from the rewritten base and
    // 1990 from the variant. Recipe 11 has a single record, so its former product 1980 is gone.
    EXPECT_EQ(tables().isRecipeProduct(2070), 1);
    EXPECT_EQ(tables().isRecipeProduct(1990), 1);
    EXPECT_EQ(tables().isRecipeProduct(2060), 1);
    EXPECT_EQ(tables().isRecipeProduct(1980), 0) << "recipe 11 has no unrewritten variant";
    EXPECT_EQ(tables().isRecipeProduct(9999), 0);
    EXPECT_EQ(tables().isRecipeProduct(1810), 1);
    // Any other class leaves the last rewrite in place.
    for (int other : {0, 100, 109}) {
        // 0 and 100 lie below the class codes and 109 just above them. The values of class 103
        // must survive all three.
        records.setClass(other);
        tables().applyClassWeaponRecipes();
        EXPECT_EQ(r11->product(), 2060) << other;
        EXPECT_EQ(r23->ingredients()[0].itemId, 2069) << other;
    }
}

TEST(RecipeClasses, UpgradeRecipesPerClass) {
    PlayerRecords records;
    records.setClass(102);
    tables().applyClassUpgradeRecipes();
    const auto table5 = tables().productionTable(5);
    EXPECT_EQ(table5[0]->recipeId(), 312);
    // Class 102 starts at 2733, so the first upgrade turns 2733 + 1 = 2734 into 2733 + 2 = 2735.
    EXPECT_EQ(table5[0]->product(), 2735);
    EXPECT_EQ(table5[0]->ingredients()[0].itemId, 2734);
    EXPECT_EQ(table5[7]->recipeId(), 235);
    // The last row uses the second start value, 1437: 1437 + 10 = 1447 becomes 1437 + 20 = 1457.
    EXPECT_EQ(table5[7]->product(), 1457);
    EXPECT_EQ(table5[7]->ingredients()[0].itemId, 1447);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table5[static_cast<std::size_t>(i)]->product(), RecipeTables::classUpgradeItem(102, i));
        // The ingredient for position i sits eight entries further on in the same class row as its
        // product.
        EXPECT_EQ(table5[static_cast<std::size_t>(i)]->ingredients()[0].itemId, RecipeTables::classUpgradeItem(102, 8 + i));
    }
    records.setClass(250);
    tables().applyClassUpgradeRecipes();
    EXPECT_EQ(table5[0]->product(), 2735) << "no row for class 250: nothing rewritten";
}

TEST(RecipeClasses, WeaponExchangeRowsRewrittenPerPosition) {
    // Table 4 position 21 for class 102 asks for the worn weapon line 1437.
    PlayerRecords records;
    records.setClass(102);
    // Ample money keeps the price from deciding the results, so the checks below turn on the item
    // alone.
    records.setMoney(1000000);
    CraftingRecipe* r = tables().productionRecipe(4, 21);
    // 21 % 12 = 9 selects the first of the three items spaced by 10, which is 1437 for class 102.
    // The 0 for the product keeps it at 10.
    r->setProductAndFirstIngredient(0, RecipeTables::classWeaponItem(102, 21 % 12));
    EXPECT_EQ(r->ingredients()[0].itemId, 1437);
    EXPECT_EQ(r->product(), 10);
    records.setItem(5, 1446, 1);
    // 1446 is nine above the required 1437 and still counts as that weapon. 1447 is already the
    // next entry in the class row, so it is refused.
    EXPECT_EQ(r->canCraftWithWeaponGrade(), 1);
    records.setItem(5, 1447, 1);
    EXPECT_EQ(r->canCraftWithWeaponGrade(), 0);
    // Position 2 for class 107 makes 2762 from the tier requirement 3.
    CraftingRecipe* make = tables().productionRecipe(4, 2);
    // The reverse of the edit above: the product becomes 2760 + 2 = 2762, and the 0 leaves the
    // first ingredient at 3.
    make->setProductAndFirstIngredient(RecipeTables::classWeaponItem(107, 2), 0);
    EXPECT_EQ(make->product(), 2762);
    EXPECT_EQ(make->ingredients()[0].itemId, 3);
    records.setItem(33, 27, 1);
    // The bag holds item 27 and not item 3, so the tier check must accept an item other than the
    // one named. The plain material check would look for item 3 itself.
    EXPECT_EQ(make->canCraftWithWeaponTier(), 1);
}

}  // namespace
}  // namespace tolvaren
