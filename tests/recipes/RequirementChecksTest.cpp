// The three worn-item requirement checks and their tables.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RecipeTestSupport.h"
#include "crafting/CraftingRecipe.h"

namespace tolvaren {
namespace {

using test::PlayerRecords;

constexpr int kOre = 382;
constexpr int kNet = 766;

// Rebuilds the expected table from its regular patterns, compares each row with findRequirement,
// then scans a wide id range so that an extra row would show up as well.
TEST(RequirementTable, EveryRowOfTheGeneralCheck) {
    struct Row {
        int id, slot, lo, hi, label;
    };
    std::vector<Row> rows;
    const int a[][2] = {{395, 5}, {409, 4}, {418, 12}, {427, 8}, {436, 6}, {454, 7},
                        {463, 10}, {472, 9}, {481, 13}, {490, 11}, {692, 5}, {701, 5}};
    // The accepted range starts at the asked id and is five ids wide: 395 takes 395..399.
    for (const auto& r : a) rows.push_back({r[0], r[1], r[0], r[0] + 4, 1});
    const int b[][2] = {{541, 4}, {551, 12}, {561, 8}, {571, 6}, {591, 7}, {601, 10},
                        {611, 9}, {621, 13}, {631, 11}, {641, 5}, {650, 5}, {659, 5}};
    // Only three ids wide here: 541 takes 541..543, so 544 already fails.
    for (const auto& r : b) rows.push_back({r[0], r[1], r[0], r[0] + 2, 2});
    const int c[][2] = {{843, 4}, {854, 12}, {865, 8}, {876, 6}, {887, 7}, {898, 10}, {909, 9}, {920, 13}, {931, 11}};
    // The asked id does not satisfy itself in this group: 843 takes only 851 and 852.
    for (const auto& r : c) rows.push_back({r[0], r[1], r[0] + 8, r[0] + 9, 3});
    // These three weapon groups interleave in steps of ten and accept only the top of each block
    // of ten: 1347 takes 1352..1356, 1357 takes 1364..1366, and 1367 takes 1375..1376.
    for (int id : {1347, 1377, 1407, 1437, 1467, 1497, 1527, 1557}) rows.push_back({id, 5, id + 5, id + 9, 1});
    for (int id : {1357, 1387, 1417, 1447, 1477, 1507, 1537, 1567}) rows.push_back({id, 5, id + 7, id + 9, 2});
    for (int id : {1367, 1397, 1427, 1457, 1487, 1517, 1547, 1577}) rows.push_back({id, 5, id + 8, id + 9, 0});
    // A range of one id: neighbours such as 1634 and 1635 share the slot but do not stand in for
    // each other.
    for (int id : {1634, 1635, 1644, 1645, 1654, 1655, 1664, 1665, 1674, 1675, 1684, 1685, 1694, 1695, 1704, 1705})
        rows.push_back({id, 5, id, id, 0});
    // Each entry holds two neighbouring ids and their shared slot, and becomes two exact rows.
    const int exact[][3] = {{1714, 1715, 4}, {1725, 1726, 12}, {1736, 1737, 8}, {1747, 1748, 6}, {1758, 1759, 7},
                            {1769, 1770, 10}, {1780, 1781, 9}, {1791, 1792, 13}, {1802, 1803, 11}};
    for (const auto& r : exact) {
        rows.push_back({r[0], r[2], r[0], r[0], 0});
        rows.push_back({r[1], r[2], r[1], r[1], 0});
    }
    // 12 + 12 + 9 range rows, 24 weapon rows, 16 exact weapon rows and 18 exact rows for the other
    // slots make 91.
    ASSERT_EQ(rows.size(), 91u);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Zeroed for each row, so that values left by the previous lookup cannot pass for this
        // one's.
        CraftingRecipe::Requirement req{};
        ASSERT_TRUE(CraftingRecipe::findRequirement(row.id, req));
        EXPECT_EQ(req.slot, row.slot);
        EXPECT_EQ(req.lo, row.lo);
        EXPECT_EQ(req.hi, row.hi);
        EXPECT_EQ(req.label, row.label);
    }
    // The 91 ids are distinct and were all found above, so an equal count over -10..3600 leaves no
    // room for another id there, negative ids and zero included.
    int found = 0;
    CraftingRecipe::Requirement req{};
    for (int id = -10; id <= 3600; ++id) found += CraftingRecipe::findRequirement(id, req) ? 1 : 0;
    EXPECT_EQ(found, 91) << "no id outside the table is a requirement";

