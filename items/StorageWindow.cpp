/*
 * Moves items and money between the player and two storages, on four pages: deposit items,
 * withdraw items, deposit money and the special item. Each frame lays out the buttons, handles
 * page changes, rebuilds the list for the current page from the bag or the host's storage, and
 * then either polls the amount dialog or tracks the grid cells. A click opens the dialog and
 * remembers the chosen item by its source slot and id, because the list may differ by the time the
 * answer comes. Accepted amounts go to the host as a packed request or a direct call; the window
 * changes no balance or item itself.
 */
#include "items/StorageWindow.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/SecondPasswordWindow.h"
#include "platform/DeviceContext.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "tolvaren/SpecialEffectRecord.h"
#include "tolvaren/StorageItemList.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using pf::ColorRef;
using pf::Rect;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kHintColour = 0x1EFF;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kLineStep = 14;

// Image slots.
constexpr int kLockedPictureSlot = 129;
constexpr int kFrontMarkSlot = 176;
constexpr int kTabSlot = 80;
constexpr int kPageButtonSlot = 99;
constexpr int kCloseButtonSlot = 101;
constexpr int kMoneyButtonSlot = 88;

// Picture cells are left, top, right, bottom, and their sizes match the places below: 75 - 56 = 19
// wide and 207 - 104 = 103 high, as in kTab1Place.
constexpr Rect kTab1Cell{56, 104, 75, 207};
constexpr Rect kTab2Cell{75, 104, 94, 207};
constexpr Rect kPageANormal{0, 48, 55, 72};
constexpr Rect kPageAPressed{55, 48, 110, 72};
constexpr Rect kPageBNormal{0, 72, 55, 96};
constexpr Rect kPageBPressed{55, 72, 110, 96};
constexpr Rect kCloseNormal{0, 72, 49, 90};
constexpr Rect kClosePressed{49, 72, 98, 90};
constexpr Rect kMoneyNormal{0, 0, 49, 12};
constexpr Rect kMoneyPressed{50, 0, 100, 12};
// The special page's button uses the row of cells right below the money button's in the same
// image.
constexpr Rect kSpecialNormal{0, 12, 49, 24};
constexpr Rect kSpecialPressed{50, 12, 100, 24};

// Message texts.
constexpr unsigned kAmountCaptionText = 188;
constexpr unsigned kGaugeTooHighText = 220;
constexpr unsigned kTooLittleMoneyText = 418;
constexpr unsigned kSecondStorageText = 898;
constexpr unsigned kUnlockedText = 952;
constexpr unsigned kLockedText = 953;

// Layout, relative to the window's top-left corner.
struct Place {
    std::int32_t x, y, w, h;
};
constexpr Place kLockInfoPlace{28, 304, 32, 32};
constexpr Place kTab1Place{228, 8, 19, 103};
constexpr Place kTab2Place{228, 112, 19, 103};
constexpr Place kPageAPlace{121, 18, 55, 24};
constexpr Place kPageBPlace{43, 18, 55, 24};
constexpr Place kMoneyPlace{80, 321, 50, 12};
constexpr Place kClosePlace{161, 342, 49, 18};
constexpr std::int32_t kGridLeft = 33;
constexpr std::int32_t kGridTop = 57;
constexpr std::int32_t kCellWidth = 39;
constexpr std::int32_t kRowHeight = 38;
constexpr std::int32_t kCellSize = 32;
constexpr std::int32_t kBarX = 199;
constexpr std::int32_t kBarTop = 45;
constexpr std::int32_t kBarBottom = 279;

constexpr std::int32_t kAmountLimit = 30000;
// The least money a withdrawal needs; the window only compares against it and takes nothing off.
constexpr std::uint32_t kWithdrawFee = 30;
// A gauge of 99 still allows withdrawing items, 100 does not.
constexpr std::int16_t kHighestGauge = 99;
constexpr std::int32_t kItemPageCount = 50;

bool specialEffectActive() {
    return SpecialEffectRecord(hostBindings().specialEffect).active() != 0;
}
bool gaugeAllows() { return player().gauge100() <= kHighestGauge; }

// A deposit is an int for the host, so it stops at the largest one.
std::uint32_t depositLimit() {
    return std::min<std::uint32_t>(hostBindings().availableMoney(),
                                   std::numeric_limits<std::int32_t>::max());
}

