/*
 * Runs the trade window. Host commands open, reset and close it; each frame copies both offers
 * from the host's trade record into the inventory model's trade grids, draws them and handles the
 * buttons. Amounts come from a shared dialog: its owner id tells whether the answer is meant for
 * this window, and amountMode_ whether it goes into the trade record as money or to the host as a
 * premium request. The overflow lock is decided before buttons are enabled, and layout comes
 * before tracking, because both take effect in the same frame.
 */
#include "items/TradeWindow.h"

#include <algorithm>
#include <limits>

#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/ItemSlot.h"
#include "items/RecordName.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/TradeRecord.h"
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

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
// ColorRef holds red in the lowest byte and blue in the third, so 0x0000FF is red and the
// partner's 0x48D8F8 is red F8, green D8, blue 48, a yellow.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kPartnerNameColour = 0x48D8F8;
constexpr ColorRef kOwnNameColour = 0x00FF00;
constexpr ColorRef kLockTextColour = 0xAEFF;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kNameHeight = 18;
constexpr std::int32_t kLineStep = 14;
constexpr std::uint32_t kShadeAlpha = 144;

// Host request 24: the premium currency.
constexpr std::int32_t kPremiumRequest = 24;
// The first argument of request 24. The balance caps the amount dialog, the two offers are drawn
// as numbers, and the last is a question that only a reply of 1 answers with yes.
constexpr std::int32_t kPremiumBalance = 0;
constexpr std::int32_t kPremiumOffer = 2;
constexpr std::int32_t kPremiumOwnOffer = 3;
constexpr std::int32_t kPremiumPartnerOffer = 4;
constexpr std::int32_t kPremiumMaySet = 5;

// Image slots.
constexpr int kFrontMarkSlot = 176;
constexpr int kConfirmSlot = 98;
constexpr int kButtonSlot = 101;
constexpr int kPlusSlot = 91;

constexpr Rect kConfirmUp{0, 0, 39, 18};
constexpr Rect kConfirmDown{0, 18, 39, 36};
constexpr Rect kCancelNormal{0, 18, 49, 36};
constexpr Rect kCancelPressed{49, 18, 98, 36};
constexpr Rect kOkNormal{0, 0, 49, 18};
constexpr Rect kOkPressed{49, 0, 98, 18};
// The plus buttons have a picture for the pressed state only; in other states no sprite is drawn
// for them.
constexpr Rect kMoneyPlusPressed{0, 0, 17, 12};
constexpr Rect kPremiumPlusPressed{0, 12, 17, 24};
constexpr Rect kPendingShade{0, 0, 160, 36};
// Must keep the size of kLockRect below: 249 - 49 = 200 wide and 333 - 233 = 100 high.
constexpr Rect kLockShade{0, 0, 200, 100};

// Message texts.
constexpr unsigned kAmountCaptionText = 105;
constexpr unsigned kOverflowText = 106;
constexpr unsigned kMoneyHintText = 897;

// Built-in texts.
constexpr const char* kPremiumHint = "\xCA\xE4\xC8\xEB\xD4\xAA\xB1\xA6";
// Drawn above the premium button when the host's reply to kPremiumMaySet is not 1.
constexpr const char* kPremiumRefused =
    "\xD6\xBB\xD3\xD0\xBD\xBB\xD2\xD7\xB7\xA2\xC6\xF0\xD5\xDF\xB2\xC5\xC4\xDC\xC9\xE8\xD6\xC3"
    "\xD4\xAA\xB1\xA6\xBD\xF0\xB6\xEE\xA3\xA1";
constexpr const char* kPremiumWaiting =
    "\xD5\xFD\xD4\xDA\xBD\xBB\xBB\xA5\xD6\xD0\xA3\xAC\xC7\xEB\xC9\xD4\xB5\xC8\xA3\xA1";

