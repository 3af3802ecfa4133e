// The recipe id sent for the worn piece, and the class rewrites and texts of the class pages.
#include <gtest/gtest.h>

#include "crafting/RecipeTables.h"
#include "crafting/WornItemVariants.h"
#include "production/ProductionTestSupport.h"

namespace tolvaren::test {
namespace {

// One question to variantFor and its answer: a shown recipe, a class code and one worn item in one
// slot give the recipe id to send, or -1 when that piece does not fit the recipe.
struct VariantCase {
    std::int32_t recipe;
    int classCode;
    int slot;
    std::int32_t worn;
    std::int32_t expected;
};

// For recipe 79 and class 101, item 397 in slot 5 gives 81, while 394, 400 and an empty slot give
// -1. Recipes 313 and 238 answer with their own id even with nothing worn. Negative recipe ids are
// valid input too, so -10000 gives -9999, and only -1 means no answer.
constexpr VariantCase kVariants[] = {
    {79, 101, 5, 397, 81},       {79, 101, 5, 394, -1},      {79, 101, 5, 400, -1},
    {79, 101, 5, 0, -1},         {89, 101, 12, 418, 89},     {89, 101, 8, 427, -1},
    {254, 101, 4, 852, 255},     {254, 101, 4, 851, 254},    {254, 101, 4, 853, -1},
    {293, 101, 4, 1714, 293},    {294, 101, 4, 1715, 294},   {295, 101, 12, 1725, 295},
    {293, 101, 4, 1715, -1},     {230, 103, 5, 1384, 232},   {235, 101, 5, 1366, 237},
    {-10000, 101, 5, 1376, -9999}, {-9998, 102, 5, 1665, -9997}, {313, 101, 5, 0, 313},
    {238, 105, 5, 0, 238},       {1, 101, 5, 397, -1},       {230, 100, 5, 1384, -1},
    {-9998, 109, 5, 1634, -1},   {191, 101, 11, 633, 193},
};

TEST(WornItemVariants, TableRowsAnswerOnlyForTheirOwnSlotAndIds) {
    for (const VariantCase& c : kVariants) {
        // Builds one number to tell failing rows apart: recipe 79 with item 397 is traced as
        // 79397.
        SCOPED_TRACE(c.recipe * 1000 + c.worn);
        WornItemVariants::WornIds worn{};
        // The array begins with worn slot 4, so slot 5 is element 1 and slot 12 is element 8. All
        // other elements stay 0, which stands for nothing worn.
        worn[static_cast<std::size_t>(c.slot - 4)] = c.worn;
        EXPECT_EQ(WornItemVariants::variantFor(c.recipe, c.classCode, worn), c.expected);
    }
}

TEST(WornItemVariants, ClassDescriptionsByIndex) {
    // For class 104, indexes 0 and 5 share text 746 and index 6 has its own. Class code 99 has no
    // text and gives 0.
    EXPECT_EQ(WornItemVariants::classUpgradeDescription(0, 104), 746u);
    EXPECT_EQ(WornItemVariants::classUpgradeDescription(5, 104), 746u);
    EXPECT_EQ(WornItemVariants::classUpgradeDescription(6, 104), 549u);
    EXPECT_EQ(WornItemVariants::classUpgradeDescription(7, 108), 561u);
    EXPECT_EQ(WornItemVariants::classUpgradeDescription(7, 99), 0u);
}

using ClassPagesTest = ProductionModuleTest;

TEST_F(ClassPagesTest, EightRecipePageShowsTheClassUpgrades) {
    player().setClassCode(102);
    open(0x0b);
    auto list = pass();
    const CraftingRecipe* first = recipe(0x0b, 0, 0);
    EXPECT_EQ(first->recipeId(), 312);
    EXPECT_EQ(first->product(), 2735);
    EXPECT_EQ(first->ingredients()[0].itemId, 2734);
    EXPECT_EQ(std::string(findAt(list, window->x() + 115, window->y() + 153)->text), nameOf(2735));
    EXPECT_EQ(std::string(window->descriptionLine(0)), firstRow(text(746)));
    // One step back from page 0 wraps to the last of the eight recipes, index 7.
    press(window->prevButton());
    list = pass();
    const CraftingRecipe* last = recipe(0x0b, 0, 7);
    EXPECT_EQ(last->recipeId(), 235);
    EXPECT_EQ(last->product(), 1457);
    EXPECT_EQ(last->ingredients()[0].itemId, 1447);
    EXPECT_EQ(std::string(window->descriptionLine(0)), firstRow(text(555)));
}

TEST_F(ClassPagesTest, TwentyFourRecipePageRewritesTheShownRecipe) {
    player().setClassCode(107);
    open(0x0b);
    press(window->tabButton(1));
    goTo(2);
    pass();
    EXPECT_EQ(recipe(0x0b, 1, 2)->product(), 2762);
    // The expected text is composed for the same index, class and product as the shown recipe.
    // Only its first row is compared, because the window splits a description into rows.
    char expected[2048];
    WornItemVariants::composeClassText(2, 107, 2762, expected, sizeof expected);
    EXPECT_NE(std::string(expected).find(nameOf(3)), std::string::npos);
    EXPECT_EQ(std::string(window->descriptionLine(0)), firstRow(expected));
    // Page 14 is the reverse of page 2 as far as these two items go: 2762 was the product there
    // and is the first ingredient here, with item 3 as the product.
    goTo(14);
    pass();
    EXPECT_EQ(recipe(0x0b, 1, 14)->product(), 3);
    EXPECT_EQ(recipe(0x0b, 1, 14)->ingredients()[0].itemId, 2762);
}

TEST_F(ClassPagesTest, ClassPageSendsAndShowsTheResultItself) {
    player().setClassCode(101);
    open(0x05);
    press(window->tabButton(2));
    const CraftingRecipe* r = recipe(0x05, 2, 0);
    pass();
    ASSERT_EQ(r->recipeId(), 318);
    // The tier requirement 1 is any of items 1, 13 and 25 in the bag.
    player().setItemAt(15, 1, 0, 1);
    // Gives exactly the cost, so the press also shows that a balance equal to the price is enough.
    player().setMoney(static_cast<std::uint32_t>(r->moneyCost()));
    loadItems();
    recorder.clear();
    activate();
    press(window->makeButton());
    // On this page the id of the shown recipe is sent unchanged, and the result dialog takes the
    // product of that same recipe.
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{318});
    EXPECT_EQ(resultDialog()->pendingProduct, r->product());
    EXPECT_EQ(resultDialog()->plainResultText, 1);
    EXPECT_EQ(resultDialog()->resultItemId(), r->product());
    EXPECT_EQ(resultDialog()->openState(), WindowBase::kOpen);
}

TEST_F(ClassPagesTest, ClassUpgradeAsksBeforeTheWeaponLine) {
    player().setClassCode(101);
    open(0x05);
    press(window->tabButton(1));
    goTo(6);
    pass();
    const CraftingRecipe* r = recipe(0x05, 1, 6);
    ASSERT_EQ(r->recipeId(), 230);
    giveIngredients(*r);
    // The requirement is the weapon line's first item; wear one the variant also accepts.
    player().setItemAt(5, static_cast<std::uint16_t>(RecipeTables::classWeaponItem(101, 9) + 7), 0, 1);
    loadItems();
    // Checked before the press so that a missing ingredient or requirement shows up here and not
    // as a panel that fails to open.
    ASSERT_EQ(r->canCraftWithRequirements(), 1);
    activate();
    press(window->makeButton());
    ASSERT_TRUE(window->confirmPanelOpen());
    // Cleared after the panel has opened, so the craft call found below can only come from the Yes
    // button.
    recorder.clear();
    activate();
    press(window->confirmYesButton());
    // The shown recipe is 230, but the worn piece makes the window send 232. The result dialog
    // still waits for the product of the shown recipe.
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{232});
    EXPECT_EQ(resultDialog()->pendingProduct, r->product());
}

}  // namespace
}  // namespace tolvaren::test
