/*
 * Runs the buying side of a stall frame by frame: drawFrame draws the goods and balances and
 * handles the clicks in the same pass, so input is processed only while the window is being drawn.
 * A click on a goods cell goes straight to the confirmation for one piece or, for a stackable
 * item, opens the shared amount dialog, whose answer drawGoods polls. The confirmation remembers
 * the item and totals it showed, and the message box calls back into the window, which compares
 * them with the current record and balances before the host is asked to buy.
 */
#include "items/ShopPurchaseWindow.h"

#include <algorithm>
#include <string_view>

#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "platform/DeviceContext.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "tolvaren/ShopGoodsRecord.h"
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

constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;
// Colours hold red in the lowest byte, then green, then blue, so 0xE1FF is red 255, green 225,
// blue 0.
constexpr ColorRef kItemLineColour = 0xE1FF;
constexpr ColorRef kPremiumLineColour = 0x5AFF;
constexpr ColorRef kNoteLineColour = 0x1EFF;
constexpr std::int32_t kTextHeight = 12;

constexpr std::int32_t kCloseStyle = 1;
constexpr int kFrontMarkSlot = 176;
constexpr int kShortListSlot = 131;

constexpr unsigned kAmountCaptionText = 188;
constexpr unsigned kTooLittleMoneyText = 418;
constexpr unsigned kTitleText = 721;
constexpr unsigned kNoteText = 723;
constexpr unsigned kItemLineText = 733;
constexpr unsigned kAmountLineText = 734;
constexpr unsigned kMoneyLineText = 735;
// "Not enough premium currency", and the two premium lines of the confirmation.
constexpr const char* kTooLittlePremiumText = "\xd4\xaa\xb1\xa6\xb2\xbb\xd7\xe3";
// Takes the price already formatted as text and then the piece count as a number; confirmPurchase
// passes them in that order.
constexpr const char* kPremiumLineFormat = "\xd4\xaa\xb1\xa6 : %s * %d";
constexpr const char* kPremiumTotalFormat = "         = %s";
constexpr const char* kMoneyTotalFormat = "        = %s";

// Layout, relative to the window.
constexpr std::int32_t kCentreX = 117;
constexpr std::int32_t kTitleY = 27;
constexpr std::int32_t kCellX = 45;
constexpr std::int32_t kCellY = 107;
constexpr std::int32_t kCellStep = 58;
constexpr std::int32_t kCellSize = 32;
constexpr std::int32_t kRowHeight = 57;
constexpr std::int32_t kPriceTextX = 172;
constexpr std::int32_t kPremiumPriceY = 105;
constexpr std::int32_t kMoneyPriceY = 125;
constexpr std::int32_t kBarX = 198;
constexpr std::int32_t kBarTop = 82;
constexpr std::int32_t kBarBottom = 298;
constexpr std::int32_t kBalanceX = 203;
constexpr std::int32_t kPremiumBalanceY = 327;
constexpr std::int32_t kMoneyBalanceY = 347;

constexpr std::int32_t kPremiumRequest = 24;
constexpr std::int32_t kPremiumBalance = 0;
constexpr std::int32_t kClosePurchase = 1;
constexpr std::int32_t kConfirmationKind = 9;
// Lines of the note text the box still has room for.
constexpr int kFirstNoteLine = 6;

// A balance the host reports below zero buys nothing.
std::uint32_t premiumBalance() {
    const std::int32_t balance = hostcall::hostRequest(kPremiumRequest, kPremiumBalance, 0, 0, 0);
    // Cast without the test, a balance of -1 would become 4,294,967,295 and pay for nearly
    // anything.
    return balance > 0 ? static_cast<std::uint32_t>(balance) : 0u;
}

void notice(const char* text) {
    postCentreNotice(text, kRed);
}

// The message box finds this window by its id when the totals match.
void confirmThroughWindow(WindowBase* window, std::int32_t entry, std::int32_t amount) {
    // The id test is what makes the downcast valid, since the box hands back only a WindowBase
    // pointer.
    if (window != nullptr && window->windowId() == ShopPurchaseWindow::kWindowId) {
        static_cast<ShopPurchaseWindow*>(window)->onPurchaseConfirmed(entry, amount);
    }
}

}  // namespace

