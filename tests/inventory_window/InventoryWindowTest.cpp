// The inventory window inside the module's own frame: its layout and buttons, the bag's scroll
// mapping, tooltips and marks, the wearing rules and the item use by right click.
#include <algorithm>
#include <cstring>

#include "inventory_window/InventoryTestSupport.h"
#include "items/ChooseOneOfSevenDialog.h"
#include "items/ItemDisplay.h"
#include "items/ItemRules.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

using IW = InventoryWindow;

// Counts plain boxes: entries with neither a surface nor text whose corner, colour and alpha all
// match exactly. Width and height are not compared. Callers expect 1 or 0, so a box drawn twice
// fails as well.
int boxesAt(const std::vector<DrawEntry>& entries, int x, int y, platform::ColorRef colour,
            std::uint32_t alpha) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const DrawEntry& e) {
        return e.surface == nullptr && e.text[0] == '\0' && e.alpha == alpha &&
               e.colour == colour && e.x == x && e.y == y;
    }));
}

TEST_F(InventoryModuleTest, ButtonsSitAtTheirPlacesAndWorkOnlyInFront) {
    // The rows hold references to the window's buttons, not copies, so the second loop further
    // down sees the enabled state after the window has lost the front. Places are relative to the
    // window's corner: bag cell 19 is column 4 of row 3, so 38 + 35 * 4 = 178 and 193 + 35 * 3 =
    // 298.
    const struct {
        const char* name;
        const Button& button;
        int x, y, w, h;
    } rows[] = {
        {"close", window->closeButton(), 161, 372, 49, 18},
        {"premium shop", window->premiumShopButton(), 148, 333, 62, 18},
        {"discard", window->discardButton(), 212, 353, 19, 36},
        {"lock information", window->lockInfoButton(), 36, 145, 32, 32},
        {"recipe book", window->recipeBookButton(), 42, 373, 100, 18},
        {"personal shop", window->personalShopButton(), 148, 353, 62, 18},
        {"head", window->wornButton(0), 119, 26, 29, 30},
        {"ring", window->wornButton(4), 39, 107, 29, 30},
        {"pendant", window->wornButton(8), 198, 107, 29, 30},
        {"shoes", window->wornButton(9), 119, 147, 29, 30},
        {"bag cell 0", window->bagButton(0), 38, 193, 32, 32},
        {"bag cell 19", window->bagButton(19), 38 + 35 * 4, 193 + 35 * 3, 32, 32},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.button.x, kShownX + r.x);
        EXPECT_EQ(r.button.y, kShownY + r.y);
        EXPECT_EQ(r.button.width, r.w);
        EXPECT_EQ(r.button.height, r.h);
        EXPECT_EQ(r.button.enabled, 1);
    }
    EXPECT_EQ(window->scrollGrid().arrowsOn, 1);

    // Another window in front: nothing of this window reacts, not even to hovering.
    manager->clearFrontRequests();
    const std::string hint = messageText(900);
    // An empty text could not tell a shown hint from a missing one.
    ASSERT_FALSE(hint.empty());
    const Button& recipe = window->recipeBookButton();
    // The pointer is put in the middle of the 100 by 18 button and stays there. The hint can then
    // appear later through the front request alone, without another mouse message.
    message(kMouseMove, 0, recipe.x + 50, recipe.y + 9);
    const std::vector<DrawEntry> behind = pass();
    for (const auto& r : rows) EXPECT_EQ(r.button.enabled, 0) << r.name;
    EXPECT_EQ(window->scrollGrid().arrowsOn, 0);
    EXPECT_FALSE(hasText(behind, hint.c_str()));
    // In front again (a press on the window brings it there): the hint shows.
    window->setFrontRequest(1);
    EXPECT_TRUE(hasText(pass(), hint.c_str()));

    // A click on the close button closes the window with the click sound, in front or not.
    manager->clearFrontRequests();
    frames(1);
    recorder.clear();
    // The middle of the 49 by 18 close button: 543 + 161 + 24 = 728 across and 43 + 372 + 9 = 424
    // down.
    click(kShownX + 161 + 24, kShownY + 372 + 9);
    // The click only starts the slide. The window counts as closed after the frames below have let
    // it finish.
    EXPECT_EQ(window->sliding(), 1);
    frames(25);
    EXPECT_EQ(window->openState(), WindowBase::kClosed);
    const std::vector<std::string> sounds = callsOf({"hostPlaySound"});
    // Other sounds may have been played as well, so the click sound only has to be among them.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "hostPlaySound 2 9"), sounds.end());
}

