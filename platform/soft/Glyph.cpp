/*
 * Turns a glyph's coverage mask into runs of ink, then turns those runs into row bits when a row
 * fits in 16 columns.
 */
#include "platform/soft/Glyph.h"

namespace tolvaren::platform::soft {

void Glyph::buildSpans() {
    spans.clear();
    rowBits.clear();
    if (width <= 0 || height <= 0 ||
        mask.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* m = mask.data() + static_cast<std::size_t>(y) * width;
        int x = 0;
        while (x < width) {
            while (x < width && m[x] == 0) ++x;
            if (x == width) break;
            const int start = x;
            while (x < width && m[x] != 0) ++x;
            // A row inked in columns 1, 2 and 4 gives [1, 3) and [4, 5), and later the bits 0x16.
            spans.push_back({y, start, x});
        }
    }
    if (width > 16) return;
    rowBits.assign(static_cast<std::size_t>(height), 0);
    for (const Span& s : spans)
        for (int x = s.x0; x < s.x1; ++x) rowBits[static_cast<std::size_t>(s.y)] |= 1u << x;
}

}  // namespace tolvaren::platform::soft
