/*
 * Draws the player's item window and turns mouse input on it into drags, drops, questions and host
 * requests. drawFrame is the root: it lays out and enables the buttons, draws and tracks the worn
 * slots, reads dialog answers, then handles the bag cells, drops and remaining buttons. A right
 * click on a bag cell runs useItem, which picks a rule by item id or falls back to generalUse;
 * canEquipItem guards both generalUse and drops on worn slots. Questions outlive the frame that
 * asks them, so the slot concerned is kept in the message box's values or in pendingMaskSlot_
 * until applyInventoryAnswer picks it up.
 */
#include "items/InventoryWindow.h"

#include <algorithm>
#include <iterator>

#include "items/CombinationGrid.h"
#include "items/AttributeChoiceDialog.h"
#include "items/ChooseOneOfSevenDialog.h"
#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/ItemRules.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "items/PersonalShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "items/TwoChoiceDialog.h"
#include "bridge/HostBindings.h"
#include "bridge/ChatPost.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/Sounds.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "tolvaren/SpecialEffectRecord.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

// Colours hold red in the low byte, then green, then blue: 0x0000FF is pure red and 0x00FFFF is
// red plus green, which is yellow.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kYellow = 0x00FFFF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
// Red 255, green 30, blue 0 in the same byte order.
constexpr ColorRef kHintColour = 0x1EFF;
constexpr ColorRef kMaskTextColour = 0xFFFF;
constexpr std::uint32_t kAlignRight = 2;
constexpr std::uint32_t kAlignCentre = 6;
constexpr std::int32_t kTextHeight = 12;

// Host requests of the premium currency.
constexpr std::int32_t kPremiumRequest = 24;
// This and the next two values go in the second argument of hostRequest: 0 returns the amount
// drawn in drawMoney, a nonzero answer to 6 hides the shop button, and 7 is sent when that button
// is clicked.
constexpr std::int32_t kPremiumBalance = 0;
constexpr std::int32_t kPremiumShopHidden = 6;
constexpr std::int32_t kPremiumShopOpen = 7;
constexpr int kWornItemService = 5;

// Image slots.
constexpr int kMoneyFrameSlot = 178;
constexpr int kFrontMarkSlot = 176;
constexpr int kSideStripSlot = 80;
constexpr int kCloseButtonSlot = 101;
constexpr int kOverlaySlot = 149;
constexpr int kShopButtonsSlot = 76;
constexpr int kRecipeBookPressedSlot = 59;

// Image cells are left, top, right, bottom within the sheet, not width and height: kCloseNormal
// {0, 72, 49, 90} is 49 by 18, the size given in kClosePlace.
constexpr Rect kSideStripCell{57, 0, 76, 104};
constexpr Rect kCloseNormal{0, 72, 49, 90};
constexpr Rect kClosePressed{49, 72, 98, 90};
constexpr Rect kDarkCell{30, 0, 60, 30};
constexpr Rect kRedCell{0, 0, 30, 30};
constexpr Rect kOverlayBox{0, 0, 30, 30};
// The alphas and the two plain colours apply when drawOverlay paints a box; the image variant uses
// kDarkCell and kRedCell instead.
constexpr std::uint32_t kDarkAlpha = 144;
constexpr std::uint32_t kRedAlpha = 64;
constexpr ColorRef kDarkColour = 0x000000;
constexpr ColorRef kRedColour = 0x0000FF;
constexpr Rect kPremiumNormal{0, 54, 62, 72};
constexpr Rect kPremiumPressed{62, 54, 125, 72};

// Message texts.
constexpr unsigned kLevelTooLowText = 357;
// This text is a pattern: canEquipItem fills in the name of an item before posting it.
constexpr unsigned kNeedsGlovesText = 358;
constexpr unsigned kWeaponTooStrongText = 360;
constexpr unsigned kPutOnMaskText = 608;
constexpr unsigned kTakeOffMaskText = 609;
constexpr unsigned kNoMasteryKindText = 672;
constexpr unsigned kWrongStateText = 698;
constexpr unsigned kShopDisabledText = 898;
constexpr unsigned kRecipeBookText = 900;
constexpr unsigned kBagUnlockedText = 952;
constexpr unsigned kBagLockedText = 953;
constexpr unsigned kNoPasswordText = 929;
constexpr unsigned kPasswordSetText = 930;
constexpr int kBagLockedSlot = 130;  // w014_1
constexpr int kShopButtonSlot = 76;
constexpr platform::Rect kShopButtonCell{0, 0, 62, 18};
constexpr platform::Rect kShopButtonPressedCell{62, 0, 125, 18};
constexpr unsigned kStandingTooLowText = 974;
constexpr unsigned kNoMasteryGradeText = 1065;
constexpr unsigned kEffectActiveText = 1121;
constexpr unsigned kNoSecondMasteryText = 1225;
constexpr unsigned kPartyItemText = 1253;

// Layout, relative to the window's top-left corner.
struct Place {
    // x and y are offsets from the window corner, w and h are sizes. This differs from the image
    // cells above, whose last two numbers are right and bottom edges.
    std::int32_t x, y, w, h;
};
constexpr Place kPremiumShopPlace{148, 333, 62, 18};
constexpr Place kDiscardPlace{212, 353, 19, 36};
constexpr Place kLockInfoPlace{36, 145, 32, 32};
constexpr Place kRecipeBookPlace{42, 373, 100, 18};
constexpr Place kPersonalShopPlace{148, 353, 62, 18};
constexpr Place kClosePlace{161, 372, 49, 18};
constexpr std::int32_t kWornWidth = 29;
// Worn cells are 29 by 30, smaller than the 32-pixel bag cells, so the two kinds need separate
// sizes in layoutButtons.
constexpr std::int32_t kWornHeight = 30;
constexpr std::int32_t kCellSize = 32;
// Distance from one bag cell to the next: 32 pixels of cell and a gap of 3. The grid and the bag
// buttons both use it, so a change here moves icons and hit areas together.
constexpr std::int32_t kCellPitch = 35;
constexpr std::int32_t kBagLeft = 38;
constexpr std::int32_t kBagTop = 193;
// The grid that draws the bag icons starts one pixel below kBagTop, where the hit areas and
// overlays of the bag cells start.
constexpr std::int32_t kGridTop = 194;
constexpr std::int32_t kBarX = 216;
constexpr std::int32_t kBarTop = 193;
constexpr std::int32_t kBarBottom = 316;
// Added to a bag cell's corner to form the screen position sent with hostItemAction; half the side
// of the 30-pixel overlay box.
constexpr std::int32_t kIconCentre = 15;

// Ties a worn position to the equipCode it takes and to its place in the window.
struct WornSlot {
    int equipCode;
    std::int32_t x, y;
};
// The index j is the player slot less 4, so the order of entries is fixed by the slot numbers and
// not by the codes: entry 1 (code 102) is slot 5, the weapon; entry 5 (code 105) is slot 9, the
// gloves; entry 9 (code 109) is slot 13.
constexpr WornSlot kWornSlots[InventoryWindow::kWornSlotCount] = {
    {101, 119, 26}, {102, 79, 67},  {103, 119, 67}, {104, 159, 67},  {107, 39, 107},
    {105, 79, 107}, {106, 119, 107}, {111, 159, 107}, {108, 198, 107}, {109, 119, 147},
};

