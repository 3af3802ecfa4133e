// The production window of the crafting NPCs: one page or a strip of tabs per production mode,
// each page stepping through a fixed list of recipes and asking the host to make, buy or
// upgrade; mode 0xfff1000c is the repair service instead.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "crafting/DropSourceTable.h"
#include "crafting/WornItemVariants.h"
#include "items/ItemSlot.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/FormatArg.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class Renderer;
class ItemScrollGrid;
class WindowManager;

class ProductionWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kProductionWindow;
    static constexpr std::int32_t kModeBase = static_cast<std::int32_t>(0xfff10000u);
    static constexpr std::int32_t kFirstMode = kModeBase + 0x01;
    static constexpr std::int32_t kRepairMode = kModeBase + 0x0c;
    static constexpr int kSlotButtonCount = 15;
    static constexpr int kRepairSlotCount = 60;
    static constexpr int kDescriptionRows = 101;
    static constexpr int kDescriptionRowBytes = 49;
    static constexpr int kDescriptionTextBytes = 2048;
    static constexpr int kNoticeTitleBytes = 260;
    // Skins by image slot.
    static constexpr int kDefaultSkin = 246;
    static constexpr int kTallSkin = 233;
    static constexpr int kRepairSkin = 230;

    ProductionWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ProductionWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // Selects the mode's first tab and recipe and closes the confirmation panel; neither opens
    // nor draws the window.
    void setProductionMode(std::int32_t mode, std::int32_t multiplier);
    // The hand-over of an NPC page: the window opened in front in the given mode. False when
    // the manager holds no production window.
    static bool openProduction(WindowManager& manager, std::int32_t mode, std::int32_t multiplier);

    // Fills descriptionLines from the message text (or the class text on the class page) and
    // draws the description list.
    void setPageDescription(Renderer* renderer, unsigned messageId);
    // The recipe id to send for a shown recipe by what the player wears; -1 when nothing fits.
    std::int32_t recipeVariantForWorn(std::int32_t recipeId) const;

    // The low byte of a production code; 0 for any other value.
    static int modeByteOf(std::int32_t mode);
    std::int32_t productionMode() const { return productionMode_; }
    std::int32_t priceMultiplier() const { return priceMultiplier_; }
    std::int32_t tabIndex() const { return tabIndex_; }
    std::int32_t pageIndex() const { return pageIndex_; }
    bool confirmPanelOpen() const { return confirmPanel_.toggled != 0; }
    const char* noticeTitle() const { return noticeTitle_; }
    int descriptionRowCount() const { return descriptionRowCount_; }
    const char* descriptionLine(int i) const;
    const ItemScrollGrid* descriptionList() const { return descriptionList_; }
    const ItemSlot& repairSlot(int i) const;
    const DropSourceTable& dropSources() const { return dropSources_; }
    const Button& productButton() const { return productButton_; }
    const Button& makeButton() const { return makeButton_; }
    const Button& closeButton() const { return closeButton_; }
    const Button& prevButton() const { return prevButton_; }
    const Button& nextButton() const { return nextButton_; }
    const Button& confirmYesButton() const { return confirmYesButton_; }
    const Button& confirmNoButton() const { return confirmNoButton_; }
    // Tab 0..2; tab 0 outside.
    const Button& tabButton(int tab) const;
    // Button 0..14; 0 outside.
    const Button& slotButton(int i) const;

    // --- What its pages (ProductionPages, RepairPage) draw and act on ---

    // The controls the pages track and fill; the window owns and places them.
    struct PageControls {
        Button& product;
        Button& make;
        Button& prev;  // the repair page's Repair all
        Button& next;  // and its Repair one
        Button& tab0;  // the repair page's owner tabs
        Button& tab1;
        std::span<Button, kSlotButtonCount> slots;
        std::span<ItemSlot, kRepairSlotCount> repairSlots;
        ItemScrollGrid& list;  // the description list; the repair page's bag row
        DropSourceTable& dropSources;
    };
    PageControls pageControls();
    void setTabIndex(std::int32_t tab) { tabIndex_ = tab; }
    void setPageIndex(std::int32_t index) { pageIndex_ = index; }
    // Opens the panel; the page draws it from the next step on.
    void openConfirmPanel() { confirmPanel_.toggled = 1; }
    // Draws the open panel with the page's text; true in the frame Yes was clicked.
    bool drawConfirmPanel(Renderer* renderer, const char* text);
    void drawTitle(Renderer* renderer, unsigned textId);
    // Queues a pressed cell of image slot 101 and stops the drag.
    void drawPressedCell(Renderer* renderer, const Button& button, int slot,
                         const platform::Rect& cell);
    // The notices of the Make flows; a formatted title is kept as noticeTitle().
    void showFormattedNotice(const char* titleFormat, std::initializer_list<FormatArg> args,
                             const char* text);
    void showMissingMaterials();
    void showBagFull();
    void showRequestSent(std::int32_t product);

private:
    // The skin slot and whether the mode has the tall layout.
    static int skinOf(std::int32_t mode);
    int modeByte() const { return modeByteOf(productionMode_); }
    bool isTallMode() const;
    void placeButtons();
    void enableButtons();
    void drawArrows(Renderer* renderer);
    void drawClose(Renderer* renderer);
    void drawTabFrame(Renderer* renderer);
    // The shown tab: the first of tab 2, tab 1 whose toggle is set, else tab 0.
    int selectedTab() const;
    void selectTab(int tab);
    void scrollDescriptionToTop();
    void showNotice(const char* title, const char* text);
    WornItemVariants::WornIds wornIds() const;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    Button slotButtons_[kSlotButtonCount];
    Button confirmNoButton_;
    Button confirmYesButton_;
    Button confirmPanel_;
    Button tab2Button_;
    Button tab1Button_;
    Button tab0Button_;
    Button productButton_;
    Button prevButton_;
    Button nextButton_;
    Button makeButton_;
    Button closeButton_;
    std::int32_t tabIndex_ = 0;
    std::int32_t pageIndex_ = 0;
    std::int32_t productionMode_ = kFirstMode;
    std::int32_t priceMultiplier_ = 0;
    char noticeTitle_[kNoticeTitleBytes] = {};
    ItemScrollGrid* descriptionList_ = nullptr;
    char descriptionLines_[kDescriptionRows][kDescriptionRowBytes] = {};
    int descriptionRowCount_ = 0;
    char descriptionText_[kDescriptionTextBytes] = {};
    ItemSlot repairSlots_[kRepairSlotCount];
    DropSourceTable dropSources_;
};

}  // namespace tolvaren
