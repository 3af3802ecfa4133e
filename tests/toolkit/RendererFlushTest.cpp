// Drawing the sorted draw list onto the back buffer, and recovering from a lost device.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitTestSupport.h"
#include "toolkit/Renderer.h"

namespace tolvaren {
namespace {

using namespace test;

// The tests queue entries into a Renderer, flush them and check the outcome either in the pixels
// of a soft display or in the calls noted by SurfaceProbe and EventRecorder. To record calls, a
// test copies the display's device record and points the copy's backBuffer at a probe; the probe
// forwards to the real buffer, so pixels can still be read through display. A flush empties the
// list and sets the depth back to 0, which lets one renderer serve several frames in a test.
// Failures are injected beforehand, through the probe for a device context or through the soft
// platform for lost surfaces.
constexpr std::uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;

class RendererFlush : public ::testing::Test {
protected:
    // The font switch and the message box list belong to the soft platform, not to the fixture, so
    // they are set for each test; later checks rely on an exact number of boxes. A buffer of zeros
    // lets a test read a nonzero pixel as drawn.
    void SetUp() override {
        soft::useBuiltinFont(true);
        soft::clearMessageBoxes();
        display.clear(0);
    }
    TestDisplay display;
    EventRecorder events;
    // Declared after events because it is given that object's address; members are destroyed in
    // reverse order, so the recorder outlives the renderer.
    Renderer renderer{&events};
};

TEST_F(RendererFlush, DepthThenInsertionDecidesWhatLiesOnTop) {
    DisplaySurface red, green, blue;
    makeFilledSurface(display.device, red, 20, 20, kRed);
    makeFilledSurface(display.device, green, 20, 20, kGreen);
    makeFilledSurface(display.device, blue, 40, 40, kBlue);
    renderer.setDrawDepth(5);
    renderer.addSprite(100, 100, &red, nullptr);    // first at depth 5
    renderer.addSprite(110, 100, &green, nullptr);  // later at the same depth: over red
    renderer.setDrawDepth(2);
    // Blue covers 95 to 134 on both axes, red 100 to 119 and green x 110 to 129. At (115, 105) all
    // three overlap and green wins; at (132, 130) only blue is present.
    renderer.addSprite(95, 95, &blue, nullptr);     // queued last but deeper: under both
    renderer.flushDrawList(&display.device);
    EXPECT_EQ(display.pixel(105, 105), kRed);
    EXPECT_EQ(display.pixel(115, 105), kGreen);
    EXPECT_EQ(display.pixel(125, 105), kGreen);
    EXPECT_EQ(display.pixel(96, 96), kBlue);
    EXPECT_EQ(display.pixel(132, 130), kBlue);
    EXPECT_EQ(renderer.entryCount(), 0);
    EXPECT_EQ(renderer.drawDepth(), 0);
}

// Whatever the pattern of depths, entries are drawn by depth and then in the order queued: runs
// at one depth, depths revisited, and more changes of depth than the flush orders as runs.
TEST_F(RendererFlush, EveryPatternOfDepthsDrawsByDepthThenQueueOrder) {
    // The seed is fixed and the raw generator output is reduced with %, so each run builds the
    // same depth lists and a failure can be repeated.
    std::mt19937 random(1103);
    struct Case {
        const char* name;
        std::vector<int> depths;  // one entry queued at each, in this order
    };
    std::vector<Case> cases = {{"one depth", std::vector<int>(40, 7)},
                               {"revisited", {5, 5, 3, 3, 3, 5, 1, 3, 5, 5, 9, 1}},
                               {"falling", {9, 8, 8, 7, 6, 6, 6, 2, 1}}};
    // Alternating 4 and 2 makes each entry a run of its own, so the number of entries equals the
    // number of runs. The counts step across kMaxRuns by one on each side, where the ordering
    // method changes.
    for (int runs : {Renderer::kMaxRuns - 1, Renderer::kMaxRuns, Renderer::kMaxRuns + 1, 1200}) {
        Case c{"alternating", {}};
        for (int i = 0; i < runs; ++i) c.depths.push_back(i % 2 == 0 ? 4 : 2);
        cases.push_back(c);
    }
    for (int round = 0; round < 20; ++round) {
        Case c{"random runs", {}};
        while (c.depths.size() < 600) {
            const int depth = 1 + static_cast<int>(random() % 30);
            // A draw of 0 adds nothing and the same depth can come up twice in succession, so run
            // lengths vary beyond 11. The size is tested before a run is added, which leaves
            // between 600 and 610 entries.
            for (unsigned n = random() % 12; n > 0; --n) c.depths.push_back(depth);
        }
        cases.push_back(c);
    }
    // Depths that differ in both bytes, in more runs than are ordered as runs.
    for (int round = 0; round < 4; ++round) {
        Case c{"wide depths", {}};
        while (c.depths.size() < 1500) {
            // Depths span the full 16 bits, so an ordering that looked at only the low or only the
            // high byte would fail here.
            const int depth = static_cast<int>(random() % 0x10000);
            for (unsigned n = 1 + random() % 4; n > 0; --n) c.depths.push_back(depth);
        }
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" of ") + std::to_string(c.depths.size()));
        // The recorder is shared by all cases, so the calls of the previous case must go before
        // the counts are compared.
        events.hostCalls.clear();
        std::vector<std::pair<int, int>> expected;  // (depth, queue index)
        for (std::size_t i = 0; i < c.depths.size(); ++i) {
            renderer.setDrawDepth(c.depths[i]);
            // The coordinates carry the test data: x is the queue index and y the depth. Each
            // recorded call then says which entry it came from, without any pixels.
            renderer.addHostDrawnKind(static_cast<int>(i), c.depths[i], 1);
            expected.push_back({c.depths[i], static_cast<int>(i)});
        }
        // Pairs compare by depth first and queue index second, and no index repeats, so a plain
        // sort gives the one right order. Depths 5, 3, 5 become (3,1), (5,0), (5,2).
        std::sort(expected.begin(), expected.end());
        renderer.flushDrawList(&display.device);
        // A fatal check, because the loop below indexes hostCalls by the expected size.
        ASSERT_EQ(events.hostCalls.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k) {
            ASSERT_EQ(events.hostCalls[k].x, expected[k].second) << k;
            ASSERT_EQ(events.hostCalls[k].y, expected[k].first) << k;
        }
        EXPECT_EQ(renderer.entryCount(), 0);
    }
}

