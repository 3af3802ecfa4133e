// The area map in the top right corner: a 200 x 200 part of the picture of the player's region,
// scrolled to keep the player near the middle, with dots for the player and the companions and
// a marker for each other party member. The top status bar tells it every frame which region
// family applies and where the player is.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class AreaMapWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kAreaMapWindow;
    static constexpr int kMarkers = 7;

    AreaMapWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~AreaMapWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    // 1 when the window was drawn, else 0.
    std::int32_t drawFrame(Renderer* renderer) override;

    void setMapArea(std::int32_t area, std::int32_t mapType) {
        mapArea_ = area;
        mapType_ = mapType;
    }
    // 1 closes the map for a place without one (it returns by itself on release); 0 releases.
    void suspendAreaMap(std::int32_t flag);

    std::int32_t mapType() const { return mapType_; }
    std::int32_t mapArea() const { return mapArea_; }
    std::int32_t suspended() const { return suspended_; }
    std::int32_t zoomedIn() const { return zoomedIn_; }
    void setZoomedIn(std::int32_t on) { zoomedIn_ = on; }

    // zoneAt(x, z) is zone, and the place is one where party members are shown.
    static bool isInMarkerZone(std::int32_t x, std::int32_t z, std::int32_t zone);

    Button markers[kMarkers];
    Button zoomInButton;
    Button zoomOutButton;
    Button closeButton;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // One region picture and how world positions land on it.
    struct View;

private:
    // The view of the current map type once its gate holds; null when none applies.
    const View* chooseView();
    void drawRegionView(Renderer* renderer, const View& view);
    void drawMapDot(Renderer* renderer, std::int32_t px, std::int32_t py, std::uint32_t colour) const;
    void drawPartyMarkers(Renderer* renderer, const View& view, std::int32_t originX,
                          std::int32_t originY);
    void drawMapButtons(Renderer* renderer);
    void putOwnPartyRecordFirst() const;

    WindowManager* windowManager_ = nullptr;
    std::int32_t mapType_ = 0;
    std::int32_t mapArea_ = 0;
    std::int32_t suspended_ = 0;
    std::int32_t zoomedIn_ = 0;
};

}  // namespace tolvaren
