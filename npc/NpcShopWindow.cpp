/*
 * Runs an NPC shop by redoing its work on each drawn frame: drawFrame places the buttons, refills
 * the goods or bag list for the current page, draws it, and then either reads the answer of an
 * open dialog or tracks clicks on the cells. A click only records a selection and opens the amount
 * dialog or a yes/no question; the answer arrives in a later frame, where the selection is checked
 * against the refilled list before a host call is made. The shop code decides between the exchange
 * page and the tabbed pages, and the tab between buying and selling. Giving up the front request
 * switches the shop's own buttons off while the dialog or question has the front.
 */
#include "npc/NpcShopWindow.h"

#include <algorithm>
#include <limits>

#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "npc/QuestWindow.h"
#include "platform/DeviceContext.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using pf::ColorRef;
using pf::Rect;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kWhite = 0xFFFFFF;
// Colours keep red in the lowest byte, then green, then blue: 0xE1FF is red 255, green 225, blue
// 0.
constexpr ColorRef kQuestionColour = 0xE1FF;
constexpr ColorRef kSecondQuestionColour = 0xFFFF;
constexpr std::int32_t kTextHeight = 12;

// Host request 4989 and its sub-codes.
constexpr std::int32_t kGoodsRequest = 4989;
constexpr std::int32_t kGoodsCount = 1;
constexpr std::int32_t kGoodsItem = 2;
constexpr std::int32_t kGoodsRate = 3;
// Host rates are percentages of the buy price in the item table, so 100 means exactly that price
// and 120 means a fifth more.
constexpr std::int32_t kListPrice = 100;

// Image slots.
constexpr int kFrontMarkSlot = 176;
constexpr int kTabSlot = 99;
constexpr int kCloseSlot = 101;
constexpr int kExchangeHeadSlot = 77;

// Left, top, right and bottom within the image. The pressed picture sits right of the normal one
// at the same size, 55 by 24 here, and that size has to agree with the button rectangles set in
// layoutButtons.
constexpr Rect kSellTabNormal{0, 24, 55, 48};
constexpr Rect kSellTabPressed{55, 24, 110, 48};
constexpr Rect kBuyTabNormal{0, 0, 55, 24};
constexpr Rect kBuyTabPressed{55, 0, 110, 24};
constexpr Rect kCloseNormal{0, 72, 49, 90};
constexpr Rect kClosePressed{49, 72, 98, 90};

// Message texts.
constexpr unsigned kAmountCaptionText = 188;
constexpr unsigned kGaugeFullText = 220;
constexpr unsigned kSellQuestionText = 542;
constexpr unsigned kBuyQuestionText = 981;

// Layout, relative to the window's top-left corner.
constexpr std::int32_t kCellLeft = 32;
constexpr std::int32_t kCellTop = 56;
constexpr std::int32_t kCellWidth = 39;
constexpr std::int32_t kRowHeight = 38;
constexpr std::int32_t kCellSize = 32;
constexpr std::int32_t kGridLeft = 33;
constexpr std::int32_t kGridTop = 57;
constexpr std::int32_t kBarX = 199;
constexpr std::int32_t kBarTop = 45;
constexpr std::int32_t kBarBottom = 277;

// Caps a single stack purchase or sale, however much money or stock would allow more.
constexpr std::int32_t kAmountLimit = 30000;
// Buying is refused once the player's gauge100 is above this value; selling and exchanging do not
// look at it.
constexpr std::int16_t kHighestGauge = 99;
constexpr int kExchangeTokenCode = 8;
// Five units of 11. exchangeReward and the limit of the amount dialog both rely on it being a
// multiple of kExchangeUnit.
constexpr std::int32_t kExchangeMaximum = 55;
constexpr std::int32_t kExchangeQuest = 28;
constexpr std::int32_t kExchangeStep = 2;
// Series no NPC buys, and series sold only after a second question.
constexpr int kFirstUnsoldSeries = 22;
constexpr int kLastUnsoldSeries = 28;
constexpr int kFirstAskAgainSeries = 42;
constexpr int kLastAskAgainSeries = 55;

