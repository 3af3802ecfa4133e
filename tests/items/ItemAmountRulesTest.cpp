// Every amount a rule asks for can be held as a host holds items (one stack per item that
// stacks, one piece per slot otherwise) within the slots that rule looks at, counted the way
// that rule counts. What is asked for comes from the compiled recipe tables and from the lists
// the rules name, typed here; the item table only says what stacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "crafting/CraftingRecipe.h"
#include "crafting/RecipeTables.h"
#include "items/ItemTable.h"
#include "support/HostBag.h"

namespace tolvaren {
namespace {

using test::HostBag;
using test::HostBagCell;

enum class Counting {
    OneCell,       // one cell holds the whole count (worn-item recipe checks, required items)
    CellsOrStack,  // a stack holds the count, or that many cells hold a piece (findItem, canCraft)
    Sum,           // the amounts of every cell holding the item add up (guild founding)
};

struct Demand {
    int itemId;
    std::int32_t count;
};

struct AmountRule {
    std::string what;
    int first, last;  // the slots the rule looks at
    Counting counting;
    std::vector<Demand> demands;
};

constexpr int kMoney = 352;
constexpr int kBagFirst = 15;
constexpr int kBagLast = 64;

bool met(const std::vector<HostBagCell>& cells, const Demand& d, Counting counting) {
    std::int64_t sum = 0;
    std::int32_t pieces = 0;
    bool oneCell = false;
    for (const HostBagCell& c : cells) {
        if (c.itemId != d.itemId) continue;
        sum += c.amount;
        ++pieces;
        oneCell |= c.amount >= d.count;
    }
    switch (counting) {
        case Counting::OneCell: return oneCell;
        case Counting::CellsOrStack: return HostBag::stacks(d.itemId) ? oneCell : pieces >= d.count;
        case Counting::Sum: return sum >= d.count;
    }
    return false;
}

// Empty when the rule can be met; otherwise what stops it.
std::string whyNot(const AmountRule& rule) {
    HostBag bag(rule.first, rule.last);
    for (const Demand& d : rule.demands) {
        // A count of 0 (any amount) still needs one in the slots.
        if (!bag.add(d.itemId, std::max(d.count, 1))) {
            return "item " + std::to_string(d.itemId) + " x" + std::to_string(d.count) + " does not fit in " +
                   std::to_string(rule.last - rule.first + 1) + " slots";
        }
    }
    for (const Demand& d : rule.demands) {
        if (!met(bag.cells(), d, rule.counting)) {
            return "item " + std::to_string(d.itemId) + " x" + std::to_string(d.count) + " cannot be held as asked";
        }
    }
    return "";
}

std::vector<Demand> materialsOf(const CraftingRecipe& r) {
    std::vector<Demand> out;
    for (const CraftingRecipe::Ingredient& i : r.ingredients()) {
        if (i.itemId != kMoney) out.push_back({i.itemId, i.count});
    }
    return out;
}

std::vector<AmountRule> recipeRules() {
    RecipeTables& tables = RecipeTables::instance();
    std::vector<AmountRule> rules;
    for (const CraftingRecipe* r : tables.combinationRecipes()) {
        const std::string what = "combination recipe " + std::to_string(r->recipeId());
        // The grid's 15 entries, each put in from its own bag cell.
        rules.push_back({what + " in the grid", 0, 14, Counting::CellsOrStack, materialsOf(*r)});
        rules.push_back({what + " in the bag", kBagFirst, kBagLast, Counting::CellsOrStack, materialsOf(*r)});
    }
    for (int t = 1; t <= RecipeTables::kProductionTableCount; ++t) {
        for (const CraftingRecipe* r : tables.productionTable(t)) {
            // The worn-item checks want each count in one cell; canCraft is then met as well.
            rules.push_back({"production recipe " + std::to_string(r->recipeId()) + " of table " + std::to_string(t),
                             kBagFirst, kBagLast, Counting::OneCell, materialsOf(*r)});
        }
    }
    return rules;
}

// The lists the rules name, with their counts.
std::vector<AmountRule> listedRules() {
    std::vector<AmountRule> rules;
    // The founding items are summed over all 65 slots; a host keeps such goods in the bag.
    std::vector<Demand> founding;
    for (int id : {164, 165, 373, 374, 375, 376, 377, 378, 379, 380, 381, 167, 371}) founding.push_back({id, 10});
    rules.push_back({"guild founding", kBagFirst, kBagLast, Counting::Sum, founding});
    rules.push_back({"unlock talk of the guild founder", kBagFirst, kBagLast, Counting::CellsOrStack, {{124, 5}}});
    rules.push_back({"weapon upgrade A", kBagFirst, kBagLast, Counting::OneCell,
                     {{1805, 1}, {1806, 3}, {1807, 3}, {674, 3}, {506, 1}, {821, 1}, {1613, 1}}});
    rules.push_back({"weapon upgrade B", kBagFirst, kBagLast, Counting::OneCell,
                     {{1808, 5}, {1809, 5}, {674, 5}, {1946, 5}, {506, 2}, {821, 2}, {1613, 2}, {1950, 1}, {2680, 50}}});
    rules.push_back({"weapon upgrade C", kBagFirst, kBagLast, Counting::OneCell,
                     {{1808, 1}, {1809, 1}, {674, 1}, {1946, 1}, {506, 1}, {821, 1}, {1613, 1}, {1950, 1}, {2680, 25}}});
    rules.push_back({"required items page", kBagFirst, kBagLast, Counting::OneCell,
                     {{674, 1}, {169, 1}, {137, 1}, {382, 1}, {368, 1}, {254, 1}, {989, 2}}});
    const std::vector<std::vector<Demand>> quest47 = {
        {{132, 4}, {130, 4}},
        {{148, 1}, {146, 2}},
        {{523, 5}, {522, 5}, {266, 1}},
        {{829, 5}, {836, 5}, {267, 1}},
        {{3140, 2}, {3143, 2}, {266, 2}},
        {{1619, 5}, {1615, 5}, {266, 2}},
        {{1939, 3}, {1949, 2}, {382, 10}},
        {{2968, 5}, {2970, 5}, {266, 2}, {382, 10}},
        {{3095, 5}, {3096, 5}, {267, 2}, {382, 10}},
    };
    for (std::size_t k = 0; k < quest47.size(); ++k) {
        rules.push_back({"quest 47 items of answer " + std::to_string(k + 1), kBagFirst, kBagLast,
                         Counting::CellsOrStack, quest47[k]});
    }
    rules.push_back({"quest 51 item reward", kBagFirst, kBagLast, Counting::CellsOrStack, {{3529, 20}}});
    rules.push_back({"quest 52 item reward", kBagFirst, kBagLast, Counting::CellsOrStack, {{3530, 20}}});
    // Exchange tokens are the items of equipCode 8; one exchange takes up to 55 from one cell.
    for (int id = 1; id <= ItemTable::kLastItemId; ++id) {
        if (ItemTable::instance().record(id).equipCode() == 8) {
            rules.push_back({"exchange token " + std::to_string(id), kBagFirst, kBagLast, Counting::OneCell, {{id, 55}}});
        }
    }
    return rules;
}

std::vector<AmountRule> allRules() {
    std::vector<AmountRule> rules = recipeRules();
    const std::vector<AmountRule> listed = listedRules();
    rules.insert(rules.end(), listed.begin(), listed.end());
    return rules;
}

TEST(ItemAmountRules, EveryAskedAmountCanBeHeldAsAHostHoldsIt) {
    const std::vector<AmountRule> rules = allRules();
    EXPECT_GE(rules.size(), 2u * 116u + 291u);
    for (const AmountRule& rule : rules) {
        EXPECT_EQ(whyNot(rule), "") << rule.what;
    }
}

TEST(ItemAmountRules, ItemsAskedForMoreThanOnceStack) {
    for (const AmountRule& rule : allRules()) {
        for (const Demand& d : rule.demands) {
            if (d.count > 1) {
                EXPECT_TRUE(HostBag::stacks(d.itemId)) << rule.what << ": item " << d.itemId << " x" << d.count;
            }
        }
    }
}

TEST(ItemAmountRules, TheCheckRefusesWhatAHostCannotHold) {
    // Item 1, the first sword, does not stack; 352 (money) does.
    ASSERT_FALSE(HostBag::stacks(1));
    ASSERT_TRUE(HostBag::stacks(kMoney));
    const struct {
        AmountRule rule;
        bool met;
    } kCases[] = {
        {{"two swords from one cell", kBagFirst, kBagLast, Counting::OneCell, {{1, 2}}}, false},
        {{"two swords in two cells", kBagFirst, kBagLast, Counting::CellsOrStack, {{1, 2}}}, true},
        {{"fifty-one swords", kBagFirst, kBagLast, Counting::CellsOrStack, {{1, 51}}}, false},
        {{"sixteen swords in the grid", 0, 14, Counting::CellsOrStack, {{1, 16}}}, false},
        {{"ten swords summed", kBagFirst, kBagLast, Counting::Sum, {{1, 10}}}, true},
        {{"ten swords and 41 more", kBagFirst, kBagLast, Counting::Sum, {{1, 10}, {1, 41}}}, false},
        {{"a stack of any size", kBagFirst, kBagLast, Counting::OneCell, {{kMoney, 1000000}}}, true},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(whyNot(c.rule).empty(), c.met) << c.rule.what;
    }
}

}  // namespace
}  // namespace tolvaren
