#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "support/DamagedFontFolder.h"
#include "platform/Gdi.h"

namespace tolvaren::test {
namespace {

class SoftDeviceContextTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        soft::useBuiltinFont(true);
    }
    void TearDown() override {
        for (pf::Font* f : fonts_) pf::deleteFont(f);
        soft::useBuiltinFont(false);
        DisplayTest::TearDown();
    }
    pf::Font* font(int height, int width = 0) {
        pf::FontDescription description;
        description.height = height;
        description.width = width;
        fonts_.push_back(pf::createFont(description));
        return fonts_.back();
    }
    // Draws text onto a cleared back buffer; returns the inked columns' span [first, last].
    void draw(pf::Font* f, int x, int y, const char* text, std::uint32_t align,
              pf::ColorRef colour = 0xFFFFFF) {
        fill(display_.backBuffer, 0);
        pf::DeviceContext* dc = nullptr;
        ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
        dc->selectFont(f);
        dc->setBkMode(pf::kBkTransparent);
        dc->setTextAlign(align);
        dc->setTextColor(colour);
        EXPECT_TRUE(dc->textOut(x, y, text, static_cast<int>(std::strlen(text))));
        ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
    }
    void inkSpan(int* first, int* last, int* top, int* bottom) {
        *first = *top = 1 << 20;
        *last = *bottom = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                if (pixel(display_.backBuffer, x, y) != 0) {
                    *first = std::min(*first, x);
                    *last = std::max(*last, x);
                    *top = std::min(*top, y);
                    *bottom = std::max(*bottom, y);
                }
    }
    std::vector<pf::Font*> fonts_;
};

TEST_F(SoftDeviceContextTest, SetPixelConvertsColorRefTo565AndBack) {
    struct Case {
        pf::ColorRef in;
        std::uint16_t stored;
        pf::ColorRef readBack;
    } cases[] = {
        {0x000000, 0x0000, 0x000000},
        {0xFFFFFF, 0xFFFF, 0xFFFFFF},
        {0xFF00FF, 0xF81F, 0xFF00FF},  // magenta, the key colour
        {0x0000FF, 0xF800, 0x0000FF},  // red is the low byte
        {0x00FF00, 0x07E0, 0x00FF00},
        {0xFF0000, 0x001F, 0xFF0000},
        {0x123456, rgb565(0x56, 0x34, 0x12), 0x103452},  // low bits replicate the high ones
    };
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    for (const Case& c : cases) {
        EXPECT_EQ(dc->setPixel(3, 4, c.in), c.readBack) << std::hex << c.in;
        EXPECT_EQ(dc->getPixel(3, 4), c.readBack);
        ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
        EXPECT_EQ(pixel(display_.backBuffer, 3, 4), c.stored);
        ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    }
    EXPECT_EQ(dc->setPixel(64, 0, 0xFF), pf::kInvalidColor);
    EXPECT_EQ(dc->getPixel(-1, 0), pf::kInvalidColor);
    EXPECT_EQ(dc->getPixel(0, 32), pf::kInvalidColor);
    ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
}

TEST_F(SoftDeviceContextTest, BuiltinCellsPerHeight) {
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    const struct {
        int height;
        int cell;
    } cases[] = {{10, 5}, {11, 5}, {12, 6}, {18, 9}, {1, 1}};
    for (const auto& c : cases) {
        dc->selectFont(font(c.height, c.height == 12 ? 6 : 0));
        pf::TextSize size;
        ASSERT_TRUE(dc->textExtent("abc", 3, &size));
        EXPECT_EQ(size.cx, 3 * c.cell) << c.height;
        EXPECT_EQ(size.cy, c.height);
        // A two-byte GBK character is one glyph two cells wide; a lone lead byte one cell.
        ASSERT_TRUE(dc->textExtent("\xD6\xD0" "a", 3, &size));
        EXPECT_EQ(size.cx, 3 * c.cell);
        ASSERT_TRUE(dc->textExtent("a\xD6", 2, &size));
        EXPECT_EQ(size.cx, 2 * c.cell);
    }
    ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
}