// These are player slot numbers for playerSlot, not indexes into kWornSlots, which are 4 lower.
constexpr int kWeaponSlot = 5;
constexpr int kGloveSlot = 9;
constexpr int kFirstTakeOffSlot = 14;  // slots below are quick or worn slots
constexpr int kShoesSlot = 13;        // the discard button's target slot

// Requirement rows by series (0..64); 0 for none.
constexpr int kSeriesCount = 65;
// Rows run from 0 to 47. A row number added to kSeriesRows needs an entry at that position in
// kRequirements, or canEquipItem's range test skips its requirements.
constexpr int kRequirementRows = 48;
// Splits the requirement rows: up to 13 the limit caps the worn weapon's tier, above 13 it is the
// lowest glove tier needed.
constexpr int kLastGloveRow = 13;
// Rows 38 to 41, reached by series 26, 27, 28 and 58, are refused while another mask in the bag is
// locked.
constexpr int kFirstMaskLockRow = 38;
constexpr int kLastMaskLockRow = 41;

// Pairs an item category with a number, which is a requirement row in the first table below and a
// tier in the other two.
struct SeriesRow {
    int series, row;
};
// The row numbers are indexes into kRequirements, so series 13 leads to row 27 and through it to
// level 33 and glove tier 2. A series absent from this table has no level, weapon or glove
// requirement.
constexpr SeriesRow kSeriesRows[] = {
    {34, 1},  {35, 2},  {36, 3},  {38, 4},  {40, 5},  {42, 6},  {44, 7},  {46, 8},  {48, 9},
    {50, 10}, {52, 11}, {57, 12}, {54, 13}, {37, 15}, {39, 16}, {41, 17}, {43, 18}, {45, 19},
    {47, 20}, {49, 21}, {51, 22}, {53, 23}, {55, 25}, {13, 27}, {14, 28}, {15, 29}, {17, 30},
    {18, 31}, {19, 32}, {20, 33}, {22, 34}, {23, 35}, {24, 36}, {25, 37}, {26, 38}, {27, 39},
    {28, 40}, {58, 41}, {59, 42}, {60, 43}, {61, 44}, {62, 45}, {63, 46}, {64, 47},
};
// Different series may share a tier: 17 and 22 are both tier 5. Higher tiers demand more of the
// gloves and are what the weapon caps of rows 1 to 13 are compared with.
constexpr SeriesRow kWeaponTiers[] = {
    {16, 1}, {13, 2}, {14, 3}, {15, 4},  {17, 5},  {22, 5}, {18, 6},
    {23, 6}, {19, 7}, {24, 7}, {20, 8}, {25, 8}, {26, 9}, {27, 10}, {28, 11},
};
// Tiers don't follow the series numbers to the end: series 57 is tier 11, while 54 is tier 12.
constexpr SeriesRow kGloveTiers[] = {
    {35, 1}, {36, 2}, {38, 3}, {40, 4}, {42, 5},  {44, 6},
    {46, 7}, {48, 8}, {50, 9}, {52, 10}, {57, 11}, {54, 12},
};

// Returns the number paired with the item's category, or -1 for an id of 0 or less, a category
// outside 1..64, or one not listed. Callers lean on -1 being below every listed tier: an empty
// weapon slot passes any weapon cap, and empty gloves fail a limit of 1 or more.
int lookUpSeries(const SeriesRow* table, std::size_t count, int itemId) {
    const int series = itemCategory(itemId);
    if (itemId <= 0 || series <= 0 || series >= kSeriesCount) return -1;
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].series == series) return table[i].row;
    }
    return -1;
}

// One row of conditions for wearing an item. Which comparison limit takes part in depends on the
// row number, not on anything stored here.
struct Requirement {
    // Tells an empty row from one whose level is 0; an empty row sends canEquipItem on to the
    // manuals.
    bool present;
    std::int32_t level;
    // A value of 9999 as a weapon cap, or -9999 as a glove minimum, lies outside all tiers and so
    // switches that comparison off, leaving the level as the sole condition.
    std::int32_t limit;
    // Item named in the notice when the gloves are too weak. It counts from 1 while itemName is
    // given one less, so 719 is looked up as 718.
    int namedItem;
};
constexpr Requirement kNone{false, 0, 0, 0};
// The item may be left out where no name is needed, since it is read solely when the glove
// comparison fails.
constexpr Requirement req(std::int32_t level, std::int32_t limit, int item = 0) {
    return {true, level, limit, item};
}
// Position in the table is the row number. Gloves of series 36 use row 3, req(33, 2): at level 33
// with a series 14 weapon on, its tier 3 exceeds 2 and they are refused. A series 20 weapon uses
// row 33, req(70, 5, 116): level 70 and gloves of at least tier 5, which is series 42.
constexpr Requirement kRequirements[kRequirementRows] = {
    kNone,              req(0, 1),          req(0, 1),          req(33, 2),
    req(50, 4),         req(60, 4),         req(0, 9999),       req(60, 9999),
    req(65, 9999),      req(70, 9999),      req(0, 9999),       req(70, 9999),
    req(0, 9999),       req(80, 9999),      kNone,              req(33, -9999),
    req(50, -9999),     req(60, -9999),     req(0, -9999),      req(60, -9999),
    req(65, -9999),     req(70, -9999),     req(0, -9999),      req(70, -9999),
    req(0, 9999),       req(80, -9999),     kNone,              req(33, 2, 719),
    req(50, 3, 728),    req(60, 3, 728),    req(55, 5, 116),    req(60, 5, 116),
    req(65, 5, 116),    req(70, 5, 116),    req(55, 5, 116),    req(60, 5, 116),
    req(65, 5, 116),    req(70, 5, 116),    req(70, 5, 116),    req(75, 5, 116),
    req(80, 5, 116),    req(48, -9999),     req(48, -9999),     req(48, -9999),
    req(50, -9999),     req(50, -9999),     kNone,              req(50, -9999),
};

// Manuals: row j (a mastery level) of eight ids, one per mastery kind, and the grade needed.
constexpr int kFirstManualRow = 4;
// Column number plus 1 is the kind compared with masteryGroupKind, so the order of the columns
// carries meaning.
constexpr int kManualKinds = 8;
struct ManualRow {
    int ids[kManualKinds];
    std::uint8_t minimum;
};
// Id 297 sits in row 1, column 1: it needs a mastery group of kind 2 whose grade at level 4 + 1 =
// 5 is at least 1. The columns are not in id order: 296 comes before 286.
constexpr ManualRow kManualRows[] = {
    {{276, 296, 286, 306, 316, 326, 336, 346}, 3},
    {{277, 297, 287, 307, 317, 327, 337, 347}, 1},
    {{278, 298, 288, 308, 318, 328, 338, 348}, 3},
    {{279, 299, 289, 309, 319, 329, 339, 349}, 1},
    {{280, 300, 290, 310, 320, 330, 340, 350}, 4},
    {{281, 301, 291, 311, 321, 331, 341, 351}, 3},
};