    // The 24 are the three interleaved groups of eight; 1577 is the last, and 1587 would be the
    // next step of ten.
    int grades = 0;
    for (int id = -10; id <= 3600; ++id) grades += CraftingRecipe::isWeaponGradeId(id) ? 1 : 0;
    EXPECT_EQ(grades, 24);
    EXPECT_TRUE(CraftingRecipe::isWeaponGradeId(1347));
    EXPECT_TRUE(CraftingRecipe::isWeaponGradeId(1577));
    EXPECT_FALSE(CraftingRecipe::isWeaponGradeId(1587));
}

enum class Check { Requirements, Grade, Tier };

std::int32_t run(const CraftingRecipe& r, Check check) {
    switch (check) {
        case Check::Requirements: return r.canCraftWithRequirements();
        case Check::Grade: return r.canCraftWithWeaponGrade();
        case Check::Tier: return r.canCraftWithWeaponTier();
    }
    // Neither 0 nor 1, so a Check value without a case fails whichever result the caller expects.
    return -1;
}

struct WornCase {
    const char* what;
    Check check;
    int first;                              // the recipe's first item (count 1)
    std::vector<std::array<int, 3>> cells;  // instance, item, amount
    int expected;
};

// Keeps the money and the second ingredient sufficient in each case, so the expected result turns
// on the first item alone: where it lies, which id it has and which check looks at it.
TEST(RequirementChecks, WornAndBagTests) {
    using C = Check;
    // The same id means different things to the three checks. 1347 worn as 1351 fails the general
    // check (1352..1356) but lies within the grade check's 1347..1356. An id that a check does not
    // treat as worn is looked for in the bag, so 395 passes the grade check from cell 20 and not
    // from the weapon slot. Tier 3 accepts 3, 15 and 27 from the bag, steps of 12, but not 39; the
    // row with amount 0 shows that presence is enough there.
    const WornCase cases[] = {
        {"395 asks for 395..399 in the weapon slot", C::Requirements, 395, {{5, 397, 1}}, 1},
        {"395 with 399 worn", C::Requirements, 395, {{5, 399, 1}}, 1},
        {"395 with 394 worn", C::Requirements, 395, {{5, 394, 1}}, 0},
        {"395 with 400 worn", C::Requirements, 395, {{5, 400, 1}}, 0},
        {"395 with the weapon slot empty", C::Requirements, 395, {}, 0},
        {"395 in another worn slot", C::Requirements, 395, {{4, 397, 1}}, 0},
        {"395 held in the bag is no requirement met", C::Requirements, 395, {{15, 395, 1}}, 0},
        {"541 with 543 on the head", C::Requirements, 541, {{4, 543, 1}}, 1},
        {"541 with 544 on the head", C::Requirements, 541, {{4, 544, 1}}, 0},
        {"843 with 851 on the head", C::Requirements, 843, {{4, 851, 1}}, 1},
        {"843 with 852 on the head", C::Requirements, 843, {{4, 852, 1}}, 1},
        {"843 with 850 on the head", C::Requirements, 843, {{4, 850, 1}}, 0},
        {"843 with 843 on the head", C::Requirements, 843, {{4, 843, 1}}, 0},
        {"1634 exactly", C::Requirements, 1634, {{5, 1634, 1}}, 1},
        {"1634 with 1635", C::Requirements, 1634, {{5, 1635, 1}}, 0},
        {"1714 exactly on the head", C::Requirements, 1714, {{4, 1714, 1}}, 1},
        {"1803 exactly on the anklet", C::Requirements, 1803, {{11, 1803, 1}}, 1},
        {"1803 on the shoes", C::Requirements, 1803, {{13, 1803, 1}}, 0},
        {"1367 with 1375", C::Requirements, 1367, {{5, 1375, 1}}, 1},
        {"1367 with 1374", C::Requirements, 1367, {{5, 1374, 1}}, 0},
        {"1347 under the general check: 1352", C::Requirements, 1347, {{5, 1352, 1}}, 1},
        {"1347 under the general check: 1351", C::Requirements, 1347, {{5, 1351, 1}}, 0},
        {"1347 as a grade: 1347", C::Grade, 1347, {{5, 1347, 1}}, 1},
        {"1347 as a grade: 1356", C::Grade, 1347, {{5, 1356, 1}}, 1},
        {"1347 as a grade: 1357", C::Grade, 1347, {{5, 1357, 1}}, 0},
        {"1437 as a grade: 1446", C::Grade, 1437, {{5, 1446, 1}}, 1},
        {"395 is a bag item to the grade check", C::Grade, 395, {{5, 397, 1}}, 0},
        {"395 in the bag for the grade check", C::Grade, 395, {{20, 395, 1}}, 1},
        {"1347 is a bag item to the tier check", C::Tier, 1347, {{5, 1347, 1}}, 0},
        {"1347 in the bag for the tier check", C::Tier, 1347, {{64, 1347, 1}}, 1},
        {"tier 3: item 3 in the bag", C::Tier, 3, {{15, 3, 1}}, 1},
        {"tier 3: item 15 in the bag", C::Tier, 3, {{30, 15, 1}}, 1},
        {"tier 3: item 27 in the bag, amount 0", C::Tier, 3, {{30, 27, 0}}, 1},
        {"tier 3: item 39 in the bag", C::Tier, 3, {{30, 39, 1}}, 0},
        {"tier 3: item 3 worn", C::Tier, 3, {{5, 3, 1}}, 0},
        {"tier 10: 22 worn", C::Tier, 10, {{5, 22, 1}}, 1},
        {"tier 10: 391 worn", C::Tier, 10, {{5, 391, 1}}, 1},
        {"tier 10: 390 worn", C::Tier, 10, {{5, 390, 1}}, 0},
        {"tier 10: 705 worn", C::Tier, 10, {{5, 705, 1}}, 1},
        {"tier 10: 706 worn", C::Tier, 10, {{5, 706, 1}}, 0},
        {"tier 10: 10 in the bag", C::Tier, 10, {{15, 10, 1}}, 0},
        {"tier 11: 35 worn", C::Tier, 11, {{5, 35, 1}}, 1},
        {"tier 11: 661 worn", C::Tier, 11, {{5, 661, 1}}, 1},
        {"tier 11: 662 worn", C::Tier, 11, {{5, 662, 1}}, 0},
        {"tier 757: 766 worn", C::Tier, 757, {{5, 766, 1}}, 1},
        {"tier 757: 767 worn", C::Tier, 757, {{5, 767, 1}}, 0},
        {"tier 757: 800 worn", C::Tier, 757, {{5, 800, 1}}, 1},
        {"tier 757: 810 worn", C::Tier, 757, {{5, 810, 1}}, 0},
        {"tier ids are bag items to the general check", C::Requirements, 10, {{16, 10, 1}}, 1},
    };
    for (const WornCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case and before the check runs: the constructor binds zeroed
        // records, so no item from an earlier case remains.
        PlayerRecords records;
        records.setMoney(100);
        // Cell 40 is in the bag and must stay unused by the table above, because the case's cells
        // are written afterwards and would replace the ore.
        records.setItem(40, kOre, 2);
        for (const auto& cell : c.cells) records.setItem(cell[0], cell[1], cell[2]);
        // The list is read in pairs of item and count; the pair 352, 100 is the money cost, met
        // exactly by the 100 set above.
        const CraftingRecipe r(300, 100, {c.first, 1, kOre, 2, 352, 100});
        EXPECT_EQ(run(r, c.check), c.expected);
    }
}

// Runs the same ingredient and money rules through all three checks, with fresh records for each;
// the steps build on one another, so their order matters.
TEST(RequirementChecks, OrdinaryPairsAndMoney) {
    for (Check check : {Check::Requirements, Check::Grade, Check::Tier}) {
        SCOPED_TRACE(static_cast<int>(check));
        PlayerRecords records;
        records.setMoney(500);
        // The count of a table row is not looked at.
        if (check == Check::Requirements) {
            records.setItem(5, 397, 1);
            EXPECT_EQ(CraftingRecipe(1, 2, {395, 5, 352, 500}).canCraftWithRequirements(), 1);
        }
        if (check == Check::Grade) {
            // 1350 lies within 1347..1356, and one worn item is enough although the recipe's count
            // is 5.
            records.setItem(5, 1350, 1);
            EXPECT_EQ(CraftingRecipe(1, 2, {1347, 5, 352, 500}).canCraftWithWeaponGrade(), 1);
        }
        // A non-stacking ingredient needs one cell whose amount reaches the count.
        records.setItem(20, kNet, 1);
        records.setItem(21, kNet, 1);
        const CraftingRecipe nets(1, 2, {kNet, 2, 352, 0});
        // canCraft accepts two single nets in separate cells as two, where the three checks refuse
        // them.
        EXPECT_EQ(nets.canCraft(), 1);
        EXPECT_EQ(run(nets, check), 0);
        // One cell must reach the count: two stacks of one ore do not make two.
        const CraftingRecipe ores(1, 2, {kOre, 2, 352, 0});
        records.setItem(22, kOre, 1);
        records.setItem(23, kOre, 1);
        EXPECT_EQ(ores.canCraft(), 0);
        EXPECT_EQ(run(ores, check), 0);
        // Cell 22 still holds a single ore, so a stack that is too small must not rule out another
        // that reaches the count.
        records.setItem(23, kOre, 2);
        EXPECT_EQ(run(ores, check), 1);
        // Money: exactly the cost passes, less fails, trade money counts off.
        EXPECT_EQ(run(CraftingRecipe(0, 368, {352, 500}), check), 1);
        EXPECT_EQ(run(CraftingRecipe(0, 368, {352, 501}), check), 0);
        // 500 - 1 leaves 499, one short of the cost that passed before.
        records.setTradeMoney(1);
        EXPECT_EQ(run(CraftingRecipe(0, 368, {352, 500}), check), 0);
        // More in the trade than the character holds: 500 - 600 is -100, which read as an unsigned
        // 32-bit number would be 4294967196 and would cover any cost here.
        records.setTradeMoney(600);
        EXPECT_EQ(run(CraftingRecipe(0, 368, {352, 1}), check), 0) << "no wrapped fortune";
        // A cost of zero still passes with the balance below zero, so a plain signed comparison of
        // -100 with 0 would not do.
        EXPECT_EQ(run(CraftingRecipe(0, 368, {352, 0}), check), 1);
    }
}

}  // namespace
}  // namespace tolvaren
