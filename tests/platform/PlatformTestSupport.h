// Shared fixtures of the platform tests: a soft display and a scratch game folder.
#pragma once


#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DeviceContext.h"
#include "platform/DirectDraw.h"
#include "platform/Surface.h"
#include "platform/soft/SoftPlatform.h"
#include "support/ScratchGameFolder.h"

namespace tolvaren::test {

namespace pf = tolvaren::platform;
namespace soft = tolvaren::platform::soft;

// Keeps the top five bits of red, six of green and five of blue, so nearby inputs can give the
// same pixel. For example (255, 128, 8) gives 31 << 11 | 32 << 5 | 1, which is 0xFC01. Arguments
// must stay within 0 to 255, since a larger green would spill into the red bits.
inline std::uint16_t rgb565(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// A display of its own for one test, released (and checked for leaks) at the end.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the display exists, so the check in TearDown also covers the display's
        // own surfaces.
        liveBefore_ = soft::liveSurfaceCount();
        display_ = soft::createDisplay(64, 32);
        ASSERT_NE(display_.directDraw, nullptr);
        ASSERT_NE(display_.backBuffer, nullptr);
        ASSERT_NE(display_.d3dDevice, nullptr);
    }
    void TearDown() override {
        // The surfaces go before the display that created them, and the live count is compared
        // last, once both are gone. Each surface from makeSurface gets one release here, so a test
        // must not give up that reference itself.
        for (pf::Surface* s : owned_) s->release();
        soft::destroyDisplay(display_);
        EXPECT_EQ(soft::liveSurfaceCount(), liveBefore_);
    }

    // Returns null when creation yields no surface; pass result to see the code. A surface that is
    // returned belongs to the fixture.
    pf::Surface* makeSurface(int w, int h, pf::HResult* result = nullptr) {
        pf::SurfaceDesc desc;
        desc.flags = pf::kDescCaps | pf::kDescWidth | pf::kDescHeight;
        // A negative size wraps here: -1 becomes 4294967295.
        desc.width = static_cast<std::uint32_t>(w);
        desc.height = static_cast<std::uint32_t>(h);
        desc.caps = pf::kCapsOffscreenPlain;
        pf::Surface* s = nullptr;
        const pf::HResult r = display_.directDraw->createSurface(&desc, &s);
        if (result != nullptr) *result = r;
        if (s != nullptr) owned_.push_back(s);
        return s;
    }

    // Pixel access through lock, as the module does.
    static std::uint16_t pixel(pf::Surface* s, int x, int y) {
        pf::LockedRect lr;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(s->lock(nullptr, &lr, pf::kLockWait), pf::kOk);
        std::uint16_t v = 0;
        // The pitch counts bytes and a pixel takes two, so with a pitch of 128 pixel (3, 2) lies
        // at byte 2 * 128 + 3 * 2 = 262.
        if (lr.bits != nullptr)
            v = *reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(lr.bits) +
                                                        y * lr.pitch + x * 2);
        s->unlock();
        return v;
    }
    static void fill(pf::Surface* s, std::uint16_t value, const pf::Rect* r = nullptr) {
        pf::BltFx fx;
        fx.fillColor = value;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(s->blt(r, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kOk);
    }
    static void setPixel(pf::Surface* s, int x, int y, std::uint16_t v) {
        pf::LockedRect lr;
        // Returns before the write if the lock fails, so no pixel is stored through a bad pointer.
        ASSERT_EQ(s->lock(nullptr, &lr, pf::kLockWait), pf::kOk);
        *reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(lr.bits) + y * lr.pitch +
                                          x * 2) = v;
        s->unlock();
    }
    // Count of pixels different from background in the rectangle.
    static int countNot(pf::Surface* s, std::uint16_t background, int x0, int y0, int x1, int y1) {
        pf::LockedRect lr;
        EXPECT_EQ(s->lock(nullptr, &lr, pf::kLockWait), pf::kOk);
        int n = 0;
        // x1 and y1 are exclusive: x0 = 2 and x1 = 5 visit columns 2, 3 and 4. The bounds are not
        // clipped, so they must lie inside the surface.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (*reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(lr.bits) +
                                                            y * lr.pitch + x * 2) != background)
                    ++n;
        s->unlock();
        return n;
    }

    soft::SoftDisplay display_;
    std::vector<pf::Surface*> owned_;
    int liveBefore_ = 0;
};

// A game folder of its own for one test.
class ScratchFolder : public ScratchGameFolder {
public:
    ScratchFolder() : ScratchGameFolder("tolvaren-platform") {}
};

}  // namespace tolvaren::test