// Items dropped on a worn slot act on the worn item instead of being worn.
constexpr int kWornItemTools[] = {266, 267, 495, 992, 993, 2675, 3457, 3458, 3459, 3460, 3462};

// Item ids with a rule of their own when used.
constexpr int kMaskQuestionItem = 262;
constexpr int kRecipeTool = 357;
// The four password items must stay consecutive from 2805 to 2808, because itemUseRules covers
// them with one range from kStorageLock to kBagKey.
constexpr int kStorageLock = 2805;
constexpr int kBagLock = 2806;
constexpr int kStorageKey = 2807;
constexpr int kBagKey = 2808;
constexpr int kTwoChoiceMask = 2815;
// Used as both ends of one rule range together with kEffectItemOff, so the two ids must stay
// neighbours.
constexpr int kEffectItemOn = 3093;
constexpr int kEffectItemOff = 3094;
constexpr int kFreeTool = 3116;
constexpr int kClosingTool = 3124;
constexpr int kPartyItemA = 3117;
constexpr int kPartyItemB = 3417;
constexpr int kAttributeItem = 3393;
constexpr std::int16_t kToolLevel = 65;
// Inclusive bound for the bag lock: a standing of -1250 is refused, -1249 is accepted.
constexpr std::int16_t kLowestStanding = -1250;
constexpr std::uint8_t kMaskBlockedFlag = 0x40;
// The cast yields -128, whose sign extension sets the upper bits too; combined with a single byte,
// the result is nonzero exactly when the byte's top bit is set.
constexpr std::int8_t kItemUseBit = static_cast<std::int8_t>(0x80);
constexpr std::uint8_t kPersonalShopOpenMode = 2;

// The array length is deduced, so ids can be added to a table without keeping a count beside it.
template <std::size_t N>
bool isOneOf(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Wraps the record bound at the moment of the call, so a caller sees a changed binding the next
// time it asks.
CharacterExtendedRecord playerExt() { return CharacterExtendedRecord(hostBindings().playerExt); }
bool specialEffectActive() {
    return SpecialEffectRecord(hostBindings().specialEffect).active() != 0;
}
bool masksBlocked() { return (player().flags() & kMaskBlockedFlag) != 0; }

void place(Button& b, std::int32_t originX, std::int32_t originY, const Place& p) {
    b.setRect(originX + p.x, originY + p.y, p.w, p.h);
}

// True just in the frame where the left button goes from down to up, which makes one release cause
// one drop.
bool released(const InputState& in) { return in.prevLeftDown != 0 && in.leftDown == 0; }

template <typename Dialog>
Dialog* findDialog(const WindowManager* manager) {
    // The cast is unchecked and relies on the window registered under Dialog::kWindowId being of
    // that type. A missing manager or window gives null, which callers must test.
    return manager != nullptr ? static_cast<Dialog*>(manager->findWindow(Dialog::kWindowId))
                              : nullptr;
}

}  // namespace

// The grid receives its cell geometry here, once; its position, slots and enabled parts are set
// again in each drawFrame.
InventoryWindow::InventoryWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), grid_(this) {
    // The full pitch of 35 and not the visible 32, so that the grid's columns and rows step
    // exactly as bagCellX and bagCellY do.
    grid_.cellWidth = kCellPitch;
    grid_.rowHeight = kCellPitch;
    grid_.columns = kBagColumns;
    grid_.visibleRows = kBagVisibleRows;
    grid_.setItemCount(kBagItemCount);
}

InventoryWindow::~InventoryWindow() = default;

// j counts worn positions from 0, so j = 1 with code 102 is true. A j outside the table is
// answered with false instead of reading past it.
bool InventoryWindow::isEquipSlotCode(int j, int equipCode) {
    return j >= 0 && j < kWornSlotCount && kWornSlots[j].equipCode == equipCode;
}

// Gives a row of kRequirements, or -1 when the item's category has none.
int InventoryWindow::equipRequirementIndex(int itemId) {
    return lookUpSeries(kSeriesRows, std::size(kSeriesRows), itemId);
}

int InventoryWindow::weaponTier(int itemId) {
    return lookUpSeries(kWeaponTiers, std::size(kWeaponTiers), itemId);
}

int InventoryWindow::gloveTier(int itemId) {
    return lookUpSeries(kGloveTiers, std::size(kGloveTiers), itemId);
}

// An index outside the array yields the nearest button, so the returned reference refers to an
// existing element.
const Button& InventoryWindow::wornButton(int j) const {
    return wornButtons_[std::clamp(j, 0, kWornSlotCount - 1)];
}

const Button& InventoryWindow::bagButton(int k) const {
    return bagButtons_[std::clamp(k, 0, kBagCellCount - 1)];
}

// Null without a model or for an index outside the player's array. Nearly all slot access here
// goes through this, which lets the window draw and track its buttons before a model is attached.
ItemSlot* InventoryWindow::playerSlot(int i) const {
    return inventoryModel_ != nullptr ? inventoryModel_->slot(InventoryModel::SlotArray::Player, i)
                                      : nullptr;
}

std::span<const ItemSlot> InventoryWindow::playerSlots() const {
    if (inventoryModel_ == nullptr) return {};
    const InventoryModel& model = *inventoryModel_;
    return model.slots(InventoryModel::SlotArray::Player);
}

MessageBoxWindow* InventoryWindow::messageBox() const {
    return MessageBoxWindow::find(windowManager_);
}

// The given slot is left out of the search, so a mask in use doesn't block its own removal.
// Passing a number below the bag, such as 0, leaves out nothing.
bool InventoryWindow::anotherMaskInUse(int slot) const {
    return hasOtherLockedMask(masks_, playerSlots(), slot);
}

// Maps a visible cell to a player slot: unscrolled, cell 0 is slot 15, and each scrolled row adds
// kBagColumns. A cell number thus stops naming the same slot once the bag scrolls, which is why
// questions store the slot as well as the cell.
std::int32_t InventoryWindow::bagCellSlot(int k) const {
    return InventoryModel::kFirstBagSlot + kBagColumns * grid_.firstRow + k;
}

// With x_ at 100, a cell in column 2 starts at 100 + 38 + 2 * 35 = 208.
std::int32_t InventoryWindow::bagCellX(int k) const {
    // k comes from the message box's item data on an answer: kept in 32 bits however large.
    const std::int64_t column = k % kBagColumns;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(x_) + kBagLeft +
                                     kCellPitch * column);
}

// The sum is formed in 64 bits because the row of a very large k times 35 may exceed 32 bits,
// where signed overflow would be undefined; the final cast keeps the low 32 bits.
std::int32_t InventoryWindow::bagCellY(int k) const {
    const std::int64_t row = k / kBagColumns;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(y_) + kBagTop + kCellPitch * row);
}

std::int32_t InventoryWindow::wornSlotX(int j) const {
    return x_ + kWornSlots[std::clamp(j, 0, kWornSlotCount - 1)].x;
}