TEST_F(SoftDeviceContextTest, AlignmentPlacesInkAroundTheReferencePoint) {
    pf::Font* f = font(12, 6);  // 6-pixel cells: "HHHH" is 24 pixels wide
    const struct {
        std::uint32_t align;
        int boxLeft;
    } cases[] = {{pf::kTaLeft, 30}, {pf::kTaRight, 30 - 24}, {pf::kTaCenter, 30 - 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        draw(f, 30, 10, "HHHH", c.align);
        int first, last, top, bottom;
        inkSpan(&first, &last, &top, &bottom);
        EXPECT_GE(first, c.boxLeft);
        EXPECT_LE(first, c.boxLeft + 1);
        EXPECT_LE(last, c.boxLeft + 23);
        EXPECT_GE(last, c.boxLeft + 22);
        EXPECT_GE(top, 10);
        EXPECT_LE(bottom, 10 + 11);
        EXPECT_EQ(pixel(display_.backBuffer, first, top == 1 << 20 ? 0 : top),
                  0xFFFF);  // text colour white
    }
}

TEST_F(SoftDeviceContextTest, TextNeverWritesOutsideTheSurface) {
    // Rows lie back to back in memory: a write past the right edge would land at the start
    // of the next row, one past the left edge at the end of the previous one.
    pf::Surface* s = makeSurface(10, 6);
    pf::DeviceContext* dc = nullptr;
    const char* text = "W\xD6\xD0W";
    const struct {
        std::uint32_t align;
        int x;
        int cleanFrom, cleanTo;  // columns that must stay empty
    } edges[] = {
        {pf::kTaLeft, 8, 0, 8},
        {pf::kTaRight, 2, 2, 10},
        {pf::kTaCenter, 16, 0, 4},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.x);
        fill(s, 0);
        ASSERT_EQ(s->getDC(&dc), pf::kOk);
        dc->selectFont(font(12));
        dc->setBkMode(pf::kBkOpaque);  // the opaque box is clipped too
        dc->setTextAlign(e.align);
        EXPECT_TRUE(dc->textOut(e.x, 0, text, 4));
        ASSERT_EQ(s->releaseDC(dc), pf::kOk);
        EXPECT_GT(countNot(s, 0, 0, 0, 10, 6), 0);
        EXPECT_EQ(countNot(s, 0, e.cleanFrom, 0, e.cleanTo, 6), 0);
    }
    // Every edge and corner; the sanitizer build catches a write beyond the memory.
    ASSERT_EQ(s->getDC(&dc), pf::kOk);
    dc->selectFont(font(18));
    for (std::uint32_t align : {pf::kTaLeft, pf::kTaRight, pf::kTaCenter})
        for (int x : {-20, -3, 0, 5, 9, 10, 30, 0x7FFFFFF0})
            for (int y : {-10, -2, 0, 3, 6, -0x7FFFFFF0}) {
                dc->setTextAlign(align);
                EXPECT_TRUE(dc->textOut(x, y, text, 4));
            }
    ASSERT_EQ(s->releaseDC(dc), pf::kOk);

    draw(font(12), 60, 2, "Right edge", pf::kTaLeft);
    int first, last, top, bottom;
    inkSpan(&first, &last, &top, &bottom);
    EXPECT_GE(first, 60);
    EXPECT_LE(last, 63);
}

TEST_F(SoftDeviceContextTest, OpaqueModeFillsTheTextBox) {
    fill(display_.backBuffer, 0);
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    dc->selectFont(font(10));
    dc->setBkMode(pf::kBkOpaque);
    dc->setTextColor(0x0000FF);
    ASSERT_TRUE(dc->textOut(4, 4, "  ", 2));  // spaces: only the box
    ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 10 * 10);
    EXPECT_EQ(pixel(display_.backBuffer, 4, 4), 0xFFFF);   // default background white
    EXPECT_EQ(pixel(display_.backBuffer, 13, 13), 0xFFFF);
    EXPECT_EQ(pixel(display_.backBuffer, 14, 4), 0);
}