// Places are relative to the window, so they must be applied again whenever it moves;
// layoutButtons does this each frame.
void place(Button& b, std::int32_t originX, std::int32_t originY, const Place& p) {
    b.setRect(originX + p.x, originY + p.y, p.w, p.h);
}

// A click counts as down too, so the money button keeps its pressed picture in the frame of the
// click, while the page and close buttons test kPressed alone and do not.
bool down(std::int32_t state) { return state == Button::kPressed || state == Button::kClicked; }

// Copying bytes avoids writing through a cast pointer into a byte buffer that need not be aligned
// for the type.
void putU16(std::uint8_t* at, std::uint16_t v) { std::memcpy(at, &v, sizeof v); }
void putI32(std::uint8_t* at, std::int32_t v) { std::memcpy(at, &v, sizeof v); }

}  // namespace

StorageWindow::StorageWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                             std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), grid_(this) {
    grid_.cellWidth = kCellWidth;
    grid_.rowHeight = kRowHeight;
    grid_.columns = kColumns;
    grid_.visibleRows = kVisibleRows;
    grid_.setItemCount(kItemPageCount);
}

StorageWindow::~StorageWindow() = default;

void StorageWindow::setInventoryModel(InventoryModel* inventoryModel) {
    inventoryModel_ = inventoryModel;
    // The list's copies draw through the model like the slots they copy.
    for (ItemSlot& s : list_) s.setOwner(inventoryModel);
}

void StorageWindow::onClosed() { hostcall::hostStorageClosed(); }

// Selects the withdraw page; drawPage fills the list on the next frame.
void StorageWindow::openItemPage() {
    page_ = kPageWithdrawItems;
    grid_.setItemCount(kItemPageCount);
}

void StorageWindow::setStoragePage(std::int32_t page) {
    // Stored unchecked: for a value that is none of the four pages, drawPage empties the list and
    // draws no grid.
    page_ = page;
    grid_.setItemCount(kSpecialCount);
}

const ItemSlot& StorageWindow::listEntry(int i) const {
    // Clamped, so -1 reads entry 0. The result may lie past listCount_, where a place holds no
    // entry of the current list.
    return list_[std::clamp(i, 0, kListCapacity - 1)];
}

const Button& StorageWindow::cellButton(int c) const {
    return cellButtons_[std::clamp(c, 0, kCellCount - 1)];
}

AmountEntryDialog* StorageWindow::amountDialog() const {
    if (windowManager_ == nullptr) return nullptr;
    return static_cast<AmountEntryDialog*>(windowManager_->findWindow(windowid::kAmountEntryDialog));
}

void StorageWindow::notice(unsigned textId) const {
    postCentreNotice(messageText(textId), kRed);
}

void StorageWindow::layoutButtons() {
    place(lockInfoButton_, x_, y_, kLockInfoPlace);
    place(tab1_, x_, y_, kTab1Place);
    place(tab2_, x_, y_, kTab2Place);
    place(pageButtonA_, x_, y_, kPageAPlace);
    place(pageButtonB_, x_, y_, kPageBPlace);
    place(moneyButton_, x_, y_, kMoneyPlace);
    place(closeButton_, x_, y_, kClosePlace);
    for (int c = 0; c < kCellCount; ++c) {
        // Cells run left to right, then down: the first cell of the second row starts at y 57 + 38
        // = 95 below the window's top.
        cellButtons_[c].setRect(x_ + kGridLeft + kCellWidth * (c % kColumns),
                                y_ + kGridTop + kRowHeight * (c / kColumns), kCellSize, kCellSize);
    }
}

// Appends a copy, and drops it when the list is full. The copy keeps the source slot's index,
// which is what later leads from a list position back to the real slot.
void StorageWindow::copyIntoList(const ItemSlot& slot) {
    if (listCount_ >= kListCapacity) return;
    ItemSlot& copy = list_[listCount_++];
    copy.setSlotItem(slot.itemWord(), slot.amount(), slot.index());
    copy.setReserved(slot.reserved());
}

// Leaves out empty slots and items that may not leave the bag, so a position in this list is not
// the position the host counts; hostBagPlace works that one out.
void StorageWindow::fillBagList() {
    listCount_ = 0;
    if (inventoryModel_ == nullptr) return;
    for (int s = InventoryModel::kFirstBagSlot; s <= InventoryModel::kLastBagSlot; ++s) {
        const ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::Player, s);
        if (slot != nullptr && !slot->isEmpty() && slot->mayLeave()) copyIntoList(*slot);
    }
}