// Layout, relative to the window's top-left corner.
constexpr std::int32_t kCellLeft = 46;
constexpr std::int32_t kPartnerTop = 46;
constexpr std::int32_t kOwnTop = 227;
constexpr std::int32_t kCellStep = 35;
constexpr std::int32_t kCellSize = 32;
constexpr int kColumns = 4;
constexpr int kVisibleRows = 3;
// The part of the window the lock makes solid, window-relative.
constexpr Rect kLockRect{49, 233, 249, 333};

constexpr std::int32_t kAmountLimit = std::numeric_limits<std::int32_t>::max();

// A click counts as down too, so the button keeps its pressed picture in the frame that reports
// the click.
bool down(std::int32_t state) { return state == Button::kPressed || state == Button::kClicked; }

// Queries leave a at 0; only kPremiumOffer passes an amount in it.
std::int32_t premiumRequest(std::int32_t k, std::int32_t a = 0) {
    return hostcall::hostRequest(kPremiumRequest, k, a, 0, 0);
}

// Binds to the host's current trade pointer at each call, so no method here holds a record beyond
// its own run.
TradeRecord trade() { return TradeRecord(hostBindings().trade); }

// A negative amount shows as 0; cast directly, -1 would show as 4,294,967,295.
std::uint32_t shownMoney(std::int32_t money) {
    return static_cast<std::uint32_t>(std::max(money, 0));
}

// Set while the player's premium offer waits for the host's reply; the premium-currency
// replies of the system notices clear it.
std::int32_t& premiumPending() { return moduleValues().premiumPending; }

}  // namespace

TradeWindow::TradeWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime),
      partnerGrid_(this),
      ownGrid_(this) {
    // Both grids share one geometry that never changes here; their positions and slot pointers are
    // set in each drawFrame.
    for (ScrollGrid* grid : {&partnerGrid_, &ownGrid_}) {
        grid->cellWidth = kCellStep;
        grid->rowHeight = kCellStep;
        grid->columns = kColumns;
        grid->visibleRows = kVisibleRows;
        grid->setItemCount(kOfferCells);
    }
    // The flag lives in the module values, outside this object, so a new window has to clear it
    // itself.
    premiumPending() = 0;
}

TradeWindow::~TradeWindow() = default;

// An index outside the offer is clamped to the nearest cell, so -1 gives the first one and the
// reference stays valid.
const Button& TradeWindow::partnerCell(int i) const {
    return partnerCells_[std::clamp(i, 0, kOfferCells - 1)];
}

const Button& TradeWindow::ownCell(int i) const {
    return ownCells_[std::clamp(i, 0, kOfferCells - 1)];
}

// Looked up anew at each call, and callers test for null. The cast is unchecked: it relies on this
// id belonging to an AmountEntryDialog.
AmountEntryDialog* TradeWindow::amountDialog() const {
    if (windowManager_ == nullptr) return nullptr;
    return static_cast<AmountEntryDialog*>(windowManager_->findWindow(windowid::kAmountEntryDialog));
}

// Start and end of a trade both come through here, so a confirmation, an overflow lock or an
// amount mode cannot carry over into the next trade. active is 1 at the start and 0 at the end.
void TradeWindow::resetTrade(std::int32_t active) {
    confirmButton_.toggled = 0;
    overflowLock_ = 0;
    ownConfirmed_ = 0;
    amountMode_ = kAmountMoney;
    tradeActive_ = active;
    // An offer still waiting for the host's reply belongs to the trade it was made in: the
    // next trade's buttons do not wait for that reply.
    premiumPending() = 0;
}