ShopPurchaseWindow::ShopPurchaseWindow(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), grid_(this) {
    // With a single column a grid row is one goods entry, which is why drawGoods can add the row
    // number straight to firstRow.
    grid_.columns = 1;
    grid_.visibleRows = kVisibleRows;
    grid_.rowHeight = kRowHeight;
    grid_.cellWidth = kCellSize;
    grid_.firstRow = 0;
}

ShopPurchaseWindow::~ShopPurchaseWindow() = default;

void ShopPurchaseWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kOpen) grid_.firstRow = 0;
    WindowBase::setShown(state, immediate);
}

// Keeps the pointer, not a copy, so the record must stay alive while the window uses it. The
// inventory model has to be set beforehand: without it only the pointer is stored, and the slots
// stay unbound until the next call.
void ShopPurchaseWindow::bindShopGoods(std::uint8_t* record) {
    goods_ = record;
    if (inventoryModel_ == nullptr) return;
    const ShopGoodsRecord goods(record);
    for (int i = 0; i < kGoodsCount; ++i) {
        if (ItemSlot* slot = goodsSlot(i)) slot->bindSlotItem(goods.item(i), i);
    }
}

ItemSlot* ShopPurchaseWindow::goodsSlot(int entry) const {
    if (inventoryModel_ == nullptr) return nullptr;
    return inventoryModel_->slot(InventoryModel::SlotArray::ShopGoods, entry);
}

const Button& ShopPurchaseWindow::cellButton(int row) const {
    return cellButtons_[row >= 0 && row < kVisibleRows ? row : 0];
}

AmountEntryDialog* ShopPurchaseWindow::amountDialog() const {
    if (windowManager_ == nullptr) return nullptr;
    // The cast relies on this id belonging to the amount dialog alone.
    return static_cast<AmountEntryDialog*>(windowManager_->findWindow(windowid::kAmountEntryDialog));
}

std::int32_t ShopPurchaseWindow::countShopGoods() const {
    std::int32_t n = 0;
    for (int i = 0; i < kGoodsCount; ++i) {
        const ItemSlot* slot = goodsSlot(i);
        if (slot != nullptr && !slot->isEmpty()) ++n;
    }
    return n;
}

// Takes the smallest of four limits: what the money pays for, what the premium balance pays for,
// the stall's amount and kMostPerPurchase. With 1000 money, a price of 300, no premium price and 5
// pieces on offer, the limits are 3, 30000, 5 and 30000, so the result is 3.
std::uint32_t ShopPurchaseWindow::maxPurchasable(std::int32_t entry) const {
    if (entry < 0 || entry >= kGoodsCount) return 0;
    const ShopGoodsRecord goods(goods_);
    const std::uint32_t money = goods.price(entry);
    const std::uint32_t premium = goods.premiumPrice(entry);
    // A zero price sets no limit in its currency, and testing for it also keeps the division from
    // dividing by zero.
    const std::uint32_t byMoney = money == 0 ? kMostPerPurchase : hostBindings().availableMoney() / money;
    const std::uint32_t byPremium = premium == 0 ? kMostPerPurchase : premiumBalance() / premium;
    const std::int32_t amount = goods.item(entry).amount();
    std::uint32_t n = std::min(byMoney, byPremium);
    // A negative amount counts as nothing on offer; cast directly it would turn into a huge limit.
    n = std::min(n, amount > 0 ? static_cast<std::uint32_t>(amount) : 0u);
    return std::min(n, kMostPerPurchase);
}

// Money is tested before premium, so a player short of both sees only the money notice. An entry
// with both prices at zero is refused without any notice.
bool ShopPurchaseWindow::affordable(std::int32_t entry, std::uint32_t n) const {
    const ShopGoodsRecord goods(goods_);
    // The 64-bit type of the prices is what widens the products below: 30000 pieces at 200,000
    // make 6,000,000,000, which 32 bits would cut to 1,705,032,704.
    const std::uint64_t money = goods.price(entry);
    const std::uint64_t premium = goods.premiumPrice(entry);
    // In 64 bits: a total never wraps into an affordable one.
    if (n * money > hostBindings().availableMoney()) {
        notice(messageText(kTooLittleMoneyText));
        return false;
    }
    if (money == 0 && premium == 0) return false;
    if (n * premium > premiumBalance()) {
        notice(kTooLittlePremiumText);
        return false;
    }
    return true;
}

