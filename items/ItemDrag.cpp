#include "items/ItemDrag.h"

#include <algorithm>

#include "items/CombinationGrid.h"
#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "bridge/HostCalls.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using DragState = WindowManager::ItemDragState;

constexpr std::int32_t kPlayer = InventoryModel::kPlayerKind;
constexpr std::int32_t kCompanionA = InventoryModel::kCompanionAKind;
constexpr std::int32_t kGrid = InventoryModel::kCombinationKind;
constexpr std::int32_t kShop = InventoryModel::kPersonalShopKind;
constexpr std::int32_t kDiscard = InventoryModel::kDiscardKind;
constexpr std::int32_t kCompanionC = InventoryModel::kCompanionCKind;

constexpr std::int32_t kQuickSlotCount = 4;
constexpr std::int32_t kFirstBagSlot = InventoryModel::kFirstBagSlot;
constexpr std::int32_t kLastBagSlot = InventoryModel::kLastBagSlot;

constexpr std::int32_t kTradeHundred = 100;
constexpr std::int32_t kAmountLimit = 30000;
constexpr std::int32_t kGridAmountLimit = 1000;
constexpr unsigned kAmountCaptionText = 188;
constexpr unsigned kDiscardQuestionText = 1024;
constexpr int kDiscardTextBytes = 256;
constexpr std::int32_t kQuestionKind = 4;
constexpr platform::ColorRef kQuestionColour = 0xE1FF;
constexpr std::int32_t kIconOffset = 15;

// Arrows stay out of the quick slots; the two others are refused there on the amount path.
constexpr int kArrow = 1611;
constexpr int kStrongArrow = 1612;
constexpr int kQuickRefusedA = 745;
constexpr int kQuickRefusedB = 662;
// Tool items that may go into the grid only in the free mode.
constexpr int kRecipeTool = 357;
constexpr int kClosingTool = 3124;

bool isStackable(int itemId) { return ItemTable::instance().record(itemId).stackable(); }
int equipCodeOf(int itemId) { return ItemTable::instance().record(itemId).equipCode(); }
bool isBagCell(std::int32_t index) { return index >= kFirstBagSlot && index <= kLastBagSlot; }
bool isArrow(int itemId) { return itemId == kArrow || itemId == kStrongArrow; }

// What names an item in a slot: its id and, when the word holds option sockets (bit 15), the
// options. Durability is wear and a stack's size is use: both change while the item is held.
constexpr std::uint32_t kOptionWordBit = 0x80000000u;
std::uint32_t identityOf(std::uint32_t itemWord) {
    return (itemWord & kOptionWordBit) != 0 ? itemWord : itemWord & 0xFFFFu;
}

// Whether the dragged slot still holds what the drag picked up, in the window it was picked up
// from. A refresh that emptied it or put another item there, or that window closing (by any
// path) or opening again, leaves the drag nothing to act on.
bool sourceHolds(const DragState& state) {
    const ItemSlot* slot = state.draggedSlot;
    return slot != nullptr && !slot->isEmpty() &&
           identityOf(slot->itemWord()) == identityOf(state.pickedItemWord) &&
           (!state.sourceWindow.issued() || state.sourceWindow.holds());
}

// Every ending clears the dragged slot's mark; the slot and the target stay recorded, since
// an amount question still pending reads them.
void endDrag(DragState& state) {
    if (state.draggedSlot != nullptr) state.draggedSlot->setDragged(0);
    state.dragging = 0;
}

AmountEntryDialog* amountDialog(const WindowManager& manager) {
    WindowBase* window = manager.findWindow(ItemDrag::kAmountDialogId);
    return window != nullptr ? static_cast<AmountEntryDialog*>(window) : nullptr;
}

