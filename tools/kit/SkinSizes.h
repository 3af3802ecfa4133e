// The size of every generated skin image, in one table so that it can be refined per window.
#pragma once

#include <string_view>

namespace tolvaren::kit {

struct ImageSize {
    int width;
    int height;
};

class SkinSizes {
public:
    // By file stem ("w014", "item_all", "Sw001bt"); a stem not in the table gets kDefault.
    static ImageSize sizeOf(std::string_view stem);
    static bool listed(std::string_view stem);
    static constexpr ImageSize kDefault{64, 64};
};

}  // namespace tolvaren::kit
