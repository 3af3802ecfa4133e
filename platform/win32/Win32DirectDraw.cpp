/*
 * Turns a checked surface request into a DirectDraw 7 description and wraps the surface that comes
 * back. A refused or failed request leaves the caller's pointer null.
 */
#include "platform/win32/Win32DirectDraw.h"

#include "platform/win32/Win32Surface.h"

namespace tolvaren::platform::win32 {

HResult Win32DirectDraw::createSurface(const SurfaceDesc* desc, Surface** out) {
    if (out == nullptr) return kInvalidParams;
    *out = nullptr;
    // The masked flags must equal the whole set; a description lacking even one of the three is
    // refused.
    constexpr std::uint32_t kNeeded = kDescWidth | kDescHeight | kDescCaps;
    if (desc == nullptr || (desc->flags & kNeeded) != kNeeded || desc->width == 0 ||
        desc->height == 0) {
        return kInvalidParams;
    }
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = desc->width;
    d.dwHeight = desc->height;
    d.ddsCaps.dwCaps = desc->caps;
    d.ddpfPixelFormat.dwSize = sizeof d.ddpfPixelFormat;
    d.ddpfPixelFormat.dwFlags = DDPF_RGB;
    d.ddpfPixelFormat.dwRGBBitCount = 16;
    // Five bits of red, six of green and five of blue fill the 16 bits without overlap.
    d.ddpfPixelFormat.dwRBitMask = 0xF800;
    d.ddpfPixelFormat.dwGBitMask = 0x07E0;
    d.ddpfPixelFormat.dwBBitMask = 0x001F;
    IDirectDrawSurface7* surface = nullptr;
    const HRESULT hr = com_->CreateSurface(&d, &surface, nullptr);
    if (FAILED(hr)) return hr;
    *out = new Win32Surface(surface, true);
    return kOk;
}

// This gives lost surfaces their memory back, not their pixels, which must be drawn again.
HResult Win32DirectDraw::restoreAllSurfaces() { return com_->RestoreAllSurfaces(); }

}  // namespace tolvaren::platform::win32
