/*
 * Drives single windows through opening, sliding, pressing, dragging, drawing and closing, with a
 * test clock and made-up mouse frames. setShown starts an opening or closing, and updateWindow
 * then moves the window, reads the mouse and finishes the slide. A test therefore sets the time or
 * the mouse first, calls updateWindow next and checks the state last. The hit tests share one
 * window with a partly transparent skin, which is already in place when each test starts.
 */
#include <gtest/gtest.h>

#include "windows/WindowTestSupport.h"

namespace tolvaren::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

class WindowBaseTest : public WindowFixture {};

// The slide of the inventory-like window: hidden x -256, shown x 8, 300 ms.
TEST_F(WindowBaseTest, OpeningSlidePlaysOneSoundAndFollowsTheRounding) {
    // The slide covers -256 - 8 = -264 px in x and nothing in y, so y must stay 43 at every step.
    TestWindow w(1, makeSkin(100, 50, 0x1234), -256, 43, 8, 43, 300.0f);
    at(0);
    w.setShown(5, 0);
    EXPECT_EQ(soundLog(), (Sounds{{2, 12}}));
    EXPECT_EQ(w.visible(), 0);  // visible from the first update on
    EXPECT_EQ(w.frontRequest(), 1);

    struct Step {
        std::uint32_t ms;
        std::int32_t x;
        std::int32_t sliding;
    };
    // The rounded part of the distance is taken from the hidden place: at 150 ms it is -132, so x
    // = -256 + 132 = -124; at 299 ms -263.12 rounds to -263 and x is 7. At exactly 300 ms the
    // window has arrived but still counts as sliding.
    const Step steps[] = {
        {0, -256, 1},  {1, -255, 1},  // -0.88 rounds to -1
        {150, -124, 1}, {299, 7, 1},  {300, 8, 1},  // not yet past the slide time
        {301, 8, 0},   {5000, 8, 0},
    };
    for (const Step& s : steps) {
        at(s.ms);
        EXPECT_EQ(w.updateWindow(), 1) << s.ms;
        EXPECT_EQ(w.x(), s.x) << s.ms;
        EXPECT_EQ(w.y(), 43) << s.ms;
        EXPECT_EQ(w.sliding(), s.sliding) << s.ms;
        EXPECT_EQ(w.visible(), 1) << s.ms;
    }
    EXPECT_EQ(soundLog().size(), 1u);
    // A second open of an open window does nothing.
    w.setShown(5, 0);
    EXPECT_EQ(soundLog().size(), 1u);
    EXPECT_EQ(w.closedCount, 0);
}

// Offsets of 5 px over 100 ms land on halves; they go to the even neighbour, both signs.
TEST_F(WindowBaseTest, SlideOffsetsRoundHalvesToEven) {
    TestWindow w(1, makeSkin(10, 10, 0x1234), 105, 95, 100, 100, 100.0f);
    at(0);
    w.setShown(5, 0);
    struct Step {
        std::uint32_t ms;
        float offset;  // x; y is its negative
        std::int32_t x;
        std::int32_t y;
    };
    // The distance is 5 px in x and -5 px in y. At 30 ms the offset 1.5 goes to 2, so x = 105 - 2
    // = 103; at 50 ms 2.5 also goes to 2, so the window stands still between the two.
    const Step steps[] = {
        {10, 0.5f, 105, 95},  {30, 1.5f, 103, 97}, {50, 2.5f, 103, 97},
        {70, 3.5f, 101, 99}, {90, 4.5f, 101, 99}, {100, 5.0f, 100, 100},
    };
    for (const Step& s : steps) {
        at(s.ms);
        w.updateWindow();
        // The offsets keep their fraction; only the position made from them is rounded.
        EXPECT_FLOAT_EQ(w.slideOffsetX(), s.offset) << s.ms;
        EXPECT_FLOAT_EQ(w.slideOffsetY(), -s.offset) << s.ms;
        EXPECT_EQ(w.x(), s.x) << s.ms;
        EXPECT_EQ(w.y(), s.y) << s.ms;
    }
}

