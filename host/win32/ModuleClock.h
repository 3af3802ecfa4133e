// The loaded module's clock on Windows: its import of the system's tick count is pointed at the
// host's own count, so that frames take fixed time as with the soft back end's fake clock.
#pragma once

#include <cstdint>

namespace tolvaren::host {

class ModuleClock {
public:
    // Points the module's GetTickCount import at the host's count; false when it has none.
    static bool install(void* module);
    // The module is gone: time is the system's again.
    static void release();
    // Whether a loaded module runs on the host's count.
    static bool installed();
    static void set(std::uint32_t ticks);
    static void advance(std::uint32_t milliseconds);
    static std::uint32_t now();
};

}  // namespace tolvaren::host
