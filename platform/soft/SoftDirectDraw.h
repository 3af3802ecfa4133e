// The DirectDraw 7 object of a soft display: creates surfaces and restores them.
#pragma once

#include "platform/DirectDraw.h"

namespace tolvaren::platform::soft {

class SoftSurface;

class SoftDirectDraw final : public DirectDraw {
public:
    SoftDirectDraw() = default;
    // Surfaces made here and still held elsewhere become lost for good.
    ~SoftDirectDraw();
    SoftDirectDraw(const SoftDirectDraw&) = delete;
    SoftDirectDraw& operator=(const SoftDirectDraw&) = delete;

    HResult createSurface(const SurfaceDesc* desc, Surface** out) override;
    HResult restoreAllSurfaces() override;

    // The display's own surfaces bypass the injected creation failures.
    HResult createSurfaceUnhooked(const SurfaceDesc* desc, SoftSurface** out);
};

}  // namespace tolvaren::platform::soft
