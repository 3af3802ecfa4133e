// One rendered glyph: solid pixels relative to the pen position and the top of the text.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvaren::platform::soft {

struct Glyph {
    int left = 0;     // from the pen position
    int top = 0;      // from the top of the text cell
    int width = 0;
    int height = 0;
    int advance = 0;  // pen movement after the glyph
    std::vector<std::uint8_t> mask;  // width * height, 1 where ink is
};

}  // namespace tolvaren::platform::soft