struct ShopEntry {
    std::uint32_t code;
    std::int32_t shop;
};
// The exchange code is deliberately absent from the table: shopNumber then gives -1 for it, which
// keeps takesEnter from treating the exchange page as a sell page.
constexpr ShopEntry kShops[] = {
    {0xfffc0001u, 4},   {0xfffc0002u, 3},   {0xfffc0003u, 1},   {0xfffc0004u, 6},
    {0xfffc0005u, 11},  {0xfffc0006u, 10},  {0xfffc0007u, 20},  {0xfffc0008u, 24},
    {0xfffc0009u, 2},   {0xfffc0021u, 124}, {0xfffc0024u, 120}, {0xfffc0025u, 131},
    {0xfffc0026u, 123}, {0xfffc0027u, 121}, {0xfffc0031u, 142}, {0xfffc0032u, 144},
    {0xfffc0033u, 158}, {0xfffc0041u, 28},  {0xfffc0051u, 147}, {0xfffc0061u, 152},
    {0xfffc0074u, 162}, {0xfffc0075u, 164}, {0xfffc0081u, 371}, {0xfffc0082u, 397},
};

// Both ends belong to the range, so a single item is written with the same number twice.
struct IdRange {
    int first;
    int last;
};
// Items no NPC takes, whatever their price.
constexpr IdRange kNeverSold[] = {
    {10, 11},     {22, 23},     {34, 35},     {391, 400},   {496, 498},   {500, 505},
    {635, 661},   {663, 673},   {675, 675},   {688, 705},   {742, 744},   {757, 767},
    {779, 789},   {800, 810},   {853, 853},   {864, 864},   {875, 875},   {886, 886},
    {897, 897},   {908, 908},   {919, 919},   {930, 930},   {941, 941},   {985, 986},
    {988, 988},   {1716, 1716}, {1727, 1727}, {1738, 1738}, {1749, 1749}, {1760, 1760},
    {1771, 1771}, {1782, 1782}, {1793, 1793}, {1804, 1805}, {1818, 1822},
};

// The frame that reports the click still counts as held, so the callers also cancel window
// dragging in that frame.
bool down(std::int32_t state) { return state == Button::kPressed || state == Button::kClicked; }

std::int32_t goodsRequest(std::int32_t shop, std::int32_t sub, std::int32_t i) {
    return hostcall::hostRequest(kGoodsRequest, shop, sub, i, 0);
}

// Prices and rates are worked out in 64 bits; clamping on the way back makes an oversized result
// the nearest limit instead of wrapping to the other sign.
std::int32_t toInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

bool isStackable(int itemId) { return ItemTable::instance().record(itemId).stackable(); }

// The list entry cell i shows, scrolled by the grid's first row.
std::int64_t entryOfCell(const ScrollGrid& grid, int i) {
    // Widened before the multiplication so that a large first row cannot overflow. With the grid
    // scrolled to row 2, cell 5 shows entry 5 + 4 * 2 = 13. The result may lie past the end of the
    // list, so callers compare it with the count before using it as an index.
    return static_cast<std::int64_t>(i) +
           NpcShopWindow::kColumns * static_cast<std::int64_t>(grid.firstRow);
}

}  // namespace

NpcShopWindow::NpcShopWindow(DisplaySurface* background, std::int32_t hiddenX,
                             std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                             float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), grid_(this) {
    grid_.cellWidth = kCellWidth;
    grid_.rowHeight = kRowHeight;
    grid_.columns = kColumns;
    grid_.visibleRows = kVisibleRows;
}

NpcShopWindow::~NpcShopWindow() = default;

void NpcShopWindow::setInventoryModel(InventoryModel* inventoryModel) {
    inventoryModel_ = inventoryModel;
    // The list's copies draw through the model like the slots they copy.
    for (ItemSlot& s : list_) s.setOwner(inventoryModel);
}

void NpcShopWindow::setShopCode(std::uint32_t code) {
    selected_ = -1;
    tab_ = kBuyPage;
    shopCode_ = code;
    grid_.setFirstRow(0);
}

const Button& NpcShopWindow::cellButton(int c) const {
    // An index outside 0 to 23 gives the nearest cell's button instead of reading past the array.
    return cellButtons_[std::clamp(c, 0, kCellCount - 1)];
}

std::int32_t NpcShopWindow::shopNumber(std::uint32_t code) {
    for (const ShopEntry& e : kShops) {
        if (e.code == code) return e.shop;
    }
    return -1;
}