// The bag has 50 slots, 15 to 64, in rows of five, and the window shows 20 cells of them. Cell k
// stands for slot 15 + 5 * firstRow + k. The right clicks are collected in one recording and
// compared at the end, which proves that use follows the same mapping as bagCellSlot.
TEST_F(InventoryModuleTest, BagCellsFollowTheScrolledRows) {
    put(15, kPotion, 3);
    put(20, kPotion, 4);
    put(64, kPotion, 5);
    EXPECT_EQ(window->bagCellSlot(0), 15);
    const auto [x, y] = cell(0);
    // The same screen point is clicked again after scrolling, so only the slot number may differ
    // between the first two calls.
    rightClick({x, y});
    // One wheel notch toward the user scrolls one row: cell 0 now shows slot 20.
    message(kMouseMove, 0, x, y);
    // The wheel distance travels as a signed value in the high word of the parameter. Converting
    // -120 to unsigned first keeps the left shift well defined.
    message(kWheel, static_cast<std::uintptr_t>(static_cast<std::uint32_t>(-120) << 16), x, y);
    frames(2);
    ASSERT_EQ(window->scrollGrid().firstRow, 1);
    EXPECT_EQ(window->bagCellSlot(0), 20);
    rightClick({x, y});
    // The last row: cell 19 shows slot 64 and no further.
    for (int i = 0; i < 8; ++i) {
        message(kWheel, static_cast<std::uintptr_t>(static_cast<std::uint32_t>(-120) << 16), x, y);
        frames(1);
    }
    // Nine notches were sent in all, but the top row stops at 6, because four of the ten rows are
    // visible. Cell 19 then shows slot 15 + 5 * 6 + 19 = 64, the last one.
    EXPECT_EQ(window->scrollGrid().firstRow, 6);
    EXPECT_EQ(window->bagCellSlot(19), 64);
    rightClick(cell(19));
    const auto [x19, y19] = cell(19);
    // The host is given a point 15 pixels inside the cell. Since cell() returns the corner plus
    // 16, the 16 is taken off before the 15 is added.
    EXPECT_EQ(itemCalls(), (std::vector<std::string>{
                               call("hostItemAction", {0, 15, x - 16 + 15, y - 16 + 15}),
                               call("hostItemAction", {0, 20, x - 16 + 15, y - 16 + 15}),
                               call("hostItemAction", {0, 64, x19 - 16 + 15, y19 - 16 + 15}),
                           }));
}

