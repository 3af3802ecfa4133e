// A DirectDraw off-screen surface with the description it was created with.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "platform/SurfaceDesc.h"

namespace tolvaren {

namespace platform {
class DirectDraw;
class Surface;
}  // namespace platform

class DisplaySurface {
public:
    DisplaySurface() = default;
    ~DisplaySurface();
    DisplaySurface(const DisplaySurface&) = delete;
    DisplaySurface& operator=(const DisplaySurface&) = delete;

    // Creates the DirectDraw surface and reads back its description. Any surface held
    // before is released first; on failure the object stays empty.
    platform::HResult createSurface(platform::DirectDraw* ddraw, const platform::SurfaceDesc& desc);
    // Releases the DirectDraw surface; the object is empty afterwards (the keyed flag too).
    void releaseSurface();

    platform::Surface* surface() const { return surface_; }
    bool empty() const { return surface_ == nullptr; }
    const platform::SurfaceDesc& desc() const { return desc_; }
    std::int32_t width() const { return static_cast<std::int32_t>(desc_.width); }
    std::int32_t height() const { return static_cast<std::int32_t>(desc_.height); }
    std::int32_t pitch() const { return desc_.pitch; }
    bool keyed() const { return keyed_; }
    void setKeyed(bool keyed) { keyed_ = keyed; }

private:
    platform::Surface* surface_ = nullptr;
    platform::SurfaceDesc desc_{};
    bool keyed_ = false;
};

}  // namespace tolvaren
