// The host's display on the real system: a top-level window, a DirectDraw 7 object, an
// 800 x 600 RGB565 back buffer in system memory and, where the system has one, a Direct3D 7
// device drawing onto it.
#pragma once

#include "platform/DisplayDevice.h"
#include "platform/PlatformTypes.h"

namespace tolvaren::host {

class Win32Display {
public:
    Win32Display() = default;
    ~Win32Display() { destroy(); }
    Win32Display(const Win32Display&) = delete;
    Win32Display& operator=(const Win32Display&) = delete;

    // False (with the failing step in why) when there is no window or no DirectDraw.
    bool create(int width, int height, const char* title, const char** why);
    void destroy();
    // Fills the host's record: the COM objects, the window, the size and, without a Direct3D
    // device, the 2D flag.
    void describe(platform::DisplayDevice* device) const;

    platform::WindowHandle window = nullptr;
    platform::Surface* backBuffer = nullptr;
    bool hasDirect3D() const { return device3D_ != nullptr; }

private:
    void* directDraw_ = nullptr;   // IDirectDraw7
    void* surface_ = nullptr;      // IDirectDrawSurface7
    void* direct3D_ = nullptr;     // IDirect3D7
    void* device3D_ = nullptr;     // IDirect3DDevice7
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tolvaren::host
