// Keeps a tooltip inside the screen's right edge.
#pragma once

#include <cstdint>

namespace tolvaren {

// x, or limit - width - 5 when the tooltip would pass limit.
std::int32_t fitTooltipX(std::int32_t x, std::int32_t limit, std::int32_t width);

}  // namespace tolvaren
