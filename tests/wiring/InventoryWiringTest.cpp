// The inventory model inside the module's life cycle: built by init and handed to every window
// that takes one, the stall's slots bound to the game state block, and the host's item refreshes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "community/RequestDialogA.h"
#include "crafting/CombinationWindow.h"
#include "crafting/ProductionWindow.h"
#include "crafting/RecipeBookWindow.h"
#include "hud/CharacterWindow.h"
#include "hud/CompactMainBar.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/MainMenuBar.h"
#include "hud/TopStatusBar.h"
#include "hud/CompanionEquipWindow.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemTable.h"
#include "npc/NpcShopWindow.h"
#include "items/PersonalShopWindow.h"
#include "items/ShopPurchaseWindow.h"
#include "items/StorageWindow.h"
#include "items/TradeWindow.h"
#include "npc/GuidePagesWindow.h"
#include "bridge/HostBindings.h"
#include "shell/MainInterface.h"
#include "shell/OperationTrace.h"
#include "shell/ShellTestHost.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CompanionBlock.h"
#include "tolvaren/GameStateBlock.h"

namespace tolvaren {
namespace {

using SlotArray = InventoryModel::SlotArray;

// Host item cells written at their offsets, as the host lays them out.
void putItem(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t id,
             std::uint16_t word, std::int32_t amount) {
    std::memcpy(bytes.data() + at, &id, 2);
    std::memcpy(bytes.data() + at + 2, &word, 2);
    std::memcpy(bytes.data() + at + 4, &amount, 4);
}

std::size_t shopItemAt(int i) {
    return GameStateBlock::kPersonalShopItems + 8 * static_cast<std::size_t>(i);
}

// The n-th item id (from 0) whose record stacks: cells of the records below carry amounts, and
// a host gives an amount only to an item that stacks.
std::uint16_t stackingItem(int n) {
    static const std::vector<std::uint16_t> ids = [] {
        std::vector<std::uint16_t> out;
        for (int id = 1; id <= ItemTable::kLastItemId; ++id) {
            if (ItemTable::instance().record(id).stackable()) out.push_back(static_cast<std::uint16_t>(id));
        }
        return out;
    }();
    return ids.at(static_cast<std::size_t>(n));
}

class WiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        inputState().reset();
        hostBindings().clear();
        operationTrace().enable(true);
        operationTrace().clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostBindings().clear();
        operationTrace().enable(false);
    }

    // A game state block whose stall holds item 200 + i (word 0x4000 + i, amount i + 1 + base).
    static std::vector<std::uint8_t> gameStateWithStall(std::int32_t base) {
        std::vector<std::uint8_t> block(GameStateBlock::kSize, 0);
        for (int i = 0; i < GameStateBlock::kPersonalShopSlots; ++i) {
            putItem(block, shopItemAt(i), stackingItem(200 + i),
                    static_cast<std::uint16_t>(0x4000 + i), base + i + 1);
        }
        return block;
    }

    ItemSlot& stallSlot(int i) {
        return *mi.inventory()->slot(SlotArray::PersonalShop, i);
    }

    MainInterface& mi = mainInterfaceInstance;
    test::ShellTestHost host;
};

struct ModelHolder {
    const char* name;
    std::function<InventoryModel*(const WindowRegistry&)> model;
};

