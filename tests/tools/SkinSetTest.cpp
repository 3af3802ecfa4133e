// The generated skins: the slot table against an independently typed list, every file a BMP of
// its listed size, and the pictures usable by the windows (transparent pixels, icon cells).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/kit/GameFolder.h"
#include "tools/kit/SkinLayout.h"
#include "tools/kit/SkinSet.h"
#include "tools/kit/SkinStyles.h"

namespace tolvaren::kit {
namespace {

// The slot table as the image bank lists it: "slot name" or "first-last name-name" (counting down).
constexpr const char* kSlotList =
    "7 rz2\\item_all.bmp, 9 chat, 36 qe\\party.dat, 37-38 w341-w340, 39 w337, 40 w332, 41 w328, "
    "42 w325, 43 w321, 44 w314, 45-48 w311-w308, 49-50 w306-w305, 51 w312, 52-55 w303-w300, "
    "56-57 w295-w294, 58-61 w291-w288, 62-67 w281-w276, 68-69 w272-w271, 70-74 w268-w264, "
    "75-76 w258-w257, 77 b105, 78 b104_1, 79 w234, 80 w123, 81 b104, 82 Sw001bt, 83-86 w122-w119, "
    "87-101 w115-w101, 102-105 b103-b100, 106-107 w361-w360, 108-109 w347-w346, 110 w347, 111 w344, "
    "112 w201g, 113-114 w343-w342, 115-118 w336-w333, 119-120 w330-w329, 121 w326, 122 w324, "
    "123-126 w318-w315, 127-128 w297-w296, 129 w016_1, 130 w014_1, 131 w286, 132-134 w284-w282, "
    "135-136 w260-w259, 137-140 w253-w250, 141 w247, 142 w245, 143-146 w243-w240, 147 w244, "
    "148 w238, 149-150 w236-w235, 151-164 w232-w219, 166-171 w217-w212, 173-181 w210-w202, "
    "182 w201p, 183 w201, 184-188 b010-b006, 189 w349, 190 w350, 191 w348, 192 w352, 193 w353, "
    "194 w354, 195 w355, 196 w345, 197-198 w339-w338, 199 w331, 200 w327, 201 w323, "
    "202-203 w320-w319, 204 w313, 205 w307, 206 w304, 207-208 w299-w298, 209-210 w293-w292, "
    "211 w287, 212 w285, 213-215 w275-w273, 216-217 w270-w269, 218-220 w263-w261, "
    "221-223 w256-w254, 224-225 w249-w248, 226 w246, 227 w029, 228 w239, 229 w237, 230 w233, "
    "231-233 w028-w026, 234 Sw001, 235-240 w025-w020, 241 w019_1, 242-260 w019-w001";

std::map<int, std::string> expectedSlots() {
    std::map<int, std::string> out;
    std::stringstream list(kSlotList);
    std::string item;
    while (std::getline(list, item, ',')) {
        std::stringstream in(item);
        std::string slots, names;
        in >> slots >> names;
        const std::size_t dash = slots.find('-');
        const int first = std::stoi(slots.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(slots.substr(dash + 1));
        if (names.find('\\') != std::string::npos) {
            out[first] = names;
            continue;
        }
        if (first == last) {
            out[first] = "rz2\\" + names + ".vz";
            continue;
        }
        const std::string from = names.substr(0, names.find('-'));
        const std::string to = names.substr(names.find('-') + 1);
        const int a = std::stoi(from.substr(1)), b = std::stoi(to.substr(1));
        EXPECT_EQ(a - b, last - first) << item;
        for (int s = first; s <= last; ++s) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%c%03d", from[0], a - (s - first));
            out[s] = std::string("rz2\\") + buf + ".vz";
        }
    }
    return out;
}

struct BmpInfo {
    bool ok = false;
    int width = 0, height = 0, bits = 0;
};

BmpInfo readInfo(const std::vector<std::uint8_t>& b) {
    BmpInfo info;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return info;
    auto s32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t{b[at + 3]} << 24);
    };
    info = {true, s32(18), s32(22), b[28] | b[29] << 8};
    return info;
}

