#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/WindowManager.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr std::uint32_t kBarIds[4] = {0xfffd0000u, 0xfffe0000u, 0xffff0000u, 0xfffc0000u};

std::uint32_t movableId(int i) { return 0xff000000u | static_cast<std::uint32_t>(i) << 16; }

// Four fixed bars, then movable windows; every window 40 x 30, apart from one another.
class WindowManagerTest : public WindowFixture {
protected:
    void build(int movable, float slideTime = 0.0f) {
        DisplaySurface* skin = makeSkin(40, 30, 0x1234);
        for (int i = 0; i < 4 + movable; ++i) {
            const std::uint32_t id = i < 4 ? kBarIds[i] : movableId(i);
            const int sx = (i % 16) * 45;
            const int sy = (i / 16) * 35;
            windows.push_back(
                std::make_unique<TestWindow>(id, skin, sx, 700, sx, sy, slideTime, &log));
            manager.addWindow(windows.back().get());
        }
        manager.setFirstMovable(4);
    }
    void openAll() {
        for (auto& w : windows) w->setShown(5, 0);
    }
    std::vector<std::uint32_t> order() const {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < manager.count(); ++i)
            ids.push_back(manager.windowAt(i)->windowId());
        return ids;
    }
    std::vector<WindowEvent> drawsOfLastPass() const {
        std::vector<WindowEvent> draws;
        for (const WindowEvent& e : log)
            if (e.what == "draw") draws.push_back(e);
        return draws;
    }

    WindowManager manager;
    std::vector<std::unique_ptr<TestWindow>> windows;
    std::vector<WindowEvent> log;
};

TEST_F(WindowManagerTest, PressedWindowsInOneFrameTheHigherComesToTheTop) {
    build(16);
    // Windows 7 and 12 overlap at (300, 300); the rest lie elsewhere.
    windows[7]->initWindow(windows[7]->background(), 280, 700, 280, 280, 0.0f);
    windows[12]->initWindow(windows[12]->background(), 290, 700, 290, 290, 0.0f);
    openAll();
    manager.updateWindows(&renderer);
    manager.clearFrontRequests();
    std::vector<std::uint32_t> expected = order();

    frame(300, 300, 1);
    manager.updateWindows(&renderer);

    expected.erase(std::find(expected.begin(), expected.end(), movableId(12)));
    expected.push_back(movableId(12));
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(manager.lastFrontIndex(), 12);
    EXPECT_EQ(windows[12]->frontRequest(), 1);
    EXPECT_EQ(windows[7]->frontRequest(), 0);

    // The winner keeps winning while on top; the order no longer changes.
    frame(300, 300, 1);
    manager.updateWindows(&renderer);
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(manager.lastFrontIndex(), 19);
}

TEST_F(WindowManagerTest, WindowBroughtForwardLeavesTheOthersInOrder) {
    build(16);
    openAll();
    manager.updateWindows(&renderer);
    manager.clearFrontRequests();
    std::vector<std::uint32_t> expected = order();
    windows[10]->setFrontRequest(1);
    windows[5]->setFrontRequest(1);  // lower: cleared, stays in place
    windows[1]->setFrontRequest(1);  // a fixed bar: neither moved nor cleared
    manager.updateWindows(&renderer);
    expected.erase(expected.begin() + 10);
    expected.push_back(movableId(10));
    EXPECT_EQ(order(), expected);
    EXPECT_EQ(manager.windowAt(19)->windowId(), movableId(10));
    EXPECT_EQ(windows[5]->frontRequest(), 0);
    EXPECT_EQ(windows[1]->frontRequest(), 1);
    EXPECT_EQ(manager.hasFrontRequest(), 1);
    manager.clearFrontRequests();
    EXPECT_EQ(manager.hasFrontRequest(), 0);  // the bars' requests do not count
    EXPECT_EQ(windows[1]->frontRequest(), 1);
}