// Fills the message box with the item, amount, unit prices and totals, then records the same facts
// in confirmation_ for onPurchaseConfirmed. Callers check affordable first; here nothing is
// checked against the balances.
void ShopPurchaseWindow::confirmPurchase(std::int32_t entry, std::uint32_t n) {
    if (windowManager_ == nullptr) return;
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    if (box == nullptr || !box->mayAsk(0)) return;
    const ShopGoodsRecord goods(goods_);
    const std::uint32_t money = goods.price(entry);
    const std::uint32_t premium = goods.premiumPrice(entry);
    const std::uint64_t moneyTotal = static_cast<std::uint64_t>(n) * money;
    const std::uint64_t premiumTotal = static_cast<std::uint64_t>(n) * premium;
    const int itemId = goods.item(entry).itemId();
    const auto amount = static_cast<std::int32_t>(n);

    windowManager_->clearFrontRequests();
    // The box can still refuse at this point, and confirmation_ has not been touched yet, so a
    // refusal leaves the previous record as it was.
    if (!box->prepare(kConfirmationKind, 0, this)) return;
    // Every number and text is copied first: the fetch and thousands buffers are shared.
    char format[kTextLineBytes];
    char line[kTextLineBytes];
    char figure[32];
    char total[32];
    copyTextBounded(format, sizeof format, messageText(kItemLineText));
    // Item ids count from one and the name lookup from zero, so item 5 asks for name 4.
    formatText(line, format, {getItemName(itemId - 1)});
    box->addMessageLine(0, line, kItemLineColour);
    copyTextBounded(format, sizeof format, messageText(kAmountLineText));
    formatText(line, format, {amount});
    box->addMessageLine(1, line, kItemLineColour);
    copyTextBounded(figure, sizeof figure, formatThousands(premium));
    formatText(line, kPremiumLineFormat, {figure, amount});
    box->addMessageLine(2, line, kPremiumLineColour);
    // The cast to 32 bits keeps the whole premium total, because the callers have just found it no
    // larger than a 32-bit balance.
    copyTextBounded(total, sizeof total, formatThousands(static_cast<std::uint32_t>(premiumTotal)));
    formatText(line, kPremiumTotalFormat, {total});
    box->addMessageLine(3, line, kPremiumLineColour);
    copyTextBounded(figure, sizeof figure, formatThousands(money));
    copyTextBounded(format, sizeof format, messageText(kMoneyLineText));
    formatText(line, format, {figure, amount});
    box->addMessageLine(4, line, kItemLineColour);
    copyTextBounded(total, sizeof total, formatThousands(static_cast<std::uint32_t>(moneyTotal)));
    formatText(line, kMoneyTotalFormat, {total});
    box->addMessageLine(5, line, kItemLineColour);
    char notes[MessageBoxWindow::kLineCount - kFirstNoteLine][kTextLineBytes];
    const int noteCount =
        splitLines(messageText(kNoteText), notes, MessageBoxWindow::kLineCount - kFirstNoteLine);
    for (int i = 0; i < noteCount; ++i) {
        box->addMessageLine(kFirstNoteLine + i, notes[i], kNoteLineColour);
    }
    box->setPurchaseConfirmer(&confirmThroughWindow);
    box->setShown(kOpen, 0);
    // The box gets the low 32 bits of each total, while confirmation_ keeps all 64 for the later
    // comparison.
    box->setValue(1, entry);
    box->setValue(2, amount);
    box->setValue(3, static_cast<std::int32_t>(static_cast<std::uint32_t>(moneyTotal)));
    box->setValue(4, static_cast<std::int32_t>(static_cast<std::uint32_t>(premiumTotal)));
    purchasePremium() = static_cast<std::uint32_t>(premiumTotal);
    confirmation_ = Confirmation{true, entry, amount, itemId, moneyTotal, premiumTotal};
}

