/*
 * Draws companion A's worn slots and bag cells each frame and turns mouse input on them into item
 * drags, drops, questions and host calls. drawFrame places and enables the buttons, draws the worn
 * slots and the bag grid, reads answers to earlier questions, then handles bag clicks and finally
 * drops. A mask question spans frames: askAboutMask leaves the slot number in the message box or
 * in pendingMaskSlot_, and applyAnswers reads it back later and calls the host. Slots 4 to 13 of
 * the companion array are worn, 15 to 19 are the bag.
 */
#include "hud/CompanionEquipWindow.h"

#include <algorithm>
#include <iterator>

#include "hud/CompanionFrameA.h"
#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/ItemRules.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "items/TwoChoiceDialog.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "tolvaren/CompanionRecord.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr std::int32_t kKind = InventoryModel::kCompanionAKind;
// The low byte of a ColorRef is red, so 0x0000FF is pure red and 0xFFFF below is yellow.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kMaskTextColour = 0xFFFF;

constexpr int kFrontMarkSlot = 176;
constexpr int kSideStripSlot = 80;
constexpr int kCloseButtonSlot = 101;
constexpr int kOverlaySlot = 149;
constexpr Rect kSideStripCell{76, 0, 95, 104};
constexpr Rect kCloseNormal{0, 72, 49, 90};
constexpr Rect kClosePressed{49, 72, 98, 90};
constexpr Rect kBrokenCell{0, 0, 30, 30};
constexpr Rect kCoverCell{30, 0, 60, 30};
constexpr Rect kCoverBox{0, 0, 30, 30};
constexpr std::uint32_t kDarkAlpha = 144;
constexpr std::uint32_t kRedAlpha = 64;

constexpr unsigned kLevelTooLowText = 357;
constexpr unsigned kPutOnMaskText = 608;
constexpr unsigned kTakeOffMaskText = 609;

constexpr std::int32_t kWornWidth = 29;
constexpr std::int32_t kWornHeight = 30;
constexpr std::int32_t kCellSize = 32;
// Cells are 32 wide but 35 apart, which leaves a gap of 3: cell 2 starts 38 + 2 * 35 = 108 from
// the window's left edge.
constexpr std::int32_t kCellPitch = 35;
constexpr std::int32_t kBagLeft = 38;
constexpr std::int32_t kBagTop = 193;
constexpr std::int32_t kIconCentre = 15;
constexpr std::int32_t kFirstWornSlot = 4;

struct WornSlot {
    int code;
    std::int32_t x, y;
};
// The position in this table is k, and the codes do not run in order: entry 4 holds code 207 and
// stands for companion slot 4 + 4 = 8. Reordering the entries would tie codes and screen places to
// other slots.
constexpr WornSlot kWornSlots[CompanionEquipWindow::kWornSlotCount] = {
    {201, 119, 26}, {202, 79, 67},  {203, 119, 67}, {204, 159, 67},  {207, 39, 107},
    {205, 79, 107}, {206, 119, 107}, {211, 159, 107}, {208, 198, 107}, {209, 119, 147},
};

struct LevelRow {
    int category;
    std::int32_t level;
};
// A category without a row has no level limit: 31 needs level 55, while 6 is not listed, so
// minimumCompanionLevel returns 0 and the level check is skipped.
constexpr LevelRow kLevelRows[] = {
    {1, 33},  {2, 55},  {3, 65},  {4, 70},  {5, 75},  {30, 33}, {31, 55}, {32, 65},
    {33, 75}, {58, 48}, {59, 48}, {60, 48}, {61, 50}, {62, 50}, {63, 50}, {64, 50},
};
constexpr int kFirstMaskCategory = 53;
constexpr int kLastMaskCategory = 56;

// Used by the host without a word from this window.
constexpr int kMaskQuestionItem = 262;
constexpr int kTwoChoiceMask = 2815;
constexpr int kSilentItems[] = {267, 495, 533, 747, 842, 1625, 3093, 3094, 3106, 3107, 3108, 3109};
// Dropped on a worn slot, these act on the worn item instead of being worn.
constexpr int kWornItemTools[] = {266, 267, 495, 992, 993};

template <std::size_t N>
bool isOneOf(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// True only in the frame where the left button goes from down to up, so one release gives one
// drop.
bool released(const InputState& in) { return in.prevLeftDown != 0 && in.leftDown == 0; }

void notice(unsigned textId, ColorRef colour) {
    postCentreNotice(messageText(textId), colour);
}

}  // namespace

