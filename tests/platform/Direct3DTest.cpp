/*
 * Draws translucent rectangles through the software Direct3D device and reads the back buffer to
 * check blending, clipping, the blend switch and refusals. The quad helper sets the texture stage
 * and the blend factors, brackets one draw in a scene and hands back the draw's result, while
 * blend works out the expected colour on its own. The blending and clipping tests first fill the
 * 64 by 32 back buffer with one colour, then look at single pixels and count those that changed.
 */
#include "PlatformTestSupport.h"
#include "platform/Direct3DDevice.h"

namespace tolvaren::test {
namespace {

class SoftDirect3DTest : public DisplayTest {
protected:
    // The module's alpha box: a pre-transformed strip of four corners.
    pf::HResult quad(float x, float y, float w, float h, std::uint32_t argb) {
        pf::TlVertex v[4];
        // Strip order is top left, top right, bottom left, bottom right, so the two triangles meet
        // on a diagonal and cover the box. Corners listed round the edge would leave part of it
        // undrawn.
        const float xs[4] = {x, x + w, x, x + w};
        const float ys[4] = {y, y, y + h, y + h};
        for (int i = 0; i < 4; ++i) {
            v[i].sx = xs[i];
            v[i].sy = ys[i];
            v[i].sz = 0.1f;
            v[i].color = argb;
        }
        pf::Direct3DDevice* d = display_.d3dDevice;
        d->setTextureStageState(0, pf::kTssColorOp, pf::kTopModulate);
        d->setTextureStageState(0, pf::kTssAlphaOp, pf::kTopSelectArg1);
        // Source times alpha plus destination times the rest, the sum that blend computes. The
        // blend switch itself is not set here, so a test can turn it off before calling.
        d->setRenderState(pf::kRsSrcBlend, pf::kBlendSrcAlpha);
        d->setRenderState(pf::kRsDestBlend, pf::kBlendInvSrcAlpha);
        EXPECT_EQ(d->setTexture(0, nullptr), pf::kOk);
        EXPECT_EQ(d->beginScene(), pf::kOk);
        // The result is kept, not asserted, so that endScene still runs and the caller can expect
        // a failure. On a lost target the scene calls must still succeed and the draw alone
        // reports the loss.
        const pf::HResult r = d->drawPrimitive(pf::kPrimitiveTriangleStrip, pf::kFvfTlVertex, v, 4, 0);
        EXPECT_EQ(d->endScene(), pf::kOk);
        return r;
    }
    // Each channel's sum over 255 rounded to the nearest, as Direct3D blends.
    static std::uint16_t blend(std::uint32_t sr, std::uint32_t sg, std::uint32_t sb, std::uint32_t a,
                               std::uint32_t dr, std::uint32_t dg, std::uint32_t db) {
        // Adding 127 before the division rounds to the nearest: red 0 at alpha 144 over 165 is
        // (165 * 111 + 127) / 255 = 72, where plain division gives 71.
        return rgb565((sr * a + dr * (255 - a) + 127) / 255, (sg * a + dg * (255 - a) + 127) / 255,
                      (sb * a + db * (255 - a) + 127) / 255);
    }
};

TEST_F(SoftDirect3DTest, AlphaQuadBlendsInRgb888) {
    // Destination 0x8410 expands to (132, 130, 132), 0xA56E to (165, 174, 115).
    const struct {
        std::uint32_t alpha;
        pf::ColorRef colour;  // 0x00RRGGBB as the diffuse colour takes it
        std::uint16_t destination;
        // The last two rows are one case: the first takes its value from blend, the second spells
        // it out, so a mistake shared by blend and the device still shows.
        std::uint16_t expected;
    } cases[] = {
        {0, 0xFF0028, 0x8410, 0x8410},
        {128, 0xFF0028, 0x8410, blend(255, 0, 40, 128, 132, 130, 132)},
        {255, 0xFF0028, 0x8410, rgb565(255, 0, 40)},
        {1, 0xFF0028, 0x8410, blend(255, 0, 40, 1, 132, 130, 132)},
        // The backdrop of 144 over a light skin: red 71.8 and green 75.7 round up to 72 and 76,
        // one 565 step brighter than cut off (a Direct3D device gives 9, 19, 6).
        {144, 0x000000, 0xA56E, blend(0, 0, 0, 144, 165, 174, 115)},
        {144, 0x000000, 0xA56E, 9 << 11 | 19 << 5 | 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        fill(display_.backBuffer, c.destination);
        ASSERT_EQ(quad(4, 4, 10, 6, c.alpha << 24 | c.colour), pf::kOk);
        // The box spans x 4 to 13 and y 4 to 9. Its right and bottom edges are exclusive, so (14,
        // 9) and (13, 10) keep the destination.
        EXPECT_EQ(pixel(display_.backBuffer, 4, 4), c.expected);
        EXPECT_EQ(pixel(display_.backBuffer, 13, 9), c.expected);
        EXPECT_EQ(pixel(display_.backBuffer, 14, 9), c.destination);
        EXPECT_EQ(pixel(display_.backBuffer, 13, 10), c.destination);
        EXPECT_EQ(pixel(display_.backBuffer, 3, 4), c.destination);
        // Ten by six pixels change. Alpha 1 blends to (132, 129, 132), which packs back into
        // 0x8410, so there, as with alpha 0, no change can be counted.
        EXPECT_EQ(countNot(display_.backBuffer, c.destination, 0, 0, 64, 32),
                  c.expected == c.destination ? 0 : 60);
    }
}

TEST_F(SoftDirect3DTest, QuadIsClippedToTheRenderTarget) {
    fill(display_.backBuffer, 0);
    // From -5 to 5 only 0 to 4 is on the target each way, hence 25 pixels.
    ASSERT_EQ(quad(-5, -5, 10, 10, 0xFF00FF00u), pf::kOk);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 25);
    fill(display_.backBuffer, 0);
    ASSERT_EQ(quad(60, 30, 100, 100, 0xFF00FF00u), pf::kOk);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 4 * 2);
    fill(display_.backBuffer, 0);
    // White at alpha 128 over black gives 128 in each channel, so every covered pixel differs from
    // 0 and is counted.
    ASSERT_EQ(quad(-1000, 0, 5000, 32, 0x80FFFFFFu), pf::kOk);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 64 * 32);
    fill(display_.backBuffer, 0);
    // A box wholly outside is no error: the draw succeeds and writes nothing.
    ASSERT_EQ(quad(70, 0, 10, 10, 0xFFFFFFFFu), pf::kOk);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 0);
}

