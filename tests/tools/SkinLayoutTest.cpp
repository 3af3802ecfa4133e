// The skins as the windows use them: the main bar leaves the HUD's places over it see-through,
// each button cell carries its own label, the sheets hold every cell the windows cut, selection
// frames mark without hiding and the icon sheet tells kinds of items apart.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/kit/IconArt.h"
#include "tools/kit/ItemIconTags.h"
#include "tools/kit/SkinLayout.h"
#include "tools/kit/SkinSet.h"
#include "tools/kit/SkinStyles.h"

namespace tolvaren::kit {
namespace {

Picture skin(const char* stem) { return SkinSet::paintSkin(stem, SkinSizes::sizeOf(stem)); }

std::vector<Rgb> cellOf(const Picture& p, int x, int y, int w, int h) {
    std::vector<Rgb> out;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) out.push_back(p.at(xx, yy));
    return out;
}

int inkPixels(const std::vector<Rgb>& cell, Rgb face) {
    int n = 0;
    for (const Rgb& c : cell) n += c == face ? 0 : 1;
    return n;
}

TEST(SkinLayout, BarsAreSeeThroughWhereHudItemsSitOverThem) {
    struct Item {
        const char* name;
        int x, y, w, h;  // on the screen
    };
    const Item items[] = {
        {"page notice", 10, 475, 44, 38}, {"entry notice", 58, 475, 44, 38}, {"event notice", 59, 475, 44, 38},
        {"bonus icon", 70, 470, 29, 29},  {"timed icon 0", 700, 470, 29, 29}, {"quick icon 0", 732, 470, 29, 29},
    };
    struct Bar {
        const char* stem;
        int shownY;
    };
    for (const Bar& b : {Bar{"w001", 471}, Bar{"Sw001", 495}}) {
        const Picture bar = skin(b.stem);
        for (const Item& item : items) {
            SCOPED_TRACE(std::string(b.stem) + " " + item.name);
            int solid = 0;
            for (int y = std::max(item.y, b.shownY); y < item.y + item.h; ++y)
                for (int x = item.x; x < item.x + item.w; ++x)
                    solid += bar.at(x, y - b.shownY) == kMagenta ? 0 : 1;
            EXPECT_EQ(solid, 0);
        }
    }
    // The main bar's own parts stay solid: a quick slot, the character button, the gauges' row.
    const Picture bar = skin("w001");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{338, 40}, {646, 76}, {100, 72}, {400, 120}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_NE(bar.at(x, y), kMagenta);
    }
}

// The faces a window tells apart by their labels differ; each face has its label's ink in it,
// and its held look differs from its idle one.
TEST(SkinLayout, ButtonCellsCarryTheirLabels) {
    struct Group {
        const char* stem;
        int w, h;
        bool down;
        std::vector<std::pair<int, int>> cells;  // idle cells, by their left and top
    };
    const Group groups[] = {
        {"w102", 69, 23, false, {{0, 0}, {0, 23}, {0, 69}, {0, 161}, {0, 828}, {0, 851}, {0, 874}}},
        {"w101", 49, 18, false, {{0, 0}, {0, 18}, {0, 72}, {0, 108}, {0, 252}}},
        {"w104", 39, 18, true, {{0, 0}, {78, 0}, {117, 0}, {156, 0}}},
        {"w106", 101, 25, false, {{0, 0}, {0, 25}, {0, 50}, {0, 75}, {0, 100}, {0, 125}}},
        // The keypad's ten digits.
        {"w294", 29, 24, false, {{0, 0}, {0, 24}, {0, 48}, {0, 72}, {0, 96}, {0, 120}, {0, 144}, {0, 168},
                                 {0, 192}, {0, 216}}},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.stem);
        const Picture p = skin(g.stem);
        std::set<std::vector<std::uint8_t>> seen;
        for (const auto& [x, y] : g.cells) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            const std::vector<Rgb> idle = cellOf(p, x, y, g.w, g.h);
            const std::vector<Rgb> held = g.down ? cellOf(p, x, y + g.h, g.w, g.h) : cellOf(p, x + g.w, y, g.w, g.h);
            EXPECT_NE(idle, held);
            // The face's middle row holds the label's ink beside the face colour.
            const Rgb face = p.at(x + 2, y + g.h / 2);
            EXPECT_GT(inkPixels(cellOf(p, x + 3, y + 3, g.w - 6, g.h - 6), face), 4);
            std::vector<std::uint8_t> bytes;
            for (const Rgb& c : idle) bytes.insert(bytes.end(), {c.r, c.g, c.b});
            EXPECT_TRUE(seen.insert(bytes).second) << "two faces look alike";
        }
    }
}

