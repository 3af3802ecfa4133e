/*
 * Draws the repair page and acts on its clicks, with its state kept in the production window: the
 * tab index picks the owner, the page index picks the slot button, and the repair slots hold
 * copies of the owner's items. draw relies on the places that placeSlotButtons and setUp give the
 * buttons and the bag row. It refills the copies before reading them and prices them with
 * repairCost. A single repair goes straight to the host, while repairing all first asks through a
 * message box whose answer is looked for on each draw.
 */
#include "crafting/RepairPage.h"

#include <algorithm>
#include <limits>
#include <span>

#include "crafting/CraftingRecipe.h"
#include "crafting/ProductionWindow.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "items/ItemScrollGrid.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"
#include "tolvaren/CompanionRecord.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr std::int32_t kTextHeight = 12;
constexpr std::uint32_t kAlignRight = 2;
// ColorRef holds red in its lowest byte, so 0x0000FF is red and 0x00FFFF is yellow.
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kYellow = 0x00FFFF;

constexpr int kTabSlot = 80;
constexpr int kSelectionSlot = 79;
constexpr int kBrokenSlot = 149;
constexpr int kButtonSlot = 101;
constexpr Rect kTab0Cell{0, 0, 19, 104};
constexpr Rect kTab1Cell{19, 0, 38, 104};
constexpr Rect kBrokenCell{0, 0, 30, 30};
constexpr Rect kBrokenBox{0, 0, 30, 30};
constexpr std::uint32_t kBrokenAlpha = 64;
constexpr Rect kRepairPressed{49, 216, 98, 234};

constexpr unsigned kNotEnoughMoneyText = 418;
constexpr unsigned kRepairAllText = 563;

// Worn buttons 0..9 for worn slots 4..13, window-relative.
constexpr std::int32_t kWornPlaces[RepairPage::kWornEntries][2] = {
    {103, 26}, {63, 67}, {103, 67}, {143, 67}, {23, 107},
    {63, 107}, {103, 107}, {143, 107}, {182, 107}, {103, 147},
};
// The start at 22 and the steps of 35 match the left edge and cell width that setUp gives the bag
// row, so each button lies over a drawn cell; change them together.
constexpr std::int32_t kBagCellLeft[RepairPage::kBagCells] = {22, 57, 92, 127, 162};
constexpr std::int32_t kBagRowTop = 194;

MessageBoxWindow* messageBox(const ProductionWindow& window) {
    return MessageBoxWindow::find(window.windowManager());
}

