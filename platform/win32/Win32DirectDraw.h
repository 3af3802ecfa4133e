// The host's DirectDraw 7 object.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include "platform/DirectDraw.h"

namespace tolvaren::platform::win32 {

class Win32DirectDraw final : public DirectDraw {
public:
    explicit Win32DirectDraw(IDirectDraw7* com) : com_(com) {}
    Win32DirectDraw(const Win32DirectDraw&) = delete;
    Win32DirectDraw& operator=(const Win32DirectDraw&) = delete;
    ~Win32DirectDraw() = default;

    IDirectDraw7* com() const { return com_; }

    // Every surface is RGB565, whatever the desktop's format.
    HResult createSurface(const SurfaceDesc* desc, Surface** out) override;
    HResult restoreAllSurfaces() override;

private:
    IDirectDraw7* com_;
};

}  // namespace tolvaren::platform::win32
