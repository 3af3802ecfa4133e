// The training window of companion C.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class CompanionTrainingWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompanionTrainingWindow;

    CompanionTrainingWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                            std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionTrainingWindow() override;

    static constexpr int kRows = 8;
    static constexpr int kLevels = 4;
    static constexpr std::uint32_t kTrainingPage = 0xffc30000u;
    static constexpr std::int32_t kSubKindLearn = 17;
    static constexpr std::int32_t kSubKindLower = 18;

    // Opening selects row 0, level 1.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The value level index k (0..3) of row r (0..7) gives; 0 outside the table.
    static std::int32_t trainingValue(int row, int levelIndex);
    // One point per four companion levels, less the points spent; may be negative.
    static std::int32_t trainingPoints();
    // Screen place of cell (r, k) at the window's current position; odd rows sit one column
    // to the right.
    std::int32_t cellX(int row, int levelIndex) const;
    std::int32_t cellY(int row) const;

    std::uint8_t selectedCell() const { return selectedCell_; }
    std::uint32_t page() const { return page_; }
    const Button& lowerButton() const { return lowerButton_; }
    const Button& learnButton() const { return learnButton_; }
    const Button& closeButton() const { return closeButton_; }

private:
    void placeCell(int row, int levelIndex);
    void drawTrainingPage(Renderer* renderer);
    void drawCellLabels(Renderer* renderer, int pressedCell);
    void drawCellTooltip(Renderer* renderer, int row, int levelIndex);
    void askConfirmation(unsigned textId, std::int32_t subKind);
    void applyAnswers(int row, int levelIndex);
    void notice(unsigned textId) const;

    WindowManager* windowManager_ = nullptr;
    std::uint8_t selectedCell_ = 0;
    std::uint8_t levels_[kRows] = {};
    std::uint32_t page_ = kTrainingPage;
    Button lowerButton_;
    Button learnButton_;
    Button closeButton_;
    Button cells_[kRows * kLevels];
    Button trainingTab_;
    Button secondTab_;
};

}  // namespace tolvaren
