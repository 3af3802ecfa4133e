// The host's display record handed out by HostContext::displayDevice().
#pragma once

// Beside this file in the source tree and in the install alike.
#include "PlatformTypes.h"

namespace tolvaren::platform {

class DirectDraw;
class Surface;
class Direct3DDevice;

#if defined(_WIN32) && !defined(_WIN64)
}  // namespace tolvaren::platform

#include <cstddef>

namespace tolvaren::platform {

// The interface objects that stand for the host's own COM objects (the Win32 back end keeps
// one per COM object; null for null).
DirectDraw* hostObject(DirectDraw*, void* com);
Surface* hostObject(Surface*, void* com);
Direct3DDevice* hostObject(Direct3DDevice*, void* com);

// A field of the host's record holding a COM pointer, read as the interface object.
template <class T>
class HostObjectRef {
public:
    HostObjectRef() = default;
    explicit HostObjectRef(void* com) : com_(com) {}
    operator T*() const { return hostObject(static_cast<T*>(nullptr), com_); }
    T* operator->() const { return *this; }
    void* comObject() const { return com_; }

private:
    void* com_ = nullptr;
};

// The host's own 32-bit layout: DirectDraw at 4, back buffer at 12, Direct3D device at 24,
// window state at 44, owner window at 52, width 60, height 64, 2D flag 88.
struct DisplayDevice {
    std::uint32_t reserved0 = 0;
    HostObjectRef<DirectDraw> directDraw;
    std::uint32_t reserved8 = 0;
    HostObjectRef<Surface> backBuffer;
    std::uint32_t reserved16[2] = {};
    HostObjectRef<Direct3DDevice> d3dDevice;
    std::uint32_t reserved28[4] = {};
    std::uint32_t windowState = 0;
    std::uint32_t reserved48 = 0;
    WindowHandle ownerWindow = nullptr;
    std::uint32_t reserved56 = 0;
    std::int32_t screenWidth = 800;
    std::int32_t screenHeight = 600;
    std::uint32_t reserved68[5] = {};
    std::int32_t flag2D = 0;
};

static_assert(sizeof(void*) == 4);
static_assert(offsetof(DisplayDevice, directDraw) == 4);
static_assert(offsetof(DisplayDevice, backBuffer) == 12);
static_assert(offsetof(DisplayDevice, d3dDevice) == 24);
static_assert(offsetof(DisplayDevice, windowState) == 44);
static_assert(offsetof(DisplayDevice, ownerWindow) == 52);
static_assert(offsetof(DisplayDevice, screenWidth) == 60);
static_assert(offsetof(DisplayDevice, screenHeight) == 64);
static_assert(offsetof(DisplayDevice, flag2D) == 88);

#else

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

#endif

}  // namespace tolvaren::platform
