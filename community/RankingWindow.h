// The ranking window: the host's ranking of 100 entries, ten to a page, asked for page by page
// in every frame; arrows and a drop-down list of page numbers turn the pages.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/DropDownList.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class RankingWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kRankingWindow;
    static constexpr int kRows = 10;
    static constexpr std::int32_t kPageCount = 10;
    static constexpr std::int32_t kEntryCount = 100;

    RankingWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~RankingWindow() override;

    // Every opening starts again at the first page.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // 1..10 once drawn; 0 right after opening.
    std::int32_t page() const { return page_; }
    const Button& closeButton() const { return closeButton_; }
    const Button& prevButton() const { return prevButton_; }
    const Button& nextButton() const { return nextButton_; }
    // Row k = 0..9; null for any other.
    const Button* rowButton(int k) const { return k >= 0 && k < kRows ? &rowButtons_[k] : nullptr; }
    const DropDownList& pageList() const { return pageList_; }

private:
    void drawRow(Renderer* renderer, int k);
    void trackArrows(Renderer* renderer);
    void drawPageList(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    Button closeButton_;
    Button rowButtons_[kRows];
    Button prevButton_;
    Button nextButton_;
    DropDownList pageList_;
    std::int32_t page_ = 0;
    ScrollGrid::RowText pageTexts_[kPageCount] = {};
};

}  // namespace tolvaren
