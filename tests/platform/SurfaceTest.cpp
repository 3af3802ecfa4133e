/*
 * Drives software surfaces through creation, locking, blits, device contexts and loss, and
 * compares pixels and result codes with exact expectations. The tests work on the fixture's
 * display_, whose 64 x 32 back buffer is the usual blit target, so a test fills it with a known
 * background before it counts or compares pixels there. Copy tests give their small source
 * surfaces distinct pixel values, so a wrong offset or size shows up as a wrong value. The soft::
 * hooks for failed creations and lost surfaces act beyond a single surface and count down, so the
 * tests that arm them also use them up.
 */
#include "PlatformTestSupport.h"

namespace tolvaren::test {
namespace {

using SoftSurfaceTest = DisplayTest;

TEST_F(SoftSurfaceTest, DescriptionReportsSizePitchAndFormat) {
    for (int w : {1, 3, 7, 64}) {
        pf::Surface* s = makeSurface(w, 5);
        ASSERT_NE(s, nullptr);
        pf::SurfaceDesc d;
        ASSERT_EQ(s->getSurfaceDesc(&d), pf::kOk);
        EXPECT_EQ(d.width, static_cast<std::uint32_t>(w));
        EXPECT_EQ(d.height, 5u);
        // Pitch is in bytes, at two per pixel, and has to be a multiple of 4. A width of 3 needs 6
        // bytes, so the smallest pitch that passes both checks is 8; stepping rows by width * 2
        // would go wrong there.
        EXPECT_GE(d.pitch, w * 2);
        EXPECT_EQ(d.pitch % 4, 0);
        EXPECT_EQ(d.bitCount, 16u);
        // Six green bits in the middle tell the 5-6-5 layout from 5-5-5, which has the same bit
        // count.
        EXPECT_EQ(d.greenMask, 0x07E0u);
        pf::LockedRect lr;
        ASSERT_EQ(s->lock(nullptr, &lr, 0), pf::kOk);
        EXPECT_EQ(lr.pitch, d.pitch);
        EXPECT_EQ(s->unlock(), pf::kOk);
    }
}

TEST_F(SoftSurfaceTest, CreationRejectsBadDescriptionsAndHonoursFailureHook) {
    pf::HResult r = pf::kOk;
    EXPECT_EQ(makeSurface(0, 4, &r), nullptr);
    EXPECT_EQ(r, pf::kInvalidParams);
    EXPECT_EQ(makeSurface(4, 0, &r), nullptr);
    EXPECT_EQ(r, pf::kInvalidParams);
    // An oversized width is reported as a lack of memory, not as a bad parameter, so callers can
    // tell it from a zero size.
    EXPECT_EQ(makeSurface(20000, 4, &r), nullptr);
    EXPECT_EQ(r, pf::kOutOfMemory);
    // Width and height are valid here; what is absent is kDescCaps in the flags, and that alone
    // makes the description invalid.
    pf::SurfaceDesc noCaps;
    noCaps.flags = pf::kDescWidth | pf::kDescHeight;
    noCaps.width = noCaps.height = 4;
    // The pointer starts as a non-null dummy so that the null check below proves a failed creation
    // overwrites its output.
    pf::Surface* s = reinterpret_cast<pf::Surface*>(1);
    EXPECT_EQ(display_.directDraw->createSurface(&noCaps, &s), pf::kInvalidParams);
    EXPECT_EQ(s, nullptr);

    // The hook fails exactly two creations with the given code and then disarms itself: the third
    // call succeeds and sets r back to kOk.
    soft::failSurfaceCreations(2, pf::kOutOfVideoMemory);
    EXPECT_EQ(makeSurface(4, 4, &r), nullptr);
    EXPECT_EQ(r, pf::kOutOfVideoMemory);
    EXPECT_EQ(makeSurface(4, 4, &r), nullptr);
    EXPECT_EQ(r, pf::kOutOfVideoMemory);
    EXPECT_NE(makeSurface(4, 4, &r), nullptr);
    EXPECT_EQ(r, pf::kOk);
}

TEST_F(SoftSurfaceTest, ReferenceCountingAndLiveCount) {
    // The count is compared with its value at the start, so surfaces that already exist do not
    // disturb the test.
    const int before = soft::liveSurfaceCount();
    pf::SurfaceDesc desc;
    desc.flags = pf::kDescCaps | pf::kDescWidth | pf::kDescHeight;
    desc.width = desc.height = 2;
    desc.caps = pf::kCapsOffscreenPlain | pf::kCapsSystemMemory;
    pf::Surface* s = nullptr;
    ASSERT_EQ(display_.directDraw->createSurface(&desc, &s), pf::kOk);
    EXPECT_EQ(soft::liveSurfaceCount(), before + 1);
    // Both calls return the count after the change: 1 becomes 2, then 1, then 0. The live count
    // drops only with the last release.
    EXPECT_EQ(s->addRef(), 2u);
    EXPECT_EQ(s->release(), 1u);
    EXPECT_EQ(soft::liveSurfaceCount(), before + 1);
    EXPECT_EQ(s->release(), 0u);
    EXPECT_EQ(soft::liveSurfaceCount(), before);
}

// One blit of the table below: x and y are the destination's top left corner. With useRect false a
// null rectangle is passed, which means the whole source, and src is ignored.
struct BltFastCase {
    const char* name;
    int x, y;
    bool useRect;
    pf::Rect src;
    pf::HResult expected;
};

// A blit that does not fit is refused as a whole, not clipped. With the 10 x 8 source, x = 54 ends
// at 64 and y = 24 ends at 32, which still fit; 55 or 25 is one pixel too far.
TEST_F(SoftSurfaceTest, BltFastRejectsWhatDoesNotFitAndDrawsNothing) {
    // Destination 64 x 32 (back buffer); source 10 x 8.
    const BltFastCase cases[] = {
        {"whole source inside", 5, 5, false, {}, pf::kOk},
        {"exact fit bottom right", 54, 24, false, {}, pf::kOk},
        {"exact fit rect at origin", 0, 0, true, {0, 0, 10, 8}, pf::kOk},
        {"dest partly right", 55, 0, false, {}, pf::kInvalidRect},
        {"dest partly below", 0, 25, false, {}, pf::kInvalidRect},
        {"negative x", -1, 0, false, {}, pf::kInvalidRect},
        {"negative y", 0, -3, false, {}, pf::kInvalidRect},
        {"far away x", 0x7FFFFFF0, 0, false, {}, pf::kInvalidRect},
        {"src rect past source right", 0, 0, true, {5, 0, 11, 8}, pf::kInvalidRect},
        {"src rect past source bottom", 0, 0, true, {0, 0, 10, 9}, pf::kInvalidRect},
        {"src rect negative left", 0, 0, true, {-1, 0, 4, 4}, pf::kInvalidRect},
        {"inverted src rect", 0, 0, true, {6, 0, 2, 4}, pf::kInvalidRect},
        {"empty src rect", 0, 0, true, {3, 3, 3, 6}, pf::kInvalidRect},
    };
    pf::Surface* src = makeSurface(10, 8);
    ASSERT_NE(src, nullptr);
    fill(src, 0x1234);
    for (const BltFastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing for each case keeps the pixels of an earlier successful blit out of the count.
        fill(display_.backBuffer, 0);
        EXPECT_EQ(display_.backBuffer->bltFast(c.x, c.y, src, c.useRect ? &c.src : nullptr, 0),
                  c.expected);
        // The count covers the entire back buffer, so a partial draw before a refusal would be
        // noticed wherever it landed.
        const int drawn = countNot(display_.backBuffer, 0, 0, 0, 64, 32);
        if (c.expected == pf::kOk) {
            // Right and bottom are exclusive, so plain differences give the size that must have
            // been drawn.
            const int w = c.useRect ? c.src.right - c.src.left : 10;
            const int h = c.useRect ? c.src.bottom - c.src.top : 8;
            EXPECT_EQ(drawn, w * h);
            EXPECT_EQ(pixel(display_.backBuffer, c.x, c.y), 0x1234);
            // Both opposite corners together with the count pin down the rectangle. For the bottom
            // right case this is pixel (63, 31).
            EXPECT_EQ(pixel(display_.backBuffer, c.x + w - 1, c.y + h - 1), 0x1234);
        } else {
            EXPECT_EQ(drawn, 0);
        }
    }
}

TEST_F(SoftSurfaceTest, BltFastCopiesTheSourceRectangle) {
    pf::Surface* src = makeSurface(4, 4);
    // Each pixel gets a value that encodes its own position, so a copied pixel tells where it came
    // from: row 2, column 1 holds 33.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) setPixel(src, x, y, static_cast<std::uint16_t>(y * 16 + x));
    fill(display_.backBuffer, 0xFFFF);
    // Columns 1 and 2 of rows 2 and 3, a 2 x 2 block, since right and bottom are exclusive. Source
    // (1, 2) lands on (10, 20) and source (2, 3) on (11, 21).
    const pf::Rect r{1, 2, 3, 4};
    ASSERT_EQ(display_.backBuffer->bltFast(10, 20, src, &r, pf::kBltFastNoColorKey), pf::kOk);
    EXPECT_EQ(pixel(display_.backBuffer, 10, 20), 2 * 16 + 1);
    EXPECT_EQ(pixel(display_.backBuffer, 11, 21), 3 * 16 + 2);
    // The neighbours on both sides keep the background, so the copy is neither wider than two
    // pixels nor shifted.
    EXPECT_EQ(pixel(display_.backBuffer, 12, 20), 0xFFFF);
    EXPECT_EQ(pixel(display_.backBuffer, 9, 20), 0xFFFF);
}

TEST_F(SoftSurfaceTest, KeyedBltFastLeavesDestinationUnderKeyPixels) {
    pf::Surface* src = makeSurface(3, 1);
    setPixel(src, 0, 0, 0xF81F);  // magenta
    setPixel(src, 1, 0, 0x07E0);
    setPixel(src, 2, 0, 0xF820);  // inside the key range below
    // The key is a range with both ends included: the first pixel equals its low end and the third
    // its high end, and both must be skipped.
    const pf::ColorKey key{0xF81F, 0xF820};
    ASSERT_EQ(src->setColorKey(pf::kColorKeySrcBlt, &key), pf::kOk);
    pf::ColorKey back;
    ASSERT_EQ(src->getColorKey(pf::kColorKeySrcBlt, &back), pf::kOk);
    EXPECT_EQ(back.low, 0xF81Fu);

    // The background differs from all three source pixels, so a skipped pixel cannot be mistaken
    // for a copied one.
    fill(display_.backBuffer, 0x0101);
    ASSERT_EQ(display_.backBuffer->bltFast(0, 0, src, nullptr, pf::kBltFastSrcColorKey), pf::kOk);
    EXPECT_EQ(pixel(display_.backBuffer, 0, 0), 0x0101);
    EXPECT_EQ(pixel(display_.backBuffer, 1, 0), 0x07E0);
    EXPECT_EQ(pixel(display_.backBuffer, 2, 0), 0x0101);
    // Without the flag the key pixels are copied.
    ASSERT_EQ(display_.backBuffer->bltFast(0, 0, src, nullptr, pf::kBltFastNoColorKey), pf::kOk);
    EXPECT_EQ(pixel(display_.backBuffer, 0, 0), 0xF81F);
    // blt with kBltKeySrc keys too.
    fill(display_.backBuffer, 0x0101);
    // The rectangle has the size of the source, so no stretching mixes into the key check.
    const pf::Rect d{0, 0, 3, 1};
    ASSERT_EQ(display_.backBuffer->blt(&d, src, nullptr, pf::kBltKeySrc | pf::kBltWait, nullptr),
              pf::kOk);
    EXPECT_EQ(pixel(display_.backBuffer, 0, 0), 0x0101);
    EXPECT_EQ(pixel(display_.backBuffer, 1, 0), 0x07E0);
}

TEST_F(SoftSurfaceTest, ColourFillCoversTheRectangleOnly) {
    fill(display_.backBuffer, 0);
    // Four columns by two rows give the 8 pixels counted below. The last one filled is (5, 4);
    // column 6 is already outside.
    const pf::Rect r{2, 3, 6, 5};
    fill(display_.backBuffer, 0xABCD, &r);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 8);
    EXPECT_EQ(pixel(display_.backBuffer, 2, 3), 0xABCD);
    EXPECT_EQ(pixel(display_.backBuffer, 5, 4), 0xABCD);
    EXPECT_EQ(pixel(display_.backBuffer, 6, 4), 0);

