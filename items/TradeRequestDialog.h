// The dialog that asks whether to accept a trade request from the player the host's trade
// record names.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

// Opened from outside: the trade window shows it and requests the front for it when a trade
// request command arrives. Either answer closes it.
class TradeRequestDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kTradeRequestDialog;

    TradeRequestDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~TradeRequestDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    // Stores the pointer without taking ownership; drawFrame works without it.
    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    const Button& acceptButton() const { return accept_; }
    const Button& refuseButton() const { return refuse_; }

private:
    WindowManager* windowManager_ = nullptr;
    // Both buttons get their rectangles and enabled state in drawFrame, so before the first drawn
    // frame they have no position from this class.
    Button accept_;
    Button refuse_;
};

}  // namespace tolvaren
