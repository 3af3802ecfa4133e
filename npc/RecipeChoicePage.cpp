/*
 * Draws the weapon upgrade dialog and turns a click on its request button into a host call. A draw
 * builds the three recipes for the player's class afresh, then shows either their description or
 * the main page, by the window's page state. A request tests the recipes from the last to the
 * first, asks the production window which variant suits the worn item, and sends the host 1 or 0
 * before closing the dialog. When none can be made, a notice opens instead.
 */
#include "npc/RecipeChoicePage.h"

#include <cstring>

#include "crafting/CraftingRecipe.h"
#include "crafting/ProductionWindow.h"
#include "items/ItemRules.h"
#include "npc/NpcDialogWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr unsigned kTitleText = 601;
constexpr unsigned kTalkText = 602;
constexpr unsigned kUpgradeWord = 700;
constexpr unsigned kUpgradeHead = 705;
constexpr unsigned kMissingText = 157;
constexpr std::int32_t kTextRow = 920;
constexpr std::int32_t kRequestRow = 805;
constexpr std::int32_t kRecipeA = -10000;
constexpr std::int32_t kRecipeASecond = -9999;
constexpr std::int32_t kRecipeB = -9998;
constexpr std::int32_t kRecipeC = -9997;
constexpr std::size_t kHeadBytes = 260;

// Indexed by class code minus 101, so the rows must stay in class code order. Adding a class also
// means widening the range check in classRow.
constexpr RecipeChoicePage::ClassRow kClassRows[] = {
    {1626, 1367, 1970, 1634, 1977, 1635}, {1656, 1457, 2226, 1664, 2233, 1665},
    {1636, 1397, 2050, 1644, 2057, 1645}, {1666, 1487, 2314, 1674, 2321, 1675},
    {1646, 1427, 2138, 1654, 2145, 1655}, {1676, 1517, 2402, 1684, 2409, 1685},
    {1686, 1547, 2490, 1694, 2497, 1695}, {1696, 1577, 2578, 1704, 2585, 1705},
};

// Names are looked up one below the item id, so id 1367 reads entry 1366; an id passed straight to
// itemName would show its neighbour's name.
const char* name(std::int32_t id) { return itemName(id - 1); }

// Appends to the text; what does not fit is cut off.
class TextBuilder {
public:
    TextBuilder(char* out, std::size_t size) : out_(out), size_(size) {
        // With size 0 the buffer is not touched here or in add.
        if (size_ > 0) out_[0] = '\0';
    }
    void add(const char* format, std::initializer_list<FormatArg> args) {
        const std::size_t used = size_ > 0 ? std::strlen(out_) : 0;
        // One byte stays reserved for the terminator: with size 2048 and 2047 bytes used, nothing
        // more is added. The end is found by measuring, so formatText has to leave the text
        // terminated.
        if (used + 1 >= size_) return;
        formatText(out_ + used, size_ - used, format, args);
    }
    // The pairs after the first, each as its name and the thousands-grouped count.
    void addPairs(const CraftingRecipe& recipe) {
        const auto pairs = recipe.ingredients();
        // Starts at 1 because composeText prints the first pair itself, without a count. A recipe
        // with one pair adds nothing here.
        for (std::size_t i = 1; i < pairs.size(); ++i) {
            char count[32];
            copyTextBounded(count, sizeof count, formatThousands(static_cast<std::uint32_t>(pairs[i].count)));
            add("%s(%s)\n", {name(pairs[i].itemId), count});
        }
    }

private:
    char* out_;
    std::size_t size_;
};

}  // namespace

const RecipeChoicePage::ClassRow& RecipeChoicePage::classRow(std::uint16_t classCode) {
    // No class has a code outside the table; such a player is given the first class's recipes.
    return classCode >= 101 && classCode <= 108 ? kClassRows[classCode - 101] : kClassRows[0];
}

// Writes four sections: recipe a twice, then b and c. Each recipe must have at least one
// ingredient, since the first is read without a check.
void RecipeChoicePage::composeText(char* out, std::size_t size, const CraftingRecipe& a,
                                   const CraftingRecipe& b, const CraftingRecipe& c) {
    TextBuilder text(out, size);
    char head[kHeadBytes];
    // Head and word are copied so that the sections below can reuse them without depending on how
    // long the message text stays valid.
    copyTextBounded(head, sizeof head, messageText(kUpgradeHead));
    char word[kHeadBytes];
    copyTextBounded(word, sizeof word, messageText(kUpgradeWord));
    const std::int32_t reqA = a.ingredients().front().itemId;

    text.add("<%s%s%s>\n \n", {head, name(a.product()), word});
    // The requirement of recipe a is a base id shown as two different items: for 1367 this section
    // names 1375, and the +7 section names 1376. The other ingredients are the same in both.
    text.add("%s\n", {name(reqA + 8)});
    text.addPairs(a);
    text.add(" \n", {});
    text.add("<+7%s%s>\n \n", {name(a.product()), word});
    text.add("%s\n", {name(reqA + 9)});
    text.addPairs(a);
    text.add(" \n", {});
    text.add("<%s%s%s>\n \n", {head, name(b.product()), word});
    text.add("%s\n", {name(b.ingredients().front().itemId)});
    text.addPairs(b);
    text.add(" \n", {});
    text.add("<%s%s>\n \n", {name(c.product()), word});
    text.add("%s\n", {name(c.ingredients().front().itemId)});
    text.addPairs(c);
    text.add(" \n", {});
}