    pf::BltFx fx;
    fx.fillColor = 1;
    // In turn: left of the surface, right edge 65 of 64, bottom edge 33 of 32, and left greater
    // than right. Fills are refused like blits, not clipped, and the count of 8 afterwards shows
    // nothing was drawn.
    const pf::Rect outside[] = {{-1, 0, 4, 4}, {60, 0, 65, 4}, {0, 30, 4, 33}, {5, 5, 4, 6}};
    for (const pf::Rect& o : outside)
        EXPECT_EQ(display_.backBuffer->blt(&o, nullptr, nullptr, pf::kBltColorFill, &fx),
                  pf::kInvalidRect);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 8);
    // The colour comes from the BltFx, so a fill without one is an error and no default colour is
    // used.
    EXPECT_EQ(display_.backBuffer->blt(nullptr, nullptr, nullptr, pf::kBltColorFill, nullptr),
              pf::kInvalidParams);
}

TEST_F(SoftSurfaceTest, BltStretchesNearestNeighbour) {
    pf::Surface* src = makeSurface(2, 2);
    setPixel(src, 0, 0, 1);
    setPixel(src, 1, 0, 2);
    setPixel(src, 0, 1, 3);
    setPixel(src, 1, 1, 4);
    fill(display_.backBuffer, 0);
    // Doubling 2 x 2 to 4 x 4 turns each source pixel into a 2 x 2 block. Destination offsets 0
    // and 1 read source column 0, offsets 2 and 3 read column 1, and no values are blended.
    const pf::Rect d{10, 10, 14, 14};
    ASSERT_EQ(display_.backBuffer->blt(&d, src, nullptr, pf::kBltWait, nullptr), pf::kOk);
    EXPECT_EQ(pixel(display_.backBuffer, 10, 10), 1);
    EXPECT_EQ(pixel(display_.backBuffer, 11, 11), 1);
    EXPECT_EQ(pixel(display_.backBuffer, 12, 10), 2);
    EXPECT_EQ(pixel(display_.backBuffer, 10, 13), 3);
    EXPECT_EQ(pixel(display_.backBuffer, 13, 13), 4);
    EXPECT_EQ(countNot(display_.backBuffer, 0, 0, 0, 64, 32), 16);
    const pf::Rect off{62, 0, 66, 4};
    EXPECT_EQ(display_.backBuffer->blt(&off, src, nullptr, 0, nullptr), pf::kInvalidRect);
}

