/*
 * Shows and runs the player's stall from drawFrame. Each frame reads size, mode and prices from
 * the host's state block, places the buttons, counts the filled slots and lets the mode decide
 * which buttons are tracked, then draws the slots and the advert. Clicks, drops and dialog answers
 * go out as host calls; mode and prices are not changed here, so their effect shows once the
 * host's block changes. The amount dialog and the message box can serve other windows too, so
 * answers are polled frame by frame and taken only while a question from this window is pending.
 */
#include "items/PersonalShopWindow.h"

#include <cstring>

#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/ItemSlot.h"
#include "items/ShopAdvertText.h"
#include "platform/DeviceContext.h"
#include "platform/UserWindows.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using pf::ColorRef;
using pf::Rect;

constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
// A ColorRef holds red in its lowest byte and blue in its third, so 0x0000FF is red here, not blue
// as in the usual web order.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kCaretColour = 0xFFF8FF;
constexpr std::int32_t kTextHeight = 12;

// Standard button styles.
constexpr std::int32_t kOpenStyle = 3;
constexpr std::int32_t kCloseStyle = 4;
constexpr std::int32_t kModeStyle = 5;
constexpr std::int32_t kPriceStyle = 6;
constexpr std::int32_t kPremiumStyle = 12;

// Image slots.
constexpr int kFrontMarkSlot = 176;
constexpr int kSmallShopSlot = 131;
constexpr int kOverlaySlot = 149;
constexpr Rect kDraggedCell{30, 0, 60, 30};
constexpr Rect kDraggedBox{0, 0, 30, 30};
constexpr std::uint32_t kDraggedAlpha = 144;

// Message texts.
constexpr unsigned kPriceCaptionText = 105;
constexpr unsigned kMinutesText = 266;
constexpr unsigned kHoursText = 706;
constexpr unsigned kOpenHeadline = 728;
constexpr unsigned kSetUpHeadline = 729;
constexpr unsigned kClosedHeadline = 730;
constexpr unsigned kCloseQuestionText = 744;

// Layout, relative to the window.
constexpr std::int32_t kButtonRowY = 425;
constexpr std::int32_t kModeX = 22;
constexpr std::int32_t kCloseX = 119;
constexpr std::int32_t kBigButtonW = 92;
constexpr std::int32_t kBigButtonH = 25;
constexpr std::int32_t kCellX = 45;
constexpr std::int32_t kCellY = 215;
constexpr std::int32_t kCellStep = 58;
constexpr std::int32_t kCellSize = 32;
constexpr std::int32_t kPriceX = 83;
constexpr std::int32_t kMoneyPriceY = 233;
constexpr std::int32_t kPremiumPriceY = 213;
// Cells step by 58 and prices by 57, so the columns drift by a pixel a row: in row 0 the money
// price button starts 18 below the cell (233 and 215), in row 3 only 15 below it (404 and 389).
constexpr std::int32_t kPriceStep = 57;
constexpr std::int32_t kPriceW = 17;
constexpr std::int32_t kPriceH = 12;
constexpr std::int32_t kPriceTextX = 172;
constexpr std::int32_t kRowHeight = 57;
constexpr std::int32_t kBarX = 198;
constexpr std::int32_t kBarTop = 190;
constexpr std::int32_t kBarBottom = 406;
constexpr std::int32_t kCentreX = 117;
constexpr std::int32_t kHeadlineY = 23;
constexpr std::int32_t kTimeY = 145;

// The advert field.
constexpr std::int32_t kAdvertX = 53;
constexpr std::int32_t kSmallAdvertY = 86;
constexpr std::int32_t kLargeAdvertY = 74;
constexpr std::int32_t kAdvertLineStep = 14;
constexpr std::int32_t kAdvertColumns = 20;
constexpr std::int32_t kLargeFieldY = -100;
constexpr std::int32_t kLargeFieldLines = 4;
constexpr std::int32_t kSelectionEnd = 93;

// Another trading window open beside the stall.
constexpr std::uint32_t kConflictingWindows[] = {
    windowid::kTradeWindow,        windowid::kNpcShopWindow,     windowid::kProductionWindow,
    windowid::kStorageWindow,      windowid::kNpcTravelWindow,   windowid::kShopPurchaseWindow,
    windowid::kSkillPointWindow,   windowid::kServiceOfferWindow,
};