CompanionEquipWindow::CompanionEquipWindow(DisplaySurface* background, std::int32_t hiddenX,
                                           std::int32_t hiddenY, std::int32_t shownX,
                                           std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), grid_(this) {
    // One row of five columns holds the whole bag, so the item count equals what is visible. The
    // grid steps by the pitch, not the cell size, to match bagCellX.
    grid_.cellWidth = kCellPitch;
    grid_.rowHeight = kCellPitch;
    grid_.columns = kBagCellCount;
    grid_.visibleRows = 1;
    grid_.setItemCount(kBagCellCount);
}

CompanionEquipWindow::~CompanionEquipWindow() = default;

// The range test comes first, so a k outside 0..9 is answered with false and never indexes the
// table.
bool CompanionEquipWindow::isCompanionSlotCode(int k, int code) {
    return k >= 0 && k < kWornSlotCount && kWornSlots[k].code == code;
}

std::int32_t CompanionEquipWindow::minimumCompanionLevel(int category) {
    for (const LevelRow& r : kLevelRows) {
        if (r.category == category) return r.level;
    }
    return 0;
}

// Clamping keeps a bad k inside the table: -1 gives the place of slot 0 and 12 that of slot 9.
std::int32_t CompanionEquipWindow::wornSlotX(int k) const {
    return x_ + kWornSlots[std::clamp(k, 0, kWornSlotCount - 1)].x;
}

std::int32_t CompanionEquipWindow::wornSlotY(int k) const {
    return y_ + kWornSlots[std::clamp(k, 0, kWornSlotCount - 1)].y;
}

std::int32_t CompanionEquipWindow::bagCellX(int i) const {
    return x_ + kBagLeft + kCellPitch * std::clamp(i, 0, kBagCellCount - 1);
}

std::int32_t CompanionEquipWindow::bagCellY() const { return y_ + kBagTop; }

// Takes a number in the companion array, not k or a cell index; callers add kFirstWornSlot or
// kFirstBagSlot. Gives null until an inventory model is set, so each caller has to check.
ItemSlot* CompanionEquipWindow::companionSlot(int i) const {
    return inventoryModel_ != nullptr
               ? inventoryModel_->slot(InventoryModel::SlotArray::CompanionA, i)
               : nullptr;
}

MessageBoxWindow* CompanionEquipWindow::messageBox() const {
    return MessageBoxWindow::find(windowManager_);
}

// The given slot is left out of the search; otherwise a mask in use would block the question about
// taking itself off.
bool CompanionEquipWindow::anotherMaskInUse(int slot) const {
    if (inventoryModel_ == nullptr) return false;
    const InventoryModel& model = *inventoryModel_;
    return hasOtherLockedMask(masks_, model.slots(InventoryModel::SlotArray::CompanionA), slot);
}

// The mask test runs before the level test, so a refusal for a second mask shows no notice. Mask
// categories 53 to 56 have no row in kLevelRows, so they never fail on level.
std::int32_t CompanionEquipWindow::canCompanionUseItem(int itemId, int bagSlot) {
    const int category = itemCategory(itemId);
    if (category >= kFirstMaskCategory && category <= kLastMaskCategory &&
        anotherMaskInUse(bagSlot)) {
        return 0;
    }
    const std::int32_t minimum = minimumCompanionLevel(category);
    if (minimum != 0 && CompanionRecord(hostBindings().companionA).levelSigned() < minimum) {
        notice(kLevelTooLowText, kRed);
        return 0;
    }
    return 1;
}

// With the overlay flag set, the mark is a cell of the overlay sheet, the broken one drawn a pixel
// higher; without it, a translucent box of 30 by 30 stands in, red at alpha 64 or black at alpha
// 144.
void CompanionEquipWindow::drawCover(Renderer* renderer, std::int32_t x, std::int32_t y,
                                     bool broken) const {
    if (renderer == nullptr) return;
    if (moduleValues().iconOverlayFlag != 0) {
        if (broken) {
            renderer->addSprite(x, y - 1, renderer->imageSlot(kOverlaySlot), &kBrokenCell);
        } else {
            renderer->addSprite(x, y, renderer->imageSlot(kOverlaySlot), &kCoverCell);
        }
        return;
    }
    renderer->addBox(x, y, &kCoverBox, broken ? kRed : 0x000000, broken ? kRedAlpha : kDarkAlpha);
}

