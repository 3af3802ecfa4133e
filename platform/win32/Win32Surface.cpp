/*
 * Carries surface calls to a DirectDraw 7 surface. Where a method takes structures, it copies them
 * into zeroed system ones, makes the COM call and fills the caller's output only after success;
 * result codes come back as the system gave them. Two pairs of calls share state: lock keeps its
 * rectangle for unlock, and getDC allocates the wrapper that releaseDC deletes. Lifetime follows
 * the COM reference count, with release deleting an owned wrapper at zero.
 */
#include "platform/win32/Win32Surface.h"

#include "platform/win32/Win32DeviceContext.h"

namespace tolvaren::platform::win32 {

namespace {

RECT toRect(const Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

// The system's results pass through unchanged, so the platform's names must be its values.
static_assert(kSurfaceBusy == static_cast<HResult>(DDERR_SURFACEBUSY));
static_assert(kDcAlreadyCreated == static_cast<HResult>(DDERR_DCALREADYCREATED));
static_assert(kNotLocked == static_cast<HResult>(DDERR_NOTLOCKED));
static_assert(kSurfaceLost == static_cast<HResult>(DDERR_SURFACELOST));
static_assert(kInvalidRect == static_cast<HResult>(DDERR_INVALIDRECT));
static_assert(kNoColorKey == static_cast<HResult>(DDERR_NOCOLORKEY));
static_assert(kOutOfVideoMemory == static_cast<HResult>(DDERR_OUTOFVIDEOMEMORY));

}  // namespace

HResult Win32Surface::getSurfaceDesc(SurfaceDesc* desc) {
    if (desc == nullptr) return kInvalidParams;
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    const HRESULT r = com_->GetSurfaceDesc(&d);
    if (FAILED(r)) return r;
    // These flags name the fields filled below and are set here, not copied from the system's
    // answer.
    desc->flags = kDescCaps | kDescHeight | kDescWidth | kDescPitch | kDescPixelFormat;
    desc->width = d.dwWidth;
    desc->height = d.dwHeight;
    desc->pitch = d.lPitch;
    desc->caps = d.ddsCaps.dwCaps;
    desc->bitCount = d.ddpfPixelFormat.dwRGBBitCount;
    desc->redMask = d.ddpfPixelFormat.dwRBitMask;
    desc->greenMask = d.ddpfPixelFormat.dwGBitMask;
    desc->blueMask = d.ddpfPixelFormat.dwBBitMask;
    return kOk;
}

HResult Win32Surface::lock(const Rect* rect, LockedRect* out, std::uint32_t flags) {
    if (out == nullptr) return kInvalidParams;
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    RECT r{};
    if (rect != nullptr) r = toRect(*rect);
    const HRESULT hr = com_->Lock(rect != nullptr ? &r : nullptr, &d, flags, nullptr);
    if (FAILED(hr)) return hr;
    // DirectDraw 7 wants the locked rectangle again at unlock, so it is kept, and only once the
    // lock has succeeded. With no rectangle, lockedPart_ is false and unlock passes null for the
    // whole surface.
    lockedRect_ = r;
    lockedPart_ = rect != nullptr;
    out->bits = d.lpSurface;
    out->pitch = d.lPitch;
    return kOk;
}

HResult Win32Surface::unlock() {
    HRESULT hr = com_->Unlock(lockedPart_ ? &lockedRect_ : nullptr);
    lockedPart_ = false;
    return hr;
}

HResult Win32Surface::bltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect,
                              std::uint32_t flags) {
    // A fast copy needs a source, so null is refused here; blt lets it through because a colour
    // fill has none.
    if (src == nullptr) return kInvalidParams;
    RECT r{};
    if (srcRect != nullptr) r = toRect(*srcRect);
    return com_->BltFast(static_cast<DWORD>(x), static_cast<DWORD>(y), comOf(src),
                         srcRect != nullptr ? &r : nullptr, flags);
}

HResult Win32Surface::blt(const Rect* dstRect, Surface* src, const Rect* srcRect,
                          std::uint32_t flags, const BltFx* fx) {
    RECT d{};
    RECT s{};
    if (dstRect != nullptr) d = toRect(*dstRect);
    if (srcRect != nullptr) s = toRect(*srcRect);
    DDBLTFX f{};
    f.dwSize = sizeof f;
    // The fill colour is the one effect carried over; the other effect fields stay zero.
    if (fx != nullptr) f.dwFillColor = fx->fillColor;
    return com_->Blt(dstRect != nullptr ? &d : nullptr, comOf(src), srcRect != nullptr ? &s : nullptr,
                     flags, fx != nullptr ? &f : nullptr);
}

HResult Win32Surface::setColorKey(std::uint32_t flags, const ColorKey* key) {
    DDCOLORKEY k{};
    if (key != nullptr) {
        k.dwColorSpaceLowValue = key->low;
        k.dwColorSpaceHighValue = key->high;
    }
    return com_->SetColorKey(flags, key != nullptr ? &k : nullptr);
}

HResult Win32Surface::getColorKey(std::uint32_t flags, ColorKey* key) {
    if (key == nullptr) return kInvalidParams;
    DDCOLORKEY k{};
    const HRESULT hr = com_->GetColorKey(flags, &k);
    if (FAILED(hr)) return hr;
    key->low = k.dwColorSpaceLowValue;
    key->high = k.dwColorSpaceHighValue;
    return kOk;
}

HResult Win32Surface::getDC(DeviceContext** out) {
    if (out == nullptr) return kInvalidParams;
    *out = nullptr;
    HDC dc = nullptr;
    const HRESULT hr = com_->GetDC(&dc);
    if (FAILED(hr)) return hr;
    *out = new Win32DeviceContext(dc);
    return kOk;
}

HResult Win32Surface::releaseDC(DeviceContext* dc) {
    if (dc == nullptr) return kInvalidParams;
    // The cast holds only for contexts made by getDC.
    auto* context = static_cast<Win32DeviceContext*>(dc);
    // Selections are put back while the handle is still valid, so this must come before ReleaseDC.
    context->restoreSelections();
    const HRESULT hr = com_->ReleaseDC(context->handle());
    // The wrapper goes whatever ReleaseDC returned, so the caller's pointer is dead after this
    // call even when it reports a failure.
    delete context;
    return hr;
}

HResult Win32Surface::isLost() { return com_->IsLost(); }

HResult Win32Surface::restore() { return com_->Restore(); }

std::uint32_t Win32Surface::release() {
    const ULONG left = com_->Release();
    // The count is already in a local, because no member may be touched after the delete. A
    // wrapper that is not owned stays allocated even at zero.
    if (left == 0 && owned_) delete this;
    return left;
}

std::uint32_t Win32Surface::addRef() { return com_->AddRef(); }

}  // namespace tolvaren::platform::win32