TEST_F(SoftDeviceContextTest, GlyphCacheIsHitByRepeatedTextAndCountsTextOut) {
    pf::Font* f = font(12);
    soft::resetTextOutCount();
    draw(f, 0, 0, "cache", pf::kTaLeft);
    const std::size_t afterFirst = soft::glyphCacheSize();
    for (int i = 0; i < 8; ++i) draw(f, i, 1, "cache", pf::kTaLeft);
    EXPECT_EQ(soft::glyphCacheSize(), afterFirst);
    EXPECT_EQ(soft::textOutCount(), 9u);
    draw(f, 0, 0, "z", pf::kTaLeft);
    EXPECT_EQ(soft::glyphCacheSize(), afterFirst + 1);
    const std::size_t before = soft::glyphCacheSize();
    pf::Font* other = font(12);
    draw(other, 0, 0, "z", pf::kTaLeft);
    EXPECT_EQ(soft::glyphCacheSize(), before + 1);  // keyed per font
}

TEST_F(SoftDeviceContextTest, RepeatsAreTheOutlineRingsCopiesNotTheSameTextElsewhere) {
    // Each row: where the writes go, one after the other on one context, and the texts counted.
    struct Write {
        int x, y;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Write> writes;
        std::uint64_t texts;
    };
    const std::vector<Case> cases = {
        {"outline ring", {{9, 9, "0"}, {9, 11, "0"}, {11, 9, "0"}, {11, 11, "0"}, {9, 10, "0"},
                          {10, 9, "0"}, {10, 11, "0"}, {11, 10, "0"}, {10, 10, "0"}}, 1},
        {"same text in a column", {{40, 10, "0"}, {40, 31, "0"}, {40, 52, "0"}}, 3},
        {"same text in a row", {{10, 10, "0%"}, {50, 10, "0%"}}, 2},
        {"two rings of one text", {{9, 9, "0"}, {11, 11, "0"}, {10, 10, "0"},
                                   {9, 30, "0"}, {11, 32, "0"}, {10, 31, "0"}}, 2},
        {"other texts at one place", {{10, 10, "a"}, {10, 10, "b"}, {10, 10, "a"}}, 3},
    };
    pf::Font* f = font(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::DeviceContext* dc = nullptr;
        ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
        dc->selectFont(f);
        dc->setBkMode(pf::kBkTransparent);
        const std::uint64_t outs = soft::textOutCount(), repeats = soft::textRepeatCount();
        for (const Write& w : c.writes)
            EXPECT_TRUE(dc->textOut(w.x, w.y, w.text, static_cast<int>(std::strlen(w.text))));
        // A text that differs from every case's, so that no case runs on from the one before.
        EXPECT_TRUE(dc->textOut(300, 300, "end", 3));
        ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
        const std::uint64_t written = soft::textOutCount() - outs - 1;
        EXPECT_EQ(written, c.writes.size());
        EXPECT_EQ(written - (soft::textRepeatCount() - repeats), c.texts);
    }
}

TEST_F(SoftDeviceContextTest, TwoByteCharacterIsAHollowBoxTwoCellsWide) {
    draw(font(12), 0, 0, "\xD6\xD0", pf::kTaLeft);
    int first, last, top, bottom;
    inkSpan(&first, &last, &top, &bottom);
    EXPECT_EQ(last - first + 1, 10);  // two 6-pixel cells, inset one pixel each side
    EXPECT_EQ(bottom - top + 1, 10);
    EXPECT_EQ(pixel(display_.backBuffer, 5, 5), 0);  // hollow
    EXPECT_NE(pixel(display_.backBuffer, first, 5), 0);
}

TEST_F(SoftDeviceContextTest, AsciiGlyphsDiffer) {
    // Legibility floor: every printable character has its own picture.
    pf::Font* f = font(12);
    std::vector<std::vector<std::uint16_t>> seen;
    for (int c = 0x21; c <= 0x7E; ++c) {
        const char text[2] = {static_cast<char>(c), 0};
        draw(f, 0, 0, text, pf::kTaLeft);
        std::vector<std::uint16_t> cell;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 6; ++x) cell.push_back(pixel(display_.backBuffer, x, y));
        EXPECT_GT(countNot(display_.backBuffer, 0, 0, 0, 6, 12), 0) << char(c);
        for (const auto& other : seen) EXPECT_NE(other, cell) << char(c);
        seen.push_back(cell);
    }
}