void CompanionEquipWindow::drawWornSlots(Renderer* renderer) {
    const InputState& in = inputState();
    for (int k = 0; k < kWornSlotCount; ++k) {
        Button& button = wornButtons_[k];
        ItemSlot* slot = companionSlot(kFirstWornSlot + k);
        if (slot != nullptr && renderer != nullptr) {
            slot->drawSlotIconWithAmount(*renderer, button.x, button.y);
            if (slot->dragged() != 0) {
                renderer->addBox(button.x, button.y, &kCoverBox, 0x000000, kDarkAlpha);
            }
            const int maxDurability = ItemTable::instance().record(slot->itemId()).maxDurability();
            // Only items whose maximum is at least 100 are marked: with a maximum of 600, 99 left
            // gets the red cover and 100 does not, and a maximum of 50 is never marked.
            if (maxDurability >= 100 && slot->durabilityOrOptions() < 100) {
                drawCover(renderer, button.x, button.y, true);
            }
        }
        // The button follows the right mouse button; the left one is read separately below to
        // start an item drag.
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.rightDown);
        if (state == Button::kIdle) continue;
        // Stops the window itself from being dragged along while a slot is being pressed; the same
        // is done once an item drag begins.
        if (state == Button::kPressed) setDragging(0);
        if (slot == nullptr || slot->isEmpty()) continue;
        if (in.leftPressed() && windowManager_ != nullptr) {
            ItemDrag::beginItemDrag(*windowManager_, slot, kKind);
            setDragging(0);
        }
        if (renderer != nullptr) slot->drawSlotTooltip(*renderer, button.x, button.y);
    }
}

// Runs before the bag cells are handled, so a question asked there is answered in a later frame at
// the earliest. A visible message box takes precedence: the two-choice dialog is not looked at
// until it is gone.
void CompanionEquipWindow::applyAnswers() {
    MessageBoxWindow* box = messageBox();
    if (box != nullptr && box->visible() != 0) {
        // Closing the box does not end the handling here: its values and result are still read
        // below in the same frame.
        if (box->frontRequest() == 0) box->setShown(kClosed, 0);
        const std::int32_t entry = box->value(1);
        const std::int32_t i = box->value(2);
        // The box's data may have been written by another window since: only a bag cell counts.
        if (entry < kFirstBagSlot || entry >= kFirstBagSlot + kBagCellCount) return;
        ItemSlot* slot = companionSlot(entry);
        if (slot == nullptr) return;
        if (box->subKind() == kSubKindMaskQuestion && box->result() == MessageBoxWindow::kFirstButton) {
            // The same toggle serves putting on and taking off. lastMaskSlot_ is set before the
            // host is called, so the slot is already known when the outcome is reported.
            slot->changeSlotFlags(ItemSlot::kToggleFlags, ItemSlot::kLocked);
            lastMaskSlot_ = entry;
            // The host gets the centre of the cell as a screen position: for cell 1 that is x_ +
            // 38 + 35 + 15 = x_ + 88 and y_ + 193 + 15 = y_ + 208.
            hostcall::hostItemAction(kKind, entry, bagCellX(i) + kIconCentre,
                                     bagCellY() + kIconCentre);
        } else if (box->subKind() == kSubKindMaskInUse) {
            if (box->result() == MessageBoxWindow::kFirstButton) {
                // For this question the two last arguments carry no position: the first button
                // sends 1 and the second 0.
                hostcall::hostItemAction(kKind, entry, 1, 0);
            } else if (box->result() == MessageBoxWindow::kSecondButton) {
                hostcall::hostItemAction(kKind, entry, 0, 0);
            }
        }
        return;
    }
    if (windowManager_ == nullptr) return;
    auto* choice = static_cast<TwoChoiceDialog*>(windowManager_->findWindow(TwoChoiceDialog::kWindowId));
    // The dialog can be opened from elsewhere too, so an answer counts only when the tag set in
    // askAboutMask is still on it.
    if (choice == nullptr || choice->visible() == 0 ||
        choice->openerTag() != TwoChoiceDialog::kCompanionEquipTag) {
        return;
    }
    if (choice->frontRequest() == 0) choice->setShown(kClosed, 0);
    if (choice->answered() != 1 || choice->result() == 0) return;
    ItemSlot* slot = companionSlot(pendingMaskSlot_);
    if (slot == nullptr) return;
    slot->changeSlotFlags(ItemSlot::kToggleFlags, ItemSlot::kLocked);
    lastMaskSlot_ = pendingMaskSlot_;
    hostcall::hostItemAction(kKind, pendingMaskSlot_, choice->result(), 0);
}