TEST_F(InventoryModuleTest, TooltipsAndMarksOfWornSlotsAndBagCells) {
    const ItemTable& table = ItemTable::instance();
    // Code 108 belongs to worn slot 8, which is player slot 12. The maximum of at least 100 makes
    // sure that a durability of 99 is a loss and not the most the item can have.
    const int pendant = findItemId([&](int id) {
        return table.record(id).equipCode() == 108 && table.record(id).maxDurability() >= 100;
    });
    ASSERT_GT(pendant, 0);
    put(12, pendant, 1, 99);  // worn out: durability below 100
    put(15, kPotion, 30);
    // The busy flag is set before the item is put into the slot, so the dark box expected below
    // also needs the flag to outlast that put.
    slot(16)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kBusy);
    put(16, kPotion, 2);

    // The pendant sits at the screen's right edge: its tooltip is pulled back onto the screen.
    const auto [px, py] = worn(8);
    message(kMouseMove, 0, px, py);
    const std::vector<DrawEntry> overPendant = pass();
    ASSERT_TRUE(hasText(overPendant, getItemName(pendant - 1)));
    // Only the starting point of each text is checked, not its right end. Entries without text are
    // skipped because they are no tooltip lines.
    for (const DrawEntry& e : overPendant) {
        if (e.text[0] == '\0') continue;
        EXPECT_GE(e.x, 0) << e.text;
        EXPECT_LT(e.x, Renderer::kScreenWidth) << e.text;
    }
    const int wx = window->wornSlotX(8);
    const int wy = window->wornSlotY(8);
    // The worn-out pendant is marked by one translucent box exactly at the corner of its slot.
    EXPECT_EQ(boxesAt(overPendant, wx, wy, 0x0000FF, 64), 1);
    // A busy bag slot is dark.
    EXPECT_EQ(boxesAt(overPendant, window->bagCellX(1), window->bagCellY(1), 0, 144), 1);
    // The potion in cell 0 is neither busy nor dragged, so this shows that the dark box next to it
    // comes from the flag and not from holding an item.
    EXPECT_EQ(boxesAt(overPendant, window->bagCellX(0), window->bagCellY(0), 0, 144), 0);

    const auto [cx, cy] = cell(0);
    message(kMouseMove, 0, cx, cy);
    EXPECT_TRUE(hasText(pass(), getItemName(kPotion - 1)));
    // Cell 5 is slot 20, which is empty. Neither the potion's name nor the pendant's may linger
    // once the pointer has left them.
    const auto [ex, ey] = cell(5);
    message(kMouseMove, 0, ex, ey);
    const std::vector<DrawEntry> overEmpty = pass();
    EXPECT_FALSE(hasText(overEmpty, getItemName(kPotion - 1)));
    EXPECT_FALSE(hasText(overEmpty, getItemName(pendant - 1)));

    // While the bag cell's item is dragged it is dark as well.
    message(kMouseMove, 0, cx, cy);
    frames(1);
    // The button goes down and is not released, so the drag that the next pass starts is still
    // running when the box is checked.
    message(kLeftDown, 1, cx, cy);
    pass();
    ASSERT_EQ(slot(15)->dragged(), 1);
    // Five pixels keep the pointer inside the 32 pixel cell, and the 1 says that the left button
    // is still held.
    message(kMouseMove, 1, cx + 5, cy);
    EXPECT_EQ(boxesAt(pass(), window->bagCellX(0), window->bagCellY(0), 0, 144), 1);
}

// These rules are static and read only the item table, so the test needs no window and no fixture.
TEST(InventoryRulesTest, SeriesTablesAndWornSlotCodes) {
    // A -1 means that the series has no requirement row or no such tier. Series 16 shows that the
    // columns are independent: it has weapon tier 1 but no requirement row. No row has both a
    // weapon and a glove tier.
    const struct {
        int series, requirementRow, weapon, glove;
    } rows[] = {
        {34, 1, -1, -1},  {35, 2, -1, 1},   {54, 13, -1, 12}, {57, 12, -1, 11}, {37, 15, -1, -1},
        {55, 25, -1, -1}, {13, 27, 2, -1},  {16, -1, 1, -1},  {17, 30, 5, -1},  {22, 34, 5, -1},
        {28, 40, 11, -1}, {58, 41, -1, -1}, {64, 47, -1, -1}, {1, -1, -1, -1},
    };
    for (const auto& r : rows) {
        // The first item found stands for its whole series.
        const int id = findItemId([&](int item) { return itemCategory(item) == r.series; });
        ASSERT_GT(id, 0) << r.series;
        EXPECT_EQ(IW::equipRequirementIndex(id), r.requirementRow) << r.series;
        EXPECT_EQ(IW::weaponTier(id), r.weapon) << r.series;
        EXPECT_EQ(IW::gloveTier(id), r.glove) << r.series;
    }
    // Ids on either side of the table, 0 and one past the last, must give -1 as well.
    EXPECT_EQ(IW::gloveTier(0), -1);
    EXPECT_EQ(IW::weaponTier(ItemTable::kLastItemId + 1), -1);

    // The code that each worn slot accepts, by slot number. The order is not ascending: slot 4
    // takes 107, while 105, 106 and 111 go to slots 5, 6 and 7. The loop runs from 100 to 112 so
    // that codes of no slot, such as 110, are tried too.
    const int codes[IW::kWornSlotCount] = {101, 102, 103, 104, 107, 105, 106, 111, 108, 109};
    for (int j = 0; j < IW::kWornSlotCount; ++j) {
        for (int code = 100; code <= 112; ++code) {
            EXPECT_EQ(IW::isEquipSlotCode(j, code), code == codes[j]) << j << " " << code;
        }
    }
    // Slot numbers just outside 0 to 9 are refused even with the code of the nearest real slot.
    EXPECT_FALSE(IW::isEquipSlotCode(-1, 101));
    EXPECT_FALSE(IW::isEquipSlotCode(10, 109));
}