TEST_F(SoftDeviceContextTest, FreeTypeDrawsInkWhenAFontIsPresent) {
    if (soft::fontFileFor("").empty()) GTEST_SKIP() << "no font file";
    soft::useBuiltinFont(false);
    pf::Font* f = font(12);
    draw(f, 2, 2, "Ag\xD6\xD0", pf::kTaLeft);
    EXPECT_GT(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 10);
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    dc->selectFont(f);
    pf::TextSize size;
    ASSERT_TRUE(dc->textExtent("Ag", 2, &size));
    EXPECT_GT(size.cx, 2);
    EXPECT_EQ(size.cy, 12);
    ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
    // Right alignment keeps the ink left of the reference point.
    draw(f, 40, 2, "Ag", pf::kTaRight);
    int first, last, top, bottom;
    inkSpan(&first, &last, &top, &bottom);
    EXPECT_LT(last, 40);
    EXPECT_GE(first, 40 - size.cx - 1);
    // Invalid GBK bytes still draw (as '?') and never crash.
    draw(f, 0, 0, "\x80\xFF\x81", pf::kTaLeft);
}

// 中 in the 12 font (a 10-pixel em) keeps every stroke: the box's top and bottom lines and
// its two sides besides the middle stroke. FreeType's monochrome rasteriser lost the top line
// and the right side.
TEST_F(SoftDeviceContextTest, ChineseGlyphsKeepTheirStrokesAtTwelvePixels) {
    const std::string file = soft::fontFileFor("");
    if (file.find("wqy") == std::string::npos) GTEST_SKIP() << "no WenQuanYi font: " << file;
    soft::useBuiltinFont(false);
    pf::Font* f = font(12);
    draw(f, 2, 2, "\xD6\xD0", pf::kTaLeft);
    int first, last, top, bottom;
    inkSpan(&first, &last, &top, &bottom);
    ASSERT_GE(last, first);
    const int width = last - first + 1;
    int fullRows = 0;
    for (int y = top; y <= bottom; ++y) {
        int ink = 0;
        for (int x = first; x <= last; ++x) ink += pixel(display_.backBuffer, x, y) != 0 ? 1 : 0;
        if (ink * 10 >= width * 8) ++fullRows;
    }
    int tallColumns = 0;
    for (int x = first; x <= last; ++x) {
        int ink = 0;
        for (int y = top; y <= bottom; ++y) ink += pixel(display_.backBuffer, x, y) != 0 ? 1 : 0;
        if (ink >= 4) ++tallColumns;
    }
    EXPECT_GE(fullRows, 2) << "the box's top and bottom lines";
    EXPECT_GE(tallColumns, 3) << "the box's sides and the middle stroke";
}

// The layout counts 6 pixels a half-width character and 12 a full-width one in the 12 font;
// the face chosen by default must draw text in exactly those cells.
TEST_F(SoftDeviceContextTest, DefaultFaceDrawsInTheLayoutsCells) {
    constexpr const char* kFace = "WenQuanYi Zen Hei Mono";
    if (soft::fontFamilyFor("") != kFace) GTEST_SKIP() << "no " << kFace;
    // Asked for by name, by no name, or in place of a face that is not installed.
    EXPECT_EQ(soft::fontFamilyFor(kFace), kFace);
    EXPECT_EQ(soft::fontFamilyFor("No Such Face"), kFace);
    EXPECT_EQ(soft::fontFileFor("No Such Face"), soft::fontFileFor(""));
    soft::useBuiltinFont(false);
    pf::Font* f = font(12, 6);
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    dc->selectFont(f);
    pf::TextSize size;
    for (int c = 0x20; c <= 0x7E; ++c) {
        const char text[1] = {static_cast<char>(c)};
        ASSERT_TRUE(dc->textExtent(text, 1, &size));
        EXPECT_EQ(size.cx, 6) << char(c);
        EXPECT_EQ(size.cy, 12);
    }
    // GBK: two characters of the first level, one of the second, a full-width digit and comma.
    for (const char* text : {"\xD6\xD0", "\xCE\xC4", "\xD8\xA1", "\xA3\xB1", "\xA3\xAC"}) {
        ASSERT_TRUE(dc->textExtent(text, 2, &size));
        EXPECT_EQ(size.cx, 12) << text;
    }
    ASSERT_TRUE(dc->textExtent("Lv\xD6\xD0" "1,234", 9, &size));
    EXPECT_EQ(size.cx, 54);
    ASSERT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);

    // "1,234" must not read "1.234": the comma is taller than the full stop, its tail below it.
    int first, last, commaTop, commaBottom, stopTop, stopBottom;
    draw(f, 2, 2, ",", pf::kTaLeft);
    inkSpan(&first, &last, &commaTop, &commaBottom);
    draw(f, 2, 2, ".", pf::kTaLeft);
    inkSpan(&first, &last, &stopTop, &stopBottom);
    EXPECT_GT(commaBottom, stopBottom);
    EXPECT_GT(commaBottom - commaTop, stopBottom - stopTop);
}