// Three refusals in turn: the listed id ranges, the unsold series, and a sell price of zero. Item
// 23 already fails on the range 22 to 23, so its price is not looked at.
std::int32_t NpcShopWindow::isSellable(int itemId) {
    for (const IdRange& r : kNeverSold) {
        if (itemId >= r.first && itemId <= r.last) return 0;
    }
    const int series = itemCategory(itemId);
    if (series >= kFirstUnsoldSeries && series <= kLastUnsoldSeries) return 0;
    return ItemTable::instance().record(itemId).sellPrice() != 0 ? 1 : 0;
}

// Pays the base value, a share of it that grows with the amount, and a share that grows with the
// level. For 22 tokens at price 100 and level 75, base is 2200, pct is 25 and bonus is 25, giving
// 550 + 2200 + 550 = 3300.
std::int32_t NpcShopWindow::exchangeReward(std::int32_t n, std::int32_t sellPrice,
                                           std::int32_t level) {
    if (n <= 0 || n > kExchangeMaximum || n % kExchangeUnit != 0) return 0;
    // The share rises by 5 for each further unit: 20 for 11 tokens, 25 for 22, up to 40 for 55.
    const std::uint64_t pct = 20 + 5 * static_cast<std::uint64_t>(n / kExchangeUnit - 1);
    std::uint64_t bonus = 0;
    if (level >= 100) bonus = 40;
    else if (level >= 90) bonus = 35;
    else if (level >= 80) bonus = 30;
    else if (level >= 70) bonus = 25;
    else if (level >= 60) bonus = 20;
    // Wide enough that no product wraps; a reward beyond an int is paid as the largest one.
    const std::uint64_t base = static_cast<std::uint64_t>(n) *
                               static_cast<std::uint64_t>(std::max(sellPrice, 0));
    // The two shares are rounded down separately, so merging the divisions would change small
    // rewards. A base of 11 with pct 20 and bonus 40 pays 2 + 11 + 4 = 17, while one division by
    // 100 over the sum would pay 17.6 cut to 17, and other bases can differ by one.
    const std::uint64_t reward = base * pct / 100 + base + base * bonus / 100;
    return static_cast<std::int32_t>(
        std::min<std::uint64_t>(reward, std::numeric_limits<std::int32_t>::max()));
}

AmountEntryDialog* NpcShopWindow::amountDialog() const {
    if (windowManager_ == nullptr) return nullptr;
    return static_cast<AmountEntryDialog*>(windowManager_->findWindow(windowid::kAmountEntryDialog));
}

MessageBoxWindow* NpcShopWindow::messageBox() const {
    return MessageBoxWindow::find(windowManager_);
}

bool NpcShopWindow::ownsOpenDialog(const AmountEntryDialog* dialog) const {
    // The amount dialog can belong to another window, so visibility alone is not enough: without
    // the owner check the shop would act on an answer meant for someone else.
    return dialog != nullptr && dialog->visible() != 0 && dialog->ownerId() == kWindowId;
}

// The rectangles derive from the window's present position and must be set again before tracking
// in each frame, or the buttons would stay behind while the window slides. Cell 5 is column 1 of
// row 1, so it lies at 32 + 39 = 71 across and 56 + 38 = 94 down.
void NpcShopWindow::layoutButtons() {
    sellTab_.setRect(x_ + 121, y_ + 18, 55, 24);
    buyTab_.setRect(x_ + 43, y_ + 18, 55, 24);
    for (int i = 0; i < kCellCount; ++i) {
        cellButtons_[i].setRect(x_ + kCellLeft + (i % kColumns) * kCellWidth,
                                y_ + kCellTop + (i / kColumns) * kRowHeight, kCellSize, kCellSize);
    }
    closeButton_.setRect(x_ + 161, y_ + 328, 49, 18);
}

// Opens the dialog with n as its starting amount and returns at once. The owner set here is what
// ownsOpenDialog looks for in later frames, when the page's own answer method reads the result.
void NpcShopWindow::openAmountEntry(std::uint32_t n) {
    AmountEntryDialog* dialog = amountDialog();
    if (dialog == nullptr) return;
    dialog->setOwner(*this);
    dialog->setAmountCaption(messageText(kAmountCaptionText));
    dialog->openInFront();
    dialog->resetAmountEntry(n);
}

// Asked before the shop gives up its front or its selection: a question the box keeps refuses
// the click whole.
bool NpcShopWindow::mayAskQuestion(std::int32_t subKind) const {
    const MessageBoxWindow* box = messageBox();
    return box != nullptr && box->mayAsk(subKind);
}