TEST(SkinTable, SlotsMatchTheImageBankList) {
    const std::map<int, std::string> expected = expectedSlots();
    ASSERT_EQ(expected.size(), 225u);
    std::map<int, std::string> actual;
    for (const SkinSlot& s : SkinTable::slots()) EXPECT_TRUE(actual.emplace(s.slot, s.gameName).second) << s.slot;
    EXPECT_EQ(actual, expected);
    for (int empty : {8, 10, 35, 165, 172, 261}) EXPECT_EQ(SkinTable::gameName(empty), "") << empty;
    EXPECT_EQ(SkinTable::gameName(110), "rz2\\w347.vz");
    EXPECT_EQ(SkinTable::gameName(260), "rz2\\w001.vz");
    EXPECT_EQ(SkinTable::gameName(82), "rz2\\Sw001bt.vz");
}

TEST(SkinSet, WritesOneFilePerNameAndTheRegionMaps) {
    std::set<std::string> expected;
    for (const auto& [slot, name] : expectedSlots()) expected.insert(SkinTable::filePath(name));
    EXPECT_EQ(expected.size(), 224u);  // w347 serves two slots
    for (const char* map : {"rz2/w244.vz", "rz2/w218.vz", "rz2/w211.vz"}) expected.insert(map);

    std::set<std::string> written;
    std::set<int> depths;
    for (const GeneratedFile& f : SkinSet::generate()) {
        SCOPED_TRACE(f.path);
        EXPECT_TRUE(written.insert(f.path).second);
        const BmpInfo info = readInfo(f.bytes);
        ASSERT_TRUE(info.ok);
        EXPECT_GT(info.width, 0);
        EXPECT_GT(info.height, 0) << "skins are stored bottom-up";
        depths.insert(info.bits);
        const ImageSize size = SkinSizes::sizeOf(SkinTable::stem(f.path));
        EXPECT_EQ(info.width, size.width);
        EXPECT_EQ(info.height, size.height);
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(depths, (std::set<int>{8, 24}));
}

TEST(SkinSet, SizesMeetTheCellsCutFromThem) {
    struct MinSize {
        const char* stem;
        int width, height;
        bool exact;
    };
    const MinSize table[] = {
        {"w101", 98, 270, false}, {"w104", 117, 36, false}, {"w264", 129, 21, false},
        {"w258", 183, 74, false}, {"w111", 17, 24, false},  {"w257", 125, 54, false},
        {"w120", 42, 14, false},  {"w265", 50, 15, false},  {"w107", 11, 13, true},
        {"w267", 11, 13, true},   {"w291", 11, 13, true},   {"w268", 24, 12, false},
        {"w204", 197, 156, false}, {"w236", 60, 30, false}, {"w113", 18, 22, false},
        {"w205", 111, 36, false}, {"w014", 70, 225, false}, {"chat", 480, 262, true},
        {"item_all", 493, 2380, false}, {"w261", 1, 210, false}, {"w006", 96, 73, false},
        {"w020", 119, 94, false}, {"w244", 400, 200, true}, {"w218", 400, 200, true},
        {"w211", 320, 160, true},
    };
    for (const MinSize& m : table) {
        SCOPED_TRACE(m.stem);
        const ImageSize s = SkinSizes::sizeOf(m.stem);
        if (m.exact) {
            EXPECT_EQ(s.width, m.width);
            EXPECT_EQ(s.height, m.height);
        } else {
            EXPECT_GE(s.width, m.width);
            EXPECT_GE(s.height, m.height);
        }
    }
    EXPECT_EQ(SkinSizes::sizeOf("item_all").width, 17 * 29);
}

TEST(SkinSet, SkinsHaveTransparentCornersAndOpaqueInsides) {
    for (const char* stem : {"w014", "w101", "w107", "Sw001bt", "party"}) {
        SCOPED_TRACE(stem);
        const ImageSize size = SkinSizes::sizeOf(stem);
        const Picture p = SkinSet::paintSkin(stem, size);
        EXPECT_EQ(p.at(0, 0), kMagenta);
        EXPECT_EQ(p.at(size.width - 1, size.height - 1), kMagenta);
        EXPECT_NE(p.at(size.width / 2, 2), kMagenta);
        EXPECT_NE(p.at(size.width / 2, size.height / 2 + size.height / 4), kMagenta);
    }
    EXPECT_NE(SkinSet::fillColour("w001"), SkinSet::fillColour("w002"));
}

// The colour key is where it always was, the four corners cut along their diagonal, and where the
// layout table leaves the window see-through (its clear areas, the insides of its selection
// frames, less what later rows paint over them); nowhere else. (The orbs' fillings and cover are
// round, shaped by their own painters; NumbersOverGaugeFillingsStayReadable and
// OrbCoverIsARingOverClearGlass read them.)
TEST(SkinSet, ColourKeyOnlyInTheCutCornersAndTheLayoutsClearAreas) {
    const std::vector<SkinSlot> slots(SkinTable::slots().begin(), SkinTable::slots().end());
    for (const SkinSlot& s : slots) {
        const std::string stem = SkinTable::stem(s.gameName);
        if (stem == "item_all" || stem == "chat") continue;
        const SkinKind kind = SkinStyles::of(stem, SkinSizes::sizeOf(stem)).kind;
        if (kind == SkinKind::OrbFill || kind == SkinKind::Orb) continue;
        SCOPED_TRACE(stem);
        const ImageSize size = SkinSizes::sizeOf(stem);
        const Picture p = SkinSet::paintSkin(stem, size);
        std::vector<char> keyed(static_cast<std::size_t>(size.width * size.height), 0);
        auto mark = [&](int x, int y, int w, int h, char v) {
            for (int yy = std::max(y, 0); yy < std::min(y + h, size.height); ++yy)
                for (int xx = std::max(x, 0); xx < std::min(x + w, size.width); ++xx)
                    keyed[static_cast<std::size_t>(yy * size.width + xx)] = v;
        };
        for (const SkinMark& m : SkinLayout::marksOf(stem)) {
            if (m.kind == MarkKind::Faces || m.kind == MarkKind::Picture || m.kind == MarkKind::Check) {
                const int cells = SkinLayout::cellCount(m);
                mark(m.x, m.y, m.down ? m.w : m.w * cells, m.down ? m.h * cells : m.h, 0);
            } else {
                mark(m.x, m.y, m.w, m.h, m.kind == MarkKind::Clear || m.kind == MarkKind::Frame ? 1 : 0);
                if (m.kind == MarkKind::Frame) {
                    mark(m.x, m.y, m.w, 2, 0);
                    mark(m.x, m.y + m.h - 2, m.w, 2, 0);
                    mark(m.x, m.y, 2, m.h, 0);
                    mark(m.x + m.w - 2, m.y, 2, m.h, 0);
                }
            }
        }
        const int cut = std::clamp(std::min(size.width, size.height) / 10, 1, 8);
        int wrong = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const int dx = std::min(x, size.width - 1 - x), dy = std::min(y, size.height - 1 - y);
                const bool corner = dy < cut && dx < cut - dy;
                const bool key = corner || keyed[static_cast<std::size_t>(y * size.width + x)] != 0;
                wrong += (p.at(x, y) == kMagenta) != key;
            }
        EXPECT_EQ(wrong, 0);
    }
}