TEST_F(InventoryModuleTest, WearingRulesOfLevelTiersAndManuals) {
    const int glovesRow1 = itemOfSeries(34);
    const int glovesTier4 = itemOfSeries(40);
    const int glovesTier5 = itemOfSeries(42);
    const int weaponTier1 = itemOfSeries(16);
    const int weaponTier2 = itemOfSeries(13);
    const int weaponRow30 = itemOfSeries(17);
    // The search returns 0 when nothing fits, and a 0 in the rows would silently mean an empty
    // slot and test another case.
    for (int id : {glovesRow1, glovesTier4, glovesTier5, weaponTier1, weaponTier2, weaponRow30})
        ASSERT_GT(id, 0);

    // In weapon and gloves a 0 leaves that worn slot empty. The item itself is only asked about
    // and is not put anywhere.
    struct Row {
        const char* what;
        int level, weapon, gloves, item;
        std::int32_t canEquip, canTakeOff;
    };
    // The two directions differ. Row-1 gloves can be neither put on nor taken off beside a tier-2
    // weapon. The row-30 weapon needs level 55 and tier-5 gloves to be put on, yet comes off in
    // each of its rows. Levels 54 and 55, and glove tiers 4 and 5, mark the limits from both
    // sides.
    const Row rows[] = {
        {"row-1 gloves, tier-2 weapon", 70, weaponTier2, 0, glovesRow1, 0, 0},
        {"row-1 gloves, tier-1 weapon", 70, weaponTier1, 0, glovesRow1, 1, 1},
        {"row-1 gloves, no weapon", 70, 0, 0, glovesRow1, 1, 1},
        {"row-30 weapon, no gloves", 70, 0, 0, weaponRow30, 0, 1},
        {"row-30 weapon, tier-4 gloves", 70, 0, glovesTier4, weaponRow30, 0, 1},
        {"row-30 weapon, tier-5 gloves", 70, 0, glovesTier5, weaponRow30, 1, 1},
        {"row-30 weapon, level 54", 54, 0, glovesTier5, weaponRow30, 0, 1},
        {"row-30 weapon, level 55", 55, 0, glovesTier5, weaponRow30, 1, 1},
        {"no series row", 1, weaponTier2, 0, kPotion, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        player().setLevel(static_cast<std::uint16_t>(r.level));
        // Slot 5 holds the weapon and slot 9 the gloves. An id and count of 0 empty the slot, so
        // nothing of the row before remains.
        put(5, r.weapon, r.weapon != 0 ? 1 : 0);
        put(9, r.gloves, r.gloves != 0 ? 1 : 0);
        EXPECT_EQ(window->canEquipItem(r.item, 20), r.canEquip);
        EXPECT_EQ(window->canTakeOffItem(r.item, 0), r.canTakeOff);
    }

    // Manual 276: mastery kind 0 (group byte 1) at level 4, grade 3 needed.
    put(5, 0, 0);
    put(9, 0, 0);
    EXPECT_EQ(window->canEquipItem(kManual, 20), 0);  // the kind is not chosen
    extended().setMasteryGroupKind(2, 1);
    EXPECT_EQ(window->canEquipItem(kManual, 20), 0);  // chosen, grade 0 at level 4
    // Grade 2 is one short of the needed 3, so this call and the next one fix the limit exactly.
    extended().setMasteryGrade(2, 4, 2);
    EXPECT_EQ(window->canEquipItem(kManual, 20), 0);
    extended().setMasteryGrade(2, 4, 3);
    EXPECT_EQ(window->canEquipItem(kManual, 20), 1);
    // A manual of another kind (column 1) is not satisfied by group 2's kind.
    EXPECT_EQ(window->canEquipItem(296, 20), 0);
}

TEST_F(InventoryModuleTest, RightClickUseByItem) {
    const ItemTable& table = ItemTable::instance();
    ASSERT_FALSE(table.record(kPotion).notUsable());
    // The refused item is searched for instead of named, so the case rests on the record's own
    // flag and not on a fixed id.
    const int refused = findItemId([&](int id) { return table.record(id).notUsable(); });
    ASSERT_GT(refused, 0);
    const auto at = [&](int k) {
        return std::pair<long long, long long>{window->bagCellX(k) + 15, window->bagCellY(k) + 15};
    };

    // An empty calls list means that the host must not be asked at all. The setup changes the
    // state that the loop has just reset.
    struct Row {
        const char* what;
        int id;
        std::function<void()> setup;
        std::vector<std::string> calls;
    };
    // A stall stops the use only with mode 2 and kind 0 together; kind 1 lets it through. Items
    // 3093 and 3094 are opposites: the first is used with bit 7 of byte 752 clear, the second with
    // it set, and -128 is the signed byte with just that bit. The return charm reports the point
    // 0, 0 instead of a place in the cell.
    const Row rows[] = {
        {"a potion is used by the host", kPotion, [] {},
         {call("hostItemAction", {0, 15, at(0).first, at(0).second})}},
        {"arrows do nothing", kArrows, [] {}, {}},
        {"a not usable item does nothing", refused, [] {}, {}},
        {"a busy slot does nothing", kPotion,
         [&] { slot(15)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kBusy); }, {}},
        {"nothing is used while the own stall is open", kPotion,
         [&] {
             records.setPersonalShopMode(2);
             records.setPersonalShopKind(0);
         },
         {}},
        {"the stall of kind 1 does not stop it", kPotion,
         [&] {
             records.setPersonalShopMode(2);
             records.setPersonalShopKind(1);
         },
         {call("hostItemAction", {0, 15, at(0).first, at(0).second})}},
        {"the return charm without a mask", kReturnCharm, [] {},
         {call("hostItemAction", {0, 15, 0, 0})}},
        {"the free tool below level 65 is used as any item", kFreeTool,
         [&] { player().setLevel(64); },
         {call("hostItemAction", {0, 15, at(0).first, at(0).second})}},
        {"3093 while the special effect is on", 3093,
         [&] { records.setSpecialEffectActive(1); }, {}},
        {"3093 with bit 7 of byte 752 set", 3093, [&] { player().setByte752(-128); }, {}},
        {"3093 with the bit clear", 3093, [] {},
         {call("hostItemAction", {0, 15, at(0).first, at(0).second})}},
        {"3094 with the bit clear", 3094, [] {}, {}},
        {"3094 with the bit set", 3094, [&] { player().setByte752(-128); },
         {call("hostItemAction", {0, 15, at(0).first, at(0).second})}},
        {"a manual of an unchosen kind", kManual, [] {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // An item that is not usable would be refused for that reason alone and hide the rule its
        // row is about. Only the row made for such an item is let through.
        ASSERT_FALSE(table.record(r.id).notUsable() && r.id != refused);
        // All rows share one fixture, so each value that a setup may change goes back to its plain
        // state first. A stall left open by one row would otherwise silence the rows after it.
        records.setPersonalShopMode(0);
        records.setPersonalShopKind(0);
        records.setSpecialEffectActive(0);
        player().setByte752(0);
        player().setLevel(70);
        slot(15)->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kBusy | ItemSlot::kLocked);
        put(15, r.id, 1);
        // The setup comes after the resets and the put, which would otherwise undo or precede its
        // changes. The recording is cleared after it, so only the click is judged.
        r.setup();
        recorder.clear();
        rightClick(cell(0));
        EXPECT_EQ(itemCalls(), r.calls);
    }
}

// Each id of a listed run takes the run's rule; the ids just outside a run are used as any
// item (usable records without a wearing rule, so the host is asked).
TEST_F(InventoryModuleTest, ListedIdsTakeTheirRuleAndTheirNeighboursTheGeneralUse) {
    const ItemTable& table = ItemTable::instance();
    auto* sevenChoice = static_cast<ChooseOneOfSevenDialog*>(
        manager->findWindow(windowid::kChooseOneOfSevenDialog));
    WindowBase* party = manager->findWindow(windowid::kPartyWindow);
    ASSERT_NE(sevenChoice, nullptr);
    ASSERT_NE(party, nullptr);
    // The single call of the general use: slot 15 and a point 15 pixels inside cell 0.
    const std::vector<std::string> used = {
        call("hostItemAction", {0, 15, window->bagCellX(0) + 15, window->bagCellY(0) + 15})};
    // Puts one item into slot 15, right clicks it and returns what the host was asked. The trace
    // ends when the lambda returns, so a check on its result has to name the id itself.
    const auto use = [&](int id) {
        SCOPED_TRACE("item " + std::to_string(id));
        slot(15)->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kBusy | ItemSlot::kLocked);
        put(15, id, 1);
        recorder.clear();
        rightClick(cell(0));
        return itemCalls();
    };

    for (int id : {267, 495, 533, 747, 842, 1611, 1612, 1625}) {
        // The items are usable by their records, so their silence comes from the rule for the id.
        ASSERT_FALSE(table.record(id).notUsable()) << id;
        EXPECT_TRUE(use(id).empty()) << "item " << id << " does nothing";
    }
    for (int id : {3117, 3417}) {
        // The window is closed before each id; otherwise the second one would pass on the window
        // that the first one opened.
        party->setShown(WindowBase::kClosed, 1);
        EXPECT_TRUE(use(id).empty()) << id;
        EXPECT_EQ(party->openState(), WindowBase::kOpen) << id;
    }
    for (int id : {3532, 3533, 3563, 3564}) {
        sevenChoice->setShown(WindowBase::kClosed, 1);
        use(id);
        // The dialog must carry both the item and its bag slot. What the host was asked is not
        // checked for these ids.
        EXPECT_EQ(sevenChoice->itemId(), id);
        EXPECT_EQ(sevenChoice->bagSlot(), 15) << id;
        EXPECT_EQ(sevenChoice->openState(), WindowBase::kOpen) << id;
    }
    for (int id : {261, 263, 266, 268, 356, 358, 532, 746, 748, 841, 1613, 1624, 2804, 2809, 3092,
                   3095, 3416, 3418, 3531, 3534}) {
        // These three checks rule out the other reasons for special treatment: a record that is
        // not usable, a wearing requirement and a listed mask. What remains is the id, which lies
        // next to a listed one, as 746 and 748 lie around 747.
        ASSERT_FALSE(table.record(id).notUsable()) << id;
        ASSERT_EQ(IW::equipRequirementIndex(id), -1) << id;
        ASSERT_FALSE(window->masks().containsItemId(id)) << id;
        EXPECT_EQ(use(id), used) << "item " << id << " is used as any item";
    }
}