TEST_F(SoftSurfaceTest, LockGivesRowsAndRefusesASecondLock) {
    pf::Surface* s = makeSurface(8, 8);
    fill(s, 0);
    const pf::Rect r{2, 3, 5, 6};
    pf::LockedRect lr;
    // With a rectangle, bits points at its top left pixel and not at the surface's origin: the
    // write through it is found at (2, 3) below.
    ASSERT_EQ(s->lock(&r, &lr, pf::kLockWait), pf::kOk);
    *static_cast<std::uint16_t*>(lr.bits) = 0x7777;
    pf::LockedRect again;
    // One lock blocks the whole surface, even for a request with another rectangle, and it blocks
    // the device context too.
    EXPECT_EQ(s->lock(nullptr, &again, 0), pf::kSurfaceBusy);
    pf::DeviceContext* dc = nullptr;
    EXPECT_NE(s->getDC(&dc), pf::kOk);
    EXPECT_EQ(s->unlock(), pf::kOk);
    // The refused second lock left nothing to undo, so a single unlock was enough and the next one
    // fails.
    EXPECT_EQ(s->unlock(), pf::kNotLocked);
    EXPECT_EQ(pixel(s, 2, 3), 0x7777);
    // Right edge 9 exceeds the width of 8. The surface is unlocked by now, so the refusal is about
    // the rectangle and not about a busy surface.
    const pf::Rect bad{4, 4, 9, 5};
    EXPECT_EQ(s->lock(&bad, &lr, 0), pf::kInvalidRect);
}