TEST_F(RendererFlush, KeyedSpritesLeaveMagentaUntouched) {
    DisplaySurface s;
    makeFilledSurface(display.device, s, 10, 10, 0xF81F);
    pf::Rect dot{4, 4, 6, 6};
    TestDisplay::fillSurface(s.surface(), &dot, kGreen);
    // The key is given as a 24-bit colour while the surface holds 16-bit pixels; 0xFF00FF has to
    // match the stored 0xF81F for the sprite's background to drop out.
    ASSERT_EQ(DisplayOps::setColorKey(&s, 0xFF00FF), pf::kOk);
    display.clear(kBlue);
    // Screen column 0 shows source column 2, so the dot's columns 4 and 5 land on 2 and 3. Screen
    // column 4 is source column 6, which is keyed again and leaves the blue.
    renderer.addSprite(-2, 0, &s, nullptr);  // clipped at the left: source from x 2
    renderer.flushDrawList(&display.device);
    EXPECT_EQ(display.pixel(0, 0), kBlue);
    EXPECT_EQ(display.pixel(2, 4), kGreen);
    EXPECT_EQ(display.pixel(4, 4), kBlue);
}

TEST_F(RendererFlush, OutlinedTextIsNineCallsInRingOrder) {
    SurfaceProbe probe(display.back());
    // Only this copy of the record points at the probe; display.device keeps the real back buffer.
    pf::DisplayDevice device = display.device;
    device.backBuffer = &probe;
    renderer.addOutlinedText(50, 60, "Ab", 18, 0x0000FF, 0xFFFFFF, 6);
    renderer.addText(10, 20, "plain", 10, 0x00FF00, 2);
    renderer.addText(10, 40, "odd", 13, 0x00FF00, 0);
    renderer.flushDrawList(&device);
    EXPECT_EQ(probe.dcFetches, 3) << "one context per text entry";
    // Nine calls for the outlined entry and one for each plain entry make eleven, although only
    // three contexts were fetched.
    ASSERT_EQ(probe.texts.size(), 11u);
    // Diagonal offsets come first, then the straight ones. The centre copy follows as call 8, so
    // it covers the parts of the ring that overlap it.
    const int ring[8][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(probe.texts[i].x, 50 + ring[i][0]) << i;
        EXPECT_EQ(probe.texts[i].y, 60 + ring[i][1]) << i;
        EXPECT_EQ(probe.texts[i].colour, 0xFFFFFFu) << i;
    }
    EXPECT_EQ(probe.texts[8].x, 50);
    EXPECT_EQ(probe.texts[8].y, 60);
    EXPECT_EQ(probe.texts[8].colour, 0x0000FFu);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(probe.texts[i].text, "Ab");
        EXPECT_EQ(probe.texts[i].align, 6u);
        EXPECT_EQ(probe.texts[i].bkMode, pf::kBkTransparent);
        // Fonts are compared by address, so fontFor must return the same object for a height each
        // time.
        EXPECT_EQ(probe.texts[i].font, renderer.fontFor(18));
    }
    EXPECT_EQ(probe.texts[9].text, "plain");
    EXPECT_EQ(probe.texts[9].align, 2u);
    EXPECT_EQ(probe.texts[9].font, renderer.fontFor(10));
    EXPECT_EQ(probe.texts[10].font, renderer.fontFor(12)) << "other heights use the 12 font";
    EXPECT_NE(renderer.fontFor(10), renderer.fontFor(11));
    EXPECT_NE(renderer.fontFor(12), renderer.fontFor(18));
}

