// The list board: the rows of the host's board record, page by page. An active row's click
// and every page turn go to the host, which answers by rewriting the record.
#pragma once

#include <cstdint>
#include <memory>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/DropDownList.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class ListBoardRecord;
class Renderer;
class WindowManager;

class ListBoardWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kListBoardWindow;
    static constexpr int kRows = 9;

    ListBoardWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ListBoardWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    const Button& closeButton() const { return closeButton_; }
    const Button& prevButton() const { return prevButton_; }
    const Button& nextButton() const { return nextButton_; }
    // Row k = 0..8; null for any other.
    const Button* rowButton(int k) const { return k >= 0 && k < kRows ? &rowButtons_[k] : nullptr; }
    const DropDownList& pageList() const { return pageList_; }

private:
    struct RowLines;

    // Queues row k; true when it is an active row under the mouse.
    bool drawRow(Renderer* renderer, const ListBoardRecord& board, int k, const RowLines& lines);
    void drawPopUp(Renderer* renderer, int k, const RowLines& lines);
    void trackArrows(Renderer* renderer, std::int32_t current, std::int32_t count);
    void drawPageList(Renderer* renderer, std::int32_t count);
    // The page numbers "1" up to count, made again only when the count changes.
    const ScrollGrid::RowText* pageTexts(std::int32_t count);

    WindowManager* windowManager_ = nullptr;
    Button closeButton_;
    Button rowButtons_[kRows];
    Button prevButton_;
    Button nextButton_;
    DropDownList pageList_;
    std::unique_ptr<ScrollGrid::RowText[]> pageTexts_;
    std::int32_t pageTextCount_ = 0;
};

}  // namespace tolvaren