// Updates come first, then the windows draw from the top down with falling depths.
TEST_F(WindowManagerTest, PassUpdatesAllThenDrawsTopDown) {
    build(2);
    openAll();
    // The top window draws first and already sees the bottom one updated.
    static TestWindow* bottom = nullptr;
    static int bottomVisibleAtTopDraw = -1;
    bottom = windows[0].get();
    windows[5]->onDraw = [](TestWindow&) { bottomVisibleAtTopDraw = bottom->visible(); };
    log.clear();
    manager.updateWindows(&renderer);
    EXPECT_EQ(bottomVisibleAtTopDraw, 1);

    const std::vector<WindowEvent> draws = drawsOfLastPass();
    ASSERT_EQ(draws.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(draws[static_cast<std::size_t>(i)].id, windows[static_cast<std::size_t>(5 - i)]->windowId());
        EXPECT_EQ(draws[static_cast<std::size_t>(i)].depth, 6 - i);
    }
    EXPECT_EQ(renderer.drawDepth(), 1);  // never lowered from 1 to 0
    // Each background entry carries its window's depth, the top one highest.
    ASSERT_EQ(renderer.entryCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(renderer.entry(i)->key >> 16, static_cast<std::uint32_t>(6 - i));
        EXPECT_EQ(renderer.entry(i)->x, windows[static_cast<std::size_t>(5 - i)]->x());
    }
}

TEST_F(WindowManagerTest, DepthNearTheLimitIsNotRaised) {
    build(63);
    ASSERT_EQ(manager.count(), 67u);
    openAll();
    renderer.setDrawDepth(0xfff0);
    log.clear();
    manager.updateWindows(&renderer);
    const std::vector<WindowEvent> draws = drawsOfLastPass();
    ASSERT_EQ(draws.size(), 67u);
    EXPECT_EQ(draws.front().depth, 0xfff0);
    EXPECT_EQ(draws.back().depth, 0xfff0 - 66);
    EXPECT_EQ(renderer.drawDepth(), 0xfff0 - 67);
}

TEST_F(WindowManagerTest, ToggleOpensClosesAndIgnoresUnknownIds) {
    build(3);
    const std::uint32_t id = movableId(5);
    TestWindow& w = *windows[5];
    windows[4]->setFrontRequest(1);
    manager.toggleWindow(id);
    EXPECT_EQ(w.openState(), 5);
    EXPECT_EQ(windows[4]->frontRequest(), 0);  // cleared before the open
    EXPECT_EQ(w.frontRequest(), 1);
    manager.updateWindows(&renderer);
    manager.toggleWindow(id);
    EXPECT_EQ(w.sliding(), 1);
    // While it slides closed, a toggle asks for a close again, which is ignored.
    manager.toggleWindow(id);
    manager.updateWindows(&renderer);
    EXPECT_EQ(w.openState(), 0);
    EXPECT_EQ(w.closedCount, 1);

    const std::size_t logged = log.size();
    const std::size_t sounds = soundLog().size();
    manager.toggleWindow(0x12340000u);
    EXPECT_EQ(manager.findWindow(0x12340000u), nullptr);
    EXPECT_EQ(soundLog().size(), sounds);
    EXPECT_EQ(log.size(), logged);
}

TEST_F(WindowManagerTest, CloseAllKeepsTheBarsAndFixedWindowsOpenInOrder) {
    build(3);
    log.clear();
    manager.openFixedWindows();
    std::vector<std::uint32_t> opened;
    for (const WindowEvent& e : log)
        if (e.what == "shown" && e.state == 5) opened.push_back(e.id);
    EXPECT_EQ(opened, (std::vector<std::uint32_t>{0xfffd0000u, 0xfffe0000u, 0xffff0000u}));

    openAll();
    manager.updateWindows(&renderer);
    manager.closeAllWindows();
    manager.updateWindows(&renderer);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(windows[static_cast<std::size_t>(i)]->openState(), i < 4 ? 5 : 0) << i;
    }
}

