// A 5 x 7 capital-letter font for the host's own captions (the overview's shot names), drawn
// into an RGB565 picture without the platform, so both hosts caption alike.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvaren::host {

class LabelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;

    // Letters are drawn as capitals; a character without a glyph as a box. Each font pixel is
    // scale x scale picture pixels; what falls outside the picture is dropped.
    static void draw(std::uint16_t* pixels, int width, int height, int x, int y, std::string_view text, int scale,
                     std::uint16_t colour);
    static int width(std::string_view text, int scale) {
        return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * scale;
    }
};

}  // namespace tolvaren::host
