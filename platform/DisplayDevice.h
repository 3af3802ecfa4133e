// The host's display record handed out by HostContext::displayDevice().
#pragma once

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

class DirectDraw;
class Surface;
class Direct3DDevice;

// Named fields in place of the host's 32-bit layout (DirectDraw at 4, back buffer at 12,
// Direct3D device at 24, window state at 44, owner window at 52, width 60, height 64, 2D flag 88).
struct DisplayDevice {
    DirectDraw* directDraw = nullptr;
    Surface* backBuffer = nullptr;
    Direct3DDevice* d3dDevice = nullptr;
    std::uint32_t windowState = 0;
    WindowHandle ownerWindow = nullptr;
    std::int32_t screenWidth = 800;
    std::int32_t screenHeight = 600;
    std::int32_t flag2D = 0;
};

}  // namespace tolvaren::platform