bool NpcShopWindow::amountDialogOpen() const {
    const AmountEntryDialog* dialog = amountDialog();
    // Unlike ownsOpenDialog this ignores the owner: a dialog opened by another window also
    // prevents the shop from opening it again.
    return dialog != nullptr && dialog->openState() == kOpen;
}

void NpcShopWindow::askQuestion(unsigned textId, std::int32_t subKind) {
    MessageBoxWindow* box = messageBox();
    // Tested before clearFrontRequests, so a refused question leaves the front requests of the
    // other windows as they were.
    if (box == nullptr || !box->mayAsk(subKind)) return;
    char text[kTextLineBytes];
    copyTextBounded(text, sizeof text, messageText(textId));
    windowManager_->clearFrontRequests();
    (void)box->openWith(2, subKind, text, "", kQuestionColour, this);
}

// Remembers the item and bag cell beside the entry number, because the lists are refilled before
// the answer comes and the number alone could then point at something else. Goods have no bag cell
// and pass -1.
void NpcShopWindow::select(std::int32_t entry, int itemId, std::int32_t bagSlot) {
    selected_ = entry;
    selectedItemId_ = itemId;
    selectedSlot_ = bagSlot;
}

// The lists follow the host's items every frame: a refresh while a question is open may move
// the chosen item or take it away, and then nothing else is sold in its place.
std::int32_t NpcShopWindow::selectedListEntry() const {
    const auto same = [this](std::int32_t e) {
        return list_[e].index() == selectedSlot_ && list_[e].itemId() == selectedItemId_;
    };
    if (selected_ >= 0 && selected_ < listCount_ && same(selected_)) return selected_;
    // The list is packed, so an item moves up when a cell before it empties: what was entry 3 may
    // now be entry 2. Requiring the same cell and the same item finds it again without mistaking
    // another stack for it.
    for (std::int32_t e = 0; e < listCount_; ++e) {
        if (same(e)) return e;
    }
    return -1;
}

std::int32_t NpcShopWindow::selectedGoodsEntry() const {
    if (selected_ < 0 || selected_ >= goodsCount_) return -1;
    // Goods carry no cell number to search by, so a changed order at the host drops the selection
    // instead of following it.
    return goods_[selected_] == selectedItemId_ ? selected_ : -1;
}

// Packs the matching bag cells from the front, so an entry number is not a slot number; host calls
// must use the copy's index(). Empty cells and items that may not leave the bag are skipped, and
// without a model the list is simply empty.
void NpcShopWindow::fillList(bool exchangeTokens) {
    listCount_ = 0;
    if (inventoryModel_ == nullptr) return;
    for (int s = InventoryModel::kFirstBagSlot; s <= InventoryModel::kLastBagSlot; ++s) {
        const ItemSlot* slot = inventoryModel_->slot(InventoryModel::SlotArray::Player, s);
        if (slot == nullptr || slot->itemId() <= 0 || !slot->mayLeave()) continue;
        if (exchangeTokens &&
            ItemTable::instance().record(slot->itemId()).equipCode() != kExchangeTokenCode) {
            continue;
        }
        if (listCount_ >= kListCapacity) break;
        ItemSlot& copy = list_[listCount_++];
        copy.setSlotItem(slot->itemWord(), slot->amount(), slot->index());
        // setSlotItem is not given the reserved amount, so it is carried over separately to keep
        // the copy in line with its slot.
        copy.setReserved(slot->reserved());
    }
}

// Runs before drawFrame picks the page, so a tab clicked in this frame already shows its page in
// this frame.
void NpcShopWindow::drawTabs(Renderer* renderer) {
    const std::int32_t sell =
        drawCellButton(renderer, this, sellTab_, kTabSlot, kSellTabNormal, kSellTabPressed);
    if (sell == Button::kClicked) tab_ = kSellPage;
    const std::int32_t buy =
        drawCellButton(renderer, this, buyTab_, kTabSlot, kBuyTabNormal, kBuyTabPressed);
    if (buy == Button::kClicked) tab_ = kBuyPage;
}

void NpcShopWindow::drawCloseButton(Renderer* renderer) {
    if (drawCellButton(renderer, this, closeButton_, kCloseSlot, kCloseNormal, kClosePressed) ==
        Button::kClicked) {
        setShown(kClosed, 0);
    }
}