TEST_F(InventoryModuleTest, ToolsOpenTheCombinationGridAndPartyItemsThePartyWindow) {
    WindowBase* combination = manager->findWindow(windowid::kCombinationWindow);
    WindowBase* party = manager->findWindow(windowid::kPartyWindow);
    ASSERT_NE(combination, nullptr);
    ASSERT_NE(party, nullptr);

    put(15, kFreeTool, 1);
    put(16, 3124, 1);
    rightClick(cell(0));
    // The grid takes the tool and locks its slot during the click itself, while the window needs
    // the frames below to become visible.
    EXPECT_EQ(grid.toolSlot(), 15);
    EXPECT_EQ(grid.combineMode(), CombinationGrid::kModeFree);
    EXPECT_TRUE(slot(15)->isLocked());
    frames(30);
    EXPECT_EQ(combination->visible(), 1);
    // Another tool while the grid holds this one does nothing.
    rightClick(cell(1));
    // The first tool keeps the grid, the second stays unlocked and the window remains open, so the
    // refused click has no side effect.
    EXPECT_EQ(grid.toolSlot(), 15);
    EXPECT_FALSE(slot(16)->isLocked());
    EXPECT_EQ(combination->openState(), WindowBase::kOpen);
    // The same tool again closes the window and gives the slot back.
    rightClick(cell(0));
    // The slot is free at once, before the window has finished closing.
    EXPECT_FALSE(slot(15)->isLocked());
    frames(30);
    EXPECT_EQ(combination->visible(), 0);

    put(17, kPartyItem, 1);
    rightClick(cell(2));
    frames(30);
    EXPECT_EQ(party->visible(), 1);
    // The recording has not been cleared since the fixture's start, so this covers all the right
    // clicks of the test: none of them asked the host.
    EXPECT_TRUE(itemCalls().empty());
}

