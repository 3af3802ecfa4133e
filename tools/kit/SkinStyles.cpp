/*
 * Picks how a generated skin is drawn from its file stem or, for a stem without a row, from its
 * size. Small constexpr builders fill in a style for one kind each, and a constant table pairs
 * stems with the results. The lookup returns a copy of the matching style; when nothing matches,
 * the size decides between a window and a small panel. No row has the window kind, so windows come
 * only from that fallback.
 */
#include "tools/kit/SkinStyles.h"

namespace tolvaren::kit {

namespace {

// The stem is compared by content and case, so "Sw001" and "w001" are separate rows; a key has no
// folder or extension.
struct StyleEntry {
    const char* stem;
    SkinStyle style;
};

// Only the kind is given; the grid stays 0 by 0 with one state, the SkinStyle defaults, which
// stand for the whole picture.
constexpr SkinStyle bar() { return {SkinKind::Bar}; }
constexpr SkinStyle panel() { return {SkinKind::Panel}; }
// The values follow the field order of SkinStyle, so reordering that struct's ints would silently
// mix up sizes and states. buttons(65, 22, 3) has its three faces side by side, at 0, 65 and 130;
// with `down` set, buttons(28, 37, 2, true) has its second face 37 pixels lower. buttons(0, 0)
// takes the whole picture as the cell.
constexpr SkinStyle buttons(int w, int h, int states = 1, bool down = false) {
    return {SkinKind::Buttons, w, h, states, down};
}
constexpr SkinStyle pictures(int w, int h) { return {SkinKind::Pictures, w, h}; }
// Two states: a trough band (or column) and its fill.
constexpr SkinStyle gauge(int band, int states = 1) { return {SkinKind::Gauge, 0, band, states, true}; }
// The width is fixed and the height left 0 for the full height; the two states lie side by side,
// for w227 at 0 and 48.
constexpr SkinStyle columns(int w) { return {SkinKind::ColumnGauge, w, 0, 2, false}; }
constexpr SkinStyle orb() { return {SkinKind::Orb}; }
constexpr SkinStyle map() { return {SkinKind::Map}; }

// The cells are those the windows cut (their left, top, width and height); faces with a pressed
// variant have it beside them (or below them, `down`).
constexpr StyleEntry kStyles[] = {
    {"w001", bar()}, {"Sw001", bar()}, {"w002", bar()},
    {"w003", bar()}, {"w202", orb()},
    {"w201", {SkinKind::OrbFill}}, {"w201p", {SkinKind::OrbFill}},
    // Gauges.
    {"w341", gauge(5, 2)}, {"w301", gauge(5)}, {"b007", gauge(5)}, {"b006", gauge(5)},
    {"w321", gauge(24)}, {"w227", columns(48)},
    // Button sheets.
    {"w337", buttons(17, 26)}, {"Sw001bt", buttons(39, 51, 2)}, {"w122", buttons(29, 29)},
    {"b101", buttons(26, 26, 2, true)}, {"b100", buttons(25, 25)}, {"b103", buttons(26, 26, 2)},
    {"b102", buttons(25, 25)}, {"w102", buttons(69, 23, 2)}, {"w101", buttons(49, 18, 2)},
    {"w104", buttons(39, 18, 2, true)}, {"w103", buttons(55, 24, 2)}, {"w264", buttons(65, 22, 3)},
    {"w258", buttons(92, 25, 2)}, {"w257", buttons(62, 18, 2)}, {"w120", buttons(14, 14, 3)},
    {"w265", buttons(25, 15, 2)}, {"w268", buttons(12, 12, 2)}, {"w289", buttons(38, 20, 2)},
    {"w288", buttons(86, 31)}, {"w280", buttons(63, 23, 3, true)}, {"w277", buttons(216, 23, 2, true)},
    {"w305", buttons(28, 37, 2, true)}, {"w294", buttons(29, 24, 2)}, {"w295", buttons(60, 24, 2)},
    {"w114", buttons(50, 12, 2)}, {"w112", buttons(18, 19)}, {"w110", buttons(41, 16, 2, true)},
    {"w109", buttons(34, 34, 2)}, {"w108", buttons(62, 19, 2)}, {"w105", buttons(22, 21, 3, true)},
    {"w115", buttons(175, 16)}, {"w217", buttons(94, 18, 2, true)}, {"w213", buttons(16, 17, 2)},
    {"w206", buttons(13, 13, 2)}, {"w252", buttons(17, 14, 2)}, {"w253", buttons(10, 22, 2, true)},
    {"w247", buttons(22, 22, 2, true)}, {"w302", buttons(39, 20, 2, true)}, {"w243", buttons(216, 22)},
    {"w310", buttons(65, 22, 2)}, {"w119", buttons(68, 22, 2, true)}, {"w123", buttons(19, 104, 2, true)},
    {"b104_1", buttons(29, 28, 2)}, {"w111", buttons(17, 12, 2, true)}, {"w106", buttons(101, 25, 2)},
    {"w121", buttons(16, 23)}, {"w340", buttons(23, 23)}, {"w221", buttons(29, 29)},
    {"w296", buttons(16, 16)}, {"w250", buttons(20, 16)}, {"w215", buttons(9, 9)},
    {"w107", buttons(0, 0)}, {"w267", buttons(0, 0)}, {"w291", buttons(0, 0)}, {"w236", buttons(0, 0)},
    {"w332", buttons(0, 0)}, {"w326", buttons(0, 0)}, {"w353", buttons(0, 0)}, {"w306", buttons(0, 0)},
    {"w300", buttons(0, 0)}, {"w303", buttons(0, 0)}, {"w312", buttons(0, 0)}, {"w234", buttons(0, 0)},
    {"w276", buttons(0, 0)}, {"w279", buttons(0, 0)}, {"w283", buttons(0, 0)}, {"w281", buttons(0, 0)},
    // Picture sheets.
    {"w203", pictures(80, 80)}, {"w238", pictures(76, 64)}, {"w245", pictures(207, 143)},
    {"w314", pictures(68, 72)}, {"b104", pictures(68, 68)}, {"w282", pictures(29, 29)},
    {"w272", pictures(45, 39)}, {"w330", pictures(74, 51)}, {"w324", pictures(38, 38)},
    {"w251", pictures(48, 36)}, {"w297", pictures(0, 0)},
    // Strips and marks drawn whole.
    {"w205", panel()}, {"w346", panel()}, {"w338", panel()}, {"w207", panel()},
    {"w228", panel()}, {"w229", panel()}, {"w230", panel()}, {"w231", panel()}, {"w235", panel()},
    {"w278", panel()}, {"w284", panel()}, {"w311", panel()}, {"w309", panel()}, {"w308", panel()},
    {"w212", panel()}, {"b010", panel()}, {"w325", panel()}, {"w027", panel()},
    {"w319", panel()},
    // Region pictures under the area map's view.
    {"w360", map()}, {"w361", map()}, {"w342", map()}, {"w343", map()}, {"w333", map()},
    {"w335", map()}, {"w336", map()}, {"w334", map()}, {"w317", map()}, {"w318", map()},
    {"w315", map()}, {"w316", map()}, {"w242", map()}, {"w241", map()}, {"w240", map()},
    {"w223", map()}, {"w226", map()}, {"w222", map()}, {"w225", map()}, {"w224", map()},
    {"w219", map()}, {"w220", map()}, {"w214", map()}, {"w209", map()}, {"w210", map()},
};

}  // namespace

SkinStyle SkinStyles::of(std::string_view stem, ImageSize size) {
    // The first match wins, so a second row for the same stem would never be reached. A listed
    // stem ignores `size`.
    for (const StyleEntry& e : kStyles)
        if (stem == e.stem) return e.style;
    // Both limits must hold: 100 by 60 is a window, while 300 by 59 and the 64 by 64 of
    // SkinSizes::kDefault are panels.
    return size.width >= 100 && size.height >= 60 ? SkinStyle{} : panel();
}

}  // namespace tolvaren::kit
