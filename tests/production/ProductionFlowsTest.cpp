// The Make flows of the production pages through the host: making, buying, upgrading and
// confirming, with the bag-full and money checks, and the drop sources of a hovered product.
#include <gtest/gtest.h>

#include "production/ProductionTestSupport.h"

namespace tolvaren::test {
namespace {

using ProductionFlowsTest = ProductionModuleTest;

// Entries that are bought go to the host as hostBuyItem with the product and a count of 1, not as
// a recipe. Each row is tried twice, first with room in the bag and then with the bag full.
TEST_F(ProductionFlowsTest, PurchaseBuysTheItemOrRefusesWithAFullBag) {
    for (const auto& [low, tab, index, product] :
         {std::tuple{0x09, 0, 2, 368}, std::tuple{0x09, 0, 4, 3134}, std::tuple{0x08, 0, 6, 368},
          std::tuple{0x02, 2, 13, 3134}}) {
        // Page and entry in one number: page 0x09 with entry 2 is traced as 902.
        SCOPED_TRACE(low * 100 + index);
        clearBag();
        open(low);
        if (tab != 0) press(window->tabButton(tab));
        goTo(index);
        const CraftingRecipe* r = recipe(low, tab, index);
        ASSERT_EQ(r->product(), product);
        giveIngredients(*r);
        // Cleared after the page is set up, so that the calls and sounds of opening and paging are
        // not counted.
        recorder.clear();
        activate();
        press(window->makeButton());
        EXPECT_EQ(argsOf("hostBuyItem"), std::vector<std::int32_t>{product});
        EXPECT_EQ(argsOf("hostBuyItem", 1), std::vector<std::int32_t>{1});
        EXPECT_EQ(recorder.countOf("hostCraftRecipe"), 0u);
        EXPECT_EQ(std::string(noticeBox()->upperLine()), nameOf(product));
        EXPECT_EQ(std::string(noticeBox()->lowerLine()), text(156));
        EXPECT_EQ(window->frontRequest(), 0);

        // fillBag touches only empty cells, so it does not overwrite ingredients. The refusal
        // shows as a centre notice, with neither a host call nor a click sound.
        fillBag();
        recorder.clear();
        activate();
        press(window->makeButton());
        EXPECT_EQ(recorder.countOf("hostBuyItem"), 0u);
        EXPECT_EQ(newestCentreNotice(), text(726));
        EXPECT_EQ(clickSounds(), 0);
    }
}

TEST_F(ProductionFlowsTest, PlainMakeAsksForMaterialsThenSends) {
    open(0x16);
    // Nothing has been given yet, so the press ends in the notice box and no request leaves.
    press(window->makeButton());
    EXPECT_EQ(recorder.countOf("hostCraftRecipe"), 0u);
    EXPECT_EQ(std::string(noticeBox()->upperLine()), text(157));
    EXPECT_EQ(noticeBox()->openState(), WindowBase::kOpen);

    giveIngredients(*recipe(0x16, 0, 0));
    // The notice box has opened in the meantime; the click makes the production window active
    // again before the next press.
    activate();
    recorder.clear();
    press(window->makeButton());
    // The host receives the recipe's id, 364, while the notice title names an item, 3548. The two
    // numbers must not be mixed up.
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{364});
    EXPECT_EQ(std::string(window->noticeTitle()), nameOf(3548));
    EXPECT_EQ(clickSounds(), 1);
}

TEST_F(ProductionFlowsTest, UpgradeOfRecipe197WaitsForLevel62) {
    open(0x0a);
    goTo(1);
    const CraftingRecipe* r = recipe(0x0a, 0, 1);
    ASSERT_EQ(r->recipeId(), 197);
    giveIngredients(*r);
    // The fixture starts at level 70, so the level is lowered to one below the limit.
    player().setLevel(61);
    activate();
    press(window->makeButton());
    // The request is sent even at level 61. The level changes the notice, not whether the host is
    // asked.
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{197});
    EXPECT_EQ(std::string(window->noticeTitle()), "Level 62 is needed");
    EXPECT_EQ(std::string(noticeBox()->lowerLine()), text(533));

    player().setLevel(62);
    // Without this the first request would still be in the list and the comparison with a single
    // 197 would fail.
    recorder.clear();
    activate();
    press(window->makeButton());
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{197});
    EXPECT_EQ(std::string(noticeBox()->upperLine()), nameOf(r->product()));
    EXPECT_EQ(std::string(noticeBox()->lowerLine()), text(156));
}

TEST_F(ProductionFlowsTest, LaterUpgradesSendAndOnlySoundEvenWithAFullBag) {
    open(0x0a);
    // The entry is looked up by recipe id, so the test does not depend on its position; -1 stops
    // it if the recipe is absent.
    int index = -1;
    for (int i = 0; i < 72; ++i)
        if (recipe(0x0a, 0, i)->recipeId() == 240) index = i;
    ASSERT_GE(index, 0);
    goTo(index);
    giveIngredients(*recipe(0x0a, 0, index));
    // The filler goes in after the ingredients, which occupy cells from 15 upwards, and takes what
    // is left.
    fillBag();
    // Closed beforehand, so that an invisible box at the end means this press did not open it.
    noticeBox()->setShown(WindowBase::kClosed, 1);
    recorder.clear();
    activate();
    press(window->makeButton());
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{240});
    EXPECT_EQ(clickSounds(), 1);
    EXPECT_EQ(noticeBox()->visible(), 0);
}

