// The notice service through the reference host with the module loaded as a library: the
// service's slot call in, the browser calls the platform recorded out.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Browser.h"
#include "platform/Keyboard.h"
#include "platform/soft/SoftBrowser.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "bridge/ModuleValues.h"
#include "support/SessionFixture.h"

namespace tolvaren::host {
namespace {

namespace soft = platform::soft;

constexpr std::int64_t kNoticeService = 154;
constexpr std::uint16_t kRed565 = 0xF800;

// The module's own settings, as it is built.
const std::string kCaption = ModuleValues{}.noticePageCaption;
const std::string kAddress =
    std::string(ModuleValues{}.noticeServerAddress) + "/notice/DEFAULT.asp?RT=BG";

using Calls = std::vector<std::string>;

// Geometry, options, the page and visible, as object n is given them.
Calls pageCalls(int n, int left, int top) {
    const std::string o = "#" + std::to_string(n) + " ";
    return {o + "Left " + std::to_string(left), o + "Top " + std::to_string(top),
            o + "Width 565",     o + "Height 313",   o + "Resizable 0", o + "ToolBar 0",
            o + "StatusBar 0",   o + "AddressBar 0", o + "MenuBar 0",   o + "Navigate " + kAddress,
            o + "Visible 1"};
}
Calls operator+(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Calls kFind = {"FindWindow IEFrame|" + kCaption};

class NoticePageHostTest : public test::SessionFixture {
protected:
    // Each case counts browser objects and frames from 1, as in a process of its own.
    void beforeLoad() override { soft::resetBrowserRecord(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        soft::setScreenSize(1024, 768);
        soft::setBrowserPageCaption(kCaption);
        session.frames(2);
        session.recorder().clear();
        soft::clearBrowserCalls();
    }
    void openNoticePage() { callNumbers("openNpcService", {kNoticeService, 5}); }
    // The new-object path of object n with frame window k, as the first call takes it.
    static Calls newObjectCalls(int n, int k, int left = 232, int top = 227) {
        const std::string o = "#" + std::to_string(n);
        return Calls{"CoInitialize", "CoCreateInstance " + o} + pageCalls(n, left, top) +
               Calls{o + " HWND", "RestoreToForeground frame" + std::to_string(k)};
    }
    // The kept object 1 and frame window 1 used again.
    static Calls reuseCalls() {
        return kFind + pageCalls(1, 232, 227) + Calls{"RestoreToForeground frame1"};
    }
    int redNoticePixels() {
        return countPixels(200, 420, 600, 470, [](std::uint16_t p) { return p == kRed565; });
    }
};

TEST_F(NoticePageHostTest, FirstCallCreatesTheBrowserCentresItAndBringsItToFront) {
    openNoticePage();
    EXPECT_EQ(soft::browserCalls(), kFind + newObjectCalls(1, 1));
    const platform::WindowHandle frame = soft::browserFrame(1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(soft::lastShowCommand(frame), platform::kSwRestore);
    EXPECT_EQ(platform::getForegroundWindow(), frame);
    // The browser is kept, and COM with it.
    EXPECT_EQ(soft::liveBrowserCount(), 1);
    EXPECT_EQ(soft::comInitDepth(), 1);
    EXPECT_TRUE(soft::messageBoxes().empty());
}

struct Screen {
    int width, height, left, top;
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class NoticePageGeometryTest : public NoticePageHostTest,
                               public ::testing::WithParamInterface<Screen> {};

// Centred with 559 for the width, halves rounded down, also on a screen smaller than the window.
TEST_P(NoticePageGeometryTest, PlaceFollowsTheScreen) {
    const Screen s = GetParam();
    soft::setScreenSize(s.width, s.height);
    openNoticePage();
    EXPECT_EQ(soft::browserCalls(), kFind + newObjectCalls(1, 1, s.left, s.top));
}

INSTANTIATE_TEST_SUITE_P(Screens, NoticePageGeometryTest,
                         ::testing::Values(Screen{800, 600, 120, 143}, Screen{1366, 769, 403, 228},
                                           Screen{1920, 1080, 680, 383},
                                           Screen{500, 300, -30, -7}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_F(NoticePageHostTest, LaterCallReusesTheKeptBrowserWhileItsWindowIsThere) {
    openNoticePage();
    const platform::WindowHandle frame = soft::browserFrame(1);
    ASSERT_NE(frame, nullptr);
    soft::setForegroundWindow(session.host().mainWindow());
    soft::clearBrowserCalls();

    openNoticePage();
    EXPECT_EQ(soft::browserCalls(), reuseCalls());
    EXPECT_EQ(platform::getForegroundWindow(), frame);
    EXPECT_EQ(soft::liveBrowserCount(), 1);
    EXPECT_EQ(soft::comInitDepth(), 1);
}

TEST_F(NoticePageHostTest, ClosedWindowGetsANewBrowserAndTheOldOneIsLetGo) {
    openNoticePage();
    soft::closeFrameWindow(soft::browserFrame(1));
    soft::clearBrowserCalls();

    openNoticePage();
    EXPECT_EQ(soft::browserCalls(),
              (kFind + newObjectCalls(2, 2) + Calls{"#1 Release", "CoUninitialize"}));
    EXPECT_EQ(platform::getForegroundWindow(), soft::browserFrame(2));
    EXPECT_EQ(soft::liveBrowserCount(), 1);
    EXPECT_EQ(soft::comInitDepth(), 1);
}

// A window of the caption that this module holds no browser for cannot be steered: a new
// browser shows the page and the other window is left alone.
TEST_F(NoticePageHostTest, WindowOpenedOtherwiseIsLeftAloneForANewBrowser) {
    const platform::WindowHandle other = soft::openFrameWindow("IEFrame", kCaption.c_str());
    openNoticePage();
    EXPECT_EQ(soft::browserCalls(), kFind + newObjectCalls(1, 2));
    EXPECT_EQ(soft::lastShowCommand(other), -1);
    EXPECT_EQ(platform::getForegroundWindow(), soft::browserFrame(1));

    // From now on the first window of that caption is the one found, and the kept browser used.
    soft::clearBrowserCalls();
    openNoticePage();
    EXPECT_EQ(soft::browserCalls(), reuseCalls());
}

TEST_F(NoticePageHostTest, FailedCreationShowsAndSaysNothing) {
    soft::failBrowserCreations(1);
    openNoticePage();
    session.frames(25);
    EXPECT_EQ(soft::browserCalls(),
              (kFind + Calls{"CoInitialize", "CoCreateInstance failed", "CoUninitialize"}));
    EXPECT_EQ(soft::comInitDepth(), 0);
    EXPECT_EQ(soft::liveBrowserCount(), 0);
    EXPECT_TRUE(soft::messageBoxes().empty());
    EXPECT_TRUE(session.recorder().calls().empty());
    EXPECT_EQ(redNoticePixels(), 0);

    // Nothing is remembered of the failure: the next call tries again.
    soft::clearBrowserCalls();
    openNoticePage();
    EXPECT_EQ(soft::browserCalls(), kFind + newObjectCalls(1, 1));
}

TEST_F(NoticePageHostTest, ShutdownLetsTheBrowserGoAndANewStartBeginsAgain) {
    openNoticePage();
    soft::clearBrowserCalls();
    ASSERT_EQ(session.shutdown(), 0);
    EXPECT_EQ(soft::browserCalls(), (Calls{"#1 Release", "CoUninitialize"}));
    EXPECT_EQ(soft::liveBrowserCount(), 0);
    EXPECT_EQ(soft::comInitDepth(), 0);
    // The player's browser window stays open.
    EXPECT_NE(soft::browserFrame(1), nullptr);

    ASSERT_EQ(session.start(), 0);
    soft::clearBrowserCalls();
    openNoticePage();
    // The window is still there but belongs to no browser this module holds.
    EXPECT_EQ(soft::browserCalls(), kFind + newObjectCalls(2, 2));
}

// COM already initialised in the other mode by the host: the browser is made all the same, and
// the refused initialisation is not undone, neither now nor when the browser goes.
TEST_F(NoticePageHostTest, ComInTheOtherModeStillOpensThePage) {
    soft::setComOtherMode(true);
    openNoticePage();
    EXPECT_EQ(soft::browserCalls(), kFind + newObjectCalls(1, 1));
    soft::clearBrowserCalls();
    ASSERT_EQ(session.shutdown(), 0);
    EXPECT_EQ(soft::browserCalls(), (Calls{"#1 Release"}));
    EXPECT_EQ(soft::comInitDepth(), 0);
    ASSERT_EQ(session.start(), 0);
}

}  // namespace
}  // namespace tolvaren::host
