// A DirectDraw 7 surface: one of the module's own, or the host's back buffer.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include "platform/Surface.h"

namespace tolvaren::platform::win32 {

// Holds one COM surface and adds no reference of its own when constructed: addRef and release work
// on the COM object's count directly.
class Win32Surface final : public Surface {
public:
    // owned: the module made it, and the wrapper goes with its last reference.
    Win32Surface(IDirectDrawSurface7* com, bool owned) : com_(com), owned_(owned) {}
    // A copy would share the COM pointer without a reference behind it, and two owned wrappers
    // could not both follow one count.
    Win32Surface(const Win32Surface&) = delete;
    Win32Surface& operator=(const Win32Surface&) = delete;

    IDirectDrawSurface7* com() const { return com_; }
    // The cast is unchecked, so each surface passed as a source must be a Win32Surface. Null gives
    // null, which blt relies on.
    static IDirectDrawSurface7* comOf(Surface* surface) {
        return surface != nullptr ? static_cast<Win32Surface*>(surface)->com_ : nullptr;
    }

    HResult getSurfaceDesc(SurfaceDesc* desc) override;
    HResult lock(const Rect* rect, LockedRect* out, std::uint32_t flags) override;
    HResult unlock() override;
    HResult bltFast(std::int32_t x, std::int32_t y, Surface* src, const Rect* srcRect,
                    std::uint32_t flags) override;
    HResult blt(const Rect* dstRect, Surface* src, const Rect* srcRect, std::uint32_t flags,
                const BltFx* fx) override;
    HResult setColorKey(std::uint32_t flags, const ColorKey* key) override;
    HResult getColorKey(std::uint32_t flags, ColorKey* key) override;
    HResult getDC(DeviceContext** out) override;
    HResult releaseDC(DeviceContext* dc) override;
    HResult isLost() override;
    HResult restore() override;
    std::uint32_t release() override;
    std::uint32_t addRef() override;

private:
    // Private, so that outside code cannot delete a wrapper or put one on the stack; release is
    // the way out.
    ~Win32Surface() = default;

    IDirectDrawSurface7* com_;
    bool owned_;
    // The rectangle of the last successful lock, meaningful only while lockedPart_ is true.
    RECT lockedRect_{};
    bool lockedPart_ = false;
};

}  // namespace tolvaren::platform::win32