// The window a press or a release of this frame lands on: the topmost one at the mouse.
RequestTicket windowAtMouse(const WindowManager& manager) {
    RequestTicket ticket;
    const std::int32_t top = manager.topWindowAtMouse();
    if (top < 0) return ticket;
    if (const WindowBase* window = manager.windowAt(static_cast<std::uint32_t>(top))) {
        ticket.issue(*window);
    }
    return ticket;
}

// The dialog becomes visible only in the next window pass, so the release ends the drag in
// this frame all the same; the answer is matched by the owner id and dragAction. The question
// is the drop's and the drag's: it goes when the window dropped on or the one the item came
// from does.
void askAmount(WindowManager& manager, std::int32_t action) {
    manager.itemDrag().dragAction = action;
    AmountEntryDialog* dialog = amountDialog(manager);
    if (dialog == nullptr) return;
    const QuestionOwner asker =
        QuestionOwner().alsoFrom(windowAtMouse(manager)).alsoFrom(manager.itemDrag().sourceWindow);
    manager.clearFrontRequests();
    dialog->setOwner(ItemDrag::kDragOwnerId, asker);
    dialog->setAmountCaption(messageText(kAmountCaptionText));
    dialog->openInFront();
    dialog->resetAmountEntry(1);
}

void moveItem(std::int32_t sourceKind, std::int32_t sourceSlot, std::int32_t targetKind,
              std::int32_t targetSlot) {
    hostcall::hostMoveItem(sourceKind, sourceSlot, targetKind, targetSlot);
}

bool emptyOrSame(const ItemSlot* target, int itemId) {
    return target != nullptr && (target->isEmpty() || target->itemId() == itemId);
}

void takeFromShop(std::int32_t shopSlot, std::int32_t amount, std::int32_t bagSlot) {
    const ItemDrag::ShopCalls& shop = ItemDrag::partners().shop;
    if (shop.takeItemFromShop != nullptr) shop.takeItemFromShop(shop.context, shopSlot, amount, bagSlot);
}

void addToShop(std::int32_t bagSlot, std::int32_t amount) {
    const ItemDrag::ShopCalls& shop = ItemDrag::partners().shop;
    if (shop.addItemToShop != nullptr) shop.addItemToShop(shop.context, bagSlot, amount);
}

// The rules every drop between ordinary containers ends with.
void dropCommon(WindowManager& manager, const ItemSlot& dragged, const ItemSlot& target) {
    DragState& state = manager.itemDrag();
    const std::int32_t from = state.dragSourceKind;
    const std::int32_t to = state.dropTargetKind;
    const std::int32_t s = dragged.index();
    const std::int32_t t = target.index();
    const int id = dragged.itemId();

    if (s == t && from == to) return endDrag(state);
    if (to == kPlayer && t < kQuickSlotCount && isArrow(id)) return endDrag(state);
    if (to == kCompanionA && from != kPlayer && from != kCompanionA) return endDrag(state);
    if (to == kCompanionC) {
        if (from == kCompanionC) moveItem(kCompanionC, s, kCompanionC, t);
        return endDrag(state);
    }
    if (to == kDiscard) return endDrag(state);
    if (isStackable(id) && ((s < kQuickSlotCount && t >= kFirstBagSlot) || from != to)) {
        askAmount(manager, from == kCompanionC && to == kPlayer ? ItemDrag::kMoveFromCompanionC
                                                                : ItemDrag::kMoveAmount);
        return;
    }
    moveItem(from, s, to, t);
    endDrag(state);
}

}  // namespace

std::int32_t skipsAmountEntry(int itemId) {
    return itemId == 742 || itemId == 743 || itemId == 744 || itemId == 985 || itemId == 986 ? 1 : 0;
}

std::int32_t isPlayerGearCode(int equipCode) {
    return (equipCode >= 101 && equipCode <= 109) || equipCode == 111 ? 1 : 0;
}

ItemDrag::Partners& ItemDrag::partners() {
    static Partners partners;
    return partners;
}

void ItemDrag::hook(WindowManager& manager, Renderer* renderer, void*) {
    updateItemDrag(manager, renderer);
}