TEST_F(ProductionFlowsTest, ConfirmWithResultSendsOnYesWhateverTheBagHoldsThen) {
    open(0x03);
    goTo(2);
    const CraftingRecipe* r = recipe(0x03, 0, 2);
    ASSERT_EQ(r->recipeId(), 34);
    giveIngredients(*r);
    activate();
    press(window->makeButton());
    ASSERT_TRUE(window->confirmPanelOpen());
    EXPECT_EQ(recorder.countOf("hostCraftRecipe"), 0u);
    // The ingredients vanish while the question is open. Yes still sends the recipe, so the
    // materials are not checked again at that point.
    clearBag();
    activate();
    recorder.clear();
    press(window->confirmYesButton());
    EXPECT_FALSE(window->confirmPanelOpen());
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{34});
    // The result dialog is told which product to expect when the request goes out.
    EXPECT_EQ(resultDialog()->pendingProduct, r->product());
    EXPECT_EQ(resultDialog()->plainResultText, 0);
    EXPECT_EQ(clickSounds(), 1);
}

TEST_F(ProductionFlowsTest, VariantPageSendsTheShownRecipeForTheWornPiece) {
    open(0x11);
    const CraftingRecipe* r = recipe(0x11, 0, 0);
    ASSERT_EQ(r->recipeId(), 293);
    // Without the worn piece the requirement fails.
    press(window->makeButton());
    EXPECT_EQ(std::string(noticeBox()->upperLine()), text(157));
    giveIngredients(*r);
    // Written after giveIngredients, which may itself put a piece into a requirement slot and
    // would otherwise replace this one. loadItems then brings the direct change into the
    // interface.
    player().setItemAt(4, 1714, 0, 1);
    loadItems();
    recorder.clear();
    activate();
    press(window->makeButton());
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{293});
    EXPECT_EQ(resultDialog()->pendingProduct, 1848);
    EXPECT_EQ(clickSounds(), 1);
}

TEST_F(ProductionFlowsTest, ConfirmVariantSendsTheGradeOfTheWornPiece) {
    open(0x07);
    const CraftingRecipe* r = recipe(0x07, 0, 0);
    ASSERT_EQ(r->recipeId(), 84);
    giveIngredients(*r);
    // The worn piece decides the grade: the page lists recipe 84, but with item 411 in slot 4 the
    // confirmed request carries 86.
    player().setItemAt(4, 411, 0, 1);
    loadItems();
    activate();
    press(window->makeButton());
    ASSERT_TRUE(window->confirmPanelOpen());
    // The description is read after a drawing pass with the panel open.
    const auto list = pass();
    EXPECT_EQ(std::string(window->descriptionLine(0)), text(338));
    activate();
    recorder.clear();
    press(window->confirmYesButton());
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{86});
}

TEST_F(ProductionFlowsTest, DyeAsksForSomeProductsAndNamesTheDye) {
    open(0x07);
    press(window->tabButton(2));
    goTo(4);
    const CraftingRecipe* r = recipe(0x07, 2, 4);
    ASSERT_EQ(r->product(), 679);
    pass();
    EXPECT_EQ(std::string(window->descriptionLine(0)), text(343));
    giveIngredients(*r);
    activate();
    press(window->makeButton());
    EXPECT_TRUE(window->confirmPanelOpen());
    activate();
    // The question is looked for among the drawn texts, so the panel has to be drawn before Yes
    // closes it.
    const auto list = pass();
    EXPECT_NE(find(list, "Dye this piece?"), nullptr);
    press(window->confirmYesButton());
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{r->recipeId()});
    EXPECT_EQ(resultDialog()->pendingProduct, 679);

    // Entry 0 has no description and no question.
    window->setProductionMode(modeCode(0x07), 0);
    // Setting the mode again starts the page over, so the third tab has to be chosen once more.
    press(window->tabButton(2));
    const CraftingRecipe* plain = recipe(0x07, 2, 0);
    giveIngredients(*plain);
    recorder.clear();
    activate();
    press(window->makeButton());
    EXPECT_FALSE(window->confirmPanelOpen());
    EXPECT_EQ(argsOf("hostCraftRecipe"), std::vector<std::int32_t>{plain->recipeId()});
    EXPECT_EQ(std::string(window->noticeTitle()), nameOf(plain->product()) + text(349));
    // If both texts were equal, the checks around this line could not tell the dye wording from
    // the usual one.
    ASSERT_NE(text(349), text(156));
    EXPECT_EQ(std::string(noticeBox()->upperLine()), nameOf(plain->product()) + text(349));
    EXPECT_EQ(std::string(noticeBox()->lowerLine()), text(156)) << "the request notice's own line";
}

TEST_F(ProductionFlowsTest, HoveredProductShowsIngredientsAndLoadsDropSourcesOnce) {
    open(0x01);
    const Button& product = window->productButton();
    EXPECT_FALSE(window->dropSources().hasRecords());
    moveTo(product.x + 10, product.y + 10);
    const auto list = pass();
    EXPECT_EQ(window->dropSources().loadedState, 1);
    EXPECT_TRUE(window->dropSources().hasRecords());
    // The ingredient rows start right of the product icon, only while it is hovered.
    const auto atBox = [&](const std::vector<DrawEntry>& entries) {
        // Counts non-empty texts at least 79 pixels right of the icon's left edge and not above
        // its top. Other page texts may fall in that area too, so the counts with and without
        // hovering are compared instead of expecting a fixed number.
        int n = 0;
        for (const DrawEntry& e : entries) n += e.x >= product.x + 79 && e.y >= product.y && e.text[0] != '\0' ? 1 : 0;
        return n;
    };
    const int hovered = atBox(list);
    moveTo(window->x() + 8, window->y() + 60);
    // This pass runs with the mouse away from the product, and the drop sources are checked only
    // after it, when they must have been dropped again.
    EXPECT_GT(hovered, atBox(pass()));
    EXPECT_EQ(window->dropSources().loadedState, 0);
    EXPECT_FALSE(window->dropSources().hasRecords());
}

}  // namespace
}  // namespace tolvaren::test