// Buys only if the answer matches the pending confirmation and the stall still offers the same
// item at the same totals. A mismatch ends the purchase without a notice.
void ShopPurchaseWindow::onPurchaseConfirmed(std::int32_t entry, std::int32_t amount) {
    const Confirmation asked = confirmation_;
    // Cleared before the checks, so each confirmation can be answered once, even when that answer
    // is then refused.
    confirmation_.pending = false;
    if (!asked.pending || entry != asked.entry || amount != asked.amount || amount <= 0) return;
    // The stall may have changed while the player typed: only what was shown is bought.
    const ShopGoodsRecord goods(goods_);
    const auto n = static_cast<std::uint64_t>(amount);
    // Three pieces at 500 were shown as 1500; if the price is 600 by now, the total is 1800 and
    // nothing is bought.
    if (goods.item(entry).itemId() != asked.itemId || n * goods.price(entry) != asked.moneyTotal ||
        n * goods.premiumPrice(entry) != asked.premiumTotal) {
        return;
    }
    // The balances may have dropped since the box opened, so they are tested again right before
    // the host call.
    if (!affordable(entry, static_cast<std::uint32_t>(amount))) return;
    hostcall::hostConfirmShopPurchase(entry, amount);
}

// An entry the player cannot buy even one of stops here with affordable's notice, before any other
// window is touched.
void ShopPurchaseWindow::clickEntry(std::int32_t entry) {
    if (!affordable(entry, 1)) return;
    if (windowManager_ == nullptr) return;
    const ItemSlot* slot = goodsSlot(entry);
    // Without a slot the lookup goes on with item id 0.
    const int itemId = slot != nullptr ? slot->itemId() : 0;
    const bool stackable = ItemTable::instance().record(itemId).stackable();
    // A question the box keeps refuses the click before the stall gives up its front.
    const MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    if (!stackable && (box == nullptr || !box->mayAsk(0))) return;
    selectedEntry_ = entry;
    windowManager_->clearFrontRequests();
    if (!stackable) {
        confirmPurchase(entry, 1);
        return;
    }
    AmountEntryDialog* dialog = amountDialog();
    if (dialog == nullptr) return;
    // The dialog is shared between windows; the owner set here is what drawGoods later compares
    // before taking an answer.
    dialog->setOwner(*this);
    dialog->setAmountCaption(messageText(kAmountCaptionText));
    dialog->openInFront();
    dialog->resetAmountEntry(1);
    amountAsked_ = true;
}

// Called on each frame while the dialog is open for this window. It returns without effect until
// the dialog reports OK or Cancel, and amountAsked_ drops at that moment so that later frames do
// not take the same answer again.
void ShopPurchaseWindow::answerAmount(AmountEntryDialog& dialog) {
    // Set anew on every poll, so the limit follows changes in the balances or the stall while the
    // player types.
    dialog.setAmountLimits(0, maxPurchasable(selectedEntry_));
    const std::uint32_t result = dialog.result();
    if (result == AmountEntryDialog::kResultCancel) {
        amountAsked_ = false;
        return;
    }
    if (result != AmountEntryDialog::kResultOk) return;
    amountAsked_ = false;
    const std::uint32_t n = dialog.amountValue();
    if (n == 0) {
        dialog.setShown(kClosed, 0);
        return;
    }
    // The number as typed is tested here; the cut to kMostPerPurchase comes after it and can only
    // lower the totals.
    if (!affordable(selectedEntry_, n)) return;
    confirmPurchase(selectedEntry_, std::min(n, kMostPerPurchase));
    dialog.setShown(kClosed, 0);
}

void ShopPurchaseWindow::layout() {
    // Buttons react only while the window holds the front request, so a click meant for a window
    // above does not reach them.
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    closeButton_.setRect(x_ + 162, y_ + 367, 49, 18);
    closeButton_.enabled = front;
    for (int i = 0; i < kVisibleRows; ++i) {
        cellButtons_[i].setRect(x_ + kCellX, y_ + kCellY + kCellStep * i, kCellSize, kCellSize);
        cellButtons_[i].enabled = front;
    }
    // drawFrame compares this count right after layout, before drawGoods sets it again.
    grid_.setItemCount(countShopGoods());
}