constexpr std::int32_t kPremiumRequest = 24;
constexpr std::int32_t kShopPremiumPrice = 1;
constexpr std::int32_t kClosePersonalShop = 0;

// Built anew on each call from the host's current pointer, so a pointer that changes between
// frames is picked up.
GameStateBlock gameState() { return GameStateBlock(hostBindings().gameState); }

// True only in the frame where the button goes up: down in the previous sample, up in this one.
bool leftReleased(const InputState& in) { return in.prevLeftDown != 0 && in.leftDown == 0; }
std::int32_t orOne(std::int32_t amount) { return amount == 0 ? 1 : amount; }

// The host's remaining time of the large shop; the word may be unaligned.
std::uint32_t remainingTime() {
    // Without the host's word the time reads 0, which drawRemainingTime takes as nothing to show.
    const std::uint32_t* word = hostBindings().shopTimeWord;
    if (word == nullptr) return 0;
    std::uint32_t value = 0;
    std::memcpy(&value, word, sizeof value);
    return value;
}

// ItemDrag gets plain functions and a void pointer, so the context has to be the
// PersonalShopWindow pointer the constructor registered; the cast back checks nothing.
void takeThunk(void* context, std::int32_t shopSlot, std::int32_t amount, std::int32_t bagSlot) {
    static_cast<PersonalShopWindow*>(context)->takeItemFromShop(shopSlot, amount, bagSlot);
}
void addThunk(void* context, std::int32_t bagSlot, std::int32_t amount) {
    static_cast<PersonalShopWindow*>(context)->addItemToShop(bagSlot, amount);
}

}  // namespace

PersonalShopWindow::PersonalShopWindow(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), grid_(this) {
    setOwnedInputFlags(1u << kInputFlag);
    grid_.columns = 1;
    grid_.visibleRows = kVisibleRows;
    grid_.rowHeight = kRowHeight;
    grid_.cellWidth = kCellSize;
    // There is one entry for a stall, so a window built later takes it over from an earlier one.
    ItemDrag::partners().shop = ItemDrag::ShopCalls{&takeThunk, &addThunk, this};
}

PersonalShopWindow::~PersonalShopWindow() {
    // Clears the entry only while it is still this window's: a newer window may have registered
    // since, and its calls must survive this destructor. Without the reset the entry would keep
    // pointing at a destroyed object.
    if (ItemDrag::partners().shop.context == this) ItemDrag::partners().shop = ItemDrag::ShopCalls{};
}

bool PersonalShopWindow::createAdvertEdit(platform::WindowHandle parent, platform::Font* font,
                                          std::int32_t charWidth, std::int32_t charHeight,
                                          std::int32_t limit) {
    TextFieldRules advertFieldRules;
    advertFieldRules.swallow(9).swallow(13).swallow(27);
    // Room for two lines of 20 characters and 3 spare pixels: a 6-pixel character gives a width of
    // 123. The limit passed here holds until sizeAdvertField sets the one for the shop's size.
    return advertField_.create(TextFieldKind::MultiLine, TextFieldFamily::Id::ShopAdvert,
                               advertFieldRules, parent, font, charWidth, charHeight, limit,
                               charWidth * kAdvertColumns + 3, charHeight * 2);
}

bool PersonalShopWindow::isLargeShop() { return gameState().personalShopKind() == kLargeShop; }

std::int32_t PersonalShopWindow::shopMode() { return gameState().personalShopMode(); }

std::int32_t PersonalShopWindow::isShopButtonEnabled(std::int32_t flag) {
    if (flag != 0) return 1;
    // Bit 1 of the flags decides: flags 6 (binary 110) give 1, flags 5 (binary 101) give 0.
    return (CharacterExtendedRecord(hostBindings().playerExt).flags() >> 1) & 1u;
}

void PersonalShopWindow::addItemToShop(std::int32_t bagSlot, std::int32_t amount) const {
    // filledCount_ dates from the last drawn frame, so an item added since then is not yet counted
    // here.
    if (filledCount_ >= capacity()) return;
    hostcall::hostAddShopItem(bagSlot, orOne(amount));
}

void PersonalShopWindow::takeItemFromShop(std::int32_t shopSlot, std::int32_t amount,
                                          std::int32_t bagSlot) const {
    // The host takes the bag slot before the amount, the reverse of this method's order. All three
    // are plain integers, so a swap would compile unnoticed.
    hostcall::hostTakeShopItem(shopSlot, bagSlot, orOne(amount));
}

