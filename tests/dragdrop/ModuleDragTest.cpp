// Drag and drop inside the module's own frame: the window pass that init builds runs the drag
// last, with the amount dialog and message box of the window registry, callbacks registered
// through the interface and mouse messages dispatched as the reference host sends them. The
// item windows that start and end drags come later; here the drag starts and ends where their
// slot hit tests will call it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "support/ModuleFixture.h"
#include "host/ReferenceHost.h"
#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowManager.h"

namespace tolvaren::test {
namespace {

constexpr int kPotion = 170;

// Stands in for the item window under the release: drops in its own turn of the window pass,
// as the item windows do.
class DropWindow final : public WindowBase {
public:
    DropWindow() : WindowBase(nullptr, 0, 0, 0, 0, 0.0f) {}
    std::uint32_t windowId() const override { return 0xff7f0000u; }
    std::int32_t drawFrame(Renderer*) override {
        if (manager != nullptr && target != nullptr) ItemDrag::dropItem(*manager, target, kind);
        target = nullptr;
        return 0;
    }
    WindowManager* manager = nullptr;
    ItemSlot* target = nullptr;
    std::int32_t kind = 0;
};

class ModuleDragTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        if (HasFatalFailure()) return;
        // The model the inventory subsystem will hand to the manager, refreshed by the host.
        for (int i = 0; i < InventoryModel::kCharacterSlotCount; ++i) player(i)->setSlotItem(0, 0, i);
        manager->itemDrag().inventory = &model;
        dropper.manager = manager;
        manager->addWindow(&dropper);
        frames(2);
        recorder.clear();
    }

    ItemSlot* player(int i) { return model.slot(InventoryModel::SlotArray::Player, i); }
    void put(int slot, int id, std::int32_t amount) {
        player(slot)->setSlotItem(static_cast<std::uint32_t>(id), amount, slot);
    }
    // The press an item window turns into a drag of slot from.
    void pressOn(int from, int x, int y) {
        message(kMouseMove, 0, x, y);
        message(kLeftDown, 1, x, y);
        ItemDrag::beginItemDrag(*manager, player(from), InventoryModel::kPlayerKind);
        frames(1);
    }
    // The release over slot to of kind, or over nothing.
    void releaseOn(ItemSlot* target, std::int32_t kind, int x, int y) {
        message(kMouseMove, 1, x, y);
        frames(1);
        message(kLeftUp, 0, x, y);
        dropper.target = target;
        dropper.kind = kind;
        frames(1);
    }
    void clickAt(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
        message(kLeftDown, 1, x, y);
        frames(1);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    void answer(const char* digits) {
        frames(1);
        ASSERT_EQ(dialog->visible(), 1);
        for (const char* p = digits; *p != '\0'; ++p) {
            soft::typeChar(dialog->amountEdit().handle(), static_cast<std::uint8_t>(*p));
            frames(1);
        }
        clickAt(dialog->x() + 21 + 24, dialog->y() + 76 + 9);
    }
    std::vector<std::string> itemCalls() const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls())
            if (c.name.rfind("hostMove", 0) == 0 || c.name.rfind("hostOffer", 0) == 0 ||
                c.name == "hostInventoryItemActionB")
                out.push_back(host::CallRecorder::formatCall(c));
        return out;
    }

    InventoryModel model;
    DropWindow dropper;
};

TEST_F(ModuleDragTest, ReleaseOutsideEveryWindowEndsTheDragAndChangesNothing) {
    put(20, kPotion, 30);
    pressOn(20, 600, 300);
    EXPECT_EQ(manager->itemDrag().dragging, 1);
    EXPECT_EQ(player(20)->dragged(), 1);
    releaseOn(nullptr, 0, 620, 320);
    EXPECT_EQ(manager->itemDrag().dragging, 0);
    EXPECT_EQ(player(20)->dragged(), 0);
    frames(3);
    EXPECT_TRUE(itemCalls().empty());
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
}

TEST_F(ModuleDragTest, StackSplitThroughTheAmountDialog) {
    put(2, kPotion, 30);
    pressOn(2, 600, 300);
    releaseOn(player(30), InventoryModel::kPlayerKind, 610, 300);
    EXPECT_EQ(manager->itemDrag().dragging, 0);
    EXPECT_EQ(dialog->openState(), WindowBase::kOpen);
    EXPECT_EQ(dialog->ownerId(), 0u);
    EXPECT_STREQ(dialog->caption(), std::string(messageText(188)).c_str());
    answer("5");
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostMoveItemAmount 0 2 0 30 5"});
    frames(2);
    EXPECT_EQ(dialog->visible(), 0);

    // OK with 0 sends nothing.
    recorder.clear();
    pressOn(2, 600, 300);
    releaseOn(player(30), InventoryModel::kPlayerKind, 610, 300);
    answer("0");
    frames(2);
    EXPECT_TRUE(itemCalls().empty());
    EXPECT_EQ(dialog->visible(), 0);
}

TEST_F(ModuleDragTest, MoveWithinTheBagAndTheDiscardQuestion) {
    put(20, kPotion, 30);
    pressOn(20, 600, 300);
    releaseOn(player(31), InventoryModel::kPlayerKind, 610, 300);
    EXPECT_EQ(itemCalls(), std::vector<std::string>{"hostMoveItem 0 20 0 31"});

    recorder.clear();
    pressOn(20, 600, 300);
    releaseOn(player(13), InventoryModel::kDiscardKind, 610, 300);
    answer("6");
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->kind(), 4);
    EXPECT_EQ(box->subKind(), MessageBoxWindow::kSubKindItem);
    EXPECT_EQ(box->value(1), 20);
    EXPECT_EQ(box->value(2), kPotion);
    EXPECT_EQ(box->value(3), 6);
    frames(3);
    EXPECT_EQ(box->visible(), 1);
    EXPECT_TRUE(itemCalls().empty());
}

TEST_F(ModuleDragTest, TheDiscardQuestionShowsTheItemsIcon) {
    const std::int32_t icon = ItemTable::instance().record(kPotion).icon();
    ASSERT_GT(icon, 0);
    put(20, kPotion, 30);
    pressOn(20, 600, 300);
    releaseOn(player(13), InventoryModel::kDiscardKind, 610, 300);
    answer("6");
    frames(3);
    ASSERT_EQ(box->visible(), 1);
    // The item sheet's cell of the potion, in the box's item frame.
    const std::vector<DrawEntry> icons = spritesOf(pass(), 7);
    const auto shown = std::find_if(icons.begin(), icons.end(), [&](const DrawEntry& e) {
        return e.x == box->x() + 45 && e.y == box->y() + 24;
    });
    ASSERT_NE(shown, icons.end());
    EXPECT_EQ(shown->sourceRect.left, (icon - 1) % 17 * 29);
    EXPECT_EQ(shown->sourceRect.top, (icon - 1) / 17 * 29);
}

}  // namespace
}  // namespace tolvaren::test