void ItemDrag::install(WindowManager* manager) {
    if (manager != nullptr) manager->setItemDragHook(&ItemDrag::hook, nullptr);
}

void ItemDrag::beginItemDrag(WindowManager& manager, ItemSlot* slot, std::int32_t kind) {
    DragState& state = manager.itemDrag();
    if (state.dragging != 0 || slot == nullptr) return;
    slot->setDragged(1);
    state.sourceWindow = windowAtMouse(manager);
    state.dragSourceKind = kind;
    state.draggedSlot = slot;
    state.pickedItemWord = slot->itemWord();
    state.dragAction = kMoveAmount;
    state.dragging = 1;
}

bool ItemDrag::stillPicked(const WindowManager& manager, const ItemSlot* slot) {
    const DragState& state = manager.itemDrag();
    return slot != nullptr && slot == state.draggedSlot && !slot->isEmpty() &&
           identityOf(slot->itemWord()) == identityOf(state.pickedItemWord);
}

ItemSlot* ItemDrag::draggedItem(WindowManager& manager) {
    DragState& state = manager.itemDrag();
    if (state.dragging == 0 || state.draggedSlot == nullptr) return nullptr;
    if (!sourceHolds(state)) {
        endDrag(state);
        return nullptr;
    }
    return state.draggedSlot;
}

void ItemDrag::dropItem(WindowManager& manager, ItemSlot* target, std::int32_t kind) {
    DragState& state = manager.itemDrag();
    ItemSlot* dragged = draggedItem(manager);
    if (dragged == nullptr) return;
    if (!dragged->mayLeave() || target == nullptr) return endDrag(state);

    state.dropTargetKind = kind;
    state.dropTargetSlot = target;
    const std::int32_t from = state.dragSourceKind;
    const std::int32_t s = dragged->index();
    const std::int32_t t = target->index();
    const int id = dragged->itemId();
    const bool intoBagCell = kind == kPlayer && isBagCell(t);

    if (from == kGrid) {
        if (!intoBagCell) return endDrag(state);
        if (isStackable(id)) return askAmount(manager, kTakeFromGrid);
        if (CombinationGrid* grid = partners().grid) grid->removeIngredient(dragged);
        return endDrag(state);
    }
    if (from == kShop) {
        // A held bag cell takes nothing: the host would have to move what it holds.
        if (!intoBagCell || !target->mayLeave()) return endDrag(state);
        if (isStackable(id)) return askAmount(manager, kTakeFromShop);
        takeFromShop(s, 0, t);
        return endDrag(state);
    }

    if (!target->mayLeave()) return endDrag(state);
    if (from == kind) {
        if (skipsAmountEntry(target->itemId()) != 0) return endDrag(state);
        return dropCommon(manager, *dragged, *target);
    }
    if (from == kPlayer) {
        if (isBagCell(s) && kind == kCompanionC) {
            if (isStackable(id)) {
                state.dragAction = kMoveToCompanionC;
                if (!dragged->isLocked() && skipsAmountEntry(id) == 0) {
                    askAmount(manager, kMoveToCompanionC);
                }
            } else {
                moveItem(kPlayer, s, kCompanionC, t);
            }
            return endDrag(state);
        }
        if (isBagCell(s) && kind == kDiscard) {
            // The throw-away question would be refused: nothing is asked, not even how many.
            const MessageBoxWindow* box = MessageBoxWindow::find(&manager);
            if (box == nullptr || box->mayAsk(MessageBoxWindow::kSubKindItem)) {
                askAmount(manager, kAskDiscard);
            }
            return endDrag(state);
        }
        if (isPlayerGearCode(equipCodeOf(id)) != 0) return endDrag(state);
    }
    if (skipsAmountEntry(id) != 0 || skipsAmountEntry(target->itemId()) != 0) {
        return endDrag(state);
    }
    dropCommon(manager, *dragged, *target);
}

