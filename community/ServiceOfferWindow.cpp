/*
 * Lists the ten priced levels of a service and sells the next one the player does not own.
 * openOffer sets the mode; each drawFrame places the controls, scrolls the list and takes a fresh
 * Offer from the host's level byte and the bag, which rows and Buy button then share. Buy only
 * opens a confirm box; watchBox reads that box's result and sends the purchase to the host.
 * selectedLevel_ carries the level between these steps and falls back to 0 once a frame finds
 * nothing buyable, so the order of calls in drawFrame matters.
 */
#include "community/ServiceOfferWindow.h"

#include "hud/MasteryWindow.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/GameStateBlock.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kOwnedMarkSlot = 45;
constexpr int kBuyFaceSlot = 46;
constexpr int kBuyableMarkSlot = 47;
constexpr int kHeldRowSlot = 48;
constexpr int kCloseFaceSlot = 53;
constexpr Rect kBuyPressed{65, 0, 130, 22};
constexpr Rect kClosePressed{0, 0, 39, 20};

// Money is looked up in the bag like any other item, by this id and an amount.
constexpr std::int32_t kMoneyItemId = 352;
constexpr std::int32_t kFont = 12;
constexpr std::int32_t kLineStep = 14;
constexpr std::int32_t kThumbStyle = 2;
constexpr std::uint32_t kMasteryWindowId = 0xfff60000u;

// Indexed by mode. The ids do not simply count down, as modes 6 and 7 have 660 and 661, so they
// cannot be computed from the mode.
constexpr unsigned kTitleTexts[ServiceOfferWindow::kModes] = {667, 666, 665, 664,
                                                               663, 662, 660, 661};
constexpr unsigned kHeaderText = 986;
constexpr unsigned kLevelText = 990;
constexpr unsigned kLevelWithItemText = 991;
constexpr unsigned kConfirmText = 992;
constexpr unsigned kNotMetText = 993;
constexpr unsigned kAllOwnedText = 994;

constexpr ColorRef kHeaderColour = 0x91FF7F;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kConfirmColour = 0x00E1FF;
constexpr ColorRef kRed = 0x0000FF;
constexpr std::uint32_t kAlignLeft = 0;

void redNotice(unsigned textId) {
    postCentreNotice(messageText(textId), kRed);
}

}  // namespace

// Entry n - 1 prices level n. Level 4 costs 1000000 and no item; level 5 costs 1500000 and one
// item 2703; from level 8 on the item is 2704.
const ServiceOfferWindow::LevelPrice ServiceOfferWindow::kServiceLevels[kLevels] = {
    {kMoneyItemId, 300000, 0, 0},     {kMoneyItemId, 500000, 0, 0},
    {kMoneyItemId, 700000, 0, 0},     {kMoneyItemId, 1000000, 0, 0},
    {kMoneyItemId, 1500000, 2703, 1}, {kMoneyItemId, 2000000, 2703, 1},
    {kMoneyItemId, 2500000, 2703, 1}, {kMoneyItemId, 3000000, 2704, 1},
    {kMoneyItemId, 4000000, 2704, 1}, {kMoneyItemId, 5000000, 2704, 1},
};

// What the host's gauge and the bag allow in this frame.
struct ServiceOfferWindow::Offer {
    std::int32_t owned = 0;      // levels owned (the host's byte)
    std::int32_t firstRow = 0;
    // Counted from the top visible row, so it is negative or too large when that level is scrolled
    // out of view.
    std::int32_t row = -1;       // the visible row of the next level
    bool nextExists = false;     // a level 1..10 is left to buy
    bool moneyOk = false;
    bool itemOk = false;
    bool buyable = false;
};

// Returns -1 for a mode outside the table, which callers take as no service: no levels owned and
// none to buy.
int ServiceOfferWindow::gaugeIndexOf(std::int32_t mode) {
    return mode >= 0 && mode < kModes ? MasteryWindow::gaugeOfRow(mode) : -1;
}

