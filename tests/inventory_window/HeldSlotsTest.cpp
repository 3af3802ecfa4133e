// Bag slots held where they are: the combination grid's entries (busy and locked) and the tool
// that opened it (locked). No list offers them and no drag hands them over; the free slots go
// as before, and a deposit is numbered as the host counts the bag.
#include <functional>
#include <string>
#include <vector>

#include "inventory_window/InventoryTestSupport.h"
#include "items/StorageWindow.h"
#include "npc/NpcShopWindow.h"

namespace tolvaren::test {
namespace {

constexpr int kSpear = 25;
constexpr int kToken = 66;  // an exchange token that stacks
constexpr int kRecipeTool = 357;

class HeldSlotsTest : public InventoryModuleTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(InventoryModuleTest::SetUp());
        ASSERT_EQ(NpcShopWindow::isSellable(kSpear), 1);
        ASSERT_EQ(NpcShopWindow::isSellable(kToken), 1);
        ASSERT_TRUE(ItemTable::instance().record(kToken).stackable());
        put(15, kPotion, 30);
        put(16, kSpear, 1);
        put(17, kToken, 22);
        put(18, kToken, 22);
        put(20, kRecipeTool, 1);
        // The tool opens the combination window and is locked; the spear and 11 tokens go into
        // its grid as the drags into it put them.
        rightClick(cell(5));
        settle();
        ASSERT_TRUE(slot(20)->isLocked());
        grid.addIngredient(slot(16), 1);
        grid.addIngredient(slot(17), 11);
        ASSERT_TRUE(slot(16)->isBusy() && slot(16)->isLocked());
        window->setShown(WindowBase::kClosed, 0);
        settle();
        recorder.clear();
    }

    NpcShopWindow* shop() { return mi.windows().npcShopWindow; }
    StorageWindow* storage() { return mi.windows().storageWindow; }
    // As the NPC pages open them, from the front window.
    void openShop(std::uint32_t code, bool sellTab) {
        manager->clearFrontRequests();
        shop()->openInFront();
        shop()->setShopCode(code);
        settle();
        if (sellTab) click(shop()->sellTab());
        frames(1);
    }
    void openStorage(std::int32_t page) {
        manager->clearFrontRequests();
        storage()->openInFront();
        storage()->setStoragePage(page);
        settle();
    }
    std::vector<int> shopList() {
        std::vector<int> out;
        const ItemScrollGrid& g = shop()->scrollGrid();
        for (int i = 0; g.slots != nullptr && i < g.itemCount; ++i) out.push_back(g.slots[i].index());
        return out;
    }
    std::vector<int> storageList() {
        std::vector<int> out;
        for (int i = 0; i < storage()->listCount(); ++i) out.push_back(storage()->listEntry(i).index());
        return out;
    }
    Point storageCell(int c) {
        return {storage()->x() + 33 + 39 * (c % 4) + 16, storage()->y() + 57 + 38 * (c / 4) + 16};
    }
};

TEST_F(HeldSlotsTest, HeldBagSlotsLeaveThroughNoList) {
    struct ListCase {
        const char* what;
        std::function<std::vector<int>()> listed;
        std::vector<int> slots;
    } lists[] = {
        {"sell page", [&] { openShop(NpcShopWindow::kFirstShopCode, true); return shopList(); }, {15, 18}},
        {"exchange page", [&] { openShop(NpcShopWindow::kExchangeCode, false); return shopList(); }, {18}},
        {"deposit page", [&] { openStorage(StorageWindow::kPageDepositItems); return storageList(); }, {15, 18}},
        {"money page", [&] { openStorage(StorageWindow::kPageDepositMoney); return storageList(); }, {15, 18}},
    };
    for (const ListCase& c : lists) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.listed(), c.slots);
        shop()->setShown(WindowBase::kClosed, 0);
        storage()->setShown(WindowBase::kClosed, 0);
        settle();
    }

    // Dragged onto whatever takes items: nothing is asked and nothing goes to the host.
    struct DropCase {
        const char* what;
        std::function<void()> drop;
    } drops[] = {
        {"trade offer", [&] { ItemDrag::handleDragCommand(*manager, ItemDrag::kCommandOfferTrade, 0); }},
        {"personal shop", [&] { ItemDrag::handleDragCommand(*manager, ItemDrag::kCommandPutIntoShop, 0); }},
        {"combination grid", [&] { ItemDrag::handleDragCommand(*manager, ItemDrag::kCommandPutIntoGrid, 0); }},
        {"discard button", [&] { ItemDrag::dropItem(*manager, slot(13), InventoryModel::kDiscardKind); }},
        {"another bag cell", [&] { ItemDrag::dropItem(*manager, slot(40), InventoryModel::kPlayerKind); }},
        {"companion cell", [&] {
             ItemDrag::dropItem(*manager, model->containerSlot(InventoryModel::kCompanionAKind, 15),
                                InventoryModel::kCompanionAKind);
         }},
    };
    for (const int held : {16, 17, 20}) {
        for (const DropCase& c : drops) {
            SCOPED_TRACE(std::string(c.what) + ", slot " + std::to_string(held));
            recorder.clear();
            ItemDrag::beginItemDrag(*manager, slot(held), InventoryModel::kPlayerKind);
            c.drop();
            frames(2);
            EXPECT_EQ(manager->itemDrag().dragging, 0);
            EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
            EXPECT_EQ(box->openState(), WindowBase::kClosed);
            EXPECT_TRUE(callsOf({"hostOfferTradeItem", "hostOfferTradeAmount", "hostAddShopItem",
                                 "hostMoveItem", "hostMoveItemAmount"})
                            .empty());
        }
    }
    EXPECT_EQ(grid.entryCount(), 2);

    // A stall's item taken back lands in a free bag cell, never in a held one.
    records.setPersonalShopItem(0, static_cast<std::uint16_t>(kSpear), 0, 1);
    ItemSlot* stall = model->slot(InventoryModel::SlotArray::PersonalShop, 0);
    ASSERT_EQ(stall->itemId(), kSpear);
    for (const int target : {16, 20, 40}) {
        SCOPED_TRACE("stall item onto slot " + std::to_string(target));
        recorder.clear();
        ItemDrag::beginItemDrag(*manager, stall, InventoryModel::kPersonalShopKind);
        ItemDrag::dropItem(*manager, slot(target), InventoryModel::kPlayerKind);
        frames(1);
        EXPECT_EQ(manager->itemDrag().dragging, 0);
        EXPECT_EQ(callsOf("hostTakeShopItem"),
                  target == 40 ? std::vector<std::string>{"hostTakeShopItem 0 40 1"} : std::vector<std::string>{});
    }
}

TEST_F(HeldSlotsTest, ADepositIsNumberedAsTheHostCountsTheBag) {
    openStorage(StorageWindow::kPageDepositItems);
    ASSERT_EQ(storageList(), (std::vector<int>{15, 18}));
    // The tokens of slot 18: the fourth of the five filled bag cells.
    click(storageCell(1));
    answerAmount("4");
    frames(1);
    const std::vector<host::RecordedCall> sent = recorder.callsOf("hostStorageItemRequest");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].args.size(), 1u);
    const std::string& request = sent[0].args[0].text;
    ASSERT_EQ(request.size(), static_cast<std::size_t>(StorageWindow::kRequestBytes));
    std::string expected(StorageWindow::kRequestBytes, '\0');
    expected[0] = 1;       // the first storage, deposit
    expected[2] = 5;       // entries as the host numbers them
    expected[4 + 8 * 3 + 4] = 4;
    EXPECT_EQ(request, expected);
}

}  // namespace
}  // namespace tolvaren::test