void ItemDrag::handleDragCommand(WindowManager& manager, std::int32_t command,
                                 std::int32_t amount) {
    if (draggedItem(manager) == nullptr) return;
    runCommand(manager, command, amount);
}

void ItemDrag::runCommand(WindowManager& manager, std::int32_t command, std::int32_t amount) {
    DragState& state = manager.itemDrag();
    ItemSlot* dragged = state.draggedSlot;
    if (dragged == nullptr) return;
    const std::int32_t from = state.dragSourceKind;
    const std::int32_t s = dragged->index();
    const int id = dragged->itemId();
    CombinationGrid* grid = partners().grid;

    if (command == kCommandPutIntoGrid) {
        // The grid's entries are the player's own bag slots, sent to the host by slot number;
        // an item of another container would stand for the player's item of that number.
        if (from != kPlayer || !dragged->mayLeave() || grid == nullptr) return endDrag(state);
        if (grid->combineMode() != CombinationGrid::kModeFree &&
            (id == kRecipeTool || id == kClosingTool)) {
            return endDrag(state);
        }
    } else if (!dragged->mayLeave()) {
        return endDrag(state);
    }

    if (command == kCommandConfirmDiscard) {
        MessageBoxWindow* box = MessageBoxWindow::find(&manager);
        if (box != nullptr && box->mayAsk(MessageBoxWindow::kSubKindItem)) {
            char text[kDiscardTextBytes];
            copyTextBounded(text, sizeof text, messageText(kDiscardQuestionText));
            InventoryModel* inventory = state.inventory;
            const ItemSlot* own = inventory != nullptr ? inventory->containerSlot(kPlayer, s) : nullptr;
            const ItemSlot& item = own != nullptr ? *own : *dragged;
            // Asked after the amount: of the same windows as it was.
            const AmountEntryDialog* dialog = amountDialog(manager);
            const QuestionOwner asker =
                dialog != nullptr ? dialog->askedBy() : QuestionOwner::none();
            manager.clearFrontRequests();
            if (box->prepare(kQuestionKind, MessageBoxWindow::kSubKindItem, asker)) {
                box->addMessageLine(0, "", kQuestionColour);
                box->addMessageLine(1, text, kQuestionColour);
                box->addMessageLine(2, "", kQuestionColour);
                box->openInFront();
                box->setValue(1, s);
                box->setValue(2, item.itemId());
                box->setValue(3, isStackable(item.itemId()) ? amount : item.amount());
            }
        }
        return endDrag(state);
    }

    if (command != kCommandOfferTrade && command != kCommandPutIntoGrid &&
        command != kCommandPutIntoShop) {
        return;
    }
    if (s < kFirstBagSlot || skipsAmountEntry(id) != 0) return endDrag(state);
    const bool playerOnly = command == kCommandOfferTrade || command == kCommandPutIntoShop;
    // Offers and the shop take the player's own items only; the drag goes on otherwise.
    if (playerOnly && from != kPlayer) return;

    if (isStackable(id)) {
        askAmount(manager, command == kCommandOfferTrade  ? kOfferTradeAmount
                           : command == kCommandPutIntoGrid ? kAddToGrid
                                                            : kAddToShop);
        return;
    }
    if (command == kCommandOfferTrade) {
        hostcall::hostOfferTradeItem(s, kTradeHundred);
    } else if (command == kCommandPutIntoGrid) {
        grid->addIngredient(dragged, 1);
    } else {
        addToShop(s, 0);
    }
    endDrag(state);
}

