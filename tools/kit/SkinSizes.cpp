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
    {"w237", {248, 400}}, {"w239", {248, 400}}, {"w256", {248, 400}},
    {"w270", {248, 400}},
    {"w323", {248, 406}},  // companion training: its buttons reach y + 405
    {"w275", {256, 409}},  // skill points: Learn and Close reach (255, 408)
    {"w273", {256, 408}}, {"w274", {256, 408}}, {"w331", {256, 408}},  // skill tree, to (254, 407)
    {"w307", {252, 400}},  // service offer: its scroll bar reaches x 250
    {"w254", {248, 452}},  // personal shop: its buttons reach y + 450
    {"w269", {320, 220}},  // help window: drag area to (304, 197)
    {"w287", {490, 400}},  // from x -498
    {"w292", {490, 400}},
    {"w293", {300, 200}},  // keypad skin, centred; Cancel to (295, 190)
    // Windows docked on the right.
    {"w013", {257, 400}}, {"w014", {257, 400}}, {"w019", {257, 400}}, {"w028", {257, 400}},
    {"w339", {257, 280}},  // timed event window at x 543; text list to y 263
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
    {"w319", {80, 80}},    // companion frame C, drag area to (76, 52), buttons to y 78
    {"w246", {243, 216}},  // destination map: the map from (18, 46) to 225, Close to (199, 211)
    {"w248", {230, 230}},  // named notice: texts and buttons centred at 115
    {"w249", {300, 200}}, {"w344", {300, 210}},
    {"w263", {360, 365}}, {"w345", {415, 364}}, {"w349", {415, 392}},  // from y -256
    {"w304", {262, 150}},  // host choice: eight positions from 19 to 243, Close to (217, 141)
    {"w338", {124, 26}},   // countdown: its label centred at 46, its time at 94
    {"w350", {216, 300}},
    {"w313", {200, 250}},  // two pictures; OK and Cancel to y + 242
    {"w348", {300, 190}},  // Cancel to (217, 184)
    {"w352", {300, 160}},
    {"w354", {280, 240}}, {"w355", {320, 330}},  // placed by w352's width, so it must differ
    // Cell sheets.
    {"item_all", {493, 2407}},  // 17 x 83 icon cells of 29 px
    {"chat", {480, 262}},
    {"w101", {98, 270}}, {"w104", {274, 38}}, {"w264", {196, 132}}, {"w258", {183, 74}},
    {"w106", {202, 150}},  // the guide topic menu's six faces, idle beside held
    {"w208", {100, 26}},   // the amount dialog's number frame, above its OK and Cancel
    {"b103", {52, 26}},
    {"w290", {100, 18}},     // the inventory's held recipe book button, drawn whole
    {"w016_1", {178, 236}},  // the locked storage's mark over its grid, at (21, 45)
    {"w014_1", {200, 166}},  // the locked bag's mark over the worn slots, at (29, 13)
    {"w111", {17, 24}},  {"w257", {125, 72}}, {"w120", {42, 14}},  {"w265", {50, 15}},
    {"w107", {11, 13}},  {"w267", {11, 13}},  {"w291", {11, 13}},  // thumbs, queued whole
    {"w268", {24, 12}},  {"w204", {197, 156}}, {"w236", {60, 30}}, {"w113", {18, 22}},
    {"w266", {14, 15}},  // the page lists' held drop button, drawn whole
    {"w205", {111, 36}}, {"b102", {75, 100}},  {"w221", {290, 29}},
    {"w305", {224, 74}}, {"w310", {130, 22}},
    {"w314", {144, 152}},  // the two-choice pictures, clear of the cut corners
    // The event windows' sheets: time bar, arrows, choice mark, level marks.
    {"w341", {187, 9}},  {"w340", {92, 46}},   {"w306", {27, 34}},   {"w311", {200, 44}},
    {"w309", {200, 44}}, {"w308", {200, 44}},
    {"w102", {138, 1126}},  // command faces; the request dialog's choice faces to row 736,
                           // the NPC pages' faces to row 1103
    // The menu bars' cell sheets.
    {"w112", {18, 112}}, {"w337", {85, 26}},  {"Sw001bt", {77, 51}}, {"w122", {232, 87}},
    {"b101", {130, 52}}, {"b100", {75, 25}},  {"w212", {121, 41}},   {"b010", {136, 27}},
    {"b007", {149, 5}},  {"b006", {147, 5}},
    // The party window's marks and held cells, the group list's row mark.
    {"party", {314, 253}}, {"w346", {393, 29}},
    {"w347", {64, 28}},  // the front plate at their top edge, above their page arrows
    // The storage and keypad cell sheets.
    {"w294", {58, 240}}, {"w295", {120, 24}}, {"w123", {95, 207}}, {"w103", {110, 96}},
    {"w114", {100, 24}},
    // The guide pages' icons and page buttons.
    {"b104", {135, 135}}, {"w109", {68, 34}},
    // The HUD's sheets: particles, the special-effect icon, the effect column and its tab, the
    // notice icons, and the orbs' fillings and cover.
    {"w215", {45, 9}},   {"b104_1", {57, 28}}, {"w251", {96, 504}}, {"w253", {10, 44}},
    {"w272", {135, 83}}, {"w201", {92, 64}},   {"w201p", {92, 64}}, {"w202", {30, 30}},
    // The skill tree's icon sheet, frames and held cells.
    {"w282", {232, 116}}, {"w280", {63, 69}},
    {"w281", {42, 23}},   {"w276", {37, 37}},   {"w279", {37, 37}},   {"w283", {44, 44}},
    {"w332", {36, 36}},
    // The mastery pages' cell sheets.
    {"w302", {39, 40}},   {"w243", {216, 88}},  {"w110", {41, 32}},   {"w299", {275, 423}},
    {"w301", {190, 40}},  {"w300", {7, 19}},    {"w303", {13, 19}},
    // The area map's region pictures: a 200 x 200 view scrolls over each up to its limits.
    {"w360", {452, 852}}, {"w361", {573, 1166}}, {"w342", {583, 209}}, {"w343", {862, 308}},
    {"w333", {200, 200}}, {"w335", {413, 322}},  {"w336", {519, 397}}, {"w334", {285, 285}},
    {"w317", {200, 200}}, {"w318", {269, 267}},  {"w315", {200, 200}}, {"w316", {415, 302}},
    {"w242", {800, 400}}, {"w241", {800, 400}},  {"w240", {400, 200}}, {"w223", {400, 200}},
    {"w226", {150, 194}}, {"w222", {800, 400}},  {"w225", {298, 384}}, {"w224", {800, 400}},
    {"w219", {800, 400}}, {"w220", {480, 240}},  {"w214", {320, 160}}, {"w209", {800, 400}},
    {"w210", {500, 250}}, {"w312", {9, 10}},
    // The recipe book's search button cells and category highlights.
    {"w289", {76, 20}},  {"w288", {86, 217}},
    // The stalls' picture over their list's bar at x 197, inside the 248-wide windows.
    {"w286", {48, 224}},
    // The character window's panels and cell sheets, the skill point window's highlights.
    {"w105", {22, 63}},   {"w108", {124, 19}},  {"w217", {94, 36}},   {"w207", {88, 14}},
    {"w228", {220, 74}},  {"w229", {220, 160}}, {"w230", {220, 60}},  {"w231", {80, 150}},
    {"w235", {220, 60}},  {"w277", {216, 69}},  {"w278", {200, 44}},  {"w284", {202, 44}},
    // The travel windows' pictures, the destination maps and their point marks.
    {"w238", {76, 512}}, {"w245", {207, 1430}}, {"w247", {22, 44}},
    // The companion frames' gauges and the companion training cells.
    {"w227", {96, 200}}, {"w330", {148, 100}}, {"w321", {190, 24}}, {"w324", {76, 304}},
    {"w326", {42, 42}},  {"w325", {60, 40}},
    // The guild windows' page tabs.
    {"w119", {204, 44}},
    // The production window's tall and repair skins, its tab strips and the repair selection.
    {"w026", {248, 400}}, {"w233", {256, 400}}, {"w115", {175, 208}}, {"w234", {33, 36}},
    // The NPC dialogue window: its tall and wide skins, the portraits and the greeting picture.
    {"w019_1", {257, 400}}, {"w298", {340, 400}}, {"w203", {400, 1040}}, {"w297", {95, 102}},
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
