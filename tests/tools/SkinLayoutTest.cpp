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
        const int cells = m.kind == MarkKind::Faces ? static_cast<int>(std::string(m.looks).size()) : 1;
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
