// The host's Direct3D 7 device.
#pragma once

#include <windows.h>
#include <d3d.h>

#include "platform/Direct3DDevice.h"

namespace tolvaren::platform::win32 {

// Adapts the host's device to the module's interface. It is not copyable, and its destructor
// leaves the COM object alone, so destroying the wrapper does not end the device.
class Win32Direct3DDevice final : public Direct3DDevice {
public:
    explicit Win32Direct3DDevice(IDirect3DDevice7* com) : com_(com) {}
    Win32Direct3DDevice(const Win32Direct3DDevice&) = delete;
    Win32Direct3DDevice& operator=(const Win32Direct3DDevice&) = delete;
    ~Win32Direct3DDevice() = default;

    HResult setRenderState(std::uint32_t state, std::uint32_t value) override;
    HResult setTextureStageState(std::uint32_t stage, std::uint32_t type,
                                 std::uint32_t value) override;
    HResult setTexture(std::uint32_t stage, void* texture) override;
    HResult beginScene() override;
    HResult endScene() override;
    HResult drawPrimitive(std::uint32_t primitive, std::uint32_t fvf, const TlVertex* vertices,
                          std::uint32_t count, std::uint32_t flags) override;

private:
    // Borrowed: no reference is added or released here, so the device must outlive each call made
    // through this wrapper.
    IDirect3DDevice7* com_;
};

}  // namespace tolvaren::platform::win32