TEST_F(WindowManagerTest, FindTakesTheFirstFromTheBottomAndTheStackIsBounded) {
    build(1);
    DisplaySurface* skin = windows[0]->background();
    TestWindow twin(movableId(4), skin, 0, 0, 0, 0, 0.0f);
    manager.addWindow(&twin);
    EXPECT_EQ(manager.findWindow(movableId(4)), windows[4].get());
    EXPECT_EQ(manager.findWindow(0xfffe0000u), windows[1].get());

    std::vector<std::unique_ptr<TestWindow>> filler;
    while (manager.count() < WindowManager::kCapacity) {
        filler.push_back(std::make_unique<TestWindow>(1, skin, 0, 0, 0, 0, 0.0f));
        manager.addWindow(filler.back().get());
    }
    TestWindow extra(0x77770000u, skin, 0, 0, 0, 0, 0.0f);
    manager.addWindow(&extra);
    EXPECT_EQ(manager.count(), WindowManager::kCapacity);
    EXPECT_EQ(manager.findWindow(0x77770000u), nullptr);
}

// Lookups stay right while windows come forward and ids outnumber the places that remember
// where each was found.
TEST_F(WindowManagerTest, FindFollowsWindowsBroughtForward) {
    build(100);
    openAll();
    manager.updateWindows(&renderer);
    manager.clearFrontRequests();
    for (int round = 0; round < 30; ++round) {
        TestWindow* forward = windows[4 + (round * 37) % 100].get();
        forward->setFrontRequest(1);
        manager.updateWindows(&renderer);
        manager.clearFrontRequests();
        ASSERT_EQ(manager.windowAt(manager.count() - 1), forward) << round;
        for (const auto& w : windows) ASSERT_EQ(manager.findWindow(w->windowId()), w.get()) << round;
        EXPECT_EQ(manager.findWindow(movableId(200)), nullptr);
        EXPECT_EQ(manager.findWindow(0), nullptr);
    }
    // A second window with an id already held: the first from the bottom is still found, from
    // wherever the stack has moved it.
    TestWindow twin(movableId(50), windows[0]->background(), 0, 0, 0, 0, 0.0f);
    twin.setShown(5, 0);
    twin.setFrontRequest(0);
    manager.addWindow(&twin);
    EXPECT_EQ(manager.findWindow(movableId(50)), windows[50].get());
    windows[50]->setFrontRequest(1);
    manager.updateWindows(&renderer);
    manager.clearFrontRequests();
    ASSERT_EQ(manager.windowAt(manager.count() - 1), windows[50].get());
    EXPECT_EQ(manager.findWindow(movableId(50)), &twin);
    twin.setFrontRequest(1);
    manager.updateWindows(&renderer);
    manager.clearFrontRequests();
    ASSERT_EQ(manager.windowAt(manager.count() - 1), &twin);
    EXPECT_EQ(manager.findWindow(movableId(50)), windows[50].get());
}

TEST_F(WindowManagerTest, MouseQueries) {
    build(2);  // window 5 at (225, 0), 40 x 30
    openAll();
    manager.updateWindows(&renderer);
    frame(240, 10);
    EXPECT_EQ(manager.isAnyWindowPressed(), 0);
    manager.updateWindows(&renderer);
    EXPECT_EQ(manager.isMouseOverNoWindow(), 0);
    frame(240, 10, 0, 1);
    EXPECT_EQ(manager.isAnyWindowPressed(), 1);
    frame(600, 500, 1);
    EXPECT_EQ(manager.isAnyWindowPressed(), 0);
    manager.updateWindows(&renderer);
    EXPECT_EQ(manager.isMouseOverNoWindow(), 1);
}

struct HookProbe {
    int calls = 0;
    int drawsBefore = 0;
    Renderer* renderer = nullptr;
    std::vector<WindowEvent>* log = nullptr;
};

TEST_F(WindowManagerTest, ItemDragHookRunsLastAndOnlyWhenSet) {
    build(2);
    openAll();
    manager.updateWindows(&renderer);  // no hook: nothing to call
    HookProbe probe;
    probe.log = &log;
    log.clear();
    manager.setItemDragHook(
        [](WindowManager& m, Renderer* r, void* context) {
            auto* p = static_cast<HookProbe*>(context);
            ++p->calls;
            p->renderer = r;
            p->drawsBefore = static_cast<int>(p->log->size());
            EXPECT_EQ(m.itemDrag().dragging, 0);
        },
        &probe);
    manager.updateWindows(&renderer);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.renderer, &renderer);
    EXPECT_EQ(probe.drawsBefore, 6);
}

