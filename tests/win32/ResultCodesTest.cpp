// The platform's result codes are DirectDraw's own: checked against the system's definitions,
// and against what a real surface returns.
#include <windows.h>
#include <ddraw.h>
#include <gtest/gtest.h>

#include "host/HostSession.h"
#include "platform/DeviceContext.h"
#include "platform/Surface.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

TEST(ResultCodesOnWindows, MatchTheSystemDefinitions) {
    const struct {
        const char* name;
        pf::HResult ours;
        HRESULT system;
    } codes[] = {
        {"DDERR_SURFACEBUSY", pf::kSurfaceBusy, DDERR_SURFACEBUSY},
        {"DDERR_DCALREADYCREATED", pf::kDcAlreadyCreated, DDERR_DCALREADYCREATED},
        {"DDERR_NOTLOCKED", pf::kNotLocked, DDERR_NOTLOCKED},
        {"DDERR_SURFACELOST", pf::kSurfaceLost, DDERR_SURFACELOST},
        {"DDERR_INVALIDRECT", pf::kInvalidRect, DDERR_INVALIDRECT},
        {"DDERR_NOCOLORKEY", pf::kNoColorKey, DDERR_NOCOLORKEY},
        {"DDERR_OUTOFVIDEOMEMORY", pf::kOutOfVideoMemory, DDERR_OUTOFVIDEOMEMORY},
        {"DDERR_GENERIC", pf::kFail, DDERR_GENERIC},
        {"DDERR_INVALIDPARAMS", pf::kInvalidParams, DDERR_INVALIDPARAMS},
        {"DDERR_OUTOFMEMORY", pf::kOutOfMemory, DDERR_OUTOFMEMORY},
    };
    // The cast gives both sides one type to compare. One loop checks the whole table, so the name
    // is printed to tell which code differs.
    for (const auto& c : codes) EXPECT_EQ(c.ours, static_cast<pf::HResult>(c.system)) << c.name;
}

// The session's back buffer is used without loading a module. Each refusal comes from a state the
// calls before it set up, so their order matters: the surface must be unlocked before its DC is
// asked for.
TEST(ResultCodesOnWindows, ARealSurfaceAnswersWithThem) {
    HostSession session;
    pf::Surface* surface = session.host().backBuffer();
    ASSERT_NE(surface, nullptr);
    pf::LockedRect first;
    ASSERT_EQ(surface->lock(nullptr, &first, 0), pf::kOk);
    pf::LockedRect second;
    EXPECT_EQ(surface->lock(nullptr, &second, 0), pf::kSurfaceBusy);
    ASSERT_EQ(surface->unlock(), pf::kOk);
    // The refused lock took no hold, so the one unlock above ended the first lock and this call
    // finds nothing locked.
    EXPECT_EQ(surface->unlock(), pf::kNotLocked);
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(surface->getDC(&dc), pf::kOk);
    pf::DeviceContext* again = nullptr;
    EXPECT_EQ(surface->getDC(&again), pf::kDcAlreadyCreated);
    // The refused request gave no second DC, so one release is enough to hand the surface back.
    EXPECT_EQ(surface->releaseDC(dc), pf::kOk);
}

}  // namespace
}  // namespace tolvaren::host
