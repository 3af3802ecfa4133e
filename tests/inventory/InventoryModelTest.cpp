// Item slots and the inventory model: own and bound items, flags, available amounts, the
// container numbers and the bag searches.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "InventoryTestSupport.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "items/ItemSlot.h"
#include "items/MaskItemSet.h"
#include "tolvaren/GameStateBlock.h"

namespace tolvaren {
namespace {

using namespace test;
using Array = InventoryModel::SlotArray;
using Field = ItemRecord::Field;

constexpr int kSword = 1;       // not stackable
constexpr int kReturnCharm = 262;  // stackable
// Packs an item word with the id in the low 16 bits and the durability in the high 16: word(116,
// 3500) is 3500 * 65536 + 116 = 229376116. The casts come before the shift, so a durability above
// 32767 does not run into a sign bit.
constexpr std::uint32_t word(int id, int durability) {
    return static_cast<std::uint32_t>(id) | static_cast<std::uint32_t>(durability) << 16;
}

TEST(ItemSlot, OwnCopyBindingAndItemWord) {
    ItemSlot slot;
    EXPECT_EQ(slot.owner(), nullptr);
    EXPECT_TRUE(slot.isEmpty());
    slot.setSlotItem(word(116, 3500), 1, 21);
    EXPECT_EQ(slot.itemId(), 116);
    EXPECT_EQ(slot.durabilityOrOptions(), 3500);
    EXPECT_EQ(slot.amount(), 1);
    EXPECT_EQ(slot.index(), 21);
    EXPECT_EQ(slot.itemWord(), word(116, 3500));

    // A binding wins over the own copy, and the host's later changes show at once.
    std::vector<std::uint8_t> host(8);
    putItem(host, 0, 1338, 9000, 1);
    // The slot now reads its item through the pointer into `host`, so that buffer has to stay in
    // place for as long as the binding lasts. The index passed here replaces the earlier 21.
    slot.bindSlotItem(ItemInstance(host.data()), 3);
    EXPECT_TRUE(slot.isBound());
    EXPECT_EQ(slot.ownItem().itemId, 0) << "binding clears the own copy";
    EXPECT_EQ(slot.itemId(), 1338);
    EXPECT_EQ(slot.index(), 3);
    putItem(host, 0, 352, 0, 40);
    EXPECT_EQ(slot.itemId(), 352);
    EXPECT_EQ(slot.amount(), 40);

    // setSlotItem drops the binding again.
    slot.setSlotItem(word(kSword, 100), 1, 15);
    EXPECT_FALSE(slot.isBound());
    EXPECT_EQ(slot.itemId(), kSword);
    // The host record changes once more, but the slot was unbound by setSlotItem, so the sword
    // from its own copy has to remain.
    putItem(host, 0, 2805, 0, 1);
    EXPECT_EQ(slot.itemId(), kSword);
}

TEST(ItemSlot, BoundSlotShowsTheBoundItemOverItsOwnCopy) {
    InventoryModel model;
    ItemSlot& slot = *model.slot(Array::ShopGoods, 0);
    slot.setSlotItem(word(kSword, 0), 1, 0);
    std::vector<std::uint8_t> host(8);
    putItem(host, 0, kReturnCharm, 0, 9);
    slot.bindSlotItem(ItemInstance(host.data()), 0);
    EXPECT_EQ(slot.itemId(), kReturnCharm);
    // Both the id and the amount have to come from the bound record. Had the sword of the own copy
    // been used, the answer would be 1, since it does not stack.
    EXPECT_EQ(slot.availableAmount(), 9);
}

// Op 0 sets bits (1 with 2 gives 3), op 1 clears them (3 without 2 gives 1) and op 2 flips them (1
// with 3 gives 2). Any other op, such as 3, -1 or 7 here, leaves the flags as they were.
TEST(ItemSlot, ChangeSlotFlags) {
    struct Case {
        int start, op, bits, expected;
    } cases[] = {
        {0, 0, 1, 1}, {1, 0, 2, 3}, {3, 1, 2, 1}, {3, 1, 3, 0}, {1, 2, 3, 2},
        {2, 2, 2, 0}, {3, 3, 3, 3}, {3, -1, 3, 3}, {0, 7, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " op " << c.op << " bits " << c.bits);
        ItemSlot slot;
        // A new slot has no flags, so setting bits with op 0 yields exactly the start value of the
        // case.
        slot.changeSlotFlags(0, c.start);
        slot.changeSlotFlags(c.op, c.bits);
        EXPECT_EQ(slot.flags(), c.expected);
    }
}

TEST(ItemSlot, ChangeSlotFlagsByIndexReachesOnlyTheMatchingSlot) {
    InventoryModel model;
    ItemSlot pointer;
    // This slot is not part of the array. It only lends its index, 20, which selects the slot to
    // change; its own item is empty and plays no part.
    pointer.setSlotItem(0, 0, 20);
    pointer.changeSlotFlagsByIndex(model.slots(Array::Player), ItemSlot::kSetFlags, ItemSlot::kLocked);
    for (const ItemSlot& s : model.slots(Array::Player)) {
        // Slots are told apart by address, so the check proves both that slot 20 was locked and
        // that none of the others was touched.
        EXPECT_EQ(s.flags(), &s == model.slot(Array::Player, 20) ? ItemSlot::kLocked : 0);
    }
    pointer.changeSlotFlagsByIndex(model.slots(Array::Player), ItemSlot::kClearFlags, ItemSlot::kLocked);
    EXPECT_EQ(model.slot(Array::Player, 20)->flags(), 0);
    // Indexes outside the array reach nothing.
    for (int index : {-1, 65, INT_MAX, INT_MIN}) {
        pointer.setSlotItem(0, 0, index);
        pointer.changeSlotFlagsByIndex(model.slots(Array::CompanionA), ItemSlot::kSetFlags, 3);
    }
    for (const ItemSlot& s : model.slots(Array::CompanionA)) EXPECT_EQ(s.flags(), 0);
}

// A stackable item offers its amount less the reserved part, which can go negative: 3 - 5 = -2.
// Everything else offers 1 whatever its amount, and that includes an empty slot and an id past the
// table, so a result of 1 does not prove that the slot holds an item. INT_MIN - 1 has to wrap to
// INT_MAX, which plain signed arithmetic in C++ does not guarantee.
TEST(ItemSlot, AvailableAmount) {
    TableEdits table;
    // The cases below rely on these two table entries. If the table changed, the test stops here
    // instead of reporting misleading amounts.
    ASSERT_TRUE(ItemTable::instance().record(kReturnCharm).stackable());
    ASSERT_FALSE(ItemTable::instance().record(kSword).stackable());
    struct Case {
        const char* name;
        int id, amount, reserved, expected;
    } cases[] = {
        {"stack", kReturnCharm, 30, 0, 30},
        {"stack less reserved", kReturnCharm, 30, 12, 18},
        {"all reserved", kReturnCharm, 5, 5, 0},
        {"refresh below reserved", kReturnCharm, 3, 5, -2},
        {"wraps as 32-bit", kReturnCharm, INT_MIN, 1, INT_MAX},
        {"not stackable", kSword, 30, 0, 1},
        {"not stackable, reserved", kSword, 0, 4, 1},
        {"empty slot", 0, 0, 0, 1},
        {"id past the table", 4000, 9, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSlot slot;
        slot.setSlotItem(static_cast<std::uint32_t>(c.id), c.amount, 15);
        slot.setReserved(c.reserved);
        EXPECT_EQ(slot.availableAmount(), c.expected);
    }
}

TEST(InventoryModel, ConstructionOwnsAndClearsEverySlot) {
    InventoryModel model;
    struct Case {
        Array array;
        std::size_t count;
    } arrays[] = {
        {Array::CompanionC, 5}, {Array::ShopGoods, 20}, {Array::PersonalShop, 20},
        {Array::CompanionB, 65}, {Array::CompanionA, 65}, {Array::ScratchList, 100},
        {Array::StorageList, 50}, {Array::Player, 65}, {Array::TradeGrid1, 12},
        {Array::TradeGrid2, 12}, {Array::CombinationGrid, 15},
    };
    for (const Case& c : arrays) {
        SCOPED_TRACE(static_cast<int>(c.array));
        ASSERT_EQ(model.slots(c.array).size(), c.count);
        for (const ItemSlot& s : model.slots(c.array)) {
            EXPECT_EQ(s.owner(), &model);
            EXPECT_TRUE(s.isEmpty());
            EXPECT_FALSE(s.isBound());
            // The values are joined with OR, so a nonzero bit in any one of the four makes the
            // check fail.
            EXPECT_EQ(s.flags() | s.dragged() | s.reserved() | s.index(), 0);
        }
        // slot() answers null for -1 and for the count itself, and the last valid index is count -
        // 1. Callers may pass an unchecked index but have to test the result.
        EXPECT_EQ(model.slot(c.array, -1), nullptr);
        EXPECT_EQ(model.slot(c.array, static_cast<int>(c.count)), nullptr);
        EXPECT_EQ(model.slot(c.array, static_cast<int>(c.count) - 1), &model.slots(c.array).back());
    }
}

TEST(InventoryModel, ContainerKindsNameTheirArrays) {
    InventoryModel model;
    struct Case {
        int kind;
        Array array;
    } cases[] = {
        {0, Array::Player}, {1, Array::CompanionA}, {2, Array::CompanionB},
        {3, Array::CombinationGrid}, {4, Array::PersonalShop}, {6, Array::CompanionC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Comparing address and size shows that a container is a view of the model's own array and
        // not a copy, so changes made through either one are seen by the other.
        EXPECT_EQ(model.container(c.kind).data(), model.slots(c.array).data());
        EXPECT_EQ(model.container(c.kind).size(), model.slots(c.array).size());
        EXPECT_EQ(model.containerSlot(c.kind, 0), model.slot(c.array, 0));
        EXPECT_EQ(model.containerSlot(c.kind, static_cast<int>(model.slots(c.array).size())), nullptr);
    }
    // Kind 5 falls between valid numbers but has no slots. It behaves like an unknown kind: an
    // empty container and a null slot, not an error.
    for (int kind : {5, 7, -1, 100}) {
        EXPECT_TRUE(model.container(kind).empty()) << kind;
        EXPECT_EQ(model.containerSlot(kind, 0), nullptr) << kind;
    }
}

TEST(InventoryModel, WornSlotEquipCodes) {
    // The table is shifted by one so that slot -1 can be checked: expected[slot + 1]. Slots 4 to
    // 13 have codes, and they do not simply count up: slot 7 gives 104, slot 8 gives 107 and slot
    // 9 gives 105. Entries not written out are 0, which covers slots 14 to 65.
    const int expected[65 + 2] = {0, 0, 0, 0, 0, 101, 102, 103, 104, 107, 105, 106, 111, 108, 109};
    for (int slot = -1; slot <= 65; ++slot) {
        EXPECT_EQ(InventoryModel::wornSlotEquipCode(slot), expected[slot + 1]) << slot;
    }
}

TEST(InventoryModel, PersonalShopBindsToTheGameStateBlock) {
    std::vector<std::uint8_t> block(GameStateBlock::kSize);
    // Shop items are 8 bytes each from offset 5283, so the last one, number 19, starts at 5283 +
    // 152 = 5435. The offset is written out here to check personalShopItem() against a fixed
    // layout.
    putItem(block, 5283 + 8 * 19, kReturnCharm, 0, 12);
    InventoryModel model;
    const GameStateBlock state(block.data());
    for (int i = 0; i < 20; ++i) {
        model.slot(Array::PersonalShop, i)->bindSlotItem(state.personalShopItem(i), i);
    }
    EXPECT_EQ(model.containerSlot(4, 19)->itemId(), kReturnCharm);
    EXPECT_EQ(model.containerSlot(4, 19)->amount(), 12);
    EXPECT_EQ(model.containerSlot(4, 19)->index(), 19);
    EXPECT_TRUE(model.containerSlot(4, 0)->isEmpty());
    // This write comes after the binding. Slot 0 must show the sword without being bound again,
    // because the slots read straight from the block.
    putItem(block, 5283, kSword, 100, 1);
    EXPECT_EQ(model.containerSlot(4, 0)->itemId(), kSword);
}

// Fills cells first..last of a kind with an item.
void fill(InventoryModel& model, int kind, int first, int last, int id = kSword) {
    // The range has to lie inside the array of the kind, because containerSlot() gives null beyond
    // it. A last below first fills nothing.
    for (int i = first; i <= last; ++i) model.containerSlot(kind, i)->setSlotItem(static_cast<std::uint32_t>(id), 1, i);
}

// Only bag positions count: 15 to 64 for the player (50), 15 to 19 for companion A (5), 15 to 18
// for companion B (4) and 0 to 4 for companion C (5). The other kinds have no bag, so they report
// 0 empty slots and are therefore full, even the personal shop with a single item in it.
TEST(InventoryModel, CountEmptySlotsAndIsContainerFull) {
    struct Case {
        const char* name;
        int kind;
        int fillFirst, fillLast;  // array positions filled
        int empty, full;
    } cases[] = {
        {"bag empty", 0, 0, 14, 50, 0},
        {"bag full", 0, 15, 64, 0, 1},
        {"bag all but one", 0, 15, 63, 1, 0},
        {"companion A bag", 1, 15, 19, 0, 1},
        {"companion A worn slots do not count", 1, 0, 14, 5, 0},
        {"companion B stops at 18", 2, 15, 18, 0, 1},
        {"companion C cells", 6, 0, 3, 1, 0},
        {"companion C full", 6, 0, 4, 0, 1},
        {"combination grid", 3, 0, 0, 0, 1},
        {"personal shop", 4, 0, 0, 0, 1},
        {"discard button", 5, 0, -1, 0, 1},
        {"unknown", 9, 0, -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryModel model;
        // A fillLast of -1 marks a kind without slots, for which there is nothing to fill.
        if (c.fillLast >= 0) fill(model, c.kind, c.fillFirst, c.fillLast);
        EXPECT_EQ(model.countEmptySlots(c.kind), c.empty);
        EXPECT_EQ(model.isContainerFull(c.kind), c.full);
    }
    // Companion B's slot 19 is not part of its bag.
    InventoryModel model;
    fill(model, 2, 15, 18);
    // Slot 19 is explicitly emptied, yet the bag still has to be full, because companion B's bag
    // ends one position before companion A's.
    model.containerSlot(2, 19)->setSlotItem(0, 0, 19);
    EXPECT_EQ(model.isContainerFull(2), 1);
}

TEST(InventoryModel, CountsSeeBoundItems) {
    InventoryModel model;
    fill(model, 0, 15, 63);
    std::vector<std::uint8_t> host(8);
    // The record is all zero, so the bound slot holds item 0 and counts as the one empty place.
    // Writing an id into the record then fills the bag without the slot itself being touched.
    model.containerSlot(0, 64)->bindSlotItem(ItemInstance(host.data()), 64);
    EXPECT_EQ(model.isContainerFull(0), 0);
    putItem(host, 0, kSword, 0, 1);
    EXPECT_EQ(model.isContainerFull(0), 1);
}

class FindItem : public ::testing::Test {
protected:
    // Puts an item into a player slot given by its array position, so 0 to 14 lie outside the bag
    // and 15 to 64 inside it. The reserved part is set separately because setSlotItem() does not
    // take it.
    void put(int slot, int id, int amount, int reserved = 0) {
        ItemSlot* s = model.containerSlot(0, slot);
        s->setSlotItem(static_cast<std::uint32_t>(id), amount, slot);
        s->setReserved(reserved);
    }
    PlayerRecords records;
    TableEdits table;
    InventoryModel model;
};

// findItem() answers with the slot index for a stackable item, with 1 when single items or money
// suffice, and with -1 on failure. A stack has to cover the count alone, whereas single items are
// counted together over the bag.
TEST_F(FindItem, StacksAndSingleItems) {
    const int stackable = 500;
    const int single = 501;
    table.set(stackable, Field::Stackable, 1);
    table.set(single, Field::Stackable, 0);
    put(20, stackable, 3);
    put(30, stackable, 4);
    // Nine with five reserved leaves 4 available. A request for 5 must therefore fail, although
    // this stack holds 9 and the three bag stacks together offer 3 + 4 + 4 = 11.
    put(40, stackable, 9, 5);
    for (int s : {16, 17, 18, 50, 64}) put(s, single, 1);
    put(2, single, 1);  // a quick slot is no part of the bag
    // This stack lies outside the bag. If it were searched, the request for 10 below would
    // succeed.
    put(5, stackable, 99);

    // A nonzero skip bypasses the search: count 0 then gives 1 and any other count -1, whatever
    // the id. A count of -1 is read as 4294967295, so it asks for more than the bag can hold and
    // is not taken for zero or less.
    struct Case {
        const char* name;
        int skip, id, count, expected;
    } cases[] = {
        {"first stack large enough", 0, stackable, 3, 20},
        {"stacks are not added up", 0, stackable, 5, -1},
        {"reserved part is not available", 0, stackable, 4, 30},
        {"too much for any stack", 0, stackable, 10, -1},
        {"count 0 takes the first stack", 0, stackable, 0, 20},
        {"five single items", 0, single, 5, 1},
        {"six single items", 0, single, 6, -1},
        {"count compared unsigned", 0, single, -1, -1},
        {"absent item", 0, 502, 1, -1},
        {"absent item, count 0", 0, 502, 0, 1},
        {"skip with count 0", 1, stackable, 0, 1},
        {"skip with a count", 1, stackable, 1, -1},
        {"skip with any id", 7, 352, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.findItem(c.skip, c.id, c.count), c.expected);
    }
}

// What a window holds by its slot (the combination grid's items, a tool in use) is not there
// for a check whose items the host would then take.
TEST_F(FindItem, HeldSlotsAreNotCounted) {
    const int stackable = 500;
    const int single = 501;
    table.set(stackable, Field::Stackable, 1);
    table.set(single, Field::Stackable, 0);
    put(16, single, 1);
    put(17, single, 1);
    put(20, stackable, 5);
    put(21, stackable, 2);
    EXPECT_EQ(model.findItem(0, single, 2), 1);
    EXPECT_EQ(model.findItem(0, stackable, 4), 20);
    // Either flag alone is enough to exclude a slot. That leaves one single item in slot 17 and
    // the stack of 2 in slot 21, so requests for two singles or a stack of 4 now fail while the
    // smaller ones still succeed.
    model.containerSlot(0, 16)->changeSlotFlags(0, ItemSlot::kBusy);
    model.containerSlot(0, 20)->changeSlotFlags(0, ItemSlot::kLocked);
    EXPECT_EQ(model.findItem(0, single, 2), -1);
    EXPECT_EQ(model.findItem(0, single, 1), 1);
    EXPECT_EQ(model.findItem(0, stackable, 4), -1);
    EXPECT_EQ(model.findItem(0, stackable, 2), 21);
}

TEST_F(FindItem, ItemThreeFiveSixFiveStandsForOneEightThreeNine) {
    put(33, 3565, 2);
    for (int stackable : {0, 1}) {
        SCOPED_TRACE(stackable);
        // The entry of the wanted id, 1839, decides which kind of search runs: stackable answers
        // with slot 33, not stackable with 1. The held item 3565 only supplies the amount.
        table.set(1839, Field::Stackable, stackable);
        EXPECT_EQ(model.findItem(0, 1839, 1), stackable ? 33 : 1);
        // The slot's available amount is that of 3565, which does not stack: 1.
        EXPECT_EQ(model.findItem(0, 1839, 2), -1);
    }
    // The held id is replaced before the comparison, so a search for 3565 itself finds nothing
    // even though the item is in the bag.
    EXPECT_EQ(model.findItem(0, 3565, 1), -1) << "held 3565 compares as 1839";
}

// Item 352 is money and is taken from the player record less what is in trade: 1000 - 300 covers
// 700 but not 701. More in trade than held counts as 0 and does not wrap to a huge sum, and a
// negative trade amount is ignored, or 1000 + 500 would cover 1001. Both sides are compared
// unsigned, so INT_MIN asks for 2147483648, which 0xF0000000 covers.
TEST_F(FindItem, MoneyLessTheMoneyInTrade) {
    struct Case {
        const char* name;
        std::uint32_t money;
        std::int32_t inTrade;
        int count, expected;
    } cases[] = {
        {"enough", 1000, 300, 700, 1},
        {"one short", 1000, 300, 701, -1},
        {"no trade", 1000, 0, 1000, 1},
        {"count 0 whatever the money", 0, 0, 0, 1},
        {"count 0 with more in trade than held", 10, 300, 0, 1},
        {"more in trade than held is nothing left", 100, 300, 1, -1},
        {"a negative trade word frees nothing", 1000, -500, 1001, -1},
        {"money above 2^31", 0xF0000000u, 0, INT_MIN, 1},
        {"count compared unsigned", 1000, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.setMoney(c.money);
        records.setTradeMoney(c.inTrade);
        EXPECT_EQ(model.findItem(0, 352, c.count), c.expected);
    }
    // Money is never looked for in the bag.
    put(15, 352, 5000);
    records.setMoney(0);
    records.setTradeMoney(0);
    EXPECT_EQ(model.findItem(0, 352, 1), -1);
}

// With no record bound the money reads as 0, so a request for 1 fails, while count 0 is still met.
TEST_F(FindItem, UnboundRecordsHoldNoMoney) {
    hostBindings().clear();
    EXPECT_EQ(model.findItem(0, 352, 1), -1);
    EXPECT_EQ(model.findItem(0, 352, 0), 1);
}

TEST_F(FindItem, StackBelowItsReserveIsNotAHugeStack) {
    table.set(500, Field::Stackable, 1);
    // The available amount is 2 - 5 = -3, which read as unsigned would be 4294967293 and satisfy
    // any ordinary count. It has to be treated as nothing, yet with count 0 the slot is still
    // found.
    put(25, 500, 2, 5);
    EXPECT_EQ(model.findItem(0, 500, 1), -1);
    EXPECT_EQ(model.findItem(0, 500, 0), 25);
}

// The stack needs equip code 8, a stackable item, a place in the bag and more than 10 available.
// Eleven with one reserved leaves exactly 10 and is refused, and 1 - 2 must not turn into a large
// unsigned amount.
TEST_F(FindItem, ExchangeStackOverTen) {
    const int token = 600;
    table.set(token, Field::EquipCode, 8);
    table.set(token, Field::Stackable, 1);
    table.set(601, Field::EquipCode, 8);
    table.set(601, Field::Stackable, 0);
    table.set(602, Field::EquipCode, 27);
    table.set(602, Field::Stackable, 1);
    struct Case {
        const char* name;
        int slot, id, amount, reserved, expected;
    } cases[] = {
        {"eleven tokens", 40, token, 11, 0, 1},
        {"ten tokens", 40, token, 10, 0, 0},
        {"eleven less one reserved", 40, token, 11, 1, 0},
        {"below the reserve", 40, token, 1, 2, 0},
        {"in a quick slot", 3, token, 50, 0, 0},
        {"last bag slot", 64, token, 12, 0, 1},
        {"not stackable", 40, 601, 50, 0, 0},
        {"another kind", 40, 602, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a model of its own, because a qualifying stack left over from an earlier
        // case would make the later ones answer 1.
        InventoryModel fresh;
        ItemSlot* s = fresh.containerSlot(0, c.slot);
        s->setSlotItem(static_cast<std::uint32_t>(c.id), c.amount, c.slot);
        s->setReserved(c.reserved);
        EXPECT_EQ(fresh.hasExchangeStackOverTen(), c.expected);
    }
}

// The locked flag has to stand alone: 2 counts, while 3, locked and busy together, does not. Only
// bag slots from 15 up are looked at, and `skip` is an array position that leaves out one slot; -1
// leaves out none.
TEST(InventoryModel, HasOtherLockedMask) {
    const MaskItemSet masks;
    struct Case {
        const char* name;
        int slot, id, flags, skip;
        bool expected;
    } cases[] = {
        {"locked mask", 20, 1338, 2, -1, true},
        {"every mask id", 64, 3556, 2, 14, true},
        {"the skipped slot", 20, 1338, 2, 20, false},
        {"busy and locked", 20, 2701, 3, -1, false},
        {"busy only", 20, 2815, 1, -1, false},
        {"not locked", 20, 3115, 0, -1, false},
        {"not a mask", 20, 1337, 2, -1, false},
        {"worn slot is no bag slot", 5, 1338, 2, -1, false},
        {"slot 14 is no bag slot", 14, 3150, 2, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InventoryModel model;
        ItemSlot* s = model.containerSlot(0, c.slot);
        s->setSlotItem(static_cast<std::uint32_t>(c.id), 1, c.slot);
        s->changeSlotFlags(ItemSlot::kSetFlags, c.flags);
        EXPECT_EQ(hasOtherLockedMask(masks, model.slots(Array::Player), c.skip), c.expected);
    }
    // A short array is read only as far as it goes.
    InventoryModel model;
    // Ten slots end before the bag begins at 15, so the search must stop at the array's end and
    // not assume 65 entries. The empty array checks the same without any data to read.
    EXPECT_FALSE(hasOtherLockedMask(masks, model.slots(Array::Player).first(10), -1));
    EXPECT_FALSE(hasOtherLockedMask(masks, {}, -1));
}

// Both ends of the range belong to it, so 150 to 150 accepts item 150. An empty slot has id 0 and
// is kept out only by a low end of 1 or more. The cases with k = 65 and k = -1 use the full range
// 0 to 65535, so only the check of k itself can make them false.
TEST(InventoryModel, IsPlayerItemInRange) {
    struct Case {
        const char* name;
        int k, lo, hi;
        bool expected;
    } cases[] = {
        {"inside", 5, 100, 200, true},
        {"low end", 5, 150, 150, true},
        {"below", 5, 151, 200, false},
        {"above", 5, 1, 149, false},
        {"empty slot with range from 1", 6, 1, 3580, false},
        {"last item", 64, 3000, 3100, true},
        {"past the items", 65, 0, 65535, false},
        {"negative", -1, 0, 65535, false},
    };
    PlayerRecords records;
    records.setItem(5, 150);
    records.setItem(64, 3050);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPlayerItemInRange(c.lo, c.hi, c.k), c.expected);
    }
    // Without a record the answer has to be false even for the full range. Treating the unbound
    // record as item 0 would wrongly give true, since 0 lies within 0 to 65535.
    hostBindings().clear();
    EXPECT_FALSE(isPlayerItemInRange(0, 65535, 5)) << "no record bound";
}

}  // namespace
}  // namespace tolvaren
