#include "tools/kit/SkinSizes.h"

namespace tolvaren::kit {

namespace {

struct SizeEntry {
    const char* stem;
    ImageSize size;
};

// Window skins are sized from their places on the 800 x 600 screen (a window sliding in from
// x = -256 is at most 256 wide, one docked at x = 543 is 257 wide, a bar fills the width below
// its shown y); cell sheets are at least as large as the cells cut from them.
constexpr SizeEntry kSizes[] = {
    // Bars and fixed windows.
    {"w001", {800, 129}},   // main menu bar, shown at y 471
    {"Sw001", {800, 105}},  // compact bar, shown at y 495
    {"w002", {800, 22}},    // top status bar, hidden at y -22
    {"w003", {106, 106}},   // orbs, hidden at y -106
    // Windows sliding in from the left to x 8.
    {"w004", {248, 400}}, {"w005", {248, 400}}, {"w008", {248, 400}}, {"w009", {248, 400}},
    {"w010", {248, 400}}, {"w015", {248, 400}}, {"w016", {248, 400}}, {"w017", {248, 400}},
    {"w018", {248, 400}}, {"w021", {248, 400}}, {"w024", {248, 400}}, {"w025", {248, 400}},
    {"w237", {248, 400}}, {"w239", {248, 400}}, {"w254", {248, 400}}, {"w256", {248, 400}},
    {"w270", {248, 400}}, {"w273", {248, 400}}, {"w275", {248, 400}}, {"w307", {248, 400}},
    {"w323", {248, 400}},
    {"w269", {320, 220}},  // help window: drag area to (304, 197)
    {"w287", {490, 400}},  // from x -498
    {"w292", {490, 400}},
    // Windows docked on the right.
    {"w013", {257, 400}}, {"w014", {257, 400}}, {"w019", {257, 400}}, {"w028", {257, 400}},
    {"w339", {257, 120}},  // timed event window at x 543
    {"w320", {244, 400}},  // companion status at x 556
    {"w011", {206, 206}},  // area map at x 594, drag area to (202, 202)
    // Dialogs.
    {"w006", {142, 80}},   // centred at x 329; buttons to y + 73
    {"w023", {230, 100}},  // centred at x 285
    {"w029", {230, 100}},
    {"w261", {230, 220}},  // buttons at y + 192
    {"w020", {140, 100}},  // amount entry at x 330; Cancel to (189, 94)
    {"w022", {154, 174}},  // chat name list, hidden at y -174, drag area to (129, 169)
    {"w027", {84, 56}},    // companion frames, drag area to (83, 56)
    {"w319", {80, 56}},    // companion frame C, drag area to (76, 52)
    {"w246", {300, 200}}, {"w248", {300, 200}}, {"w249", {300, 200}}, {"w344", {300, 200}},
    {"w263", {360, 250}}, {"w345", {360, 250}}, {"w349", {360, 250}},  // from y -256
    {"w304", {300, 160}}, {"w313", {300, 200}}, {"w338", {136, 40}}, {"w350", {200, 300}},
    {"w348", {300, 160}}, {"w352", {300, 160}},
    {"w354", {280, 160}}, {"w355", {320, 160}},  // placed by w352's width, so it must differ
    // Cell sheets.
    {"item_all", {493, 2407}},  // 17 x 83 icon cells of 29 px
    {"chat", {480, 262}},
    {"w101", {98, 270}}, {"w104", {117, 36}}, {"w264", {129, 21}}, {"w258", {183, 74}},
    {"w111", {17, 24}},  {"w257", {125, 54}}, {"w120", {42, 14}},  {"w265", {50, 15}},
    {"w107", {11, 13}},  {"w267", {11, 13}},  {"w291", {11, 13}},  // thumbs, queued whole
    {"w268", {24, 12}},  {"w204", {197, 156}}, {"w236", {60, 30}}, {"w113", {18, 22}},
    {"w205", {111, 36}}, {"b102", {75, 100}},  {"w221", {290, 29}},
    // The guide pages' icons and page buttons.
    {"b104", {135, 135}}, {"w109", {68, 34}},
    // Region maps (w244 is also a skin slot).
    {"w244", {400, 200}}, {"w218", {400, 200}}, {"w211", {320, 160}},
};

}  // namespace

ImageSize SkinSizes::sizeOf(std::string_view stem) {
    for (const SizeEntry& e : kSizes)
        if (stem == e.stem) return e.size;
    return kDefault;
}

bool SkinSizes::listed(std::string_view stem) {
    for (const SizeEntry& e : kSizes)
        if (stem == e.stem) return true;
    return false;
}

}  // namespace tolvaren::kit
