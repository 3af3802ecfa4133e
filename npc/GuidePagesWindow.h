// The guide pages window, the quest window's third tab: illustrated guide pages with an icon
// lit when the player meets the page's conditions.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/TextRows.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class GuidePagesWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGuidePagesWindow;
    static constexpr std::int32_t kPageCount = 2;

    GuidePagesWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuidePagesWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    std::int32_t currentPage() const { return currentPage_; }
    // Whether the bound player meets the page's conditions (pages 1 and 2; false otherwise).
    static bool pageLit(std::int32_t page);
    const ScrollGrid& textList() const { return textList_; }
    ScrollGrid& textList() { return textList_; }
    const TextRows& rows() const { return rows_; }
    const Button& listTabStrip() const { return listTab_; }
    const Button& progressTabStrip() const { return progressTab_; }
    const Button& previousButton() const { return previousButton_; }
    const Button& nextButton() const { return nextButton_; }
    const Button& closeButton() const { return closeButton_; }

private:
    // Back to the quest window on one of its tabs.
    void switchToQuestTab(std::int32_t tab);

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    Button listTab_;
    Button progressTab_;
    Button previousButton_;
    Button nextButton_;
    Button closeButton_;
    std::int32_t currentPage_ = 1;
    ScrollGrid textList_;
    TextRows rows_;
};

}  // namespace tolvaren