TEST(SkinLayout, SheetsHoldEveryCellTheWindowsCut) {
    // The guide topic menu cuts six faces of 101 x 25 with their held looks beside them.
    EXPECT_GE(SkinSizes::sizeOf("w106").width, 202);
    EXPECT_GE(SkinSizes::sizeOf("w106").height, 150);
    // The command sheet's last face ends at row 1126.
    EXPECT_GE(SkinSizes::sizeOf("w102").height, 1126);
    // The amount dialog's number frame, drawn at (20, 49), ends above its OK and Cancel (y 76).
    EXPECT_LE(49 + SkinSizes::sizeOf("w208").height, 76);
}

TEST(SkinLayout, SelectionFramesMarkWithoutHiding) {
    for (const char* stem : {"w207", "w234", "w283", "w284", "w326", "w306", "w346"}) {
        SCOPED_TRACE(stem);
        const ImageSize size = SkinSizes::sizeOf(stem);
        const Picture p = skin(stem);
        EXPECT_EQ(p.at(size.width / 2, size.height / 2), kMagenta);
        EXPECT_NE(p.at(size.width / 2, 0), kMagenta);
        EXPECT_NE(p.at(0, size.height / 2), kMagenta);
        EXPECT_NE(p.at(size.width - 1, size.height / 2), kMagenta);
    }
}

// A mark cut off by its skin's edge would be a face or a caption the window never shows whole.
TEST(SkinLayout, EveryMarkLiesInsideItsSkin) {
    for (const SkinMark& m : SkinLayout::marks()) {
        SCOPED_TRACE(std::string(m.stem) + " " + std::to_string(m.x) + "," + std::to_string(m.y));
        const ImageSize size = SkinSizes::sizeOf(m.stem);
        EXPECT_TRUE(SkinSizes::listed(m.stem));
        const int cells = SkinLayout::cellCount(m);
        const int w = m.down ? m.w : m.w * cells, h = m.down ? m.h * cells : m.h;
        EXPECT_GE(m.x, 0);
        EXPECT_GE(m.y, 0);
        EXPECT_LE(m.x + w, size.width);
        EXPECT_LE(m.y + h, size.height);
    }
}

// The character window's rows say what their values are, and its side tabs say whose page they
// open, in the window's idle look and on the tab sheet's lit one alike.
TEST(SkinLayout, StatRowsAndSideTabsAreCaptioned) {
    const Picture character = skin("w017");
    int captions = 0;
    for (const SkinMark& m : SkinLayout::marksOf("w017")) {
        if (m.kind != MarkKind::Label) continue;
        SCOPED_TRACE(m.label);
        ++captions;
        const Rgb panel = character.at(m.x + m.w - 1, m.y);
        EXPECT_GT(inkPixels(cellOf(character, m.x, m.y, m.w, m.h), panel), 4);
    }
    // Three gauges, the two pools, three totals, three values on the right, two level lines.
    EXPECT_EQ(captions, 13);

    const Picture sheet = skin("w123");
    struct Tab {
        int x, y;             // on the window
        int sheetX, sheetY;  // its lit look on the sheet
    };
    std::set<std::vector<std::uint8_t>> seen;
    for (const Tab& t : {Tab{229, 8, 0, 0}, Tab{229, 112, 19, 0}, Tab{229, 216, 38, 0}}) {
        SCOPED_TRACE(std::to_string(t.y));
        const std::vector<Rgb> idle = cellOf(character, t.x, t.y, 17, 104);
        const std::vector<Rgb> lit = cellOf(sheet, t.sheetX, t.sheetY, 17, 104);
        EXPECT_NE(idle, lit);
        EXPECT_GT(inkPixels(cellOf(character, t.x + 3, t.y + 3, 11, 98), character.at(t.x + 2, t.y + 2)), 20);
        EXPECT_GT(inkPixels(cellOf(sheet, t.sheetX + 3, t.sheetY + 3, 13, 98), sheet.at(t.sheetX + 2, t.sheetY + 2)), 20);
        std::vector<std::uint8_t> bytes;
        for (const Rgb& c : lit) bytes.insert(bytes.end(), {c.r, c.g, c.b});
        EXPECT_TRUE(seen.insert(bytes).second) << "two tabs look alike";
    }
}

