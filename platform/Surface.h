// An off-screen or back-buffer surface with DirectDraw 7 semantics.
#pragma once

#include "platform/PlatformTypes.h"
#include "platform/SurfaceDesc.h"

namespace tolvaren::platform {

class DeviceContext;

class Surface {
public:
    // Fills desc with width, height, pitch, caps and the RGB565 format.
    virtual HResult getSurfaceDesc(SurfaceDesc* desc) = 0;
    // rect null locks the whole surface. kSurfaceLost while lost.
    virtual HResult lock(const Rect* rect, LockedRect* out, std::uint32_t flags) = 0;
    virtual HResult unlock() = 0;
    // Copies src (srcRect null: all of it) to (x, y) without stretching. A source rectangle
    // outside src or a destination outside this surface gives kInvalidRect, as DirectDraw does;
    // nothing is clipped.
    virtual HResult bltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect,
                            std::uint32_t flags) = 0;
    // Stretching blit or colour fill (kBltColorFill with fx->fillColor). dstRect null: whole surface.
    virtual HResult blt(const Rect* dstRect, Surface* src, const Rect* srcRect,
                        std::uint32_t flags, const BltFx* fx) = 0;
    virtual HResult setColorKey(std::uint32_t flags, const ColorKey* key) = 0;
    virtual HResult getColorKey(std::uint32_t flags, ColorKey* key) = 0;
    // A GDI device context that draws into the surface; released with releaseDC.
    virtual HResult getDC(DeviceContext** out) = 0;
    virtual HResult releaseDC(DeviceContext* dc) = 0;
    // kOk, or kSurfaceLost while the surface's memory is gone.
    virtual HResult isLost() = 0;
    virtual HResult restore() = 0;
    // Drops one reference; the surface is destroyed at zero.
    virtual std::uint32_t release() = 0;
    virtual std::uint32_t addRef() = 0;

protected:
    ~Surface() = default;
};

}  // namespace tolvaren::platform
