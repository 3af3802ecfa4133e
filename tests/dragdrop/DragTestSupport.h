// Shared fixture of the drag and drop tests: the inventory model with its slot numbers set as a
// host refresh sets them, the real amount dialog and message box in a window stack, stand-in
// item windows that start and end drags the way the item windows do, the combination grid,
// a recording personal shop and every host callback recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "items/CombinationGrid.h"
#include "host/CallRecorder.h"
#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemDrag.h"
#include "items/ItemTable.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "platform/User.h"
#include "platform/soft/SoftTyping.h"
#include "bridge/HostCalls.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowManager.h"
#include "windows/HostedWindowFixture.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {

// Items of the built-in table the cases rely on (each checked in the fixture).
constexpr int kSword = 1;        // equipCode 102, does not stack
constexpr int kPotion = 170;     // stacks
constexpr int kTool = 357;       // does not stack, not gear
constexpr int kArrows = 1611;    // stacks
constexpr int kWholeItem = 742;  // stacks, always moved whole
constexpr int kQuickRefused = 745;

using Kind = std::int32_t;
constexpr Kind kPlayerKind = InventoryModel::kPlayerKind;
constexpr Kind kCompanionAKind = InventoryModel::kCompanionAKind;
constexpr Kind kCompanionBKind = InventoryModel::kCompanionBKind;
constexpr Kind kGridKind = InventoryModel::kCombinationKind;
constexpr Kind kShopKind = InventoryModel::kPersonalShopKind;
constexpr Kind kDiscardKind = InventoryModel::kDiscardKind;
constexpr Kind kCompanionCKind = InventoryModel::kCompanionCKind;

// What the drag asked of the personal shop window.
inline std::vector<std::string>& shopLog() {
    static std::vector<std::string> log;
    return log;
}
inline void recordTakeFromShop(void*, std::int32_t shopSlot, std::int32_t amount,
                               std::int32_t bagSlot) {
    shopLog().push_back("takeItemFromShop " + std::to_string(shopSlot) + " " +
                        std::to_string(amount) + " " + std::to_string(bagSlot));
}
inline void recordAddToShop(void*, std::int32_t bagSlot, std::int32_t amount) {
    shopLog().push_back("addItemToShop " + std::to_string(bagSlot) + " " + std::to_string(amount));
}

// A row of 20 x 20 cells, each a slot of some container: a press over a non-empty cell starts
// a drag, a release over a cell while dragging drops on it, as the item windows do.
class SlotRowWindow final : public WindowBase {
public:
    static constexpr std::int32_t kCell = 20;
    struct Cell {
        ItemSlot* slot;
        Kind kind;
    };

    SlotRowWindow(std::uint32_t id, DisplaySurface* skin, std::int32_t x, std::int32_t y,
                  WindowManager& manager, std::vector<Cell> cells)
        : WindowBase(skin, x, y, x, y, 0.0f), id_(id), manager_(manager), cells_(std::move(cells)) {}

    std::uint32_t windowId() const override { return id_; }
    std::int32_t drawFrame(Renderer* renderer) override {
        if (drawBackground(renderer, 1) == 0) return 0;
        const InputState& in = inputState();
        const Cell* cell = cellUnderMouse();
        WindowManager::ItemDragState& drag = manager_.itemDrag();
        if (cell == nullptr) return 1;
        if (drag.dragging == 0 && in.leftPressed() && cell->kind != kDiscardKind &&
            !cell->slot->isEmpty()) {
            ItemDrag::beginItemDrag(manager_, cell->slot, cell->kind);
            // A press on a slot drags the item, not the window.
            setDragging(0);
        } else if (drag.dragging != 0 && in.prevLeftDown != 0 && in.leftDown == 0) {
            ItemDrag::dropItem(manager_, cell->slot, cell->kind);
        }
        return 1;
    }
    std::int32_t cellX(int i) const { return x() + kCell * i + kCell / 2; }
    std::int32_t cellY() const { return y() + kCell / 2; }

private:
    const Cell* cellUnderMouse() const {
        const InputState& in = inputState();
        if (in.mouseY < y() || in.mouseY >= y() + kCell || in.mouseX < x()) return nullptr;
        const std::size_t i = static_cast<std::size_t>((in.mouseX - x()) / kCell);
        return i < cells_.size() ? &cells_[i] : nullptr;
    }