// Returns 0 for an unknown mode; drawFrame then leaves the title empty.
unsigned ServiceOfferWindow::titleTextOf(std::int32_t mode) {
    return mode >= 0 && mode < kModes ? kTitleTexts[mode] : 0;
}

ServiceOfferWindow::ServiceOfferWindow(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime),
      levelList_(std::make_unique<ScrollGrid>(this)) {
    // The row height of 48 equals the spacing of the row buttons and row texts in drawFrame and
    // drawRows; a change here must be made there too.
    levelList_->cellWidth = 200;
    levelList_->rowHeight = 48;
    levelList_->columns = 1;
    levelList_->visibleRows = kVisibleRows;
    levelList_->thumbStyle = kThumbStyle;
    levelList_->setItemCount(kLevels);
}

ServiceOfferWindow::~ServiceOfferWindow() = default;

void ServiceOfferWindow::setShown(std::int32_t state, std::int32_t immediate) {
    // Opening forgets the level of an earlier showing; drawRows sets it again once a buyable row
    // is in view.
    if (state == kOpen) selectedLevel_ = 0;
    WindowBase::setShown(state, immediate);
}

void ServiceOfferWindow::openOffer(std::int32_t mode) {
    mode_ = mode;
    // The scrolling itself is left to the next drawn frame, which reads the owned level and then
    // clears this flag.
    scrollOnOpen_ = 1;
    openInFront();
}

ServiceOfferWindow::Offer ServiceOfferWindow::currentOffer() const {
    Offer o;
    const int gauge = gaugeIndexOf(mode_);
    const GameStateBlock state(hostBindings().gameState);
    o.owned = gauge >= 0 ? state.masteryLevel(gauge) : 0;
    o.firstRow = levelList_->firstRow;
    // The number of levels owned is also the zero-based index of the next one. With 3 owned and
    // the list starting at index 2, level 4 is in visible row 1.
    o.row = o.owned - o.firstRow;
    // A byte above 10 has no level to offer, like 10 itself.
    o.nextExists = gauge >= 0 && o.owned < kLevels;
    // Must return before the table is read: with all ten levels owned the index would be one past
    // its end.
    if (!o.nextExists) return o;
    const LevelPrice& next = kServiceLevels[o.owned];
    // Without an inventory both conditions stay false, so nothing is buyable.
    if (inventory_ != nullptr) {
        o.moneyOk = inventory_->findItem(0, kMoneyItemId, next.money) != -1;
        // A required count of 0, as for levels 1 to 4, is met without looking in the bag.
        o.itemOk = next.requiredCount == 0 ||
                   inventory_->findItem(0, next.requiredItem, next.requiredCount) != -1;
    }
    // The next level must also be in view, so scrolling it away makes Buy inactive even when the
    // price can be met.
    o.buyable = o.row >= 0 && o.row < kVisibleRows && o.moneyOk && o.itemOk;
    return o;
}