TEST_F(SoftSurfaceTest, SurfacesGetLostAfterNBlitsAndRestore) {
    pf::Surface* a = makeSurface(4, 4);
    pf::Surface* b = makeSurface(4, 4);
    fill(a, 0x1111);
    // The hook counts blits across surfaces: one goes to the back buffer and one to b. The second
    // still succeeds, and the loss takes effect after it.
    soft::loseSurfacesAfterBlits(2);
    EXPECT_EQ(display_.backBuffer->bltFast(0, 0, a, nullptr, 0), pf::kOk);
    EXPECT_EQ(b->bltFast(0, 0, a, nullptr, 0), pf::kOk);
    // Every surface of every display is lost now.
    for (pf::Surface* s : {a, b, display_.backBuffer}) EXPECT_EQ(s->isLost(), pf::kSurfaceLost);
    EXPECT_EQ(display_.backBuffer->bltFast(0, 0, a, nullptr, 0), pf::kSurfaceLost);
    pf::BltFx fx;
    EXPECT_EQ(a->blt(nullptr, nullptr, nullptr, pf::kBltColorFill, &fx), pf::kSurfaceLost);
    pf::LockedRect lr;
    EXPECT_EQ(a->lock(nullptr, &lr, 0), pf::kSurfaceLost);
    pf::DeviceContext* dc = nullptr;
    EXPECT_EQ(a->getDC(&dc), pf::kSurfaceLost);

    // Restoring one surface leaves the others lost; b has to wait for restoreAllSurfaces.
    EXPECT_EQ(a->restore(), pf::kOk);
    EXPECT_EQ(a->isLost(), pf::kOk);
    EXPECT_EQ(b->isLost(), pf::kSurfaceLost);
    EXPECT_EQ(display_.directDraw->restoreAllSurfaces(), pf::kOk);
    for (pf::Surface* s : {a, b, display_.backBuffer}) EXPECT_EQ(s->isLost(), pf::kOk);
    // The hook fired once; blits work again.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(display_.backBuffer->bltFast(0, 0, a, nullptr, 0), pf::kOk);
}