int luma(Rgb c) { return c.r * 299 + c.g * 587 + c.b * 114; }

// Each skin reads as what it stands for: a window's title strip over a darker inner panel, the
// pressed face of a button darker than its normal one, a gauge's fill brighter than its trough;
// the name small in the bottom right corner, not across the middle. (The orbs' cover: see
// OrbCoverIsARingOverClearGlass.)
TEST(SkinSet, SkinsLookLikeTheirWindows) {
    struct Probe {
        const char* stem;
        int brightX, brightY;  // the lighter of two points
        int darkX, darkY;
    };
    const Probe table[] = {
        {"w014", 128, 8, 128, 200},   // title strip over the inner panel
        {"w006", 70, 6, 70, 40},      // a dialog's title strip
        {"w001", 2, 45, 400, 80},     // the bar's lit edge over its panel
        {"w102", 34, 3, 103, 3},      // command face, then its pressed variant to the right
        {"w104", 3, 3, 3, 21},        // face, its pressed variant below
        {"w106", 3, 3, 104, 3},
        {"w341", 90, 7, 90, 2},       // the time bar's fill under its trough
        {"w227", 70, 50, 20, 50},     // a column gauge's fill beside its trough
    };
    for (const Probe& t : table) {
        SCOPED_TRACE(t.stem);
        const Picture p = SkinSet::paintSkin(t.stem, SkinSizes::sizeOf(t.stem));
        EXPECT_GT(luma(p.at(t.brightX, t.brightY)), luma(p.at(t.darkX, t.darkY)));
    }
    // Around the middle of a large window nothing but the panel: no name across it. (The NPC
    // dialogue's wide skin has no parts of its own laid over its panel.)
    ASSERT_TRUE(SkinLayout::marksOf("w298").empty());
    const ImageSize size = SkinSizes::sizeOf("w298");
    const Picture bare = SkinSet::paintSkin("w298", size);
    const Rgb panel = bare.at(size.width / 2, size.height / 2);
    int marks = 0;
    for (int y = 40; y < size.height - 40; ++y)
        for (int x = 20; x < size.width - 20; ++x) marks += !(bare.at(x, y) == panel);
    EXPECT_EQ(marks, 0);
    // The name is in the bottom right corner: a pixel of another colour there.
    int named = 0;
    for (int y = size.height - 9; y < size.height - 2; ++y)
        for (int x = size.width - 30; x < size.width - 4; ++x)
            named += !(bare.at(x, y) == bare.at(size.width - 40, size.height - 5));
    EXPECT_GT(named, 0);
}

