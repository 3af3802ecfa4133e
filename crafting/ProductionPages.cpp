/*
 * Runs the pages of the production window from one table, kPages, whose rows say where a page's
 * recipes lie, what it displays and how its make button behaves. Each frame, draw finds the row
 * for the window's mode and tab, settles the index, prepares the recipe and draws it, then handles
 * the confirmation panel, the product cell and the make button. A click goes to Run::make, which
 * sends the request to the host or opens the panel; an accepted panel goes to Run::yes in a later
 * frame. The drop sources are loaded only while the mouse is on a product.
 */
#include "crafting/ProductionPages.h"

#include <algorithm>
#include <span>

#include "crafting/CraftResultDialog.h"
#include "crafting/CraftingRecipe.h"
#include "crafting/IngredientListDisplay.h"
#include "crafting/ProductionWindow.h"
#include "crafting/RecipeTables.h"
#include "crafting/WornItemVariants.h"
#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemRules.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr std::int32_t kTextHeight = 12;
constexpr std::uint32_t kAlignCentre = 6;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kDescriptionColour = 0x48D8F8;
constexpr int kMakeSlot = 98;
constexpr Rect kMakePressed{0, 18, 39, 36};

// Chooses the ingredient list that drawIngredients shows, except for a purchase, which has a list
// of its own.
enum class Display { Ingredients, Requirements, WeaponTiers };
// Selects the branch of make for a click and the branch of yes for an accepted question. A flow
// without a branch in yes has a confirmation text of 0 in kPages, so its panel is not drawn.
enum class Flow {
    Plain,
    Purchase,
    Upgrade,
    Variant,
    ConfirmVariant,
    Confirm,
    ConfirmWithResult,
    Dye,
    Weapon,
    ClassUpgrade,
    Class,
};
enum class Describe { None, Fixed, ByWeaponProduct, ByUpgradeProduct, ByDyeIndex, ByClassIndex, ClassText };
// Tells asksFirst what to compare with the page's id list: the recipe's id, its product, or
// nothing because every recipe asks.
enum class AsksBy { Nothing, RecipeIds, ProductIds, Everything };

// A page is a run of count records in one recipe table, starting at first. On mode 2, tab 0, index
// 3 means record 20 + 3 = 23 of table 7. Several pages share a table, so first and count must keep
// their runs apart.
struct Page {
    int mode;
    int tab;
    int table;
    int first;
    int count;
    Display display;
    bool sources;
    Describe describe;
    unsigned descriptionText;
    Flow flow;
    unsigned confirmText;
    AsksBy asksBy;
    std::span<const std::int32_t> asks;
    unsigned title;
};

constexpr std::int32_t kConfirmTab1Recipes[] = {15, 16, 17, 22, 23, 24, 29, 30, 31};
constexpr std::int32_t kConfirmMode3Recipes[] = {34, 37, 40, 43, 46, 49, 52, 55, 58};
constexpr std::int32_t kWeaponProducts[] = {11, 23, 35, 757, 779, 800};
constexpr std::int32_t kClassUpgradeRecipes[] = {315, 316, 317, 230, 235};
constexpr std::int32_t kDyeProducts[] = {679, 683, 687, 2778, 2779, 2780};
constexpr std::span<const std::int32_t> kNone{};

using D = Display;
using F = Flow;
using S = Describe;
using A = AsksBy;