// Every window that works with the model, by its registry member.
#define MODEL_HOLDER_(member) \
    {#member, [](const WindowRegistry& r) { return r.member->inventoryModel(); }}
const ModelHolder kModelHolders[] = {
    MODEL_HOLDER_(companionStatusWindow),
    MODEL_HOLDER_(recipeBookWindow),
    MODEL_HOLDER_(shopPurchaseWindow),
    MODEL_HOLDER_(personalShopWindow),
    MODEL_HOLDER_(messageBoxWindow),
    MODEL_HOLDER_(companionEquipWindow),
    MODEL_HOLDER_(requestDialogA),
    MODEL_HOLDER_(compactMainBar),
    MODEL_HOLDER_(combinationWindow),
    MODEL_HOLDER_(guidePagesWindow),
    MODEL_HOLDER_(characterWindow),
    MODEL_HOLDER_(storageWindow),
    MODEL_HOLDER_(npcShopWindow),
    MODEL_HOLDER_(productionWindow),
    MODEL_HOLDER_(inventoryWindow),
    MODEL_HOLDER_(tradeWindow),
    MODEL_HOLDER_(topStatusBar),
    MODEL_HOLDER_(mainMenuBar),
};
#undef MODEL_HOLDER_

TEST_F(WiringTest, InitHandsOneModelToEveryWindowAndTheDragAndShutdownFreesIt) {
    EXPECT_EQ(mi.inventory(), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(mi.init(&host), 0);
        InventoryModel* model = mi.inventory();
        ASSERT_NE(model, nullptr);
        for (const ModelHolder& holder : kModelHolders) {
            SCOPED_TRACE(holder.name);
            EXPECT_EQ(holder.model(mi.windows()), model);
        }
        ASSERT_NE(mi.windowManager(), nullptr);
        EXPECT_EQ(mi.windowManager()->itemDrag().inventory, model);
        // The model's slots belong to it, so they draw.
        EXPECT_EQ(model->slot(SlotArray::Player, 20)->owner(), model);
        EXPECT_EQ(mi.updateFrame(), 0);
        mi.shutdown(0);
        EXPECT_EQ(mi.inventory(), nullptr);
    }
}

TEST_F(WiringTest, StallSlotsShowTheGameStateRecordsInPlace) {
    std::vector<std::uint8_t> block = gameStateWithStall(0);
    mi.bindGameState(block.data());
    ASSERT_EQ(mi.init(&host), 0);
    for (int i = 0; i < InventoryModel::kPersonalShopCount; ++i) {
        SCOPED_TRACE(i);
        const ItemSlot& s = stallSlot(i);
        EXPECT_TRUE(s.isBound());
        EXPECT_EQ(s.boundInstance().data(), block.data() + shopItemAt(i));
        EXPECT_EQ(s.index(), i);
        EXPECT_EQ(s.itemId(), stackingItem(200 + i));
        EXPECT_EQ(s.durabilityOrOptions(), 0x4000 + i);
        EXPECT_EQ(s.amount(), i + 1);
    }
    // The host changes its record: the slot shows it without a refresh.
    putItem(block, shopItemAt(19), stackingItem(600), 3, 42);
    EXPECT_EQ(stallSlot(19).itemId(), stackingItem(600));
    EXPECT_EQ(stallSlot(19).amount(), 42);
    // Nothing next to the twenty records is bound.
    EXPECT_EQ(mi.inventory()->slot(SlotArray::PersonalShop, 20), nullptr);
}

TEST_F(WiringTest, GameStateBoundAfterInitMovesTheStallSlotsToTheNewBlock) {
    std::vector<std::uint8_t> first = gameStateWithStall(0);
    std::vector<std::uint8_t> second = gameStateWithStall(1000);
    mi.bindGameState(first.data());
    ASSERT_EQ(mi.init(&host), 0);
    EXPECT_EQ(mi.bindGameState(second.data()), 0);
    for (int i = 0; i < InventoryModel::kPersonalShopCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stallSlot(i).boundInstance().data(), second.data() + shopItemAt(i));
        EXPECT_EQ(stallSlot(i).amount(), 1000 + i + 1);
        EXPECT_EQ(stallSlot(i).index(), i);
    }
    // The old block may go: nothing reads it any more (the address sanitizer would see it).
    first.clear();
    first.shrink_to_fit();
    EXPECT_EQ(stallSlot(0).itemId(), stackingItem(200));

    // Unbinding leaves the stall empty rather than pointing into the block that went.
    mi.bindGameState(nullptr);
    for (int i = 0; i < InventoryModel::kPersonalShopCount; ++i) {
        EXPECT_FALSE(stallSlot(i).isBound());
        EXPECT_TRUE(stallSlot(i).isEmpty());
    }
}

TEST_F(WiringTest, GameStateBoundOnlyAfterInitStillReachesTheStall) {
    ASSERT_EQ(mi.init(&host), 0);
    EXPECT_TRUE(stallSlot(3).isEmpty());
    std::vector<std::uint8_t> block = gameStateWithStall(50);
    mi.bindGameState(block.data());
    EXPECT_EQ(stallSlot(3).itemId(), stackingItem(203));
    EXPECT_EQ(stallSlot(3).amount(), 54);
    // Binding before any init (no model) is only a binding.
    mi.shutdown(0);
    std::vector<std::uint8_t> other = gameStateWithStall(0);
    EXPECT_EQ(mi.bindGameState(other.data()), 0);
    EXPECT_EQ(hostBindings().gameState, other.data());
}

// Where a refresh reads and writes: the record's item cells from firstItem, into an array.
struct RefreshCase {
    const char* name;
    int slot;
    std::int32_t (MainInterface::*call)(std::int32_t);  // null: loadCompanionCItems()
    SlotArray array;
    int count;
    int firstItem;   // the record's first item copied
    int firstIndex;  // the slot number the first slot gets
};

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class ItemRefreshTest : public WiringTest, public ::testing::WithParamInterface<RefreshCase> {
protected:
    // Record bytes at record, holding the stacking item k * 7 + salt (word 0x100 + k, amount
    // 3 * k + salt) in its item cell k; the rest of the block is zero.
    void fillRecord(std::uint8_t* record, int salt) {
        for (int k = 0; k < CharacterRecord::kItemCount; ++k) {
            std::uint16_t id = stackingItem(k * 7 + salt);
            std::uint16_t word = static_cast<std::uint16_t>(0x100 + k);
            std::int32_t amount = 3 * k + salt;
            std::memcpy(record + 175 + 8 * k, &id, 2);
            std::memcpy(record + 175 + 8 * k + 2, &word, 2);
            std::memcpy(record + 175 + 8 * k + 4, &amount, 4);
        }
    }

    // Binds the record the case reads, selected at index 1 of its block.
    std::uint8_t* bindRecord(const RefreshCase& c, int salt) {
        if (c.slot == 12) {
            gameState.assign(GameStateBlock::kSize, 0);
            gameState[17] = 1;
            std::uint8_t* record = gameState.data() + GameStateBlock::kCharacters + CharacterRecord::kSize;
            fillRecord(record, salt);
            mi.bindGameState(gameState.data());
            return record;
        }
        companions.assign(CompanionBlock::kSize, 0);
        companions[0] = 1;
        std::uint8_t* record = companions.data() + CompanionBlock::kFirstRecord + CompanionRecord::kSize;
        fillRecord(record, salt);
        bindCompanions(c, companions.data());
        return record;
    }
    void bindCompanions(const RefreshCase& c, std::uint8_t* block) {
        if (c.slot == 13) mi.bindCompanionA(block);
        if (c.slot == 14) mi.bindCompanionB(block);
        if (c.slot == 2) mi.bindCompanionC(block);
    }
    std::int32_t refresh(const RefreshCase& c) {
        return c.call != nullptr ? (mi.*c.call)(0) : mi.loadCompanionCItems();
    }

    std::vector<std::uint8_t> gameState;
    std::vector<std::uint8_t> companions;
};

