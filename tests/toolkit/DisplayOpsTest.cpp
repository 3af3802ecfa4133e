// Surface creation, colour conversion, blits and filled boxes on the host's display device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "platform/Direct3DDevice.h"

namespace tolvaren {
namespace {

using namespace test;

// Writes each call down as text in one list, so a test can compare the whole sequence including
// its order. The overrides return 0, so the code under test never meets a failing device here.
class RecordingD3D final : public pf::Direct3DDevice {
public:
    std::vector<std::string> calls;
    std::vector<pf::TlVertex> vertices;
    // These and vertices describe the last draw only, while calls keeps growing.
    std::uint32_t primitive = 0, fvf = 0;

    pf::HResult setRenderState(std::uint32_t s, std::uint32_t v) override {
        calls.push_back("rs " + std::to_string(s) + "=" + std::to_string(v));
        return 0;
    }
    pf::HResult setTextureStageState(std::uint32_t st, std::uint32_t t, std::uint32_t v) override {
        calls.push_back("tss " + std::to_string(st) + ":" + std::to_string(t) + "=" + std::to_string(v));
        return 0;
    }
    pf::HResult setTexture(std::uint32_t st, void* tex) override {
        // Only whether a texture was given is recorded, because its address would differ between
        // runs.
        calls.push_back(std::string("tex ") + std::to_string(st) + (tex ? " set" : " null"));
        return 0;
    }
    pf::HResult beginScene() override {
        calls.push_back("begin");
        return 0;
    }
    pf::HResult endScene() override {
        calls.push_back("end");
        return 0;
    }
    pf::HResult drawPrimitive(std::uint32_t p, std::uint32_t f, const pf::TlVertex* v,
                              std::uint32_t n, std::uint32_t) override {
        calls.push_back("draw " + std::to_string(n));
        primitive = p;
        fvf = f;
        // The vertices are copied because the caller's array need not outlive the call.
        vertices.assign(v, v + n);
        return 0;
    }
};

TEST(DisplayOps, OffscreenSurfaceResultCodes) {
    TestDisplay display;
    DisplaySurface s;
    pf::DisplayDevice noDraw;
    EXPECT_EQ(DisplayOps::createOffscreenSurface(nullptr, &s, 4, 4), pf::kPointer);
    // A device with no drawing object is answered like a null device, with kPointer, while a
    // missing target surface gives kInvalidArg.
    EXPECT_EQ(DisplayOps::createOffscreenSurface(&noDraw, &s, 4, 4), pf::kPointer);
    EXPECT_EQ(DisplayOps::createOffscreenSurface(&display.device, nullptr, 4, 4), pf::kInvalidArg);

    ASSERT_EQ(DisplayOps::createOffscreenSurface(&display.device, &s, 7, 3), pf::kOk);
    EXPECT_EQ(s.width(), 7);
    EXPECT_EQ(s.height(), 3);
    // Seven 16-bit pixels need 14 bytes; the platform may make the rows longer.
    EXPECT_GE(s.pitch(), 14);
    EXPECT_TRUE(s.desc().caps & pf::kCapsOffscreenPlain);
    EXPECT_FALSE(s.desc().caps & pf::kCapsSystemMemory);

    // The first attempt fails: the second asks for system memory.
    const int live = soft::liveSurfaceCount();
    // s still held the 7 x 3 surface when the live count was taken, so replacing it must leave the
    // count unchanged: one surface released and one made.
    soft::failSurfaceCreations(1, pf::kOutOfVideoMemory);
    ASSERT_EQ(DisplayOps::createOffscreenSurface(&display.device, &s, 5, 5), pf::kOk);
    EXPECT_TRUE(s.desc().caps & pf::kCapsSystemMemory);
    EXPECT_EQ(soft::liveSurfaceCount(), live) << "the old surface is released, not leaked";

    // Both fail: the second code, and nothing held.
    soft::failSurfaceCreations(2, pf::kOutOfMemory);
    EXPECT_EQ(DisplayOps::createOffscreenSurface(&display.device, &s, 5, 5), pf::kOutOfMemory);
    EXPECT_TRUE(s.empty());
    // The count is one lower because the surface s held before the call is released even though no
    // new one could be made. A caller cannot go on using the old surface after a failure.
    EXPECT_EQ(soft::liveSurfaceCount(), live - 1);
}

TEST(DisplayOps, ConvertColorAndKeys) {
    TestDisplay display;
    DisplaySurface empty;
    EXPECT_EQ(DisplayOps::convertColor(&empty, 0xFF00FF), 0u);
    EXPECT_EQ(DisplayOps::setColorKey(&empty, 0xFF00FF), pf::kPointer);
    EXPECT_FALSE(empty.keyed());

    DisplaySurface s;
    makeFilledSurface(display.device, s, 1, 1, 0x1234);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(DisplayOps::convertColor(&s, 0xFF00FF), 0xF81Fu);
    EXPECT_EQ(DisplayOps::convertColor(&s, 0x00FF00), 0x07E0u);
    // The argument has red in its lowest byte, so 0x0000FF becomes the red 0xF800. Magenta and
    // green read the same in either byte order and would not show a swap.
    EXPECT_EQ(DisplayOps::convertColor(&s, 0x0000FF), 0xF800u);
    EXPECT_EQ(TestDisplay::surfacePixel(s.surface(), 0, 0), 0x1234) << "pixel (0, 0) is put back";
    EXPECT_EQ(DisplayOps::convertColor(&s, 0xFFFFFFFF), 0x1234u) << "reads the pixel as it is";

    ASSERT_EQ(DisplayOps::setColorKey(&s, 0x00FF00), pf::kOk);
    EXPECT_TRUE(s.keyed());
    pf::ColorKey key;
    ASSERT_EQ(s.surface()->getColorKey(pf::kColorKeySrcBlt, &key), pf::kOk);
    // Both ends of the key range are the converted colour, so exactly one pixel value is
    // transparent.
    EXPECT_EQ(key.low, 0x07E0u);
    EXPECT_EQ(key.high, 0x07E0u);

    // A surface that cannot be locked converts to 0xFFFFFFFF.
    pf::LockedRect lr;
    // The test holds the lock itself so that the conversion cannot take it. The answer 0xFFFFFFFF
    // cannot be confused with a 16-bit pixel.
    ASSERT_EQ(s.surface()->lock(nullptr, &lr, pf::kLockWait), pf::kOk);
    EXPECT_EQ(DisplayOps::convertColor(&s, 0xFFFFFFFF), 0xFFFFFFFFu);
    s.surface()->unlock();
}

TEST(DisplayOps, BlitsKeyedAndPlain) {
    TestDisplay display;
    DisplaySurface s;
    makeFilledSurface(display.device, s, 4, 4, 0xF81F);
    // Right and bottom are exclusive, so this fills the middle 2 x 2 pixels and leaves a magenta
    // border one pixel wide, which becomes the transparent part once the key is set.
    pf::Rect inner{1, 1, 3, 3};
    TestDisplay::fillSurface(s.surface(), &inner, 0x001F);
    display.clear(0x0400);

    EXPECT_EQ(DisplayOps::bltSurface(&display.device, 0, 0, nullptr, nullptr), pf::kInvalidArg);
    // Clearing the pointer in a copy leaves the original device usable for the blits below.
    pf::DisplayDevice noBack = display.device;
    noBack.backBuffer = nullptr;
    EXPECT_EQ(DisplayOps::bltSurface(&noBack, 0, 0, &s, nullptr), pf::kPointer);

    // Not keyed yet: every pixel copied.
    ASSERT_EQ(DisplayOps::bltSurface(&display.device, 10, 10, &s, nullptr), pf::kOk);
    EXPECT_EQ(display.pixel(10, 10), 0xF81F);
    ASSERT_EQ(DisplayOps::setColorKey(&s, 0xFF00FF), pf::kOk);
    ASSERT_EQ(DisplayOps::bltSurface(&display.device, 20, 10, &s, nullptr), pf::kOk);
    // The corner is magenta and is skipped, so the background shows through, while (21, 11) comes
    // from the middle and is copied.
    EXPECT_EQ(display.pixel(20, 10), 0x0400);
    EXPECT_EQ(display.pixel(21, 11), 0x001F);
    // Part of the surface, and the unkeyed form on request.
    pf::Rect part{1, 1, 2, 2};
    ASSERT_EQ(DisplayOps::bltSurface(&display.device, 30, 10, &s, &part), pf::kOk);
    EXPECT_EQ(display.pixel(30, 10), 0x001F);
    // The part is a single pixel, so its right neighbour keeps the background.
    EXPECT_EQ(display.pixel(31, 10), 0x0400);
    // The surface still carries its key, but with flags of 0 the magenta corner is copied as well.
    ASSERT_EQ(DisplayOps::bltFast(&display.device, 40, 10, s.surface(), nullptr, 0), pf::kOk);
    EXPECT_EQ(display.pixel(40, 10), 0xF81F);
}

// A case with an all-zero expected area expects nothing to be drawn, as no x satisfies both x >= 0
// and x < 0.
struct FillCase {
    int x, y, w, h;
    int expectLeft, expectTop, expectRight, expectBottom;  // filled area; right/bottom exclusive
};

class Fill2D : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill2D, ClampsToTheScreen) {
    const FillCase c = GetParam();
    TestDisplay display;
    // With this flag the box is filled solid: the alpha passed below is 0x10, yet pure yellow is
    // expected.
    display.device.flag2D = 1;
    display.clear(0);
    DisplayOps::fillBoxAlpha(&display.device, c.x, c.y, c.w, c.h, 0xFF, 0xFF, 0x00, 0x10);
    const std::uint16_t yellow = rgb565(0xFF, 0xFF, 0x00);
    // The samples lie on both sides of the expected edges instead of covering the whole screen. In
    // the first case -5 + 20 = 15, so column 14 must be filled and column 15 not.
    for (int y : {0, 1, 9, 10, 11, 299, 300, 589, 590, 599}) {
        for (int x : {0, 1, 14, 15, 16, 399, 400, 789, 790, 799}) {
            const bool inside = x >= c.expectLeft && x < c.expectRight && y >= c.expectTop &&
                                y < c.expectBottom;
            EXPECT_EQ(display.pixel(x, y), inside ? yellow : 0) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fill2D,
    ::testing::Values(FillCase{-5, 0, 20, 10, 0, 0, 15, 10},        // x -5, width 20: 0..15
                      FillCase{790, 590, 50, 50, 790, 590, 800, 600},  // cut at the edges
                      FillCase{900, 10, 20, 20, 0, 0, 0, 0},         // wholly right of the screen
                      FillCase{-50, 10, 20, 20, 0, 0, 0, 0},         // wholly left of it
                      FillCase{10, 700, 20, 20, 0, 0, 0, 0},         // below it
                      FillCase{20, 10, -10, 10, 0, 0, 0, 0},         // inverted
                      FillCase{0, 0, 0, 0, 0, 0, 0, 0}));            // empty

TEST(DisplayOps, AlphaBoxIsATriangleStripWithBlendStates) {
    TestDisplay display;
    RecordingD3D d3d;
    // The recorder takes the place of the display's own device, so nothing is drawn and only the
    // calls are checked.
    display.device.d3dDevice = &d3d;
    DisplayOps::fillBoxAlpha(&display.device, 10, 20, 30, 40, 0x11, 0x22, 0x33, 0x80);
    // The comparison is exact: the states and the null texture come before the scene begins, and
    // one draw of four vertices follows. An added, dropped or reordered call fails the test.
    const std::vector<std::string> expected = {
        "tss 0:1=4", "tss 0:4=2", "rs 19=5", "rs 20=6", "tex 0 null", "begin", "draw 4", "end"};
    EXPECT_EQ(d3d.calls, expected);
    EXPECT_EQ(d3d.primitive, pf::kPrimitiveTriangleStrip);
    EXPECT_EQ(d3d.fvf, pf::kFvfTlVertex);
    ASSERT_EQ(d3d.vertices.size(), 4u);
    // The corners run top left, top right, bottom left, bottom right, with 10 + 30 = 40 and 20 +
    // 40 = 60. In a strip the triangles 0-1-2 and 1-2-3 then share a diagonal and cover the box.
    const float xs[4] = {10, 40, 10, 40}, ys[4] = {20, 20, 60, 60};
    const float tu[4] = {0, 1, 0, 1}, tv[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const pf::TlVertex& v = d3d.vertices[i];
        EXPECT_EQ(v.sx, xs[i]);
        EXPECT_EQ(v.sy, ys[i]);
        EXPECT_FLOAT_EQ(v.sz, 0.1f);
        EXPECT_EQ(v.rhw, 1.0f);
        // Alpha is in the top byte, followed by red, green and blue, the reverse of the colour
        // order convertColor takes.
        EXPECT_EQ(v.color, 0x80112233u);
        EXPECT_EQ(v.specular, 0u);
        EXPECT_EQ(v.tu, tu[i]);
        EXPECT_EQ(v.tv, tv[i]);
    }
}

TEST(DisplayOps, OpaqueAlphaBoxCoversTheBackBuffer) {
    TestDisplay display;
    display.clear(0);
    DisplayOps::fillBoxAlpha(&display.device, 100, 100, 10, 10, 0xFF, 0x00, 0x00, 0xFF);
    EXPECT_EQ(display.pixel(105, 105), 0xF800);
    EXPECT_EQ(display.pixel(95, 105), 0);
    // Off the screen it is clipped by the device; nothing breaks.
    DisplayOps::fillBoxAlpha(&display.device, 795, -5, 100, 100, 0x00, 0xFF, 0x00, 0xFF);
    // The box spans columns 795 to 894 and rows -5 to 94, so the screen's top right corner lies in
    // the part that remains after clipping.
    EXPECT_EQ(display.pixel(799, 0), 0x07E0);
}

}  // namespace
}  // namespace tolvaren
