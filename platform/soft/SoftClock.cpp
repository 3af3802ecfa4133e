// GetTickCount.
#include "platform/Clock.h"

#include <chrono>

#include "platform/soft/SoftState.h"

namespace tolvaren::platform {

// Returns the soft state's fakeTicks while fakeClock is set, otherwise milliseconds from the
// steady clock.
std::uint32_t tickCount() {
    const soft::SoftState& state = soft::SoftState::instance();
    if (state.fakeClock) return state.fakeTicks;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so 4294967295 is followed by 0, about every 49.7 days.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace tolvaren::platform