std::int32_t InventoryWindow::wornSlotY(int j) const {
    return y_ + kWornSlots[std::clamp(j, 0, kWornSlotCount - 1)].y;
}

void InventoryWindow::notice(unsigned textId, ColorRef colour) {
    notice(messageText(textId), colour);
}

void InventoryWindow::notice(const char* text, ColorRef colour) {
    postCentreNotice(text, colour);
}

// Returns 1 if the item may be worn or used, else 0 after posting the reason; the mask refusal
// alone is silent. The slot serves to exclude the item itself from the mask search. Callers should
// run it when the player really acts, since a failing call puts a notice on screen.
std::int32_t InventoryWindow::canEquipItem(int itemId, int slot) {
    const int row = equipRequirementIndex(itemId);
    if (row >= kFirstMaskLockRow && row <= kLastMaskLockRow && anotherMaskInUse(slot)) return 0;

    // Row 0 and -1 both mean no requirement. Series 63 maps to row 46, which is an empty row, so
    // it passes this block and is judged by the manual search below.
    if (row > 0 && row < kRequirementRows && kRequirements[row].present) {
        const Requirement& r = kRequirements[row];
        const std::int32_t level = player().levelSigned();
        if (level < r.level) {
            notice(kLevelTooLowText, kRed);
            return 0;
        }
        // A row with requirements is decided inside this block, on either side of the split, so
        // such an item isn't looked up among the manuals.
        if (row <= kLastGloveRow) {
            const ItemSlot* weapon = playerSlot(kWeaponSlot);
            // A missing or empty weapon slot counts as item 0, tier -1, which is below every cap
            // and lets the gloves on.
            if (weaponTier(weapon != nullptr ? weapon->itemId() : 0) > r.limit) {
                notice(kWeaponTooStrongText, kRed);
                return 0;
            }
            return 1;
        }
        const ItemSlot* gloves = playerSlot(kGloveSlot);
        // Without gloves the tier is -1: enough for a limit of -9999, too low for the limits of 2
        // to 5 in the weapon rows.
        if (gloveTier(gloves != nullptr ? gloves->itemId() : 0) >= r.limit) return 1;
        char text[kTextLineBytes];
        formatText(text, messageText(kNeedsGlovesText), {itemName(r.namedItem - 1)});
        notice(text, kRed);
        return 0;
    }

    // Looks for the item among the manuals; the row gives the mastery level and the column the
    // mastery kind. Id 276 needs a group of kind 1 with grade 3 at level 4, so grade 2 is refused
    // with the level text.
    for (std::size_t j = 0; j < std::size(kManualRows); ++j) {
        const ManualRow& manual = kManualRows[j];
        for (int kind = 0; kind < kManualKinds; ++kind) {
            if (manual.ids[kind] != itemId) continue;
            const CharacterExtendedRecord ext = playerExt();
            // Finds which of the player's groups has the manual's kind. It stays -1 when none has,
            // and the test below must precede masteryGrade, which takes the group as an index.
            int group = -1;
            for (int c = 0; c < CharacterExtendedRecord::kMasteryGroups; ++c) {
                if (ext.masteryGroupKind(c) == kind + 1) {
                    group = c;
                    break;
                }
            }
            if (group < 0) {
                notice(kNoMasteryKindText, kRed);
                return 0;
            }
            const std::uint8_t grade =
                ext.masteryGrade(group, kFirstManualRow + static_cast<int>(j));
            // Tested before the minimum because 0 is also below it; the other order would post the
            // level text for a mastery without any grade.
            if (grade == 0) {
                notice(kNoMasteryGradeText, kRed);
                return 0;
            }
            if (grade < manual.minimum) {
                notice(kLevelTooLowText, kRed);
                return 0;
            }
            return 1;
        }
    }
    // Items found in neither table have no condition here.
    return 1;
}

// Stops the player from removing an item of rows 1 to 13 while the worn weapon is of tier 2 or
// more: with a series 13 weapon on, series 36 gloves stay. Tier 1 and an empty weapon slot let it
// go.
std::int32_t InventoryWindow::canTakeOffItem(int itemId, [[maybe_unused]] int targetId) {
    const int row = equipRequirementIndex(itemId);
    if (row >= 1 && row <= kLastGloveRow) {
        const ItemSlot* weapon = playerSlot(kWeaponSlot);
        if (weaponTier(weapon != nullptr ? weapon->itemId() : 0) >= 2) {
            notice(kWeaponTooStrongText, kRed);
            return 0;
        }
    }
    return 1;
}

// Carries out a confirmed put-on or take-off. Value 1 of the box is the player slot and value 2
// the cell it was shown in, as stored by askAboutMask.
void InventoryWindow::answerMaskQuestion(const MessageBoxWindow& box) {
    const std::int32_t s = box.value(1);
    const std::int32_t k = box.value(2);
    // The box's data may have been written by another opener since: only a bag slot counts.
    if (s < InventoryModel::kFirstBagSlot || s > InventoryModel::kLastBagSlot) return;
    ItemSlot* slot = playerSlot(s);
    if (slot == nullptr) return;
    // The block applies to putting on: a mask already locked may still be taken off while masks
    // are blocked.
    if (!slot->isLocked() && masksBlocked()) return;
    // A toggle serves both answers: it locks a mask being put on and unlocks one being taken off.
    // The local flag changes at once, before the host is told.
    slot->changeSlotFlags(ItemSlot::kToggleFlags, ItemSlot::kLocked);
    lastMaskSlot_ = s;
    hostcall::hostItemAction(InventoryModel::kPlayerKind, s, bagCellX(k) + kIconCentre,
                             bagCellY(k) + kIconCentre);
}

// Picks up answers to questions asked in earlier frames. A visible message box takes precedence,
// and the two-choice dialog isn't looked at until that box is gone.
void InventoryWindow::applyInventoryAnswer() {
    MessageBoxWindow* box = messageBox();
    if (box != nullptr && box->visible() != 0) {
        // A box that has lost the front is closed, yet its result is still read below, so an
        // answer given in that same frame counts.
        if (box->frontRequest() == 0) box->setShown(kClosed, 0);
        if (box->result() != MessageBoxWindow::kFirstButton) return;
        // The box is shared between openers, so the sub kind decides what its values mean; an
        // answer of another sub kind is left alone.
        if (box->subKind() == kSubKindMaskQuestion) {
            answerMaskQuestion(*box);
        } else if (box->subKind() == kSubKindDiscard) {
            // Only while the slot still holds the piece asked about: a refresh may have taken it,
            // or put another piece of the item, with other options, there.
            const ItemSlot* slot = playerSlot(box->value(1));
            if (slot != nullptr && !slot->isEmpty() && slot->itemId() == box->value(2) &&
                (windowManager_ == nullptr || ItemDrag::stillPicked(*windowManager_, slot))) {
                hostcall::hostInventoryItemActionB(InventoryModel::kPlayerKind, box->value(1),
                                                   box->value(2), box->value(3));
            }
        }
        return;
    }
    TwoChoiceDialog* choice = findDialog<TwoChoiceDialog>(windowManager_);
    // The dialog is shared as well: its tag must show that the question came from this window, or
    // pendingMaskSlot_ would be used for someone else's answer.
    if (choice == nullptr || choice->visible() == 0 ||
        choice->openerTag() != TwoChoiceDialog::kInventoryTag)
        return;
    if (choice->frontRequest() == 0) choice->setShown(kClosed, 0);
    // A result of 0 counts as no choice. The mask block is tested again because it may have begun
    // while the dialog was open.
    if (choice->answered() != 1 || masksBlocked() || choice->result() == 0) return;
    ItemSlot* slot = playerSlot(pendingMaskSlot_);
    if (slot == nullptr) return;
    slot->changeSlotFlags(ItemSlot::kToggleFlags, ItemSlot::kLocked);
    lastMaskSlot_ = pendingMaskSlot_;
    // Here the third argument carries the chosen option, where the other mask path passes a screen
    // position.
    hostcall::hostItemAction(InventoryModel::kPlayerKind, pendingMaskSlot_, choice->result(), 0);
}