void PersonalShopWindow::sendAdvertText() const {
    char text[ShopAdvertText::kSendBytes];
    ShopAdvertText::joinLines(advertField_, text, sizeof text);
    hostcall::hostSendShopAdvert(text);
}

void PersonalShopWindow::loadAdvertText() const {
    char text[HiddenTextField::kReadBytes];
    ShopAdvertText::withoutNewlines(gameState().personalShopAdvert(), text, sizeof text);
    advertField_.setText(text);
}

void PersonalShopWindow::dropComposition() {
    advertField_.cancelComposition();
    // Clearing hadFocus_ makes the drop happen once: drawFrame sets it again only when the window
    // is back in front.
    hadFocus_ = 0;
}

// Does nothing until the field exists, so the window can be shown before createAdvertEdit has run.
// The limit message bounds what the player types from then on and leaves text already in the
// control alone, so an advert loaded just before keeps its length.
void PersonalShopWindow::sizeAdvertField() const {
    if (!advertField_.created()) return;
    const pf::WindowHandle field = advertField_.handle();
    if (isLargeShop()) {
        // Four character lines at a y of -100, above the parent's visible area: the control itself
        // stays out of view and drawAdvert paints its text.
        pf::moveWindow(field, HiddenTextField::kHiddenX, kLargeFieldY,
                       advertField_.charWidth() * kAdvertColumns + 3,
                       advertField_.charHeight() * kLargeFieldLines, true);
        pf::sendMessage(field, pf::kEmLimitText, kLargeAdvertLimit, 0);
    } else {
        pf::sendMessage(field, pf::kEmLimitText, kSmallAdvertLimit, 0);
    }
}

// Loading on opening replaces whatever the field still held, so text typed but not sent before
// closing is gone. The field is sized for every state, because the shop size may have changed in
// the host's block since the last call.
void PersonalShopWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kOpen) {
        loadAdvertText();
    } else if (state == kClosed) {
        dropComposition();
    }
    sizeAdvertField();
    WindowBase::setShown(state, immediate);
}

// The text field may still hold its input-capture flag when the window goes away; left set, the
// flag would outlast the field's use of the keyboard.
void PersonalShopWindow::onClosed() { inputState().setInputFlag(kInputFlag, 0); }

// One visible window from the list is enough. The mark then stays until the stall itself is no
// longer visible, even if the other window closes first; without a window manager it keeps its
// last value.
void PersonalShopWindow::updateConflict() {
    if (visible_ == 0) {
        conflict_ = 0;
        return;
    }
    if (windowManager_ == nullptr) return;
    for (std::uint32_t id : kConflictingWindows) {
        const WindowBase* other = windowManager_->findWindow(id);
        if (other != nullptr && other->visible() != 0) {
            conflict_ = 1;
            return;
        }
    }
}

const Button& PersonalShopWindow::cellButton(int row) const {
    return cellButtons_[row >= 0 && row < kVisibleRows ? row : 0];
}

const Button& PersonalShopWindow::priceButton(int row) const {
    return priceButtons_[row >= 0 && row < kVisibleRows ? row : 0];
}

const Button& PersonalShopWindow::premiumButton(int row) const {
    return premiumButtons_[row >= 0 && row < kVisibleRows ? row : 0];
}

// Gives null without an inventory model. Callers treat null like an empty slot, so the stall can
// be drawn before the model is set.
ItemSlot* PersonalShopWindow::shopSlot(int k) const {
    if (inventoryModel_ == nullptr) return nullptr;
    return inventoryModel_->slot(InventoryModel::SlotArray::PersonalShop, k);
}

AmountEntryDialog* PersonalShopWindow::amountDialog() const {
    if (windowManager_ == nullptr) return nullptr;
    // The cast is unchecked: the window found under this id must be an AmountEntryDialog. A window
    // that is not found stays null through the cast.
    return static_cast<AmountEntryDialog*>(windowManager_->findWindow(windowid::kAmountEntryDialog));
}

MessageBoxWindow* PersonalShopWindow::messageBox() const {
    return MessageBoxWindow::find(windowManager_);
}

