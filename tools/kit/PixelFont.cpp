/*
 * Draws text as filled squares from a table of 3 x 5 bitmaps. draw() looks each character up
 * through findGlyph(), falls back to a box for one that is not in the table, and paints the set
 * bits with Picture::fillRect(), which clips at the picture's edge. hasGlyph() uses the same
 * lookup, so it tells beforehand which characters would come out as the box.
 */
#include "tools/kit/PixelFont.h"

#include <array>
#include <cstdint>

namespace tolvaren::kit {

namespace {

struct Glyph {
    char c;
    std::array<std::uint8_t, 5> rows;  // three bits a row, 4 = left column
};

// Drawn for this kit; each row reads left to right as the bits 4, 2, 1.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 3, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
    {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}},
    {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}},
    {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}},
    {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'_', {0, 0, 0, 0, 7}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
    {'\\', {4, 4, 2, 1, 1}}, {'-', {0, 0, 7, 0, 0}}, {'#', {5, 7, 5, 7, 5}},
    {':', {0, 2, 0, 2, 0}}, {' ', {0, 0, 0, 0, 0}}, {'+', {0, 2, 7, 2, 0}},
    {'?', {7, 1, 2, 0, 2}}, {'!', {2, 2, 2, 0, 2}}, {',', {0, 0, 0, 2, 4}},
    {'<', {1, 2, 4, 2, 1}}, {'>', {4, 2, 1, 2, 4}},
    {'$', {3, 6, 2, 3, 6}},
};

// Only the rows are used; the lookup does not see this entry, and '?' has a glyph of its own in
// the table.
constexpr Glyph kUnknown{'?', {7, 5, 5, 5, 7}};

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

const Glyph* findGlyph(char c) {
    c = upper(c);
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

bool PixelFont::hasGlyph(char c) { return findGlyph(c) != nullptr; }

int PixelFont::textWidth(std::string_view text, int scale) {
    // The last character has no gap after it, hence the -1 below: two characters at scale 2 are (2
    // * 4 - 1) * 2 = 14 pixels wide. An empty text would give a negative width.
    if (text.empty()) return 0;
    return (static_cast<int>(text.size()) * kAdvance - 1) * scale;
}

void PixelFont::draw(Picture& picture, int x, int y, std::string_view text, Rgb colour, int scale) {
    if (scale < 1) scale = 1;
    for (char c : text) {
        const Glyph* g = findGlyph(c);
        if (g == nullptr) g = &kUnknown;
        // 4 >> col picks the bits 4, 2, 1 for columns 0, 1, 2; each set bit becomes a square of
        // scale by scale pixels.
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int col = 0; col < kGlyphWidth; ++col)
                if (g->rows[static_cast<std::size_t>(row)] & (4 >> col))
                    picture.fillRect(x + col * scale, y + row * scale, scale, scale, colour);
        x += kAdvance * scale;
    }
}

}  // namespace tolvaren::kit
