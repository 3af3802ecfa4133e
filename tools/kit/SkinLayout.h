// Where each skin's parts lie, as the windows draw them: the areas left transparent, panels,
// title strips, the button faces with their labels (one cell per look the window cuts), item
// wells and selection frames. One row per element, painted over the skin's base in table order.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tolvaren::kit {

enum class MarkKind {
    Clear,  // magenta: the window shows what lies behind it here
    Panel,  // a raised panel (the body of a shaped bar, a plate under a button)
    Well,   // a sunken panel: an item cell, a text field
    Title,  // a title strip with its label centred
    Faces,  // button cells: one per look, side by side (or stacked), each with the label
    Frame,  // a selection frame: an outline with magenta inside, so it marks without hiding
    Label,  // a caption on the panel, left-aligned in its box: what the value beside it is
    Picture,  // a framed picture, one cell per look: i plain, h chosen (lit frame), p held (sunk)
    Check,    // a check box, one cell per look: i empty, h ticked
    Land,     // a small map: fields, roads and water, its own by its label
};

struct SkinMark {
    const char* stem;
    MarkKind kind;
    int x, y, w, h;
    const char* label = "";
    // Faces, pictures and checks: one letter per cell, in cell order: i idle, h hover (lit,
    // chosen), p pressed, d disabled.
    const char* looks = "ip";
    // The next look's cell lies below the last one rather than to its right.
    bool down = false;
};

class SkinLayout {
public:
    static std::span<const SkinMark> marks();
    static std::vector<SkinMark> marksOf(std::string_view stem);
    // The cells a mark paints: one per look for faces, pictures and checks, else one.
    static int cellCount(const SkinMark& m);
};

}  // namespace tolvaren::kit