// A long line is laid out only as far as its target shows it: cut where the 64-pixel back
// buffer ends, it inks there exactly what the whole line inks on a surface wide enough for all
// of it, on either font, starting left of the target too.
TEST_F(SoftDeviceContextTest, ALineCutWhereItsTargetEndsInksWhatTheWholeLineInks) {
    std::string line;
    while (line.size() < 240) line += "Arden: \xD6\xD0\xCE\xC4 Wj,|/ ";  // GBK, and glyphs that reach back
    line.resize(240);
    const int len = static_cast<int>(line.size());
    for (const bool builtin : {true, false}) {
        if (!builtin && soft::fontFileFor("").empty()) continue;
        soft::useBuiltinFont(builtin);
        pf::Font* f = font(12, 6);
        for (const int x : {-30, 0, 5, 50}) {
            SCOPED_TRACE(::testing::Message() << (builtin ? "built-in" : "face") << " at x " << x);
            pf::Surface* wide = makeSurface(1600, 32);
            ASSERT_NE(wide, nullptr);
            for (pf::Surface* target : {display_.backBuffer, wide}) {
                fill(target, 0);
                pf::DeviceContext* dc = nullptr;
                ASSERT_EQ(target->getDC(&dc), pf::kOk);
                dc->selectFont(f);
                dc->setBkMode(pf::kBkTransparent);
                dc->setTextColor(0xFFFFFF);
                // The wide one starts 100 pixels in, so nothing of it is cut on the left.
                EXPECT_TRUE(dc->textOut(target == wide ? x + 100 : x, 10, line.c_str(), len));
                ASSERT_EQ(target->releaseDC(dc), pf::kOk);
            }
            int differ = 0, inked = 0;
            for (int y = 0; y < 32; ++y)
                for (int c = 0; c < 64; ++c) {
                    const std::uint16_t shown = pixel(display_.backBuffer, c, y);
                    differ += shown != pixel(wide, c + 100, y) ? 1 : 0;
                    inked += shown != 0 ? 1 : 0;
                }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(inked, 20);
        }
    }
}

