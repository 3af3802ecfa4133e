// The destination map: the points of one map the player can travel to.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class DestinationMapWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kDestinationMapWindow;

    DestinationMapWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~DestinationMapWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The map shown from the next open on (-1: none); neither checked nor opened here.
    void setDestinationMap(std::int32_t mapIndex) { mapIndex_ = mapIndex; }
    std::int32_t mapIndex() const { return mapIndex_; }

private:
    WindowManager* windowManager_ = nullptr;
    std::int32_t mapIndex_ = -1;
};

}  // namespace tolvaren
