// The group list window: the groups that recruit members, nine to a page as the host writes
// them into the list block (asked for with request 4 in every visible frame); the player
// selects a row and joins, turns the pages, opens the group creation dialog or stops the list.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class GroupListWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGroupListWindow;
    static constexpr int kRows = 9;
    // Sent with request 4 by the Stop button: the host stops the list.
    static constexpr std::int32_t kStopSelector = -1;

    GroupListWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GroupListWindow() override;

    // Every opening starts at the first row and the first page.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The list mode of the bound list block (0 the normal list); 0 while none is bound.
    static std::int32_t listMode();

    std::int32_t selectedRow() const { return selectedRow_; }
    // The page asked for with request 4: counted from 0, as the block reports the current page.
    std::int32_t pageSelector() const { return pageSelector_; }
    const Button& closeButton() const { return closeButton_; }
    // Row k = 0..8; null for any other.
    const Button* rowButton(int k) const { return k >= 0 && k < kRows ? &rowButtons_[k] : nullptr; }
    const Button& leftButton() const { return leftButton_; }
    const Button& rightButton() const { return rightButton_; }
    const Button& createButton() const { return createButton_; }
    const Button& stopButton() const { return stopButton_; }
    const Button& joinButton() const { return joinButton_; }

private:
    void drawGroupRows(Renderer* renderer);
    void drawEntry(Renderer* renderer, int k);
    void trackArrows(Renderer* renderer, std::int32_t page);
    void trackCreate(Renderer* renderer, std::int32_t mode, bool ledByOther);
    void trackStop(Renderer* renderer, std::int32_t mode);
    void trackJoin(Renderer* renderer, std::int32_t mode, bool inParty);

    WindowManager* windowManager_ = nullptr;
    Button closeButton_;
    Button rowButtons_[kRows];
    Button leftButton_;
    Button rightButton_;
    Button createButton_;
    Button stopButton_;
    Button joinButton_;
    std::int32_t selectedRow_ = 0;
    std::int32_t pageSelector_ = 0;
};

}  // namespace tolvaren