// The numbers drawn over the kit's gauge fillings, in their windows: the number's box (12 pixels
// high from its top, as wide as its widest value), the filling's cell drawn whole at its place,
// and whether that filling is queued after the number (the orbs' MP liquid, over the HP number).
// A filling on top leaves the box see-through; one below it differs from the number's colour
// wherever it is solid.
TEST(SkinSet, NumbersOverGaugeFillingsStayReadable) {
    struct Over {
        const char* what;
        const char* filling;
        int cellX, cellY, cellW, cellH;
        int atX, atY;
        int boxX, boxY, boxW;
        Rgb colour;
        bool fillingOnTop;
    };
    constexpr Rgb kOrbNumber{0xF8, 0xD8, 0x48}, kBlue{0x00, 0x84, 0xFF}, kGreen{0x21, 0xE8, 0x00};
    std::vector<Over> table;
    for (const char* orbs : {"w201", "w201p"}) {
        // HP "65535" centred at (65, 31), MP centred at (42, 65); HP at (38, 21), MP at (22, 21).
        table.push_back({"HP number under the MP liquid", orbs, 46, 0, 46, 64, 22, 21, 50, 31, 30, kOrbNumber, true});
        table.push_back({"HP number on the HP liquid", orbs, 0, 0, 46, 64, 38, 21, 50, 31, 30, kOrbNumber, false});
        table.push_back({"MP number on the MP liquid", orbs, 46, 0, 46, 64, 22, 21, 27, 65, 30, kOrbNumber, false});
        table.push_back({"MP number on the HP liquid", orbs, 0, 0, 46, 64, 38, 21, 27, 65, 30, kOrbNumber, false});
    }
    // The main bar's gauges D and E (at its shown top), "100%" at 487 and "100.00%" at 313.
    table.push_back({"gauge D", "b007", 0, 0, 149, 5, 413, 84, 475, 81, 24, kBlue, false});
    table.push_back({"gauge E", "b006", 0, 0, 147, 5, 240, 84, 292, 81, 42, kGreen, false});
    // The character window's experience, centred at 128; the mastery page's progress at 150.
    table.push_back({"experience", "b006", 0, 0, 147, 5, 55, 74, 107, 71, 42, kGreen, false});
    table.push_back({"mastery progress", "b007", 0, 0, 149, 5, 77, 362, 129, 359, 42, kOrbNumber, false});
    // The companion frames' gauge, its value from (4, 4) over the full or the empty part.
    for (int row : {0, 50, 100, 150}) {
        table.push_back({"companion gauge", "w227", 0, row, 48, 50, 3, 3, 4, 4, 30, kOrbNumber, false});
        table.push_back({"companion gauge, empty", "w227", 48, row, 48, 50, 3, 3, 4, 4, 30, kOrbNumber, false});
    }
    for (const Over& o : table) {
        SCOPED_TRACE(std::string(o.what) + " (" + o.filling + ")");
        const Picture p = SkinSet::paintSkin(o.filling, SkinSizes::sizeOf(o.filling));
        int hidden = 0, alike = 0;
        for (int y = o.boxY; y < o.boxY + 12; ++y)
            for (int x = o.boxX; x < o.boxX + o.boxW; ++x) {
                const int cx = x - o.atX + o.cellX, cy = y - o.atY + o.cellY;
                if (x < o.atX || y < o.atY || x >= o.atX + o.cellW || y >= o.atY + o.cellH) continue;
                const Rgb c = p.at(cx, cy);
                if (c == kMagenta) continue;
                if (o.fillingOnTop) ++hidden;
                const int distance =
                    std::abs(c.r - o.colour.r) + std::abs(c.g - o.colour.g) + std::abs(c.b - o.colour.b);
                if (distance < 150) ++alike;
            }
        EXPECT_EQ(hidden, 0) << "pixels of the number covered";
        EXPECT_EQ(alike, 0) << "pixels under the number in nearly its colour";
    }
}