std::int32_t NpcShopWindow::drawFrame(Renderer* renderer) {
    // Without a background nothing further happens: no list is refilled, no click is tracked and
    // no dialog answer is read in this frame.
    if (drawBackground(renderer, 1) == 0) return 0;
    layoutButtons();
    if (renderer != nullptr) {
        renderer->addText(x_ + 203, y_ + 309, formatThousands(hostBindings().availableMoney()),
                          kTextHeight, kWhite, pf::kTaRight);
    }

    // The buttons and the scroll bar work only while the shop asks for the front. Clicks that open
    // a dialog or question clear that request, which is what stops a second click underneath it.
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    sellTab_.enabled = front;
    buyTab_.enabled = front;
    closeButton_.enabled = front;
    for (Button& b : cellButtons_) b.enabled = front;
    grid_.arrowsOn = front;
    grid_.trackArea.enabled = front;
    grid_.thumb.enabled = front;
    if (front != 0 && renderer != nullptr) {
        renderer->addSprite(x_ + 80, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
    }

    if (shopCode_ != kExchangeCode) drawTabs(renderer);
    drawCloseButton(renderer);
    grid_.x = x_ + kGridLeft;
    grid_.y = y_ + kGridTop;
    grid_.setBarPosition(x_ + kBarX, y_ + kBarTop, x_ + kBarX, y_ + kBarBottom);

    // The exchange code is tested first, since shopNumber knows no shop for it. A code that is
    // neither an exchange nor in the table leaves just the frame, the tabs and the close button.
    if (shopCode_ == kExchangeCode) {
        drawExchangePage(renderer);
    } else if (const std::int32_t shop = shopNumber(shopCode_); shop >= 0) {
        if (tab_ == kBuyPage) drawBuyPage(renderer, shop);
        else drawSellPage(renderer);
    }
    return 1;
}

// --- Buy page ---

void NpcShopWindow::answerBuyAmount(AmountEntryDialog& dialog, std::int32_t shop) {
    // Limits are worked out afresh in each frame the dialog is open, from the current selection,
    // rate and money. If the goods changed meanwhile the maximum is 0, so OK buys nothing and only
    // closes the dialog.
    const std::int32_t entry = selectedGoodsEntry();
    const int id = entry >= 0 ? goods_[entry] : 0;
    std::uint32_t maximum = 0;
    if (entry < 0) {
        maximum = 0;
    } else if (isStackable(id)) {
        const std::int64_t buy = ItemTable::instance().record(id).buyPrice();
        const std::int64_t rate = goodsRequest(shop, kGoodsRate, entry);
        // A price of 500 at rate 120 gives 500 + 500 * 20 / 100 = 600; with 10000 money the
        // maximum is then 10000 / 600 = 16.
        const std::int64_t unit = toInt32(buy + (buy * (rate - kListPrice)) / 100);
        // Goods at no price or below are not for sale by the stack.
        if (unit > 0) {
            maximum = std::min<std::uint32_t>(
                hostBindings().availableMoney() / static_cast<std::uint32_t>(unit), kAmountLimit);
        }
    } else {
        maximum = 1;
    }
    dialog.setAmountLimits(0, maximum);
    if (dialog.result() == AmountEntryDialog::kResultOk) {
        // Capped again at this frame's maximum, so an amount accepted under an earlier, higher
        // limit cannot reach the host.
        const std::uint32_t n = std::min(dialog.amountValue(), maximum);
        if (n > 0) hostcall::hostBuyItem(id, static_cast<std::int32_t>(n));
        dialog.setShown(kClosed, 0);
    } else if (dialog.result() == AmountEntryDialog::kResultCancel) {
        dialog.setShown(kClosed, 0);
    }
}

void NpcShopWindow::trackBuyCells(Renderer* renderer, std::int32_t shop) {
    const InputState& in = inputState();
    const bool gateOpen = player().gauge100() <= kHighestGauge;
    for (int i = 0; i < kCellCount; ++i) {
        Button& button = cellButtons_[i];
        const std::int64_t e = entryOfCell(grid_, i);
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kIdle) continue;
        const bool listed = e >= 0 && e < goodsCount_;
        // Cells without goods fall back to entry 0 merely to keep the index valid; whatever acts
        // on it tests listed first.
        const std::int32_t entry = listed ? static_cast<std::int32_t>(e) : 0;
        const int id = listed ? goods_[entry] : 0;
        if (state == Button::kClicked && listed) {
            if (!gateOpen) {
                if (ChatPost* log = chatPost()) {
                    log->addCentreNotice(messageText(kGaugeFullText), kRed);
                }
            } else {
                // Taken as unsigned, a negative rate becomes enormous and the goods unaffordable:
                // -1 with a price of 500 costs over 21 billion.
                const std::uint32_t rate =
                    static_cast<std::uint32_t>(goodsRequest(shop, kGoodsRate, entry));
                const std::uint32_t buy =
                    static_cast<std::uint32_t>(ItemTable::instance().record(id).buyPrice());
                // Wide enough that a large rate cannot wrap into an affordable price.
                const std::uint64_t cost = static_cast<std::uint64_t>(rate) * buy / 100;
                AmountEntryDialog* dialog = amountDialog();
                const bool dialogOpen = dialog != nullptr && dialog->openState() == kOpen;
                // Only goods that cannot be stacked need the message box, so its permission
                // matters for them alone. With an amount dialog already open, a click changes the
                // selection but opens nothing.
                const bool asks = !dialogOpen && !isStackable(id);
                // Checks the money for a single piece; for stacks answerBuyAmount sets the real
                // limit later. Both tests come before the front is given up, so a refused click
                // leaves the shop usable.
                if (cost <= hostBindings().availableMoney() && (!asks || mayAskQuestion(kSubKindBuy))) {
                    setFrontRequest(0);
                    select(entry, id, -1);
                    if (!dialogOpen) {
                        if (isStackable(id)) openAmountEntry(1);
                        else askQuestion(kBuyQuestionText, kSubKindBuy);
                    }
                }
            }
            playClickSound();
        }
        // A press on a cell must not also drag the window.
        if (down(state)) setDragging(0);
        if (listed && renderer != nullptr) {
            const std::int64_t rate = goodsRequest(shop, kGoodsRate, entry);
            // The tooltip takes the item number counted from zero, unlike ItemTable::record, and
            // the difference from the list price: rate 120 is passed as 20.
            drawBuyTooltip(*renderer, button.x, button.y, id - 1, toInt32(rate - kListPrice));
        }
    }
}