// Counts the filled bag slots, including those fillBagList leaves out, and notes how many came
// before the wanted one. With A, B and C in the bag and B not allowed to leave, C is entry 1 of
// the list but position 2 of 3 here. If the slot has become empty, position is never set.
StorageWindow::BagPlace StorageWindow::hostBagPlace(std::int32_t index) const {
    BagPlace place;
    if (inventoryModel_ == nullptr) return place;
    for (int s = InventoryModel::kFirstBagSlot; s <= InventoryModel::kLastBagSlot; ++s) {
        const ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::Player, s);
        if (slot == nullptr || slot->isEmpty()) continue;
        if (s == index) place.position = place.count;
        ++place.count;
    }
    return place;
}

// Copies the chosen storage into the model's slots and gathers the filled ones without gaps, so an
// item in place 7 may be list entry 2 while its index stays 7.
void StorageWindow::fillStorageList() {
    listCount_ = 0;
    if (inventoryModel_ == nullptr) return;
    const HostBindings& bound = hostBindings();
    const StorageItemList storage(storageChoice_ == 1 ? bound.storage2 : bound.storage1);
    for (int i = 0; i < InventoryModel::kStorageListCount; ++i) {
        ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::StorageList, i);
        if (slot == nullptr) continue;
        const ItemInstance item = storage.item(i);
        // The item id takes the low 16 bits and the durability the high 16: id 0x0102 with
        // durability 0x0030 gives 0x00300102.
        const std::uint32_t word = static_cast<std::uint32_t>(item.itemId()) |
                                   static_cast<std::uint32_t>(item.durabilityWord()) << 16;
        slot->setSlotItem(word, item.amount(), i);
        // The slot is filled before it is tested, so the test sees this frame's item and not the
        // one left from the last.
        if (!slot->isEmpty()) copyIntoList(*slot);
    }
    // The grid spans all fifty places: what earlier frames or pages left past the list goes.
    for (int i = listCount_; i < kListCapacity; ++i) list_[i].clear();
}

// Writes straight into the model's scratch slots, with amounts counting up from 1: slot 0 shows 1,
// slot 4 shows 5. The window's own list stays empty, so this page has no entry to select.
void StorageWindow::fillSpecialList() {
    listCount_ = 0;
    if (inventoryModel_ == nullptr) return;
    for (int i = 0; i < InventoryModel::kScratchListCount; ++i) {
        ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::ScratchList, i);
        if (slot != nullptr) slot->setSlotItem(kSpecialItem, i + 1, i);
    }
}

// Slot and item id are both kept, because the same slot may hold a different item by the time the
// amount is answered.
void StorageWindow::selectEntry(int entry) {
    selectedEntry_ = entry;
    const ItemSlot& slot = listEntry(entry);
    selectedSlot_ = slot.index();
    selectedItemId_ = slot.itemId();
}

// The lists are rebuilt every frame: an item refresh while the dialog is open may move the
// chosen item to another position or take it away.
int StorageWindow::selectedListEntry() const {
    if (selectedEntry_ >= 0 && selectedEntry_ < listCount_) {
        const ItemSlot& slot = list_[selectedEntry_];
        if (slot.index() == selectedSlot_ && slot.itemId() == selectedItemId_) return selectedEntry_;
    }
    for (int i = 0; i < listCount_; ++i) {
        if (list_[i].index() == selectedSlot_ && list_[i].itemId() == selectedItemId_) return i;
    }
    return -1;
}

// Gives up the front before opening the dialog, and leaves one that is already open alone, with
// its owner and typed amount.
void StorageWindow::openAmountEntry() {
    setFrontRequest(0);
    AmountEntryDialog* dialog = amountDialog();
    if (dialog == nullptr || dialog->openState() == kOpen) return;
    dialog->setOwner(*this);
    dialog->setAmountCaption(messageText(kAmountCaptionText));
    dialog->openInFront();
    dialog->resetAmountEntry(1);
    // answerAmount compares this with the page at the time of the answer and drops the request if
    // they differ.
    openedPage_ = page_;
}

void StorageWindow::sendItemRequest(std::int32_t code, int count, int entry,
                                    std::int32_t amount) const {
    // Two 16-bit fields, the code and the count, are followed by 8-byte entries whose second half
    // is the amount. Entry 3 has its amount at byte 4 + 24 + 4 = 32; everything else stays zero.
    std::uint8_t request[kRequestBytes] = {};
    putU16(request, static_cast<std::uint16_t>(code));
    putU16(request + 2, static_cast<std::uint16_t>(count));
    // The range test keeps the write inside the buffer. An entry outside it is not written, but
    // the request still goes out.
    if (entry >= 0 && entry < kRequestEntries) putI32(request + 4 + 8 * entry + 4, amount);
    hostcall::hostStorageItemRequest(request);
}

