// The mouse messages: the input state they set and whether a window takes them.
#include "InputTestSupport.h"

#include "shell/MouseMessages.h"
#include "shell/ShellTestHost.h"

namespace tolvaren::test {
namespace {

// These are the Win32 mouse message codes in decimal, from WM_MOUSEMOVE (0x0200 = 512) to
// WM_MOUSEWHEEL (0x020A = 522).
constexpr std::uint32_t kMove = 512;
constexpr std::uint32_t kLeftDown = 513;
constexpr std::uint32_t kLeftUp = 514;
constexpr std::uint32_t kRightDown = 516;
constexpr std::uint32_t kRightUp = 517;
constexpr std::uint32_t kMiddleUp = 520;
constexpr std::uint32_t kWheel = 522;

// The fixture owns both windows through its unique_ptrs and hands the manager plain pointers, so
// the manager must not be updated once they are destroyed.
class MouseMessagesTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // A 60 x 60 window at (100, 100) with a transparent hole at (10..20, 10..20).
        const pf::Rect hole{10, 10, 20, 20};
        // The hole is given in the skin's own coordinates. With the window at (100, 100) it covers
        // about 110 to 120 on the screen, which is why the tests use (115, 115) for the hole and
        // (130, 130) for a solid pixel.
        window_ = std::make_unique<TestWindow>(0xff000000u, makeSkin(60, 60, 0x001F, &hole), 100, 100,
                                               100, 100, 0.0f);
        manager.addWindow(window_.get());
        map_ = std::make_unique<TestWindow>(windowid::kAreaMapWindow, makeSkin(20, 20, 0x07E0), 600, 0,
                                            600, 0, 0.0f);
        manager.addWindow(map_.get());
        // Only the window is opened. The map stays closed, so the middle button test starts from a
        // closed map, and the update completes the opening because the slide time is 0.
        window_->setShown(WindowBase::kOpen, 0);
        manager.updateWindows(nullptr);
    }
    std::int32_t send(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                      WindowManager* windows) {
        host.setMessage(message, wParam, lParam);
        return dispatchMouseMessage(host, windows, nullptr);
    }
    std::int32_t at(std::uint32_t message, int x, int y, WindowManager* windows) {
        return send(message, 0, ShellTestHost::pointParam(x, y), windows);
    }
    // The mouse over (x, y) as the windows see it after a frame's update.
    void hover(int x, int y) {
        at(kMove, x, y, &manager);
        // Whether a window takes a message depends on the mouse position seen in its last update.
        // Without this update the next message would be judged by the previous position.
        manager.updateWindows(nullptr);
    }

    ShellTestHost host;
    std::unique_ptr<TestWindow> window_;
    std::unique_ptr<TestWindow> map_;
};

TEST_F(MouseMessagesTest, AMoveSetsTheMouseAndIsTakenOverASolidPixel) {
    // The point (4660, 1383) lies outside both windows, so the move is recorded but not taken.
    EXPECT_EQ(at(kMove, 0x1234, 0x0567, &manager), 0);
    EXPECT_EQ(inputState().mouseX, 0x1234);
    EXPECT_EQ(inputState().mouseY, 0x0567);
    // Each coordinate is read from a message of its own.
    EXPECT_EQ(host.messageQueries, 3);
    // The words are unsigned.
    at(kMove, 0xFFFF, 0xFFFE, &manager);
    EXPECT_EQ(inputState().mouseX, 0xFFFF);
    EXPECT_EQ(inputState().mouseY, 0xFFFE);

    hover(130, 130);
    // The move is sent again because hover() discards the result of its own, which was dispatched
    // before the windows had seen the new position.
    EXPECT_EQ(at(kMove, 130, 130, &manager), 1);
    hover(115, 115);  // the hole
    EXPECT_EQ(at(kMove, 115, 115, &manager), 0);
    hover(130, 130);
    EXPECT_EQ(at(kMove, 130, 130, nullptr), 0);
}