// Costs are 64-bit but the shown number is 32-bit, so it is held within 0 to 4294967295 instead of
// wrapping. A multiplier of 0 leaves the amount as it is: 266 stays 266, while a multiplier of 3
// shows 798.
std::uint32_t shownAmount(std::int64_t amount, std::int32_t multiplier) {
    const std::int64_t shown = multiplier != 0 ? amount * multiplier : amount;
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(shown, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

// Charges by whole hundreds of durability, cutting down the maximum and the current word
// separately. With a maximum of 5000, a word of 1234 and a price of 7, that is 50 - 12 = 38 points
// and a cost of 266. A word of 4999 still pays for one point, as 50 - 49 = 1.
std::int64_t RepairPage::repairCost(const ItemSlot& slot) {
    const int id = slot.itemId();
    // The empty slot has to leave first, since id - 1 below would become -1.
    if (id == 0) return 0;
    const int word = slot.durabilityOrOptions();
    if (durabilityKind(id - 1, word) == 2) return 0;
    const ItemRecord record = ItemTable::instance().record(id);
    const std::int64_t points = static_cast<std::int64_t>(record.maxDurability() / 100) - word / 100;
    // A word above the maximum would give a negative cost and lower the total.
    return std::max<std::int64_t>(0, points * record.repairPrice());
}

void RepairPage::placeSlotButtons(ProductionWindow& window) {
    const std::int32_t x = window.x();
    const std::int32_t y = window.y();
    const std::span<Button, ProductionWindow::kSlotButtonCount> buttons = window.pageControls().slots;
    for (int k = 0; k < kWornEntries; ++k) {
        buttons[k].setRect(x + kWornPlaces[k][0], y + kWornPlaces[k][1], 29, 30);
    }
    for (int c = 0; c < kBagCells; ++c) {
        buttons[kFirstBagEntry + c].setRect(x + kBagCellLeft[c], y + kBagRowTop, 29, 30);
    }
}

// Worn items keep their position in entries 0..9, while the bag masks are packed together from
// entry 10, so a mask's entry number does not tell which bag slot it came from.
int RepairPage::rebuildEntries(ProductionWindow& window) {
    ItemSlot* entries = window.pageControls().repairSlots.data();
    // Clearing comes before the null check and the copying, so that entries left from the other
    // owner or a fuller bag are neither shown nor charged.
    for (int i = 0; i < ProductionWindow::kRepairSlotCount; ++i) entries[i].setSlotItem(0, 0, 0);
    InventoryModel* model = window.inventoryModel();
    if (model == nullptr) return 0;
    const InventoryModel::SlotArray owner =
        window.tabIndex() == 1 ? InventoryModel::SlotArray::CompanionA : InventoryModel::SlotArray::Player;
    for (int k = 0; k < kWornEntries; ++k) {
        const ItemSlot* slot = model->slot(owner, InventoryModel::kFirstWornSlot + k);
        if (slot == nullptr) continue;
        entries[k].setOwner(model);
        // The source slot's index goes along with the copy, because draw passes it to the host to
        // name the item to repair.
        entries[k].setSlotItem(slot->itemWord(), slot->amount(), slot->index());
    }
    int n = 0;
    for (int s = InventoryModel::kFirstBagSlot; s <= InventoryModel::kLastBagSlot; ++s) {
        const ItemSlot* slot = model->slot(owner, s);
        if (slot == nullptr || !isMaskItem(slot->itemId())) continue;
        // Masks that find no free entry are left out, and n stays the number of entries really
        // written.
        if (kFirstBagEntry + n >= ProductionWindow::kRepairSlotCount) break;
        ItemSlot& entry = entries[kFirstBagEntry + n];
        entry.setOwner(model);
        entry.setSlotItem(slot->itemWord(), slot->amount(), slot->index());
        ++n;
    }
    return n;
}

void RepairPage::setUp(ProductionWindow& window, Renderer* renderer) {
    const std::int32_t x = window.x();
    const std::int32_t y = window.y();
    const std::int32_t active = window.frontRequest() != 0 ? 1 : 0;
    // The members of this const local refer to the window's own controls, so what is set through
    // row and the tabs outlasts the call.
    const ProductionWindow::PageControls controls = window.pageControls();
    ItemScrollGrid& row = controls.list;
    row.cellWidth = 35;
    row.rowHeight = 35;
    row.columns = kBagCells;
    row.visibleRows = 1;
    row.x = x + 22;
    row.y = y + kBagRowTop;
    row.setBarPosition(x + 200, y + 186, x + 200, y + 217);
    row.slots = &controls.repairSlots[kFirstBagEntry];
    row.arrowsOn = active;
    Button& tab0 = controls.tab0;
    Button& tab1 = controls.tab1;
    tab0.enabled = active;
    tab1.enabled = active;

    if (renderer != nullptr) {
        // The highlight is chosen before the clicks are tracked, so a tab clicked in this call is
        // highlighted from the next one.
        if (window.tabIndex() == 0) {
            renderer->addSprite(x + 230, y + 8, renderer->imageSlot(kTabSlot), &kTab0Cell);
        } else {
            renderer->addSprite(x + 230, y + 112, renderer->imageSlot(kTabSlot), &kTab1Cell);
        }
    }
    tab0.setRect(x + 229, y + 8, 17, 104);
    tab1.setRect(x + 229, y + 112, 17, 104);
    const InputState& in = inputState();
    const std::int32_t first = trackButton(tab0, in.mouseX, in.mouseY, in.leftDown);
    if (held(first)) window.setDragging(0);
    if (first == Button::kClicked) {
        playClickSound();
        window.setTabIndex(0);
        row.firstRow = 0;
    }
    const std::int32_t second = trackButton(tab1, in.mouseX, in.mouseY, in.leftDown);
    if (held(second)) window.setDragging(0);
    if (second == Button::kClicked) {
        playClickSound();
        // Without an active companion the tab index stays as it was, yet the click still sounds
        // and returns the row to its top.
        if (CompanionRecord(hostBindings().companionA).active() != 0) window.setTabIndex(1);
        row.firstRow = 0;
    }
}

void RepairPage::draw(ProductionWindow& window, Renderer* renderer) {
    const ProductionWindow::PageControls controls = window.pageControls();
    const std::span<ItemSlot, ProductionWindow::kRepairSlotCount> entries = controls.repairSlots;
    ItemScrollGrid& row = controls.list;
    const int bagEntries = rebuildEntries(window);
    row.setItemCount(bagEntries);
    row.drawItemSlots(renderer, 1);

    // An index outside the slot buttons falls back to 0 and is stored again, since it indexes
    // controls.slots below.
    std::int32_t selected = window.pageIndex();
    if (selected < 0 || selected >= ProductionWindow::kSlotButtonCount) selected = 0;
    window.setPageIndex(selected);
    const Button& mark = controls.slots[selected];
    if (renderer != nullptr) {
        renderer->addSprite(mark.x - 2, mark.y - 3, renderer->imageSlot(kSelectionSlot), nullptr);
    }

    const bool active = window.frontRequest() != 0;
    const InputState& in = inputState();
    // The first bag entry in view: with firstRow 2 it is 10 + 5 * 2 = 20, so button 12 stands for
    // entry 22.
    const std::int32_t rowStart = kFirstBagEntry + kBagCells * std::max(0, row.firstRow);
    std::int64_t total = 0;
    for (int k = 0; k < kWornEntries; ++k) {
        Button& button = controls.slots[k];
        button.enabled = 1;
        const ItemSlot& entry = entries[k];
        if (renderer != nullptr) {
            entry.drawSlotIconWithAmount(*renderer, button.x, button.y);
            const int id = entry.itemId();
            const ItemRecord record = ItemTable::instance().record(id);
            // A maximum below 100 has no whole point to lose, so such an item is not marked. For
            // the others a word of 99 or less counts as broken, because 99 / 100 is 0.
            if (id != 0 && record.maxDurability() / 100 != 0 && entry.durabilityOrOptions() / 100 <= 0) {
                if (moduleValues().iconOverlayFlag == 1) {
                    renderer->addSprite(button.x, button.y - 1, renderer->imageSlot(kBrokenSlot),
                                        &kBrokenCell);
                } else {
                    renderer->addBox(button.x, button.y, &kBrokenBox, kRed, kBrokenAlpha);
                }
            }
        }
        total += repairCost(entry);
    }
    // Masks scrolled out of view count towards the total as well.
    for (int i = kFirstBagEntry; i < kFirstBagEntry + bagEntries; ++i) {
        total += repairCost(entries[i]);
    }

    // Each button is tracked once: a hover shows the entry's repair tooltip, a click selects it.
    for (int b = 0; b < ProductionWindow::kSlotButtonCount; ++b) {
        Button& button = controls.slots[b];
        button.enabled = active ? 1 : 0;
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kIdle) continue;
        if (held(state)) window.setDragging(0);
        if (state == Button::kClicked) {
            // The selection mark was drawn above with the old value and moves on the next draw,
            // while the cost below already uses the new one.
            selected = b;
            window.setPageIndex(selected);
        }
        const int entry = b < kFirstBagEntry ? b : rowStart + (b - kFirstBagEntry);
        if (renderer != nullptr && entry < ProductionWindow::kRepairSlotCount) {
            entries[entry].drawSlotDurabilityTooltip(*renderer, button.x, button.y,
                                                     window.priceMultiplier());
        }
    }

    // The selection belongs to a button, not to an item: with button 13 selected, scrolling from
    // row 0 to row 1 moves it from entry 13 to entry 18. Over an unused cell the entry is a
    // cleared one, so its cost is 0 and no repair is sent.
    const int selectedEntry = selected < kFirstBagEntry ? selected : rowStart + (selected - kFirstBagEntry);
    const ItemSlot* chosen =
        selectedEntry < ProductionWindow::kRepairSlotCount ? &entries[selectedEntry] : nullptr;
    const std::int64_t single = chosen != nullptr ? repairCost(*chosen) : 0;

    const std::int32_t x = window.x();
    const std::int32_t y = window.y();
    if (renderer != nullptr) {
        renderer->addText(x + 127, y + 275, formatThousands(shownAmount(single, window.priceMultiplier())),
                          kTextHeight, kWhite, kAlignRight);
        renderer->addText(x + 127, y + 322, formatThousands(shownAmount(total, window.priceMultiplier())),
                          kTextHeight, kWhite, kAlignRight);
    }

    const std::int64_t money = hostBindings().availableMoney();
    Button& repairOne = controls.next;
    const std::int32_t one = trackButton(repairOne, in.mouseX, in.mouseY, in.leftDown);
    if (one == Button::kPressed) window.drawPressedCell(renderer, repairOne, kButtonSlot, kRepairPressed);
    if (one == Button::kClicked) {
        playClickSound();
        if (money < single) {
            showNotEnoughMoney(window);
        } else if (single > 0 && chosen != nullptr) {
            hostcall::hostRepairItem(window.tabIndex(), chosen->index());
        }
    }
    Button& repairAll = controls.prev;
    const std::int32_t all = trackButton(repairAll, in.mouseX, in.mouseY, in.leftDown);
    if (all == Button::kPressed) window.drawPressedCell(renderer, repairAll, kButtonSlot, kRepairPressed);
    if (all == Button::kClicked) {
        playClickSound();
        if (money < total) {
            showNotEnoughMoney(window);
        } else if (total > 0) {
            askRepairAll(window);
        }
    }
    answerRepairAll(window);
}

void RepairPage::showNotEnoughMoney(ProductionWindow& window) {
    MessageBoxWindow* box = messageBox(window);
    if (box == nullptr || !box->mayAsk(0)) return;
    // Reached only when the box can be opened; otherwise the click is dropped and the window keeps
    // the front. Without the front, setUp and draw switch off the tabs, the row arrows and the
    // slot buttons.
    window.setFrontRequest(0);
    (void)box->openWith(0, 0, messageText(kNotEnoughMoneyText), "", kRed, QuestionOwner::none());
}

void RepairPage::askRepairAll(ProductionWindow& window) {
    MessageBoxWindow* box = messageBox(window);
    if (box == nullptr || !box->mayAsk(kQuestionSubKind)) return;
    window.setFrontRequest(0);
    (void)box->openWith(2, kQuestionSubKind, messageText(kRepairAllText), "", kYellow, &window);
}

// The sub-kind tells this page's question from others in the same box, so the money notice, opened
// with sub-kind 0, is left alone here. The owner to repair for is the tab index at the time of the
// answer, not of the question.
void RepairPage::answerRepairAll(ProductionWindow& window) {
    MessageBoxWindow* box = messageBox(window);
    if (box == nullptr || box->subKind() != kQuestionSubKind || box->visible() == 0) return;
    // Yes first: the box has already given up the front in the frame it was answered.
    if (box->kind() == 2 && box->result() == MessageBoxWindow::kFirstButton) {
        hostcall::hostRepairAll(window.tabIndex());
        return;
    }
    // Losing the front without a yes counts as a no: the box is closed once it is open and no
    // longer sliding, and nothing goes to the host.
    if (box->frontRequest() == 0 && box->openState() == WindowBase::kOpen && box->sliding() == 0) {
        box->setShown(WindowBase::kClosed, 0);
    }
}

}  // namespace tolvaren
