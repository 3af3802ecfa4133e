// The host's DirectDraw 7 object as far as the module uses it.
#pragma once

#include "platform/PlatformTypes.h"
#include "platform/SurfaceDesc.h"

namespace tolvaren::platform {

class Surface;

class DirectDraw {
public:
    // desc needs kDescWidth | kDescHeight | kDescCaps. Without kCapsSystemMemory the back end
    // chooses the memory; failures are DirectDraw codes (kOutOfVideoMemory, kOutOfMemory,
    // kInvalidParams) and leave *out null.
    virtual HResult createSurface(const SurfaceDesc* desc, Surface** out) = 0;
    // Restores every lost surface made by this object (contents are undefined afterwards).
    virtual HResult restoreAllSurfaces() = 0;

protected:
    ~DirectDraw() = default;
};

}  // namespace tolvaren::platform