// Runs before any button is tracked, so clicks are tested against the window's position in this
// frame. The mode and open buttons share one rectangle, and drawFrame tracks just one of them per
// mode. Buttons are enabled while the window has its front request; trackCells enables the cells
// regardless during an item drag.
void PersonalShopWindow::layout() {
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    modeButton_.setRect(x_ + kModeX, y_ + kButtonRowY, kBigButtonW, kBigButtonH);
    openButton_.setRect(x_ + kModeX, y_ + kButtonRowY, kBigButtonW, kBigButtonH);
    closeButton_.setRect(x_ + kCloseX, y_ + kButtonRowY, kBigButtonW, kBigButtonH);
    for (Button* b : {&modeButton_, &openButton_, &closeButton_}) b->enabled = front;
    for (int i = 0; i < kVisibleRows; ++i) {
        cellButtons_[i].setRect(x_ + kCellX, y_ + kCellY + kCellStep * i, kCellSize, kCellSize);
        priceButtons_[i].setRect(x_ + kPriceX, y_ + kMoneyPriceY + kPriceStep * i, kPriceW, kPriceH);
        premiumButtons_[i].setRect(x_ + kPriceX, y_ + kPremiumPriceY + kPriceStep * i, kPriceW,
                                   kPriceH);
        cellButtons_[i].enabled = front;
        priceButtons_[i].enabled = front;
        premiumButtons_[i].enabled = front;
    }
    // A smaller shop than last frame's never shows rows past its slots.
    grid_.setItemCount(capacity());
    grid_.setFirstRow(grid_.firstRow);
}

void PersonalShopWindow::countFilled() {
    filledCount_ = 0;
    const int n = capacity();
    for (int k = 0; k < n; ++k) {
        const ItemSlot* slot = shopSlot(k);
        if (slot != nullptr && !slot->isEmpty()) ++filledCount_;
    }
}

void PersonalShopWindow::drawRemainingTime(Renderer* renderer) const {
    if (renderer == nullptr || !isLargeShop()) return;
    const std::uint32_t t = remainingTime();
    if (t == 0) return;
    // Whole minutes plus one, so the last minute still reads 1 and not 0. For example 5,400,000
    // gives 90 + 1 = 91 minutes, shown as 1 hour and 31, while 59,999 gives 1 minute and the
    // shorter text.
    const std::uint32_t minutes = t / 60000u + 1u;
    const std::uint32_t hours = minutes / 60u;
    const std::uint32_t rest = minutes % 60u;
    char text[kTextLineBytes];
    if (hours == 0) {
        formatText(text, messageText(kMinutesText), {static_cast<int>(rest)});
    } else {
        formatText(text, messageText(kHoursText), {static_cast<int>(hours), static_cast<int>(rest)});
    }
    renderer->addOutlinedText(x_ + kCentreX, y_ + kTimeY, text, kTextHeight, kGreen, kBlack,
                              pf::kTaCenter);
}

void PersonalShopWindow::drawHeadline(Renderer* renderer) const {
    if (renderer == nullptr) return;
    unsigned id = 0;
    switch (shopMode()) {
        case kModeClosed: id = kClosedHeadline; break;
        case kModeSetUp: id = kSetUpHeadline; break;
        case kModeOpen: id = kOpenHeadline; break;
        // A mode outside these three gets no headline, and drawFrame tracks no buttons for it
        // either.
        default: return;
    }
    renderer->addOutlinedText(x_ + kCentreX, y_ + kHeadlineY, messageText(id), kTextHeight,
                              kGreen, kBlack, pf::kTaCenter);
}

// The click only asks the host: headline and buttons switch when shopMode reads a new mode from
// the state block.
void PersonalShopWindow::trackModeButton(Renderer* renderer) {
    if (drawStandardButton(kModeStyle, renderer, this, modeButton_) == Button::kClicked) {
        hostcall::hostPersonalShopKind5();
    }
}

void PersonalShopWindow::trackOpenButton(Renderer* renderer) {
    if (drawStandardButton(kOpenStyle, renderer, this, openButton_) != Button::kClicked) return;
    // The unfinished composition is cancelled before the text is read, and the advert goes out
    // before the start call, so the host is given the text before it is told to start.
    if (hadFocus_ != 0) dropComposition();
    sendAdvertText();
    hostcall::hostStartPersonalShop();
}