// Runs each frame before any tracking, because the buttons hold screen coordinates and must follow
// the window's x_ and y_. Scrolling doesn't move the bag buttons; it changes which slot
// bagCellSlot gives them.
void InventoryWindow::layoutButtons() {
    place(premiumShopButton_, x_, y_, kPremiumShopPlace);
    place(discardButton_, x_, y_, kDiscardPlace);
    place(lockInfoButton_, x_, y_, kLockInfoPlace);
    place(recipeBookButton_, x_, y_, kRecipeBookPlace);
    place(personalShopButton_, x_, y_, kPersonalShopPlace);
    place(closeButton_, x_, y_, kClosePlace);
    for (int j = 0; j < kWornSlotCount; ++j) {
        wornButtons_[j].setRect(x_ + kWornSlots[j].x, y_ + kWornSlots[j].y, kWornWidth,
                                kWornHeight);
    }
    for (int k = 0; k < kBagCellCount; ++k) {
        bagButtons_[k].setRect(bagCellX(k), bagCellY(k), kCellSize, kCellSize);
    }
}

void InventoryWindow::drawMoney(Renderer* renderer) {
    if (renderer == nullptr) return;
    if (SecondPasswordWindow::hasPasswordFlag(0) != 0) {
        renderer->addSprite(x_ + 29, y_ + 13, renderer->imageSlot(kBagLockedSlot), nullptr);
    }
    renderer->addSprite(x_ + 34, y_ + 332, renderer->imageSlot(kMoneyFrameSlot), nullptr);
    const std::int32_t premium =
        hostcall::hostRequest(kPremiumRequest, kPremiumBalance, 0, 0, 0);
    // Both amounts use the anchor x + 139 with right alignment, so their last digits line up
    // however long the numbers are.
    renderer->addText(x_ + 139, y_ + 336, formatThousands(static_cast<std::uint32_t>(premium)),
                      kTextHeight, kWhite, kAlignRight);
    renderer->addText(x_ + 139, y_ + 356, formatThousands(hostBindings().availableMoney()),
                      kTextHeight, kWhite, kAlignRight);
}

// Marks a cell dark (dragged, busy or locked) or red (worn out), from an image when
// iconOverlayFlag is set and otherwise as a translucent box. The red image is placed one pixel
// higher than the dark one.
void InventoryWindow::drawOverlay(Renderer* renderer, std::int32_t x, std::int32_t y,
                                  bool red) const {
    if (renderer == nullptr) return;
    if (moduleValues().iconOverlayFlag != 0) {
        if (red) {
            renderer->addSprite(x, y - 1, renderer->imageSlot(kOverlaySlot), &kRedCell);
        } else {
            renderer->addSprite(x, y, renderer->imageSlot(kOverlaySlot), &kDarkCell);
        }
        return;
    }
    renderer->addBox(x, y, &kOverlayBox, red ? kRedColour : kDarkColour,
                     red ? kRedAlpha : kDarkAlpha);
}

// Tracking comes before the renderer tests, so the button still works in a call without a
// renderer.
void InventoryWindow::drawCloseButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(closeButton_, in.mouseX, in.mouseY, in.leftDown);
    DisplaySurface* skin = renderer != nullptr ? renderer->imageSlot(kCloseButtonSlot) : nullptr;
    if (state == Button::kPressed) {
        if (renderer != nullptr) {
            renderer->addSprite(closeButton_.x, closeButton_.y, skin, &kClosePressed);
        }
        // A press on a button must not also move the window; the other handlers cancel the window
        // drag for the same reason.
        setDragging(0);
    } else if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    } else if (renderer != nullptr) {
        renderer->addSprite(closeButton_.x, closeButton_.y, skin, &kCloseNormal);
    }
}

void InventoryWindow::startDrag(ItemSlot& slot) {
    if (windowManager_ == nullptr) return;
    ItemDrag::beginItemDrag(*windowManager_, &slot, InventoryModel::kPlayerKind);
    // The press drags the item, not the window: a window following the mouse would carry the
    // cell along and every release would land on the slot the drag came from.
    setDragging(0);
}

// Draws the ten worn positions and starts drags from them. Its tracking also sets the button
// states that dropOnRelease later reads to find the slot under the mouse.
void InventoryWindow::drawWornSlots(Renderer* renderer) {
    const InputState& in = inputState();
    for (int j = 0; j < kWornSlotCount; ++j) {
        Button& button = wornButtons_[j];
        ItemSlot* slot = playerSlot(InventoryModel::kFirstWornSlot + j);
        if (slot != nullptr && renderer != nullptr) {
            slot->drawSlotIconWithAmount(*renderer, button.x, button.y);
            if (slot->dragged() != 0) drawOverlay(renderer, button.x, button.y, false);
            const int maxDurability = ItemTable::instance().record(slot->itemId()).maxDurability();
            // Both sides are compared in whole hundreds: a maximum of 250 with 99 left gives 2 and
            // 0, so the slot turns red, while 100 left does not. A maximum below 100 gives no
            // mark.
            if (maxDurability / 100 != 0 && slot->durabilityOrOptions() / 100 == 0) {
                drawOverlay(renderer, button.x, button.y, true);
            }
        }
        // Tracked with the right button, which leaves the left button free to start an item drag.
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.rightDown);
        if (state == Button::kIdle) continue;
        if (state == Button::kPressed || state == Button::kClicked) setDragging(0);
        if (slot == nullptr || slot->isEmpty()) continue;
        if (in.leftPressed()) startDrag(*slot);
        if (renderer != nullptr) slot->drawSlotTooltip(*renderer, button.x, button.y);
    }
}