TEST_F(WindowBaseTest, ClosingSlideEndsInOnClosed) {
    TestWindow w(1, makeSkin(100, 50, 0x1234), -256, 43, 8, 43, 300.0f);
    at(0);
    w.setShown(5, 0);
    at(400);
    w.updateWindow();
    at(1000);
    w.setShown(0, 0);
    // The close plays its sound and drops the front request at once, while the open state changes
    // only when the slide has ended.
    EXPECT_EQ(soundLog(), (Sounds{{2, 12}, {2, 12}}));
    EXPECT_EQ(w.frontRequest(), 0);
    EXPECT_EQ(w.openState(), 5);  // until the slide ends
    // A new open is ignored while the close slides.
    w.setShown(5, 0);
    EXPECT_EQ(soundLog().size(), 2u);

    at(1150);
    EXPECT_EQ(w.updateWindow(), 1);
    // 150 ms into the close, half of the -264 px distance is added to the shown place.
    EXPECT_EQ(w.x(), 8 - 132);
    EXPECT_EQ(w.closedCount, 0);
    at(1301);
    // The update that ends the slide already returns 0 and runs the closed handler. The second
    // update below must not run it again.
    EXPECT_EQ(w.updateWindow(), 0);
    EXPECT_EQ(w.closedCount, 1);
    EXPECT_EQ(w.openState(), 0);
    EXPECT_EQ(w.visible(), 0);
    EXPECT_EQ(w.sliding(), 0);
    EXPECT_EQ(w.updateWindow(), 0);
    EXPECT_EQ(w.closedCount, 1);
    // Now it opens again.
    w.setShown(5, 0);
    EXPECT_EQ(soundLog().size(), 3u);
    EXPECT_EQ(w.openState(), 5);
}

TEST_F(WindowBaseTest, ImmediateCloseIsSilentAndSkipsOnClosed) {
    TestWindow w(1, makeSkin(100, 50, 0x1234), -256, 43, 8, 43, 300.0f);
    // On a closed window it does nothing.
    w.setShown(0, 1);
    EXPECT_EQ(w.openState(), 0);

    at(0);
    w.setShown(5, 0);
    at(150);
    w.updateWindow();  // mid-slide
    // The close below must leave x untouched, which proves something only if the window is really
    // mid-slide here.
    ASSERT_EQ(w.x(), -124);
    soundLog().clear();
    w.setShown(0, 1);
    EXPECT_TRUE(soundLog().empty());
    EXPECT_EQ(w.openState(), 0);
    EXPECT_EQ(w.visible(), 0);
    EXPECT_EQ(w.sliding(), 0);
    EXPECT_EQ(w.frontRequest(), 0);
    EXPECT_EQ(w.isMouseOutside(), 1);
    EXPECT_EQ(w.x(), -124);  // left where it was
    // By now any slide would have run out, so this update shows that the immediate close left none
    // behind to finish late and call the closed handler.
    at(1000);
    EXPECT_EQ(w.updateWindow(), 0);
    EXPECT_EQ(w.closedCount, 0);
    // An "immediate open" is a plain open.
    w.setShown(5, 1);
    EXPECT_EQ(soundLog(), (Sounds{{2, 12}}));
    EXPECT_EQ(w.sliding(), 1);
}

TEST_F(WindowBaseTest, MayOpenFreezesAllButTheImmediateClose) {
    TestWindow w(1, makeSkin(100, 50, 0x1234), -256, 43, 8, 43, 0.0f);
    w.setMayOpen(0);
    w.setShown(5, 0);
    EXPECT_EQ(w.openState(), 0);
    w.setMayOpen(1);
    w.setShown(5, 0);
    w.updateWindow();
    w.setMayOpen(0);
    // With a slide time of 0, an accepted close would be finished by the next update. The update
    // returning 1 with the state still 5 shows that the close was refused, not just delayed.
    w.setShown(0, 0);
    EXPECT_EQ(w.updateWindow(), 1);
    EXPECT_EQ(w.openState(), 5);
    w.setShown(0, 1);
    EXPECT_EQ(w.openState(), 0);
    EXPECT_EQ(w.closedCount, 0);
    // The one sound belongs to the open that was allowed; the refused open, the refused close and
    // the immediate close add none.
    EXPECT_EQ(soundLog().size(), 1u);
}

TEST_F(WindowBaseTest, ZeroSlideTimeJumpsOnTheNextUpdate) {
    TestWindow w(1, makeSkin(100, 50, 0x1234), 800, 600, 300, 200, 0.0f);
    w.setShown(5, 0);
    // Even without a slide time, setShown moves nothing. The jump to the shown place, and later
    // the one back to the hidden place, waits for updateWindow.
    EXPECT_EQ(w.x(), 800);
    EXPECT_EQ(w.updateWindow(), 1);
    EXPECT_EQ(w.x(), 300);
    EXPECT_EQ(w.y(), 200);
    EXPECT_EQ(w.sliding(), 0);
    w.setShown(0, 0);
    EXPECT_EQ(w.closedCount, 0);
    EXPECT_EQ(w.updateWindow(), 0);
    EXPECT_EQ(w.closedCount, 1);
    EXPECT_EQ(w.x(), 800);
    EXPECT_EQ(w.y(), 600);
}