    std::uint32_t id_;
    WindowManager& manager_;
    std::vector<Cell> cells_;
};

// A window that is no item container (the trade offer, the combination window's grid area,
// the personal shop): a release over it hands the dragged item over with its command.
class CommandWindow final : public WindowBase {
public:
    CommandWindow(std::uint32_t id, DisplaySurface* skin, std::int32_t x, std::int32_t y,
                  WindowManager& manager, std::int32_t command)
        : WindowBase(skin, x, y, x, y, 0.0f), id_(id), manager_(manager), command_(command) {}
    std::uint32_t windowId() const override { return id_; }
    std::int32_t drawFrame(Renderer* renderer) override {
        if (drawBackground(renderer, 1) == 0) return 0;
        const InputState& in = inputState();
        if (isMouseOutside() == 0 && manager_.itemDrag().dragging != 0 && in.prevLeftDown != 0 &&
            in.leftDown == 0) {
            ItemDrag::handleDragCommand(manager_, command_, 0);
        }
        return 1;
    }

private:
    std::uint32_t id_;
    WindowManager& manager_;
    std::int32_t command_;
};

class DragFixture : public HostedWindowFixture {
protected:
    // Stand-in windows: y positions of their rows; everything else on the screen is empty.
    static constexpr std::int32_t kPlayerRowY = 20;
    static constexpr std::int32_t kCompanionRowY = 60;
    static constexpr std::int32_t kGridRowY = 100;
    static constexpr std::int32_t kShopRowY = 140;
    static constexpr std::int32_t kTradeY = 180;
    static constexpr std::int32_t kGridAreaY = 230;
    static constexpr std::int32_t kShopAreaY = 280;
    // Player row cells: quick 0..3, worn 4 (head) and 5 (weapon), bag 15..30, the discard button.
    static constexpr int kDiscardCell = 22;
    // Companion row cells: companion A 15..19, companion C 15..19, companion A's weapon slot 5.

    void SetUp() override {
        HostedWindowFixture::SetUp();
        shopLog().clear();

        const ItemTable& table = ItemTable::instance();
        ASSERT_EQ(table.record(kSword).equipCode(), 102);
        ASSERT_FALSE(table.record(kSword).stackable());
        ASSERT_TRUE(table.record(kPotion).stackable());
        ASSERT_FALSE(table.record(kTool).stackable());
        ASSERT_EQ(isPlayerGearCode(table.record(kTool).equipCode()), 0);
        ASSERT_TRUE(table.record(kArrows).stackable());
        ASSERT_TRUE(table.record(kWholeItem).stackable());
        ASSERT_TRUE(table.record(kQuickRefused).stackable());

        model = std::make_unique<InventoryModel>();
        numberSlots(InventoryModel::SlotArray::Player, 0);
        numberSlots(InventoryModel::SlotArray::CompanionA, 0);
        numberSlots(InventoryModel::SlotArray::CompanionB, 0);
        numberSlots(InventoryModel::SlotArray::CompanionC, InventoryModel::kFirstCompanionCSlot);
        numberSlots(InventoryModel::SlotArray::PersonalShop, 0);
        grid.setInventoryModel(model.get());
        ItemDrag::partners().grid = &grid;
        ItemDrag::partners().shop = {&recordTakeFromShop, &recordAddToShop, nullptr};

        std::vector<SlotRowWindow::Cell> playerCells;
        for (int i : {0, 1, 2, 3, 4, 5}) playerCells.push_back({player(i), kPlayerKind});
        for (int i = 15; i <= 30; ++i) playerCells.push_back({player(i), kPlayerKind});
        playerCells.push_back({player(13), kDiscardKind});
        std::vector<SlotRowWindow::Cell> companionCells;
        for (int i = 15; i <= 19; ++i) companionCells.push_back({companionA(i), kCompanionAKind});
        for (int i = 15; i <= 19; ++i) companionCells.push_back({companionC(i), kCompanionCKind});
        companionCells.push_back({companionA(5), kCompanionAKind});
        std::vector<SlotRowWindow::Cell> gridCells;
        for (int i = 0; i < CombinationGrid::kCapacity; ++i)
            gridCells.push_back({model->slot(InventoryModel::SlotArray::CombinationGrid, i), kGridKind});
        std::vector<SlotRowWindow::Cell> shopCells;
        for (int i = 0; i < InventoryModel::kPersonalShopCount; ++i)
            shopCells.push_back({model->slot(InventoryModel::SlotArray::PersonalShop, i), kShopKind});

        playerRow = addRow(0xff010000u, kPlayerRowY, std::move(playerCells));
        companionRow = addRow(0xff020000u, kCompanionRowY, std::move(companionCells));
        gridRow = addRow(0xff030000u, kGridRowY, std::move(gridCells));
        shopRow = addRow(0xff040000u, kShopRowY, std::move(shopCells));
        tradeArea = addCommand(kTradeY, ItemDrag::kCommandOfferTrade);
        gridArea = addCommand(kGridAreaY, ItemDrag::kCommandPutIntoGrid);
        shopArea = addCommand(kShopAreaY, ItemDrag::kCommandPutIntoShop);

        dialog = std::make_unique<AmountEntryDialog>(renderer.imageSlot(AmountEntryDialog::kSkinSlot));
        ASSERT_TRUE(dialog->createAmountEdit(display.device.ownerWindow, renderer.fontFor(12), 6, 12,
                                             AmountEntryDialog::kEditLimit));
        box = std::make_unique<MessageBoxWindow>(renderer.imageSlot(255));
        // As the shell hands it over.
        box->setItemIconDrawer(&drawItemIconWithAmount);
        box->setManager(&manager);
        box->setInventoryModel(model.get());
        manager.addWindow(dialog.get());
        manager.addWindow(box.get());
        manager.itemDrag().inventory = model.get();
        ItemDrag::install(&manager);
        idle();
    }