// The orbs' cover is a ring over clear glass: the liquid shows through it.
TEST(SkinSet, OrbCoverIsARingOverClearGlass) {
    const ImageSize size = SkinSizes::sizeOf("w202");
    const Picture p = SkinSet::paintSkin("w202", size);
    const int cx = size.width / 2, cy = size.height / 2, r = std::min(size.width, size.height) / 2 - 1;
    EXPECT_NE(p.at(cx, cy - r), kMagenta) << "the ring";
    EXPECT_NE(p.at(cx + r, cy), kMagenta) << "the ring";
    EXPECT_EQ(p.at(cx + 2, cy + 2), kMagenta) << "the glass";
    EXPECT_EQ(p.at(0, 0), kMagenta) << "outside the ring";
}

TEST(SkinSet, IconSheetCellsAreDistinct) {
    const ImageSize size = SkinSizes::sizeOf("item_all");
    const Picture p = SkinSet::paintIconSheet(size);
    std::set<std::vector<std::uint8_t>> cells;
    const int rows = size.height / SkinSet::kIconCell;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < SkinSet::kIconColumns; ++c) {
            std::vector<std::uint8_t> cell;
            for (int y = 0; y < SkinSet::kIconCell; ++y)
                for (int x = 0; x < SkinSet::kIconCell; ++x) {
                    const Rgb px = p.at(c * SkinSet::kIconCell + x, r * SkinSet::kIconCell + y);
                    cell.insert(cell.end(), {px.r, px.g, px.b});
                }
            EXPECT_TRUE(cells.insert(cell).second) << "cell " << r * SkinSet::kIconColumns + c;
        }
    EXPECT_EQ(p.at(0, 0), kMagenta);
    EXPECT_NE(p.at(14, 14), kMagenta);
}

TEST(SkinSet, GeneratedFolderHoldsTheGameFiles) {
    // The build writes the folder; every test runs inside it.
    for (const GeneratedFile& f : GameFolder::gameFiles()) {
        std::ifstream in(std::string(TOLVAREN_ASSET_DIR) + "/" + f.path, std::ios::binary);
        ASSERT_TRUE(in) << f.path;
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, f.bytes) << f.path << ": the generation is not deterministic or the folder is stale";
    }
    std::ifstream cfg("config.cfg");
    std::string text((std::istreambuf_iterator<char>(cfg)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "0 0 0");
}

}  // namespace
}  // namespace tolvaren::kit