// Carries out one trade command of the host; unknown types are ignored. A request only brings up
// the request dialog, and this window opens later, at kTradeStart. A missing inventory window does
// not stop a start or an end.
void TradeWindow::applyTradeCommand(std::int32_t type) {
    if (windowManager_ == nullptr) return;
    WindowBase* request = windowManager_->findWindow(windowid::kTradeRequestDialog);
    WindowBase* inventory = windowManager_->findWindow(windowid::kInventoryWindow);
    switch (type) {
        case kTradeRequest:
            if (request == nullptr) return;
            // A dialog that is already visible is not opened a second time, but it is still asked
            // to the front.
            if (request->visible() == 0) request->setShown(kOpen, 0);
            request->setFrontRequest(1);
            return;
        case kTradeStart:
            setShown(kOpen, 0);
            resetTrade(1);
            if (inventory != nullptr) inventory->setShown(kOpen, 0);
            return;
        case kTradeEnd:
            if (request != nullptr) request->setShown(kClosed, 0);
            // The dialog goes with the trade: an amount typed for it has no trade left to enter.
            if (AmountEntryDialog* dialog = amountDialog()) dialog->cancelAmountEntry();
            // Takes back the rectangle drawFrame sets for the overflow lock, which would otherwise
            // outlast the trade.
            setDragRect(0, 0, 0, 0, 0);
            setShown(kClosed, 0);
            resetTrade(0);
            if (inventory != nullptr) inventory->setShown(kClosed, 0);
            return;
        default:
            return;
    }
}

void TradeWindow::layoutButtons() {
    // Overlaps the third row of own cells, which spans y 297 to 329. That is why drawFrame chooses
    // between enabling this button and enabling the cells.
    overflowOk_.setRect(x_ + 124, y_ + 301, 49, 18);
    for (int i = 0; i < kOfferCells; ++i) {
        // Cells run left to right, then down. Cell 5 is column 1, row 1: left 46 + 35 = 81, and
        // top 46 + 35 = 81 for the partner or 227 + 35 = 262 for the player.
        const std::int32_t cx = x_ + kCellLeft + (i % kColumns) * kCellStep;
        const std::int32_t row = (i / kColumns) * kCellStep;
        partnerCells_[i].setRect(cx, y_ + kPartnerTop + row, kCellSize, kCellSize);
        ownCells_[i].setRect(cx, y_ + kOwnTop + row, kCellSize, kCellSize);
    }
    moneyButton_.setRect(x_ + 46, y_ + 354, 17, 12);
    premiumButton_.setRect(x_ + 46, y_ + 334, 17, 12);
    confirmButton_.setRect(x_ + 144, y_ + 351, 39, 18);
    cancelButton_.setRect(x_ + 90, y_ + 371, 49, 18);
}

// Refreshes both trade grids and returns how many bag cells the trade would need: the filled bag
// cells plus the partner's filled offer cells. With 20 filled cells and 3 offered items that is
// 23. Stacks are not merged, and the own offer is copied but neither counted nor subtracted.
// Without a model the result is 0, which never sets the lock.
std::int32_t TradeWindow::refillOffers() {
    if (inventoryModel_ == nullptr) return 0;
    std::int32_t count = 0;
    for (int s = InventoryModel::kFirstBagSlot; s <= InventoryModel::kLastBagSlot; ++s) {
        const ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::Player, s);
        if (slot != nullptr && !slot->isEmpty()) ++count;
    }
    const TradeRecord record = trade();
    for (int i = 0; i < kOfferCells; ++i) {
        const ItemInstance partner = record.partnerOffer(i);
        const ItemInstance own = record.ownOffer(i);
        // Packs the item id low and the durability word from bit 16 up, the form setSlotItem
        // takes: id 166 with durability word 2 gives 0x000200A6.
        const auto word = [](const ItemInstance& item) {
            return static_cast<std::uint32_t>(item.itemId()) |
                   static_cast<std::uint32_t>(item.durabilityWord()) << 16;
        };
        if (ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::TradeGrid1, i)) {
            slot->setSlotItem(word(partner), partner.amount(), i);
            // Tested after the slot is filled, so the slot's own rule decides what counts as
            // empty.
            if (!slot->isEmpty()) ++count;
        }
        if (ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::TradeGrid2, i)) {
            slot->setSlotItem(word(own), own.amount(), i);
        }
    }
    return count;
}

