/*
 * Gives the milliseconds since system start, wrapping after about 49.7 days.
 */
#include <windows.h>

#include "platform/Clock.h"

namespace tolvaren::platform {

std::uint32_t tickCount() { return GetTickCount(); }

}  // namespace tolvaren::platform
