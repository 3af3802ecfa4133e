// Test hooks of the asynchronous key state and the foreground window. A host that tracks its
// own keyboard forwards every change here, so that the module polls the same keys.
#pragma once

#include "platform/PlatformTypes.h"

namespace tolvaren::platform::soft {

// Keys outside 1..255 are ignored.
void setKeyDown(int virtualKey, bool down);
bool isKeyDown(int virtualKey);
void releaseAllKeys();
void setForegroundWindow(WindowHandle window);

}  // namespace tolvaren::platform::soft