void NpcShopWindow::drawBuyPage(Renderer* renderer, std::int32_t shop) {
    // The host's count is forced into 0 to 256 so that the loop below cannot write past goods_.
    goodsCount_ = std::clamp(goodsRequest(shop, kGoodsCount, 0), 0, kGoodsCapacity);
    for (std::int32_t i = 0; i < goodsCount_; ++i) goods_[i] = goodsRequest(shop, kGoodsItem, i);
    const bool gateOpen = player().gauge100() <= kHighestGauge;
    // Clears the pointer the sell or exchange page left behind; goods are drawn from their item
    // numbers, not from slots.
    grid_.slots = nullptr;
    grid_.setItemCount(goodsCount_);
    grid_.drawItemIcons(renderer, goods_, goodsCount_, gateOpen ? 1 : 0);

    AmountEntryDialog* dialog = amountDialog();
    MessageBoxWindow* box = messageBox();
    goodsRequest(shop, kGoodsRate, selected_);
    // While the shop's own dialog is open, neither the cells nor the message box are looked at.
    if (ownsOpenDialog(dialog)) {
        answerBuyAmount(*dialog, shop);
        return;
    }
    trackBuyCells(renderer, shop);
    if (box == nullptr) return;
    if (box->visible() != 0 && box->subKind() == kSubKindBuy &&
        box->result() == MessageBoxWindow::kFirstButton) {
        // The goods were requested again in this frame, so the purchase goes ahead only if the
        // chosen entry still lists the same item.
        const std::int32_t entry = selectedGoodsEntry();
        if (entry >= 0) hostcall::hostBuyItem(goods_[entry], 1);
    } else if (box->frontRequest() == 0) {
        box->setShown(kClosed, 0);
    }
}

// --- Sell page ---

void NpcShopWindow::answerSellAmount(AmountEntryDialog& dialog) {
    // A selected item that has left the bag gives a maximum of 0, and OK then closes the dialog
    // without selling anything.
    const std::int32_t entry = selectedListEntry();
    const std::int32_t available = entry >= 0 ? std::max(list_[entry].availableAmount(), 0) : 0;
    const std::uint32_t maximum = static_cast<std::uint32_t>(std::min(available, kAmountLimit));
    dialog.setAmountLimits(0, maximum);
    if (dialog.result() == AmountEntryDialog::kResultOk) {
        if (entry >= 0) {
            const std::uint32_t n = std::min(dialog.amountValue(), maximum);
            hostcall::hostSellItem(list_[entry].index(), static_cast<std::int32_t>(n));
        }
        dialog.setShown(kClosed, 0);
    } else if (dialog.result() == AmountEntryDialog::kResultCancel) {
        dialog.setShown(kClosed, 0);
    }
}