// mode, tab, table, first position, count, display, sources, description, flow, confirmation,
// title of the page itself.
constexpr Page kPages[] = {
    {0x01, 0, 7, 29, 2, D::Ingredients, true, S::None, 0, F::Plain, 0, A::Nothing, kNone, 160},
    {0x02, 0, 7, 20, 9, D::Ingredients, true, S::None, 0, F::Plain, 0, A::Nothing, kNone, 0},
    {0x02, 1, 7, 0, 20, D::Ingredients, true, S::None, 0, F::Confirm, 159, A::RecipeIds, kConfirmTab1Recipes, 0},
    {0x02, 2, 6, 18, 14, D::Ingredients, true, S::None, 0, F::Purchase, 0, A::Nothing, kNone, 0},
    {0x03, 0, 6, 32, 27, D::Ingredients, true, S::None, 0, F::ConfirmWithResult, 155, A::RecipeIds, kConfirmMode3Recipes, 154},
    {0x04, 0, 6, 16, 2, D::Ingredients, true, S::None, 0, F::Plain, 0, A::Nothing, kNone, 177},
    {0x05, 0, 6, 0, 8, D::Requirements, false, S::ByWeaponProduct, 0, F::Weapon, 159, A::ProductIds, kWeaponProducts, 0},
    {0x05, 1, 5, 0, 8, D::Requirements, false, S::ByClassIndex, 0, F::ClassUpgrade, 159, A::RecipeIds, kClassUpgradeRecipes, 0},
    {0x05, 2, 4, 0, 24, D::WeaponTiers, false, S::ClassText, 0, F::Class, 0, A::Nothing, kNone, 0},
    {0x06, 0, 3, 36, 1, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 230},
    {0x07, 0, 3, 27, 9, D::Requirements, false, S::ByUpgradeProduct, 0, F::ConfirmVariant, 155, A::Everything, kNone, 236},
    {0x07, 1, 3, 18, 9, D::Requirements, false, S::ByUpgradeProduct, 0, F::ConfirmVariant, 155, A::Everything, kNone, 236},
    {0x07, 2, 3, 0, 18, D::Requirements, false, S::ByDyeIndex, 0, F::Dye, 341, A::ProductIds, kDyeProducts, 236},
    {0x08, 0, 6, 8, 8, D::Requirements, false, S::None, 0, F::Purchase, 0, A::Nothing, kNone, 232},
    {0x09, 0, 2, 72, 5, D::Ingredients, false, S::None, 0, F::Purchase, 0, A::Nothing, kNone, 448},
    {0x0a, 0, 2, 0, 72, D::Ingredients, false, S::None, 0, F::Upgrade, 0, A::Nothing, kNone, 483},
    {0x0b, 0, 5, 0, 8, D::Requirements, true, S::ByClassIndex, 0, F::ClassUpgrade, 159, A::RecipeIds, kClassUpgradeRecipes, 0},
    {0x0b, 1, 4, 0, 24, D::WeaponTiers, true, S::ClassText, 0, F::Class, 0, A::Nothing, kNone, 0},
    {0x0d, 0, 1, 54, 1, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 578},
    {0x0e, 0, 1, 49, 5, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 582},
    {0x0f, 0, 1, 40, 9, D::Requirements, false, S::Fixed, 598, F::ConfirmVariant, 155, A::Everything, kNone, 597},
    {0x10, 0, 1, 36, 4, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 675},
    {0x11, 0, 1, 27, 9, D::Requirements, false, S::Fixed, 678, F::Variant, 0, A::Nothing, kNone, 675},
    {0x11, 1, 1, 18, 9, D::Requirements, false, S::Fixed, 678, F::Variant, 0, A::Nothing, kNone, 675},
    {0x12, 0, 1, 8, 6, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 1074},
    {0x13, 0, 1, 7, 1, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 1131},
    {0x14, 0, 1, 2, 5, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 1189},
    {0x16, 0, 1, 0, 2, D::Ingredients, false, S::None, 0, F::Plain, 0, A::Nothing, kNone, 1337},
};

// Products that get description text 470 on the pages described by upgrade product; the others
// there get 338.
constexpr std::int32_t kUpgradeProducts[] = {843, 854, 865, 876, 887, 898, 909, 920, 931};

constexpr unsigned kUpgradeLevelTitle = 532;
constexpr unsigned kUpgradeLevelText = 533;
constexpr std::int16_t kUpgradeLevel = 62;
// The one recipe whose notice depends on the player's level, see upgrade.
constexpr std::int32_t kLevelRecipe = 197;
// From this recipe id on, upgrade sends the request without a notice.
constexpr std::int32_t kFirstQuietRecipe = 198;
constexpr unsigned kDyeSuffixText = 349;
constexpr unsigned kRequestSentText = 156;

