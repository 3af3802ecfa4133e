// Two back ends' screenshots of the same script side by side: the pixels that differ outside
// where text is drawn, since fonts differ between systems and nothing else may. Where text is
// drawn comes from a third set of the same shots drawn with another font: the pixels that differ
// between that set and the first, widened so that a wider font's text stays covered.
#pragma once

#include <string>
#include <vector>

namespace tolvaren::host {

class ScreenComparison {
public:
    struct Result {
        std::string shot;
        bool loaded = false;
        long differing = 0;  // outside text
        long masked = 0;     // pixels taken for text
    };
    // Widening of the text pixels: a wider font's text reaches this far along the line.
    static constexpr int kAlongLine = 24;
    static constexpr int kAcrossLine = 3;
    // A shot may differ outside text in this many pixels at most (rounding at a box's edge).
    static constexpr long kMostDiffering = 8;

    // Every PNG shot of first, against the same names in second and otherFont.
    static std::vector<Result> compare(const std::string& first, const std::string& second,
                                       const std::string& otherFont);
};

}  // namespace tolvaren::host