// Picks the question for a mask and returns without waiting; nothing is sent to the host from
// here. The slot number must be stored with the question, since applyAnswers has no other way to
// know which mask was meant.
void CompanionEquipWindow::askAboutMask(ItemSlot& slot, int i, int itemId) {
    const std::int32_t s = slot.index();
    if (anotherMaskInUse(s)) return;
    // Only putting this mask on offers two choices. Once it is locked, taking it off goes through
    // the plain message box like other masks.
    if (itemId == kTwoChoiceMask && !slot.isLocked()) {
        auto* choice = windowManager_ != nullptr ? static_cast<TwoChoiceDialog*>(
                                                       windowManager_->findWindow(TwoChoiceDialog::kWindowId))
                                                 : nullptr;
        if (choice == nullptr) return;
        pendingMaskSlot_ = s;
        // The other windows give up the front before the dialog is opened, so that the dialog's
        // own request is not cleared with theirs.
        windowManager_->clearFrontRequests();
        choice->openInFront();
        choice->setOpenerTag(TwoChoiceDialog::kCompanionEquipTag);
        choice->setAskedBy(this);
        return;
    }
    MessageBoxWindow* box = messageBox();
    if (box == nullptr || !box->mayAsk(kSubKindMaskQuestion)) return;
    setFrontRequest(0);
    char title[kTextLineBytes];
    // The name list is read one below the item id, so item 2815 takes entry 2814.
    copyTextBounded(title, sizeof title, itemName(itemId - 1));
    if (!box->openWith(2, kSubKindMaskQuestion, title,
                       messageText(slot.isLocked() ? kTakeOffMaskText : kPutOnMaskText),
                       kMaskTextColour, this)) {
        return;
    }
    // Written only after the box has opened, so a refused question leaves the box's data alone.
    // applyAnswers reads value 1 as the companion slot and value 2 as the bag cell; cell 3 stores
    // 18 and 3.
    box->setValue(1, s);
    box->setValue(2, i);
}

// Unusable items and failed rules end here, the level rule with its notice. A mask then needs an
// answer first, while other items go to the host at once with the centre of their cell.
void CompanionEquipWindow::useItem(ItemSlot& slot, int i) {
    const int id = slot.itemId();
    const std::int32_t s = slot.index();
    if (ItemTable::instance().record(id).notUsable() || canCompanionUseItem(id, s) == 0) return;
    if (masks_.containsItemId(id)) return askAboutMask(slot, i, id);
    hostcall::hostItemAction(kKind, s, bagCellX(i) + kIconCentre, bagCellY() + kIconCentre);
}

// The grid has already drawn the icons, so this adds covers, clicks, drags and tooltips on top.
// Returning false makes drawFrame leave out dropOnRelease for this frame.
bool CompanionEquipWindow::drawBagCells(Renderer* renderer) {
    const InputState& in = inputState();
    for (int i = 0; i < kBagCellCount; ++i) {
        Button& button = bagButtons_[i];
        ItemSlot* slot = companionSlot(kFirstBagSlot + i);
        if (slot != nullptr && (slot->dragged() != 0 || slot->isBusy() || slot->isLocked())) {
            // A slot that is dragged, busy or locked is darkened, but its button is still tracked:
            // a locked mask has to stay clickable so that it can be taken off.
            drawCover(renderer, button.x, button.y, false);
        }
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.rightDown);
        if (state == Button::kIdle) continue;
        const bool filled = slot != nullptr && !slot->isEmpty();
        // A click is one of the right mouse button, as that is the state given to trackButton.
        if (state == Button::kClicked) {
            if (!filled) continue;
            const int id = slot->itemId();
            const std::int32_t s = slot->index();
            // Item 262 leads to a question only while another mask is in use. Either way the
            // frame's bag handling ends without reaching useItem, even if the box could not be
            // opened.
            if (id == kMaskQuestionItem && anotherMaskInUse(s)) {
                if (MessageBoxWindow* box = messageBox(); box != nullptr && box->mayAsk(kSubKindMaskInUse)) {
                    setFrontRequest(0);
                    if (askMaskInUse(*box, kSubKindMaskInUse, this)) {
                        box->setValue(1, s);
                        box->setValue(2, i);
                    }
                }
                return false;
            }
            if (id == kMaskQuestionItem || isOneOf(kSilentItems, id)) return false;
            useItem(*slot, i);
            continue;
        }
        if (state == Button::kPressed) setDragging(0);
        if (!filled) continue;
        if (in.leftPressed() && windowManager_ != nullptr) {
            ItemDrag::beginItemDrag(*windowManager_, slot, kKind);
            setDragging(0);
        }
        if (renderer != nullptr) slot->drawSlotTooltip(*renderer, button.x, button.y);
    }
    return true;
}