// The pixels of an outlined text: the centre copy in its colour, the ring's one-pixel halo
// around it in the outline colour, nothing else.
TEST_F(RendererFlush, OutlinedTextPixels) {
    const int x = 200, y = 100;
    // The plain text is drawn first to learn which pixels the glyphs cover, so the test holds for
    // whatever shapes the font has. The colour 0x0000FF has red in its low byte and arrives on
    // screen as kRed.
    renderer.addText(x, y, "Hx", 12, 0x0000FF, 0);
    renderer.flushDrawList(&display.device);
    std::set<std::pair<int, int>> centre;
    for (int j = y - 4; j < y + 20; ++j)
        for (int i = x - 4; i < x + 30; ++i)
            if (display.pixel(i, j) != 0) centre.insert({i, j});
    ASSERT_FALSE(centre.empty());

    display.clear(0);
    renderer.addOutlinedText(x, y, "Hx", 12, 0x0000FF, 0xFFFFFF, 0);
    renderer.flushDrawList(&display.device);
    int ringPixels = 0;
    // This window is two pixels wider on each side than the one scanned before, so it takes in the
    // halo and a margin beyond it that must stay black.
    for (int j = y - 6; j < y + 22; ++j) {
        for (int i = x - 6; i < x + 32; ++i) {
            bool nearCentre = false;
            // A pixel belongs to the halo when a glyph pixel lies within one step of it, diagonals
            // included, which matches the eight ring offsets. Glyph pixels themselves are sorted
            // out first in the choice of expected below.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) nearCentre |= centre.count({i - dx, j - dy}) > 0;
            const std::uint16_t expected = centre.count({i, j}) ? kRed : nearCentre ? kWhite : 0;
            ringPixels += expected == kWhite;
            ASSERT_EQ(display.pixel(i, j), expected) << i << "," << j;
        }
    }
    EXPECT_GT(ringPixels, 0);
}