// Polled each frame while the dialog belongs to this window. It refreshes the limit, waits for OK
// or Cancel, closes the dialog in both cases, and then sends what the current page calls for.
void StorageWindow::answerAmount(AmountEntryDialog& dialog) {
    const bool itemPage = page_ == kPageDepositItems || page_ == kPageWithdrawItems;
    const int entry = itemPage ? selectedListEntry() : -1;
    if (itemPage) {
        // An item that left the list has 0 available. The floor at 0 matters because the value
        // becomes unsigned next, where -1 would pass as a huge number and be cut only to 30000.
        const std::int32_t available = entry >= 0 ? std::max(list_[entry].availableAmount(), 0) : 0;
        dialog.setAmountLimits(0, static_cast<std::uint32_t>(std::min(available, kAmountLimit)));
    } else {
        dialog.setAmountLimits(0, depositLimit());
    }
    const std::uint32_t result = dialog.result();
    if (result != AmountEntryDialog::kResultOk && result != AmountEntryDialog::kResultCancel) return;
    dialog.setShown(kClosed, 0);
    const std::uint32_t n = dialog.amountValue();
    // A page changed under the dialog, or an entry that left the list, sends nothing.
    if (result != AmountEntryDialog::kResultOk || n == 0 || page_ != openedPage_) return;
    if (itemPage && entry < 0) return;
    // The limit is applied again to the value read back; both limits fit a signed 32-bit integer,
    // so the cast cannot turn negative.
    const std::int32_t amount = static_cast<std::int32_t>(
        std::min<std::uint32_t>(n, itemPage ? static_cast<std::uint32_t>(kAmountLimit)
                                            : depositLimit()));
    switch (page_) {
        case kPageDepositItems: {
            // The host is given the position among all filled bag slots, not the one in the shown
            // list.
            const BagPlace place = hostBagPlace(list_[entry].index());
            if (place.position >= 0) {
                // Codes alternate by storage: deposits are 1 for the first and 3 for the second,
                // withdrawals 2 and 4.
                sendItemRequest(storageChoice_ * 2 + 1, place.count, place.position, amount);
            }
            break;
        }
        case kPageWithdrawItems:
            if (player().money() >= kWithdrawFee) {
                // Here the list position is sent as it is, since fillStorageList drops only empty
                // places.
                sendItemRequest(storageChoice_ * 2 + 2, listCount_, entry, amount);
            } else {
                notice(kTooLittleMoneyText);
            }
            break;
        case kPageDepositMoney:
            hostcall::hostDepositMoney(amount);
            break;
        case kPageSpecialItem:
            hostcall::hostStorageSpecialAmount(amount);
            break;
        default:
            break;
    }
}

// Handles clicks and tooltips for the visible cells. It relies on the list drawPage has just built
// and does not run while the amount dialog is open for this window.
void StorageWindow::trackCells(Renderer* renderer) {
    const InputState& in = inputState();
    for (int c = 0; c < kCellCount; ++c) {
        Button& button = cellButtons_[c];
        // Computed in 64 bits, so that no value of firstRow can overflow it before the range test.
        const std::int64_t entry = static_cast<std::int64_t>(c) + kColumns * static_cast<std::int64_t>(grid_.firstRow);
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kIdle) continue;
        const bool exists = entry >= 0 && entry < listCount_;
        // Cells without an entry fall back to index 0 only to have a valid number; each use of it
        // below is guarded by exists.
        const int e = static_cast<int>(exists ? entry : 0);
        if (state == Button::kClicked && exists) {
            const int id = list_[e].itemId();
            if (page_ == kPageDepositItems && !specialEffectActive()) {
                // Items for which skipsAmountEntry is not zero open no dialog here; the click only
                // makes its sound.
                if (skipsAmountEntry(id) == 0) {
                    openAmountEntry();
                    selectEntry(e);
                }
                playClickSound();
            } else if (page_ == kPageWithdrawItems && !specialEffectActive()) {
                if (gaugeAllows()) {
                    openAmountEntry();
                    selectEntry(e);
                } else {
                    notice(kGaugeTooHighText);
                }
                playClickSound();
            } else if (page_ == kPageDepositMoney && skipsAmountEntry(id) == 0) {
                openAmountEntry();
                selectEntry(e);
                playClickSound();
            }
        }
        if (down(state)) setDragging(0);
        if (exists && renderer != nullptr) list_[e].drawSlotTooltip(*renderer, button.x, button.y);
    }
}