void ShopPurchaseWindow::drawGoods(Renderer* renderer) {
    grid_.setItemCount(countShopGoods());
    grid_.x = x_ + kCellX;
    grid_.y = y_ + kCellY;
    grid_.slots = goodsSlot(0);
    grid_.setBarPosition(x_ + kBarX, y_ + kBarTop, x_ + kBarX, y_ + kBarBottom);
    grid_.arrowsOn = frontRequest_ != 0 ? 1 : 0;
    grid_.drawItemSlots(renderer, 1);

    const InputState& in = inputState();
    const ShopGoodsRecord goods(goods_);
    for (int i = 0; i < kVisibleRows; ++i) {
        // With firstRow at 5, the third visible row (i = 2) shows entry 7, its prices at y 105 +
        // 114 = 219 and 125 + 114 = 239.
        const std::int32_t entry = grid_.firstRow + i;
        ItemSlot* slot = goodsSlot(entry);
        if (slot == nullptr || slot->isEmpty()) continue;
        const std::uint32_t premium = goods.premiumPrice(entry);
        const std::uint32_t money = goods.price(entry);
        // A price of zero leaves its line blank instead of showing a 0.
        if (renderer != nullptr && premium > 0) {
            renderer->addOutlinedText(x_ + kPriceTextX, y_ + kPremiumPriceY + kRowHeight * i,
                                      formatThousands(premium), kTextHeight, kWhite, kBlack,
                                      pf::kTaRight);
        }
        if (renderer != nullptr && money > 0) {
            renderer->addOutlinedText(x_ + kPriceTextX, y_ + kMoneyPriceY + kRowHeight * i,
                                      formatThousands(money), kTextHeight, kWhite, kBlack,
                                      pf::kTaRight);
        }
        Button& cell = cellButtons_[i];
        const std::int32_t state = trackButton(cell, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kIdle) continue;
        if (state == Button::kClicked) clickEntry(entry);
        if (held(state)) setDragging(0);
        if (renderer != nullptr) slot->drawSlotTooltip(*renderer, cell.x, cell.y);
    }

    // StorageWindow opens the same dialog, so the owner id decides whose answer this is, and
    // amountAsked_ whether it is still wanted.
    AmountEntryDialog* dialog = amountDialog();
    if (amountAsked_ && dialog != nullptr && dialog->visible() != 0 &&
        dialog->ownerId() == kWindowId) {
        answerAmount(*dialog);
    }
}

void ShopPurchaseWindow::drawBalances(Renderer* renderer) const {
    if (renderer == nullptr) return;
    renderer->addOutlinedText(x_ + kBalanceX, y_ + kPremiumBalanceY,
                              formatThousands(premiumBalance()), kTextHeight, kWhite, kBlack,
                              pf::kTaRight);
    renderer->addOutlinedText(x_ + kBalanceX, y_ + kMoneyBalanceY,
                              formatThousands(hostBindings().availableMoney()), kTextHeight, kWhite,
                              kBlack, pf::kTaRight);
}

// A null renderer skips the drawing but still lays out the buttons and handles clicks and the
// dialog's answer.
std::int32_t ShopPurchaseWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    if (renderer != nullptr) {
        if (frontRequest_ != 0) {
            renderer->addSprite(x_ + 84, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
        }
        // The name arrives as a view without a promised terminator, so it is copied and terminated
        // here, then cut again where gbkPrefixLength ends the last whole character, as half of a
        // two-byte one would spoil the caption that follows.
        char seller[ShopGoodsRecord::kSellerBytes + 1];
        const std::string_view name = ShopGoodsRecord(goods_).sellerName();
        const std::size_t n = std::min(name.size(), sizeof seller - 1);
        name.copy(seller, n);
        seller[n] = '\0';
        seller[gbkPrefixLength(seller, n)] = '\0';
        char title[kTextLineBytes];
        char caption[kTextLineBytes];
        copyTextBounded(caption, sizeof caption, messageText(kTitleText));
        formatText(title, "%s%s", {seller, caption});
        renderer->addOutlinedText(x_ + kCentreX, y_ + kTitleY, title, kTextHeight, kGreen, kBlack,
                                  pf::kTaCenter);
    }
    layout();
    // Four rows are visible, so with fewer than five goods there is nothing to scroll, and this
    // picture goes where the scroll bar starts.
    if (grid_.itemCount < 5 && renderer != nullptr) {
        renderer->addSprite(x_ + 197, y_ + 80, renderer->imageSlot(kShortListSlot), nullptr);
    }
    // A click only tells the host; the window does not hide itself here.
    if (drawStandardButton(kCloseStyle, renderer, this, closeButton_) == Button::kClicked) {
        hostcall::hostClosePersonalShop(kClosePurchase);
    }
    drawGoods(renderer);
    drawBalances(renderer);
    return 1;
}

}  // namespace tolvaren
