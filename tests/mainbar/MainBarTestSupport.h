// Shared fixture of the main menu bar's module tests: the module linked in and started on the
// reference host's context, every host callback recorded, the host records bound, the game
// window in front (so that keys are polled) and the bar shown at its place.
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
#include "hud/BarButtons.h"
#include "hud/MainMenuBar.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemSlot.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftShell.h"
#include "platform/soft/SoftTyping.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "bridge/ModuleValues.h"
#include "bridge/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

constexpr int kPotion = 170;     // stacks, usable
constexpr int kSword = 1;        // does not stack
constexpr int kArrows = 1611;    // stacks, refused in the quick slots
constexpr int kStrongArrows = 1612;
constexpr int kReturnCharm = 262;
constexpr int kMask = 1338;

constexpr std::int32_t kBarY = 471;

class MainBarTest : public ModuleFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        inFront();
        bar = mi.windows().mainMenuBar;
        ASSERT_NE(bar, nullptr);
        inventory = mi.windows().inventoryWindow;
        model = bar->inventoryModel();
        ASSERT_NE(model, nullptr);
        player().setLevel(70);
        player().setClassCode(101);
        refresh();
        frames(25);
        ASSERT_EQ(bar->visible(), 1);
        ASSERT_EQ(bar->y(), kBarY);
        recorder.clear();
    }

    BarButtons& buttons() { return barButtons(); }
    ItemSlot* slot(int i) { return model->slot(InventoryModel::SlotArray::Player, i); }
    // Centre of the inventory's bag cell k (0..19) at the first row.
    Point bagCell(int k) const { return {inventory->bagCellX(k) + 16, inventory->bagCellY(k) + 16}; }
    void openInventory() {
        manager->toggleWindow(windowid::kInventoryWindow);
        frames(25);
        ASSERT_EQ(inventory->visible(), 1);
    }

    std::vector<std::string> itemCalls() const {
        return callsOf({"hostMoveItem", "hostMoveItemAmount", "hostItemAction"});
    }

    MainMenuBar* bar = nullptr;
    InventoryWindow* inventory = nullptr;
    InventoryModel* model = nullptr;
};

}  // namespace tolvaren::test