// The mode is reduced to its byte before the search, as the table is keyed by that byte and the
// tab. A pair without a row gives null, which callers must test.
const Page* findPage(std::int32_t mode, int tab) {
    const int byte = ProductionWindow::modeByteOf(mode);
    for (const Page& page : kPages) {
        if (page.mode == byte && page.tab == tab) return &page;
    }
    return nullptr;
}

bool contains(std::span<const std::int32_t> ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isPurchase(std::int32_t product) {
    return product == ProductionPages::kPurchaseA || product == ProductionPages::kPurchaseB;
}

// Consulted by the flows that send some recipes at once and ask about others. An id that is not in
// the page's list is sent without a question.
bool asksFirst(const Page& page, const CraftingRecipe& recipe) {
    switch (page.asksBy) {
        case AsksBy::RecipeIds: return contains(page.asks, recipe.recipeId());
        case AsksBy::ProductIds: return contains(page.asks, recipe.product());
        case AsksBy::Everything: return true;
        default: return false;
    }
}

unsigned descriptionOf(const Page& page, int index, const CraftingRecipe& recipe) {
    const std::int32_t product = recipe.product();
    switch (page.describe) {
        case Describe::Fixed:
            return page.descriptionText;
        case Describe::ByWeaponProduct:
            switch (product) {
                case 11: return 337;
                case 23: return 352;
                case 35: return 351;
                case 757: return 467;
                case 779: return 469;
                case 800: return 468;
                default: return 353;
            }
        case Describe::ByUpgradeProduct:
            return contains(kUpgradeProducts, product) ? 470 : 338;
        case Describe::ByDyeIndex:
            // The dye page's 18 entries fall into three groups of six, and only the last two of
            // each group have a text: 4, 10 and 16 share one, 5, 11 and 17 the other.
            if (index == 4 || index == 10 || index == 16) return 343;
            if (index == 5 || index == 11 || index == 17) return 881;
            return 0;
        case Describe::ByClassIndex:
            // Depends on the entry and the selected class, not on the product.
            return WornItemVariants::classUpgradeDescription(index, RecipeTables::selectedClass());
        default:
            return 0;
    }
}

// The dye page has entries without a description; every other described page always has one.
bool hasDescription(const Page& page, int index, const CraftingRecipe& recipe) {
    if (page.describe == Describe::None) return false;
    // A class text page passes here as described although descriptionOf gives 0 for it, so draw
    // still calls setPageDescription, with 0. composeClassText is what builds the text of such a
    // page.
    if (page.describe != Describe::ByDyeIndex) return true;
    return descriptionOf(page, index, recipe) != 0;
}

}  // namespace

int ProductionPages::recipeCount(std::int32_t mode, int tab) {
    const Page* page = findPage(mode, tab);
    return page != nullptr ? page->count : 0;
}

CraftingRecipe* ProductionPages::recipeAt(std::int32_t mode, int tab, int index) {
    const Page* page = findPage(mode, tab);
    // The index is held to the page and not to the table, since the next record may belong to
    // another page: index 9 on mode 2, tab 0 would reach record 29, the first one of mode 1.
    if (page == nullptr || index < 0 || index >= page->count) return nullptr;
    return RecipeTables::instance().productionRecipe(page->table, page->first + index);
}

bool ProductionPages::isClassTextPage(const ProductionWindow& window) {
    const Page* page = findPage(window.productionMode(), window.tabIndex());
    return page != nullptr && page->describe == Describe::ClassText;
}

void ProductionPages::composeClassText(const ProductionWindow& window, char* out, std::size_t size) {
    if (out == nullptr || size == 0) return;
    // Set before the recipe is looked up, so a page or index without a recipe leaves an empty text
    // and not the caller's old bytes.
    out[0] = '\0';
    const CraftingRecipe* recipe = recipeAt(window.productionMode(), window.tabIndex(), window.pageIndex());
    if (recipe == nullptr) return;
    WornItemVariants::composeClassText(window.pageIndex(), RecipeTables::selectedClass(),
                                       recipe->product(), out, size);
}

