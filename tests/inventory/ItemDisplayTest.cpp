// Item icons, option marks, amounts and the four tooltips: what is queued, where, in which
// colours, what the host is asked, and that every tooltip stays inside the screen's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "InventoryTestSupport.h"
#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemRules.h"
#include "items/ItemSlot.h"
#include "platform/DeviceContext.h"

namespace tolvaren {
namespace {

using namespace test;
using Field = ItemRecord::Field;

// Each pair of mark cells shares a row of the icon sheet, with the empty cell directly left of the
// filled one. Right and bottom are exclusive, so small marks are 7 by 7 pixels and large ones 9 by
// 9.
constexpr pf::Rect kSmallFilled{36, 2371, 43, 2378};
constexpr pf::Rect kSmallEmpty{29, 2371, 36, 2378};
constexpr pf::Rect kLargeFilled{38, 2349, 47, 2358};
constexpr pf::Rect kLargeEmpty{29, 2349, 38, 2358};

// Compares the edges one by one. Callers wrap it in EXPECT_TRUE, so a failure reports only false
// and not the coordinates; the scoped trace or streamed index has to identify the case.
bool sameRect(const pf::Rect& a, const pf::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Option word: bit 15, then level and variant of slots 1, 2 and 3.
constexpr std::uint16_t optionWord(int l1, int v1, int l2, int v2, int l3, int v3) {
    // Shifts bind tighter than the bitwise or, so no inner parentheses are needed. Nothing is
    // masked: levels must stay within 0 to 7 and variants within 0 to 3, or they spill into the
    // neighbouring field. For example, optionWord(5, 0, 0, 0, 0, 2) is 0x8000 | 0x5000 | 2 =
    // 0xD002.
    return static_cast<std::uint16_t>(0x8000 | l1 << 12 | v1 << 10 | l2 << 7 | v2 << 5 | l3 << 2 | v3);
}

// Adds nothing to the fixture beyond a suite name of its own. Every test gets a fresh renderer,
// and its table edits are undone when the fixture is destroyed.
class ItemDrawing : public DrawFixture {};

// Icon numbers count from 1, through rows of 17 cells of 29 pixels. Icon 17 ends at 17 * 29 = 493,
// the sheet's width, and icon 18 wraps to column 0 of the second row. Zero, negative and far too
// large numbers must queue nothing.
TEST_F(ItemDrawing, IconCellsOfTheSheet) {
    struct Case {
        int icon;
        bool drawn;
        pf::Rect cell;
    } cases[] = {
        {1, true, {0, 0, 29, 29}},     {2, true, {29, 0, 58, 29}},
        {17, true, {464, 0, 493, 29}}, {18, true, {0, 29, 29, 58}},
        {35, true, {0, 58, 29, 87}},   {36, true, {29, 58, 58, 87}},
        {0, false, {}},
        {-5, false, {}},               {INT_MAX, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // The table edit takes the item id while the drawing calls take the index, which is id -
        // 1, so item 1 is drawn below as index 0.
        table.set(1, Field::Icon, c.icon);
        // Entries pile up in the draw list until it is flushed, so without this the sprites of
        // earlier cases would be counted too.
        clearList();
        drawItemIcon(renderer, 100, 200, 0);
        const auto s = sprites();
        ASSERT_EQ(s.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(s[0]->surface, sheet());
        EXPECT_EQ(s[0]->x, 100);
        EXPECT_EQ(s[0]->y, 200);
        EXPECT_TRUE(sameRect(s[0]->sourceRect, c.cell));
    }
}

TEST_F(ItemDrawing, IdZeroOrPastTheTableDrawsAndAsksNothing) {
    // The recorder answers 1 to everything, so a question that slips past the index check is both
    // recorded and given a plausible reply to draw from.
    HostRequestRecorder host([](const HostRequestCall&) { return 1; });
    // Index -1 is item id 0 (an empty slot); 3580 is the record that stands for no item.
    for (int index : {-1, 3580, 3581, 4000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        clearList();
        drawItemIcon(renderer, 10, 10, index);
        // All three levels are set, so marks would appear if the index were wrongly accepted. An
        // all-empty option word could pass without proving anything.
        drawItemIconWithOptions(renderer, 10, 10, index, optionWord(1, 0, 1, 0, 1, 0));
        drawItemIconWithAmount(renderer, 10, 10, index, 5);
        drawItemIconFull(renderer, 10, 10, index, optionWord(1, 0, 1, 0, 1, 0), 5);
        drawDurabilityTooltip(renderer, 300, 300, index, 100, 2);
        drawBuyTooltip(renderer, 300, 300, index, 0);
        drawSellTooltip(renderer, 300, 300, index, 100);
        drawItemTooltip(renderer, 300, 300, index, optionWord(1, 0, 1, 0, 1, 0));
        EXPECT_EQ(renderer.entryCount(), 0);
        EXPECT_EQ(levelRowA(index), 0);
        EXPECT_EQ(levelRowB(index), 0);
        EXPECT_STREQ(getItemName(index), "");
        EXPECT_STREQ(getItemDescription(index), "");
    }
    EXPECT_TRUE(host.calls.empty());

    // The same through slots: an empty slot, an id past the table, a slot without owner.
    InventoryModel model;
    ItemSlot* empty = model.slot(InventoryModel::SlotArray::Player, 15);
    ItemSlot* past = model.slot(InventoryModel::SlotArray::Player, 16);
    // Id 3581 corresponds to index 3580, the first index refused in the loop above. The amount of
    // 3 shows that a non-zero amount does not make the slot drawable.
    past->setSlotItem(3581, 3, 16);
    // This slot holds a valid item id and amount, so the missing owner is the only thing left that
    // can stop the drawing.
    ItemSlot orphan;
    orphan.setSlotItem(1, 1, 0);
    clearList();
    for (const ItemSlot* s : {static_cast<const ItemSlot*>(empty), static_cast<const ItemSlot*>(past),
                              static_cast<const ItemSlot*>(&orphan)}) {
        s->drawSlotIcon(renderer, 10, 10);
        s->drawSlotIconWithAmount(renderer, 10, 10);
        s->drawSlotDurabilityTooltip(renderer, 300, 300, 1);
        s->drawSlotTooltip(renderer, 300, 300);
        s->drawSlotSellTooltip(renderer, 300, 300);
    }
    // One check after the loop is enough, because whatever any of the slots queued would still be
    // in the list.
    EXPECT_EQ(renderer.entryCount(), 0);
    EXPECT_TRUE(host.calls.empty());
}

// Marks need both an option word (bit 15 set) and a non-zero maximum durability. A slot with a
// level gives a filled mark; slot 3's variant announces empty sockets when that slot has no level.
// In the first case level 5 fills slot 1 and variant 2 adds two empty marks. With all three levels
// set, the variants change nothing.
TEST_F(ItemDrawing, OptionMarksOnlyForItemsWithDurability) {
    struct Case {
        const char* name;
        int maxDurability;
        std::uint16_t word;
        std::vector<pf::Rect> marks;
    } cases[] = {
        {"one filled, two empty", 3600, optionWord(5, 0, 0, 0, 0, 2), {kSmallFilled, kSmallEmpty, kSmallEmpty}},
        {"three filled", 3600, optionWord(1, 3, 2, 3, 7, 3), {kSmallFilled, kSmallFilled, kSmallFilled}},
        {"no level, slot 1 variant 3", 3600, optionWord(0, 3, 0, 0, 0, 0), {}},
        {"durability word", 3600, 0x7FFF, {}},
        {"no durability", 0, optionWord(5, 0, 5, 0, 5, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.set(116, Field::MaxDurability, c.maxDurability);
        clearList();
        drawItemIconWithOptions(renderer, 100, 200, 115, c.word);
        const auto s = sprites();
        // The icon itself is the first sprite, hence the extra one here and the offset of one in
        // the loop.
        ASSERT_EQ(s.size(), 1 + c.marks.size());
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            // Marks form a column 22 pixels right and 2 below the icon's corner, 8 pixels apart:
            // for an icon at (100, 200) they start at y 202, 210 and 218.
            EXPECT_EQ(s[1 + i]->x, 122);
            EXPECT_EQ(s[1 + i]->y, 202 + 8 * static_cast<int>(i));
            EXPECT_TRUE(sameRect(s[1 + i]->sourceRect, c.marks[i])) << i;
        }
    }
}

// The Stackable field alone decides whether the amount is written; the icon is drawn in both
// cases.
TEST_F(ItemDrawing, AmountOnlyForStackableItems) {
    for (int stackable : {1, 0}) {
        SCOPED_TRACE(stackable);
        table.set(262, Field::Stackable, stackable);
        clearList();
        drawItemIconWithAmount(renderer, 100, 200, 261, 37);
        const auto t = texts();
        EXPECT_EQ(sprites().size(), 1u);
        ASSERT_EQ(t.size(), stackable ? 1u : 0u);
        if (!stackable) continue;
        EXPECT_STREQ(t[0]->text, "37");
        // The text is right-aligned at the icon's right edge, 100 + 29, and starts at 200 + 17, so
        // its 12 pixels of height end at the cell's bottom edge of 229.
        EXPECT_EQ(t[0]->x, 129);
        EXPECT_EQ(t[0]->y, 217);
        EXPECT_EQ(t[0]->fontHeight, 12);
        EXPECT_EQ(t[0]->outlined, 1);
        EXPECT_EQ(t[0]->mainColour, 0x48D8F8u);
        EXPECT_EQ(t[0]->colour, 0u);
        EXPECT_EQ(t[0]->align, pf::kTaRight);
    }
}

TEST_F(ItemDrawing, SlotsDrawTheirItemWithTheAvailableAmount) {
    table.set(1338, Field::Icon, 18);
    table.set(262, Field::Stackable, 1);
    InventoryModel model;
    // A bound slot draws the host's item, not its own copy.
    std::vector<std::uint8_t> host(8);
    // A host cell of 8 bytes with item 1338 and level 2 in option slot 1. It differs from the
    // slot's own item 1, so the sprites tell which of the two was drawn.
    putItem(host, 0, 1338, optionWord(2, 0, 0, 0, 0, 0), 1);
    ItemSlot* shop = model.slot(InventoryModel::SlotArray::PersonalShop, 0);
    shop->setSlotItem(1, 1, 0);
    shop->bindSlotItem(ItemInstance(host.data()), 0);
    shop->drawSlotIcon(renderer, 50, 60);
    auto s = sprites();
    // Fatal on purpose, since the next two checks index both sprites. The mark also needs item
    // 1338 to have a maximum durability, which this test leaves at its built-in value.
    ASSERT_EQ(s.size(), 2u) << "icon and one filled mark";
    EXPECT_TRUE(sameRect(s[0]->sourceRect, pf::Rect{0, 29, 29, 58}));
    EXPECT_TRUE(sameRect(s[1]->sourceRect, kSmallFilled));

    clearList();
    ItemSlot* bag = model.slot(InventoryModel::SlotArray::Player, 20);
    bag->setSlotItem(262, 30, 20);
    // The reserved part is subtracted from the shown amount: 30 - 12 = 18.
    bag->setReserved(12);
    bag->drawSlotIconWithAmount(renderer, 50, 60);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_STREQ(texts()[0]->text, "18");
}

// What the tooltip under test queued.
struct Tooltip {
    // Stays null when no box was queued, so tests check it before reading through it.
    const DrawEntry* box = nullptr;
    // Kept in queue order, with text[i] belonging to lines[i]. The short tooltips queue their
    // bottom line first, the full tooltip its top line first. The pointers come from the
    // renderer's list, so read them before the next clearList.
    std::vector<const DrawEntry*> lines;
    std::vector<std::string> text;
};

class Tooltips : public DrawFixture {
protected:
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot return from a function with
    // a result. The caller therefore still gets a Tooltip after a failure, possibly without a box.
    Tooltip collect() {
        Tooltip t;
        const auto b = boxes();
        EXPECT_EQ(b.size(), 1u);
        if (!b.empty()) t.box = b[0];
        t.lines = texts();
        for (const DrawEntry* e : t.lines) t.text.emplace_back(e->text);
        return t;
    }
    // Turns an item id into the table index that itemName expects.
    static std::string name(int id) { return itemName(id - 1); }
};

// Durability is shown and charged in whole hundreds. For 1500 of 3600 the cost is (36 - 15) * 64 =
// 1344. For 1550 the word is first cut to 15, so multiplier 3 gives 3 * 1344 = 4032. A multiplier
// of 0 charges for one item. Ids 2839 and below are not probed here; 2840, 2849 and 2850 pin the
// edges of the range without a cost.
TEST_F(Tooltips, DurabilityTooltipRepairCost) {
    struct Case {
        const char* name;
        int id, maxDurability, repairPrice;
        std::uint16_t word;
        int multiplier;
        std::vector<std::string> lines;  // first to last, after the name
    } cases[] = {
        {"cost of one item", 116, 3600, 64, 1500, 0, {"C1344", "D15/36"}},
        {"times the multiplier", 116, 3600, 64, 1550, 3, {"C4032", "D15/36"}},
        {"items 2840 to 2849 show no cost", 2845, 5000, 10, 1000, 4, {"NOCOST", "D10/50"}},
        {"2840", 2840, 5000, 10, 1000, 0, {"NOCOST", "D10/50"}},
        {"2849", 2849, 5000, 10, 1000, 0, {"NOCOST", "D10/50"}},
        {"2850 has a cost", 2850, 5000, 10, 1000, 0, {"C400", "D10/50"}},
        {"option word: name only", 116, 3600, 64, 0x8000, 0, {}},
        {"no durability: name only", 116, 0, 64, 1500, 0, {}},
        {"cost wraps as 32-bit", 116, 100000000, 1000000, 0, 0, {"C" + std::to_string(static_cast<std::int32_t>(1000000u * 1000000u))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.set(c.id, Field::MaxDurability, c.maxDurability);
        table.set(c.id, Field::RepairPrice, c.repairPrice);
        clearList();
        drawDurabilityTooltip(renderer, 300, 300, c.id - 1, c.word, c.multiplier);
        const Tooltip t = collect();
        std::vector<std::string> expected{name(c.id)};
        // Converting one side to std::string compares the characters and not the two pointers.
        // This case needs its own branch because its row lists only the cost; its maximum of
        // 100000000 is shown as 1000000.
        if (c.name == std::string("cost wraps as 32-bit")) {
            expected.push_back(c.lines[0]);
            expected.push_back("D0/1000000");
        } else {
            expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        }
        // Queued from the last line up.
        std::vector<std::string> got(t.text.rbegin(), t.text.rend());
        EXPECT_EQ(got, expected);
        // The tooltips with only a name have nothing further to check. Since the list runs from
        // the bottom up, index 2 is the name, 1 the cost and 0 the durability.
        if (t.lines.size() == 3) {
            EXPECT_EQ(t.lines[2]->colour, 0xFFFFFFu);
            EXPECT_EQ(t.lines[1]->colour, 0xE821u);
            EXPECT_EQ(t.lines[0]->colour, 0xC32FDEu);
        }
    }
}

TEST_F(Tooltips, ShortTooltipBoxAndLinePlacement) {
    table.set(116, Field::MaxDurability, 3600);
    table.set(116, Field::RepairPrice, 64);
    drawDurabilityTooltip(renderer, 300, 400, 115, 1500, 0);
    const Tooltip t = collect();
    ASSERT_EQ(t.lines.size(), 3u);
    ASSERT_NE(t.box, nullptr);
    // The name is taken from the table, so the expected width follows the item's real text. The
    // longest line sets the width at 6 pixels per character plus 25; with 6 characters that is 61.
    const int longest = static_cast<int>(std::max({name(116).size(), std::strlen("C1344"), std::strlen("D15/36")}));
    const int w = longest * 6 + 25;
    // Tooltips are centred 15 pixels right of the x they are given, here 300 + 15.
    const int cx = 315;
    EXPECT_EQ(t.box->x, cx - w / 2);
    EXPECT_EQ(t.box->y, 400 - 13 * 3);
    // A box has no surface, so its source rectangle carries the width and height in right and
    // bottom instead of a sheet cell.
    EXPECT_EQ(t.box->sourceRect.right, w);
    EXPECT_EQ(t.box->sourceRect.bottom, 15 * 3 + 9);
    EXPECT_EQ(t.box->colour, 0u);
    EXPECT_EQ(t.box->alpha, 144u);
    for (int q = 0; q < 3; ++q) {
        const int k = 2 - q;  // queued last line first
        EXPECT_EQ(t.lines[q]->x, cx);
        // The last line sits 5 pixels above the given y and each earlier one 12 higher, giving
        // 395, 383 and 371 in queue order.
        EXPECT_EQ(t.lines[q]->y, 400 - 5 - 12 * (2 - k));
        EXPECT_EQ(t.lines[q]->align, pf::kTaCenter);
        EXPECT_EQ(t.lines[q]->fontHeight, 12);
    }
}

// The rate is a percentage added to the base price, and the adjustment is truncated by itself: 999
// at -1 gives 999 - 9 = 990, while 999 * 99 / 100 would give 989. Thousands are separated by
// commas.
TEST_F(Tooltips, BuyTooltipPriceAndRows) {
    struct Case {
        int buy, rate;
        const char* price;
    } cases[] = {
        {1000, -10, "P900"}, {10000, 50, "P15,000"}, {999, -1, "P990"},  // 999 - 9.99 toward zero
        {1000, 0, "P1,000"}, {1000000, 100, "P2,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        table.set(1, Field::BuyPrice, c.buy);
        table.set(1, Field::ShopValue, 42);
        // A maximum of zero removes the durability line, leaving just the rows compared below.
        table.set(1, Field::MaxDurability, 0);
        clearList();
        drawBuyTooltip(renderer, 300, 300, 0, c.rate);
        const Tooltip t = collect();
        std::vector<std::string> got(t.text.rbegin(), t.text.rend());
        std::vector<std::string> expected;
        // The description is optional and comes above the name, so it is expected only when the
        // table has one.
        if (!std::string(itemDescription(0)).empty()) expected.push_back(itemDescription(0));
        expected.insert(expected.end(), {name(1), c.price, "V42"});
        EXPECT_EQ(got, expected);
    }
    // With durability: the maximum twice.
    table.set(1, Field::MaxDurability, 4200);
    clearList();
    drawBuyTooltip(renderer, 300, 300, 0, 0);
    // The front is the bottom line, as this tooltip is queued from the bottom up. A ware is shown
    // at full durability: 4200 / 100 on both sides.
    EXPECT_EQ(collect().text.front(), "D42/42");
}

// The two level functions feed different rows: a value from levelRowA adds a heading and a level
// line, one from levelRowB a level line alone. Either makes the name yellow; with both zero the
// name stays white and no row follows the value.
TEST_F(Tooltips, LevelRowsTurnTheNameYellow) {
    struct Case {
        int id;
        int a, b;
    } cases[] = {
        {706, 33, 0}, {709, 50, 0}, {740, 60, 0}, {960, 0, 33}, {1860, 0, 70}, {1338, 0, 48},
        {3556, 0, 50}, {2990, 0, 80}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(levelRowA(c.id - 1), c.a);
        EXPECT_EQ(levelRowB(c.id - 1), c.b);
        // Without durability no such line can follow the value line, so what remains after it is
        // only level rows.
        table.set(c.id, Field::MaxDurability, 0);
        table.set(c.id, Field::SellPrice, 5);
        clearList();
        drawSellTooltip(renderer, 300, 300, c.id - 1, 0);
        const Tooltip t = collect();
        // Reversed into reading order, top line first.
        std::vector<const DrawEntry*> lines(t.lines.rbegin(), t.lines.rend());
        std::vector<std::string> tail;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // The value line is the anchor: everything below it is collected as the tail. Its text
            // is built from the table's own shop value, which this test does not edit.
            if (std::string(lines[k]->text) == "V" + std::to_string(ItemTable::instance().record(c.id).shopValue())) {
                for (std::size_t j = k + 1; j < lines.size(); ++j) tail.emplace_back(lines[j]->text);
            }
        }
        std::vector<std::string> expected;
        if (c.a != 0) expected.insert(expected.end(), {"LEVELS", "L" + std::to_string(c.a)});
        if (c.b != 0) expected.push_back("L" + std::to_string(c.b));
        EXPECT_EQ(tail, expected);
        const DrawEntry* nameLine = nullptr;
        for (const DrawEntry* e : lines)
            if (name(c.id) == e->text) nameLine = e;
        // Must be fatal, because the colour is read through this pointer next.
        ASSERT_NE(nameLine, nullptr);
        EXPECT_EQ(nameLine->colour, c.a != 0 || c.b != 0 ? 0xFFFF00u : 0xFFFFFFu);
        for (std::size_t j = 0; j < tail.size(); ++j) {
            // The tail is the end of the list, so row j lies tail.size() - j places before its
            // end. The heading and the level numbers have different colours.
            const DrawEntry* row = lines[lines.size() - tail.size() + j];
            EXPECT_EQ(row->colour, tail[j] == "LEVELS" ? 0x48D8F8u : 0xE6u);
        }
    }
}

TEST_F(Tooltips, SellTooltipPriceOrNotSellable) {
    table.set(116, Field::SellPrice, 70000);
    table.set(116, Field::MaxDurability, 3600);
    drawSellTooltip(renderer, 300, 300, 115, 1200);
    Tooltip t = collect();
    EXPECT_NE(std::find(t.text.begin(), t.text.end(), "P70,000"), t.text.end());
    // The durability word 1200 of 3600 is shown in hundreds on the bottom line, which is queued
    // first.
    EXPECT_EQ(t.text.front(), "D12/36");

    // A sell price of zero replaces the price with the not-for-sale text, and the option word
    // passed below takes away the durability line.
    table.set(116, Field::SellPrice, 0);
    clearList();
    drawSellTooltip(renderer, 300, 300, 115, optionWord(1, 0, 0, 0, 0, 0));
    t = collect();
    const auto it = std::find(t.text.begin(), t.text.end(), "NOSALE");
    ASSERT_NE(it, t.text.end());
    // The position found in text is valid in lines too, because collect fills both in the same
    // order.
    EXPECT_EQ(t.lines[static_cast<std::size_t>(it - t.text.begin())]->colour, 0xE6u);
    // Counts lines by their first letter, which relies on neither the name nor the description of
    // item 116 starting with a D.
    EXPECT_EQ(std::count_if(t.text.begin(), t.text.end(), [](const std::string& s) { return s[0] == 'D'; }), 0)
        << "an option word shows no durability";
}

// The note depends on the item id. The neighbours 2989 and 2990, and 3077 and 3078, mark two
// places where a note ends. Item 2990 has no note but does have a level row, so the two are
// independent.
TEST_F(Tooltips, FullTooltipWithDurabilityAndNoteLine) {
    struct Case {
        int id;
        const char* note;
    } cases[] = {
        {2980, "N1098"}, {2989, "N1098"}, {2990, nullptr}, {3002, "N1101"}, {3013, "N1099"},
        {3024, "N1100"}, {3035, "N1103"}, {3046, "N1102"}, {3057, "N1105"}, {3077, "N1104"},
        {3078, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        table.set(c.id, Field::MaxDurability, 8000);
        table.set(c.id, Field::ShopValue, 7);
        clearList();
        drawItemTooltip(renderer, 300, 300, c.id - 1, 2500);
        const Tooltip t = collect();
        std::vector<std::string> expected;
        if (!std::string(itemDescription(c.id - 1)).empty()) expected.push_back(itemDescription(c.id - 1));
        expected.insert(expected.end(), {name(c.id), "V7", "D25/80"});
        if (levelRowB(c.id - 1) != 0) expected.push_back("L" + std::to_string(levelRowB(c.id - 1)));
        if (c.note != nullptr) expected.push_back(c.note);
        EXPECT_EQ(t.text, expected) << "queued first to last";
        if (c.note != nullptr) {
            // When there is a note it is the last line queued, below the level row.
            EXPECT_EQ(t.lines.back()->colour, 0xB4B4B4u);
        }
    }
}

// Stands in for the host's answers to code 5999, where a is the sub-code: 3 and 4 give the lower
// and upper level, 8 the item id for option slot b, and 2 whether the option texts get their
// normal colours. Other codes and sub-codes answer 0.
std::int32_t optionHost(const HostRequestCall& call) {
    if (call.code != 5999) return 0;
    switch (call.a) {
        case 2: return 1;
        case 3: return 40;
        case 4: return 45;
        case 8: return call.b == 1 ? 116 : call.b == 2 ? 1338 : 262;
        default: return 0;
    }
}

TEST_F(Tooltips, FullTooltipOptionBlockAsksTheHost) {
    HostRequestRecorder host(optionHost);
    const int id = 1338;
    // Options are shown only for an item with durability, so the maximum must not be zero.
    table.set(id, Field::MaxDurability, 10000);
    table.set(116, Field::Icon, 1);
    table.set(1338, Field::Icon, 2);
    table.set(262, Field::Icon, 3);
    const std::uint16_t w = optionWord(3, 1, 5, 2, 7, 0);
    drawItemTooltip(renderer, 300, 400, id - 1, w);

    // The order matters: the levels are fetched first because each sub-code 8 call passes the
    // lower level plus the slot's variant as its last argument. With a lower level of 40 and
    // variants 1, 2 and 0 that gives 41, 42 and 40. The argument before it is the slot's level.
    const std::vector<HostRequestCall> expectedCalls = {
        {5999, 3, id, 0, 0},     {5999, 4, id, 0, 0},     {5999, 8, 1, 3, 41},
        {5999, 8, 2, 5, 42},     {5999, 8, 3, 7, 40},     {5999, 2, id, 0, 0},
    };
    EXPECT_EQ(host.calls, expectedCalls);

    const Tooltip t = collect();
    ASSERT_NE(t.box, nullptr);
    // Lines: description?, name, value, level line, level row of series 58.
    std::vector<std::string> lines;
    if (!std::string(itemDescription(id - 1)).empty()) lines.push_back(itemDescription(id - 1));
    lines.insert(lines.end(), {name(id), "V" + std::to_string(ItemTable::instance().record(id).shopValue()),
                               "(Lv40~45)", "L48"});
    const int n = static_cast<int>(lines.size());
    // Each option takes a name row and a description row, with an empty row between options: 3 * 3
    // - 1 = 8.
    const int e = 8;  // three option slots
    ASSERT_GE(t.text.size(), lines.size());
    EXPECT_EQ(std::vector<std::string>(t.text.begin(), t.text.begin() + n), lines);

    int longest = 0;
    for (const std::string& s : lines) longest = std::max(longest, static_cast<int>(s.size()));
    // The level line counts three characters more than it has, which widens the box for the marks
    // drawn beside it: 9 + 3 = 12.
    longest = std::max(longest, static_cast<int>(std::strlen("(Lv40~45)")) + 3);
    // This is half the text width, at 3 pixels per character. An option row also holds 32 pixels
    // for its icon, and half of that is the 16 added in the loop.
    int b = 3 * longest;
    for (int o : {116, 1338, 262}) {
        b = std::max({b, 3 * static_cast<int>(name(o).size()) + 16,
                      3 * static_cast<int>(std::strlen(itemDescription(o - 1))) + 16});
    }
    const int cx = 315;
    EXPECT_EQ(t.box->sourceRect.right, 2 * b + 25);
    EXPECT_EQ(t.box->sourceRect.bottom, (n + e) * 15 + 9);
    EXPECT_EQ(t.box->x, cx - (2 * b + 25) / 2);
    EXPECT_EQ(t.box->y, 400 - (n + e) * 13);
    // The top line's y follows from the total row count. With n = 4 it is 400 - 12 * 12 + 7 = 263.
    const int y0 = 400 - (n + e) * 12 + 7;
    // The level row is the last of the leading lines, so the level range is the one before it,
    // whether or not there is a description.
    const int levelLine = n - 2;
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.lines[static_cast<std::size_t>(k)]->y, y0 + 12 * k);
        // The level range is left-aligned from cx - 9 = 306, because the three marks take the
        // space to its left.
        EXPECT_EQ(t.lines[static_cast<std::size_t>(k)]->x, k == levelLine ? cx - 9 : cx);
        EXPECT_EQ(t.lines[static_cast<std::size_t>(k)]->align, k == levelLine ? pf::kTaLeft : pf::kTaCenter);
    }
    EXPECT_EQ(t.lines[static_cast<std::size_t>(levelLine)]->colour, 0xC32FDEu);

    // Three large filled marks, then an icon, a name and a description per option.
    const auto s = sprites();
    ASSERT_EQ(s.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        // The marks start at 275, 285 and 295. Being 9 pixels wide, the last ends at 304, just
        // short of the level text.
        EXPECT_EQ(s[static_cast<std::size_t>(i)]->x, cx - 30 - 10 + 10 * i);
        EXPECT_EQ(s[static_cast<std::size_t>(i)]->y, y0 + 37);
        EXPECT_TRUE(sameRect(s[static_cast<std::size_t>(i)]->sourceRect, kLargeFilled));
    }
    const int options[3] = {116, 1338, 262};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        // Rows are counted upwards from the given y, so the options get 6, 3 and 0, and their
        // names lie at y 323, 359 and 395.
        const int row = e - 2 - 3 * p;
        const DrawEntry* icon = s[static_cast<std::size_t>(3 + p)];
        EXPECT_EQ(icon->x, cx - b);
        EXPECT_EQ(icon->y, 400 - 12 * row - 8);
        // Items 116, 1338 and 262 were given icons 1, 2 and 3, so option p must show cell p of the
        // first row. This proves that slot order is kept.
        EXPECT_TRUE(sameRect(icon->sourceRect, pf::Rect{29 * p, 0, 29 * p + 29, 29}));
        const DrawEntry* optionName = t.lines[static_cast<std::size_t>(n + 2 * p)];
        // Empty texts are not collected, so the n + 2 * p positions hold only if the first two
        // options have a description. The last one may lack it, hence the size check.
        const DrawEntry* optionText = t.lines.size() > static_cast<std::size_t>(n + 2 * p + 1)
                                          ? t.lines[static_cast<std::size_t>(n + 2 * p + 1)]
                                          : nullptr;
        EXPECT_EQ(std::string(optionName->text), name(options[p]));
        EXPECT_EQ(optionName->x, cx - b + 32);
        EXPECT_EQ(optionName->y, 400 - 12 * row - 5);
        EXPECT_EQ(optionName->align, pf::kTaLeft);
        EXPECT_EQ(optionName->colour, 0xFBBD7Au);
        if (std::strlen(itemDescription(options[p] - 1)) != 0) {
            ASSERT_NE(optionText, nullptr);
            EXPECT_EQ(std::string(optionText->text), itemDescription(options[p] - 1));
            EXPECT_EQ(optionText->y, 400 - 12 * row + 7);
            EXPECT_EQ(optionText->colour, 0x9ED82Eu);
        }
    }
}

// Sub-code 2 answers 0 here, which turns the option name to colour 0xFF. Equal lower and upper
// levels shrink the range to a single number, "(Lv12)".
TEST_F(Tooltips, OptionTextsRedWhenTheHostDoesNotKnowThem) {
    HostRequestRecorder host([](const HostRequestCall& call) -> std::int32_t {
        if (call.a == 3 || call.a == 4) return 12;
        if (call.a == 8) return 116;
        return 0;  // sub-code 2
    });
    table.set(1338, Field::MaxDurability, 10000);
    // One filled slot and two empty sockets announced by slot 3's variant.
    drawItemTooltip(renderer, 300, 400, 1337, optionWord(4, 1, 0, 0, 0, 2));
    // Two level questions, one for the single filled slot and the final sub-code 2. Empty sockets
    // are not asked about.
    ASSERT_EQ(host.calls.size(), 4u);
    // Slot 1 has level 4 and variant 1, so the last argument is 12 + 1 = 13.
    EXPECT_EQ(host.calls[2], (HostRequestCall{5999, 8, 1, 4, 13}));
    const Tooltip t = collect();
    EXPECT_NE(std::find(t.text.begin(), t.text.end(), "(Lv12)"), t.text.end());
    const auto nameIt = std::find(t.text.begin(), t.text.end(), name(116));
    ASSERT_NE(nameIt, t.text.end());
    EXPECT_EQ(t.lines[static_cast<std::size_t>(nameIt - t.text.begin())]->colour, 0xFFu);
    const auto s = sprites();
    ASSERT_EQ(s.size(), 4u) << "three marks and one option icon";
    EXPECT_TRUE(sameRect(s[0]->sourceRect, kLargeFilled));
    EXPECT_TRUE(sameRect(s[1]->sourceRect, kLargeEmpty));
    EXPECT_TRUE(sameRect(s[2]->sourceRect, kLargeEmpty));
    // Two rows for the one option slot.
    const int n = static_cast<int>(std::find(t.text.begin(), t.text.end(), name(116)) - t.text.begin());
    // The index of the option's name equals the number of lines above the option block, and 3 * 1
    // - 1 = 2 rows follow for one option.
    EXPECT_EQ(t.box->sourceRect.bottom, (n + 2) * 15 + 9);
}

TEST_F(Tooltips, NoHostRequestRegisteredStillDraws) {
    // Default callbacks hold no hostRequest. The tooltip must then act as if each answer were 0,
    // which gives "(Lv0)" and no option items.
    hostCallbacks() = HostCallbacks{};
    table.set(1338, Field::MaxDurability, 10000);
    drawItemTooltip(renderer, 300, 400, 1337, optionWord(1, 0, 1, 0, 1, 0));
    const Tooltip t = collect();
    EXPECT_NE(std::find(t.text.begin(), t.text.end(), "(Lv0)"), t.text.end());
    // Option id 0 names no item: marks only, no option icon.
    EXPECT_EQ(sprites().size(), 3u);
}

TEST_F(Tooltips, EveryTooltipStaysInsideTheScreenWidth) {
    HostRequestRecorder host(optionHost);
    table.set(116, Field::MaxDurability, 3600);
    table.set(116, Field::SellPrice, 100);
    table.set(1338, Field::MaxDurability, 10000);
    using Draw = void (*)(Renderer&, int x, int y);
    // Lambdas without captures convert to plain function pointers, so one loop can run all the
    // tooltips. Item 115 + 1 = 116 serves the plain ones and 1338 the one with options.
    struct Kind {
        const char* name;
        Draw draw;
    } kinds[] = {
        {"durability", [](Renderer& r, int x, int y) { drawDurabilityTooltip(r, x, y, 115, 1000, 0); }},
        {"buy", [](Renderer& r, int x, int y) { drawBuyTooltip(r, x, y, 115, 0); }},
        {"sell", [](Renderer& r, int x, int y) { drawSellTooltip(r, x, y, 115, 1000); }},
        {"full", [](Renderer& r, int x, int y) { drawItemTooltip(r, x, y, 115, 1000); }},
        {"full with options", [](Renderer& r, int x, int y) {
             drawItemTooltip(r, x, y, 1337, optionWord(1, 0, 2, 0, 3, 0));
         }},
    };
    for (const Kind& k : kinds) {
        // The values lie on both sides of the screen and close to the int limits, where careless
        // offset arithmetic would overflow. The margin of 100 leaves room for the 15 pixel shift
        // itself.
        for (int x : {790, 800, 1000, INT_MAX - 100, -100, -1000, INT_MIN + 100}) {
            SCOPED_TRACE(testing::Message() << k.name << " at x " << x);
            clearList();
            k.draw(renderer, x, 300);
            const Tooltip t = collect();
            ASSERT_NE(t.box, nullptr);
            EXPECT_GE(t.box->x, 0);
            EXPECT_LE(t.box->x + t.box->sourceRect.right, 800);
            for (const DrawEntry* e : sprites()) {
                EXPECT_GE(e->x, 0);
                // A sprite's source rectangle is a cell somewhere on the sheet, so its width is
                // right minus left; for the box above, right alone is the width.
                EXPECT_LE(e->x + e->sourceRect.right - e->sourceRect.left, 800);
            }
        }
        // Away from the edges the box is centred 15 pixels right of x.
        clearList();
        k.draw(renderer, 300, 300);
        const Tooltip t = collect();
        ASSERT_NE(t.box, nullptr);
        // Widths are an even number plus 25, so halving drops a half pixel. With a width of 61, x
        // is 315 - 30 = 285 and 2 * 285 + 61 = 631.
        EXPECT_EQ(2 * t.box->x + t.box->sourceRect.right, 2 * 315 + 1) << k.name;  // odd widths
    }
}

}  // namespace
}  // namespace tolvaren