TEST_F(WindowBaseTest, WorksSilentlyWithoutTheSoundCallback) {
    hostCallbacks().hostPlaySound = nullptr;
    TestWindow w(1, makeSkin(100, 50, 0x1234), 800, 600, 300, 200, 0.0f);
    w.setShown(5, 0);
    EXPECT_EQ(w.updateWindow(), 1);
    w.setShown(0, 0);
    EXPECT_EQ(w.updateWindow(), 0);
    // The closed handler does not depend on the sound having been played.
    EXPECT_EQ(w.closedCount, 1);
    EXPECT_TRUE(soundLog().empty());
}

TEST_F(WindowBaseTest, WindowWithoutSkinIsNeverShown) {
    DisplaySurface emptySlot;  // an image that failed to load
    TestWindow w(1, &emptySlot, 800, 600, 300, 200, 0.0f);
    TestWindow none(2, nullptr, 800, 600, 300, 200, 0.0f);
    // A slot without an image and a null skin must behave alike: zero width, never visible, and
    // nothing queued even when drawing is asked for.
    for (TestWindow* t : {&w, &none}) {
        EXPECT_EQ(t->width(), 0);
        t->setShown(5, 0);
        EXPECT_EQ(t->updateWindow(), 0);
        EXPECT_EQ(t->visible(), 0);
        EXPECT_EQ(t->drawBackground(&renderer, 1), 0);
    }
    EXPECT_EQ(renderer.entryCount(), 0);
}

// Closing a window hands the keyboard back even when the window never draws again.
TEST_F(WindowBaseTest, BothWaysOfClosingReleaseOwnedInputFlags) {
    TestWindow w(1, makeSkin(100, 50, 0x1234), 800, 600, 300, 200, 0.0f);
    // Bit n of the mask stands for input flag n, so this window owns flags 6 and 11 but not 3.
    w.setOwnedInputFlags(1u << 6 | 1u << 11);
    InputState& in = inputState();
    for (int immediate : {0, 1}) {
        w.setShown(5, 0);
        w.updateWindow();
        in.setInputFlag(6, 1);
        in.setInputFlag(11, 1);
        in.setInputFlag(3, 1);  // another window's
        w.setShown(0, immediate);
        // The sliding close gives the flags up only once an update finishes it; the immediate
        // close must have done so by the time setShown returns.
        if (immediate == 0) w.updateWindow();
        EXPECT_EQ(w.openState(), 0) << immediate;
        EXPECT_EQ(in.inputFlag(6), 0) << immediate;
        EXPECT_EQ(in.inputFlag(11), 0) << immediate;
        EXPECT_EQ(in.inputFlag(3), 1) << immediate;
    }
}

// Skin 100 x 50 at (100, 100) with a transparent hole at columns 60..99.
class WindowHitTest : public WindowBaseTest {
protected:
    void SetUp() override {
        WindowBaseTest::SetUp();
        const pf::Rect hole{60, 0, 100, 50};
        window = std::make_unique<TestWindow>(1, makeSkin(100, 50, 0x1234, &hole), 100, 700, 100,
                                              100, 0.0f);
        // The slide time is 0, so one update puts the window at (100, 100). The last frame leaves
        // both buttons up, so that a button down in a test's first frame is a new press.
        window->setShown(5, 0);
        frame(0, 0);
        window->updateWindow();
        frame(0, 0);
    }
    std::unique_ptr<TestWindow> window;
};