TEST_F(SoftDirect3DTest, DisabledBlendingFillsPlainAndDefaultFollowsHook) {
    fill(display_.backBuffer, 0x8410);
    display_.d3dDevice->setRenderState(pf::kRsAlphaBlendEnable, 0);
    // Blended at alpha 16 of 255 the grey would hardly change; full red shows that alpha is
    // ignored.
    ASSERT_EQ(quad(0, 0, 2, 2, 0x10FF0000u), pf::kOk);
    EXPECT_EQ(pixel(display_.backBuffer, 1, 1), rgb565(255, 0, 0));

    // A device whose switch the host never touched follows the back end's default.
    soft::setAlphaBlendDefault(false);
    // The switch of display_ was set above, so the default needs a fresh device.
    soft::SoftDisplay other = soft::createDisplay(4, 4);
    pf::TlVertex v[4];
    const float xs[4] = {0, 4, 0, 4}, ys[4] = {0, 0, 4, 4};
    for (int i = 0; i < 4; ++i) {
        v[i].sx = xs[i];
        v[i].sy = ys[i];
        v[i].color = 0x01000000u | 0x0000FFu;
    }
    other.d3dDevice->setRenderState(pf::kRsSrcBlend, pf::kBlendSrcAlpha);
    other.d3dDevice->setRenderState(pf::kRsDestBlend, pf::kBlendInvSrcAlpha);
    ASSERT_EQ(other.d3dDevice->drawPrimitive(pf::kPrimitiveTriangleStrip, pf::kFvfTlVertex, v, 4, 0),
              pf::kOk);
    EXPECT_EQ(pixel(other.backBuffer, 2, 2), rgb565(0, 0, 255));
    // The default outlives this display, so it is put back for later tests.
    soft::setAlphaBlendDefault(true);
    soft::destroyDisplay(other);
}

TEST_F(SoftDirect3DTest, RefusesWhatIsNotAnAlphaBoxAndLostTargets) {
    pf::TlVertex v[4];
    EXPECT_EQ(display_.d3dDevice->drawPrimitive(pf::kPrimitiveTriangleStrip, 0, v, 4, 0),
              pf::kInvalidParams);
    EXPECT_EQ(display_.d3dDevice->drawPrimitive(pf::kPrimitiveTriangleStrip, pf::kFvfTlVertex,
                                                nullptr, 4, 0),
              pf::kInvalidParams);
    // The loss strikes at the next draw; after the restore the same quad succeeds.
    soft::loseSurfacesAfterBlits(0);
    EXPECT_EQ(quad(0, 0, 4, 4, 0xFF000000u), pf::kSurfaceLost);
    display_.directDraw->restoreAllSurfaces();
    EXPECT_EQ(quad(0, 0, 4, 4, 0xFF000000u), pf::kOk);
}

}  // namespace
}  // namespace tolvaren::test