TEST_P(ItemRefreshTest, CopiesTheHostItemsIntoTheModel) {
    const RefreshCase& c = GetParam();
    ASSERT_EQ(mi.init(&host), 0);
    std::uint8_t* record = bindRecord(c, 5);
    const std::span<ItemSlot> slots = mi.inventory()->slots(c.array);
    ASSERT_EQ(static_cast<int>(slots.size()), c.count);

    EXPECT_EQ(refresh(c), 0);
    EXPECT_EQ(operationTrace().last(), c.slot) << "the operation is still traced";
    for (int i = 0; i < c.count; ++i) {
        SCOPED_TRACE(i);
        const int k = c.firstItem + i;
        const ItemSlot& s = slots[static_cast<std::size_t>(i)];
        EXPECT_FALSE(s.isBound()) << "an own copy";
        EXPECT_EQ(s.itemId(), stackingItem(k * 7 + 5));
        EXPECT_EQ(s.durabilityOrOptions(), 0x100 + k);
        EXPECT_EQ(s.amount(), 3 * k + 5);
        EXPECT_EQ(s.index(), c.firstIndex + i);
    }
    // A copy: the host's later change shows only after the next refresh.
    const std::uint16_t changed = stackingItem(CharacterRecord::kItemCount * 7 + 9);
    std::memcpy(record + 175 + 8 * c.firstItem, &changed, 2);
    EXPECT_EQ(slots[0].itemId(), stackingItem(c.firstItem * 7 + 5));
    refresh(c);
    EXPECT_EQ(slots[0].itemId(), changed);
}

TEST_P(ItemRefreshTest, ARecordTheHostDoesNotSelectEmptiesTheSlots) {
    const RefreshCase& c = GetParam();
    ASSERT_EQ(mi.init(&host), 0);
    bindRecord(c, 9);
    refresh(c);
    // The selection byte names no record now: nothing is read, the slots show nothing.
    if (c.slot == 12) {
        gameState[17] = 3;
        mi.bindGameState(gameState.data());
    } else {
        companions[0] = 7;
        bindCompanions(c, companions.data());
    }
    refresh(c);
    for (const ItemSlot& s : mi.inventory()->slots(c.array)) {
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(s.amount(), 0);
    }
}

TEST_P(ItemRefreshTest, BeforeInitOnlyTheTraceHappens) {
    const RefreshCase& c = GetParam();
    bindRecord(c, 1);
    EXPECT_EQ(refresh(c), 0);
    EXPECT_EQ(operationTrace().last(), c.slot);
    EXPECT_EQ(mi.inventory(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Refreshes, ItemRefreshTest,
    ::testing::Values(
        RefreshCase{"Player", 12, &MainInterface::loadPlayerItems, SlotArray::Player, 65, 0, 0},
        RefreshCase{"CompanionA", 13, &MainInterface::loadCompanionAItems, SlotArray::CompanionA, 65, 0, 0},
        RefreshCase{"CompanionB", 14, &MainInterface::loadCompanionBItems, SlotArray::CompanionB, 65, 0, 0},
        // Companion C's five cells are its items 15..19, and keep those numbers.
        RefreshCase{"CompanionC", 2, nullptr, SlotArray::CompanionC, 5, 15, 15}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

TEST_F(WiringTest, RefreshesFillOnlyTheirOwnArray) {
    ASSERT_EQ(mi.init(&host), 0);
    std::vector<std::uint8_t> block(CompanionBlock::kSize, 0);
    putItem(block, CompanionBlock::kFirstRecord + 175 + 8 * 16, 321, 0, 1);
    mi.bindCompanionA(block.data());
    mi.loadCompanionAItems(0);
    EXPECT_EQ(mi.inventory()->slot(SlotArray::CompanionA, 16)->itemId(), 321);
    for (SlotArray other : {SlotArray::Player, SlotArray::CompanionB, SlotArray::CompanionC}) {
        for (const ItemSlot& s : mi.inventory()->slots(other)) EXPECT_TRUE(s.isEmpty());
    }
}

}  // namespace
}  // namespace tolvaren