void ItemDrag::carryOut(WindowManager& manager, std::int32_t n) {
    DragState& state = manager.itemDrag();
    ItemSlot* dragged = state.draggedSlot;
    const ItemSlot* target = state.dropTargetSlot;
    const std::int32_t from = state.dragSourceKind;
    const std::int32_t to = state.dropTargetKind;
    const std::int32_t s = dragged->index();
    const std::int32_t t = target != nullptr ? target->index() : 0;
    const int id = dragged->itemId();
    CombinationGrid* grid = partners().grid;

    switch (state.dragAction) {
        case kMoveAmount:
            if (target == nullptr) return;
            if (to == kPlayer && t < kQuickSlotCount &&
                (id == kQuickRefusedA || id == kQuickRefusedB || isArrow(id))) {
                return;
            }
            if (from != to && !emptyOrSame(target, id)) return;
            // One side must be the player's own items.
            if (from != kPlayer && to != kPlayer) return;
            hostcall::hostMoveItemAmount(from, s, to, t, n);
            return;
        case kOfferTradeAmount:
            if (from == kPlayer) hostcall::hostOfferTradeAmount(s, kTradeHundred, n);
            return;
        case kAddToGrid:
            if (grid != nullptr) grid->addIngredient(dragged, n);
            return;
        case kTakeFromGrid:
            if (grid != nullptr) grid->reduceIngredient(dragged, n);
            return;
        case kTakeFromShop:
            if (target != nullptr) takeFromShop(s, n, t);
            return;
        case kAddToShop:
            if (from == kPlayer) addToShop(s, n);
            return;
        case kAskDiscard:
            runCommand(manager, kCommandConfirmDiscard, n);
            return;
        case kMoveToCompanionC:
            if (target != nullptr) hostcall::hostMoveItemAmount(kPlayer, s, kCompanionC, t, n);
            return;
        case kMoveFromCompanionC:
            if (emptyOrSame(target, id)) hostcall::hostMoveItemAmount(kCompanionC, s, kPlayer, t, n);
            return;
        default:
            return;
    }
}

void ItemDrag::updateItemDrag(WindowManager& manager, Renderer* renderer) {
    DragState& state = manager.itemDrag();
    AmountEntryDialog* dialog = amountDialog(manager);
    if (dialog != nullptr && dialog->visible() != 0 && dialog->ownerId() == kDragOwnerId) {
        ItemSlot* dragged = state.draggedSlot;
        // The question is the drop's: once its item has left the slot it closes unanswered.
        if (dragged != nullptr && !sourceHolds(state)) {
            endDrag(state);
            dialog->withdrawQuestion();
            return;
        }
        // A refresh that lowered the stack below what is reserved leaves nothing to move.
        const std::int32_t available = dragged != nullptr ? std::max(dragged->availableAmount(), 0) : 0;
        std::int32_t maximum = std::min(available, kAmountLimit);
        if (state.dragAction == kAddToGrid) maximum = std::min(maximum, kGridAmountLimit);
        dialog->setAmountLimits(0, static_cast<std::uint32_t>(maximum));

        if (dialog->result() == AmountEntryDialog::kResultOk) {
            const std::uint32_t n = dialog->amountValue();
            if (n > 0 && dragged != nullptr) {
                carryOut(manager, static_cast<std::int32_t>(
                                      std::min<std::uint32_t>(n, static_cast<std::uint32_t>(kAmountLimit))));
            }
            endDrag(state);
            dialog->setShown(WindowBase::kClosed, 0);
        } else if (dialog->result() == AmountEntryDialog::kResultCancel) {
            endDrag(state);
            dialog->setShown(WindowBase::kClosed, 0);
        }
        return;
    }

    if (state.dragging == 0) return;
    // The mouse carries the picked-up item; once the slot holds another, the drag is over.
    ItemSlot* dragged = draggedItem(manager);
    if (dragged == nullptr) return;
    if (inputState().leftDown == 0) return endDrag(state);
    if (renderer == nullptr) return;
    renderer->raiseDepth(static_cast<std::int32_t>(manager.count()));
    const InputState& input = inputState();
    dragged->drawSlotIcon(*renderer, input.mouseX - kIconOffset, input.mouseY - kIconOffset);
}

}  // namespace tolvaren
