/*
 * Turns a fixed table of labels and index ranges into the recipe book's content, either as a flat
 * walk over recipes or as a tree of named rows. Both ways resolve each range through forRange
 * against the lists RecipeTables holds at that moment, so they agree on order and on which entries
 * drop out. The class recipes are a separate path: they are written into the shared RecipeTables
 * instance, and a tree that is already built is not touched.
 */
#include "crafting/RecipeBookCategories.h"

#include <span>
#include <vector>

#include "crafting/CraftingRecipe.h"
#include "crafting/RecipeTables.h"
#include "items/ItemRules.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TreeListControl.h"

namespace tolvaren {

namespace {

constexpr platform::ColorRef kRecipeColour = 0xB4B4B4;
// Given to group rows and to the recipes below them; recipes directly under a labelled root get 0.
constexpr std::uint16_t kGroupIndent = 14;
constexpr std::uint16_t kGroupGap = 5;
constexpr std::uint16_t kRowGap = 3;

// A range of one of the recipe book's lists; list 0 is the book's combination recipes.
struct Range {
    int list;
    int first;
    // Inclusive, so {1, 0, 7} covers eight positions.
    int last;
};

// A row's label: a message text, the first bytes of an item's name, or (neither) the
// product's name.
struct Label {
    unsigned text = 0;
    std::int32_t item = 0;
    // Counted without the terminator; must stay below TreeListNode::kTextBytes, because labelText
    // bounds the copy by this value and not by the buffer.
    int bytes = 0;
};

struct Group {
    Label label;
    Range range;
};

// A root with groups, or with its recipes directly under it; a root without a label stands
// for each recipe of its range as a root of its own.
struct Root {
    Label label;
    // buildTree ignores recipes when groups is filled, while forEachRecipe visits both, so a root
    // must fill just one of the two.
    std::vector<Group> groups;
    std::vector<Range> recipes;
};

Label text(unsigned id) { return {id, 0, 0}; }
Label itemPrefix(std::int32_t item, int bytes) { return {0, item, bytes}; }

// The table is built on the first call and shared afterwards. The index is not checked here, so
// callers test c against 0..kCount-1 first.
const std::vector<Root>& category(int c) {
    static const std::vector<Root> kCategories[RecipeBookCategories::kCount] = {
        {
            {text(936), {{text(937), {1, 0, 7}}, {text(938), {1, 8, 17}}, {text(939), {1, 18, 27}}}, {}},
            {text(940), {}, {{2, 0, 11}}},
        },
        {
            {itemPrefix(71, 2), {}, {{2, 12, 20}}},
            {itemPrefix(72, 2), {}, {{2, 21, 29}}},
            {itemPrefix(73, 4), {}, {{2, 30, 38}}},
            {itemPrefix(74, 4), {}, {{2, 39, 47}}},
            {itemPrefix(534, 4), {}, {{2, 48, 56}}},
            {itemPrefix(843, 4), {}, {{2, 57, 65}}},
            {itemPrefix(1706, 4), {}, {{2, 66, 74}}},
            {itemPrefix(1848, 4), {}, {{3, 0, 17}}},
        },
        {
            {text(941), {}, {{4, 0, 6}}},
            {text(942),
             {{itemPrefix(942, 4), {4, 7, 15}},
              {itemPrefix(948, 4), {4, 16, 24}},
              {itemPrefix(954, 4), {4, 25, 33}},
              {itemPrefix(960, 4), {4, 34, 42}},
              {itemPrefix(966, 4), {4, 43, 51}},
              {itemPrefix(972, 4), {4, 52, 60}},
              {itemPrefix(2974, 4), {4, 61, 69}}},
             {}},
        },
        {{Label{}, {}, {{5, 0, 8}}}},
        {{Label{}, {}, {{6, 0, 28}}}},
        {
            {text(947), {}, {{6, 29, 30}}},
            {text(948), {}, {{6, 31, 32}}},
            {text(949), {}, {{6, 33, 40}}},
            {text(950), {}, {{7, 0, 17}}},
            {text(951), {}, {{7, 18, 19}}},
        },
        {{Label{}, {}, {{0, 0, RecipeTables::kRecipeBookCombinationCount - 1}}}},
    };
    return kCategories[c];
}

// Class recipes: product / first ingredient of k = 0..3 for the classes 101..108.
constexpr std::int32_t kClassRecipeItems[8][RecipeBookCategories::kClassRecipes][2] = {
    {{1626, 1375}, {1633, 1376}, {1970, 1634}, {1977, 1635}},
    {{1656, 1465}, {1663, 1466}, {2226, 1664}, {2233, 1665}},
    {{1636, 1405}, {1643, 1406}, {2050, 1644}, {2057, 1645}},
    {{1666, 1495}, {1673, 1496}, {2314, 1674}, {2321, 1675}},
    {{1646, 1435}, {1653, 1436}, {2138, 1654}, {2145, 1655}},
    {{1676, 1525}, {1683, 1526}, {2402, 1684}, {2409, 1685}},
    {{1686, 1555}, {1693, 1556}, {2490, 1694}, {2497, 1695}},
    {{1696, 1585}, {1703, 1586}, {2578, 1704}, {2585, 1705}},
};

std::span<CraftingRecipe* const> listOf(int list) {
    RecipeTables& tables = RecipeTables::instance();
    return list == 0 ? tables.recipeBookCombinations() : tables.recipeBookList(list);
}

// Stops at the first position outside the list and skips empty entries: {6, 29, 30} on a list of
// 30 visits position 29 alone, and nothing if that entry is null.
template <typename Visit>
void forRange(const Range& r, Visit&& visit) {
    const auto list = listOf(r.list);
    for (int i = r.first; i <= r.last; ++i) {
        if (i < 0 || static_cast<std::size_t>(i) >= list.size()) break;
        if (CraftingRecipe* recipe = list[static_cast<std::size_t>(i)]) visit(*recipe);
    }
}

// Counts by the same walk that later adds the rows, so null entries and positions past the end
// reserve no node.
int rangeSize(const Range& r) {
    int n = 0;
    forRange(r, [&](CraftingRecipe&) { ++n; });
    return n;
}

// Ids start at 1 and itemName takes a zero-based index: product 1626 reads index 1625, and product
// 0 gives an empty name.
const char* productName(const CraftingRecipe& r) {
    return r.product() > 0 ? itemName(r.product() - 1) : "";
}

void labelText(const Label& label, char (&out)[TreeListNode::kTextBytes]) {
    if (label.text != 0) {
        copyTextBounded(out, sizeof out, messageText(label.text));
        return;
    }
    const char* name = label.item > 0 ? itemName(label.item - 1) : "";
    copyTextBounded(out, static_cast<std::size_t>(label.bytes) + 1, name);
}

void styleRecipe(TreeListNode& node, std::uint16_t indent) {
    node.indent = indent;
    node.gapBelow = kRowGap;
    node.colour = kRecipeColour;
}

void addRecipes(TreeListNode& parent, const Range& range, std::uint16_t indent) {
    const int n = rangeSize(range);
    // Children are allocated once with the full count before any is added; an empty range or a
    // refused allocation leaves the row without children.
    if (n <= 0 || !parent.allocChildren(n)) return;
    forRange(range, [&](CraftingRecipe& r) {
        // A refused row ends this visit and not the walk. The last child is the new one only after
        // a successful add, so styling must follow the check.
        if (!parent.addChild(productName(r))) return;
        styleRecipe(*parent.child(parent.childCount() - 1), indent);
    });
}

}  // namespace

// The visitor gets the shared recipe itself, so changes to it reach other users of the tables. An
// empty function throws std::bad_function_call at the first recipe.
void RecipeBookCategories::forEachRecipe(int c, const std::function<void(CraftingRecipe&)>& visit) {
    if (c < 0 || c >= kCount) return;
    for (const Root& root : category(c)) {
        for (const Group& g : root.groups) forRange(g.range, visit);
        for (const Range& r : root.recipes) forRange(r, visit);
    }
}

// A first pass counts the roots for the allocation and a second fills them. The result tells
// whether the category exists, not whether rows could be allocated.
bool RecipeBookCategories::buildTree(int c, TreeListControl& tree) {
    if (c < 0 || c >= kCount) return false;
    int roots = 0;
    for (const Root& root : category(c)) {
        if (root.label.text != 0 || root.label.item != 0) {
            ++roots;
        } else {
            // Each recipe of an unlabelled root is a root itself: category 3 with {5, 0, 8} needs
            // nine roots if the list holds all nine.
            for (const Range& r : root.recipes) roots += rangeSize(r);
        }
    }
    if (!tree.allocRoots(roots)) return true;
    char label[TreeListNode::kTextBytes];
    for (const Root& root : category(c)) {
        if (root.label.text == 0 && root.label.item == 0) {
            // Recipes as roots, in white.
            for (const Range& r : root.recipes) {
                forRange(r, [&](CraftingRecipe& recipe) {
                    if (!tree.addRoot(productName(recipe))) return;
                    tree.root(tree.rootCount() - 1)->gapBelow = kRowGap;
                });
            }
            continue;
        }
        labelText(root.label, label);
        if (!tree.addRoot(label)) continue;
        TreeListNode& node = *tree.root(tree.rootCount() - 1);
        node.gapBelow = kRowGap;
        if (!root.groups.empty()) {
            if (!node.allocChildren(static_cast<int>(root.groups.size()))) continue;
            for (const Group& g : root.groups) {
                labelText(g.label, label);
                if (!node.addChild(label)) continue;
                TreeListNode& group = *node.child(node.childCount() - 1);
                group.indent = kGroupIndent;
                group.gapBelow = kGroupGap;
                addRecipes(group, g.range, kGroupIndent);
            }
        } else {
            // The node's children are allocated in one call, so the count has to span all of the
            // root's ranges.
            int n = 0;
            for (const Range& r : root.recipes) n += rangeSize(r);
            if (n <= 0 || !node.allocChildren(n)) continue;
            for (const Range& r : root.recipes) {
                forRange(r, [&](CraftingRecipe& recipe) {
                    if (!node.addChild(productName(recipe))) return;
                    styleRecipe(*node.child(node.childCount() - 1), 0);
                });
            }
        }
    }
    return true;
}

// Leaves product and first untouched when it returns false. Class 103 with k = 2 reads row 2 and
// gives product 2050 and first ingredient 1644.
bool RecipeBookCategories::classRecipe(int classCode, int k, std::int32_t& product,
                                       std::int32_t& first) {
    if (classCode < RecipeTables::kFirstClass || classCode > RecipeTables::kLastClass) return false;
    if (k < 0 || k >= kClassRecipes) return false;
    product = kClassRecipeItems[classCode - RecipeTables::kFirstClass][k][0];
    first = kClassRecipeItems[classCode - RecipeTables::kFirstClass][k][1];
    return true;
}

void RecipeBookCategories::applyClassRecipes(int classCode) {
    if (classCode < RecipeTables::kFirstClass || classCode > RecipeTables::kLastClass) return;
    RecipeTables& tables = RecipeTables::instance();
    // Runs before the loop, so where both set the same recipe the four class values stand.
    tables.applyClassUpgradeRecipes();
    for (int k = 0; k < kClassRecipes; ++k) {
        std::int32_t product = 0;
        std::int32_t first = 0;
        if (!classRecipe(classCode, k, product, first)) continue;
        // k runs over positions 14..17: for class 103 position 14 gets product 1636 and first
        // ingredient 1405. A missing recipe is passed over.
        if (CraftingRecipe* r = tables.productionRecipe(kClassRecipeTable, kClassRecipeFirst + k))
            r->setProductAndFirstIngredient(product, first);
    }
}

}  // namespace tolvaren
