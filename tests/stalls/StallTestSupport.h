// Shared fixture of the stall windows' module tests: the module linked in and started on the
// reference host's context with every host callback recorded and the host records bound, the
// player's items loaded, and helpers that move and press the mouse, type and read the calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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
#include "shell/HostCalls.h"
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

namespace soft = platform::soft;

constexpr int kPotion = 170;  // stacks
constexpr int kSword = 1;     // does not stack

using Point = std::pair<int, int>;

class StallTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;

    void SetUp() override {
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        ASSERT_FALSE(ItemTable::instance().record(kSword).stackable());
        // Fixed 6-pixel cells: the advert field wraps at 20 characters.
        soft::useBuiltinFont(true);
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define STALL_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(STALL_TEST_REGISTER_)
#undef STALL_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.setShopItem(records.shopGoods().data(), records.listBoard().data(),
                       reinterpret_cast<std::uint32_t*>(records.shopTime().data()));
        manager = mi.windowManager();
        shop = mi.windows().personalShopWindow;
        purchase = mi.windows().shopPurchaseWindow;
        inventory = mi.windows().inventoryWindow;
        dialog = mi.windows().amountEntryDialog;
        box = mi.windows().messageBoxWindow;
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(purchase, nullptr);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(box, nullptr);
        player().setLevel(70);
        player().setMoney(100000);
        mi.loadPlayerItems(0);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        ItemDrag::partners() = ItemDrag::Partners{};
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
        soft::useBuiltinFont(false);
    }

    host::CharacterFields player() { return records.character(0); }
    void putInBag(int k, int id, std::int32_t amount) {
        player().setItemAt(k, static_cast<std::uint16_t>(id), 0, amount);
        mi.loadPlayerItems(0);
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

    void message(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        mi.onMouseMessage();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            mi.updateFrame();
        }
    }
    // One frame whose draw list is handed back before it is drawn.
    std::vector<DrawEntry> pass() {
        soft::advanceTicks(16);
        Renderer* renderer = mi.renderer();
        manager->updateWindows(renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    static bool hasText(const std::vector<DrawEntry>& entries, const std::string& text) {
        for (const DrawEntry& e : entries)
            if (e.surface == nullptr && text == e.text) return true;
        return false;
    }
    static const DrawEntry* findText(const std::vector<DrawEntry>& entries, const std::string& text) {
        for (const DrawEntry& e : entries)
            if (e.surface == nullptr && text == e.text) return &e;
        return nullptr;
    }

    void moveTo(Point p) {
        message(kMouseMove, 0, p.first, p.second);
        frames(1);
    }
    void press(Point p) {
        moveTo(p);
        message(kLeftDown, 1, p.first, p.second);
        frames(1);
    }
    void release(Point p) {
        message(kMouseMove, 1, p.first, p.second);
        frames(1);
        message(kLeftUp, 0, p.first, p.second);
        frames(1);
    }
    void click(Point p) {
        press(p);
        message(kLeftUp, 0, p.first, p.second);
        frames(2);
    }
    void drag(Point from, Point to) {
        press(from);
        moveTo({(from.first + to.first) / 2, (from.second + to.second) / 2});
        release(to);
        frames(1);
    }
    static Point centre(const Button& b) { return {b.x + b.width / 2, b.y + b.height / 2}; }
    Point bagCell(int k) const { return {inventory->bagCellX(k) + 16, inventory->bagCellY(k) + 16}; }
    void type(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) {
            soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
            frames(1);
        }
    }
    // Types the digits into the amount dialog and presses OK.
    void answerAmount(const char* digits) {
        frames(1);
        ASSERT_EQ(dialog->visible(), 1);
        type(digits);
        click({dialog->x() + 21 + 24, dialog->y() + 76 + 9});
    }

    std::vector<std::string> callsOf(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            for (const char* name : names) {
                if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
            }
        }
        return out;
    }
    std::vector<std::string> shopCalls() const {
        return callsOf({"hostAddShopItem", "hostTakeShopItem", "hostSetShopPrice",
                        "hostStartPersonalShop", "hostClosePersonalShop", "hostSendShopAdvert",
                        "hostConfirmShopPurchase", "hostPersonalShopKind5"});
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    PersonalShopWindow* shop = nullptr;
    ShopPurchaseWindow* purchase = nullptr;
    InventoryWindow* inventory = nullptr;
    AmountEntryDialog* dialog = nullptr;
    MessageBoxWindow* box = nullptr;
};

}  // namespace tolvaren::test