TEST_F(InventoryModuleTest, AMaskThatAsksNothingLeavesTheOpenQuestionAsItIs) {
    // In both cases the slot's lock and the special effect disagree, one being on while the other
    // is off. The right click must then neither ask a question nor use the mask.
    struct Case {
        const char* what;
        bool locked;
        std::int32_t effect;
    } cases[] = {
        {"a mask not in use while the special effect is active", false, 1},
        {"a mask in use while the special effect is inactive", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(15, kMaskA, 1);
        if (c.locked) slot(15)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
        records.setSpecialEffectActive(c.effect);
        // The death question stays open when another window takes the front.
        mi.postSystemNotice(9905, 0, 0);
        frames(2);
        ASSERT_EQ(box->openState(), WindowBase::kOpen);
        // The title is copied, so a later change inside the box cannot alter the value it is
        // compared with.
        const std::string title = box->title();
        click(cell(5).first, cell(5).second);  // the window back in front
        recorder.clear();
        rightClick(cell(0));
        EXPECT_EQ(box->openState(), WindowBase::kOpen);
        // Kind 3 with sub kind 22 is the question that was already open. A mask question would
        // have replaced them with kind 2 and its own sub kind.
        EXPECT_EQ(box->kind(), 3);
        EXPECT_EQ(box->subKind(), 22);
        EXPECT_EQ(std::string(box->title()), title);
        EXPECT_STREQ(box->text(), "");
        EXPECT_TRUE(itemCalls().empty());
        box->setValue(1, 1);  // as the death question's own answer lets it close
        box->setShown(WindowBase::kClosed, 0);
        box->setValue(1, 0);
        frames(2);
        // The lock set for a case is taken back, so it does not outlast its round.
        slot(15)->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked);
    }
}

