// The NPC shop: buying the goods the host lists for a shop, selling bag items to the NPC and
// handing in exchange tokens. Every sale, purchase and exchange is a host call; the window
// changes no item itself. The lists are rebuilt from the host's data every frame.
#pragma once

#include <cstdint>

#include "items/ItemScrollGrid.h"
#include "items/ItemSlot.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class AmountEntryDialog;
class DisplaySurface;
class InventoryModel;
class MessageBoxWindow;
class Renderer;
class WindowManager;

class NpcShopWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kNpcShopWindow;

    static constexpr std::uint32_t kFirstShopCode = 0xfffc0001u;
    static constexpr std::uint32_t kExchangeCode = 0xfffc1001u;
    static constexpr std::int32_t kBuyPage = 0;
    static constexpr std::int32_t kSellPage = 1;

    // The message box sub-kinds the shop tags its questions with.
    static constexpr std::int32_t kSubKindBuy = 13;
    static constexpr std::int32_t kSubKindSell = 14;
    static constexpr std::int32_t kSubKindSellAgain = 2;

    static constexpr int kCellCount = 24;
    static constexpr int kColumns = 4;
    static constexpr int kVisibleRows = 6;
    static constexpr int kGoodsCapacity = 256;
    static constexpr int kListCapacity = 50;
    static constexpr std::int32_t kExchangeUnit = 11;

    NpcShopWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~NpcShopWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    // Enter answers the first sell question (as Yes) while the sell page asks it.
    bool takesEnter() const override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel);
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The buy page of that code with nothing selected, scrolled to the top; does not open the
    // window.
    void setShopCode(std::uint32_t code);
    std::uint32_t shopCode() const { return shopCode_; }
    std::int32_t tab() const { return tab_; }
    std::int32_t selected() const { return selected_; }

    // 1 when an NPC buys the item from the player.
    static std::int32_t isSellable(int itemId);
    // The shop number the buy page asks the host about; -1 for the exchange code and for codes
    // of no shop.
    static std::int32_t shopNumber(std::uint32_t code);
    // The money the exchange of n tokens of sell price P pays a player of that level; 0 for an
    // amount that is no exchange (not 11, 22, 33, 44 or 55).
    static std::int32_t exchangeReward(std::int32_t n, std::int32_t sellPrice,
                                       std::int32_t level);

    ItemScrollGrid& scrollGrid() { return grid_; }
    const Button& cellButton(int c) const;
    const Button& sellTab() const { return sellTab_; }
    const Button& buyTab() const { return buyTab_; }
    const Button& closeButton() const { return closeButton_; }

private:
    void layoutButtons();
    void drawTabs(Renderer* renderer);
    void drawCloseButton(Renderer* renderer);
    void drawBuyPage(Renderer* renderer, std::int32_t shop);
    void drawSellPage(Renderer* renderer);
    void drawExchangePage(Renderer* renderer);
    void answerBuyAmount(AmountEntryDialog& dialog, std::int32_t shop);
    void answerSellAmount(AmountEntryDialog& dialog);
    void answerExchangeAmount(AmountEntryDialog& dialog);
    void answerSellQuestion(MessageBoxWindow& box);
    void sellDecision(MessageBoxWindow& box);
    void trackBuyCells(Renderer* renderer, std::int32_t shop);
    void trackListCells(Renderer* renderer, bool exchange);

    // The bag cells 15..64 that pass the filter, as copies keeping their slot numbers.
    void fillList(bool exchangeTokens);
    void select(std::int32_t entry, int itemId, std::int32_t bagSlot);
    // The list entry the question was asked about: the selected one while it still holds the
    // same bag cell and item; -1 when that item left the list.
    std::int32_t selectedListEntry() const;
    // The goods entry selected, while it still lists the same item; -1 otherwise.
    std::int32_t selectedGoodsEntry() const;
    void openAmountEntry(std::uint32_t n);
    bool mayAskQuestion(std::int32_t subKind) const;
    bool amountDialogOpen() const;
    void askQuestion(unsigned textId, std::int32_t subKind);
    AmountEntryDialog* amountDialog() const;
    MessageBoxWindow* messageBox() const;
    bool ownsOpenDialog(const AmountEntryDialog* dialog) const;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;

    Button sellTab_;
    Button buyTab_;
    Button cellButtons_[kCellCount];
    Button closeButton_;
    ItemScrollGrid grid_;

    std::int32_t selected_ = -1;
    std::int32_t tab_ = kBuyPage;
    std::uint32_t shopCode_ = kFirstShopCode;
    // What was selected, checked again when the dialog or the box answers.
    int selectedItemId_ = 0;
    std::int32_t selectedSlot_ = -1;

    std::int32_t goods_[kGoodsCapacity] = {};
    std::int32_t goodsCount_ = 0;
    ItemSlot list_[kListCapacity];
    std::int32_t listCount_ = 0;
};

}  // namespace tolvaren
