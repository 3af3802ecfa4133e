/*
 * Creates surfaces from checked descriptors and finds them again through the list in SoftState,
 * picking out its own by their owner pointer. createSurface puts the injected failures in front of
 * the path that createSurfaceUnhooked takes directly.
 */
#include "platform/soft/SoftDirectDraw.h"

#include "platform/soft/SoftState.h"
#include "platform/soft/SoftSurface.h"

namespace tolvaren::platform::soft {

// The surfaces are not deleted, because others may still hold them. Detaching clears the way for
// them to outlive this object without pointing back at it.
SoftDirectDraw::~SoftDirectDraw() {
    for (SoftSurface* s : SoftState::instance().surfaces()) {
        if (s->owner() != this) continue;
        if (!s->lost()) s->markLost();
        s->detachOwner();
    }
}

HResult SoftDirectDraw::createSurfaceUnhooked(const SurfaceDesc* desc, SoftSurface** out) {
    if (out == nullptr) return kInvalidParams;
    *out = nullptr;
    if (desc == nullptr) return kInvalidParams;
    const std::uint32_t needed = kDescWidth | kDescHeight | kDescCaps;
    if ((desc->flags & needed) != needed) return kInvalidParams;
    if (desc->width == 0 || desc->height == 0) return kInvalidParams;
    if (desc->width > SoftSurface::kMaxSide || desc->height > SoftSurface::kMaxSide)
        return kOutOfMemory;
    // The product is taken in 64 bits so that two large sides cannot wrap round to a small number.
    if (std::uint64_t{desc->width} * desc->height > SoftSurface::kMaxPixels) return kOutOfMemory;
    std::uint32_t caps = desc->caps;
    // The memory is DirectDraw's choice when the caller names none.
    if ((caps & (kCapsSystemMemory | kCapsVideoMemory)) == 0) caps |= kCapsVideoMemory;
    auto* surface = new SoftSurface(this, desc->width, desc->height, caps);
    // A surface without a readable first row is given up, and out stays null.
    if (surface->readRow(0) == nullptr) {
        surface->release();
        return kOutOfMemory;
    }
    *out = surface;
    return kOk;
}

HResult SoftDirectDraw::createSurface(const SurfaceDesc* desc, Surface** out) {
    if (out == nullptr) return kInvalidParams;
    *out = nullptr;
    // Asked before the descriptor is looked at, so an injected failure wins over invalid
    // parameters.
    const HResult injected = SoftState::instance().takeCreationFailure();
    if (injected != kOk) return injected;
    SoftSurface* surface = nullptr;
    const HResult result = createSurfaceUnhooked(desc, &surface);
    *out = surface;
    return result;
}

HResult SoftDirectDraw::restoreAllSurfaces() {
    for (SoftSurface* s : SoftState::instance().surfaces())
        if (s->owner() == this) s->restore();
    return kOk;
}

}  // namespace tolvaren::platform::soft