// Two overlapping windows on the back buffer: the top one covers the lower one, except
// through its transparent hole.
TEST_F(WindowManagerTest, TopWindowIsDrawnOverTheLowerOne) {
    const pf::Rect hole{0, 0, 10, 10};
    DisplaySurface* red = makeSkin(60, 40, rgb565(255, 0, 0));
    DisplaySurface* blue = makeSkin(60, 40, rgb565(0, 0, 255), &hole);
    TestWindow lower(movableId(1), red, 100, 700, 100, 100, 0.0f);
    TestWindow upper(movableId(2), blue, 130, 700, 130, 120, 0.0f);
    manager.addWindow(&lower);
    manager.addWindow(&upper);
    lower.setShown(5, 0);
    upper.setShown(5, 0);
    manager.updateWindows(&renderer);
    display.clear();
    renderer.flushDrawList(&display.device);
    EXPECT_EQ(display.pixel(150, 140), rgb565(0, 0, 255));
    EXPECT_EQ(display.pixel(135, 125), rgb565(255, 0, 0));   // through the hole
    EXPECT_EQ(display.pixel(110, 110), rgb565(255, 0, 0));
    EXPECT_EQ(display.pixel(185, 155), rgb565(0, 0, 255));
    EXPECT_EQ(display.pixel(50, 50), 0);

    // Pressing the lower window brings it over the upper one.
    frame(110, 130, 1);
    manager.updateWindows(&renderer);
    display.clear();
    renderer.flushDrawList(&display.device);
    EXPECT_EQ(manager.windowAt(1), &lower);
    EXPECT_EQ(display.pixel(150, 130), rgb565(255, 0, 0));
    EXPECT_EQ(display.pixel(185, 155), rgb565(0, 0, 255));
}

// A window with one button, which counts its clicks.
class ButtonWindow final : public WindowBase {
public:
    ButtonWindow(std::uint32_t id, DisplaySurface* skin, std::int32_t x, std::int32_t y)
        : WindowBase(skin, x, 700, x, y, 0.0f), id_(id) {}
    std::uint32_t windowId() const override { return id_; }
    std::int32_t drawFrame(Renderer* renderer) override {
        if (drawBackground(renderer, 1) == 0) return 0;
        const InputState& in = inputState();
        if (trackButton(button, in.mouseX, in.mouseY, in.leftDown) == Button::kClicked) ++clicks;
        return 1;
    }
    Button button;
    int clicks = 0;

private:
    std::uint32_t id_;
};

TEST_F(WindowManagerTest, APressActsOnlyOnTheTopmostWindowAtTheMousePoint) {
    // The lower window at (100, 100) 60 x 40; the upper at (130, 120) with a transparent
    // corner (130..140, 120..130), drawn over it.
    const pf::Rect hole{0, 0, 10, 10};
    DisplaySurface* red = makeSkin(60, 40, rgb565(255, 0, 0));
    DisplaySurface* blue = makeSkin(60, 40, rgb565(0, 0, 255), &hole);
    struct Case {
        const char* what;
        bool upperButton;  // the button is the upper window's, else the lower's
        int x, y;
        int clicks;
    } cases[] = {
        {"lower button under the upper skin", false, 150, 135, 0},
        {"lower button under the upper's transparent corner", false, 135, 125, 1},
        {"lower button beside the upper window", false, 110, 110, 1},
        {"upper button on its skin", true, 150, 135, 1},
        {"upper button hanging outside its skin", true, 200, 170, 1},
        // There the lower window is the one the player presses: it comes to the front.
        {"upper button hanging over the lower skin", true, 115, 135, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputState().reset();
        WindowManager m;
        ButtonWindow lower(movableId(1), red, 100, 100);
        ButtonWindow upper(movableId(2), blue, 130, 120);
        m.addWindow(&lower);
        m.addWindow(&upper);
        lower.setShown(5, 0);
        upper.setShown(5, 0);
        m.updateWindows(&renderer);
        ButtonWindow& owner = c.upperButton ? upper : lower;
        owner.button.setRect(c.x - 5, c.y - 5, 10, 10);
        for (const int down : {0, 1, 0}) {
            frame(c.x, c.y, down);
            m.updateWindows(&renderer);
        }
        renderer.flushDrawList(nullptr);
        EXPECT_EQ(owner.clicks, c.clicks);
        EXPECT_EQ(inputState().coveredAtMouse, 0) << "the pass leaves no window covered";
    }
}

// What a window offers is gone once it is closing: its buttons take no press while it slides
// out, wherever the mouse meets them. Open, they take the same press.
TEST_F(WindowManagerTest, AWindowSlidingClosedTakesNoPress) {
    DisplaySurface* red = makeSkin(60, 40, rgb565(255, 0, 0));
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "open");
        inputState().reset();
        at(0);
        WindowManager m;
        ButtonWindow window(movableId(1), red, 100, 100);
        window.initWindow(red, 100, 700, 100, 100, 300.0f);
        m.addWindow(&window);
        window.setShown(5, 0);
        at(400);
        m.updateWindows(&renderer);
        window.button.setRect(110, 110, 10, 10);
        if (closing) window.setShown(0, 0);
        for (const int down : {0, 1, 0}) {
            frame(115, 115, down);
            m.updateWindows(&renderer);
        }
        renderer.flushDrawList(nullptr);
        EXPECT_EQ(window.clicks, closing ? 0 : 1);
        EXPECT_EQ(window.openState(), WindowBase::kOpen) << "still on its way out";
    }
}