// The grid has already drawn the icons; this adds overlays, uses, drags and tooltips on top of
// them.
void InventoryWindow::drawBagCells(Renderer* renderer) {
    const InputState& in = inputState();
    for (int k = 0; k < kBagCellCount; ++k) {
        Button& button = bagButtons_[k];
        ItemSlot* slot = playerSlot(bagCellSlot(k));
        // A locked slot is one in use, such as a worn mask or the tool of an open combination
        // window, and is darkened like one being dragged.
        if (slot != nullptr && (slot->dragged() != 0 || slot->isBusy() || slot->isLocked())) {
            drawOverlay(renderer, button.x, button.y, false);
        }
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.rightDown);
        if (state == Button::kIdle) continue;
        const bool filled = slot != nullptr && !slot->isEmpty();
        // A click here is a right click. After a use the cell is finished for this frame, since
        // useItem may have opened a window or changed the slot.
        if (state == Button::kClicked && filled) {
            useItem(renderer, *slot, k);
            continue;
        }
        if (state == Button::kPressed) setDragging(0);
        if (!filled) continue;
        if (in.leftPressed()) startDrag(*slot);
        if (renderer != nullptr) slot->drawSlotTooltip(*renderer, button.x, button.y);
    }
}

// Ends an item drag on the first target under the mouse: bag cells, then worn slots, then the
// discard button. It must run after drawWornSlots in the frame, as it relies on the states tracked
// there.
void InventoryWindow::dropOnRelease() {
    if (windowManager_ == nullptr || inventoryModel_ == nullptr) return;
    WindowManager& manager = *windowManager_;
    const InputState& in = inputState();
    if (manager.itemDrag().dragging == 0 || !released(in)) return;
    // The rules below read the item the drag holds, not what a refresh has put in its place.
    const ItemSlot* source = ItemDrag::draggedItem(manager);
    if (source == nullptr) return;
    const ItemSlot& dragged = *source;
    const int id = dragged.itemId();

    // Bag cells take drops whether or not the window is in front.
    for (int k = 0; k < kBagCellCount; ++k) {
        // Asks for the mouse position directly because the tracked state depends on the button
        // being enabled, which happens just in front.
        if (!mouseOverButton(bagButtons_[k])) continue;
        ItemSlot* target = playerSlot(bagCellSlot(k));
        if (target == nullptr) return;
        // A full bag refuses the drop, even for an item that is already in the bag.
        const bool full = inventoryModel_->isContainerFull(InventoryModel::kPlayerKind) != 0;
        // From slot 14 upward nothing worn is being removed, so the check for taking off is
        // skipped. Lower numbers must pass it first, and its refusal posts its own notice.
        if (dragged.index() >= kFirstTakeOffSlot) {
            if (!full) ItemDrag::dropItem(manager, target, InventoryModel::kPlayerKind);
        } else if (canTakeOffItem(id, target->itemId()) == 1 && !full) {
            ItemDrag::dropItem(manager, target, InventoryModel::kPlayerKind);
        }
        // Leaves even when the drop was refused: one release is tried on one target.
        return;
    }

    for (int j = 0; j < kWornSlotCount; ++j) {
        if (wornButtons_[j].state == Button::kIdle) continue;
        ItemSlot* target = playerSlot(InventoryModel::kFirstWornSlot + j);
        if (target == nullptr) return;
        const int equipCode = ItemTable::instance().record(id).equipCode();
        // The order matters: canEquipItem comes last, so its notices don't appear for tools, for
        // items the service accepts, or for an item whose code doesn't fit this slot. Slot 0 is
        // passed so that no bag slot is exempt from the mask search.
        if (isOneOf(kWornItemTools, id) ||
            requestItemService(hostCallbacks(), kWornItemService, id) != 0 ||
            (isEquipSlotCode(j, equipCode) && canEquipItem(id, 0) == 1)) {
            ItemDrag::dropItem(manager, target, InventoryModel::kPlayerKind);
        }
        return;
    }

    if (discardButton_.enabled != 0 && mouseOverButton(discardButton_)) {
        // The discard kind has no slots of its own, so a player slot is handed over to fill the
        // target argument.
        ItemDrag::dropItem(manager, playerSlot(kShoesSlot), InventoryModel::kDiscardKind);
    }
}

// The host is asked each frame; while it answers nonzero the button is neither drawn nor tracked
// and can't be clicked.
void InventoryWindow::drawPremiumShopButton(Renderer* renderer) {
    if (hostcall::hostRequest(kPremiumRequest, kPremiumShopHidden, 0, 0, 0) != 0) return;
    const InputState& in = inputState();
    const std::int32_t state = trackButton(premiumShopButton_, in.mouseX, in.mouseY, in.leftDown);
    DisplaySurface* skin = renderer != nullptr ? renderer->imageSlot(kShopButtonsSlot) : nullptr;
    if (state == Button::kPressed) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(premiumShopButton_.x, premiumShopButton_.y, skin,
                            state == Button::kPressed ? &kPremiumPressed : &kPremiumNormal);
    }
    if (state == Button::kClicked) {
        playClickSound();
        hostcall::hostRequest(kPremiumRequest, kPremiumShopOpen, 0, 0, 0);
    }
}

// Tracked before the test for being enabled, because a disabled button still needs its hover state
// to show the explaining text.
void InventoryWindow::drawPersonalShopButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(personalShopButton_, in.mouseX, in.mouseY, in.leftDown);
    if (PersonalShopWindow::isShopButtonEnabled(0) == 1) {
        const bool pressed = state == Button::kPressed;
        if (renderer != nullptr) {
            renderer->addSprite(personalShopButton_.x, personalShopButton_.y,
                                renderer->imageSlot(kShopButtonSlot),
                                pressed ? &kShopButtonPressedCell : &kShopButtonCell);
        }
        if (pressed) setDragging(0);
        if (state == Button::kClicked) {
            playClickSound();
            const WindowBase* shop = windowManager_ != nullptr
                                         ? windowManager_->findWindow(windowid::kPersonalShopWindow)
                                         : nullptr;
            // The host is asked to open the shop just when its window isn't already visible, so
            // repeated clicks don't send repeated requests.
            if (shop == nullptr || shop->visible() == 0) hostcall::hostOpenPersonalShop(0);
        }
        return;
    }
    if (state == Button::kHover && renderer != nullptr) {
        renderer->addOutlinedText(personalShopButton_.x + 5, personalShopButton_.y - 10,
                                  messageText(kShopDisabledText), kTextHeight, kHintColour, kBlack,
                                  kAlignCentre);
    }
}

void InventoryWindow::drawRecipeBookButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(recipeBookButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kClicked) {
        playClickSound();
        if (windowManager_ != nullptr) windowManager_->toggleWindow(windowid::kRecipeBookWindow);
    }
    // The click frame draws the pressed picture too; at rest and on hover this method draws no
    // picture for the button.
    if (state == Button::kPressed || state == Button::kClicked) {
        if (renderer != nullptr) {
            renderer->addSprite(recipeBookButton_.x, recipeBookButton_.y,
                                renderer->imageSlot(kRecipeBookPressedSlot), nullptr);
        }
        setDragging(0);
    }
    if (state != Button::kIdle && renderer != nullptr) {
        renderer->addOutlinedText(recipeBookButton_.x + 50, recipeBookButton_.y - 10,
                                  messageText(kRecipeBookText), kTextHeight, kWhite, kBlack,
                                  kAlignCentre);
    }
}