std::int32_t ServiceOfferWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;

    char title[kTextLineBytes] = {};
    if (const unsigned id = titleTextOf(mode_); id != 0)
        copyTextBounded(title, sizeof title, messageText(id));
    char header[kTextLineBytes];
    // Used twice: drawn as the heading here, and passed through trackBuy into the confirm
    // question.
    formatText(header, messageText(kHeaderText), {title});
    if (renderer != nullptr)
        renderer->addOutlinedText(wx + 45, wy + 22, header, kFont, kHeaderColour, kBlack,
                                  kAlignLeft);

    buyButton_.setRect(wx + 54, wy + 367, 63, 23);
    closeButton_.setRect(wx + 182, wy + 367, 42, 23);
    for (int k = 0; k < kVisibleRows; ++k)
        rowButtons_[k].setRect(wx + 22, wy + 48 + 48 * k, 200, 44);
    buyButton_.enabled = front;
    closeButton_.enabled = front;
    for (Button& b : rowButtons_) b.enabled = front;
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);

    ScrollGrid& list = *levelList_;
    list.x = wx + 32;
    list.y = wy + 56;
    list.setBarPosition(wx + 239, wy + 53, wx + 239, wy + 307);
    list.thumbStyle = kThumbStyle;
    list.setItemCount(kLevels);
    list.arrowsOn = front;
    list.updateScrollBar(renderer);
    // Done once per opening, or the player's own scrolling would be undone in every frame. With 6
    // levels owned the list starts at index 4, so level 5 is on top; with 5 or fewer it starts at
    // level 1.
    if (scrollOnOpen_ != 0) {
        const GameStateBlock state(hostBindings().gameState);
        const int gauge = gaugeIndexOf(mode_);
        const std::int32_t owned = gauge >= 0 ? state.masteryLevel(gauge) : 0;
        list.setFirstRow(owned > 5 ? 4 : 0);
        scrollOnOpen_ = 0;
    }

    // Taken after the scrolling, because the offer's row depends on the first visible row of this
    // frame.
    const Offer offer = currentOffer();
    // Reset here and set again by drawRows, so trackBuy and watchBox below work with a level that
    // is buyable in this very frame.
    if (!offer.buyable) selectedLevel_ = 0;
    drawRows(renderer, offer);
    trackBuy(renderer, offer, header, box);
    if (box != nullptr && box->visible() != 0) watchBox(box);
    trackClose(renderer);
    return 1;
}

void ServiceOfferWindow::drawRows(Renderer* renderer, const Offer& offer) {
    const InputState& in = inputState();
    char moneyName[kTextLineBytes];
    // itemName is indexed from 0 while item ids start at 1, hence the subtraction here and for the
    // required item.
    copyTextBounded(moneyName, sizeof moneyName, itemName(kMoneyItemId - 1));
    for (int k = 0; k < kVisibleRows; ++k) {
        // With the list starting at index 4, the top row is level 5.
        const std::int32_t level = offer.firstRow + k + 1;
        if (level < 1 || level > kLevels) continue;
        const bool buyableRow = offer.buyable && k == offer.row;
        Button& b = rowButtons_[k];
        const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
        bool shifted = false;
        if (state == Button::kPressed) {
            // Clears the drag flag while a row is held, whether or not that row can be bought.
            dragging_ = 0;
            if (buyableRow) {
                if (renderer != nullptr)
                    renderer->addSprite(b.x, b.y, renderer->imageSlot(kHeldRowSlot), nullptr);
                shifted = true;
            }
        } else if (state == Button::kClicked) {
            playClickSound();
        }

        const LevelPrice& price = kServiceLevels[level - 1];
        char cost[kThousandsBufferBytes];
        copyTextBounded(cost, sizeof cost, formatThousands(static_cast<std::uint32_t>(price.money)));
        char text[kTextLineBytes * 2];
        // An item id of 0 marks a price in money alone, which has a text without the item's name.
        if (price.requiredItem == 0) {
            formatText(text, messageText(kLevelText), {level, moneyName, cost});
        } else {
            char required[kTextLineBytes];
            copyTextBounded(required, sizeof required, itemName(price.requiredItem - 1));
            formatText(text, messageText(kLevelWithItemText), {level, moneyName, cost, required});
        }
        if (renderer == nullptr) {
            // The level is selected even when nothing is drawn, so the confirm step does not
            // depend on a renderer.
            if (buyableRow) selectedLevel_ = offer.owned + 1;
            continue;
        }
        if (level <= offer.owned)
            renderer->addSprite(b.x, b.y, renderer->imageSlot(kOwnedMarkSlot), nullptr);
        if (buyableRow) {
            renderer->addSprite(b.x, b.y, renderer->imageSlot(kBuyableMarkSlot), nullptr);
            selectedLevel_ = offer.owned + 1;
        }
        // The text of a held row moves one pixel to the right, from 35 to 36.
        renderer->addOutlinedLines(x_ + (shifted ? 36 : 35), y_ + 57 + 48 * k, text, kFont, kWhite,
                                   kBlack, kAlignLeft, 2, kLineStep);
    }
}