TEST_F(WindowManagerTest, TopWindowAtTheMouseCountsSlidingWindowsAndSkipsHoles) {
    const pf::Rect hole{0, 0, 10, 10};
    DisplaySurface* red = makeSkin(60, 40, rgb565(255, 0, 0));
    DisplaySurface* blue = makeSkin(60, 40, rgb565(0, 0, 255), &hole);
    TestWindow lower(movableId(1), red, 100, 700, 100, 100, 0.0f);
    TestWindow upper(movableId(2), blue, 130, 120, 130, 120, 300.0f);  // slides in place
    manager.addWindow(&lower);
    manager.addWindow(&upper);
    const auto topAtMouse = [&]() -> const WindowBase* {
        const std::int32_t top = manager.topWindowAtMouse();
        return top < 0 ? nullptr : manager.windowAt(static_cast<std::uint32_t>(top));
    };
    lower.setShown(5, 0);
    frame(150, 135);
    manager.updateWindows(&renderer);
    EXPECT_EQ(topAtMouse(), &lower);
    manager.clearFrontRequests();
    upper.setShown(5, 0);
    manager.updateWindows(&renderer);
    ASSERT_EQ(upper.sliding(), 1);
    ASSERT_EQ(manager.windowAt(1), &upper);
    EXPECT_EQ(topAtMouse(), &upper) << "a window on its way in is seen there";
    frame(135, 125);
    EXPECT_EQ(topAtMouse(), &lower) << "through the transparent corner";
    frame(50, 50);
    EXPECT_EQ(topAtMouse(), nullptr);
    renderer.flushDrawList(nullptr);
}

// A field holds its window's flag only while the window draws it: whatever stops the drawing,
// the pass that follows gives the flag up, and a flag no field claims is not kept either.
TEST_F(WindowManagerTest, AFlagWhoseFieldWasNotDrawnIsGivenUpAfterThePass) {
    build(2);
    openAll();
    windows[4]->onDraw = [](TestWindow&) { inputState().setInputFlag(3, 1); };
    windows[5]->onDraw = [](TestWindow&) { inputState().setInputFlag(5, 1); };
    manager.updateWindows(&renderer);
    EXPECT_EQ(inputState().inputFlag(3), 1);
    EXPECT_EQ(inputState().inputFlag(5), 1);

    // Window 5 still open, its field no longer drawn; a flag set between passes by no field.
    windows[5]->onDraw = nullptr;
    inputState().setInputFlag(8, 1);
    manager.updateWindows(&renderer);
    EXPECT_EQ(inputState().inputFlag(3), 1);
    EXPECT_EQ(inputState().inputFlag(5), 0);
    EXPECT_EQ(inputState().inputFlag(8), 0);
    renderer.flushDrawList(nullptr);
}

}  // namespace
}  // namespace tolvaren::test
