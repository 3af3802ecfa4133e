// The combination window: the player drags bag items into its grid of 15 cells, the combine
// button asks the host to make the built-in combination recipe the grid holds, and the host's
// answer is shown in the result cell for a few seconds. The tool item that opened the window
// decides its mode. The grid's state is the CombinationGrid, which item drag and drop reach
// through the drag partners.
#pragma once

#include <cstdint>

#include "items/CombinationGrid.h"
#include "items/ItemScrollGrid.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/RequestTicket.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class ItemSlot;
class Renderer;
class WindowManager;

class CombinationWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCombinationWindow;
    static constexpr int kCellCount = CombinationGrid::kCapacity;
    // resultState as the host reports it.
    static constexpr std::int32_t kShowGrid = 0;
    static constexpr std::int32_t kShowResult = 1;
    static constexpr std::int32_t kFinished = 2;
    // How long a result stays in the result cell after the request.
    static constexpr std::uint32_t kResultShowMs = 6000;

    CombinationWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CombinationWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    // The grid cells are the model's combination-grid slots.
    void setInventoryModel(InventoryModel* inventoryModel);
    InventoryModel* inventoryModel() const { return inventoryModel_; }

    CombinationGrid& grid() { return grid_; }
    const CombinationGrid& grid() const { return grid_; }

    // The combine button: sends the request for the grid's recipe and empties the grid;
    // 1 when a request was sent, 0 when no recipe matched (the message box says so).
    std::int32_t combineIngredients();
    // The host's report on the last request; the item id is 16 bits wide. Taken only while
    // the window is still open in the opening that request left from.
    void setCombinationFields(std::int32_t state, std::int32_t itemId, std::int32_t amount);

    std::int32_t resultState() const { return resultState_; }
    std::int32_t resultItemId() const { return resultItemId_; }
    std::int32_t resultAmount() const { return resultAmount_; }
    std::uint32_t combineTick() const { return combineTick_; }
    bool wasVisible() const { return wasVisible_ != 0; }

    const ItemScrollGrid& gridView() const { return gridView_; }
    const Button& resultButton() const { return resultButton_; }
    // Cell i clamped to 0..14.
    const Button& cellButton(int i) const;
    const Button& combineButton() const { return combineButton_; }
    const Button& closeButton() const { return closeButton_; }

private:
    ItemSlot* gridSlot(int i) const;
    void layoutButtons();
    void drawModeTitle(Renderer* renderer);
    void drawCombineButton(Renderer* renderer);
    void drawCloseButton(Renderer* renderer);
    void drawGridAndResult(Renderer* renderer);
    void drawGridCells(Renderer* renderer);
    void drawResult(Renderer* renderer);
    bool dragUnderWay() const;
    // During a drag: a release over a cell puts the dragged item in (true when one did), a
    // hover shows the cell's tooltip when tooltips is given.
    bool dropOnCells(Renderer* tooltips);
    void showNoRecipe();
    // Starts closing unless a close already runs, with one click sound when it starts.
    void closeWithSound();
    // After the window has gone: the grid and the tool back to normal in the bag.
    void closeCleanUp();

    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ItemScrollGrid gridView_;
    Button resultButton_;
    Button cellButtons_[kCellCount];
    Button combineButton_;
    Button closeButton_;
    std::int32_t resultItemId_ = 0;
    std::int32_t resultAmount_ = 0;
    std::int32_t resultState_ = kShowGrid;
    std::uint32_t combineTick_ = 0;
    RequestTicket request_;
    CombinationGrid grid_;
    std::int32_t wasVisible_ = 0;
};

}  // namespace tolvaren
