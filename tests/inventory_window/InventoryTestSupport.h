// Shared fixture of the inventory window's module tests: the module linked in and started on
// the reference host's context, every host callback recorded, the host records bound, the
// player's items loaded through loadPlayerItems and the inventory window open at its place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "items/CombinationGrid.h"
#include "support/ModuleFixture.h"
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

class InventoryModuleTest : public ModuleFixture {
protected:
    static constexpr std::int32_t kShownX = 543;
    static constexpr std::int32_t kShownY = 43;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        window = mi.windows().inventoryWindow;
        ASSERT_NE(window, nullptr);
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
        ModuleFixture::TearDown();
    }

    ItemSlot* slot(int i) { return model->slot(InventoryModel::SlotArray::Player, i); }

    // Centres of bag cell k and of worn slot j.
    std::pair<int, int> cell(int k) const {
        return {window->bagCellX(k) + 16, window->bagCellY(k) + 16};
    }
    std::pair<int, int> worn(int j) const {
        return {window->wornSlotX(j) + 14, window->wornSlotY(j) + 15};
    }
    std::pair<int, int> discard() const { return {window->x() + 221, window->y() + 371}; }

    // Straight from one place to the other, without a move between.
    void drag(std::pair<int, int> from, std::pair<int, int> to) {
        press(from);
        release(to);
    }
    std::vector<std::string> itemCalls() const {
        return callsOf({"hostMoveItem", "hostMoveItemAmount", "hostOfferTradeItem",
                        "hostOfferTradeAmount", "hostInventoryItemActionB", "hostItemAction"});
    }

    CombinationGrid grid;
    InventoryWindow* window = nullptr;
    InventoryModel* model = nullptr;
};

}  // namespace tolvaren::test