void PersonalShopWindow::trackCloseButton(Renderer* renderer) {
    MessageBoxWindow* box = messageBox();
    // The button is drawn by the first operand, so it appears even without a message box. mayAsk
    // is tested before the front request is given up: when the box would refuse, this window stays
    // in front.
    if (drawStandardButton(kCloseStyle, renderer, this, closeButton_) == Button::kClicked &&
        box != nullptr && box->mayAsk(kCloseQuestion)) {
        setFrontRequest(0);
        closeAsked_ =
            box->openWith(3, kCloseQuestion, messageText(kCloseQuestionText), "", kRed, this);
    }
    // Only the question this window asked: the box may since serve another window.
    if (closeAsked_ && box != nullptr) {
        // A box that has closed or carries another sub-kind no longer holds this question, so the
        // wait ends without reading its result.
        if (box->openState() != kOpen || box->subKind() != kCloseQuestion) {
            closeAsked_ = false;
        } else if (box->visible() != 0) {
            // A box that lost its front request is told to close, and its result is still read in
            // the same pass. closeAsked_ is cleared before the host call, so the first button
            // sends it once. After any other answer the wait ends through the test above, when the
            // box is no longer open.
            if (box->frontRequest() == 0) box->setShown(kClosed, 0);
            if (box->result() == MessageBoxWindow::kFirstButton) {
                closeAsked_ = false;
                hostcall::hostClosePersonalShop(kClosePersonalShop);
            }
        }
    }
    // A conflict closes the stall without a question, and the call is repeated each time this runs
    // while conflict_ is set.
    if (conflict_ != 0) hostcall::hostClosePersonalShop(kClosePersonalShop);
}

void PersonalShopWindow::openPriceEntry(std::int32_t pendingSlot) {
    AmountEntryDialog* dialog = amountDialog();
    if (windowManager_ == nullptr || dialog == nullptr) return;
    // The other front requests are cleared first; doing so after openInFront would take away the
    // dialog's own as well.
    windowManager_->clearFrontRequests();
    dialog->setOwner(*this);
    dialog->setAmountCaption(messageText(kPriceCaptionText));
    dialog->openInFront();
    dialog->resetAmountEntry(1);
    // Slot and kind of price are kept in one number: slot 3 is 3 for the money price and 3 | 0x100
    // = 259 for the premium one. handlePrices needs it when the answer comes, by which time the
    // grid may have scrolled.
    pendingPriceSlot_ = pendingSlot;
    priceAsked_ = true;
}

void PersonalShopWindow::handlePrices(Renderer* renderer) {
    const bool small = !isLargeShop();
    for (int i = 0; i < kVisibleRows; ++i) {
        const std::int32_t k = grid_.firstRow + i;
        const ItemSlot* slot = shopSlot(k);
        const bool filled = slot != nullptr && !slot->isEmpty();
        // The drawing call stands before the filled test, so the button appears on empty rows too
        // and only its click is ignored. For the premium button small is tested first, so the
        // large shop does not draw it.
        if (drawStandardButton(kPriceStyle, renderer, this, priceButtons_[i]) == Button::kClicked &&
            filled) {
            openPriceEntry(k);
        }
        if (small && drawStandardButton(kPremiumStyle, renderer, this, premiumButtons_[i]) ==
                         Button::kClicked &&
            filled) {
            openPriceEntry(k | kPremiumPriceBit);
        }
    }
    AmountEntryDialog* dialog = amountDialog();
    // The answer counts only if this window asked and the dialog still names it as owner; without
    // these tests an amount typed for another window could become a stall price.
    if (!priceAsked_ || dialog == nullptr || dialog->visible() == 0 ||
        dialog->ownerId() != kWindowId) {
        return;
    }
    dialog->setAmountLimits(0, kHighestPrice);
    const std::uint32_t result = dialog->result();
    if (result == AmountEntryDialog::kResultOk) {
        priceAsked_ = false;
        const std::uint32_t price = dialog->amountValue();
        // The mask keeps the premium bit, so 259 reaches the host as 259. Capping at 999999999
        // also keeps the unsigned amount within the signed range of the cast.
        hostcall::hostSetShopPrice(pendingPriceSlot_ & 0xFFFF,
                                   static_cast<std::int32_t>(price <= kHighestPrice ? price
                                                                                    : kHighestPrice));
        dialog->setShown(kClosed, 0);
    } else if (result == AmountEntryDialog::kResultCancel) {
        priceAsked_ = false;
    }
}