// The edge case uses x = 100, the window's first column, and expects no take: a point on the
// border does not count as inside.
TEST_F(MouseMessagesTest, PressesAreTakenByTheWindowUnderThem) {
    struct Case {
        const char* name;
        std::uint32_t message;
        int x;
        int y;
        std::int32_t taken;
    };
    const Case cases[] = {
        {"left on the window", kLeftDown, 130, 130, 1},
        {"left on its hole", kLeftDown, 115, 115, 0},
        {"left beside it", kLeftDown, 300, 300, 0},
        {"left on its edge", kLeftDown, 100, 130, 0},
        {"right on the window", kRightDown, 150, 150, 1},
        {"right beside it", kRightDown, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inputState().leftDown = 0;
        inputState().rightDown = 0;
        hover(c.x, c.y);
        EXPECT_EQ(at(c.message, c.x, c.y, &manager), c.taken);
        // The button state is set whether or not a window took the press, so the cases beside the
        // window expect 1 here too.
        EXPECT_EQ(c.message == kLeftDown ? inputState().leftDown : inputState().rightDown, 1);
        // Releases are never taken.
        EXPECT_EQ(at(c.message == kLeftDown ? kLeftUp : kRightUp, c.x, c.y, &manager), 0);
        EXPECT_EQ(inputState().leftDown | inputState().rightDown, 0);
    }
}

// Without a manager neither press is taken, but the buttons differ: a left press leaves leftDown
// at 0, while a right press still sets rightDown to 1.
TEST_F(MouseMessagesTest, WithoutAWindowManagerAPressIsDropped) {
    EXPECT_EQ(at(kLeftDown, 130, 130, nullptr), 0);
    EXPECT_EQ(inputState().leftDown, 0);
    EXPECT_EQ(at(kRightDown, 130, 130, nullptr), 0);
    EXPECT_EQ(inputState().rightDown, 1);
}

// The map lies at (600, 0) and the release comes at (5, 5), so the map is reached by its id and
// not by the mouse position. Each toggle needs an update before its result can be read.
TEST_F(MouseMessagesTest, TheMiddleReleaseTogglesTheAreaMap) {
    EXPECT_EQ(at(kMiddleUp, 5, 5, &manager), 0);
    manager.updateWindows(nullptr);
    EXPECT_EQ(map_->visible(), 1);
    EXPECT_EQ(at(kMiddleUp, 5, 5, &manager), 0);
    manager.updateWindows(nullptr);
    EXPECT_EQ(map_->openState(), WindowBase::kClosed);
    EXPECT_EQ(at(kMiddleUp, 5, 5, nullptr), 0);
}

// One notch is 120, and the division drops the remainder: 239 gives 1 and -119 gives 0, not -1.
// Starting from 10 shows that the steps are added to the old value, so -360 leaves 7.
TEST_F(MouseMessagesTest, TheWheelCountsWholeNotchesTowardZero) {
    const struct {
        int delta;
        int steps;
    } cases[] = {{-120, -1}, {60, 0}, {120, 1}, {240, 2}, {-119, 0}, {-360, -3}, {239, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        inputState().wheelSteps = 10;
        EXPECT_EQ(send(kWheel, ShellTestHost::wheelParam(c.delta), 0, &manager), 0);
        EXPECT_EQ(inputState().wheelSteps, 10 + c.steps);
    }
}

TEST_F(MouseMessagesTest, OtherMessagesAreLeftAlone) {
    EXPECT_EQ(at(0x0207 /* middle down */, 130, 130, &manager), 0);
    EXPECT_EQ(at(0x0100 /* key down */, 130, 130, &manager), 0);
    // Both messages carried the point (130, 130), so a mouseX of 0 shows that their position was
    // not read as a move.
    EXPECT_EQ(inputState().mouseX, 0);
}

}  // namespace
}  // namespace tolvaren::test
