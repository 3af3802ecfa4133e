// The recipe record: construction, the two editing operations, the plain material check and
// the combination grid match.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RecipeTestSupport.h"
#include "crafting/CraftingRecipe.h"
#include "items/ItemSlot.h"

namespace tolvaren {
namespace {

using test::PlayerRecords;
using test::stacks;

constexpr int kOre = 382;        // stackable material
constexpr int kHide = 990;       // stackable material
constexpr int kNet = 766;        // does not stack
constexpr int kSword = 1;        // does not stack
// Cells below this index hold worn items and quick slots, which the material check does not count
// as bag contents.
constexpr int kBagFirst = 15;

// The cases below depend on which items stack. If the item data changes, this test fails first and
// points at the cause, instead of leaving puzzling failures in the check and match tests.
TEST(CraftingRecipe, ItemsUsedByTheseTestsStackAsAssumed) {
    EXPECT_TRUE(stacks(kOre));
    EXPECT_TRUE(stacks(kHide));
    EXPECT_TRUE(stacks(170));
    EXPECT_TRUE(stacks(175));
    EXPECT_TRUE(stacks(352));
    EXPECT_FALSE(stacks(kNet));
    EXPECT_FALSE(stacks(kSword));
    EXPECT_FALSE(stacks(1839));
}

TEST(CraftingRecipe, ConstructorReadsPairsUpToTheMoneyPair) {
    const CraftingRecipe r(7, 1338, {5, 1, 7, 2, 352, 100, 9, 9, 352, 5});
    EXPECT_EQ(r.recipeId(), 7);
    EXPECT_EQ(r.product(), 1338);
    // The pairs are 5x1, 7x2 and the money pair. The 9x9 and the second money pair behind it are
    // not read, so the cost is 100 and not 5.
    ASSERT_EQ(r.ingredients().size(), 3u) << "reading stops after the first money pair";
    EXPECT_EQ(r.ingredients()[1].itemId, 7);
    EXPECT_EQ(r.ingredients()[1].count, 2);
    EXPECT_EQ(r.moneyCost(), 100);

    // A list the caller forgot to end still ends with a (free) money pair.
    const CraftingRecipe open(1, 2, {5, 1, 7});
    // The trailing 7 has no count and is dropped as an incomplete pair. The pair 5x1 and the added
    // money pair remain.
    ASSERT_EQ(open.ingredients().size(), 2u);
    EXPECT_EQ(open.ingredients()[0].itemId, 5);
    EXPECT_EQ(open.ingredients()[1].itemId, 352);
    EXPECT_EQ(open.moneyCost(), 0);
    const CraftingRecipe moneyOnly(0, 368, {352, 10100});
    ASSERT_EQ(moneyOnly.ingredients().size(), 1u);
    EXPECT_EQ(moneyOnly.moneyCost(), 10100);
}

// An argument of 0 means "leave this as it is", so product and first ingredient can be changed
// separately. The later pairs and the counts are not touched.
TEST(CraftingRecipe, SetProductAndFirstIngredient) {
    CraftingRecipe r(11, 1980, {1979, 4, 2788, 10, 352, 0});
    r.setProductAndFirstIngredient(0, 0);
    EXPECT_EQ(r.product(), 1980);
    EXPECT_EQ(r.ingredients()[0].itemId, 1979);
    r.setProductAndFirstIngredient(0, 2059);
    EXPECT_EQ(r.product(), 1980);
    EXPECT_EQ(r.ingredients()[0].itemId, 2059);
    EXPECT_EQ(r.ingredients()[0].count, 4) << "the count stays";
    r.setProductAndFirstIngredient(2060, 0);
    EXPECT_EQ(r.product(), 2060);
    EXPECT_EQ(r.ingredients()[0].itemId, 2059);
    EXPECT_EQ(r.ingredients()[1].itemId, 2788);
}

TEST(CraftingRecipe, CopyIngredientIds) {
    const CraftingRecipe r(1, 2, {5, 1, 7, 2, 352, 100});
    std::array<std::int32_t, 4> out = {-1, -1, -1, -1};
    // The return value is the full number of pairs, money included, whatever room the caller
    // gives. A caller can compare it with its array size to see whether ids were left out.
    EXPECT_EQ(r.copyIngredientIds(out), 3);
    EXPECT_EQ(out, (std::array<std::int32_t, 4>{5, 7, 352, -1}));
    EXPECT_EQ(r.copyIngredientIds({}), 3) << "no array: only the count";
    std::array<std::int32_t, 2> small = {-1, -1};
    EXPECT_EQ(r.copyIngredientIds(small), 3);
    EXPECT_EQ(small, (std::array<std::int32_t, 2>{5, 7})) << "never beyond the caller's room";
}

struct CanCraftCase {
    const char* what;
    std::vector<std::array<int, 3>> cells;  // instance, item, amount
    // Money held is unsigned but money in the trade is signed, which is why the cases below
    // include a trade amount above the money held and a negative one.
    std::uint32_t money;
    std::int32_t tradeMoney;
    int expected;
};

TEST(CraftingRecipe, CanCraft) {
    // 10 ore (stacks) in one cell, 3 nets (do not stack), 500 money.
    const CraftingRecipe r(5, 2047, {kOre, 10, kNet, 3, 352, 500});
    // Each cell of an item that does not stack counts as one piece, whatever amount it carries.
    // The nets with amounts 1, 0 and 7 therefore make exactly the three required.
    const std::vector<std::array<int, 3>> full = {{15, kOre, 10}, {20, kNet, 1}, {21, kNet, 0}, {64, kNet, 7}};
    // A stacking item must reach its count in one cell: 6 + 5 ore fails for 10, while 11 in one
    // cell passes. Trade money is taken off first: 600 - 101 = 499 misses the cost of 500, 600 -
    // 100 = 500 meets it. With 100 held and 200 in the trade the unsigned difference must not wrap
    // to a huge sum, and a trade of -200 must not lift 400 to 600.
    const CanCraftCase cases[] = {
        {"everything held", full, 500, 0, 1},
        {"ore split 6 + 5 over two cells", {{15, kOre, 6}, {16, kOre, 5}, {20, kNet, 1}, {21, kNet, 1}, {22, kNet, 1}}, 500, 0, 0},
        {"ore 11 in one cell", {{30, kOre, 11}, {20, kNet, 1}, {21, kNet, 1}, {22, kNet, 1}}, 500, 0, 1},
        {"two nets only", {{15, kOre, 10}, {20, kNet, 5}, {21, kNet, 5}}, 500, 0, 0},
        {"money one short", full, 499, 0, 0},
        {"money in the trade counts off", full, 600, 101, 0},
        {"money in the trade leaves exactly enough", full, 600, 100, 1},
        {"more money in the trade than held", full, 100, 200, 0},
        {"a negative trade word frees nothing", full, 400, -200, 0},
        {"ore worn or in a quick slot is not in the bag", {{3, kOre, 10}, {5, kOre, 10}, {13, kOre, 10}, {20, kNet, 1}, {21, kNet, 1}, {22, kNet, 1}}, 500, 0, 0},
        {"nets in worn slots do not count", {{15, kOre, 10}, {5, kNet, 1}, {21, kNet, 1}, {22, kNet, 1}}, 500, 0, 0},
        {"cell 14 is no bag cell", {{15, kOre, 10}, {14, kNet, 1}, {21, kNet, 1}, {22, kNet, 1}}, 500, 0, 0},
    };
    for (const CanCraftCase& c : cases) {
        SCOPED_TRACE(c.what);
        // canCraft takes no arguments and reads the bound player state, so every case sets up its
        // own records before asking.
        PlayerRecords records;
        for (const auto& cell : c.cells) records.setItem(cell[0], cell[1], cell[2]);
        records.setMoney(c.money);
        records.setTradeMoney(c.tradeMoney);
        EXPECT_EQ(r.canCraft(), c.expected);
    }
}

TEST(CraftingRecipe, CanCraftCountZeroAndNoRecord) {
    {
        // The records live only inside this block. Its end matters, because the last two checks of
        // the test need no player bound.
        PlayerRecords records;
        // A stacking count of 0 still asks for the item; a non-stacking count of 0 never fails.
        EXPECT_EQ(CraftingRecipe(1, 2, {kOre, 0, 352, 0}).canCraft(), 0);
        records.setItem(40, kOre, 1);
        EXPECT_EQ(CraftingRecipe(1, 2, {kOre, 0, 352, 0}).canCraft(), 1);
        EXPECT_EQ(CraftingRecipe(1, 2, {kNet, 0, 352, 0}).canCraft(), 1);
        EXPECT_EQ(CraftingRecipe(0, 368, {352, 0}).canCraft(), 1) << "free with no money";
    }
    // Nothing bound: no bag, no money.
    EXPECT_EQ(CraftingRecipe(0, 368, {352, 1}).canCraft(), 0);
    // A cost of 0 passes even without a player, since there is nothing to look for or to pay.
    EXPECT_EQ(CraftingRecipe(0, 368, {352, 0}).canCraft(), 1);
}

// Grid entries: bag slots holding an item, with the amount in the grid as the reserved amount.
// A bag slot holds a stack of 1000, or the one piece of an item that does not stack.
class Grid {
public:
    // Held and reserved amounts differ on purpose. add(382, 5) makes a slot that holds 1000 with 5
    // reserved, so a match that compared the held stack instead of the amount in the grid would
    // fail.
    void add(int id, std::int32_t amount) {
        const std::int32_t held = stacks(id) ? 1000 : 1;
        auto& s = slots_.emplace_back(std::make_unique<ItemSlot>());
        // The new slot is already counted in size() here, so the first entry gets position 16, the
        // second 17, and no two entries share one.
        s->setSlotItem(static_cast<std::uint32_t>(id), held, kBagFirst + static_cast<int>(slots_.size()));
        s->setReserved(amount);
        pointers_.push_back(s.get());
    }
    const ItemSlot* const* entries() const { return pointers_.data(); }
    std::int32_t size() const { return static_cast<std::int32_t>(pointers_.size()); }
    // The result depends on the recipe's id as well as its pairs, because equal-amount and
    // substitute rules are tied to particular ids.
    std::int32_t match(const CraftingRecipe& r) const { return r.matchesIngredients(entries(), size()); }

private:
    // Owns the slots. Each one is allocated separately, so its address stays the same when the
    // vector grows and the raw pointers in pointers_ remain valid.
    std::vector<std::unique_ptr<ItemSlot>> slots_;
    std::vector<const ItemSlot*> pointers_;
};

struct MatchCase {
    const char* what;
    int recipeId;
    // Item and count alternate, ending with the money pair, as the recipe constructor reads them.
    std::vector<int> recipe;
    std::vector<std::array<int, 2>> grid;  // item, amount
    int expected;
};

TEST(CraftingRecipe, MatchesIngredients) {
    // A count of 0 accepts any amount. Whether the two amounts must also be equal depends on the
    // recipe id: 3 and 9 fail for recipe 43 but pass for recipe 5.
    const std::vector<int> anyAmount = {170, 0, 175, 0, 352, 0};
    const std::vector<int> withOre = {170, 0, 175, 0, kOre, 1, 352, 0};
    const std::vector<int> plain = {kOre, 5, kHide, 2, 352, 0};
    const std::vector<int> nets = {kNet, 3, kOre, 2, 352, 0};
    const std::vector<int> tool = {kNet, 1, kHide, 5, 352, 0};
    // The number of entries must fit before items can match: three nets and one stack of ore make
    // four entries. The failing net case also has four, so it fails on the foreign item and not on
    // the count. Two ore entries of 5 likewise give the right number for two ingredients, but
    // leave 990 without an entry.
    const MatchCase cases[] = {
        {"recipe 2, 7 and 7", 2, anyAmount, {{170, 7}, {175, 7}}, 1},
        {"recipe 2, 7 and 8", 2, anyAmount, {{170, 7}, {175, 8}}, 0},
        {"recipe 2, order in the grid free", 2, anyAmount, {{175, 4}, {170, 4}}, 1},
        {"recipe 43, 3 and 9", 43, anyAmount, {{170, 3}, {175, 9}}, 0},
        {"another id has no equal-amount rule", 5, anyAmount, {{170, 3}, {175, 9}}, 1},
        {"exact amounts", 9, plain, {{kHide, 2}, {kOre, 5}}, 1},
        {"wrong amount", 9, plain, {{kOre, 4}, {kHide, 2}}, 0},
        {"one entry more", 9, plain, {{kOre, 5}, {kHide, 2}, {170, 1}}, 0},
        {"one entry fewer", 9, plain, {{kOre, 5}}, 0},
        {"one stackable item in two entries", 9, plain, {{kOre, 5}, {kOre, 5}}, 0},
        {"non-stacking item, one entry per piece", 9, nets, {{kNet, 1}, {kNet, 1}, {kNet, 1}, {kOre, 2}}, 1},
        {"non-stacking item, two pieces and a stranger", 9, nets, {{kNet, 1}, {kNet, 1}, {170, 1}, {kOre, 2}}, 0},
        {"recipe 3: 382 may be 528", 3, withOre, {{170, 2}, {175, 2}, {528, 1}}, 1},
        {"recipe 4: 382 may be 1623", 4, withOre, {{170, 2}, {175, 2}, {1623, 1}}, 1},
        {"recipe 2: 382 may be 839", 2, withOre, {{170, 2}, {175, 2}, {839, 1}}, 1},
        {"a substitute must carry the pair's amount", 2, withOre, {{170, 2}, {175, 2}, {839, 2}}, 0},
        {"no substitutes outside recipes 2..4", 5, withOre, {{170, 2}, {175, 2}, {839, 1}}, 0},
        {"3565 is never a substitute", 2, withOre, {{170, 2}, {175, 2}, {3565, 1}}, 0},
        {"recipe 10: 766 may be 788", 10, tool, {{788, 1}, {kHide, 5}}, 1},
        {"recipe 10: 766 may be 809", 10, tool, {{809, 1}, {kHide, 5}}, 1},
        {"recipe 10: 766 itself", 10, tool, {{kNet, 1}, {kHide, 5}}, 1},
        {"other recipes take no 788", 11, tool, {{788, 1}, {kHide, 5}}, 0},
        {"3565 stands for 1839", 20, {1839, 1, kHide, 1, 352, 0}, {{3565, 1}, {kHide, 1}}, 1},
        {"1839 itself", 20, {1839, 1, kHide, 1, 352, 0}, {{1839, 1}, {kHide, 1}}, 1},
        {"3565 stands for nothing else", 20, {3565, 1, kHide, 1, 352, 0}, {{3565, 1}, {kHide, 1}}, 0},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The match also reads the player's money, so a player is bound even though these recipes
        // are free.
        PlayerRecords records;
        // The span selects the constructor for a list built at run time. The product 100 is a
        // filler that plays no part in the match.
        const CraftingRecipe r(c.recipeId, 100, std::span<const std::int32_t>(c.recipe));
        Grid grid;
        for (const auto& e : c.grid) grid.add(e[0], e[1]);
        EXPECT_EQ(grid.match(r), c.expected);
    }
}

TEST(CraftingRecipe, MatchesIngredientsMoneyAndEmptyGrids) {
    PlayerRecords records;
    Grid grid;
    grid.add(kOre, 1);
    EXPECT_EQ(grid.match(CraftingRecipe(9, 100, {kOre, 1, 352, 0})), 1);
    EXPECT_EQ(grid.match(CraftingRecipe(9, 100, {kOre, 1, 352, 50})), 0) << "no money";
    // The grid stays the same from the failing check to the passing one, so the money alone turns
    // the result.
    records.setMoney(50);
    EXPECT_EQ(grid.match(CraftingRecipe(9, 100, {kOre, 1, 352, 50})), 1);

    const CraftingRecipe ore(9, 100, {kOre, 1, 352, 0});
    // The length of 1 agrees with what the recipe expects, so it is the null array that must be
    // caught before anything is read from it.
    EXPECT_EQ(ore.matchesIngredients(nullptr, 1), 0) << "no array";
    EXPECT_EQ(ore.matchesIngredients(grid.entries(), 0), 0);
    // A recipe of money only expects no entries, and then has nothing to find.
    EXPECT_EQ(CraftingRecipe(0, 368, {352, 0}).matchesIngredients(nullptr, 0), 1);
    // An empty grid slot in the array counts as an entry that holds nothing.
    const ItemSlot* holes[1] = {nullptr};
    // Here the entry count is right as well, so the null pointer itself is reached and must be
    // treated as no item.
    EXPECT_EQ(ore.matchesIngredients(holes, 1), 0);
}

}  // namespace
}  // namespace tolvaren
