// A tiny 3 x 5 pixel font for labelling generated pictures (upper case, digits, a few marks).
#pragma once

#include <string_view>

#include "tools/kit/Picture.h"

namespace tolvaren::kit {

class PixelFont {
public:
    static constexpr int kGlyphWidth = 3;
    static constexpr int kGlyphHeight = 5;
    static constexpr int kAdvance = 4;  // glyph plus one column of space

    // Lower case is drawn as upper case; characters without a glyph are drawn as a box.
    static void draw(Picture& picture, int x, int y, std::string_view text, Rgb colour, int scale = 1);
    static int textWidth(std::string_view text, int scale = 1);
    static int textHeight(int scale = 1) { return kGlyphHeight * scale; }
    // Whether the character has a glyph of its own.
    static bool hasGlyph(char c);
};

}  // namespace tolvaren::kit