    void TearDown() override {
        ItemDrag::partners() = ItemDrag::Partners{};
        box.reset();
        dialog.reset();
        HostedWindowFixture::TearDown();
    }

    ItemSlot* player(int i) { return model->slot(InventoryModel::SlotArray::Player, i); }
    ItemSlot* companionA(int i) { return model->slot(InventoryModel::SlotArray::CompanionA, i); }
    ItemSlot* companionB(int i) { return model->slot(InventoryModel::SlotArray::CompanionB, i); }
    ItemSlot* companionC(int i) {
        return model->slot(InventoryModel::SlotArray::CompanionC, i - InventoryModel::kFirstCompanionCSlot);
    }
    ItemSlot* gridSlot(int i) { return model->slot(InventoryModel::SlotArray::CombinationGrid, i); }
    ItemSlot* shopSlot(int i) { return model->slot(InventoryModel::SlotArray::PersonalShop, i); }
    // A slot of container kind with slot number i.
    ItemSlot* slotOf(Kind kind, int i) {
        switch (kind) {
            case kPlayerKind: return player(i);
            case kCompanionAKind: return companionA(i);
            case kCompanionBKind: return companionB(i);
            case kCompanionCKind: return companionC(i);
            case kGridKind: return gridSlot(i);
            case kShopKind: return shopSlot(i);
            case kDiscardKind: return player(13);
            default: return nullptr;
        }
    }
    // Screen point of a cell: the player row by slot number (13 is the discard button), the
    // companion row by kind and slot number, the grid and shop rows by position.
    std::pair<std::int32_t, std::int32_t> cellOf(Kind kind, int i) const {
        switch (kind) {
            case kPlayerKind:
                return {playerRow->cellX(i < 4 ? i : i < 15 ? i : i - 9), playerRow->cellY()};
            case kDiscardKind: return {playerRow->cellX(kDiscardCell), playerRow->cellY()};
            case kCompanionAKind:
                return {companionRow->cellX(i == 5 ? 10 : i - 15), companionRow->cellY()};
            case kCompanionCKind: return {companionRow->cellX(5 + i - 15), companionRow->cellY()};
            case kGridKind: return {gridRow->cellX(i), gridRow->cellY()};
            case kShopKind: return {shopRow->cellX(i), shopRow->cellY()};
            default: return {-1, -1};
        }
    }
    // A drag by mouse from one cell to another.
    void dragCells(Kind fromKind, int from, Kind toKind, int to) {
        const auto [fx, fy] = cellOf(fromKind, from);
        const auto [tx, ty] = cellOf(toKind, to);
        dragMouse(fx, fy, tx, ty);
    }

