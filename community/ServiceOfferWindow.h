// The service offer window: the ten levels of one of the character's eight gauges with their
// prices; the next level can be bought once the money and the required item are there, after
// a confirmation in the shared message box.
#pragma once

#include <cstdint>
#include <memory>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class MessageBoxWindow;
class Renderer;
class ScrollGrid;
class WindowManager;

class ServiceOfferWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kServiceOfferWindow;
    static constexpr int kLevels = 10;
    static constexpr int kVisibleRows = 6;
    static constexpr int kModes = 8;
    // The box's sub-kind of this window's confirmation.
    static constexpr std::int32_t kConfirmSubKind = 15;
    static constexpr std::int32_t kOffScreen = -10000;

    struct LevelPrice {
        std::int32_t moneyItem;
        std::int32_t money;
        std::int32_t requiredItem;  // 0: none
        std::int32_t requiredCount;
    };
    // Level 1..10; the same for every gauge.
    static const LevelPrice kServiceLevels[kLevels];

    // The gauge index of on-screen position 0..7 (positions 1 and 2, and 6 and 7, exchange
    // theirs); -1 outside.
    static int gaugeIndexOf(std::int32_t mode);
    // The title text of a mode; 0 outside 0..7.
    static unsigned titleTextOf(std::int32_t mode);

    ServiceOfferWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ServiceOfferWindow() override;

    // Opening forgets the level of the last frame.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventory) { inventory_ = inventory; }
    InventoryModel* inventoryModel() const { return inventory_; }

    // The NPC page's opening: the gauge offered, scrolled in the next frame, in front.
    void openOffer(std::int32_t mode);
    std::int32_t mode() const { return mode_; }
    void setMode(std::int32_t mode) { mode_ = mode; }
    std::int32_t scrollOnOpen() const { return scrollOnOpen_; }
    void setScrollOnOpen(std::int32_t on) { scrollOnOpen_ = on; }
    // 1..10, the level that can be bought in this frame; 0 none.
    std::int32_t selectedLevel() const { return selectedLevel_; }
    const ScrollGrid& levelList() const { return *levelList_; }
    const Button& buyButton() const { return buyButton_; }
    const Button& closeButton() const { return closeButton_; }
    // Visible row k = 0..5; null for any other.
    const Button* rowButton(int k) const {
        return k >= 0 && k < kVisibleRows ? &rowButtons_[k] : nullptr;
    }

private:
    struct Offer;

    Offer currentOffer() const;
    void drawRows(Renderer* renderer, const Offer& offer);
    void trackBuy(Renderer* renderer, const Offer& offer, const char* header,
                  MessageBoxWindow* box);
    void confirmInBox(const char* header, MessageBoxWindow* box);
    void watchBox(MessageBoxWindow* box);
    void trackClose(Renderer* renderer);

    std::unique_ptr<ScrollGrid> levelList_;
    Button buyButton_;
    Button closeButton_;
    Button rowButtons_[kVisibleRows];
    std::int32_t mode_ = 0;
    std::int32_t selectedLevel_ = 0;
    std::int32_t scrollOnOpen_ = 0;
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventory_ = nullptr;
};

}  // namespace tolvaren
