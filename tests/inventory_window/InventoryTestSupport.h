// Shared fixture of the inventory window's module tests: the module linked in and started on
// the reference host's context, every host callback recorded, the host records bound, the
// player's items loaded through loadPlayerItems and the inventory window open at its place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "crafting/CombinationGrid.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemDrag.h"
#include "items/ItemRules.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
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

// Items of the built-in table the cases use; the fixture checks what they rely on.
constexpr int kPotion = 170;    // stacks
constexpr int kArrows = 1611;   // stacks, refused in quick slots, nothing on use
constexpr int kReturnCharm = 262;
constexpr int kFreeTool = 3116;
constexpr int kPartyItem = 3117;
constexpr int kManual = 276;    // manual row 4, mastery kind 0, grade 3 needed
constexpr int kMaskA = 1338;
constexpr int kMaskB = 1346;

// The first item id whose record and series satisfy pred; 0 when none.
inline int findItemId(const std::function<bool(int id)>& pred) {
    for (int id = 1; id <= ItemTable::kLastItemId; ++id) {
        if (pred(id)) return id;
    }
    return 0;
}
inline int itemOfSeries(int series, int equipCode = -1) {
    return findItemId([&](int id) {
        const ItemRecord r = ItemTable::instance().record(id);
        return itemCategory(id) == series && !r.notUsable() && !r.stackable() &&
               (equipCode < 0 || r.equipCode() == equipCode);
    });
}

class InventoryModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr std::uint32_t kRightDown = 0x0204;
    static constexpr std::uint32_t kRightUp = 0x0205;
    static constexpr std::uint32_t kWheel = 0x020A;
    static constexpr std::int32_t kShownX = 543;
    static constexpr std::int32_t kShownY = 43;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define INVENTORY_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(INVENTORY_TEST_REGISTER_)
#undef INVENTORY_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        window = mi.windows().inventoryWindow;
        dialog = mi.windows().amountEntryDialog;
        box = mi.windows().messageBoxWindow;
        ASSERT_NE(window, nullptr);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(box, nullptr);
        model = window->inventoryModel();
        ASSERT_NE(model, nullptr);
        grid.setInventoryModel(model);
        ItemDrag::partners().grid = &grid;

        player().setLevel(70);
        refresh();
        window->setShown(WindowBase::kOpen, 0);
        frames(25);
        ASSERT_EQ(window->visible(), 1);
        ASSERT_EQ(window->x(), kShownX);
        ASSERT_EQ(window->y(), kShownY);
        recorder.clear();
    }
    void TearDown() override {
        ItemDrag::partners() = ItemDrag::Partners{};
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    host::CharacterFields player() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }
    ItemSlot* slot(int i) { return model->slot(InventoryModel::SlotArray::Player, i); }
    // The item as the host writes it, then the host's refresh.
    void put(int k, int id, std::int32_t amount = 1, std::uint16_t word = 0) {
        player().setItemAt(k, static_cast<std::uint16_t>(id), word, amount);
        refresh();
    }
    void refresh() { mi.loadPlayerItems(0); }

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
    // One window pass whose draw list is handed back before it is drawn.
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

    // Centres of bag cell k and of worn slot j.
    std::pair<int, int> cell(int k) const {
        return {window->bagCellX(k) + 16, window->bagCellY(k) + 16};
    }
    std::pair<int, int> worn(int j) const {
        return {window->wornSlotX(j) + 14, window->wornSlotY(j) + 15};
    }
    std::pair<int, int> discard() const { return {window->x() + 221, window->y() + 371}; }

    void press(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
        message(kLeftDown, 1, x, y);
        frames(1);
    }
    void release(int x, int y) {
        message(kMouseMove, 1, x, y);
        frames(1);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    void drag(std::pair<int, int> from, std::pair<int, int> to) {
        press(from.first, from.second);
        release(to.first, to.second);
    }
    void rightClick(std::pair<int, int> at) {
        message(kMouseMove, 0, at.first, at.second);
        frames(1);
        message(kRightDown, 2, at.first, at.second);
        frames(1);
        message(kRightUp, 0, at.first, at.second);
        frames(1);
    }
    void leftClick(int x, int y) {
        press(x, y);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    // Types the digits into the amount dialog and presses OK.
    void answerAmount(const char* digits) {
        frames(1);
        ASSERT_EQ(dialog->visible(), 1);
        for (const char* p = digits; *p != '\0'; ++p) {
            soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
            frames(1);
        }
        leftClick(dialog->x() + 21 + 24, dialog->y() + 76 + 9);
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
    std::vector<std::string> itemCalls() const {
        return callsOf({"hostMoveItem", "hostMoveItemAmount", "hostOfferTradeItem",
                        "hostOfferTradeAmount", "hostInventoryItemActionB", "hostItemAction"});
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    CombinationGrid grid;
    WindowManager* manager = nullptr;
    InventoryWindow* window = nullptr;
    InventoryModel* model = nullptr;
    AmountEntryDialog* dialog = nullptr;
    MessageBoxWindow* box = nullptr;
};

inline std::string call(const std::string& name, std::initializer_list<long long> args) {
    std::string out = name;
    for (long long a : args) out += " " + std::to_string(a);
    return out;
}

}  // namespace tolvaren::test