    // An item as a refresh writes it.
    static void put(ItemSlot* slot, int id, std::int32_t amount) {
        slot->setSlotItem(static_cast<std::uint32_t>(id), amount, slot->index());
    }
    // A stack of this size, or the one piece a slot holds of an item that does not stack.
    static std::int32_t held(int id, std::int32_t stack) {
        return ItemTable::instance().record(id).stackable() ? stack : 1;
    }

    // One frame: last frame's draw list goes out, the mouse moves, every window runs and the
    // drag runs last.
    void step(std::int32_t mx, std::int32_t my, std::int32_t left = 0) {
        renderer.flushDrawList(&display.device);
        frame(mx, my, left);
        manager.updateWindows(&renderer);
    }
    void idle() { step(790, 590, 0); }
    // Press at one point, move with the button held, release at another.
    void dragMouse(std::int32_t fromX, std::int32_t fromY, std::int32_t toX, std::int32_t toY) {
        step(fromX, fromY, 0);
        step(fromX, fromY, 1);
        step(toX, toY, 1);
        step(toX, toY, 0);
    }
    void click(std::int32_t mx, std::int32_t my) {
        step(mx, my, 0);
        step(mx, my, 1);
        step(mx, my, 0);
    }

    // Calls of the host that move, offer or discard items.
    std::vector<std::string> moveCalls() const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            if (c.name == "hostMoveItem" || c.name == "hostMoveItemAmount" ||
                c.name == "hostOfferTradeItem" || c.name == "hostOfferTradeAmount" ||
                c.name == "hostInventoryItemActionB")
                out.push_back(host::CallRecorder::formatCall(c));
        }
        return out;
    }

    bool dialogAsking() const {
        return dialog->openState() == WindowBase::kOpen &&
               dialog->result() == AmountEntryDialog::kResultAsking && dialog->ownerId() == 0;
    }
    // Waits for the dialog to show, types the number and presses its OK (or Cancel) button.
    void answerAmount(const std::string& digits, bool ok = true) {
        idle();
        ASSERT_EQ(dialog->visible(), 1);
        for (char c : digits) {
            soft::typeChar(dialog->amountEdit().handle(), static_cast<std::uint8_t>(c));
            idle();
        }
        const std::int32_t bx = dialog->x() + (ok ? 21 : 70) + 24;
        click(bx, dialog->y() + 76 + 9);
    }

    WindowManager manager;
    std::unique_ptr<InventoryModel> model;
    CombinationGrid grid;
    std::unique_ptr<AmountEntryDialog> dialog;
    std::unique_ptr<MessageBoxWindow> box;
    SlotRowWindow* playerRow = nullptr;
    SlotRowWindow* companionRow = nullptr;
    SlotRowWindow* gridRow = nullptr;
    SlotRowWindow* shopRow = nullptr;
    CommandWindow* tradeArea = nullptr;
    CommandWindow* gridArea = nullptr;
    CommandWindow* shopArea = nullptr;

private:
    void numberSlots(InventoryModel::SlotArray array, int first) {
        int n = first;
        for (ItemSlot& s : model->slots(array)) s.setSlotItem(0, 0, n++);
    }
    SlotRowWindow* addRow(std::uint32_t id, std::int32_t y, std::vector<SlotRowWindow::Cell> cells) {
        auto w = std::make_unique<SlotRowWindow>(
            id, makeSkin(SlotRowWindow::kCell * static_cast<int>(cells.size()), SlotRowWindow::kCell, 0x2104),
            10, y, manager, std::move(cells));
        SlotRowWindow* raw = w.get();
        owned_.push_back(std::move(w));
        manager.addWindow(raw);
        raw->setShown(WindowBase::kOpen, 0);
        return raw;
    }
    CommandWindow* addCommand(std::int32_t y, std::int32_t command) {
        auto w = std::make_unique<CommandWindow>(0xff100000u + static_cast<std::uint32_t>(command),
                                                 makeSkin(100, 40, 0x4208), 10, y, manager, command);
        CommandWindow* raw = w.get();
        owned_.push_back(std::move(w));
        manager.addWindow(raw);
        raw->setShown(WindowBase::kOpen, 0);
        return raw;
    }

    std::vector<std::unique_ptr<WindowBase>> owned_;
};

}  // namespace tolvaren::test