// Reacts to hovering alone; a click on this area does nothing.
void InventoryWindow::drawLockInfo(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(lockInfoButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state != Button::kHover || renderer == nullptr) return;
    if (SecondPasswordWindow::hasPasswordFlag(0) != 0) {
        renderer->addOutlinedText(lockInfoButton_.x + 16, lockInfoButton_.y - 13,
                                  messageText(kBagLockedText), kTextHeight, kHintColour, kBlack,
                                  kAlignCentre);
        return;
    }
    // The multi-line text starts 15 pixels higher than the single-line one above, leaving room for
    // the extra line.
    renderer->addOutlinedLines(lockInfoButton_.x + 16, lockInfoButton_.y - 28,
                               messageText(kBagUnlockedText), kTextHeight, kHintColour, kBlack,
                               kAlignCentre, 2, 14);
}

// Handles one frame and returns 0 without tracking anything when the background isn't drawn.
// Layout and enabling come first, because every later step tests the mouse against those buttons.
std::int32_t InventoryWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    layoutButtons();
    drawMoney(renderer);

    // Buttons respond while the window has the front. Bag cells still take drops behind other
    // windows, as dropOnRelease tests the mouse itself.
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    for (Button* b : {&premiumShopButton_, &discardButton_, &lockInfoButton_, &recipeBookButton_,
                      &personalShopButton_, &closeButton_}) {
        b->enabled = front;
    }
    for (Button& b : wornButtons_) b.enabled = front;
    for (Button& b : bagButtons_) b.enabled = front;
    grid_.arrowsOn = front;
    grid_.trackArea.enabled = front;
    grid_.thumb.enabled = front;
    drawFrontMark(renderer, kFrontMarkSlot, 100, 3);
    drawSprite(renderer, x_, y_ + 8, kSideStripSlot, &kSideStripCell);

    drawCloseButton(renderer);
    drawWornSlots(renderer);

    grid_.x = x_ + kBagLeft;
    grid_.y = y_ + kGridTop;
    grid_.setBarPosition(x_ + kBarX, y_ + kBarTop, x_ + kBarX, y_ + kBarBottom);
    ItemSlot* firstBagSlot = playerSlot(InventoryModel::kFirstBagSlot);
    // The grid is given the address of slot 15, so its item 0 is the first bag slot and it relies
    // on the slots being contiguous. Without a model the pointer is null.
    grid_.slots = firstBagSlot;
    grid_.drawItemSlots(renderer, 1);

    // Answers are read before the bag cells, so a question raised by a click in this frame is
    // answered in a later one.
    applyInventoryAnswer();
    drawBagCells(renderer);
    dropOnRelease();
    drawPremiumShopButton(renderer);
    drawPersonalShopButton(renderer);
    drawRecipeBookButton(renderer);
    drawLockInfo(renderer);
    return 1;
}

// Entry point for a right click. It refuses a busy slot and any use while the player's shop is in
// mode 2 with kind 0; then the first rule whose range holds the id decides, and generalUse takes
// the rest.
void InventoryWindow::useItem(Renderer* renderer, ItemSlot& slot, int k) {
    if (slot.isBusy()) return;
    const GameStateBlock state(hostBindings().gameState);
    if (state.personalShopMode() == kPersonalShopOpenMode && state.personalShopKind() == 0) return;
    const int id = slot.itemId();
    for (const ItemUseRule& rule : itemUseRules()) {
        if (id < rule.first || id > rule.last) continue;
        if (rule.use != nullptr) (this->*rule.use)(renderer, slot, k, id);
        return;
    }
    generalUse(slot, k, id);
}

// Both ends of a range are inclusive. The ranges don't overlap, so their order has no effect; a
// new overlapping one would win or lose by its position.
std::span<const InventoryWindow::ItemUseRule> InventoryWindow::itemUseRules() {
    // Null: the item does nothing when used.
    static constexpr ItemUseRule kRules[] = {
        {kMaskQuestionItem, kMaskQuestionItem, &InventoryWindow::useMaskQuestionItem},
        {267, 267, nullptr},
        {495, 495, nullptr},
        {533, 533, nullptr},
        {747, 747, nullptr},
        {842, 842, nullptr},
        {1611, 1612, nullptr},
        {1625, 1625, nullptr},
        {kRecipeTool, kRecipeTool, &InventoryWindow::useCombinationItem},
        {kStorageLock, kBagKey, &InventoryWindow::usePasswordItem},
        {kEffectItemOn, kEffectItemOff, &InventoryWindow::useEffectItem},
        {kFreeTool, kFreeTool, &InventoryWindow::useCombinationTool},
        {kClosingTool, kClosingTool, &InventoryWindow::useCombinationTool},
        {kPartyItemA, kPartyItemA, &InventoryWindow::usePartyItem},
        {kPartyItemB, kPartyItemB, &InventoryWindow::usePartyItem},
        {kAttributeItem, kAttributeItem, &InventoryWindow::useAttributeItem},
        {3532, 3533, &InventoryWindow::useSevenChoiceItem},
        {3563, 3564, &InventoryWindow::useSevenChoiceItem},
    };
    // The table is static, so the span stays valid after the return.
    return kRules;
}

// Asks when another mask is in use; otherwise the item goes to the host through generalUse.
void InventoryWindow::useMaskQuestionItem(Renderer*, ItemSlot& slot, int k, int itemId) {
    const std::int32_t s = slot.index();
    if (!anotherMaskInUse(s)) return generalUse(slot, k, itemId);
    MessageBoxWindow* box = messageBox();
    // Checked before giving up the front, so the window keeps it when the box is taken by another
    // question.
    if (box == nullptr || !box->mayAsk(kSubKindMaskInUse)) return;
    setFrontRequest(0);
    if (!askMaskInUse(*box, kSubKindMaskInUse, this)) return;
    box->setValue(1, s);
    box->setValue(2, k);
}

void InventoryWindow::useCombinationItem(Renderer*, ItemSlot& slot, int, int itemId) {
    openCombination(slot, itemId);
}

// Locks set a password, keys take it off: storage first, then the bag.
void InventoryWindow::usePasswordItem(Renderer* renderer, ItemSlot& slot, int, int itemId) {
    const std::int32_t s = slot.index();
    if (windowManager_ != nullptr) {
        const WindowBase* password = windowManager_->findWindow(windowid::kSecondPasswordWindow);
        // An open password window is left as it is, since setting it up again would replace the
        // operation in progress.
        if (password != nullptr && password->visible() != 0) return;
    }
    if (itemId == kBagLock && player().standing() <= kLowestStanding) {
        notice(kStandingTooLowText, kRed);
        return;
    }
    // Kind 1 the storage, 0 the bag.
    const bool lock = itemId == kStorageLock || itemId == kBagLock;
    const std::int32_t kind = itemId == kStorageLock || itemId == kStorageKey ? 1 : 0;
    const bool locked = SecondPasswordWindow::hasPasswordFlag(kind) != 0;
    // With the storage password set, the storage lock gets this notice and the storage key goes
    // on; without one it is the other way round.
    if (lock && locked) return notice(kPasswordSetText, kYellow);
    if (!lock && !locked) return notice(kNoPasswordText, kRed);
    auto* password = windowManager_ != nullptr
                         ? static_cast<SecondPasswordWindow*>(
                               windowManager_->findWindow(windowid::kSecondPasswordWindow))
                         : nullptr;
    if (password == nullptr) return;
    windowManager_->clearFrontRequests();
    // Mode 0 sets a password and 2 removes one. The slot goes along so that the window knows which
    // item was used.
    password->setupPasswordMode(renderer, lock ? 0 : 2, kind, s);
    password->openInFront();
}

