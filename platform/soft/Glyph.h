// One rendered glyph: its coverage mask relative to the pen position and the top of the text,
// and the runs of ink the mask holds, which is what drawing walks.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvaren::platform::soft {

struct Glyph {
    struct Span {
        std::int32_t y;   // mask row
        std::int32_t x0;  // first inked column
        std::int32_t x1;  // one past the last
    };

    int left = 0;     // from the pen position
    int top = 0;      // from the top of the text cell
    int width = 0;
    int height = 0;
    int advance = 0;  // pen movement after the glyph
    std::vector<std::uint8_t> mask;  // width * height coverage, 0 where no ink is
    std::vector<Span> spans;         // built from the mask by buildSpans
    // Row j's ink as bits (column i is bit i) when the glyph is at most 16 wide, else empty.
    std::vector<std::uint32_t> rowBits;

    // Runs of non-zero coverage, row by row, left to right, and the row bits.
    void buildSpans();
};

}  // namespace tolvaren::platform::soft