// Shared by the money and special pages, which differ only in the picture; the page decides in
// answerAmount what the amount means.
void StorageWindow::drawMoneyButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(moneyButton_, in.mouseX, in.mouseY, in.leftDown);
    const bool special = page_ == kPageSpecialItem;
    if (down(state)) setDragging(0);
    if (renderer != nullptr) {
        const Rect* cell = down(state) ? (special ? &kSpecialPressed : &kMoneyPressed)
                                       : (special ? &kSpecialNormal : &kMoneyNormal);
        renderer->addSprite(moneyButton_.x, moneyButton_.y, renderer->imageSlot(kMoneyButtonSlot),
                            cell);
    }
    if (state == Button::kClicked) {
        openAmountEntry();
        playClickSound();
    }
}

// Fills the list first, then draws the grid, then takes input, so clicks and answers refer to what
// this frame shows.
void StorageWindow::drawPage(Renderer* renderer) {
    const std::int32_t markMode = gaugeAllows() ? 1 : ItemScrollGrid::kMarkAlways;
    switch (page_) {
        case kPageDepositItems:
        case kPageDepositMoney:
            fillBagList();
            grid_.slots = list_;
            grid_.setItemCount(listCount_);
            grid_.drawItemSlots(renderer, 1);
            break;
        case kPageWithdrawItems:
            fillStorageList();
            grid_.slots = list_;
            // The grid spans every storage place, whichever page the list count was left by.
            grid_.setItemCount(kItemPageCount);
            grid_.drawItemSlots(renderer, markMode);
            break;
        case kPageSpecialItem:
            fillSpecialList();
            // The grid reads the model's own slots here, because fillSpecialList puts nothing into
            // list_.
            grid_.slots = inventoryModel_ != nullptr
                              ? inventoryModel_->slot(InventoryModel::SlotArray::ScratchList, 0)
                              : nullptr;
            grid_.setItemCount(kSpecialCount);
            grid_.drawItemSlots(renderer, markMode);
            break;
        default:
            // Without a known page the old count and pointer are dropped, so nothing from the last
            // page can be drawn or chosen.
            listCount_ = 0;
            grid_.slots = nullptr;
            return;
    }
    if (page_ == kPageDepositMoney || page_ == kPageSpecialItem) drawMoneyButton(renderer);

    // The stall window uses this dialog as well, so the owner id is tested. Returning here also
    // keeps clicks from reaching the cells while the amount is being typed.
    AmountEntryDialog* dialog = amountDialog();
    if (dialog != nullptr && dialog->visible() != 0 && dialog->ownerId() == kWindowId) {
        answerAmount(*dialog);
        return;
    }
    // The special page's cells are never laid out: they take no clicks and show no tooltips.
    if (page_ != kPageSpecialItem) trackCells(renderer);
}

// Button A leads to the deposit page of the current pair and button B to the other one: withdraw
// and deposit items form one pair, the special item and deposit money the other. A button whose
// page is already showing changes nothing but still clicks.
void StorageWindow::drawPageButtons(Renderer* renderer) {
    const InputState& in = inputState();
    DisplaySurface* skin = renderer != nullptr ? renderer->imageSlot(kPageButtonSlot) : nullptr;
    const std::int32_t a = trackButton(pageButtonA_, in.mouseX, in.mouseY, in.leftDown);
    if (a == Button::kPressed) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(pageButtonA_.x, pageButtonA_.y, skin,
                            a == Button::kPressed ? &kPageAPressed : &kPageANormal);
    }
    if (a == Button::kClicked) {
        if (page_ == kPageWithdrawItems) page_ = kPageDepositItems;
        else if (page_ == kPageSpecialItem) page_ = kPageDepositMoney;
        playClickSound();
    }
    const std::int32_t b = trackButton(pageButtonB_, in.mouseX, in.mouseY, in.leftDown);
    if (b == Button::kPressed) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(pageButtonB_.x, pageButtonB_.y, skin,
                            b == Button::kPressed ? &kPageBPressed : &kPageBNormal);
    }
    if (b == Button::kClicked) {
        if (page_ == kPageDepositItems) page_ = kPageWithdrawItems;
        else if (page_ == kPageDepositMoney) page_ = kPageSpecialItem;
        playClickSound();
    }
}