TEST_F(RendererFlush, BoxesAndHostEntriesInSortOrder) {
    SurfaceProbe probe(display.back());
    pf::DisplayDevice device = display.device;
    device.backBuffer = &probe;
    device.flag2D = 1;
    // Probe and recorder write into one list, which shows the order between text drawn on the
    // buffer and calls to the owner.
    events.sequence = &probe.sequence;
    renderer.setDrawDepth(4);
    renderer.addHostDrawn(1, 2, 1);
    renderer.setDrawDepth(1);
    renderer.addText(0, 0, "t", 12, 0, 0);
    renderer.addHostDrawnKind(3, 4, 1);
    renderer.addHostDrawnKind(5, 6, 2);  // no such kind: nothing
    // The box is placed by the x and y of addBox, and right and bottom act as width and height;
    // the 99s have no effect. From x -5 a width of 20 ends before column 15, and from y 300 a
    // height of 10 ends at row 309.
    const pf::Rect box{99, 99, 20, 10};
    renderer.addBox(-5, 300, &box, 0x0000FF00, 0x80);
    renderer.flushDrawList(&device);
    // The depth 1 entries precede host0 although it was queued first. The box adds no name to the
    // list, so it is checked by its pixels.
    const std::vector<std::string> expected = {"text", "host1", "host0"};
    EXPECT_EQ(probe.sequence, expected);
    ASSERT_EQ(events.hostCalls.size(), 2u);
    EXPECT_EQ(events.hostCalls[0].x, 3);
    EXPECT_EQ(events.hostCalls[0].y, 4);
    EXPECT_EQ(events.hostCalls[1].kind, 0);
    EXPECT_EQ(display.pixel(0, 300), kGreen);
    EXPECT_EQ(display.pixel(14, 309), kGreen);
    EXPECT_EQ(display.pixel(15, 300), 0);

    // Without an owner the host entries draw nothing, and nothing breaks.
    Renderer orphan(nullptr);
    orphan.addHostDrawnKind(0, 0, 0);
    orphan.flushDrawList(&display.device);
    EXPECT_EQ(orphan.entryCount(), 0);
}

TEST_F(RendererFlush, OtherFailuresSkipOnlyTheirEntry) {
    SurfaceProbe probe(display.back());
    pf::DisplayDevice device = display.device;
    device.backBuffer = &probe;
    // The first context fetch fails with a code other than kSurfaceLost, so only that text is lost
    // and no reload follows.
    probe.failDcAt = 1;
    probe.failDcCode = pf::kDcAlreadyCreated;
    DisplaySurface wide;
    makeFilledSurface(display.device, wide, 900, 10, kRed);  // wider than the screen: refused
    DisplaySurface small;
    makeFilledSurface(display.device, small, 4, 4, kGreen);
    renderer.addText(0, 0, "lost", 12, 0, 0);
    renderer.addSprite(-1, 50, &wide, nullptr);
    renderer.addText(0, 20, "kept", 12, 0, 0);
    renderer.addSprite(30, 60, &small, nullptr);
    renderer.flushDrawList(&device);
    EXPECT_EQ(events.reloads, 0);
    ASSERT_EQ(probe.texts.size(), 1u);
    EXPECT_EQ(probe.texts[0].text, "kept");
    // The refused sprite did reach the back buffer: its failed blit is recorded, and the small
    // sprite's blit still follows.
    ASSERT_EQ(probe.blits.size(), 2u);
    EXPECT_NE(probe.blits[0].result, pf::kOk);
    EXPECT_EQ(display.pixel(31, 61), kGreen);
}

TEST_F(RendererFlush, ChatPanelEntry) {
    // A chat background of one colour with a magenta hole.
    DisplaySurface* bg = renderer.imageSlot(9);
    makeFilledSurface(display.device, *bg, 480, 262, kGreen);
    pf::Rect hole{0, 0, 8, 8};
    TestDisplay::fillSurface(bg->surface(), &hole, 0xF81F);
    // The panel is built from the background in slot 9, so that slot must be filled, hole
    // included, before this call.
    renderer.images().createChatPanel(&display.device);
    display.clear(kBlue);
    renderer.addChatPanel(4, 214);
    renderer.flushDrawList(&display.device);
    EXPECT_EQ(display.pixel(5, 215), kBlue);
    EXPECT_EQ(display.pixel(20, 220), kGreen);
    // The panel's last pixel: 4 + 480 - 1 is 483 and 214 + 262 - 1 is 475. One column further the
    // blue shows again.
    EXPECT_EQ(display.pixel(483, 475), kGreen);
    EXPECT_EQ(display.pixel(484, 475), kBlue);
}

