/*
 * Owns one DirectDraw surface, taken by createSurface and given back by releaseSurface, which the
 * destructor and each new creation also go through. The description kept is the one read back from
 * the surface, not the one asked for.
 */
#include "toolkit/DisplaySurface.h"

#include "platform/DirectDraw.h"
#include "platform/Surface.h"

namespace tolvaren {

DisplaySurface::~DisplaySurface() { releaseSurface(); }

platform::HResult DisplaySurface::createSurface(platform::DirectDraw* ddraw,
                                                const platform::SurfaceDesc& desc) {
    releaseSurface();
    if (ddraw == nullptr) return platform::kPointer;
    platform::Surface* created = nullptr;
    const platform::HResult r = ddraw->createSurface(&desc, &created);
    if (r != platform::kOk || created == nullptr) {
        // Success without a surface counts as kFail, so callers may rely on kOk meaning that one
        // is held.
        if (created != nullptr) created->release();
        return r != platform::kOk ? r : platform::kFail;
    }
    surface_ = created;
    desc_ = platform::SurfaceDesc{};
    if (surface_->getSurfaceDesc(&desc_) != platform::kOk) {
        // Without its size the surface cannot be used safely.
        releaseSurface();
        return platform::kFail;
    }
    return platform::kOk;
}

void DisplaySurface::releaseSurface() {
    if (surface_ != nullptr) {
        surface_->release();
        surface_ = nullptr;
    }
    desc_ = platform::SurfaceDesc{};
    keyed_ = false;
}

}  // namespace tolvaren