// The overlay flag picks between the second 30-pixel cell of a sprite and a plain translucent box;
// either one covers 30 by 30 pixels from the cell's corner.
void PersonalShopWindow::drawCover(Renderer* renderer, std::int32_t x, std::int32_t y) const {
    if (renderer == nullptr) return;
    if (moduleValues().iconOverlayFlag != 0) {
        renderer->addSprite(x, y, renderer->imageSlot(kOverlaySlot), &kDraggedCell);
    } else {
        renderer->addBox(x, y, &kDraggedBox, kBlack, kDraggedAlpha);
    }
}

void PersonalShopWindow::trackCells(Renderer* renderer) {
    const InputState& in = inputState();
    // Read once before the loop, so a drag begun on one row does not turn the rows after it into
    // drop targets in the same frame. When true it also guarantees the window manager used for the
    // drop below.
    const bool dragUnderWay = windowManager_ != nullptr && windowManager_->itemDrag().dragging != 0;
    for (int i = 0; i < kVisibleRows; ++i) {
        Button& cell = cellButtons_[i];
        ItemSlot* slot = shopSlot(grid_.firstRow + i);
        const bool filled = slot != nullptr && !slot->isEmpty();
        if (!dragUnderWay) {
            const std::int32_t state = trackButton(cell, in.mouseX, in.mouseY, in.leftDown);
            // A held cell clears the window's own dragging state, so that pressing an item does
            // not also drag the stall.
            if (held(state)) setDragging(0);
            if (state != Button::kIdle && filled) {
                if (in.leftPressed() && windowManager_ != nullptr) {
                    ItemDrag::beginItemDrag(*windowManager_, slot, InventoryModel::kPersonalShopKind);
                    setDragging(0);
                }
                if (renderer != nullptr) slot->drawSlotTooltip(*renderer, cell.x, cell.y);
            }
        } else {
            // Enabled whichever window is in front: the drop comes from another window.
            cell.enabled = 1;
            // The right button: the held left one would keep the cell pressed, not hovered.
            if (trackButton(cell, in.mouseX, in.mouseY, in.rightDown) != Button::kIdle) {
                if (leftReleased(in)) {
                    // The command carries no row: whichever cell the item is dropped on, empty or
                    // filled, the request is the same.
                    ItemDrag::handleDragCommand(*windowManager_, ItemDrag::kCommandPutIntoShop, 0);
                } else if (filled && renderer != nullptr) {
                    slot->drawSlotTooltip(*renderer, cell.x, cell.y);
                }
            }
        }
        // Checked with or without a drag under way, and after drawSlots has drawn the icons, so
        // the cover comes later than the icon it darkens.
        if (slot != nullptr && slot->dragged() != 0) drawCover(renderer, cell.x, cell.y);
    }
}

void PersonalShopWindow::drawSlots(Renderer* renderer) {
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    grid_.setItemCount(capacity());
    grid_.x = x_ + kCellX;
    grid_.y = y_ + kCellY;
    // Handed over anew each frame, since the inventory model may be set or replaced between
    // frames; it is null without one.
    grid_.slots = shopSlot(0);
    grid_.setBarPosition(x_ + kBarX, y_ + kBarTop, x_ + kBarX, y_ + kBarBottom);
    grid_.arrowsOn = front;
    grid_.drawItemSlots(renderer, 1);

    if (renderer != nullptr) {
        const GameStateBlock state = gameState();
        for (int i = 0; i < kVisibleRows; ++i) {
            const std::int32_t k = grid_.firstRow + i;
            const std::int32_t premium =
                hostcall::hostRequest(kPremiumRequest, kShopPremiumPrice, k, 0, 0);
            const ItemSlot* slot = shopSlot(k);
            if (slot == nullptr || slot->isEmpty()) continue;
            if (premium > 0) {
                renderer->addOutlinedText(x_ + kPriceTextX, y_ + kPremiumPriceY + kPriceStep * i,
                                          formatThousands(static_cast<std::uint32_t>(premium)),
                                          kTextHeight, kWhite, kBlack, pf::kTaRight);
            }
            const std::uint32_t price = state.personalShopPrice(k);
            if (price > 0) {
                renderer->addOutlinedText(x_ + kPriceTextX, y_ + kMoneyPriceY + kPriceStep * i,
                                          formatThousands(price), kTextHeight, kWhite, kBlack,
                                          pf::kTaRight);
            }
        }
    }
    // Only a stall being set up lets items be dragged in or out; in the other modes the cells are
    // just drawn.
    if (shopMode() == kModeSetUp) trackCells(renderer);
}

