// The destination map: the points of one map the player can travel to.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class DestinationMapWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kDestinationMapWindow;
    static constexpr int kMaps = 10;
    static constexpr int kPointButtons = 10;
    // The most points any map has.
    static constexpr int kMaxPoints = 7;

    struct Point {
        std::int32_t dx;
        std::int32_t dy;
    };
    struct Map {
        unsigned labelText;
        Point points[kMaxPoints];
        std::int32_t count;
    };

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

    // Map m = 0..9; null for any other index.
    static const Map* mapAt(std::int32_t m);

    const Button& closeButton() const { return closeButton_; }
    // Point button k = 0..9; null for any other.
    const Button* pointButton(int k) const {
        return k >= 0 && k < kPointButtons ? &pointButtons_[k] : nullptr;
    }

private:
    void trackPoints(Renderer* renderer, const Map& map);
    void trackClose(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    Button closeButton_;
    Button pointButtons_[kPointButtons];
    std::int32_t mapIndex_ = -1;
};

}  // namespace tolvaren
