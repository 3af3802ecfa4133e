// The mouse messages the host forwards: the input state's mouse, and whether the interface
// takes the message (1) or leaves it to the game (0).
#pragma once

#include <cstdint>

namespace tolvaren {

class HostContext;
class HudOverlay;
class WindowManager;

// The host's current message; windows and hud may still be missing (null).
std::int32_t dispatchMouseMessage(HostContext& host, WindowManager* windows, HudOverlay* hud);

}  // namespace tolvaren
