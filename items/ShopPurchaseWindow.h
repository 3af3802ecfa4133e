// The window for buying from another player's stall: the goods record the host hands over,
// shown twenty entries deep with both prices, and one entry bought at a time, checked against
// the player's money and premium balance, with the totals confirmed in the message box.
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
class ItemSlot;
class Renderer;
class WindowManager;

class ShopPurchaseWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kShopPurchaseWindow;
    static constexpr int kVisibleRows = 4;
    static constexpr int kGoodsCount = 20;
    static constexpr std::uint32_t kMostPerPurchase = 30000;

    ShopPurchaseWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ShopPurchaseWindow() override;

    // Opening starts at the top of the list.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The host's goods record (null: none); the twenty goods slots show its items in place.
    void bindShopGoods(std::uint8_t* record);
    std::uint8_t* shopGoods() const { return goods_; }
    // Goods slots that hold an item.
    std::int32_t countShopGoods() const;
    // The most of entry the player can pay for with both currencies, at most its amount and
    // 30000; 0 for an entry outside the twenty.
    std::uint32_t maxPurchasable(std::int32_t entry) const;
    // The message box's answer once the player typed matching totals.
    void onPurchaseConfirmed(std::int32_t entry, std::int32_t amount);

    std::int32_t selectedEntry() const { return selectedEntry_; }
    ItemScrollGrid& scrollGrid() { return grid_; }
    const ItemScrollGrid& scrollGrid() const { return grid_; }
    const Button& closeButton() const { return closeButton_; }
    // Row 0..3; other rows read row 0.
    const Button& cellButton(int row) const;

private:
    void layout();
    void drawGoods(Renderer* renderer);
    void clickEntry(std::int32_t entry);
    void answerAmount(AmountEntryDialog& dialog);
    // False (with the notice) when n of the entry cannot be paid; nothing to pay is false too.
    bool affordable(std::int32_t entry, std::uint32_t n) const;
    void confirmPurchase(std::int32_t entry, std::uint32_t n);
    void drawBalances(Renderer* renderer) const;
    ItemSlot* goodsSlot(int entry) const;
    AmountEntryDialog* amountDialog() const;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    Button closeButton_;
    Button cellButtons_[kVisibleRows];
    ItemScrollGrid grid_;
    std::int32_t selectedEntry_ = 0;
    std::uint8_t* goods_ = nullptr;
    // The amount dialog's answer is taken once.
    bool amountAsked_ = false;
    // What the player was shown in the confirmation, checked again when it is answered.
    struct Confirmation {
        bool pending = false;
        std::int32_t entry = 0;
        std::int32_t amount = 0;
        int itemId = 0;
        std::uint64_t moneyTotal = 0;
        std::uint64_t premiumTotal = 0;
    };
    Confirmation confirmation_;
};

}  // namespace tolvaren