// Surfaces lost at the third blit: the first two sprites are drawn, the rest of the frame is
// dropped, everything is reloaded in place and the next frame draws normally.
TEST_F(RendererFlush, LostDeviceMidFrame) {
    soft::setGameRoot(TOLVAREN_ASSET_DIR);
    renderer.images().loadImages(&display.device);
    ASSERT_TRUE(soft::messageBoxes().empty());
    DisplaySurface* skin = renderer.imageSlot(101);
    DisplaySurface* panel = renderer.imageSlot(8);
    ASSERT_FALSE(skin->empty());
    ASSERT_FALSE(panel->empty());
    // Kept from before the loss, to prove that the reload brings back the same image content.
    const std::uint16_t topLeft = TestDisplay::surfacePixel(skin->surface(), 1, 1);

    SurfaceProbe probe(display.back());
    pf::DisplayDevice device = display.device;
    device.backBuffer = &probe;
    events.sequence = &probe.sequence;
    const pf::Rect cell{0, 0, 4, 4};
    // Two blits succeed and the third finds the surfaces lost. Exactly three recorded blits below
    // show that sprites four and five were not attempted.
    soft::loseSurfacesAfterBlits(2);
    for (int i = 0; i < 5; ++i) renderer.addSprite(100 + 10 * i, 100, skin, &cell);
    renderer.addText(0, 0, "dropped", 12, 0, 0);
    renderer.flushDrawList(&device);
    ASSERT_EQ(probe.blits.size(), 3u);
    EXPECT_EQ(probe.blits[0].result, pf::kOk);
    EXPECT_EQ(probe.blits[1].result, pf::kOk);
    EXPECT_EQ(probe.blits[2].result, pf::kSurfaceLost);
    EXPECT_TRUE(probe.texts.empty());
    EXPECT_EQ(events.reloads, 1);
    EXPECT_EQ(renderer.entryCount(), 0);
    EXPECT_EQ(renderer.drawDepth(), 0);

    // The same objects, filled again.
    EXPECT_EQ(renderer.imageSlot(101), skin);
    ASSERT_FALSE(skin->empty());
    EXPECT_TRUE(skin->keyed());
    EXPECT_EQ(TestDisplay::surfacePixel(skin->surface(), 1, 1), topLeft);
    ASSERT_FALSE(panel->empty());
    // The panel in slot 8 is made from slot 9 rather than left empty by the reload, so the two
    // must agree at this point.
    EXPECT_EQ(TestDisplay::surfacePixel(panel->surface(), 200, 100),
              TestDisplay::surfacePixel(renderer.imageSlot(9)->surface(), 200, 100));

    // Ends the countdown, so that the five blits of the next frame go through.
    soft::loseSurfacesAfterBlits(-1);
    display.clear(0x1234);
    for (int i = 0; i < 5; ++i) renderer.addSprite(100 + 10 * i, 100, skin, &cell);
    renderer.flushDrawList(&display.device);
    for (int i = 0; i < 5; ++i) {
        const std::uint16_t p = display.pixel(101 + 10 * i, 101);
        // Each sprite shows source pixel (1, 1) here. If that pixel has the key colour, the
        // background value 0x1234 must show through instead.
        EXPECT_EQ(p, topLeft == 0xF81F ? 0x1234 : topLeft) << i;
    }
    EXPECT_EQ(events.reloads, 1);
    // The game root is platform state that outlives the fixture, so it is reset for the tests that
    // follow.
    soft::setGameRoot("");
}

TEST_F(RendererFlush, LostContextStopsTheFlushToo) {
    SurfaceProbe probe(display.back());
    pf::DisplayDevice device = display.device;
    device.backBuffer = &probe;
    probe.failDcAt = 2;
    // The same kind of failure as in the skipped text entry, but with the lost code: the second
    // fetch ends the flush and the third text never asks for a context.
    probe.failDcCode = pf::kSurfaceLost;
    // Made before the flush, because the reload happens inside it. With no files there, loading
    // fails for each image, yet the owner is still told once that the reload took place.
    GameFolder empty;
    renderer.addText(0, 0, "one", 12, 0, 0);
    renderer.addText(0, 0, "two", 12, 0, 0);
    renderer.addText(0, 0, "three", 12, 0, 0);
    renderer.flushDrawList(&device);
    EXPECT_EQ(probe.dcFetches, 2);
    ASSERT_EQ(probe.texts.size(), 1u);
    EXPECT_EQ(events.reloads, 1);
    EXPECT_EQ(soft::messageBoxes().size(), 225u) << "the reload reports every missing file";
}

}  // namespace
}  // namespace tolvaren