void InventoryWindow::useEffectItem(Renderer*, ItemSlot& slot, int k, int itemId) {
    if (specialEffectActive()) return notice(kEffectActiveText, kYellow);
    const bool bitSet = (player().itemUseByte() & kItemUseBit) != 0;
    // Refuses the item that matches the current state: with the bit set the first item is refused
    // and the second works, with the bit clear the reverse holds.
    if (bitSet == (itemId == kEffectItemOn)) return notice(kWrongStateText, kYellow);
    generalUse(slot, k, itemId);
}

void InventoryWindow::useCombinationTool(Renderer*, ItemSlot& slot, int k, int itemId) {
    // At level 64 the notice is posted and the item goes through generalUse; from 65 on it opens
    // the combination window.
    if (player().levelSigned() < kToolLevel) {
        notice(kLevelTooLowText, kRed);
        return generalUse(slot, k, itemId);
    }
    openCombination(slot, itemId);
}

// Opens the party window and posts a notice; nothing is sent to the host from here, and the notice
// appears even when the window can't be found.
void InventoryWindow::usePartyItem(Renderer*, ItemSlot&, int, int) {
    if (windowManager_ != nullptr) {
        if (WindowBase* party = windowManager_->findWindow(windowid::kPartyWindow)) {
            windowManager_->clearFrontRequests();
            party->setShown(kOpen, 0);
        }
    }
    notice(kPartyItemText, kRed);
}

void InventoryWindow::useAttributeItem(Renderer*, ItemSlot& slot, int k, int itemId) {
    // Groups count from 0, so this asks whether the player has a second mastery.
    if (playerExt().masteryGroupKind(1) != 0) {
        if (auto* dialog = findDialog<AttributeChoiceDialog>(windowManager_)) {
            dialog->openForItem(slot.index());
            dialog->setAskedBy(this);
        }
    } else {
        notice(kNoSecondMasteryText, kRed);
    }
    // generalUse returns for this item before its general host call, which leaves the request to
    // the dialog.
    generalUse(slot, k, itemId);
}

// The dialog is given both the item id and the slot, as four ids share this handler. generalUse
// follows whether or not the dialog was found.
void InventoryWindow::useSevenChoiceItem(Renderer*, ItemSlot& slot, int k, int itemId) {
    if (auto* dialog = findDialog<ChooseOneOfSevenDialog>(windowManager_)) {
        windowManager_->clearFrontRequests();
        dialog->openForItem(itemId, slot.index());
        dialog->setShown(kOpen, 0);
        dialog->setAskedBy(this);
    }
    generalUse(slot, k, itemId);
}

void InventoryWindow::openCombination(ItemSlot& slot, int itemId) {
    if (windowManager_ == nullptr) return;
    WindowBase* window = windowManager_->findWindow(windowid::kCombinationWindow);
    // The combination window registers its grid with the drag partners; without it there is
    // no source slot to keep.
    CombinationGrid* grid = ItemDrag::partners().grid;
    if (window == nullptr || grid == nullptr) return;
    const std::int32_t s = slot.index();
    // One tool at a time: a second tool is ignored while another slot is recorded, but using the
    // same one again passes and toggles the window.
    if (grid->toolSlot() != CombinationGrid::kNoToolSlot && grid->toolSlot() != s) return;
    grid->setToolSlot(s);
    grid->setCombineMode(itemId == kFreeTool     ? CombinationGrid::kModeFree
                         : itemId == kClosingTool ? CombinationGrid::kModeClosing
                                                  : CombinationGrid::kModeRecipe);
    // Lock and window are both toggles and must flip together: the first use locks the tool and
    // opens, the next unlocks and closes. During a slide the lock is left unchanged.
    if (window->sliding() == 0) slot.changeSlotFlags(ItemSlot::kToggleFlags, ItemSlot::kLocked);
    windowManager_->toggleWindow(windowid::kCombinationWindow);
}

// Asks to take off a locked mask while the special effect is active, or to put on an unlocked one
// while it isn't. The two mixed states ask nothing, so flag and effect have to agree first.
void InventoryWindow::askAboutMask(ItemSlot& slot, int k, int itemId) {
    const std::int32_t s = slot.index();
    if (anotherMaskInUse(s) || masksBlocked()) return;
    MessageBoxWindow* box = messageBox();
    if (box == nullptr) return;
    const bool effect = specialEffectActive();
    unsigned textId = 0;
    if (slot.isLocked()) {
        if (!effect) return;
        textId = kTakeOffMaskText;
    } else {
        if (effect) return;
        // Applies to putting this mask on; taking it off uses the message box like other masks.
        // The slot is remembered in pendingMaskSlot_, because the dialog's answer carries an
        // option and no slot.
        if (itemId == kTwoChoiceMask) {
            setFrontRequest(0);
            pendingMaskSlot_ = s;
            if (auto* dialog = findDialog<TwoChoiceDialog>(windowManager_)) {
                windowManager_->clearFrontRequests();
                dialog->openInFront();
                dialog->setOpenerTag(TwoChoiceDialog::kInventoryTag);
                dialog->setAskedBy(this);
            }
            return;
        }
        textId = kPutOnMaskText;
    }
    // Prepared only now: a box open for another question keeps it when nothing is asked.
    if (!box->mayAsk(kSubKindMaskQuestion)) return;
    setFrontRequest(0);
    char title[kTextLineBytes];
    copyTextBounded(title, sizeof title, itemName(itemId - 1));
    if (!box->openWith(2, kSubKindMaskQuestion, title, messageText(textId), kMaskTextColour, this))
        return;
    // Written after the box has opened for this question, so a refused opening leaves the values
    // of another question untouched.
    box->setValue(1, s);
    box->setValue(2, k);
}

// Common path for items without a finished rule of their own. The order matters: requirements and
// usability come first, masks branch off to a question, and what remains is sent to the host.
void InventoryWindow::generalUse(ItemSlot& slot, int k, int itemId) {
    const std::int32_t s = slot.index();
    if (canEquipItem(itemId, s) != 1) return;
    if (ItemTable::instance().record(itemId).notUsable()) return;
    if (masks_.containsItemId(itemId)) return askAboutMask(slot, k, itemId);
    if (itemId == kMaskQuestionItem) {
        // This item is sent with position 0, 0 in place of the cell's centre.
        hostcall::hostItemAction(InventoryModel::kPlayerKind, s, 0, 0);
        return;
    }
    if (itemId == kAttributeItem) return;
    // The position is the middle of the clicked cell: with x_ at 100 and cell 0, x is 100 + 38 +
    // 15 = 153.
    hostcall::hostItemAction(InventoryModel::kPlayerKind, s, bagCellX(k) + kIconCentre,
                             bagCellY(k) + kIconCentre);
}

}  // namespace tolvaren
