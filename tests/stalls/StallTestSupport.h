// Shared fixture of the stall windows' module tests: the module linked in and started on the
// reference host's context with every host callback recorded and the host records bound, the
// player's items loaded, and helpers that move and press the mouse, type and read the calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemDrag.h"
#include "items/ItemTable.h"
#include "items/PersonalShopWindow.h"
#include "items/ShopPurchaseWindow.h"
#include "platform/UserWindows.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

constexpr int kPotion = 170;  // stacks
constexpr int kSword = 1;     // does not stack

class StallTest : public ModuleFixture {
protected:
    int framesAfterClick() const override { return 2; }

    void SetUp() override {
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        ASSERT_FALSE(ItemTable::instance().record(kSword).stackable());
        // Fixed 6-pixel cells: the advert field wraps at 20 characters.
        soft::useBuiltinFont(true);
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.setShopItem(records.shopGoods().data(), records.listBoard().data(),
                       reinterpret_cast<std::uint32_t*>(records.shopTime().data()));
        shop = mi.windows().personalShopWindow;
        purchase = mi.windows().shopPurchaseWindow;
        inventory = mi.windows().inventoryWindow;
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(purchase, nullptr);
        player().setLevel(70);
        player().setMoney(100000);
        refresh();
        recorder.clear();
    }
    void TearDown() override {
        ModuleFixture::TearDown();
        ItemDrag::partners() = ItemDrag::Partners{};
        soft::useBuiltinFont(false);
    }

    // The host's own operations, through the interface slots.
    void openStall(std::uint8_t size, std::uint8_t mode) {
        records.setPersonalShopKind(size);
        records.setPersonalShopMode(mode);
        mi.openShop(0, 0);
        frames(25);
        ASSERT_EQ(shop->visible(), 1);
    }
    void openPurchase() {
        mi.openShop(1, 0);
        frames(25);
        ASSERT_EQ(purchase->visible(), 1);
    }
    void openInventory() {
        inventory->setShown(WindowBase::kOpen, 0);
        frames(25);
        ASSERT_EQ(inventory->visible(), 1);
    }

    // Host-drawn text is left out.
    static bool hasText(const std::vector<DrawEntry>& entries, const std::string& text) {
        return findText(entries, text) != nullptr;
    }
    static const DrawEntry* findText(const std::vector<DrawEntry>& entries, const std::string& text) {
        for (const DrawEntry& e : entries)
            if (e.surface == nullptr && text == e.text) return &e;
        return nullptr;
    }

    void drag(Point from, Point to) {
        ModuleFixture::drag(from, to);
        frames(1);
    }
    static Point centre(const Button& b) { return centreOf(b); }
    Point bagCell(int k) const { return {inventory->bagCellX(k) + 16, inventory->bagCellY(k) + 16}; }

    std::vector<std::string> shopCalls() const {
        return callsOf({"hostAddShopItem", "hostTakeShopItem", "hostSetShopPrice",
                        "hostStartPersonalShop", "hostClosePersonalShop", "hostSendShopAdvert",
                        "hostConfirmShopPurchase", "hostPersonalShopKind5"});
    }

    PersonalShopWindow* shop = nullptr;
    ShopPurchaseWindow* purchase = nullptr;
    InventoryWindow* inventory = nullptr;
};

}  // namespace tolvaren::test