TEST_F(SoftSurfaceTest, SurfacesOfADestroyedDisplayStayLost) {
    soft::SoftDisplay other = soft::createDisplay(8, 8);
    pf::SurfaceDesc desc;
    desc.flags = pf::kDescCaps | pf::kDescWidth | pf::kDescHeight;
    desc.width = desc.height = 4;
    desc.caps = pf::kCapsOffscreenPlain;
    pf::Surface* s = nullptr;
    ASSERT_EQ(other.directDraw->createSurface(&desc, &s), pf::kOk);
    // The surface outlives its display. destroyDisplay clears the handle in other, while s remains
    // a valid object that reports itself lost, cannot be restored and still needs its release.
    soft::destroyDisplay(other);
    EXPECT_EQ(other.directDraw, nullptr);
    EXPECT_EQ(s->isLost(), pf::kSurfaceLost);
    EXPECT_EQ(s->restore(), pf::kSurfaceLost);
    EXPECT_EQ(s->release(), 0u);
}

TEST_F(SoftSurfaceTest, DeviceContextIsHandedOutOnce) {
    pf::DeviceContext* dc = nullptr;
    ASSERT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    ASSERT_NE(dc, nullptr);
    pf::DeviceContext* second = nullptr;
    // A second request fails instead of sharing the context, and while it is out the surface also
    // counts as busy for lock.
    EXPECT_EQ(display_.backBuffer->getDC(&second), pf::kDcAlreadyCreated);
    pf::LockedRect lr;
    EXPECT_EQ(display_.backBuffer->lock(nullptr, &lr, 0), pf::kSurfaceBusy);
    EXPECT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
    // The context went back with the call before, so returning it again is an error, yet getDC
    // works again afterwards.
    EXPECT_NE(display_.backBuffer->releaseDC(dc), pf::kOk);
    EXPECT_EQ(display_.backBuffer->getDC(&dc), pf::kOk);
    EXPECT_EQ(display_.backBuffer->releaseDC(dc), pf::kOk);
}

}  // namespace
}  // namespace tolvaren::test