// Acts on a Yes to the first question. Most items are sold at once, one piece; those of series 42
// to 55 turn the same box into a second question and are sold by answerSellQuestion when that is
// confirmed.
void NpcShopWindow::sellDecision(MessageBoxWindow& box) {
    const std::int32_t entry = selectedListEntry();
    if (entry < 0) {
        box.setShown(kClosed, 0);
        return;
    }
    const int id = list_[entry].itemId();
    const int series = itemCategory(id);
    if (series >= kFirstAskAgainSeries && series <= kLastAskAgainSeries) {
        char title[kTextLineBytes];
        formatText(title, "[%s]", {itemName(id - 1)});
        // The new sub-kind is what sends the next answer to the second branch of
        // answerSellQuestion; left unchanged, a further Yes would come back here and ask again.
        box.setSubKind(kSubKindSellAgain);
        // Yes has closed the box already: it opens again for the second question, which no
        // answer of the first one may carry over into.
        box.setResult(MessageBoxWindow::kNoAnswer);
        if (box.sliding() != 0 && box.opening() == 0) box.setShown(kClosed, 1);
        box.setMessageTexts(title, messageText(kSellQuestionText), kSecondQuestionColour);
        box.openInFront();
        return;
    }
    setFrontRequest(0);
    box.setShown(kClosed, 0);
    hostcall::hostSellItem(list_[entry].index(), 1);
}

bool NpcShopWindow::takesEnter() const {
    // These conditions match the way drawFrame reaches the sell page. They must stay in step, or
    // Enter would be claimed in a state where nothing here reads it.
    if (openState_ != kOpen || tab_ != kSellPage || shopNumber(shopCode_) < 0) return false;
    const MessageBoxWindow* box = messageBox();
    // Not in the frame the box lays itself out: it is not shown then, and the sell page does not
    // see that frame's Enter.
    return box != nullptr && box->openState() == kOpen && box->needsSetup() == 0 &&
           box->subKind() == kSubKindSell;
}

void NpcShopWindow::answerSellQuestion(MessageBoxWindow& box) {
    if (box.subKind() == kSubKindSell) {
        if (box.frontRequest() == 0) box.setShown(kClosed, 0);
        // Enter counts for the first question only; the second one needs its Yes button.
        const bool enter = (inputState().keysPressed[0] & InputState::kKeyEnter) != 0;
        // Enter and Yes in one frame sell once.
        if (enter || box.result() == MessageBoxWindow::kFirstButton) sellDecision(box);
    } else if (box.subKind() == kSubKindSellAgain) {
        if (box.frontRequest() == 0) box.setShown(kClosed, 0);
        if (box.result() == MessageBoxWindow::kFirstButton) {
            const std::int32_t entry = selectedListEntry();
            if (entry >= 0) hostcall::hostSellItem(list_[entry].index(), 1);
        }
    }
}

// Serves both the sell and the exchange page, which differ in the amount an item must have and in
// what a click opens.
void NpcShopWindow::trackListCells(Renderer* renderer, bool exchange) {
    const InputState& in = inputState();
    for (int i = 0; i < kCellCount; ++i) {
        Button& button = cellButtons_[i];
        const std::int64_t e = entryOfCell(grid_, i);
        const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kIdle) continue;
        const bool listed = e >= 0 && e < listCount_;
        const std::int32_t entry = listed ? static_cast<std::int32_t>(e) : 0;
        if (state == Button::kClicked) {
            const ItemSlot& slot = list_[entry];
            const int id = slot.itemId();
            // An exchange needs at least 11 available pieces. The message box is consulted only if
            // the click would end in a question; exchanges, and stacks with no amount dialog open,
            // skip that test. A stack clicked while a dialog is open does get the question, and
            // Yes then sells one piece.
            if (listed && isSellable(id) != 0 &&
                (!exchange || slot.availableAmount() >= kExchangeUnit) &&
                (exchange || (isStackable(id) && !amountDialogOpen()) || mayAskQuestion(kSubKindSell))) {
                setFrontRequest(0);
                select(entry, id, slot.index());
                const bool dialogOpen = amountDialogOpen();
                if (exchange) {
                    if (!dialogOpen) openAmountEntry(kExchangeUnit);
                } else if (isStackable(id) && !dialogOpen) {
                    openAmountEntry(1);
                } else {
                    askQuestion(kSellQuestionText, kSubKindSell);
                }
            }
            playClickSound();
        }
        if (down(state)) setDragging(0);
        if (listed && renderer != nullptr) list_[entry].drawSlotSellTooltip(*renderer, button.x, button.y);
    }
}