std::int32_t RecipeChoicePage::draw(Renderer* renderer) {
    const ClassRow& row = classRow(CharacterRecord(hostBindings().player).classCode());
    // The list holds id and count pairs, with the requirement first. The product and requirement
    // written here are the first class's and are replaced from the row below; the other pairs and
    // the 120000 of item 352 hold for all classes.
    CraftingRecipe a(kRecipeA, 1626,
                     {1367, 1, 1805, 1, 1806, 3, 1807, 3, 674, 3, 506, 1, 821, 1, 1613, 1, 352, 120000});
    CraftingRecipe b(kRecipeB, 1970,
                     {1634, 1, 1808, 5, 1809, 5, 674, 5, 1946, 5, 506, 2, 821, 2, 1613, 2, 1950, 1, 2680, 50,
                      352, 500000});
    CraftingRecipe c(kRecipeB, 1977,
                     {1635, 1, 1808, 1, 1809, 1, 674, 1, 1946, 1, 506, 1, 821, 1, 1613, 1, 1950, 1, 2680, 25,
                      352, 500000});
    // Has to come before composeText and drawMain, which take the product and first ingredient
    // from the recipes. For class 103, recipe a becomes product 1636 with requirement 1397.
    a.setProductAndFirstIngredient(row.productA, row.requirementA);
    b.setProductAndFirstIngredient(row.productB, row.requirementB);
    c.setProductAndFirstIngredient(row.productC, row.requirementC);
    char text[kTextBytes];
    composeText(text, sizeof text, a, b, c);

    if (w_.pageState() == kDescriptionPage) {
        w_.drawTextFrame(renderer);
        // A result of 0 ends the description; the main page then appears on the next draw, not
        // this one.
        if (w_.showTextPage(renderer, text, 0) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
    } else {
        drawMain(renderer, a, b, c);
    }
    return 1;
}

void RecipeChoicePage::drawMain(Renderer* renderer, const CraftingRecipe& a, const CraftingRecipe& b,
                                const CraftingRecipe& c) {
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kTitleText, 4, 10);
    w_.drawMessageLines(renderer, w_.x() + 110, w_.y() + 25, kTalkText, 0x00AEFF, 0);

    Button& textButton = w_.standardButton(1);
    w_.placeButton(textButton, 82, 141);
    // The click only changes the page state. The rest of the main page is still drawn this time,
    // and the description follows on the next draw.
    if (w_.drawButton(renderer, textButton, NpcDialogWindow::kButtonSheet, kTextRow) == Button::kClicked)
        w_.setPageState(kDescriptionPage);

    Button& requestButton = w_.standardButton(2);
    w_.placeButton(requestButton, 82, 164);
    if (w_.drawButton(renderer, requestButton, NpcDialogWindow::kButtonSheet, kRequestRow) ==
        Button::kClicked) {
        request(a, b, c);
        // A successful request closes the window, so the close button must not be drawn on it
        // afterwards.
        if (w_.openState() != WindowBase::kOpen) return;
    }
    w_.drawCloseButton(renderer);
}

// Sends at most one choice. The first recipe the bag can supply decides the outcome: if the worn
// item does not match it, the request ends there, without trying the others and without a notice.
void RecipeChoicePage::request(const CraftingRecipe& a, const CraftingRecipe& b, const CraftingRecipe& c) {
    // Below level 70 the bag is not tested at all and the player gets the same notice as for
    // missing items.
    const bool levelMet = CharacterRecord(hostBindings().player).levelSigned() >= kRequiredLevel;
    WindowManager* manager = w_.windowManager();
    // The cast is unchecked, so this window id must belong to a ProductionWindow.
    const auto* production = manager != nullptr ? static_cast<const ProductionWindow*>(
                                                      manager->findWindow(windowid::kProductionWindow))
                                                : nullptr;
    const auto variant = [production](std::int32_t recipeId) {
        // Without a production window the result is -1, which equals none of the recipe ids, so
        // nothing is sent.
        return production != nullptr ? production->recipeVariantForWorn(recipeId) : -1;
    };
    const auto choose = [this](std::int32_t choice) {
        hostcall::hostNpcRecipeChoice(choice);
        w_.closeWindow();
    };
    const InventoryModel* bag = w_.inventory();
    // Recipes c and b both send choice 1; the variant for the worn item tells them apart here,
    // -9997 for c and -9998 for b.
    if (levelMet && c.canCraftWithRequirements(bag) != 0) {
        if (variant(kRecipeB) == kRecipeC) choose(1);
        return;
    }
    if (levelMet && b.canCraftWithRequirements(bag) != 0) {
        if (variant(kRecipeB) == kRecipeB) choose(1);
        return;
    }
    if (levelMet && a.canCraftWithRequirements(bag) != 0) {
        const std::int32_t v = variant(kRecipeA);
        // Recipe a covers two variants, -10000 and -9999, and both send choice 0.
        if (v == kRecipeA || v == kRecipeASecond) choose(0);
        return;
    }
    // The front request is cleared before the lookup, so this happens even when no notice box is
    // found.
    w_.setFrontRequest(0);
    auto* box = manager != nullptr ? static_cast<NoticeBox*>(manager->findWindow(windowid::kNoticeBox)) : nullptr;
    if (box == nullptr) return;
    box->setNoticeText(messageText(kMissingText), "");
    box->openInFront();
}

}  // namespace tolvaren
