// The chat log inside the module's life cycle: built by init, drawn by every frame, refilled
// after a lost device, reached by the host's notice operations and deleted by shutdown.
#include <gtest/gtest.h>

#include <string>

#include "hud/MainMenuBar.h"
#include "platform/Surface.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "shell/MainInterface.h"
#include "shell/OperationTrace.h"
#include "toolkit/InputState.h"
#include "toolkit/ToolkitTestSupport.h"
#include "../shell/ShellTestHost.h"

namespace tolvaren {
namespace {

// Runs the chat log through the module's main object: init builds it, updateFrame draws it and
// shutdown deletes it. The tests share the global main interface instance, so TearDown shuts it
// down after each one and the next starts without a log. The host is a member of the fixture and
// therefore still exists during that shutdown.
class ChatWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::soft::setFakeClock(true);
        platform::soft::setTickCount(500000);
        platform::soft::useBuiltinFont(true);
        inputState().reset();
    }
    void TearDown() override {
        // Surface loss is turned off first so that it reaches neither the shutdown nor a later
        // test.
        platform::soft::loseSurfacesAfterBlits(-1);
        mi.shutdown(0);
        platform::soft::setFakeClock(false);
    }
    int countScreen(int x0, int y0, int x1, int y1, std::uint16_t colour) {
        platform::Surface* back = host.displayDevice()->backBuffer;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test::TestDisplay::surfacePixel(back, x, y) == colour ? 1 : 0;
        return n;
    }

    MainInterface& mi = mainInterfaceInstance;
    test::ShellTestHost host;
};

TEST_F(ChatWiringTest, InitBuildsTheLogAndHandsItToTheMenuBars) {
    EXPECT_EQ(chatLogInstance(), nullptr);
    ASSERT_EQ(mi.init(&host), 0);
    ChatLog* log = chatLogInstance();
    ASSERT_NE(log, nullptr);
    ASSERT_NE(mi.windows().mainMenuBar, nullptr);
    EXPECT_EQ(mi.windows().mainMenuBar->chatLog(), log);
    mi.shutdown(0);
    EXPECT_EQ(chatLogInstance(), nullptr);
    // A second life cycle builds a new one.
    ASSERT_EQ(mi.init(&host), 0);
    EXPECT_NE(chatLogInstance(), nullptr);
}

TEST_F(ChatWiringTest, FramesDrawThePanelAndALostDeviceRedrawsItsLines) {
    ASSERT_EQ(mi.init(&host), 0);
    ChatLog* log = chatLogInstance();
    ASSERT_NE(log, nullptr);
    const std::uint16_t green = test::rgb565(0, 255, 0);
    log->addChatLine("MMMMMMMM", 0x00FF00);
    mi.updateFrame();
    EXPECT_EQ(log->dirty, 0);
    // Panel y 248 is screen y 462.
    EXPECT_GT(countScreen(4, 462, 60, 476, green), 0);

    // From the first blit of this frame on, surfaces are lost, and with them the drawn lines. The
    // dirty flag, clear before the frame, must come back set; without it the refilled panel would
    // stay without its text until something else asked for a redraw.
    platform::soft::loseSurfacesAfterBlits(0);
    mi.updateFrame();
    platform::soft::loseSurfacesAfterBlits(-1);
    EXPECT_EQ(log->dirty, 1);
    mi.updateFrame();
    EXPECT_EQ(log->dirty, 0);
    EXPECT_GT(countScreen(4, 462, 60, 476, green), 0);
}

TEST_F(ChatWiringTest, HostNoticeOperationsAddLeftNoticesAndKeepTheirTrace) {
    ASSERT_EQ(mi.init(&host), 0);
    operationTrace().enable(true);
    operationTrace().clear();
    mi.postLeftNotice("first", 0x00FFFF);
    mi.postItemNotice(1, 3);
    // A null text is still traced and still adds a notice, with empty text.
    mi.postLeftNotice(nullptr, 0x00FFFF);
    ASSERT_EQ(operationTrace().count(), 3);
    EXPECT_EQ(operationTrace().at(0), 28);
    EXPECT_EQ(operationTrace().at(1), 29);
    operationTrace().enable(false);
    const ChatLog* log = chatLogInstance();
    ASSERT_EQ(log->leftNotices().size(), 3u);
    // Notices are stored newest first: the first call is at index 2, the item notice at 1 and the
    // null text at 0.
    EXPECT_STREQ(log->leftNotices()[2].text, "first");
    EXPECT_EQ(log->leftNotices()[1].colour, ChatLog::kRed);
    EXPECT_STREQ(log->leftNotices()[0].text, "");
}

}  // namespace
}  // namespace tolvaren
