// Test hooks of the asynchronous key state and the foreground window. A host that tracks its
// own keyboard forwards every change here, so that the module polls the same keys.
#pragma once

#include "platform/PlatformTypes.h"
// setKeyDown and setForegroundWindow, which a host calls.
#include "platform/soft/SoftDisplay.h"

namespace tolvaren::platform::soft {

// Keys outside 1..255 are ignored.
bool isKeyDown(int virtualKey);
void releaseAllKeys();

}  // namespace tolvaren::platform::soft
