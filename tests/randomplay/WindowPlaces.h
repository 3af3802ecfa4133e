// Where the player finds what a window takes: its buttons, cells, tabs and fields, as points
// relative to the window's corner (the windows' own layouts give them). A window not listed
// has only its rectangle.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvaren::test {

struct PlacePoint {
    int dx = 0;
    int dy = 0;
};

class WindowPlaces {
public:
    static const std::vector<PlacePoint>& of(std::uint32_t windowId);
    // The main bar's window buttons and the window each opens (those that need nothing of the
    // player's level, zone or guild), as points on the screen with the bar at its place.
    struct BarButton {
        int x;
        int y;
        std::uint32_t window;
    };
    static const std::vector<BarButton>& mainBarButtons();
};

}  // namespace tolvaren::test
