// The party window: the player's party of up to eight members with their member and leader
// actions, or, without a party, the choice of a party mode and the Create button; a button
// opens the group list. Every action is a host request.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/CachedText.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class PartyWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kPartyWindow;
    static constexpr int kRows = 8;
    static constexpr int kTitleBytes = 32;

    PartyWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~PartyWindow() override;

    // Every state but opening forgets the chosen mode and the last action row.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // 0 none chosen, 1 or 2.
    std::int32_t partyMode() const { return partyMode_; }
    // The row of the last member action, -1 for none.
    std::int32_t actionRow() const { return actionRow_; }
    // Row k = 0..7; null for any other.
    const Button* actionButton(int k) const { return k >= 0 && k < kRows ? &actionButtons_[k] : nullptr; }
    const Button* leaderButton(int k) const { return k >= 0 && k < kRows ? &leaderButtons_[k] : nullptr; }
    // Mode 1 or 2; null for any other.
    const Button* modeButton(int mode) const {
        return mode >= 1 && mode <= 2 ? &modeButtons_[mode - 1] : nullptr;
    }
    const Button& groupListButton() const { return groupListButton_; }
    const Button& createButton() const { return createButton_; }
    const Button& closeButton() const { return closeButton_; }

private:
    void drawPartyMembers(Renderer* renderer);
    void trackModeButtons(Renderer* renderer);
    void answerCharmQuestion(int listedOthers);

    WindowManager* windowManager_ = nullptr;
    Button actionButtons_[kRows];
    Button leaderButtons_[kRows];
    CachedText rowLabels_[kRows];
    Button modeButtons_[2];
    Button groupListButton_;
    Button createButton_;
    Button closeButton_;
    std::int32_t partyMode_ = 0;
    std::int32_t actionRow_ = -1;
    // Sent as the title of a party made here: nothing fills it.
    char title_[kTitleBytes] = {};
};

}  // namespace tolvaren