void NpcShopWindow::drawSellPage(Renderer* renderer) {
    // Refilled before any answer is handled, because selectedListEntry searches this list.
    fillList(false);
    grid_.slots = list_;
    grid_.setItemCount(listCount_);
    grid_.drawItemSlots(renderer, 1);

    AmountEntryDialog* dialog = amountDialog();
    if (ownsOpenDialog(dialog)) {
        answerSellAmount(*dialog);
        return;
    }
    MessageBoxWindow* box = messageBox();
    // A visible message box blocks the cells whatever it asks; answerSellQuestion ignores
    // sub-kinds that are not the shop's sell questions.
    if (box != nullptr && box->visible() != 0) {
        answerSellQuestion(*box);
        return;
    }
    trackListCells(renderer, false);
}

// --- Exchange page ---

void NpcShopWindow::answerExchangeAmount(AmountEntryDialog& dialog) {
    const std::int32_t entry = selectedListEntry();
    const std::int32_t available = entry >= 0 ? std::max(list_[entry].availableAmount(), 0) : 0;
    // Rounded down to whole units, then capped: 40 available gives 40 / 11 * 11 = 33, and 70 gives
    // 66, cut to 55.
    const std::uint32_t maximum = static_cast<std::uint32_t>(
        std::min(available / kExchangeUnit * kExchangeUnit, kExchangeMaximum));
    dialog.setAmountLimits(0, maximum);
    if (dialog.result() == AmountEntryDialog::kResultOk) {
        const std::uint32_t n = dialog.amountValue();
        // The limits do not rule out amounts between units, so 20 is refused here: the dialog
        // closes and nothing is exchanged.
        if (entry >= 0 && n > 0 && n <= maximum && n % kExchangeUnit == 0) {
            const std::int32_t amount = static_cast<std::int32_t>(n);
            hostcall::hostExchangeItem(list_[entry].index(), amount);
            auto* quests = windowManager_ != nullptr
                               ? static_cast<QuestWindow*>(
                                     windowManager_->findWindow(windowid::kQuestWindow))
                               : nullptr;
            // Only while the quest flag is clear is the reward handed to the quest window as a
            // step and the shop closed; otherwise the exchange call stands alone and the shop
            // stays open.
            if (quests != nullptr && quests->isQuestFlagSet(kExchangeQuest) == 0) {
                // The window's own copy is read, which still holds the item after the exchange
                // call, since the list is not refilled until the next frame.
                const std::int32_t price =
                    ItemTable::instance().record(list_[entry].itemId()).sellPrice();
                const std::int32_t values[1] = {1};
                const std::int32_t items[1] = {kMoneyItem};
                const std::int32_t amounts[1] = {
                    exchangeReward(amount, price, player().levelSigned())};
                // The counters, one entry in each array, go in before askQuestStepState asks about
                // that same step.
                quests->setQuestStepCounters(kExchangeQuest, kExchangeStep, 1, values, items,
                                             amounts);
                quests->askQuestStepState(kExchangeQuest, kExchangeStep);
                setShown(kClosed, 0);
            }
        }
        dialog.setShown(kClosed, 0);
    } else if (dialog.result() == AmountEntryDialog::kResultCancel) {
        dialog.setShown(kClosed, 0);
    }
}

void NpcShopWindow::drawExchangePage(Renderer* renderer) {
    if (renderer != nullptr) {
        // Takes the place of the two tabs, which drawFrame leaves out for the exchange code.
        renderer->addSprite(x_ + 44, y_ + 18, renderer->imageSlot(kExchangeHeadSlot), nullptr);
    }
    fillList(true);
    grid_.slots = list_;
    grid_.setItemCount(listCount_);
    grid_.drawItemSlots(renderer, ItemScrollGrid::kMarkLowAmount);

    AmountEntryDialog* dialog = amountDialog();
    if (ownsOpenDialog(dialog)) {
        answerExchangeAmount(*dialog);
        return;
    }
    trackListCells(renderer, true);
}

}  // namespace tolvaren
