// The trade window between two players: both offers, the money and the premium currency put
// into the trade, the partner's and the player's confirmation. The trade itself lives in the
// host's trade record; the host drives the window through its trade command.
#pragma once

#include <cstdint>

#include "items/ItemScrollGrid.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class AmountEntryDialog;
class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class TradeWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kTradeWindow;

    // The host's trade command.
    static constexpr std::int32_t kTradeRequest = 1;
    static constexpr std::int32_t kTradeStart = 2;
    static constexpr std::int32_t kTradeEnd = 3;
    // hostTradeAnswer codes.
    static constexpr std::int32_t kRefuse = 0;
    static constexpr std::int32_t kAccept = 1;
    static constexpr std::int32_t kConfirm = 2;
    static constexpr std::int32_t kCancel = 3;
    // amountMode.
    static constexpr std::int32_t kAmountMoney = 0;
    static constexpr std::int32_t kAmountPremium = 1;

    static constexpr int kOfferCells = 12;
    static constexpr int kBagCapacity = 50;

    TradeWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~TradeWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The host's trade command: 1 asks the player, 2 starts the trade, 3 ends it.
    void applyTradeCommand(std::int32_t type);
    // Everything of one trade back to its start; active becomes the trade-active flag.
    void resetTrade(std::int32_t active);

    // Non-zero while a trade is under way; leaving the game then cancels it with the host.
    std::int32_t tradeActive() const { return tradeActive_; }
    void setTradeActive(std::int32_t on) { tradeActive_ = on; }
    std::int32_t overflowLock() const { return overflowLock_; }
    std::int32_t ownConfirmed() const { return ownConfirmed_; }
    std::int32_t amountMode() const { return amountMode_; }

    const Button& partnerCell(int i) const;
    const Button& ownCell(int i) const;
    const Button& overflowOkButton() const { return overflowOk_; }
    const Button& moneyButton() const { return moneyButton_; }
    const Button& confirmButton() const { return confirmButton_; }
    const Button& cancelButton() const { return cancelButton_; }
    const Button& premiumButton() const { return premiumButton_; }

private:
    void layoutButtons();
    // The bag's items plus the partner's offer; refills both offer grids on the way.
    std::int32_t refillOffers();
    void drawTexts(Renderer* renderer);
    void answerAmount(AmountEntryDialog& dialog, Renderer* renderer);
    void drawPlusButton(Renderer* renderer, Button& button, std::int32_t mode);
    void drawConfirmButton(Renderer* renderer, bool track);
    void drawCancelButton(Renderer* renderer, bool track);
    void trackPartnerCells(Renderer* renderer);
    void trackOwnCells(Renderer* renderer);
    void drawLockNotice(Renderer* renderer);
    AmountEntryDialog* amountDialog() const;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    Button overflowOk_;
    Button partnerCells_[kOfferCells];
    Button ownCells_[kOfferCells];
    Button moneyButton_;
    Button confirmButton_;
    Button cancelButton_;
    Button premiumButton_;
    ItemScrollGrid partnerGrid_;
    ItemScrollGrid ownGrid_;
    std::int32_t overflowLock_ = 0;
    std::int32_t ownConfirmed_ = 0;
    std::int32_t tradeActive_ = 0;
    std::int32_t amountMode_ = kAmountMoney;
};

}  // namespace tolvaren