// Has to run after the click handling, because it enables buttons that drawFrame had switched off
// for a window not in front; the next frame sets them again. Bag cells are tried before worn
// slots, and the first one under the mouse ends the search.
void CompanionEquipWindow::dropOnRelease() {
    if (windowManager_ == nullptr || inventoryModel_ == nullptr) return;
    WindowManager& manager = *windowManager_;
    const WindowManager::ItemDragState& drag = manager.itemDrag();
    if (drag.dragging == 0 || drag.draggedSlot == nullptr) return;
    const InputState& in = inputState();
    // Drops are taken whether or not the window is in front.
    for (Button& b : bagButtons_) b.enabled = 1;
    for (Button& b : wornButtons_) b.enabled = 1;
    if (!released(in)) return;

    for (int i = 0; i < kBagCellCount; ++i) {
        if (!mouseOverButton(bagButtons_[i])) continue;
        // A full container refuses the drop, even onto a cell that holds an item.
        if (inventoryModel_->isContainerFull(kKind) == 0) {
            ItemDrag::dropItem(manager, companionSlot(kFirstBagSlot + i), kKind);
        }
        return;
    }
    // The wearing rules read the item the drag holds, not what a refresh has put in its place.
    const ItemSlot* dragged = ItemDrag::draggedItem(manager);
    if (dragged == nullptr) return;
    const int id = dragged->itemId();
    for (int k = 0; k < kWornSlotCount; ++k) {
        if (!mouseOverButton(wornButtons_[k])) continue;
        const int code = ItemTable::instance().record(id).equipCode();
        // Tools may land on whichever worn slot is under the mouse. Other items must match the
        // code first, so the level notice appears only over the right slot: code 203 fits k = 2
        // alone, which is slot 6. The 0 passed as bag slot lies outside both the worn and the bag
        // range.
        if (isOneOf(kWornItemTools, id) ||
            (isCompanionSlotCode(k, code) && canCompanionUseItem(id, 0) == 1)) {
            ItemDrag::dropItem(manager, companionSlot(kFirstWornSlot + k), kKind);
        }
        return;
    }
}

std::int32_t CompanionEquipWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    for (int k = 0; k < kWornSlotCount; ++k) {
        // Rectangles are set anew each frame from x_ and y_, so the buttons follow the window
        // while it slides or is dragged.
        wornButtons_[k].setRect(wornSlotX(k), wornSlotY(k), kWornWidth, kWornHeight);
        wornButtons_[k].enabled = front;
    }
    for (int i = 0; i < kBagCellCount; ++i) {
        bagButtons_[i].setRect(bagCellX(i), bagCellY(), kCellSize, kCellSize);
        bagButtons_[i].enabled = front;
    }
    closeButton_.setRect(x_ + 162, y_ + 228, 49, 18);
    closeButton_.enabled = front;
    spareButton_.enabled = front;
    grid_.arrowsOn = front;
    grid_.trackArea.enabled = front;
    grid_.thumb.enabled = front;
    drawFrontMark(renderer, kFrontMarkSlot, 100, 3);
    drawSprite(renderer, x_, y_ + 8, kSideStripSlot, &kSideStripCell);

    if (windowManager_ != nullptr) {
        const auto* frame =
            static_cast<const CompanionFrameA*>(windowManager_->findWindow(windowid::kCompanionFrameA));
        // Uses the distance the companion frame last computed. That frame opens this window only
        // below 1800, so at exactly 1800 it closes and cannot be reopened from there.
        if (frame != nullptr && frame->distance() >= kCloseDistance) setShown(kClosed, 0);
    }

    if (drawCellButton(renderer, this, closeButton_, kCloseButtonSlot, kCloseNormal,
                       kClosePressed) == Button::kClicked) {
        setShown(kClosed, 0);
    }
    drawWornSlots(renderer);

    grid_.x = x_ + kBagLeft;
    // The icons sit one pixel below the button rectangles, which start at kBagTop itself.
    grid_.y = y_ + kBagTop + 1;
    grid_.setBarPosition(x_ + 216, y_ + 193, x_ + 216, y_ + 316);
    // The grid reads its items from the first bag slot on, so its item 0 is companion slot 15.
    // Null when there is no inventory model.
    grid_.slots = companionSlot(kFirstBagSlot);
    grid_.drawItemSlots(renderer, 1);

    applyAnswers();
    if (!drawBagCells(renderer)) return 1;
    dropOnRelease();
    return 1;
}

}  // namespace tolvaren
