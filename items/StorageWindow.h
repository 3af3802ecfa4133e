// The storage window: the NPC storage service. Items move between the bag and one of two
// storages one list entry at a time, always through the amount-entry dialog and one host
// request; two more pages deposit money and choose an amount of the special item.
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
class Renderer;
class WindowManager;

class StorageWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kStorageWindow;

    static constexpr std::int32_t kPageDepositItems = 0;
    static constexpr std::int32_t kPageWithdrawItems = 1;
    static constexpr std::int32_t kPageDepositMoney = 2;
    static constexpr std::int32_t kPageSpecialItem = 3;

    static constexpr int kCellCount = 24;
    static constexpr int kColumns = 4;
    static constexpr int kVisibleRows = 6;
    static constexpr int kListCapacity = 50;
    static constexpr int kSpecialCount = 100;
    static constexpr int kSpecialItem = 166;

    // The request handed to the host by address.
    static constexpr int kRequestBytes = 404;
    static constexpr int kRequestEntries = 50;

    StorageWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~StorageWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    // Tells the host the storage is closed.
    void onClosed() override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel);
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    // The withdraw page with a 50-entry list; does not open the window.
    void openItemPage();
    // Selects the page (0..3) the window shows next, with a 100-entry list; does not open it.
    void setStoragePage(std::int32_t page);
    std::int32_t storagePage() const { return page_; }
    // 0 the first storage, 1 the second.
    std::int32_t storageChoice() const { return storageChoice_; }
    std::int32_t selectedEntry() const { return selectedEntry_; }

    // The list the page shows in this frame.
    int listCount() const { return listCount_; }
    const ItemSlot& listEntry(int i) const;

    ItemScrollGrid& scrollGrid() { return grid_; }
    const ItemScrollGrid& scrollGrid() const { return grid_; }
    const Button& cellButton(int c) const;
    const Button& storageTab(int k) const { return k == 0 ? tab1_ : tab2_; }
    const Button& pageButtonA() const { return pageButtonA_; }
    const Button& pageButtonB() const { return pageButtonB_; }
    const Button& moneyButton() const { return moneyButton_; }
    const Button& closeButton() const { return closeButton_; }
    const Button& lockInfoButton() const { return lockInfoButton_; }

private:
    void layoutButtons();
    void drawPageButtons(Renderer* renderer);
    void drawCloseButton(Renderer* renderer);
    void drawTabs(Renderer* renderer);
    void drawLockInfo(Renderer* renderer);
    void drawPage(Renderer* renderer);
    void drawMoneyButton(Renderer* renderer);
    void trackCells(Renderer* renderer);
    void answerAmount(AmountEntryDialog& dialog);

    void fillBagList();
    void fillStorageList();
    void fillSpecialList();
    void copyIntoList(const ItemSlot& slot);
    // The list position of the entry the dialog was opened for; -1 when it is gone.
    int selectedListEntry() const;
    void selectEntry(int entry);
    void openAmountEntry();
    AmountEntryDialog* amountDialog() const;
    // Entry of count entries, as the host numbers the list it maps the request back by.
    void sendItemRequest(std::int32_t code, int count, int entry, std::int32_t amount) const;
    // Where the host finds bag slot index: among every filled bag cell in slot order, the
    // cells the deposit list leaves out included. position -1 when the cell is empty.
    struct BagPlace {
        int count = 0;
        int position = -1;
    };
    BagPlace hostBagPlace(std::int32_t index) const;
    void notice(unsigned textId) const;

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    std::int32_t page_ = kPageDepositItems;
    std::int32_t storageChoice_ = 0;
    std::int32_t selectedEntry_ = 0;
    // What the dialog was opened for, checked again when it answers.
    std::int32_t openedPage_ = -1;
    std::int32_t selectedSlot_ = -1;
    int selectedItemId_ = 0;

    ItemScrollGrid grid_;
    ItemSlot list_[kListCapacity];
    int listCount_ = 0;

    Button lockInfoButton_;
    Button tab1_;
    Button tab2_;
    Button pageButtonA_;
    Button pageButtonB_;
    Button cellButtons_[kCellCount];
    Button moneyButton_;
    Button closeButton_;
};

}  // namespace tolvaren