void TradeWindow::drawTexts(Renderer* renderer) {
    if (renderer == nullptr) return;
    const TradeRecord record = trade();
    char name[kTextLineBytes];
    copyRecordName(name, sizeof name, record.partnerName());
    renderer->addOutlinedText(x_ + 112, y_ + 21, name, kNameHeight, kPartnerNameColour, kBlack,
                              pf::kTaCenter);
    renderer->addText(x_ + 136, y_ + 174, formatThousands(shownMoney(record.partnerMoney())),
                      kTextHeight, kWhite, pf::kTaRight);
    copyRecordName(name, sizeof name, CharacterRecord(hostBindings().player).name());
    renderer->addOutlinedText(x_ + 112, y_ + 202, name, kNameHeight, kOwnNameColour, kBlack,
                              pf::kTaCenter);
    renderer->addText(x_ + 135, y_ + 355, formatThousands(shownMoney(record.ownMoney())),
                      kTextHeight, kWhite, pf::kTaRight);
    renderer->addNumber(x_ + 136, y_ + 154, premiumRequest(kPremiumPartnerOffer), kTextHeight,
                        kWhite, pf::kTaRight);
    renderer->addNumber(x_ + 135, y_ + 335, premiumRequest(kPremiumOwnOffer), kTextHeight, kWhite,
                        pf::kTaRight);
}

// Runs in place of the button handling while the dialog is visible for this window. The limits are
// renewed in each frame before the result is read, so an answer is held to what is available now
// and not to what was available when the dialog opened.
void TradeWindow::answerAmount(AmountEntryDialog& dialog, Renderer* renderer) {
    if (amountMode_ == kAmountPremium) {
        // A negative reply becomes 0; cast directly it would turn into a huge limit.
        dialog.setAmountLimits(0, static_cast<std::uint32_t>(
                                      std::max(premiumRequest(kPremiumBalance), 0)));
        if (dialog.result() == AmountEntryDialog::kResultOk) {
            // Capped again here, as the balance may have dropped since the amount was typed. An
            // amount of 0 sends nothing but still closes the dialog.
            const std::uint32_t n = std::min<std::uint32_t>(dialog.amountValue(), dialog.maximum());
            if (n > 0) {
                premiumRequest(kPremiumOffer, static_cast<std::int32_t>(n));
                // From the next frame on, drawFrame leaves the plus, confirm and cancel buttons
                // untracked until this flag is cleared.
                premiumPending() = 1;
            }
            dialog.setShown(kClosed, 0);
        }
    } else {
        // The money not yet in the trade, and never more than the host's field can add up to.
        const TradeRecord record = trade();
        // Computed in 64 bits so that the subtraction cannot overflow. With 2147483000 already
        // offered the room is 647, so 5000 available still gives a maximum of 647; a negative
        // value is clamped to 0.
        const std::int64_t room = static_cast<std::int64_t>(kAmountLimit) - record.ownMoney();
        const std::int64_t available = hostBindings().availableMoney();
        const std::uint32_t maximum = static_cast<std::uint32_t>(
            std::clamp<std::int64_t>(std::min(available, room), 0, kAmountLimit));
        dialog.setAmountLimits(0, maximum);
        if (dialog.result() == AmountEntryDialog::kResultOk) {
            const std::uint32_t n = std::min(dialog.amountValue(), maximum);
            // The record takes the new total, not the addition: 300 in the trade and 200 typed
            // writes 500. Since n is at most the remaining room, the sum fits the 32-bit field.
            if (n > 0 && record.bound()) {
                record.setOwnMoney(record.ownMoney() + static_cast<std::int32_t>(n));
            }
            dialog.setShown(kClosed, 0);
        }
    }
    // Cancel is the same in both modes: the dialog closes and no amount changes.
    if (dialog.result() == AmountEntryDialog::kResultCancel) dialog.setShown(kClosed, 0);
    // The button methods are skipped in these frames, so the resting pictures are drawn here.
    if (renderer != nullptr) {
        renderer->addSprite(cancelButton_.x, cancelButton_.y, renderer->imageSlot(kButtonSlot),
                            &kCancelNormal);
        renderer->addSprite(confirmButton_.x, confirmButton_.y, renderer->imageSlot(kConfirmSlot),
                            &kConfirmUp);
    }
}

