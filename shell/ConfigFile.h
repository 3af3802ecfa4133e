// "config.cfg": three integers, of which the first switches the item icon overlays.
#pragma once

#include <cstdint>

namespace tolvaren {

class ConfigFile {
public:
    static constexpr const char* kFileName = "config.cfg";

    // 1 when the file opens and its first integer is 1; 0 otherwise (missing, empty,
    // unreadable). The second and third integers are not used.
    static std::int32_t readIconOverlayFlag(const char* path = kFileName);
};

}  // namespace tolvaren
