#include "bridge/FitTooltipX.h"

namespace tolvaren {

std::int32_t fitTooltipX(std::int32_t x, std::int32_t limit, std::int32_t width) {
    // 64-bit sums: callers pass widths measured from host texts.
    if (static_cast<std::int64_t>(x) + width > limit) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(limit) - width - 5);
    }
    return x;
}

}  // namespace tolvaren