// Tracks one plus button, shows its hint and on a click opens the amount dialog for the given
// mode.
void TradeWindow::drawPlusButton(Renderer* renderer, Button& button, std::int32_t mode) {
    const InputState& in = inputState();
    const bool premium = mode == kAmountPremium;
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    // The host is asked in each frame. Without its consent, pointing at the button shows the
    // refusal text, and the return keeps a click from reaching the dialog code below.
    if (premium && premiumRequest(kPremiumMaySet) != 1) {
        if (state != Button::kIdle && renderer != nullptr) {
            renderer->addOutlinedText(button.x - 24, button.y - 16, kPremiumRefused, kTextHeight,
                                      kRed, kBlack, pf::kTaLeft);
        }
        return;
    }
    if (state == Button::kIdle) return;
    if (renderer != nullptr) {
        renderer->addOutlinedText(button.x + 8, button.y - 14,
                                  premium ? kPremiumHint : messageText(kMoneyHintText),
                                  kTextHeight, kWhite, kBlack, pf::kTaCenter);
        if (state == Button::kPressed) {
            renderer->addSprite(button.x, button.y, renderer->imageSlot(kPlusSlot),
                                premium ? &kPremiumPlusPressed : &kMoneyPlusPressed);
        }
    }
    // Ends a window drag, so that holding the button down does not move the window as well.
    if (state == Button::kPressed) setDragging(0);
    if (state != Button::kClicked) return;
    setFrontRequest(0);
    AmountEntryDialog* dialog = amountDialog();
    // The dialog is taken only when it is not already open, and not after the player has
    // confirmed, so a confirmed offer gets no further amount from here.
    if (dialog != nullptr && dialog->openState() != kOpen && ownConfirmed_ == 0) {
        // The owner id is what drawFrame compares with kWindowId; without it the answer would
        // never reach answerAmount.
        dialog->setOwner(*this);
        dialog->setAmountCaption(messageText(kAmountCaptionText));
        dialog->openInFront();
        dialog->resetAmountEntry(1);
        // Changed only when the dialog really opens, so a click that opens nothing cannot turn a
        // pending money answer into a premium one.
        amountMode_ = mode;
    }
    playClickSound();
}

// With track false the button is only drawn, which drawFrame uses while a premium offer waits for
// its reply.
void TradeWindow::drawConfirmButton(Renderer* renderer, bool track) {
    std::int32_t state = Button::kIdle;
    if (track) {
        const InputState& in = inputState();
        state = trackButton(confirmButton_, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kClicked) {
            // The host gets the confirmation once. ownConfirmed_ stays set until resetTrade, so
            // further clicks only make the sound.
            if (ownConfirmed_ == 0) {
                ownConfirmed_ = 1;
                hostcall::hostTradeAnswer(kConfirm);
            }
            playClickSound();
        }
        if (state == Button::kPressed) setDragging(0);
    }
    if (renderer != nullptr) {
        // Stays lowered after the confirmation, whatever the mouse does.
        const bool lowered = ownConfirmed_ != 0 || state == Button::kPressed;
        renderer->addSprite(confirmButton_.x, confirmButton_.y, renderer->imageSlot(kConfirmSlot),
                            lowered ? &kConfirmDown : &kConfirmUp);
    }
}

void TradeWindow::drawCancelButton(Renderer* renderer, bool track) {
    if (!track) {
        if (renderer != nullptr) {
            renderer->addSprite(cancelButton_.x, cancelButton_.y, renderer->imageSlot(kButtonSlot),
                                &kCancelNormal);
        }
        return;
    }
    if (drawCellButton(renderer, this, cancelButton_, kButtonSlot, kCancelNormal,
                       kCancelPressed) == Button::kClicked) {
        // Closes only the window; confirmation, lock and amount mode are left for resetTrade,
        // which the start and end commands run.
        setShown(kClosed, 0);
        hostcall::hostTradeAnswer(kCancel);
    }
}

