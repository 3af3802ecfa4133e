// The player's own stall. What it holds, its prices, its advert and its mode live in the host's
// game state block; the window shows them and turns every change the player makes into a host
// call: items dragged in and out, prices typed into the amount dialog, the advert, opening and
// closing the stall.
#pragma once

#include <cstdint>

#include "items/ItemScrollGrid.h"
#include "platform/PlatformTypes.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class AmountEntryDialog;
class ChatInputLine;
class DisplaySurface;
class InventoryModel;
class ItemSlot;
class MessageBoxWindow;
class Renderer;
class WindowManager;

class PersonalShopWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kPersonalShopWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 4;

    // Shop size byte 1: the large shop.
    static constexpr std::uint8_t kLargeShop = 1;
    static constexpr int kLargeCapacity = 10;
    static constexpr int kSmallCapacity = 4;
    static constexpr std::int32_t kModeClosed = 0;
    static constexpr std::int32_t kModeSetUp = 1;
    static constexpr std::int32_t kModeOpen = 2;
    static constexpr int kVisibleRows = 4;
    static constexpr std::int32_t kPremiumPriceBit = 0x100;
    static constexpr std::uint32_t kHighestPrice = 999999999;
    // The message box's sub-kind of the close question.
    static constexpr std::int32_t kCloseQuestion = 9;
    static constexpr std::int32_t kLargeAdvertLimit = 77;
    static constexpr std::int32_t kSmallAdvertLimit = 41;

    PersonalShopWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~PersonalShopWindow() override;

    // Opening loads the host's advert, closing drops a half-typed composition; both size the
    // field for the shop.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void onClosed() override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The advert field (two lines), a child of parent; false when it could not be made.
    bool createAdvertEdit(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& advertField() const { return advertField_; }

    // Drag and drop's two ways into and out of the stall; amount 0 means one. A full stall
    // takes nothing.
    void addItemToShop(std::int32_t bagSlot, std::int32_t amount) const;
    void takeItemFromShop(std::int32_t shopSlot, std::int32_t amount, std::int32_t bagSlot) const;
    // 1 when flag is set, else the player's permission bit for a stall.
    static std::int32_t isShopButtonEnabled(std::int32_t flag);
    // The field's lines 0..3 joined, to the host.
    void sendAdvertText() const;
    // The host's stored advert, without newlines, into the field.
    void loadAdvertText() const;

    // The frame loop's check, before the windows draw: the stall must not stay open beside
    // another trading window.
    void updateConflict();
    std::int32_t conflict() const { return conflict_; }

    // Shop size and mode as the host holds them.
    static bool isLargeShop();
    static std::int32_t shopMode();
    static int capacity() { return isLargeShop() ? kLargeCapacity : kSmallCapacity; }

    std::int32_t filledCount() const { return filledCount_; }
    std::int32_t pendingPriceSlot() const { return pendingPriceSlot_; }
    std::int32_t hadFocus() const { return hadFocus_; }
    ItemScrollGrid& scrollGrid() { return grid_; }
    const ItemScrollGrid& scrollGrid() const { return grid_; }
    const Button& modeButton() const { return modeButton_; }
    const Button& openButton() const { return openButton_; }
    const Button& closeButton() const { return closeButton_; }
    // Row 0..3; other rows read row 0.
    const Button& cellButton(int row) const;
    const Button& priceButton(int row) const;
    const Button& premiumButton(int row) const;

private:
    void layout();
    void countFilled();
    void drawRemainingTime(Renderer* renderer) const;
    void drawHeadline(Renderer* renderer) const;
    void trackModeButton(Renderer* renderer);
    void trackOpenButton(Renderer* renderer);
    void trackCloseButton(Renderer* renderer);
    void handlePrices(Renderer* renderer);
    void openPriceEntry(std::int32_t pendingSlot);
    void drawSlots(Renderer* renderer);
    void trackCells(Renderer* renderer);
    void drawCover(Renderer* renderer, std::int32_t x, std::int32_t y) const;
    void drawAdvert(Renderer* renderer, std::int32_t x, std::int32_t y);
    void dropComposition();
    void sizeAdvertField() const;
    ItemSlot* shopSlot(int k) const;
    AmountEntryDialog* amountDialog() const;
    MessageBoxWindow* messageBox() const;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    Button modeButton_;
    Button openButton_;
    Button closeButton_;
    Button cellButtons_[kVisibleRows];
    Button priceButtons_[kVisibleRows];
    Button premiumButtons_[kVisibleRows];
    ItemScrollGrid grid_;
    std::int32_t pendingPriceSlot_ = 0;
    std::int32_t filledCount_ = 0;
    HiddenTextField advertField_;
    std::int32_t hadFocus_ = 0;
    std::int32_t conflict_ = 0;
    // The price dialog's answer is taken once.
    bool priceAsked_ = false;
    // The close question is answered once.
    bool closeAsked_ = false;
};

}  // namespace tolvaren
