// How each generated skin is drawn: as the window, bar, button sheet, gauge, orb or picture it
// stands for, with the cell grid that the windows cut from a sheet.
#pragma once

#include <string_view>

#include "tools/kit/SkinSizes.h"

namespace tolvaren::kit {

enum class SkinKind {
    Window,       // frame, title strip, inner panel
    Bar,          // a screen-wide bar: frame and inner panel, no title
    Panel,        // a small framed panel (a strip, a field, a mark)
    Buttons,      // a sheet of button faces
    Pictures,     // a sheet of framed pictures (portraits, icons, map pages)
    Gauge,        // bands of bars, cut to their fill by width
    ColumnGauge,  // columns of bars, cut to their fill by height
    Orb,          // a round frame
    OrbFill,      // the orbs' liquid, left and right half
    Map,          // a region picture the map view scrolls over
};

struct SkinStyle {
    SkinKind kind = SkinKind::Window;
    // The grid cut from a sheet; 0 for the whole picture.
    int cellWidth = 0;
    int cellHeight = 0;
    // Faces per button (normal, then lit, the last one pressed) along the rows or the columns.
    int states = 1;
    bool statesDown = false;
};

class SkinStyles {
public:
    // By file stem; a stem not in the table is a window when it is large, else a panel.
    static SkinStyle of(std::string_view stem, ImageSize size);
};

}  // namespace tolvaren::kit