// The steps of a page that need the window; one object per frame.
class ProductionPages::Run {
public:
    // Keeps references to the window and the page and copies neither, so both must outlive the
    // object. draw creates it on its stack and uses it within the same call.
    Run(ProductionWindow& window, Renderer* renderer, const Page& page)
        : w_(window), renderer_(renderer), page_(page) {}

    // Looks the dialog up afresh at each call. Null means there is no manager or no such window,
    // and the two callers below then do nothing.
    CraftResultDialog* resultDialog() const {
        WindowManager* manager = w_.windowManager();
        if (manager == nullptr) return nullptr;
        WindowBase* window = manager->findWindow(CraftResultDialog::kWindowId);
        return window != nullptr ? static_cast<CraftResultDialog*>(window) : nullptr;
    }
    // Tells the result dialog which product to expect. Callers do this before the host call, so
    // the dialog is ready when the request goes out.
    void prepareResult(const CraftingRecipe& recipe, std::int32_t plain) const {
        if (CraftResultDialog* dialog = resultDialog()) {
            dialog->pendingProduct = recipe.product();
            dialog->plainResultText = plain;
        }
    }
    // Fills and opens the dialog at once, right after the request, for the flows that show the
    // product themselves.
    void showResultItself(const CraftingRecipe& recipe) const {
        if (CraftResultDialog* dialog = resultDialog()) {
            dialog->setCraftResult(recipe.product(), 1);
            dialog->setShown(WindowBase::kOpen, 0);
        }
    }
    bool bagFull() const {
        const InventoryModel* model = w_.inventoryModel();
        // Without an inventory model the bag counts as not full, so this test does not hold a
        // request back.
        return model != nullptr && model->isContainerFull(InventoryModel::kPlayerKind) != 0;
    }
    // The send of a variant; nothing when no worn piece fits.
    void sendVariant(const CraftingRecipe& recipe, bool prepare) const {
        const std::int32_t v = w_.recipeVariantForWorn(recipe.recipeId());
        if (v <= 0) return;
        // Comes after the test of v, so the dialog is not left expecting a product for which no
        // request was sent.
        if (prepare) prepareResult(recipe, 0);
        hostcall::hostCraftRecipe(v);
    }

    void make(CraftingRecipe& recipe, int index);
    void yes(CraftingRecipe& recipe);
    std::int32_t drawIngredients(CraftingRecipe& recipe) const;

private:
    ProductionWindow& w_;
    Renderer* renderer_;
    const Page& page_;

    void upgrade(CraftingRecipe& recipe);
    void dyeRequest(const CraftingRecipe& recipe);
};