// Without the face text is drawn with the built-in font, not with another font fontconfig
// would offer instead: here it knows one font, which is not the face.
TEST_F(SoftDeviceContextTest, WithoutTheFaceTextFallsBackToTheBuiltinFont) {
    // Found without fontconfig: the child process below runs this body again and must start
    // fontconfig only once its configuration is set.
    std::string otherFamily, otherFile;
    const struct {
        const char* family;
        const char* file;
    } others[] = {{"DejaVu Sans", "DejaVuSans.ttf"}, {"Liberation Sans", "LiberationSans-Regular.ttf"}};
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
         !error && it != std::filesystem::recursive_directory_iterator() && otherFile.empty();
         it.increment(error)) {
        for (const auto& other : others) {
            if (it->path().filename() == other.file) {
                otherFamily = other.family;
                otherFile = it->path().string();
            }
        }
    }
    if (otherFile.empty()) GTEST_SKIP() << "no other font to offer";
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: fontconfig not started
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tolvaren-onefont-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "fonts");
    std::filesystem::create_symlink(otherFile, dir / "fonts" / std::filesystem::path(otherFile).filename());
    const std::filesystem::path config = dir / "fonts.conf";
    {
        std::ofstream out(config);
        out << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir / "fonts").string()
            << "</dir><cachedir>" << (dir / "cache").string() << "</cachedir></fontconfig>\n";
    }
    auto drawnOnce = [this](bool builtin) {
        soft::useBuiltinFont(builtin);
        draw(font(12, 6), 2, 2, "Ag\xD6\xD0", pf::kTaLeft);
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) pixels.push_back(pixel(display_.backBuffer, x, y));
        return pixels;
    };
    EXPECT_EXIT(
        {
            ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
            const bool offered = soft::fontFamilyFor(otherFamily.c_str()) == otherFamily;
            const bool noFace = soft::fontFileFor("").empty() && soft::fontFileFor("sans-serif").empty();
            const bool builtin = drawnOnce(false) == drawnOnce(true);
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);  // the child's own folder
            std::_Exit(offered && noFace && builtin ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::filesystem::remove_all(dir, error);
}

// A face fontconfig still lists whose file was damaged since draws with the built-in font, as
// a missing face does, and says so once: whether the damage shows when the face is opened or
// only at a glyph loaded later.
TEST_F(SoftDeviceContextTest, ADamagedFaceFallsBackToTheBuiltinFontAndSaysSoOnce) {
    if (DamagedFontFolder::installedFile().empty()) GTEST_SKIP() << "no " << DamagedFontFolder::kFace;
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: fontconfig not started
    enum class Damage { kCut, kGlyphsOverwritten, kGlyphsZeroed, kAfterOpening };
    const struct {
        const char* what;
        Damage damage;
        const char* line;
    } cases[] = {
        {"cut short", Damage::kCut, "\" cannot be opened: text is drawn with the built-in font"},
        {"glyph data written over", Damage::kGlyphsOverwritten, "\" is damaged (its glyphs cannot be drawn)"},
        {"glyph data zeroed", Damage::kGlyphsZeroed, "\" is damaged (its glyphs cannot be drawn)"},
        {"damaged once the face was open", Damage::kAfterOpening, "\" is damaged (its glyphs cannot be drawn)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto faceFont = [this] {
            pf::FontDescription description;
            description.height = 12;
            description.width = 6;
            std::strcpy(description.faceName, DamagedFontFolder::kFace);
            fonts_.push_back(pf::createFont(description));
            return fonts_.back();
        };
        auto drawn = [this](pf::Font* f, bool builtin, const char* text) {
            soft::useBuiltinFont(builtin);
            draw(f, 2, 2, text, pf::kTaLeft);
            std::vector<std::uint16_t> pixels;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x) pixels.push_back(pixel(display_.backBuffer, x, y));
            return pixels;
        };
        EXPECT_EXIT(
            {
                DamagedFontFolder fonts;
                fonts.useConfiguration();
                bool ok = soft::fontFamilyFor(DamagedFontFolder::kFace) == DamagedFontFolder::kFace;
                if (c.damage == Damage::kCut) fonts.cutShort();
                if (c.damage == Damage::kGlyphsOverwritten) fonts.overwriteGlyphs(0xFF);
                if (c.damage == Damage::kGlyphsZeroed) fonts.overwriteGlyphs(0);
                pf::Font* font = faceFont();
                if (c.damage == Damage::kAfterOpening) {
                    // Drawn from the file while it was whole; the next glyphs are read from it after.
                    ok = ok && drawn(font, false, "A") != drawn(font, true, "A");
                    fonts.overwriteGlyphs(0xFF);
                }
                soft::clearReports();
                const char* text = "Bg\xD6\xD0";
                ok = ok && drawn(font, false, text) == drawn(font, true, text);
                // Again, and with a second font of the face: still one line.
                ok = ok && drawn(font, false, text) == drawn(font, true, text);
                pf::Font* second = faceFont();
                ok = ok && drawn(second, false, text) == drawn(second, true, text);
                const std::vector<std::string>& lines = soft::reportedLines();
                ok = ok && lines.size() == 1 &&
                     lines[0] == "tolvaren: font file \"" + fonts.file() + c.line +
                                     (c.damage == Damage::kCut ? "" : ": text is drawn with the built-in font");
                std::_Exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(SoftDeviceContextTest, MemoryContextReadsItsBitmap) {
    pf::DeviceContext* dc = pf::createCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->getPixel(0, 0), pf::kInvalidColor);  // nothing selected
    pf::deleteDC(dc);
}

}  // namespace
}  // namespace tolvaren::test