void TradeWindow::trackPartnerCells(Renderer* renderer) {
    const InputState& in = inputState();
    for (int i = 0; i < kOfferCells; ++i) {
        Button& button = partnerCells_[i];
        // Tracked with the right button, as these cells offer nothing but a tooltip. The tracking
        // comes before the null tests, so the button state stays current even when nothing can be
        // drawn.
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.rightDown);
        if (state == Button::kIdle || renderer == nullptr || inventoryModel_ == nullptr) continue;
        if (const ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::TradeGrid1, i)) {
            slot->drawSlotTooltip(*renderer, button.x, button.y);
        }
    }
}

// The own cells work in two ways: as plain buttons with tooltips, or, while an item is being
// dragged, as the place to drop it into the offer.
void TradeWindow::trackOwnCells(Renderer* renderer) {
    const InputState& in = inputState();
    const bool dragging = windowManager_ != nullptr && windowManager_->itemDrag().dragging != 0;
    for (int i = 0; i < kOfferCells; ++i) {
        Button& button = ownCells_[i];
        const ItemSlot* slot = inventoryModel_ != nullptr
                                   ? inventoryModel_->slot(InventoryModel::SlotArray::TradeGrid2, i)
                                   : nullptr;
        const auto tooltip = [&] {
            if (slot != nullptr && renderer != nullptr) slot->drawSlotTooltip(*renderer, button.x, button.y);
        };
        if (!dragging) {
            const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
            if (state == Button::kPressed) setDragging(0);
            if (state == Button::kHover || state == Button::kPressed) tooltip();
            continue;
        }
        // Overrides what drawFrame set, so an item dragged from another window can be dropped
        // while this one is not in front. The left button is busy with the drag, so the right one
        // is passed for tracking, and hovering marks the target cell.
        button.enabled = 1;
        if (trackButton(button, in.mouseX, in.mouseY, in.rightDown) != Button::kHover) continue;
        // The drop is the change from held to released between two frames; testing only for a
        // raised button would repeat the command in each frame.
        const bool released = in.leftDown == 0 && in.prevLeftDown != 0;
        // After the player has confirmed, a drop is not passed on and the cell just shows its
        // tooltip. The command gets the same arguments whichever cell was hit.
        if (in.leftDown == 0 && released && ownConfirmed_ == 0) {
            ItemDrag::handleDragCommand(*windowManager_, ItemDrag::kCommandOfferTrade, 0);
        } else {
            tooltip();
        }
    }
}

void TradeWindow::drawLockNotice(Renderer* renderer) {
    // A waiting premium offer comes before the overflow notice: the return leaves the OK button
    // untracked until the reply is in.
    if (premiumPending() != 0) {
        if (renderer == nullptr) return;
        renderer->addBox(x_ + 45, y_ + 305, &kPendingShade, kBlack, kShadeAlpha);
        renderer->addOutlinedText(x_ + 125, y_ + 317, kPremiumWaiting, kTextHeight, kRed, kBlack,
                                  pf::kTaCenter);
        return;
    }
    if (overflowLock_ == 0) return;
    if (renderer != nullptr) {
        renderer->addBox(x_ + kLockRect.left, y_ + kLockRect.top, &kLockShade, kBlack, kShadeAlpha);
        renderer->addOutlinedTextLines(x_ + 63, y_ + 247, messageText(kOverflowText), kTextHeight,
                                       kLockTextColour, kBlack, pf::kTaLeft, kLineStep);
    }
    const InputState& in = inputState();
    const std::int32_t state = trackButton(overflowOk_, in.mouseX, in.mouseY, in.leftDown);
    if (renderer != nullptr) {
        renderer->addSprite(overflowOk_.x, overflowOk_.y, renderer->imageSlot(kButtonSlot),
                            down(state) ? &kOkPressed : &kOkNormal);
    }
    if (state == Button::kPressed) setDragging(0);
    if (state == Button::kClicked) {
        // Acknowledging the overflow cancels the trade: the solid rectangle is released, the
        // window closes and the host is told. overflowLock_ itself stays set until resetTrade.
        setDragRect(0, 0, 0, 0, 0);
        setShown(kClosed, 0);
        hostcall::hostTradeAnswer(kCancel);
        playClickSound();
    }
}

