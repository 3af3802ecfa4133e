#include "tools/kit/SkinLayout.h"

namespace tolvaren::kit {

namespace {

using K = MarkKind;

constexpr SkinMark face(const char* stem, int x, int y, int w, int h, const char* label,
                        const char* looks = "ip", bool down = false) {
    return {stem, K::Faces, x, y, w, h, label, looks, down};
}
constexpr SkinMark clear(const char* stem, int x, int y, int w, int h) { return {stem, K::Clear, x, y, w, h}; }
constexpr SkinMark plate(const char* stem, int x, int y, int w, int h) { return {stem, K::Panel, x, y, w, h}; }
constexpr SkinMark well(const char* stem, int x, int y, int w, int h) { return {stem, K::Well, x, y, w, h}; }
constexpr SkinMark title(const char* stem, int w, const char* label) { return {stem, K::Title, 4, 3, w - 8, 14, label}; }
constexpr SkinMark frame(const char* stem, int w, int h) { return {stem, K::Frame, 0, 0, w, h}; }
// A picture in each of its looks; the pictures of one name look alike on every skin.
constexpr SkinMark picture(const char* stem, int x, int y, int w, int h, const char* name,
                           const char* looks = "i") {
    return {stem, K::Picture, x, y, w, h, name, looks};
}
constexpr SkinMark check(const char* stem, int x, int y, int w, int h, const char* looks) {
    return {stem, K::Check, x, y, w, h, "", looks};
}
constexpr SkinMark land(const char* stem, int x, int y, int w, int h, const char* name) {
    return {stem, K::Land, x, y, w, h, name};
}
// A plate with no label of its own: a text of the window is written on it.
constexpr SkinMark strip(const char* stem, int x, int y, int w, int h) { return {stem, K::Title, x, y, w, h, ""}; }
constexpr SkinMark label(const char* stem, int x, int y, int w, int h, const char* text) {
    return {stem, K::Label, x, y, w, h, text};
}
// A side tab as its window shows it while another tab is chosen; the chosen one is drawn over
// it, lit, from the tab sheet.
constexpr SkinMark sideTab(const char* stem, int x, int y, int w, int h, const char* text) {
    return face(stem, x, y, w, h, text, "i");
}
// A 69 x 23 command face of the command sheet, idle beside held, by its sheet row.
constexpr SkinMark command(int row, const char* label) { return face("w102", 0, row, 69, 23, label); }
// A 49 x 18 face of the small button sheet, idle beside held, by its top.
constexpr SkinMark small(int top, const char* label) { return face("w101", 0, top, 49, 18, label); }
// A 39 x 18 face of the narrow button sheet, idle over held, by its left.
constexpr SkinMark narrow(int left, const char* label) { return face("w104", left, 0, 39, 18, label, "ip", true); }

// Places are those the windows give their parts, relative to the skin's top left; a bar's
// places are its screen places less its shown y.
constexpr SkinMark kMarks[] = {
    // The main menu bar, shown at y 471: its top band shows the game behind it, so that the HUD's
    // notice icons (10..102, 4..42), bonus icon (70, -1), timed icon 0 (700, -1) and quick icon
    // 0 (732, -1) are seen and reached over it. Plates rise out of the band under the two tall
    // switches and the quick slots.
    clear("w001", 0, 0, 800, 44),
    plate("w001", 0, 44, 800, 85),
    plate("w001", 104, 2, 45, 44), plate("w001", 315, 28, 170, 18), plate("w001", 651, 2, 47, 44),
    well("w001", 321, 34, 34, 34), well("w001", 362, 34, 34, 34), well("w001", 403, 34, 34, 34),
    well("w001", 444, 34, 34, 34),
    face("w001", 106, 6, 39, 52, "TOP", "i"), face("w001", 655, 6, 39, 52, "MINI", "i"),
    face("w001", 633, 63, 26, 26, "CHR", "i"), face("w001", 661, 63, 26, 26, "INV", "i"),
    face("w001", 689, 63, 26, 26, "MST", "i"), face("w001", 717, 63, 26, 26, "SKL", "i"),
    face("w001", 745, 63, 26, 26, "GLD", "i"), face("w001", 633, 96, 26, 26, "GDE", "i"),
    face("w001", 661, 96, 26, 26, "QST", "i"), face("w001", 689, 96, 26, 26, "MAP", "i"),
    face("w001", 717, 96, 25, 25, "BK", "i"), face("w001", 745, 96, 26, 26, "OPT", "i"),
    face("w001", 593, 46, 25, 25, "HLP", "i"), face("w001", 567, 46, 25, 25, "TAB", "i"),
    face("w001", 541, 46, 25, 25, "CH", "i"), face("w001", 275, 45, 26, 26, "ACT", "i"),
    face("w001", 233, 46, 25, 25, "DO", "i"), face("w001", 207, 46, 25, 25, "O0", "i"),
    face("w001", 181, 46, 25, 25, "O1", "i"), face("w001", 497, 45, 26, 26, "O4", "i"),
    face("w001", 176, 82, 19, 19, "WEB", "i"), face("w001", 176, 105, 19, 19, "SHP", "i"),
    face("w001", 607, 82, 19, 19, "WEB", "i"), face("w001", 607, 105, 19, 19, "WEB", "i"),
    well("w001", 55, 69, 92, 7), well("w001", 55, 90, 92, 7), well("w001", 55, 112, 92, 6),
    well("w001", 411, 82, 153, 9), well("w001", 238, 82, 151, 9),
    // The chat input line's text, from (229, 579), 56 bytes of 6 pixels at most.
    well("w001", 225, 104, 347, 17),
    // The compact bar, shown at y 495, likewise: its parts start 34 below its top (two pairs of
    // its buttons share a place: the guide book and the chat popup, the skill tree and the tab).
    clear("Sw001", 0, 0, 800, 30), plate("Sw001", 0, 30, 800, 75),
    well("Sw001", 321, 34, 34, 34), well("Sw001", 362, 34, 34, 34), well("Sw001", 403, 34, 34, 34),
    well("Sw001", 444, 34, 34, 34),
    face("Sw001", 18, 53, 39, 52, "TOP", "i"), face("Sw001", 745, 53, 39, 52, "FULL", "i"),
    face("Sw001", 275, 43, 26, 26, "ACT", "i"), face("Sw001", 497, 44, 26, 26, "O4", "i"),
    face("Sw001", 631, 78, 25, 25, "BK", "i"), face("Sw001", 657, 78, 25, 25, "SKL", "i"),
    face("Sw001", 683, 78, 25, 25, "HLP", "i"), face("Sw001", 145, 79, 25, 25, "DO", "i"),
    face("Sw001", 119, 79, 25, 25, "O0", "i"), face("Sw001", 93, 79, 25, 25, "O1", "i"),
    face("Sw001", 215, 50, 19, 19, "WEB", "i"), face("Sw001", 238, 50, 19, 19, "WEB", "i"),
    face("Sw001", 543, 50, 19, 19, "WEB", "i"), face("Sw001", 566, 50, 19, 19, "WEB", "i"),
    // The main bar's held faces.
    face("b101", 0, 0, 26, 26, "CHR", "p"), face("b101", 26, 0, 26, 26, "INV", "p"),
    face("b101", 52, 0, 26, 26, "MST", "p"), face("b101", 78, 0, 26, 26, "SKL", "p"),
    face("b101", 104, 0, 26, 26, "GLD", "p"), face("b101", 0, 26, 26, 26, "GDE", "p"),
    face("b101", 26, 26, 26, 26, "QST", "p"), face("b101", 52, 26, 26, 26, "MAP", "p"),
    face("b101", 78, 26, 26, 26, "BK", "p"), face("b101", 104, 26, 26, 26, "OPT", "p"),
    face("Sw001bt", 0, 0, 38, 51, "TOP", "p"), face("Sw001bt", 39, 0, 38, 51, "MINI", "p"),
    face("b103", 0, 0, 26, 26, "ACT", "p"), face("b103", 26, 0, 26, 26, "O4", "p"),
    face("b102", 0, 25, 25, 25, "O1", "p"), face("b102", 25, 25, 25, 25, "O0", "p"),
    face("b102", 50, 25, 25, 25, "DO", "p"),
    face("b100", 0, 0, 25, 25, "CH", "p"), face("b100", 25, 0, 25, 25, "TAB", "p"),
    face("b100", 50, 0, 25, 25, "HLP", "p"),
    // The command sheet: the NPC pages, the options window and the request dialogs.
    command(0, "Talk"), command(23, "Shop"), command(46, "Make"), command(69, "Back"),
    command(92, "Guide"), command(115, "Save"), command(138, "Exit"), command(161, "Close"),
    command(184, "Repair"), command(207, "Info"), command(344, "Make"), command(368, "Make"),
    command(391, "Storage"), command(574, "Guild"), command(690, "Accept"),
    command(713, "Refuse"), command(736, "Service"), command(759, "Pet"), command(782, "Pet"),
    command(805, "Request"), command(828, "Travel"), command(851, "Quest"), command(874, "OK"),
    command(897, "Trade"), command(920, "Recipe"), command(1012, "Skills"), command(1035, "Offers"),
    command(1058, "Travel"), command(1080, "Service"), command(1103, "Service"),
    // The small and narrow answer sheets every dialog draws its OK and Cancel from.
    small(0, "OK"), small(18, "Cancel"), small(72, "Close"), small(108, "Back"), small(252, "Yes"),
    narrow(0, "OK"), narrow(39, "Edit"), narrow(78, "Cancel"), narrow(117, "Accept"),
    narrow(156, "Refuse"), narrow(195, "Rename"),
    // The guide topic menu's six topic faces, by their tops.
    face("w106", 0, 0, 101, 25, "Topic one"), face("w106", 0, 25, 101, 25, "Topic four"),
    face("w106", 0, 50, 101, 25, "Topic three"), face("w106", 0, 75, 101, 25, "Topic two"),
    face("w106", 0, 100, 101, 25, "Topic five"), face("w106", 0, 125, 101, 25, "Topic six"),
    // The amount dialog's number frame, under its caption and over nothing else: the arrows, then
    // the number's well; their held looks.
    face("w208", 4, 1, 16, 9, "+", "i"), face("w208", 4, 13, 16, 9, "-", "i"), well("w208", 22, 1, 76, 24),
    face("w113", 0, 0, 18, 9, "+", "p"), face("w113", 0, 12, 18, 10, "-", "p"),
    // The inventory's worn slots and its bag's four visible rows of five cells.
    well("w014", 119, 26, 29, 30), well("w014", 79, 67, 29, 30), well("w014", 119, 67, 29, 30),
    well("w014", 159, 67, 29, 30), well("w014", 39, 107, 29, 30), well("w014", 79, 107, 29, 30),
    well("w014", 119, 107, 29, 30), well("w014", 159, 107, 29, 30), well("w014", 198, 107, 29, 30),
    well("w014", 119, 147, 29, 30),
    well("w014", 38, 193, 32, 32), well("w014", 73, 193, 32, 32), well("w014", 108, 193, 32, 32),
    well("w014", 143, 193, 32, 32), well("w014", 178, 193, 32, 32), well("w014", 38, 228, 32, 32),
    well("w014", 73, 228, 32, 32), well("w014", 108, 228, 32, 32), well("w014", 143, 228, 32, 32),
    well("w014", 178, 228, 32, 32), well("w014", 38, 263, 32, 32), well("w014", 73, 263, 32, 32),
    well("w014", 108, 263, 32, 32), well("w014", 143, 263, 32, 32), well("w014", 178, 263, 32, 32),
    well("w014", 38, 298, 32, 32), well("w014", 73, 298, 32, 32), well("w014", 108, 298, 32, 32),
    well("w014", 143, 298, 32, 32), well("w014", 178, 298, 32, 32),
    // The NPC shop's 24 goods cells, four to a row, and its tabs (the storage's page tabs below them).
    well("w004", 32, 56, 32, 32), well("w004", 71, 56, 32, 32), well("w004", 110, 56, 32, 32),
    well("w004", 149, 56, 32, 32), well("w004", 32, 94, 32, 32), well("w004", 71, 94, 32, 32),
    well("w004", 110, 94, 32, 32), well("w004", 149, 94, 32, 32), well("w004", 32, 132, 32, 32),
    well("w004", 71, 132, 32, 32), well("w004", 110, 132, 32, 32), well("w004", 149, 132, 32, 32),
    well("w004", 32, 170, 32, 32), well("w004", 71, 170, 32, 32), well("w004", 110, 170, 32, 32),
    well("w004", 149, 170, 32, 32), well("w004", 32, 208, 32, 32), well("w004", 71, 208, 32, 32),
    well("w004", 110, 208, 32, 32), well("w004", 149, 208, 32, 32), well("w004", 32, 246, 32, 32),
    well("w004", 71, 246, 32, 32), well("w004", 110, 246, 32, 32), well("w004", 149, 246, 32, 32),
    face("w103", 0, 0, 55, 24, "Buy"), face("w103", 0, 24, 55, 24, "Sell"),
    face("w103", 0, 48, 55, 24, "Page 1"),
    face("w103", 0, 72, 55, 24, "Page 2"),
    // The travel windows draw only their held cells: the skin shows OK, Cancel and the arrows.
    face("w237", 93, 329, 49, 18, "OK", "i"), face("w237", 145, 329, 49, 18, "Cancel", "i"),
    face("w237", 27, 247, 34, 34, "<", "i"), face("w237", 171, 247, 34, 34, ">", "i"),
    face("w249", 92, 160, 48, 18, "OK", "i"), face("w249", 145, 160, 48, 18, "Cancel", "i"),
    face("w249", 27, 78, 34, 34, "<", "i"), face("w249", 171, 78, 34, 34, ">", "i"),
    face("w109", 0, 0, 34, 34, "<", "p"), face("w109", 34, 0, 34, 34, ">", "p"),
    // The standard painter's other sheets and the inventory's own buttons.
    // (w258's held cells are one column narrower than its idle ones.)
    face("w264", 0, 0, 65, 21, "Close"), face("w258", 0, 0, 92, 24, "Open", "i"),
    face("w258", 92, 0, 91, 24, "Open", "p"),
    face("w258", 0, 25, 92, 24, "Close", "i"), face("w258", 92, 25, 91, 24, "Close", "p"),
    face("w258", 0, 50, 92, 24, "Mode", "i"), face("w258", 92, 50, 91, 24, "Mode", "p"),
    face("w265", 0, 0, 25, 15, "<", "p"), face("w265", 25, 0, 25, 15, ">", "p"),
    face("w120", 28, 0, 14, 14, "X", "i"), face("w111", 0, 0, 17, 12, "$", "p"),
    face("w111", 0, 12, 17, 12, "$", "p"),
    face("w257", 0, 0, 62, 18, "Stall"), face("w257", 0, 54, 62, 18, "Premium"),
    face("w014", 42, 373, 100, 18, "Recipes", "i"), face("w290", 0, 0, 100, 18, "Recipes", "p"),
    face("w014", 212, 353, 19, 36, "X", "i"),
    // The character window's raise buttons (idle, lit, held, stacked) and its class button.
    face("w105", 0, 0, 22, 21, "+", "ihp", true), face("w108", 0, 0, 62, 19, "Class"),
    // The guild windows' page tabs, idle over held.
    face("w119", 0, 0, 68, 22, "Guild", "ip", true), face("w119", 68, 0, 68, 22, "Members", "ip", true),
    face("w119", 136, 0, 68, 22, "Notice", "ip", true),
    // The storage's 24 cells, its money and special buttons; the locked marks over the storage's
    // grid and the inventory's worn slots, outlines with their word, so the items stay in sight.
    well("w016", 32, 56, 32, 32), well("w016", 71, 56, 32, 32), well("w016", 110, 56, 32, 32),
    well("w016", 149, 56, 32, 32), well("w016", 32, 94, 32, 32), well("w016", 71, 94, 32, 32),
    well("w016", 110, 94, 32, 32), well("w016", 149, 94, 32, 32), well("w016", 32, 132, 32, 32),
    well("w016", 71, 132, 32, 32), well("w016", 110, 132, 32, 32), well("w016", 149, 132, 32, 32),
    well("w016", 32, 170, 32, 32), well("w016", 71, 170, 32, 32), well("w016", 110, 170, 32, 32),
    well("w016", 149, 170, 32, 32), well("w016", 32, 208, 32, 32), well("w016", 71, 208, 32, 32),
    well("w016", 110, 208, 32, 32), well("w016", 149, 208, 32, 32), well("w016", 32, 246, 32, 32),
    well("w016", 71, 246, 32, 32), well("w016", 110, 246, 32, 32), well("w016", 149, 246, 32, 32),
    face("w114", 0, 0, 50, 12, "Money"), face("w114", 0, 12, 50, 12, "Special"),
    frame("w016_1", 178, 236), {"w016_1", K::Title, 59, 2, 60, 12, "Locked"},
    frame("w014_1", 200, 166), {"w014_1", K::Title, 70, 2, 60, 12, "Locked"},
    // The HUD's notice icons: the guide notices' shared blink face, the page and the entry notice,
    // and the event notice's two faces.
    face("w272", 0, 0, 45, 38, "New", "i"), face("w272", 45, 0, 45, 38, "Page", "i"),
    face("w272", 90, 0, 45, 38, "Tip", "i"), face("w272", 0, 39, 45, 44, "Event", "h"),
    face("w272", 45, 39, 45, 44, "Event", "i"),
    // Selection frames and the front mark: outlines that leave what they mark in sight.
    frame("w207", 88, 14), frame("w234", 33, 36), frame("w283", 44, 44), frame("w284", 202, 44),
    frame("w326", 42, 42), frame("w306", 27, 34), frame("w346", 393, 29),
    // Title strips of the windows players meet first.
    title("w004", 248, "Shop"), title("w005", 248, "Trade"), title("w009", 248, "Guide"),
    title("w008", 248, "Guide"), title("w010", 248, "Mastery"), title("w013", 257, "Options"),
    title("w014", 257, "Inventory"), title("w015", 248, "Production"), title("w016", 248, "Storage"),
    title("w017", 248, "Character"), title("w018", 248, "Guide"), title("w019", 257, "Talk"),
    title("w019_1", 257, "Talk"), title("w021", 248, "Combine"), title("w024", 248, "Guild"),
    title("w025", 248, "Guild"), title("w028", 257, "Pet"), title("w237", 248, "Travel"),
    title("w239", 248, "Quests"), title("w254", 248, "Stall"), title("w256", 248, "Buy"),
    title("w270", 248, "Guide book"), title("w273", 248, "Skills"), title("w275", 248, "Skill points"),
    title("w287", 490, "Recipes"), title("w307", 252, "Services"), title("w320", 244, "Pet"),
    title("w323", 248, "Training"), title("w339", 257, "Event"), title("w269", 320, "Help"),
    title("w026", 248, "Production"), title("w233", 256, "Repair"),
    // The character window's player page: each row's caption left of the well its value is
    // written in (the gauges right-aligned at 85, the pools and totals centred at 88, the right
    // column centred at 182, the level lines at 161); the raise buttons stand at 119.
    well("w017", 14, 20, 210, 82),
    label("w017", 9, 112, 38, 12, "HP"), well("w017", 49, 109, 69, 17),
    label("w017", 9, 133, 38, 12, "MP"), well("w017", 49, 130, 69, 17),
    label("w017", 9, 154, 38, 12, "SP"), well("w017", 49, 151, 69, 17),
    label("w017", 9, 176, 38, 12, "Free"), well("w017", 58, 173, 60, 17),
    label("w017", 9, 199, 38, 12, "Power"), well("w017", 58, 196, 60, 17),
    label("w017", 9, 220, 38, 12, "Guard"), well("w017", 58, 217, 60, 17),
    label("w017", 9, 241, 38, 12, "Mind"), well("w017", 58, 238, 60, 17),
    label("w017", 9, 263, 38, 12, "Free"), well("w017", 58, 260, 60, 17),
    label("w017", 150, 128, 64, 10, "Extra"), well("w017", 150, 139, 64, 17),
    label("w017", 150, 174, 64, 10, "Attack"), well("w017", 150, 185, 64, 17),
    label("w017", 150, 220, 64, 10, "Defence"), well("w017", 150, 231, 64, 17),
    label("w017", 14, 287, 90, 12, "Level"), well("w017", 108, 284, 106, 17),
    label("w017", 14, 309, 90, 12, "Standing"), well("w017", 108, 306, 106, 17),
    // Its companion pages' panels, by their own tops: the name and experience (at 14, 16), companion
    // A's right column (152, 108), companion B's values and four cells (14, 108), the level and
    // gauges (14, 282), and the player's class panel (14, 282).
    label("w228", 4, 28, 26, 12, "Name"), label("w228", 4, 56, 34, 10, "EXP"), well("w228", 40, 57, 149, 7),
    label("w231", 4, 66, 72, 10, "Attack"), well("w231", 4, 77, 72, 17),
    label("w231", 4, 112, 72, 10, "Defence"), well("w231", 4, 123, 72, 17),
    label("w229", 136, 21, 64, 10, "HP"), well("w229", 136, 31, 64, 17),
    label("w229", 136, 67, 64, 10, "Stamina"), well("w229", 136, 77, 64, 17),
    label("w229", 136, 113, 64, 10, "Standing"), well("w229", 136, 123, 64, 17),
    well("w229", 33, 53, 32, 32), well("w229", 72, 53, 32, 32), well("w229", 33, 91, 32, 32),
    well("w229", 72, 91, 32, 32),
    label("w230", 4, 10, 44, 12, "Level"), well("w230", 50, 7, 94, 17),
    face("w230", 146, 5, 25, 25, "Off", "i"),
    well("w230", 26, 31, 94, 12), label("w230", 124, 31, 90, 12, "Vitality"),
    well("w230", 26, 47, 94, 12), label("w230", 124, 47, 90, 12, "Stamina"),
    label("w235", 150, 5, 64, 10, "Class"), well("w235", 36, 11, 31, 31), well("w235", 70, 24, 102, 17),
    // The side tabs and the sheet their chosen look is cut from: the character window's and the
    // repair page's owners, the inventory's and the companion equipment's strips (always lit),
    // the quest and guide pages' three, the storage's two.
    sideTab("w017", 229, 8, 17, 104, "Self"), sideTab("w017", 229, 112, 17, 104, "Pet A"),
    sideTab("w017", 229, 216, 17, 104, "Pet B"),
    sideTab("w233", 229, 8, 17, 104, "Self"), sideTab("w233", 229, 112, 17, 104, "Pet A"),
    sideTab("w239", 229, 8, 17, 104, "Quest"), sideTab("w239", 229, 112, 17, 104, "List"),
    sideTab("w239", 229, 216, 17, 104, "Guide"),
    sideTab("w018", 229, 8, 17, 104, "Quest"), sideTab("w018", 229, 112, 17, 104, "List"),
    sideTab("w018", 229, 216, 17, 104, "Guide"),
    sideTab("w016", 228, 8, 19, 103, "Box 1"), sideTab("w016", 228, 112, 19, 103, "Box 2"),
    face("w123", 0, 0, 19, 104, "Self", "h"), face("w123", 19, 0, 19, 104, "Pet A", "h"),
    face("w123", 38, 0, 19, 104, "Pet B", "h"), face("w123", 57, 0, 19, 104, "Bag", "h"),
    face("w123", 76, 0, 19, 104, "Pet", "h"),
    face("w123", 0, 104, 18, 103, "Quest", "h"), face("w123", 19, 104, 18, 103, "List", "h"),
    face("w123", 38, 104, 18, 103, "Guide", "h"), face("w123", 56, 104, 19, 103, "Box 1", "h"),
    face("w123", 75, 104, 19, 103, "Box 2", "h"),
    // The mastery window: its two page buttons under the title, the four slot buttons on the slot
    // strip (at 32, 64; the chosen slot's strip row lights its face), the four columns of ten level
    // cells, the close button whose held look comes from w302; the second page (drawn whole over
    // the first) with its eight gauge tracks and close button.
    face("w010", 43, 21, 86, 13, "Masteries", "i"), face("w010", 145, 21, 86, 13, "Gauges", "i"),
    well("w010", 37, 99, 47, 210), well("w010", 91, 99, 47, 210), well("w010", 146, 99, 47, 210),
    well("w010", 199, 99, 44, 210), face("w010", 169, 376, 39, 20, "Close", "i"),
    face("w302", 0, 0, 39, 20, "Close", "p"),
    // Its level marks: learned (an outline, the level's name stays in sight) and assigned to the
    // chosen slot (lit).
    {"w110", K::Frame, 0, 0, 41, 16}, face("w110", 0, 16, 41, 16, "", "h"),
    face("w243", 8, 1, 39, 19, "Slot 1", "h"), face("w243", 57, 1, 39, 19, "Slot 2", "i"),
    face("w243", 106, 1, 39, 19, "Slot 3", "i"),
    face("w243", 155, 1, 39, 19, "Slot 4", "i"), face("w243", 8, 23, 39, 19, "Slot 1", "i"),
    face("w243", 57, 23, 39, 19, "Slot 2", "h"),
    face("w243", 106, 23, 39, 19, "Slot 3", "i"), face("w243", 155, 23, 39, 19, "Slot 4", "i"),
    face("w243", 8, 45, 39, 19, "Slot 1", "i"),
    face("w243", 57, 45, 39, 19, "Slot 2", "i"), face("w243", 106, 45, 39, 19, "Slot 3", "h"),
    face("w243", 155, 45, 39, 19, "Slot 4", "i"),
    face("w243", 8, 67, 39, 19, "Slot 1", "i"), face("w243", 57, 67, 39, 19, "Slot 2", "i"),
    face("w243", 106, 67, 39, 19, "Slot 3", "i"),
    face("w243", 155, 67, 39, 19, "Slot 4", "h"),
    title("w299", 275, "Gauges"), face("w299", 185, 375, 39, 20, "Close", "i"),
    well("w299", 52, 82, 191, 8), well("w299", 52, 114, 191, 8), well("w299", 52, 146, 191, 8),
    well("w299", 52, 178, 191, 8),
    well("w299", 52, 210, 191, 8), well("w299", 52, 242, 191, 8), well("w299", 52, 274, 191, 8),
    well("w299", 52, 306, 191, 8),
    // The trade window: the partner's three rows of four cells and one's own, the money and the
    // premium buttons (their held looks come from w111), the money and premium lines, right-aligned
    // at 135, beside them and the partner's above his cells' end.
    well("w005", 46, 46, 32, 32), well("w005", 81, 46, 32, 32), well("w005", 116, 46, 32, 32),
    well("w005", 151, 46, 32, 32),
    well("w005", 46, 81, 32, 32), well("w005", 81, 81, 32, 32), well("w005", 116, 81, 32, 32),
    well("w005", 151, 81, 32, 32),
    well("w005", 46, 116, 32, 32), well("w005", 81, 116, 32, 32), well("w005", 116, 116, 32, 32),
    well("w005", 151, 116, 32, 32),
    well("w005", 46, 227, 32, 32), well("w005", 81, 227, 32, 32), well("w005", 116, 227, 32, 32),
    well("w005", 151, 227, 32, 32),
    well("w005", 46, 262, 32, 32), well("w005", 81, 262, 32, 32), well("w005", 116, 262, 32, 32),
    well("w005", 151, 262, 32, 32),
    well("w005", 46, 297, 32, 32), well("w005", 81, 297, 32, 32), well("w005", 116, 297, 32, 32),
    well("w005", 151, 297, 32, 32),
    face("w005", 46, 354, 17, 12, "$", "i"), face("w005", 46, 334, 17, 12, "$", "i"),
    well("w005", 66, 352, 74, 16), well("w005", 66, 332, 74, 16), well("w005", 66, 171, 74, 16),
    well("w005", 66, 151, 74, 16),
    // The party window: a well for each member row (its number and name at 70), the mode buttons
    // shown without a party, the group list, Create and Close buttons (their held looks from the
    // party sheet and w101); the party sheet's leader face, lit mode marks and held group list
    // face; the member action face and its held look.
    well("w350", 58, 55, 112, 18), well("w350", 58, 74, 112, 18), well("w350", 58, 93, 112, 18),
    well("w350", 58, 112, 112, 18),
    well("w350", 58, 131, 112, 18), well("w350", 58, 150, 112, 18), well("w350", 58, 169, 112, 18),
    well("w350", 58, 188, 112, 18),
    face("w350", 60, 237, 50, 21, "Mode 1", "i"), face("w350", 118, 237, 50, 21, "Mode 2", "i"),
    face("w350", 22, 269, 65, 17, "Groups", "i"), face("w350", 93, 269, 48, 17, "Create", "i"),
    face("w350", 146, 269, 48, 17, "Close", "i"),
    face("party", 248, 0, 38, 17, "Lead", "i"), face("party", 248, 58, 50, 18, "Mode 1", "h"),
    face("party", 248, 102, 50, 21, "Mode 2", "h"), face("party", 248, 235, 65, 17, "Groups", "p"),
    face("w104", 234, 0, 38, 17, "Act", "i"), face("w104", 234, 18, 39, 19, "Act", "p"),
    // The guild windows: the guild's two names centred at 146, the page tabs (the chosen one is
    // drawn over from w119), the well of the notice and member list (its bar at 192); the leader's
    // window holds the same a row lower.
    label("w025", 12, 64, 44, 12, "Guild"), well("w025", 60, 61, 172, 18), well("w025", 60, 86, 172, 18),
    face("w025", 23, 142, 68, 22, "Notice", "i"), face("w025", 93, 142, 68, 22, "Members", "i"),
    well("w025", 26, 168, 200, 178),
    label("w024", 12, 64, 44, 12, "Guild"), well("w024", 60, 61, 172, 18), well("w024", 60, 86, 172, 18),
    face("w024", 23, 166, 68, 22, "Notice", "i"), face("w024", 93, 166, 68, 22, "Members", "i"),
    well("w024", 26, 218, 200, 142),
    // The combination window: the plate its title is cut from (53, 116; drawn again at 92, 25) under
    // the result's name, the result cell, the three visible rows of five cells, the OK and Close
    // buttons (their held looks come from w101).
    {"w021", K::Title, 53, 116, 73, 13, ""}, well("w021", 115, 67, 34, 34),
    well("w021", 36, 157, 32, 32), well("w021", 71, 157, 32, 32), well("w021", 106, 157, 32, 32),
    well("w021", 141, 157, 32, 32), well("w021", 176, 157, 32, 32),
    well("w021", 36, 192, 32, 32), well("w021", 71, 192, 32, 32), well("w021", 106, 192, 32, 32),
    well("w021", 141, 192, 32, 32), well("w021", 176, 192, 32, 32),
    well("w021", 36, 227, 32, 32), well("w021", 71, 227, 32, 32), well("w021", 106, 227, 32, 32),
    well("w021", 141, 227, 32, 32), well("w021", 176, 227, 32, 32),
    face("w021", 132, 330, 49, 18, "OK", "i"), face("w021", 187, 330, 49, 18, "Close", "i"),
    // The production skins: the well under the product's icon (in its 79 x 79 button), the recipe
    // arrows and the Make button, whose held looks come from w109 and w104 (OK); the short skin's
    // Make sits under the product, the tall skin's by its Close, above the ingredient list's well.
    well("w015", 99, 87, 35, 35), face("w015", 27, 90, 34, 34, "<", "i"),
    face("w015", 171, 90, 34, 34, ">", "i"),
    face("w015", 70, 174, 39, 18, "OK", "i"),
    well("w026", 99, 87, 35, 35), face("w026", 27, 90, 34, 34, "<", "i"),
    face("w026", 171, 90, 34, 34, ">", "i"),
    face("w026", 102, 329, 39, 18, "OK", "i"),
    well("w026", 24, 168, 190, 148),
    // The repair skin: the ten worn cells, the bag row of five and its bar's well, Repair one and
    // Repair all (held from w101's row 216).
    well("w233", 103, 26, 29, 30), well("w233", 63, 67, 29, 30), well("w233", 103, 67, 29, 30),
    well("w233", 143, 67, 29, 30), well("w233", 23, 107, 29, 30),
    well("w233", 63, 107, 29, 30), well("w233", 103, 107, 29, 30), well("w233", 143, 107, 29, 30),
    well("w233", 182, 107, 29, 30), well("w233", 103, 147, 29, 30),
    well("w233", 22, 194, 29, 30), well("w233", 57, 194, 29, 30), well("w233", 92, 194, 29, 30),
    well("w233", 127, 194, 29, 30), well("w233", 162, 194, 29, 30),
    face("w233", 146, 270, 49, 18, "Repair", "i"), face("w233", 146, 317, 49, 18, "All", "i"),
    small(216, "Repair"),
    // The options window: its two sliders' arrows and bars' wells, its two check boxes (the mark
    // comes from w112), each with its caption; the four commands are drawn whole from w102.
    label("w013", 12, 64, 52, 13, "Sound"), face("w013", 66, 64, 26, 13, "-", "i"),
    well("w013", 92, 65, 86, 12),
    face("w013", 179, 64, 25, 13, "+", "i"),
    label("w013", 12, 95, 52, 13, "Music"), face("w013", 66, 95, 26, 13, "-", "i"),
    well("w013", 92, 96, 86, 12),
    face("w013", 179, 95, 25, 13, "+", "i"),
    label("w013", 40, 48, 60, 12, "Show A"), well("w013", 102, 46, 17, 17),
    label("w013", 40, 80, 60, 12, "Show B"), well("w013", 102, 78, 17, 17),
    // The keypad's digit sheet (cell d shows digit d + 1, the last 0), its Clear key and the
    // keypad skin's Clear place, whose held look alone is drawn.
    face("w294", 0, 0, 29, 24, "1"), face("w294", 0, 24, 29, 24, "2"), face("w294", 0, 48, 29, 24, "3"),
    face("w294", 0, 72, 29, 24, "4"),
    face("w294", 0, 96, 29, 24, "5"), face("w294", 0, 120, 29, 24, "6"), face("w294", 0, 144, 29, 24, "7"),
    face("w294", 0, 168, 29, 24, "8"),
    face("w294", 0, 192, 29, 24, "9"), face("w294", 0, 216, 29, 24, "0"),
    face("w295", 0, 0, 60, 24, "Clear"), face("w293", 73, 155, 60, 24, "Clear", "i"),
    face("w292", 73, 155, 60, 24, "Clear", "i"), well("w293", 178, 124, 80, 20),
    well("w292", 178, 124, 80, 20),
    // The companion equipment window: its ten worn slots, placed as the inventory's, and its carried
    // row of five.
    well("w028", 119, 26, 29, 30), well("w028", 79, 67, 29, 30), well("w028", 119, 67, 29, 30),
    well("w028", 159, 67, 29, 30), well("w028", 39, 107, 29, 30),
    well("w028", 79, 107, 29, 30), well("w028", 119, 107, 29, 30), well("w028", 159, 107, 29, 30),
    well("w028", 198, 107, 29, 30), well("w028", 119, 147, 29, 30),
    well("w028", 38, 193, 32, 32), well("w028", 73, 193, 32, 32), well("w028", 108, 193, 32, 32),
    well("w028", 143, 193, 32, 32), well("w028", 178, 193, 32, 32),
    // The companion status window: its rename button (the rename frame w321 is laid over it while
    // renaming) and the name's well, the gauge lines' wells (centred at 133), the level and HP
    // wells (centred at 66), the two trained values' (at 162..176), its five cells and its Close,
    // whose held look comes from w302.
    face("w320", 27, 21, 42, 19, "Rename", "i"), well("w320", 76, 20, 126, 20), well("w320", 60, 55, 146, 16),
    well("w320", 60, 75, 146, 16), well("w320", 60, 212, 146, 16),
    well("w320", 24, 128, 84, 17), well("w320", 24, 174, 84, 17), well("w320", 136, 128, 64, 17),
    well("w320", 136, 174, 64, 17), label("w320", 24, 117, 84, 10, "Level"),
    label("w320", 24, 163, 84, 10, "HP"),
    well("w320", 32, 239, 32, 32), well("w320", 67, 239, 32, 32), well("w320", 102, 239, 32, 32),
    well("w320", 137, 239, 32, 32), well("w320", 172, 239, 32, 32),
    face("w320", 150, 290, 42, 23, "Close", "i"),
    // The companion training window: its two page tabs (the second never opens), its Lower, Learn
    // and Close buttons along the bottom, whose held looks come from w325 and w302.
    face("w323", 46, 22, 84, 14, "Training", "i"), face("w323", 145, 22, 84, 14, "Page 2", "d"),
    face("w323", 34, 385, 60, 20, "Lower", "i"), face("w323", 124, 385, 39, 20, "Learn", "i"),
    face("w323", 194, 385, 39, 20, "Close", "i"), face("w325", 0, 20, 60, 20, "Lower", "p"),
    face("w302", 0, 20, 39, 20, "Learn", "p"),
    // The shop purchase window's four visible rows, each a well with its item cell (the prices are
    // written at 172, the bar stands at 198), and its two balances right-aligned at 203.
    well("w256", 38, 101, 158, 46), well("w256", 45, 107, 32, 32),
    well("w256", 38, 159, 158, 46), well("w256", 45, 165, 32, 32),
    well("w256", 38, 217, 158, 46), well("w256", 45, 223, 32, 32),
    well("w256", 38, 275, 158, 46), well("w256", 45, 281, 32, 32),
    label("w256", 24, 327, 70, 12, "Premium"), well("w256", 98, 324, 110, 17),
    label("w256", 24, 347, 70, 12, "Money"), well("w256", 98, 344, 110, 17),
    // The personal shop's advert field, its four rows with their cells, laid out as the purchase
    // window's a page lower.
    well("w254", 48, 70, 130, 62),
    well("w254", 38, 209, 158, 46), well("w254", 45, 215, 32, 32),
    well("w254", 38, 267, 158, 46), well("w254", 45, 273, 32, 32),
    well("w254", 38, 325, 158, 46), well("w254", 45, 331, 32, 32),
    well("w254", 38, 383, 158, 46), well("w254", 45, 389, 32, 32),
    // The chat name list: the well its names are listed in, 14 to a row from (30, 19).
    well("w022", 26, 17, 104, 138),
    // The choice dialogs draw only their buttons' held looks: the idle ones are on their skins.
    face("w348", 54, 162, 65, 22, "OK", "i"), face("w348", 178, 164, 39, 20, "Cancel", "i"),
    face("w352", 45, 126, 65, 22, "OK", "i"), face("w352", 130, 126, 65, 22, "Cancel", "i"),
    face("w354", 30, 213, 65, 22, "OK", "i"), face("w354", 104, 213, 65, 22, "Cancel", "i"),
    face("w313", 34, 224, 49, 18, "OK", "i"), face("w313", 108, 224, 49, 18, "Cancel", "i"),
    face("w310", 0, 0, 65, 22, "OK"), face("w264", 0, 22, 65, 22, "OK"),
    // Its price buttons draw nothing until held (from w111): their idle faces are on the skin.
    face("w254", 83, 233, 17, 12, "$", "i"), face("w254", 83, 290, 17, 12, "$", "i"),
    face("w254", 83, 347, 17, 12, "$", "i"), face("w254", 83, 404, 17, 12, "$", "i"),
    // The skill point window: its four page tabs (the chosen one lit from w277, drawn at 31, 24),
    // six rows of 200 x 44, the Learn and Close buttons whose held looks come from w280 and w281.
    face("w275", 34, 26, 50, 20, "Page 1", "h"), face("w275", 84, 26, 50, 20, "Page 2", "i"),
    face("w275", 136, 26, 50, 20, "Page 3", "i"), face("w275", 186, 26, 50, 20, "Page 4", "i"),
    well("w275", 37, 59, 200, 44), well("w275", 37, 107, 200, 44), well("w275", 37, 155, 200, 44),
    well("w275", 37, 203, 200, 44), well("w275", 37, 251, 200, 44), well("w275", 37, 299, 200, 44),
    face("w275", 27, 385, 63, 23, "Learn", "i"), face("w275", 213, 385, 42, 23, "Close", "i"),
    face("w280", 0, 0, 63, 23, "Learn", "p"), face("w281", 0, 0, 42, 23, "Close", "p"),
    // Its tab strip as each later page lights it (the first page's look is the skin's own).
    face("w277", 3, 2, 50, 20, "Page 1", "i"), face("w277", 53, 2, 50, 20, "Page 2", "h"),
    face("w277", 105, 2, 50, 20, "Page 3", "i"),
    face("w277", 155, 2, 50, 20, "Page 4", "i"), face("w277", 3, 25, 50, 20, "Page 1", "i"),
    face("w277", 53, 25, 50, 20, "Page 2", "i"),
    face("w277", 105, 25, 50, 20, "Page 3", "h"), face("w277", 155, 25, 50, 20, "Page 4", "i"),
    face("w277", 3, 48, 50, 20, "Page 1", "i"),
    face("w277", 53, 48, 50, 20, "Page 2", "i"), face("w277", 105, 48, 50, 20, "Page 3", "i"),
    face("w277", 155, 48, 50, 20, "Page 4", "h"),
    // The guide book's page arrows draw nothing until held: their idle faces are on the skin.
    face("w270", 62, 332, 23, 15, "<", "i"), face("w270", 87, 332, 23, 15, ">", "i"),
    // The timed event's four direction buttons, and the sheet of their host-lit and held looks
    // (up, left, down, right from the left).
    face("w339", 161, 93, 23, 23, "Up", "i"), face("w339", 161, 157, 23, 23, "Dn", "i"),
    face("w339", 145, 125, 23, 23, "<", "i"), face("w339", 178, 125, 23, 23, ">", "i"),
    face("w340", 0, 0, 22, 22, "Up", "h"), face("w340", 23, 0, 22, 22, "<", "h"),
    face("w340", 46, 0, 22, 22, "Dn", "h"),
    face("w340", 69, 0, 22, 22, ">", "h"), face("w340", 0, 23, 22, 23, "Up", "p"),
    face("w340", 23, 23, 22, 22, "<", "p"),
    face("w340", 46, 23, 22, 22, "Dn", "p"), face("w340", 69, 23, 22, 22, ">", "p"),
    // The recipe book: its seven category buttons (the chosen one lit from w288, drawn 8 to their
    // left), the tree's well (its list at 110, 78, its bar at 314) and the search button's cells.
    face("w287", 22, 70, 73, 30, "Weapons", "i"), face("w287", 22, 105, 73, 30, "Set 2", "i"),
    face("w287", 22, 140, 73, 30, "Armour", "i"),
    face("w287", 22, 175, 73, 30, "Set 4", "i"), face("w287", 22, 210, 73, 30, "Set 5", "i"),
    face("w287", 22, 245, 73, 30, "Set 6", "i"),
    face("w287", 22, 280, 73, 30, "Combine", "i"),
    face("w288", 0, 0, 86, 31, "Weapons", "h"), face("w288", 0, 31, 86, 31, "Set 2", "h"),
    face("w288", 0, 62, 86, 31, "Armour", "h"),
    face("w288", 0, 93, 86, 31, "Set 4", "h"), face("w288", 0, 124, 86, 31, "Set 5", "h"),
    face("w288", 0, 155, 86, 31, "Set 6", "h"),
    face("w288", 0, 186, 86, 31, "Combine", "h"),
    well("w287", 104, 72, 222, 208), face("w289", 0, 0, 38, 20, "Find"),
    // The group list: its nine rows (the chosen one framed by w346), its page arrows and Join,
    // whose idle looks are the skin's; Create, Stop and the greyed looks come from w264, each held
    // look a column to the right of its idle one.
    well("w345", 22, 72, 393, 29), well("w345", 22, 101, 393, 29), well("w345", 22, 130, 393, 29),
    well("w345", 22, 159, 393, 29), well("w345", 22, 188, 393, 29), well("w345", 22, 217, 393, 29),
    well("w345", 22, 246, 393, 29), well("w345", 22, 275, 393, 29), well("w345", 22, 304, 393, 29),
    face("w345", 130, 31, 27, 19, "<", "i"), face("w345", 156, 31, 27, 19, ">", "i"),
    face("w345", 229, 341, 65, 22, "Join", "i"),
    face("w264", 0, 44, 65, 22, "Create", "i"), face("w264", 66, 44, 65, 22, "Create", "p"),
    face("w264", 0, 66, 65, 22, "Create", "i"), face("w264", 66, 66, 65, 22, "Create", "p"),
    face("w264", 130, 66, 65, 22, "Create", "d"), face("w264", 66, 88, 65, 22, "Join", "p"),
    face("w264", 131, 88, 65, 22, "Join", "d"), face("w264", 0, 110, 65, 22, "Stop", "i"),
    face("w264", 66, 110, 65, 22, "Stop", "p"),
    // The ranking's ten rows and its page arrows, drawn only while held.
    well("w349", 22, 72, 393, 29), well("w349", 22, 101, 393, 29), well("w349", 22, 130, 393, 29),
    well("w349", 22, 159, 393, 29), well("w349", 22, 188, 393, 29), well("w349", 22, 217, 393, 29),
    well("w349", 22, 246, 393, 29), well("w349", 22, 275, 393, 29), well("w349", 22, 304, 393, 29),
    well("w349", 22, 333, 393, 29),
    face("w349", 36, 31, 27, 19, "<", "i"), face("w349", 61, 31, 27, 19, ">", "i"),
    // The quest window's list and details areas (their bars at 199); the guide pages' picture, page
    // arrows (drawn only while held) and text well (its bar at 198).
    well("w239", 21, 50, 192, 106), well("w239", 21, 168, 192, 155),
    well("w018", 79, 28, 69, 69), face("w018", 25, 48, 34, 34, "<", "i"),
    face("w018", 172, 48, 34, 34, ">", "i"),
    well("w018", 22, 128, 192, 188),
    // The help window's topic tree, listed from (50, 52) under its own title, its bar at 290.
    well("w269", 44, 44, 262, 124),
    // The companion frames: the portrait's well, the equipment and switch buttons (held, and lit
    // while on, from b102, which also holds the character window's switch and flag looks).
    well("w027", 3, 3, 48, 50), face("w027", 54, 3, 25, 25, "Open", "i"),
    face("w027", 54, 28, 25, 25, "Off", "i"),
    face("b102", 25, 50, 25, 25, "On", "h"), face("b102", 50, 50, 25, 25, "Open", "p"),
    face("b102", 0, 50, 25, 25, "On", "h"),
    face("b102", 0, 75, 25, 25, "Flag", "h"), face("b102", 25, 75, 25, 25, "Train", "p"),
    // Companion frame C: its gauges' well, its status, training and switch buttons (their held and
    // lit looks lie inside the 25 x 25 ones of b102).
    well("w319", 3, 3, 74, 50), face("w319", 4, 57, 21, 21, "Stat", "i"),
    face("w319", 29, 57, 21, 21, "Train", "i"),
    face("w319", 54, 57, 21, 21, "Off", "i"),
    // The quiz's four answer rows, each with its box at 40 and its text from 78.
    well("w355", 36, 174, 270, 22), well("w355", 36, 198, 270, 22),
    well("w355", 36, 222, 270, 22), well("w355", 36, 246, 270, 22),
    // The skill tree's three backgrounds, one a tab: the tabs with their own lit, Learn and Use
    // (the common tab's Use in Learn's place) and Close, all drawn only while held, from w280 and
    // w281.
    face("w273", 34, 24, 59, 13, "Class", "h"), face("w273", 116, 24, 59, 13, "Common", "i"),
    face("w273", 177, 24, 59, 13, "Cross", "i"),
    face("w273", 27, 384, 63, 23, "Learn", "i"), face("w273", 92, 384, 63, 23, "Use", "i"),
    face("w273", 212, 384, 42, 23, "Close", "i"),
    face("w274", 34, 24, 59, 13, "Class", "i"), face("w274", 116, 24, 59, 13, "Common", "h"),
    face("w274", 177, 24, 59, 13, "Cross", "i"),
    face("w274", 27, 384, 63, 23, "Use", "i"), face("w274", 212, 384, 42, 23, "Close", "i"),
    face("w331", 34, 24, 59, 13, "Class", "i"), face("w331", 116, 24, 59, 13, "Common", "i"),
    face("w331", 177, 24, 59, 13, "Cross", "h"),
    face("w331", 27, 384, 63, 23, "Learn", "i"), face("w331", 92, 384, 63, 23, "Use", "i"),
    face("w331", 212, 384, 42, 23, "Close", "i"),
    face("w280", 0, 23, 63, 23, "Learn", "p"), face("w280", 0, 46, 63, 23, "Use", "p"),
    // The host choice window: the eight gauge positions in the order the gauge windows show
    // them, OK and Close, all drawn only while held (from w305's top row, w310 and w302); the
    // attribute dialog shows the same gauges idle from w305's lower row.
    title("w304", 262, "Gauges"),
    face("w304", 19, 25, 28, 37, "Flame", "i"), face("w304", 47, 25, 28, 37, "Wind", "i"),
    face("w304", 75, 25, 28, 37, "Water", "i"), face("w304", 103, 25, 28, 37, "Shadow", "i"),
    face("w304", 131, 25, 28, 37, "Light", "i"), face("w304", 159, 25, 28, 37, "Stone", "i"),
    face("w304", 187, 25, 28, 37, "Storm", "i"), face("w304", 215, 25, 28, 37, "Frost", "i"),
    face("w304", 54, 119, 65, 22, "OK", "i"), face("w304", 178, 121, 39, 20, "Close", "i"),
    face("w305", 0, 0, 28, 37, "Flame", "pi", true), face("w305", 28, 0, 28, 37, "Wind", "pi", true),
    face("w305", 56, 0, 28, 37, "Water", "pi", true), face("w305", 84, 0, 28, 37, "Shadow", "pi", true),
    face("w305", 112, 0, 28, 37, "Light", "pi", true), face("w305", 140, 0, 28, 37, "Stone", "pi", true),
    face("w305", 168, 0, 28, 37, "Storm", "pi", true), face("w305", 196, 0, 28, 37, "Frost", "pi", true),
    // The named notice dialog: OK and Close (held from w101) and the well under the name.
    title("w248", 230, "Notice"), well("w248", 51, 105, 128, 20),
    face("w248", 67, 206, 48, 18, "OK", "i"), face("w248", 121, 206, 48, 18, "Close", "i"),
    // The service offer window: its six level rows, Buy and Close (held from w310 and w302);
    // the marks over a row (held, buyable, owned) are outlines with their word in a corner, so the
    // row's text stays in sight.
    well("w307", 22, 48, 200, 44), well("w307", 22, 96, 200, 44), well("w307", 22, 144, 200, 44),
    well("w307", 22, 192, 200, 44), well("w307", 22, 240, 200, 44), well("w307", 22, 288, 200, 44),
    face("w307", 54, 367, 63, 23, "Buy", "i"), face("w307", 182, 367, 42, 23, "Close", "i"),
    frame("w308", 200, 44), frame("w309", 200, 44),
    {"w309", K::Title, 150, 3, 46, 10, "Buy"}, frame("w311", 200, 44),
    {"w311", K::Title, 150, 3, 46, 10, "Owned"},
    // The two-choice dialog: its two pictures, idle on the skin, held and chosen from w314.
    title("w313", 200, "Choose"), well("w313", 16, 55, 160, 80), picture("w313", 26, 59, 67, 71, "Form A"),
    label("w313", 104, 88, 68, 12, "Form A"),
    well("w313", 16, 136, 160, 80), picture("w313", 26, 140, 67, 71, "Form B"),
    label("w313", 104, 169, 68, 12, "Form B"),
    picture("w314", 0, 0, 67, 71, "Form A", "p"), picture("w314", 68, 0, 67, 71, "Form A", "h"),
    picture("w314", 0, 72, 67, 71, "Form B", "p"), picture("w314", 68, 72, 67, 71, "Form B", "h"),
    // The list board: its page arrows and page list button, drawn only while held (from w265 and
    // w266), the page and count wells, the column heads and the nine rows.
    title("w263", 360, "Board"),
    face("w263", 98, 38, 27, 19, "<", "i"), face("w263", 123, 38, 27, 19, ">", "i"),
    well("w263", 186, 37, 28, 18), face("w263", 215, 40, 14, 15, "V", "i"), well("w263", 235, 37, 28, 18),
    label("w263", 28, 64, 24, 10, "No"), label("w263", 80, 64, 40, 10, "Name"),
    label("w263", 152, 64, 40, 10, "Text"),
    well("w263", 25, 78, 320, 23), well("w263", 25, 107, 320, 23), well("w263", 25, 136, 320, 23),
    well("w263", 25, 165, 320, 23), well("w263", 25, 194, 320, 23), well("w263", 25, 223, 320, 23),
    well("w263", 25, 252, 320, 23), well("w263", 25, 281, 320, 23), well("w263", 25, 310, 320, 23),
    face("w266", 0, 0, 14, 15, "V", "p"),
    // The ranking's page list button (held from w266) between its page and count wells, and its
    // column heads; the group list's page wells and column heads.
    title("w349", 415, "Ranking"), well("w349", 101, 31, 24, 17), face("w349", 130, 33, 14, 15, "V", "i"),
    well("w349", 148, 31, 24, 17),
    label("w349", 30, 58, 30, 10, "Rank"), label("w349", 66, 58, 34, 10, "Value"),
    label("w349", 117, 58, 40, 10, "Name"),
    title("w345", 415, "Groups"), well("w345", 222, 31, 24, 17), well("w345", 270, 31, 24, 17),
    label("w345", 52, 58, 40, 10, "Name"), label("w345", 112, 58, 30, 10, "Size"),
    label("w345", 156, 58, 40, 10, "Level"), label("w345", 292, 58, 40, 10, "Title"),
    // The front plate the group list and the ranking show at their top edge while in front: a gold
    // outline above the page arrows (from y 31) on two posts, see-through between them.
    clear("w347", 0, 0, 64, 28), {"w347", K::Frame, 0, 0, 64, 14, "", "h"}, plate("w347", 0, 12, 4, 16),
    plate("w347", 60, 12, 4, 16),
    // The group creation dialog: its fields captioned, the two option boxes ticked (the box of the
    // option not chosen is covered with w112's empty box), OK and Cancel (held from w264).
    title("w344", 300, "New group"),
    label("w344", 12, 35, 64, 12, "Title"), well("w344", 79, 31, 196, 21),
    label("w344", 12, 74, 64, 12, "Level"), well("w344", 79, 70, 51, 21), label("w344", 135, 74, 10, 12, "-"),
    well("w344", 147, 70, 51, 21),
    label("w344", 12, 113, 64, 12, "Option"), check("w344", 111, 109, 20, 20, "h"),
    label("w344", 135, 113, 40, 12, "1"), check("w344", 196, 109, 20, 20, "h"),
    label("w344", 220, 113, 40, 12, "2"),
    label("w344", 12, 151, 64, 12, "Members"), well("w344", 79, 147, 25, 21),
    face("w344", 125, 181, 64, 20, "OK", "i"), face("w344", 201, 181, 64, 20, "Cancel", "i"),
    check("w112", 0, 17, 17, 17, "i"),
    // The guild leader's notice button, drawn from w104 only while the notice is edited.
    face("w024", 166, 202, 49, 18, "Write", "i"),
    // The stalls' picture over the scroll bar of a short list.
    picture("w286", 0, 0, 48, 224, "Stall"),
    // The production window's tab strips, one row per mode and chosen tab (lit), the tabs placed
    // as the window places their buttons; what lies right of a two-tab strip is see-through.
    clear("w115", 0, 0, 175, 208),
    face("w115", 0, 0, 65, 16, "Craft", "h"), face("w115", 67, 0, 55, 16, "Upgrade", "i"),
    face("w115", 123, 0, 51, 16, "Buy", "i"),
    face("w115", 0, 16, 55, 16, "Craft", "i"), face("w115", 56, 16, 66, 16, "Upgrade", "h"),
    face("w115", 123, 16, 51, 16, "Buy", "i"),
    face("w115", 0, 32, 55, 16, "Craft", "i"), face("w115", 56, 32, 51, 16, "Upgrade", "i"),
    face("w115", 108, 32, 66, 16, "Buy", "h"),
    face("w115", 0, 48, 65, 16, "Set 1", "h"), face("w115", 67, 48, 55, 16, "Set 2", "i"),
    face("w115", 123, 48, 51, 16, "Dye", "i"),
    face("w115", 0, 64, 55, 16, "Set 1", "i"), face("w115", 56, 64, 66, 16, "Set 2", "h"),
    face("w115", 123, 64, 51, 16, "Dye", "i"),
    face("w115", 0, 80, 55, 16, "Set 1", "i"), face("w115", 56, 80, 51, 16, "Set 2", "i"),
    face("w115", 108, 80, 66, 16, "Dye", "h"),
    face("w115", 0, 97, 65, 16, "Weapon", "h"), face("w115", 67, 97, 55, 16, "Upgrade", "i"),
    face("w115", 123, 97, 51, 16, "Class", "i"),
    face("w115", 0, 113, 55, 16, "Weapon", "i"), face("w115", 56, 113, 66, 16, "Upgrade", "h"),
    face("w115", 123, 113, 51, 16, "Class", "i"),
    face("w115", 0, 129, 55, 16, "Weapon", "i"), face("w115", 56, 129, 51, 16, "Upgrade", "i"),
    face("w115", 108, 129, 66, 16, "Class", "h"),
    face("w115", 0, 145, 65, 16, "Upgrade", "h"), face("w115", 67, 145, 55, 16, "Class", "i"),
    face("w115", 0, 161, 55, 16, "Upgrade", "i"), face("w115", 56, 161, 66, 16, "Class", "h"),
    face("w115", 0, 177, 65, 16, "Set 1", "h"), face("w115", 67, 177, 55, 16, "Set 2", "i"),
    face("w115", 0, 193, 55, 15, "Set 1", "i"), face("w115", 56, 193, 66, 15, "Set 2", "h"),
    // The countdown: the wells its label (centred at 46) and its time (centred at 94) are
    // written in.
    well("w338", 14, 4, 62, 18), well("w338", 78, 4, 32, 18),
    // The destination map: the well under its map (drawn at 18, 46); the ten maps; the points'
    // rest and lit marks.
    title("w246", 243, "Map"), well("w246", 16, 44, 211, 147),
    land("w245", 0, 0, 207, 143, "Hill gate"), land("w245", 0, 143, 207, 143, "North pier"),
    land("w245", 0, 286, 207, 143, "Square"), land("w245", 0, 429, 207, 143, "Crater"),
    land("w245", 0, 572, 207, 143, "Fort"), land("w245", 0, 715, 207, 143, "Ice gate"),
    land("w245", 0, 858, 207, 143, "Oasis"), land("w245", 0, 1001, 207, 143, "Lone shrine"),
    land("w245", 0, 1144, 207, 143, "Ridge"), land("w245", 0, 1287, 207, 143, "Upper deck"),
    face("w247", 0, 0, 22, 22, "+", "ih", true),
    // The NPC sub-pages: the command faces the guild, name and stall pages use, their small
    // answer faces (by top and height), the name field's back, the guild feature page's title
    // plate (the guide topic page writes its heading on it too) and the talk page's text frame with
    // the bar's column the page lists cut from it.
    command(253, "Found"), command(276, "Members"), command(299, "Leave"), command(413, "Apply"),
    command(436, "List A"), command(459, "List B"), command(482, "Choices"), command(505, "Goods"),
    command(528, "Goods B"), command(551, "Goods A"), command(597, "Choice A"), command(620, "Choice B"),
    command(643, "Choice C"), command(667, "Rename"), command(943, "Stall"), command(966, "Premium"),
    command(989, "Unstall"),
    face("w101", 0, 126, 49, 17, "Request"), face("w101", 0, 143, 49, 18, "War"),
    face("w101", 0, 162, 49, 17, "Peace"), face("w101", 0, 180, 49, 17, "Small"),
    face("w101", 0, 198, 49, 18, "Large"), small(234, "Other"),
    well("w217", 0, 0, 94, 18), strip("w008", 64, 29, 91, 23),
    well("w204", 0, 0, 183, 156), face("w204", 183, 0, 14, 15, "", "i"), well("w204", 183, 15, 14, 126),
    face("w204", 183, 141, 14, 15, "", "i"),
};

}  // namespace

std::span<const SkinMark> SkinLayout::marks() { return kMarks; }

int SkinLayout::cellCount(const SkinMark& m) {
    const bool looked = m.kind == MarkKind::Faces || m.kind == MarkKind::Picture || m.kind == MarkKind::Check;
    return looked ? static_cast<int>(std::string_view(m.looks).size()) : 1;
}

std::vector<SkinMark> SkinLayout::marksOf(std::string_view stem) {
    std::vector<SkinMark> out;
    for (const SkinMark& m : kMarks)
        if (stem == m.stem) out.push_back(m);
    return out;
}

}  // namespace tolvaren::kit