// Handles a click on the make button. Each branch puts its tests in the order in which the player
// should hear of a problem, and the first that fails shows its notice and ends the attempt. For
// some recipes the request is left to yes, and make only opens the panel.
void ProductionPages::Run::make(CraftingRecipe& recipe, int index) {
    const std::int32_t id = recipe.recipeId();
    switch (page_.flow) {
        case Flow::Plain:
        case Flow::Purchase:
            if (recipe.canCraft(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
                playClickSound();
                return;
            }
            if (bagFull()) {
                w_.showBagFull();
                return;
            }
            // A purchase page can hold both kinds of entry: the two purchase products are bought
            // by item id, the rest are crafted by recipe id.
            if (page_.flow == Flow::Purchase && isPurchase(recipe.product())) {
                hostcall::hostBuyItem(recipe.product(), 1);
            } else {
                hostcall::hostCraftRecipe(id);
            }
            w_.showRequestSent(recipe.product());
            playClickSound();
            return;
        case Flow::Upgrade:
            upgrade(recipe);
            return;
        case Flow::Variant:
            // Variant and ConfirmVariant make the same test; the difference is that this one sends
            // at once and the other opens the panel first.
            if (recipe.canCraftWithRequirements(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
            } else {
                sendVariant(recipe, true);
            }
            playClickSound();
            return;
        case Flow::ConfirmVariant:
            if (recipe.canCraftWithRequirements(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
            } else {
                w_.openConfirmPanel();
            }
            playClickSound();
            return;
        case Flow::Confirm:
        case Flow::ConfirmWithResult:
            if (recipe.canCraft(w_.inventoryModel()) == 0) {
                // Here the question comes before the bag test, so a recipe that asks opens its
                // panel even when the bag is full. The dye flow below has the two the other way
                // round.
                w_.showMissingMaterials();
            } else if (asksFirst(page_, recipe)) {
                w_.openConfirmPanel();
            } else if (bagFull()) {
                w_.showBagFull();
            } else {
                hostcall::hostCraftRecipe(id);
                w_.showRequestSent(recipe.product());
            }
            playClickSound();
            return;
        case Flow::Dye:
            if (recipe.canCraft(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
            } else if (bagFull()) {
                w_.showBagFull();
            } else if (asksFirst(page_, recipe)) {
                w_.openConfirmPanel();
            } else {
                dyeRequest(recipe);
            }
            playClickSound();
            return;
        case Flow::Weapon:
            if (recipe.canCraftWithRequirements(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
            } else if (asksFirst(page_, recipe)) {
                w_.openConfirmPanel();
            } else {
                // A weapon that needs no question is sent under its own recipe id and shown
                // straight away. One that asks goes through yes, which sends the variant for the
                // worn piece instead.
                prepareResult(recipe, 0);
                hostcall::hostCraftRecipe(id);
                showResultItself(recipe);
            }
            playClickSound();
            return;
        case Flow::ClassUpgrade:
            // Only recipes 312 to 317 need room in the bag, and they are told so before the
            // materials are looked at. With a full bag, 315 stops here while 230 goes on to the
            // material test.
            if (bagFull() && id >= 312 && id <= 317) {
                w_.showBagFull();
            } else if (recipe.canCraftWithRequirements(w_.inventoryModel()) == 0) {
                // Past this test, 312 to 314 are sent at once and every other recipe opens the
                // panel.
                w_.showMissingMaterials();
            } else if (id >= 312 && id <= 314) {
                hostcall::hostCraftRecipe(id);
                w_.showRequestSent(recipe.product());
            } else {
                w_.openConfirmPanel();
            }
            playClickSound();
            return;
        case Flow::Class: {
            // The page has 24 entries in two halves, split at 12 as in draw: the first half is
            // tested by weapon tier, the second by weapon grade.
            const bool passes = index < 12 ? recipe.canCraftWithWeaponTier(w_.inventoryModel()) != 0
                                           : recipe.canCraftWithWeaponGrade(w_.inventoryModel()) != 0;
            if (!passes) {
                w_.showMissingMaterials();
            } else if (const std::int32_t v = w_.recipeVariantForWorn(id); v > 0) {
                // Reached only with a variant for the worn piece; without one nothing is sent and
                // just the click is heard. This is the only flow that passes 1 as the plain result
                // text.
                prepareResult(recipe, 1);
                hostcall::hostCraftRecipe(v);
                showResultItself(recipe);
            }
            playClickSound();
            return;
        }
    }
}

void ProductionPages::Run::upgrade(CraftingRecipe& recipe) {
    const std::int32_t id = recipe.recipeId();
    if (recipe.canCraft(w_.inventoryModel()) == 0) {
        w_.showMissingMaterials();
        playClickSound();
        return;
    }
    // The request goes out before the level and the bag are looked at, so those tests only choose
    // the notice. Recipe 197 at level 61 shows the level notice, the same recipe at level 62 shows
    // the bag or request notice, and recipe 198 shows none.
    hostcall::hostCraftRecipe(id);
    const CharacterRecord player(hostBindings().player);
    if (id == kLevelRecipe && player.levelSigned() < kUpgradeLevel) {
        w_.showFormattedNotice(messageText(kUpgradeLevelTitle), {static_cast<int>(kUpgradeLevel)},
                               messageText(kUpgradeLevelText));
    } else if (id < kFirstQuietRecipe) {
        if (bagFull()) {
            w_.showBagFull();
        } else {
            w_.showRequestSent(recipe.product());
        }
    }
    playClickSound();
}

void ProductionPages::Run::dyeRequest(const CraftingRecipe& recipe) {
    hostcall::hostCraftRecipe(recipe.recipeId());
    char name[ProductionWindow::kNoticeTitleBytes];
    // The bounded copy keeps the name within the size of a notice title before the suffix is
    // added. Item names are looked up from index 0, hence the product less one.
    copyTextBounded(name, sizeof name, itemName(recipe.product() - 1));
    w_.showFormattedNotice("%s%s", {static_cast<const char*>(name), messageText(kDyeSuffixText)},
                           messageText(kRequestSentText));
}

// Carries out the request the player has agreed to. The panel may have stayed open for many
// frames, so several branches test the materials again before they send. The caller plays the
// click sound, so no branch does.
void ProductionPages::Run::yes(CraftingRecipe& recipe) {
    const std::int32_t id = recipe.recipeId();
    switch (page_.flow) {
        case Flow::ConfirmVariant:
        case Flow::Weapon:
            if (recipe.canCraftWithRequirements(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
            } else {
                sendVariant(recipe, true);
            }
            return;
        case Flow::Confirm:
            hostcall::hostCraftRecipe(id);
            return;
        case Flow::ConfirmWithResult:
            prepareResult(recipe, 0);
            hostcall::hostCraftRecipe(id);
            return;
        case Flow::Dye:
            if (recipe.canCraft(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
            } else {
                prepareResult(recipe, 0);
                hostcall::hostCraftRecipe(id);
            }
            return;
        case Flow::ClassUpgrade: {
            if (recipe.canCraftWithRequirements(w_.inventoryModel()) == 0) {
                w_.showMissingMaterials();
                return;
            }
            const std::int32_t v = w_.recipeVariantForWorn(id);
            if (v <= 0) return;
            // The range is tested on the variant that is sent, not on the recipe of the page.
            // Variants 315 to 317 go out without preparing the result dialog.
            if (v < 315 || v > 317) prepareResult(recipe, 0);
            hostcall::hostCraftRecipe(v);
            return;
        }
        default:
            return;
    }
}

std::int32_t ProductionPages::Run::drawIngredients(CraftingRecipe& recipe) const {
    const Button& at = w_.pageControls().product;
    const std::int32_t x = at.x + 79;
    const std::int32_t y = at.y;
    // Tested before the page's display, so a purchase gets the one-line box even on a page that
    // otherwise lists requirements.
    if (page_.flow == Flow::Purchase && isPurchase(recipe.product())) {
        return IngredientListDisplay::drawOneLineIngredients(recipe, renderer_, x, y);
    }
    switch (page_.display) {
        case Display::Requirements:
            return IngredientListDisplay::drawRequirementList(recipe, renderer_, x, y);
        case Display::WeaponTiers:
            return IngredientListDisplay::drawWeaponTierList(recipe, renderer_, x, y);
        default:
            return IngredientListDisplay::drawIngredientList(recipe, renderer_, x, y);
    }
}

void ProductionPages::draw(ProductionWindow& window, Renderer* renderer) {
    const Page* found = findPage(window.productionMode(), window.tabIndex());
    if (found == nullptr || found->count <= 0) return;
    const Page& page = *found;
    std::int32_t index = window.pageIndex();
    // Stepping past either end wraps round: on a page of 9 entries, -1 becomes 8 and 9 becomes 0.
    // The result is written back so that recipeAt and composeClassText, which read the window's
    // index, see the same entry.
    if (index < 0) index = page.count - 1;
    if (index >= page.count) index = 0;
    window.setPageIndex(index);

    // The class pages rewrite the shared records for the player's class first.
    RecipeTables& tables = RecipeTables::instance();
    if (page.table == 5) tables.applyClassUpgradeRecipes();
    CraftingRecipe* recipe = tables.productionRecipe(page.table, page.first + index);
    if (recipe == nullptr) return;
    if (page.table == 4) {
        // Both halves of the page use the same twelve weapons, so entries 3 and 15 ask for the
        // same item. The first half makes it the product, the second uses it as the first
        // ingredient. This must happen before the product is read below.
        const std::int32_t v = RecipeTables::classWeaponItem(RecipeTables::selectedClass(), index % 12);
        if (index < 12) {
            recipe->setProductAndFirstIngredient(v, 0);
        } else {
            recipe->setProductAndFirstIngredient(0, v);
        }
    }

    window.drawTitle(renderer, page.title);
    if (hasDescription(page, index, *recipe)) {
        window.setPageDescription(renderer, descriptionOf(page, index, *recipe));
    }

    const std::int32_t product = recipe->product();
    const std::int32_t x = window.x();
    const std::int32_t y = window.y();
    // Only the direct drawing needs a renderer; the buttons and the panel further down are handled
    // without one too.
    if (renderer != nullptr) {
        // Icons, names and descriptions are looked up from index 0 while product ids start at 1.
        drawItemIcon(*renderer, x + 101, y + 90, product - 1);
        // The first tab of mode 0x11 sets this text two pixels lower than the other pages.
        const std::int32_t descriptionY = page.mode == 0x11 && page.tab == 0 ? y + 126 : y + 124;
        renderer->addOutlinedText(x + 117, descriptionY, getItemDescription(product - 1), kTextHeight,
                                  kDescriptionColour, kBlack, kAlignCentre);
        renderer->addOutlinedText(x + 115, y + 153, getItemName(product - 1), kTextHeight, kWhite,
                                  kBlack, kAlignCentre);
    }

    Run run(window, renderer, page);
    // Handled before the make button, so a panel opened by a click in this frame is first drawn,
    // and can first be answered, in the next one.
    if (page.confirmText != 0 && window.drawConfirmPanel(renderer, messageText(page.confirmText))) {
        run.yes(*recipe);
        playClickSound();
    }

    const InputState& in = inputState();
    const ProductionWindow::PageControls controls = window.pageControls();
    const std::int32_t over = trackButton(controls.product, in.mouseX, in.mouseY, in.leftDown);
    // The two purchase products have no source box, even on a page that shows sources.
    const bool sources = page.sources && !isPurchase(recipe->product());
    DropSourceTable& drops = controls.dropSources;
    if (over != Button::kIdle) {
        // Pressing the product cell ends a drag of the window.
        if (over == Button::kPressed) window.setDragging(0);
        const std::int32_t right = run.drawIngredients(*recipe);
        if (sources) {
            if (drops.loadedState == 0) drops.loadDropSources();
            // Set even when the load fails, so a file that cannot be opened is tried once per
            // hover and not in every frame.
            drops.loadedState = 1;
            std::int32_t ids[kSourceIds] = {};
            // Capped at the size of ids, because drawIngredientSources reads as many entries as it
            // is told.
            const std::int32_t pairs = std::min<std::int32_t>(recipe->copyIngredientIds(ids), kSourceIds);
            // Starts at the right edge of the ingredient box just drawn, so the sources stand
            // beside it however wide its rows are.
            drops.drawIngredientSources(renderer, right, controls.product.y, pairs, ids);
        }
    }
    // Leaving the product frees the records and resets the state, so the next hover loads the file
    // again. The same happens when the product under the mouse shows no sources.
    if (over == Button::kIdle || !sources) {
        drops.loadedState = 0;
        drops.freeDropSources();
    }

    const std::int32_t make = trackButton(controls.make, in.mouseX, in.mouseY, in.leftDown);
    // Holding the button only changes its picture; the recipe is acted on when trackButton reports
    // the click.
    if (make == Button::kPressed) window.drawPressedCell(renderer, controls.make, kMakeSlot, kMakePressed);
    if (make == Button::kClicked) {
        window.setFrontRequest(0);
        run.make(*recipe, index);
    }
}

}  // namespace tolvaren
