// The equipment window of companion A.
#pragma once

#include <cstdint>

#include "items/ItemScrollGrid.h"
#include "items/MaskItemSet.h"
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

class CompanionEquipWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompanionEquipWindow;

    CompanionEquipWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionEquipWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    static constexpr int kWornSlotCount = 10;
    static constexpr int kBagCellCount = 5;
    static constexpr int kFirstBagSlot = 15;
    static constexpr float kCloseDistance = 1800.0f;
    // Message box sub-kinds this window asks and answers.
    static constexpr std::int32_t kSubKindMaskQuestion = 5;
    static constexpr std::int32_t kSubKindMaskInUse = 7;

    // Whether code is the equipment code of worn slot k (0..9, companion A slot 4 + k).
    static bool isCompanionSlotCode(int k, int code);
    // The companion level an item category needs; 0 when it needs none.
    static std::int32_t minimumCompanionLevel(int category);
    // 1 when companion A may use or wear the item; 0 when another mask is in use (silently)
    // or its level is too low (with a notice).
    std::int32_t canCompanionUseItem(int itemId, int bagSlot);

    // Screen places of worn slot k and bag cell i at the window's current position.
    std::int32_t wornSlotX(int k) const;
    std::int32_t wornSlotY(int k) const;
    std::int32_t bagCellX(int i) const;
    std::int32_t bagCellY() const;
    const Button& closeButton() const { return closeButton_; }
    const ItemScrollGrid& scrollGrid() const { return grid_; }
    std::int32_t pendingMaskSlot() const { return pendingMaskSlot_; }

    static constexpr std::int32_t kNoSlot = -1;
    // Companion A's slot of the mask last sent to the host to put on or take off; its lock
    // is lifted when the host reports the outcome.
    std::int32_t lastMaskSlot() const { return lastMaskSlot_; }
    void setLastMaskSlot(std::int32_t slot) { lastMaskSlot_ = slot; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    Button wornButtons_[kWornSlotCount];
    Button bagButtons_[kBagCellCount];
    Button spareButton_;
    Button closeButton_;
    ItemScrollGrid grid_;
    MaskItemSet masks_;
    std::int32_t pendingMaskSlot_ = kNoSlot;
    std::int32_t lastMaskSlot_ = kNoSlot;

    ItemSlot* companionSlot(int i) const;
    MessageBoxWindow* messageBox() const;
    bool anotherMaskInUse(int slot) const;
    void drawCover(Renderer* renderer, std::int32_t x, std::int32_t y, bool broken) const;
    void drawWornSlots(Renderer* renderer);
    void applyAnswers();
    // false when the rest of the frame is skipped.
    bool drawBagCells(Renderer* renderer);
    void useItem(ItemSlot& slot, int i);
    void askAboutMask(ItemSlot& slot, int i, int itemId);
    void dropOnRelease();
};

}  // namespace tolvaren
