// The inventory window: the ten worn items, the fifty bag cells, money and premium balance,
// and the buttons around them. It is the main source and target of item drags (the player's
// items, and the discard button), and the place where the player uses an item with a right
// click; the wearing rules are checked here before the host is asked.
#pragma once

#include <cstdint>
#include <span>

#include "items/ItemScrollGrid.h"
#include "items/MaskItemSet.h"
#include "platform/PlatformTypes.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class ItemSlot;
class MessageBoxWindow;
class Renderer;
class WindowManager;

class InventoryWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kInventoryWindow;
    static constexpr int kWornSlotCount = 10;
    static constexpr int kBagCellCount = 20;
    static constexpr int kBagColumns = 5;
    static constexpr int kBagItemCount = 50;
    static constexpr int kBagVisibleRows = 4;
    static constexpr std::int32_t kNoSlot = -1;

    // Message box sub-kinds this window asks and answers.
    static constexpr std::int32_t kSubKindMaskQuestion = 4;
    static constexpr std::int32_t kSubKindMaskInUse = 6;
    static constexpr std::int32_t kSubKindDiscard = 16;

    InventoryWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~InventoryWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // Whether worn slot j (0..9, player slot j + 4) takes equipCode.
    static bool isEquipSlotCode(int j, int equipCode);
    // The requirement row of the item's series; -1 for series without one.
    static int equipRequirementIndex(int itemId);
    // Weapon tier 1..11 and glove tier 1..12 by series; -1 for other series and no item.
    static int weaponTier(int itemId);
    static int gloveTier(int itemId);

    // 1 when the player may wear or use the item; 0 after telling why (or silently when a
    // mask other than the one in slot is in use).
    std::int32_t canEquipItem(int itemId, int slot);
    // 0 when gloves may not come off while the worn weapon needs them; else 1.
    std::int32_t canTakeOffItem(int itemId, int targetId);
    // Acts on the answers of the message box and the two-choice dialog; every frame.
    void applyInventoryAnswer();

    // The player slot bag cell k (0..19) shows at the grid's current first row.
    std::int32_t bagCellSlot(int k) const;
    // Screen position of bag cell k and of worn slot j at the window's current place.
    std::int32_t bagCellX(int k) const;
    std::int32_t bagCellY(int k) const;
    std::int32_t wornSlotX(int j) const;
    std::int32_t wornSlotY(int j) const;

    const Button& closeButton() const { return closeButton_; }
    const Button& premiumShopButton() const { return premiumShopButton_; }
    const Button& discardButton() const { return discardButton_; }
    const Button& lockInfoButton() const { return lockInfoButton_; }
    const Button& recipeBookButton() const { return recipeBookButton_; }
    const Button& personalShopButton() const { return personalShopButton_; }
    const Button& wornButton(int j) const;
    const Button& bagButton(int k) const;
    ItemScrollGrid& scrollGrid() { return grid_; }
    const ItemScrollGrid& scrollGrid() const { return grid_; }
    const MaskItemSet& masks() const { return masks_; }
    // The bag slot of mask 2815 waiting for the two-choice dialog.
    std::int32_t pendingMaskSlot() const { return pendingMaskSlot_; }
    // The bag slot of the last mask the host was asked to put on or take off.
    std::int32_t lastMaskSlot() const { return lastMaskSlot_; }

private:
    void layoutButtons();
    void drawMoney(Renderer* renderer);
    void drawCloseButton(Renderer* renderer);
    void drawWornSlots(Renderer* renderer);
    void drawBagCells(Renderer* renderer);
    void dropOnRelease();
    void drawPremiumShopButton(Renderer* renderer);
    void drawPersonalShopButton(Renderer* renderer);
    void drawRecipeBookButton(Renderer* renderer);
    void drawLockInfo(Renderer* renderer);
    void drawOverlay(Renderer* renderer, std::int32_t x, std::int32_t y, bool red) const;

    // A right click on bag cell k holding slot: the first rule whose ids hold the item, the
    // general use for every other item.
    void useItem(Renderer* renderer, ItemSlot& slot, int k);
    using ItemUse = void (InventoryWindow::*)(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    struct ItemUseRule {
        int first;
        int last;
        ItemUse use;  // null: nothing
    };
    static std::span<const ItemUseRule> itemUseRules();
    void useMaskQuestionItem(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void useCombinationItem(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void usePasswordItem(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void useEffectItem(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void useCombinationTool(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void usePartyItem(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void useAttributeItem(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void useSevenChoiceItem(Renderer* renderer, ItemSlot& slot, int k, int itemId);
    void openCombination(ItemSlot& slot, int itemId);
    void generalUse(ItemSlot& slot, int k, int itemId);
    void askAboutMask(ItemSlot& slot, int k, int itemId);
    void answerMaskQuestion(const MessageBoxWindow& box);

    ItemSlot* playerSlot(int i) const;
    std::span<const ItemSlot> playerSlots() const;
    MessageBoxWindow* messageBox() const;
    bool anotherMaskInUse(int slot) const;
    void startDrag(ItemSlot& slot);
    void notice(unsigned textId, platform::ColorRef colour);
    void notice(const char* text, platform::ColorRef colour);

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;

    Button premiumShopButton_;
    Button discardButton_;
    Button lockInfoButton_;
    Button recipeBookButton_;
    Button personalShopButton_;
    Button wornButtons_[kWornSlotCount];
    Button bagButtons_[kBagCellCount];
    Button closeButton_;
    MaskItemSet masks_;
    ItemScrollGrid grid_;
    std::int32_t pendingMaskSlot_ = kNoSlot;
    std::int32_t lastMaskSlot_ = kNoSlot;
};

}  // namespace tolvaren