void StorageWindow::drawCloseButton(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(closeButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kPressed) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kCloseButtonSlot),
                            state == Button::kPressed ? &kClosePressed : &kCloseNormal);
    }
    if (state == Button::kClicked) {
        // The rest of drawFrame still runs after this, so the closing frame is drawn and tracked
        // to its end.
        setShown(kClosed, 0);
        playClickSound();
    }
}

// Runs after drawPage, so a new choice of storage shows in the next frame's list.
void StorageWindow::drawTabs(Renderer* renderer) {
    const InputState& in = inputState();
    if (trackButton(tab1_, in.mouseX, in.mouseY, in.leftDown) == Button::kClicked) {
        storageChoice_ = 0;
    }
    // Tracked even while the second storage is not allowed, because the hint below needs the mouse
    // state.
    const std::int32_t state = trackButton(tab2_, in.mouseX, in.mouseY, in.leftDown);
    if (GameStateBlock(hostBindings().gameState).secondStorageAllowed() != 0) {
        if (state == Button::kClicked) storageChoice_ = 1;
    } else if (state != Button::kIdle && renderer != nullptr) {
        renderer->addOutlinedText(tab2_.x + 5, tab2_.y + 20, messageText(kSecondStorageText),
                                  kTextHeight, kHintColour, kBlack, pf::kTaCenter);
    }
}

void StorageWindow::drawLockInfo(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(lockInfoButton_, in.mouseX, in.mouseY, in.leftDown);
    // Only plain hovering shows the hint; holding the button down hides it.
    if (state != Button::kHover || renderer == nullptr) return;
    const std::int32_t x = lockInfoButton_.x - 20;
    if (SecondPasswordWindow::hasPasswordFlag(1) != 0) {
        renderer->addOutlinedText(x, lockInfoButton_.y - 13, messageText(kLockedText), kTextHeight,
                                  kHintColour, kBlack, pf::kTaLeft);
    } else {
        renderer->addOutlinedLines(x, lockInfoButton_.y - 30, messageText(kUnlockedText),
                                   kTextHeight, kHintColour, kBlack, pf::kTaLeft, 2, kLineStep);
    }
}

std::int32_t StorageWindow::drawFrame(Renderer* renderer) {
    // With a zero result the frame ends here: no button is tracked and an open amount dialog is
    // not polled.
    if (drawBackground(renderer, 1) == 0) return 0;
    // Must come before the drawing and tracking below, which read the positions set here.
    layoutButtons();
    if (renderer != nullptr) {
        if (SecondPasswordWindow::hasPasswordFlag(1) != 0) {
            renderer->addSprite(x_ + 21, y_ + 45, renderer->imageSlot(kLockedPictureSlot), nullptr);
        }
        renderer->addText(x_ + 202, y_ + 322, formatThousands(hostBindings().availableMoney()),
                          kTextHeight, kWhite, pf::kTaRight);
    }

    // Everything clickable is switched on or off before the first trackButton call, so a window
    // without the front ignores the mouse for this whole frame.
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    for (Button* b : {&lockInfoButton_, &tab1_, &tab2_, &pageButtonA_, &pageButtonB_,
                      &moneyButton_, &closeButton_}) {
        b->enabled = front;
    }
    for (Button& b : cellButtons_) b.enabled = front;
    grid_.arrowsOn = front;
    grid_.trackArea.enabled = front;
    grid_.thumb.enabled = front;
    if (renderer != nullptr) {
        if (front != 0) {
            renderer->addSprite(x_ + 80, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
        }
        if (storageChoice_ == 1) {
            renderer->addSprite(tab2_.x, tab2_.y, renderer->imageSlot(kTabSlot), &kTab2Cell);
        } else {
            renderer->addSprite(tab1_.x, tab1_.y, renderer->imageSlot(kTabSlot), &kTab1Cell);
        }
    }

    // Page buttons go before drawPage, so a page change already fills the right list in the same
    // frame.
    drawPageButtons(renderer);
    drawCloseButton(renderer);
    grid_.x = x_ + kGridLeft;
    grid_.y = y_ + kGridTop;
    grid_.setBarPosition(x_ + kBarX, y_ + kBarTop, x_ + kBarX, y_ + kBarBottom);
    drawPage(renderer);
    drawTabs(renderer);
    drawLockInfo(renderer);
    return 1;
}

}  // namespace tolvaren