// A cell a window cuts from a skin (a button's, an arrow's, a box's or a picture's), or the place
// on the window's own skin of a button it draws only while held: left, top, width, height.
struct Cut {
    const char* stem;
    int x, y, w, h;
};

struct WindowCuts {
    const char* window;
    std::vector<Cut> cuts;
};

// n cuts down a column, step apart.
std::vector<Cut> column(const char* stem, int x, int y, int step, int w, int h, int n) {
    std::vector<Cut> out;
    for (int k = 0; k < n; ++k) out.push_back({stem, x, y + step * k, w, h});
    return out;
}

// A face's idle cell and the held one beside it.
std::vector<Cut> pair(const char* stem, int x, int y, int w, int h) {
    return {{stem, x, y, w, h}, {stem, x + w, y, w, h}};
}

std::vector<Cut> joined(std::initializer_list<std::vector<Cut>> parts) {
    std::vector<Cut> out;
    for (const std::vector<Cut>& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

bool isFaceKind(MarkKind k) {
    return k == MarkKind::Faces || k == MarkKind::Well || k == MarkKind::Picture || k == MarkKind::Check ||
           k == MarkKind::Title || k == MarkKind::Land;
}

// Whether one cell of a layout row that paints a face holds the cut whole.
bool faceHolds(const Cut& c) {
    for (const SkinMark& m : SkinLayout::marksOf(c.stem)) {
        if (!isFaceKind(m.kind)) continue;
        for (int k = 0; k < SkinLayout::cellCount(m); ++k) {
            const int x = m.x + (m.down ? 0 : k * m.w), y = m.y + (m.down ? k * m.h : 0);
            if (c.x >= x && c.y >= y && c.x + c.w <= x + m.w && c.y + c.h <= y + m.h) return true;
        }
    }
    return false;
}

// The windows cut these cells; each has a row of its own in the layout table that gives it
// a face, and the skin shows it there rather than its plain look.
TEST(SkinLayout, EveryCellAWindowCutsFromASkinHasAFace) {
    const std::vector<WindowCuts> windows = {
        {"trade request", joined({pair("w101", 0, 0, 49, 18), pair("w101", 0, 18, 49, 18)})},
        {"host choice",
         joined({column("w304", 19, 25, 0, 28, 37, 1), column("w304", 47, 25, 0, 28, 37, 1),
                 column("w304", 75, 25, 0, 28, 37, 1), column("w304", 103, 25, 0, 28, 37, 1),
                 column("w304", 131, 25, 0, 28, 37, 1), column("w304", 159, 25, 0, 28, 37, 1),
                 column("w304", 187, 25, 0, 28, 37, 1), column("w304", 215, 25, 0, 28, 37, 1),
                 {{"w304", 54, 119, 65, 22}, {"w304", 178, 121, 39, 20}, {"w310", 65, 0, 65, 22},
                  {"w302", 0, 0, 39, 20}},
                 column("w305", 0, 0, 37, 28, 37, 2), column("w305", 28, 0, 37, 28, 37, 2),
                 column("w305", 56, 0, 37, 28, 37, 2), column("w305", 84, 0, 37, 28, 37, 2),
                 column("w305", 112, 0, 37, 28, 37, 2), column("w305", 140, 0, 37, 28, 37, 2),
                 column("w305", 168, 0, 37, 28, 37, 2), column("w305", 196, 0, 37, 28, 37, 2)})},
        {"named notice",
         {{"w248", 67, 206, 48, 18}, {"w248", 121, 206, 48, 18}, {"w101", 49, 0, 49, 18}, {"w101", 49, 72, 49, 18}}},
        {"service offer",
         joined({{{"w307", 54, 367, 63, 23}, {"w307", 182, 367, 42, 23}, {"w310", 65, 0, 65, 22},
                  {"w302", 0, 0, 39, 20}},
                 column("w307", 22, 48, 48, 200, 44, 6)})},
        {"two-choice",
         {{"w313", 16, 55, 160, 80}, {"w313", 16, 136, 160, 80}, {"w313", 34, 224, 49, 18},
          {"w313", 108, 224, 49, 18}, {"w314", 0, 0, 67, 71}, {"w314", 68, 0, 67, 71}, {"w314", 0, 72, 67, 71},
          {"w314", 68, 72, 67, 71}, {"w101", 49, 1, 49, 16}, {"w101", 49, 19, 49, 16}}},
        {"list board",
         joined({{{"w263", 98, 38, 27, 19}, {"w263", 123, 38, 27, 19}, {"w263", 215, 40, 14, 15},
                  {"w265", 0, 0, 25, 15}, {"w265", 25, 0, 25, 15}, {"w266", 0, 0, 14, 15}, {"w264", 0, 0, 65, 21},
                  {"w264", 65, 0, 64, 21}},
                 column("w263", 25, 78, 29, 320, 23, 9)})},
        {"ranking",
         joined({{{"w349", 36, 31, 27, 19}, {"w349", 61, 31, 27, 19}, {"w349", 130, 33, 14, 15},
                  {"w266", 0, 0, 14, 15}},
                 column("w349", 22, 72, 29, 393, 29, 10)})},
        {"group list",
         joined({{{"w345", 130, 31, 27, 19}, {"w345", 156, 31, 27, 19}, {"w345", 229, 341, 65, 22},
                  {"w264", 0, 44, 65, 22}, {"w264", 66, 44, 65, 22}, {"w264", 0, 66, 65, 22},
                  {"w264", 66, 66, 65, 22}, {"w264", 130, 66, 65, 22}, {"w264", 66, 88, 65, 22},
                  {"w264", 131, 88, 65, 22}, {"w264", 0, 110, 65, 22}, {"w264", 66, 110, 65, 22}},
                 column("w345", 22, 72, 29, 393, 29, 9)})},
        {"group creation",
         {{"w344", 125, 181, 64, 20}, {"w344", 201, 181, 64, 20}, {"w344", 79, 31, 196, 21},
          {"w344", 79, 70, 51, 21}, {"w344", 147, 70, 51, 21}, {"w344", 79, 147, 25, 21},
          {"w344", 111, 109, 20, 20}, {"w344", 196, 109, 20, 20}, {"w264", 66, 0, 63, 20},
          {"w264", 66, 22, 63, 20}, {"w112", 0, 17, 17, 17}}},
        {"guild leader",
         {{"w024", 166, 202, 49, 18}, {"w024", 23, 166, 68, 22}, {"w024", 93, 166, 68, 22},
          {"w104", 39, 0, 39, 18}, {"w104", 39, 19, 39, 17}, {"w119", 136, 23, 68, 21}, {"w119", 68, 23, 68, 21}}},
        {"stalls", {{"w286", 0, 0, 48, 224}}},
        {"production tab strips",
         {{"w115", 0, 0, 65, 16},    {"w115", 67, 0, 55, 16},   {"w115", 123, 0, 51, 16},
          {"w115", 0, 16, 55, 16},   {"w115", 56, 16, 66, 16},  {"w115", 123, 16, 51, 16},
          {"w115", 0, 32, 55, 16},   {"w115", 56, 32, 51, 16},  {"w115", 108, 32, 66, 16},
          {"w115", 0, 48, 65, 16},   {"w115", 67, 48, 55, 16},  {"w115", 123, 48, 51, 16},
          {"w115", 0, 64, 55, 16},   {"w115", 56, 64, 66, 16},  {"w115", 123, 64, 51, 16},
          {"w115", 0, 80, 55, 16},   {"w115", 56, 80, 51, 16},  {"w115", 108, 80, 66, 16},
          {"w115", 0, 97, 65, 16},   {"w115", 67, 97, 55, 16},  {"w115", 123, 97, 51, 16},
          {"w115", 0, 113, 55, 16},  {"w115", 56, 113, 66, 16}, {"w115", 123, 113, 51, 16},
          {"w115", 0, 129, 55, 16},  {"w115", 56, 129, 51, 16}, {"w115", 108, 129, 66, 16},
          {"w115", 0, 145, 65, 16},  {"w115", 67, 145, 55, 16}, {"w115", 0, 161, 55, 16},
          {"w115", 56, 161, 66, 16}, {"w115", 0, 177, 65, 16},  {"w115", 67, 177, 55, 16},
          {"w115", 0, 193, 55, 15},  {"w115", 56, 193, 66, 15}}},
        {"countdown", {{"w338", 14, 4, 62, 18}, {"w338", 78, 4, 32, 18}}},
        {"destination map",
         joined({column("w245", 0, 0, 143, 207, 143, 10), column("w247", 0, 0, 22, 22, 22, 2),
                 pair("w101", 0, 72, 49, 18)})},
        {"NPC sub-pages",
         joined({pair("w102", 0, 0, 69, 23), pair("w102", 0, 23, 69, 23), pair("w102", 0, 46, 69, 23),
                 pair("w102", 0, 69, 69, 23), pair("w102", 0, 161, 69, 23), pair("w102", 0, 184, 69, 23),
                 pair("w102", 0, 207, 69, 23), pair("w102", 0, 253, 69, 23), pair("w102", 0, 276, 69, 23),
                 pair("w102", 0, 299, 69, 23), pair("w102", 0, 344, 69, 23), pair("w102", 0, 368, 69, 23),
                 pair("w102", 0, 391, 69, 22), pair("w102", 0, 413, 69, 23), pair("w102", 0, 436, 69, 23),
                 pair("w102", 0, 459, 69, 23), pair("w102", 0, 482, 69, 23), pair("w102", 0, 505, 69, 23),
                 pair("w102", 0, 528, 69, 23), pair("w102", 0, 551, 69, 23), pair("w102", 0, 574, 69, 23),
                 pair("w102", 0, 597, 69, 23), pair("w102", 0, 620, 69, 23), pair("w102", 0, 643, 69, 23),
                 pair("w102", 0, 667, 69, 23), pair("w102", 0, 736, 69, 23), pair("w102", 0, 759, 69, 23),
                 pair("w102", 0, 782, 69, 23), pair("w102", 0, 805, 69, 23), pair("w102", 0, 828, 69, 23),
                 pair("w102", 0, 851, 69, 23), pair("w102", 0, 874, 69, 23), pair("w102", 0, 897, 69, 23),
                 pair("w102", 0, 920, 69, 23), pair("w102", 0, 943, 69, 23), pair("w102", 0, 966, 69, 23),
                 pair("w102", 0, 989, 69, 23), pair("w102", 0, 1012, 69, 23), pair("w102", 0, 1035, 69, 23),
                 pair("w102", 0, 1058, 69, 22), pair("w102", 0, 1080, 69, 23), pair("w102", 0, 1103, 69, 23),
                 pair("w101", 0, 0, 49, 18), pair("w101", 0, 72, 49, 18), pair("w101", 0, 126, 49, 17),
                 pair("w101", 0, 143, 49, 18), pair("w101", 0, 162, 49, 17), pair("w101", 0, 180, 49, 17),
                 pair("w101", 0, 198, 49, 18), pair("w101", 0, 234, 49, 18), pair("w101", 0, 252, 49, 18),
                 {{"w104", 0, 0, 39, 18}, {"w104", 0, 18, 39, 18}, {"w217", 0, 0, 94, 18},
                  {"w008", 64, 29, 91, 23}, {"w204", 0, 0, 183, 156}, {"w204", 183, 0, 14, 15},
                  {"w204", 183, 15, 14, 126}, {"w204", 183, 141, 14, 15}}})},
    };
    for (const WindowCuts& window : windows) {
        for (const Cut& c : window.cuts) {
            SCOPED_TRACE(std::string(window.window) + ": " + c.stem + " " + std::to_string(c.x) + "," +
                         std::to_string(c.y) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            EXPECT_TRUE(faceHolds(c)) << "no row of the layout gives this cell a face";
            const ImageSize size = SkinSizes::sizeOf(c.stem);
            const Picture painted = SkinSet::paintSkin(c.stem, size);
            const Picture plain = SkinSet::paintBase(c.stem, size);
            int changed = 0;
            for (int y = c.y; y < c.y + c.h; ++y)
                for (int x = c.x; x < c.x + c.w; ++x) changed += painted.at(x, y) == plain.at(x, y) ? 0 : 1;
            // A window's own skin or a panel shows its plain panel where it has no part; a sheet's
            // generic cells are faces already, and the layout's face tells itself by its label.
            const SkinKind kind = SkinStyles::of(c.stem, size).kind;
            if (kind == SkinKind::Window || kind == SkinKind::Bar || kind == SkinKind::Panel)
                EXPECT_GE(changed * 4, c.w * c.h * 3) << "the cell shows the skin's plain panel";
            else
                EXPECT_GE(changed * 20, c.w * c.h) << "the cell shows the sheet's unlabelled cell";
        }
    }
}

// A picture a window draws: the image (whole, or its cell of w x h) drawn at x, y of
// the window whose skin is given.
struct Placed {
    const char* window;
    const char* picture;
    int x, y;
    int w = 0, h = 0;  // 0: the whole image
};

TEST(SkinLayout, EveryPictureAWindowDrawsLiesInsideIt) {
    const Placed placed[] = {
        {"w254", "w286", 197, 188}, {"w256", "w286", 197, 80},     // the stalls' picture
        {"w345", "w347", 138, 0},   {"w349", "w347", 32, 0},       // the front plate
        {"w345", "w346", 22, 304},                                 // the last row's mark
        {"w349", "w266", 130, 33},  {"w263", "w266", 215, 40},     // the page lists' drop button
        {"w263", "w265", 123, 38, 25, 15}, {"w349", "w265", 61, 31, 25, 15},
        {"w307", "w308", 22, 288},  {"w307", "w309", 22, 288},  {"w307", "w311", 22, 288},
        {"w304", "w306", 216, 26, 27, 34}, {"w304", "w305", 215, 25, 28, 37},
        {"w313", "w314", 26, 59, 67, 71}, {"w313", "w314", 26, 140, 67, 71},
        {"w352", "w353", 161, 24, 35, 35},
        {"w246", "w245", 18, 46, 207, 143}, {"w246", "w247", 200, 119, 22, 22}, {"w246", "w247", 198, 61, 22, 22},
        {"w019", "w204", 18, 26}, {"w019", "w008", 71, 23, 91, 23}, {"w019", "w217", 69, 150, 94, 18},
        {"w015", "w115", 26, 15, 175, 16}, {"w026", "w115", 26, 15, 175, 16},
        {"w003", "w201", 38, 21, 46, 64}, {"w003", "w201", 22, 21, 46, 64}, {"w003", "w202", 48, 32},
        {"w003", "w202", 51, 66},
        // The front mark over the windows' titles.
        {"w248", "w207", 84, 3}, {"w246", "w207", 84, 3}, {"w254", "w207", 84, 3}, {"w256", "w207", 84, 3},
        {"w024", "w207", 80, 3}, {"w005", "w207", 80, 3}, {"w028", "w207", 100, 3},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(std::string(p.picture) + " in " + p.window + " at " + std::to_string(p.x) + "," +
                     std::to_string(p.y));
        const ImageSize window = SkinSizes::sizeOf(p.window);
        const ImageSize image = SkinSizes::sizeOf(p.picture);
        const int w = p.w > 0 ? p.w : image.width, h = p.h > 0 ? p.h : image.height;
        EXPECT_LE(p.x + w, window.width);
        EXPECT_LE(p.y + h, window.height);
    }
}

// While the group list and the ranking are in front they draw the front plate at their top edge;
// their page arrows, usable just then, stay in sight beside it.
TEST(SkinLayout, FrontPlateLeavesThePageArrowsInSight) {
    struct Window {
        const char* stem;
        int plateX;
        int leftArrowX, rightArrowX;  // at y 31, 27 x 19 each
    };
    const Picture plate = skin("w347");
    for (const Window& w : {Window{"w345", 138, 130, 156}, Window{"w349", 32, 36, 61}}) {
        SCOPED_TRACE(w.stem);
        int covered = 0, seen = 0;
        for (int arrowX : {w.leftArrowX, w.rightArrowX})
            for (int y = 31; y < 31 + 19; ++y)
                for (int x = arrowX; x < arrowX + 27; ++x) {
                    ++seen;
                    const int px = x - w.plateX;
                    const bool onPlate = px >= 0 && px < plate.width() && y < plate.height();
                    covered += onPlate && !(plate.at(px, y) == kMagenta) ? 1 : 0;
                }
        EXPECT_EQ(covered, 0) << "of " << seen << " arrow pixels";
    }
    // The plate shows: its edge is solid.
    EXPECT_NE(plate.at(plate.width() / 2, 0), kMagenta);
}

// Every shape differs from every other in its outline, not only in its colours.
TEST(SkinLayout, ItemKindsHaveShapesOfTheirOwn) {
    std::set<std::vector<bool>> outlines;
    const Rgb ground{0, 0, 0}, tone{120, 90, 200};
    for (int s = 0; s <= static_cast<int>(IconShape::Lump); ++s) {
        Picture p(29, 29, ground);
        IconArt::draw(p, 0, 0, 29, static_cast<IconShape>(s), tone);
        std::vector<bool> drawn;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 29; ++x) drawn.push_back(!(p.at(x, y) == ground));
        EXPECT_TRUE(outlines.insert(drawn).second) << "shape " << s;
    }
    // The icons follow the item table: item 1 is a sword shown as icon 1.
    EXPECT_EQ(ItemIconTags::tagOf(1), "ID_Sword");
    EXPECT_EQ(IconArt::shapeOf("ID_Sword"), IconShape::Sword);
    EXPECT_EQ(IconArt::shapeOf("ID_Potion"), IconShape::Potion);
    EXPECT_EQ(ItemIconTags::tagOf(100000), "");
}

}  // namespace
}  // namespace tolvaren::kit