void PersonalShopWindow::drawAdvert(Renderer* renderer, std::int32_t x, std::int32_t y) {
    // Stands before the renderer test, so the claim follows the front request and the mode even in
    // a call that draws nothing.
    advertField_.claimKeyboard(frontRequest_ != 0 && shopMode() == kModeSetUp, kInputFlag);
    if (renderer == nullptr || !advertField_.created()) return;
    const std::int32_t charWidth = advertField_.charWidth();
    for (int i = 0; i < ShopAdvertText::kLines; ++i) {
        char line[ShopAdvertText::kLineBytes];
        if (ShopAdvertText::readLine(advertField_, i, line, sizeof line) == 0) continue;
        renderer->addText(x, y + kAdvertLineStep * i, line, kTextHeight, kWhite, pf::kTaLeft);
    }
    if (!advertField_.hasFocus()) return;

    std::int32_t start = 0;
    std::int32_t end = 0;
    advertField_.selection(start, end);
    auto clampEnd = [](std::int32_t v) { return v < 0 ? 0 : (v > kSelectionEnd ? kSelectionEnd : v); };
    start = clampEnd(start);
    end = clampEnd(end);
    // One box per line the selection runs through.
    for (int i = 0; i < ShopAdvertText::kLines && start < end; ++i) {
        const std::int32_t lineFrom = ShopAdvertText::lineStart(advertField_, i);
        if (lineFrom < 0) break;
        const std::int32_t next = ShopAdvertText::lineStart(advertField_, i + 1);
        const std::int32_t lineTo = next < 0 ? INT32_MAX : next;
        const std::int32_t from = start > lineFrom ? start : lineFrom;
        const std::int32_t to = end < lineTo ? end : lineTo;
        if (to <= from) continue;
        const Rect box{0, 0, (to - from) * charWidth, advertField_.charHeight()};
        renderer->addBox(x + (from - lineFrom) * charWidth, y + kAdvertLineStep * i - 1, &box,
                         HiddenTextField::kSelectionColour, HiddenTextField::kSelectionAlpha);
    }

    // The control's lines are one character high; the drawn ones are 14 pixels apart.
    pf::Point caret;
    std::int32_t caretY = 0;
    if (pf::getCaretPos(&caret)) {
        caretY = caret.y;
        // With 12-pixel characters the control's lines at 0, 12, 24 and 36 become 0, 14, 28 and
        // 42, the multiples of kAdvertLineStep. If the caret position cannot be read, the caret is
        // drawn at the height of the first line.
        caretY += caret.y > 30 ? 6 : caret.y > 20 ? 4 : caret.y > 10 ? 2 : 0;
    }
    advertField_.drawComposition(renderer, x, y + caretY);
    advertField_.drawCaret(renderer, x, y + caretY, kCaretColour, kTextHeight);
}

std::int32_t PersonalShopWindow::drawFrame(Renderer* renderer) {
    // With no background drawn the frame ends here, so no button is tracked and no dialog answer
    // is read.
    if (drawBackground(renderer, 1) == 0) return 0;
    if (frontRequest_ != 0) {
        if (renderer != nullptr) {
            renderer->addSprite(x_ + 84, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
        }
        // hadFocus_ follows the front request, not the keyboard: the first frame after losing the
        // front cancels the composition, and later ones find the mark cleared.
        hadFocus_ = 1;
    } else if (hadFocus_ != 0) {
        dropComposition();
    }
    layout();
    countFilled();
    drawRemainingTime(renderer);
    drawHeadline(renderer);
    switch (shopMode()) {
        case kModeClosed:
            trackCloseButton(renderer);
            trackModeButton(renderer);
            break;
        case kModeSetUp:
            trackOpenButton(renderer);
            trackCloseButton(renderer);
            handlePrices(renderer);
            break;
        case kModeOpen:
            trackModeButton(renderer);
            trackCloseButton(renderer);
            break;
        default:
            break;
    }
    drawSlots(renderer);
    if (isLargeShop()) {
        drawAdvert(renderer, x_ + kAdvertX, y_ + kLargeAdvertY);
    } else {
        if (renderer != nullptr) {
            renderer->addSprite(x_ + 197, y_ + 188, renderer->imageSlot(kSmallShopSlot), nullptr);
        }
        drawAdvert(renderer, x_ + kAdvertX, y_ + kSmallAdvertY);
    }
    return 1;
}

}  // namespace tolvaren
