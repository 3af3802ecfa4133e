// What a press starts belongs to the window it lands on, and ends when that window loses the
// press, the front or its place: window drags, button presses and list thumb drags, through
// the window manager's pass; and the toggles a sliding window refuses.
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowManager.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {
namespace {

std::uint32_t movableId(int i) { return 0xff000000u | static_cast<std::uint32_t>(i) << 16; }

// A window with one button that counts its clicks, and a list whose thumb can be dragged.
class PressWindow final : public WindowBase {
public:
    PressWindow(std::uint32_t id, DisplaySurface* skin, std::int32_t x, std::int32_t y)
        : WindowBase(skin, x, 700, x, y, 0.0f), id_(id) {
        list.owner = this;
        list.visibleRows = 4;
        list.columns = 1;
        list.setItemCount(40);
    }
    std::uint32_t windowId() const override { return id_; }
    std::int32_t drawFrame(Renderer* renderer) override {
        if (drawBackground(renderer, 1) == 0) return 0;
        button.setRect(x_ + 10, y_ + 10, 10, 10);
        const InputState& in = inputState();
        const std::int32_t result = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
        if (result == Button::kClicked) ++clicks;
        // A press on the button does not drag the window.
        if (result == Button::kPressed) setDragging(0);
        // The bar: arrows off, the track from y + 13 to y + 113 at the window's right edge.
        list.setBarPosition(x_ + 100, y_, x_ + 100, y_ + 126);
        list.updateScrollBar(nullptr);
        return 1;
    }
    Button button;
    ScrollGrid list;
    int clicks = 0;

private:
    std::uint32_t id_;
};

class PressOwnershipTest : public WindowFixture {
public:
    // Windows in stack order, bottom first; the first `fixed` of them are fixed bars.
    // A new stack, bottom first; the first `fixed` windows are fixed bars. Every window is open
    // and none asks for the front.
    void stack(std::initializer_list<PressWindow*> windows, std::int32_t fixed = 0) {
        manager = std::make_unique<WindowManager>();
        for (PressWindow* w : windows) {
            manager->addWindow(w);
            w->setShown(WindowBase::kOpen, 0);
        }
        manager->setFirstMovable(fixed);
        pass();
        manager->clearFrontRequests();
        pass();
    }
    void pass() { manager->updateWindows(&renderer); }
    // A window opened by the host: it takes the front from every other.
    void hostOpens(PressWindow& w) {
        manager->clearFrontRequests();
        w.openInFront();
    }
    void step(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t right = 0) {
        frame(x, y, left, right);
        pass();
    }
    PressWindow* make(int i, std::int32_t x, std::int32_t y, std::int32_t w = 120, std::int32_t h = 140) {
        windows_.push_back(std::make_unique<PressWindow>(movableId(i), makeSkin(w, h, 0x1234), x, y));
        return windows_.back().get();
    }
    void TearDown() override {
        renderer.flushDrawList(nullptr);
        WindowFixture::TearDown();
    }

    std::unique_ptr<WindowManager> manager;

private:
    std::vector<std::unique_ptr<PressWindow>> windows_;
};

// The button is pressed and held; something happens; the button is released where it was
// pressed, and the window is left in front. Only a press that lived through untouched clicks.
TEST_F(PressOwnershipTest, AHeldButtonsPressEndsWithItsWindowsPressFrontOrPlace) {
    struct Case {
        const char* what;
        void (*meanwhile)(PressOwnershipTest&, PressWindow& window, PressWindow& other);
        int clicks;
    } cases[] = {
        {"nothing happens", [](PressOwnershipTest&, PressWindow&, PressWindow&) {}, 1},
        {"the window is brought to the front again",
         [](PressOwnershipTest&, PressWindow& w, PressWindow&) { w.openInFront(); }, 1},
        {"another window takes the front",
         [](PressOwnershipTest& t, PressWindow&, PressWindow& other) { t.hostOpens(other); }, 0},
        {"another window takes the front and gives it back",
         [](PressOwnershipTest& t, PressWindow& w, PressWindow& other) {
             t.hostOpens(other);
             t.pass();
             other.setFrontRequest(0);
             w.setFrontRequest(1);
         },
         0},
        {"the window is closed and opened again",
         [](PressOwnershipTest&, PressWindow& w, PressWindow&) {
             w.setShown(WindowBase::kClosed, 1);
             w.setShown(WindowBase::kOpen, 0);
         },
         0},
        {"a right press elsewhere",
         [](PressOwnershipTest& t, PressWindow&, PressWindow&) {
             t.step(400, 400, 1, 1);
             t.step(115, 115, 1, 0);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputState().reset();
        PressWindow* window = make(1, 100, 100);
        PressWindow* other = make(2, 300, 100);
        stack({window, other});
        other->setShown(WindowBase::kClosed, 1);
        step(115, 115, 0);
        step(115, 115, 1);
        step(115, 115, 1);
        c.meanwhile(*this, *window, *other);
        step(115, 115, 1);
        step(115, 115, 0);
        // The window is given the front, as after the other window closed.
        other->setShown(WindowBase::kClosed, 1);
        hostOpens(*window);
        step(115, 115, 0);
        step(115, 115, 0);
        EXPECT_EQ(window->clicks, c.clicks);
    }
}

// A drag belongs to the window the press landed on, and holds while that window is in front.
TEST_F(PressOwnershipTest, OnlyThePressedWindowInFrontIsDragged) {
    // The lower window at (100, 100), the upper over it at (150, 120); a fixed bar that can be
    // dragged lies under both at (160, 160).
    PressWindow* bar = make(0, 160, 160, 40, 40);
    PressWindow* lower = make(1, 100, 100);
    PressWindow* upper = make(2, 150, 120);
    stack({bar, lower, upper}, 1);

    // A press on the upper window where the lower one and the bar lie under it.
    step(180, 180, 0);
    step(180, 180, 1);
    EXPECT_EQ(upper->dragging(), 1);
    EXPECT_EQ(lower->dragging(), 0);
    EXPECT_EQ(bar->dragging(), 0);
    step(190, 185, 1);
    EXPECT_EQ(upper->x(), 160);
    EXPECT_EQ(upper->y(), 125);
    EXPECT_EQ(bar->x(), 160) << "a fixed window under the press stays";
    step(190, 185, 0);

    // The button held on the world; the lower window is brought to the front; the mouse moves.
    step(500, 400, 1);
    lower->setFrontRequest(1);
    step(450, 420, 1);
    step(400, 440, 1);
    EXPECT_EQ(lower->x(), 100);
    EXPECT_EQ(lower->y(), 100);
    step(400, 440, 0);

    // A drag stops when another window takes the front, and is not taken up again when the
    // window comes back to the front with the button still held.
    step(120, 110, 0);
    step(120, 110, 1);
    step(125, 110, 1);
    ASSERT_EQ(lower->x(), 105);
    hostOpens(*upper);
    step(135, 110, 1);
    lower->setFrontRequest(1);
    step(145, 110, 1);
    EXPECT_EQ(lower->x(), 105);
    EXPECT_EQ(upper->x(), 160);
    step(145, 110, 0);
}

// The list's thumb follows the mouse while its press holds; once the window loses the front
// the drag stops where it is, without a last jump to the mouse.
TEST_F(PressOwnershipTest, AThumbDragStopsWhereItIsWhenTheFrontGoesElsewhere) {
    PressWindow* window = make(1, 100, 100);
    PressWindow* other = make(2, 300, 100);
    stack({window, other});
    other->setShown(WindowBase::kClosed, 1);
    // The thumb sits at the top of the track: (200..211, 113..126).
    step(205, 118, 0);
    step(205, 118, 1);
    ASSERT_EQ(window->list.thumbDragging, 1);
    step(205, 150, 1);
    const std::int32_t row = window->list.firstRow;
    EXPECT_GT(row, 0);
    hostOpens(*other);
    step(205, 200, 1);
    EXPECT_EQ(window->list.thumbDragging, 0);
    EXPECT_EQ(window->list.firstRow, row);
    window->setFrontRequest(1);
    other->setFrontRequest(0);
    step(205, 205, 1);
    EXPECT_EQ(window->list.firstRow, row) << "the old press does not take the thumb again";
    step(205, 205, 0);
}

// A toggle is taken when the window begins to open or to close; a window that slides, either
// way, or that is held where it is, refuses it.
TEST_F(PressOwnershipTest, AToggleIsTakenUnlessTheWindowRefusesIt) {
    DisplaySurface* skin = makeSkin(40, 30, 0x1234);
    struct Case {
        const char* what;
        void (*prepare)(WindowBase&);
        bool taken;
        std::int32_t openState;
    } cases[] = {
        {"closed", [](WindowBase&) {}, true, WindowBase::kOpen},
        {"open", [](WindowBase& w) { w.setShown(5, 0); at(400); w.updateWindow(); }, true, WindowBase::kOpen},
        {"sliding open", [](WindowBase& w) { w.setShown(5, 0); }, false, WindowBase::kOpen},
        {"sliding closed",
         [](WindowBase& w) {
             w.setShown(5, 0);
             at(400);
             w.updateWindow();
             w.setShown(0, 0);
         },
         false, WindowBase::kOpen},
        {"held closed", [](WindowBase& w) { w.setMayOpen(0); }, false, WindowBase::kClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(0);
        WindowManager m;
        TestWindow window(movableId(1), skin, 100, 700, 100, 100, 300.0f);
        m.addWindow(&window);
        c.prepare(window);
        EXPECT_EQ(m.toggleTaken(movableId(1)), c.taken);
        EXPECT_EQ(window.openState(), c.openState);
    }
    WindowManager m;
    EXPECT_FALSE(m.toggleTaken(movableId(9))) << "an unknown id";
}

}  // namespace
}  // namespace tolvaren::test