// Draws and handles one frame; returns 0 when the background was not drawn, and then no offer is
// refreshed and no button tracked.
std::int32_t TradeWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    AmountEntryDialog* dialog = amountDialog();

    // Checked in each frame, because the offers can change at any time. A count equal to
    // kBagCapacity still fits. Once set, the lock is not lifted when the count falls again;
    // resetTrade clears it.
    if (refillOffers() > kBagCapacity) {
        if (dialog != nullptr) dialog->cancelAmountEntry();
        overflowLock_ = 1;
        setDragRect(kLockRect.left, kLockRect.top, kLockRect.right, kLockRect.bottom, 1);
    }
    layoutButtons();
    drawTexts(renderer);

    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    // Under the lock the cells, confirm and cancel are disabled and only the OK button can be
    // enabled; when the window is not in front, neither group is.
    const std::int32_t open = overflowLock_ == 0 ? front : 0;
    overflowOk_.enabled = overflowLock_ != 0 ? front : 0;
    for (Button& b : partnerCells_) b.enabled = open;
    for (Button& b : ownCells_) b.enabled = open;
    confirmButton_.enabled = open;
    cancelButton_.enabled = open;
    moneyButton_.enabled = 1;
    premiumButton_.enabled = 1;
    if (front != 0 && renderer != nullptr) {
        renderer->addSprite(x_ + 80, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
    }

    if (inventoryModel_ != nullptr) {
        // Slot 0 stands for the start of the array; its length was given to the grid in the
        // constructor. The pointer is renewed each frame, so a changed model is followed.
        partnerGrid_.slots = inventoryModel_->slot(InventoryModel::SlotArray::TradeGrid1, 0);
        ownGrid_.slots = inventoryModel_->slot(InventoryModel::SlotArray::TradeGrid2, 0);
    }
    // The slots are drawn one pixel to the right of the tracked cells, which start at 46.
    partnerGrid_.x = x_ + 47;
    partnerGrid_.y = y_ + 46;
    ownGrid_.x = x_ + 47;
    ownGrid_.y = y_ + 227;
    partnerGrid_.drawItemSlots(renderer, 1);
    ownGrid_.drawItemSlots(renderer, 1);
    if (renderer != nullptr) {
        renderer->addSprite(x_ + 144, y_ + 170, renderer->imageSlot(kConfirmSlot),
                            trade().partnerConfirmed() != 0 ? &kConfirmDown : &kConfirmUp);
    }

    // One of three branches runs per frame: the amount answer, the live buttons, or the buttons
    // drawn without tracking while a premium offer waits. The owner test is needed because other
    // windows use the same dialog.
    if (dialog != nullptr && dialog->visible() != 0 && dialog->ownerId() == kWindowId) {
        answerAmount(*dialog, renderer);
    } else if (premiumPending() == 0) {
        drawPlusButton(renderer, premiumButton_, kAmountPremium);
        drawPlusButton(renderer, moneyButton_, kAmountMoney);
        drawConfirmButton(renderer, true);
        drawCancelButton(renderer, true);
    } else {
        drawConfirmButton(renderer, false);
        drawCancelButton(renderer, false);
    }

    trackPartnerCells(renderer);
    trackOwnCells(renderer);
    // Comes last so that the shade and the notice lie over the cells and texts drawn before.
    drawLockNotice(renderer);
    return 1;
}

}  // namespace tolvaren