TEST_F(WindowHitTest, PressesByPlace) {
    struct Case {
        const char* name;
        std::int32_t mx, my;
        std::int32_t left, right;
        std::int32_t frontBefore;
        std::int32_t front, dragging, outside, pressed;
    };
    // Mouse places are on the screen: x 180 is skin column 80, inside the hole, and x 159 is
    // column 59, the last solid one. A press in the hole leaves the front request as it was, while
    // one beyond the edges clears it. The right button asks for the front but starts no drag.
    const Case cases[] = {
        {"left on solid", 130, 120, 1, 0, 0, 1, 1, 0, 1},
        {"right on solid", 130, 120, 0, 1, 0, 1, 0, 0, 1},
        {"hover on solid", 130, 120, 0, 0, 0, 0, 0, 0, 0},
        {"magenta keeps no request", 180, 120, 1, 0, 0, 0, 0, 1, 0},
        {"magenta keeps a request", 180, 120, 1, 0, 1, 1, 0, 1, 0},
        {"outside clears", 300, 300, 1, 0, 1, 0, 0, 1, 0},
        {"outside right clears", 300, 300, 0, 1, 1, 0, 0, 1, 0},
        {"left edge is outside", 100, 120, 1, 0, 1, 0, 0, 1, 0},
        {"top edge is outside", 130, 100, 1, 0, 1, 0, 0, 1, 0},
        {"right edge is outside", 200, 120, 0, 1, 1, 0, 0, 1, 0},
        {"first inside pixel", 101, 101, 1, 0, 0, 1, 1, 0, 1},
        {"last inside pixel", 159, 149, 1, 0, 0, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        // All cases share one window, so the request and the drag left by the case before are
        // overwritten first.
        window->setFrontRequest(c.frontBefore);
        window->setDragging(0);
        frame(c.mx, c.my, c.left, c.right);
        EXPECT_EQ(window->isPressedOverWindow(), c.pressed) << c.name;
        EXPECT_EQ(window->updateWindow(), 1) << c.name;
        EXPECT_EQ(window->frontRequest(), c.front) << c.name;
        EXPECT_EQ(window->dragging(), c.dragging) << c.name;
        EXPECT_EQ(window->isMouseOutside(), c.outside) << c.name;
        // Without this release the next case's button would count as still held and not as a new
        // press.
        frame(0, 0);  // release
        window->updateWindow();
    }
}

TEST_F(WindowHitTest, HeldButtonIsNoNewPress) {
    frame(300, 300, 1);
    frame(130, 120, 1);  // moved in with the button held
    // Opening the window set a front request, so it is cleared here; otherwise the check below
    // could not tell an old request from a new one.
    window->setFrontRequest(0);
    window->updateWindow();
    EXPECT_EQ(window->frontRequest(), 0);
    EXPECT_EQ(window->isMouseOutside(), 0);
}

TEST_F(WindowHitTest, DragRectMakesTransparentPixelsSolid) {
    // The rectangle is relative to the window, so on the screen it spans x 170 to 190 and y 110 to
    // 140. The mouse at (180, 120) is inside it, yet over the hole.
    window->setDragRect(70, 10, 90, 40, 1);
    window->setFrontRequest(0);
    frame(180, 120, 1);
    EXPECT_EQ(window->isMouseInDragRect(), 1);
    window->updateWindow();
    EXPECT_EQ(window->frontRequest(), 1);
    EXPECT_EQ(window->dragging(), 1);
    // Strict edges; a rectangle that is off counts for nothing.
    frame(170, 120);
    EXPECT_EQ(window->isMouseInDragRect(), 0);
    frame(171, 111);
    EXPECT_EQ(window->isMouseInDragRect(), 1);
    window->setDragRect(70, 10, 90, 40, 0);
    EXPECT_EQ(window->isMouseInDragRect(), 0);
}

TEST_F(WindowHitTest, PixelUnderMouseFollowsThePitch) {
    // An odd width, so the rows are padded.
    DisplaySurface* skin = makeSkin(33, 7, 0x0001);
    // A single pixel at column 31, row 5. With the window at (10, 20) the mouse meets it at (41,
    // 25), and one pixel to the left it reads the plain skin again.
    const pf::Rect dot{31, 5, 32, 6};
    TestDisplay::fillSurface(skin->surface(), &dot, 0xBEEF);
    TestWindow w(2, skin, 0, 0, 10, 20, 0.0f);
    w.setShown(5, 0);
    w.updateWindow();
    frame(41, 25);
    EXPECT_EQ(w.pixelUnderMouse(), 0xBEEF);
    frame(40, 25);
    EXPECT_EQ(w.pixelUnderMouse(), 0x0001);
}

TEST_F(WindowHitTest, SlidingWindowSeesNoPress) {
    TestWindow w(2, makeSkin(100, 50, 0x1234), 100, 300, 100, 100, 300.0f);
    at(0);
    w.setShown(5, 0);
    w.setFrontRequest(0);
    // One millisecond before the end the window is at y 101, so the mouse at (150, 130) lies over
    // solid skin. Only the slide keeps the press from counting.
    at(299);
    frame(150, 130, 1);
    w.updateWindow();
    EXPECT_EQ(w.frontRequest(), 0);
    EXPECT_EQ(w.isMouseOutside(), 1);
}

// A left press starts a drag; the dragged place is where the window opens next time.
TEST_F(WindowBaseTest, DragMovesTheShownPlaceAndSurvivesReopening) {
    TestWindow w(1, makeSkin(100, 50, 0x1234), -256, 43, 8, 43, 300.0f);
    at(0);
    w.setShown(5, 0);
    at(301);
    w.updateWindow();
    ASSERT_EQ(w.x(), 8);

    frame(50, 60, 1);
    w.updateWindow();
    ASSERT_EQ(w.dragging(), 1);
    // The mouse moves by (10, -5) with the button held, which takes the window from (8, 43) to
    // (18, 38).
    frame(60, 55, 1);
    w.updateWindow();
    EXPECT_EQ(w.x(), 18);
    EXPECT_EQ(w.y(), 38);
    EXPECT_EQ(w.shownX(), 18);
    EXPECT_EQ(w.shownY(), 38);
    // The drag must renew the slide distances along with the shown place, or the next opening
    // would end somewhere other than where the window was dropped.
    EXPECT_EQ(w.slideDistanceX(), -256 - 18);
    EXPECT_EQ(w.slideDistanceY(), 43 - 38);
    frame(60, 55, 0);
    w.updateWindow();
    EXPECT_EQ(w.dragging(), 0);
    frame(90, 95, 0);  // moving without the button moves nothing
    w.updateWindow();
    EXPECT_EQ(w.x(), 18);

    at(1000);
    w.setShown(0, 0);
    at(1301);
    w.updateWindow();
    ASSERT_EQ(w.openState(), 0);
    at(2000);
    w.setShown(5, 0);
    // Half of -274 is -137, so the slide is already heading for the dragged place and not for the
    // first one at x 8.
    at(2150);
    w.updateWindow();
    EXPECT_EQ(w.x(), -256 + 137);  // half of the new distance of -274
    at(2301);
    w.updateWindow();
    EXPECT_EQ(w.x(), 18);
    EXPECT_EQ(w.y(), 38);
}

TEST_F(WindowBaseTest, SetBackgroundCentresAndMovesTheShownPlace) {
    TestWindow w(1, makeSkin(10, 10, 0x1234), -256, 600, 8, 43, 0.0f);
    DisplaySurface* big = makeSkin(101, 80, 0x2222);
    w.setBackground(big, 1, 0, 0);
    EXPECT_EQ(w.width(), 101);
    EXPECT_EQ(w.height(), 80);
    // Centring puts the middle at x 400, with the odd width of 101 halved down to 50, and the
    // bottom edge at y 450.
    EXPECT_EQ(w.shownX(), 400 - 50);
    EXPECT_EQ(w.shownY(), 450 - 80);
    EXPECT_EQ(w.slideDistanceX(), -256 - 8);  // centring alone keeps the distances
    // A 0 for a coordinate keeps the old one, so y stays 370. Giving x renews both distances, and
    // the y distance now takes in the earlier centring too.
    w.setBackground(big, 0, 120, 0);
    EXPECT_EQ(w.shownX(), 120);
    EXPECT_EQ(w.shownY(), 370);
    EXPECT_EQ(w.slideDistanceX(), -256 - 120);
    EXPECT_EQ(w.slideDistanceY(), 600 - 370);
    w.setBackground(nullptr, 0, 0, 0);
    EXPECT_EQ(w.width(), 0);
    EXPECT_EQ(w.shownX(), 120);
}

TEST_F(WindowBaseTest, DrawBackgroundQueuesTheWholeSkinWhileVisible) {
    DisplaySurface* skin = makeSkin(100, 50, 0x1234);
    TestWindow w(1, skin, 800, 600, 30, 40, 0.0f);
    EXPECT_EQ(w.drawBackground(&renderer, 1), 0);
    EXPECT_EQ(renderer.entryCount(), 0);
    w.setShown(5, 0);
    w.updateWindow();
    // With 0 as the second argument the call only reports that the window is visible and queues
    // nothing.
    EXPECT_EQ(w.drawBackground(&renderer, 0), 1);
    EXPECT_EQ(renderer.entryCount(), 0);
    EXPECT_EQ(w.drawBackground(&renderer, 1), 1);
    // The entry is read through a pointer below, so the test stops here if nothing was queued.
    ASSERT_EQ(renderer.entryCount(), 1);
    const DrawEntry* e = renderer.entry(0);
    EXPECT_EQ(e->surface, skin);
    EXPECT_EQ(e->x, 30);
    EXPECT_EQ(e->y, 40);
    EXPECT_EQ(e->sourceRect.right, 100);
    EXPECT_EQ(e->sourceRect.bottom, 50);
}

}  // namespace
}  // namespace tolvaren::test