// Asks for confirmation when the offer is buyable, otherwise says why not: all levels owned, or
// money or item lacking. A mode without a gauge gets the click sound but no notice.
void ServiceOfferWindow::trackBuy(Renderer* renderer, const Offer& offer, const char* header,
                                  MessageBoxWindow* box) {
    const std::int32_t state = drawHeldCell(renderer, this, buyButton_, kBuyFaceSlot, kBuyPressed);
    if (state != Button::kClicked) return;
    playClickSound();
    if (offer.buyable) {
        confirmInBox(header, box);
    } else if (!offer.nextExists && gaugeIndexOf(mode_) >= 0) {
        redNotice(kAllOwnedText);
    } else if (offer.nextExists && (!offer.moneyOk || !offer.itemOk)) {
        redNotice(kNotMetText);
    }
    // Otherwise the level is only scrolled out of view.
}

void ServiceOfferWindow::confirmInBox(const char* header, MessageBoxWindow* box) {
    char text[kTextLineBytes * 2];
    // selectedLevel_ was set by drawRows earlier in this frame, so the question names the level
    // that is on offer.
    formatText(text, messageText(kConfirmText), {header, selectedLevel_});
    char lines[2][kTextLineBytes] = {};
    splitLines(text, lines, 2);
    // Tested before the front requests are cleared, so when the box may not ask, the windows keep
    // their front state.
    if (box == nullptr || !box->mayAsk(kConfirmSubKind)) return;
    if (windowManager_ != nullptr) windowManager_->clearFrontRequests();
    (void)box->openWith(3, kConfirmSubKind, lines[0], lines[1], kConfirmColour, this);
}

void ServiceOfferWindow::watchBox(MessageBoxWindow* box) {
    // A box that is no longer in front is closed, but its result is still examined below in this
    // frame.
    if (box->frontRequest() == 0) box->setShown(kClosed, 0);
    // The box is shared, so its sub-kind has to match before a first-button result counts as a yes
    // to this question.
    if (box->subKind() != kConfirmSubKind || box->result() != MessageBoxWindow::kFirstButton)
        return;
    // The money or the item may have gone since Buy: then there is no level to report.
    if (selectedLevel_ == 0) return;
    // These coordinates go to the host with the purchase and stay off screen unless the mastery
    // window is visible.
    std::int32_t x = kOffScreen;
    std::int32_t y = kOffScreen;
    const WindowBase* mastery =
        windowManager_ != nullptr ? windowManager_->findWindow(kMasteryWindowId) : nullptr;
    if (mastery != nullptr && mastery->visible() != 0) {
        // The cast relies on this id belonging to a MasteryWindow; findWindow's result is held
        // only as a WindowBase.
        const MasteryWindow::Position p =
            static_cast<const MasteryWindow*>(mastery)->masteryPagePosition();
        // Columns are 19 apart and rows 32: level 3 in mode 2 gives p.x + 94 and p.y + 149.
        x = p.x + selectedLevel_ * 19 + 37;
        y = p.y + mode_ * 32 + 85;
    }
    // The host gets the gauge number counted from 1. The gauge is valid here, because a level is
    // selected only when currentOffer found one. Nothing is deducted locally; later frames read
    // the level and the bag again.
    hostcall::hostBuyService(gaugeIndexOf(mode_) + 1, selectedLevel_, x, y);
}

void ServiceOfferWindow::trackClose(Renderer* renderer) {
    const std::int32_t state =
        drawHeldCell(renderer, this, closeButton_, kCloseFaceSlot, kClosePressed);
    if (state == Button::kClicked) {
        playClickSound();
        setShown(kClosed, 0);
    }
}

}  // namespace tolvaren