TEST_F(InventoryModuleTest, MaskAskedThenPutOnAndASecondMaskRefused) {
    const ItemTable& table = ItemTable::instance();
    // Both ids must be masks and the first one usable, or the right click would take another path
    // and no question would open.
    ASSERT_TRUE(isMaskItem(kMaskA));
    ASSERT_TRUE(isMaskItem(kMaskB));
    ASSERT_FALSE(table.record(kMaskA).notUsable());
    put(15, kMaskA, 1);
    put(16, kMaskB, 1);
    rightClick(cell(0));
    ASSERT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->kind(), 2);
    EXPECT_EQ(box->subKind(), IW::kSubKindMaskQuestion);
    EXPECT_STREQ(box->title(), getItemName(kMaskA - 1));
    EXPECT_STREQ(box->text(), std::string(messageText(608)).c_str());
    // The box remembers the bag slot of the mask, the same slot that the answer Yes locks and
    // reports to the host below.
    EXPECT_EQ(box->value(1), 15);
    EXPECT_EQ(box->value(2), 0);
    EXPECT_TRUE(itemCalls().empty());

    frames(2);
    const Button& yes = box->firstButton();
    click(yes.x + yes.width / 2, yes.y + yes.height / 2);
    // Yes does three things: it locks the slot, which marks the mask as in use, stores the slot as
    // the last mask's, and asks the host once.
    EXPECT_TRUE(slot(15)->isLocked());
    EXPECT_EQ(window->lastMaskSlot(), 15);
    const std::string use =
        call("hostItemAction", {0, 15, window->bagCellX(0) + 15, window->bagCellY(0) + 15});
    EXPECT_EQ(itemCalls(), std::vector<std::string>{use});

    // Now in use: a second mask does nothing, and neither does the return charm's general use.
    frames(3);
    recorder.clear();
    click(cell(5).first, cell(5).second);  // the window back in front
    rightClick(cell(1));
    // The second mask must not even open a question while the first one is in use.
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    EXPECT_TRUE(itemCalls().empty());
    put(17, kReturnCharm, 1);
    rightClick(cell(2));
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    // Without a mask the return charm goes straight to the host. With one in use the player gets
    // this message box and the host is not asked.
    EXPECT_EQ(box->subKind(), IW::kSubKindMaskInUse);
    EXPECT_STREQ(box->title(), std::string(messageText(627)).c_str());
    EXPECT_TRUE(itemCalls().empty());
}

}  // namespace
}  // namespace tolvaren::test
