// The reference host on the real system: the module loaded with LoadLibrary, called through
// its table slots (thiscall), drawing with DirectDraw into the host's back buffer.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostPlatform.h"
#include "host/HostScript.h"
#include "host/HostSession.h"
#include "host/ScriptRunner.h"
#include "platform/Surface.h"
#include "platform/UserWindows.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren::host {
namespace {

TEST(HostOnWindowsTest, TheDisplayIsRealDirectDraw) {
    HostSession session;
    platform::DisplayDevice* device = session.host().displayDevice();
    ASSERT_NE(device->directDraw.comObject(), nullptr);
    ASSERT_NE(device->backBuffer.comObject(), nullptr);
    EXPECT_EQ(device->ownerWindow, session.host().mainWindow());
    EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(session.host().mainWindow())));
    EXPECT_EQ(device->screenWidth, 800);
    EXPECT_EQ(device->screenHeight, 600);
    // Without a Direct3D device the host asks for plain fills instead of alpha boxes.
    EXPECT_EQ(device->flag2D, device->d3dDevice.comObject() == nullptr ? 1 : 0);
    std::printf("[ display  ] Direct3D 7 device: %s\n", device->d3dDevice.comObject() ? "yes" : "no (2D flag set)");
    platform::SurfaceDesc desc;
    ASSERT_EQ(session.host().backBuffer()->getSurfaceDesc(&desc), platform::kOk);
    EXPECT_EQ(desc.width, 800u);
    EXPECT_EQ(desc.height, 600u);
    EXPECT_EQ(desc.bitCount, 16u);
    EXPECT_EQ(desc.redMask, 0xF800u);
    EXPECT_EQ(desc.greenMask, 0x07E0u);
    EXPECT_EQ(desc.blueMask, 0x001Fu);
}

TEST(HostOnWindowsTest, LifeCycleThroughTheSlots) {
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
    EXPECT_EQ(session.module().libNumberClasses(), 1);
    EXPECT_EQ(session.module().onMouseMessage(), static_cast<std::int32_t>(0x80004005u));
    ASSERT_EQ(session.start(), 0);
    const int queries = session.host().displayQueries();
    session.frames(3);
    EXPECT_EQ(session.host().displayQueries(), queries + 3);
    // A wheel message over the scene: asked for through slot 13, not taken.
    EXPECT_EQ(session.wheel(-1), 0);
    EXPECT_GE(session.host().messageQueries(), 2);
    EXPECT_EQ(session.module().noOperation4(), 0);
    EXPECT_EQ(session.module().noOperation5(), 0);
    EXPECT_EQ(session.shutdown(), 0);
    // Shut down, the module starts again on the same host.
    EXPECT_EQ(session.init(), 0);
    session.frames(2);
    EXPECT_EQ(session.shutdown(), 0);
}

TEST(HostOnWindowsTest, StartupScreenFromTheRealBackBuffer) {
    // The screenshot stays beside the test program for whoever looks at a failure.
    const std::string dir = win32test::programFolder();
    {
        HostSession session;
        std::string error;
        ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
        ASSERT_EQ(session.start(), 0);
        const std::string script = test::readFile(TOLVAREN_SOURCE_DIR "/host/demo/startup.script");
        ASSERT_FALSE(script.empty());
        // The demo's start: up to and including its first screenshot.
        const std::string start = script.substr(0, script.find("shot startup.png") + 17);
        std::vector<ScriptCommand> commands;
        ScriptError failure;
        ASSERT_TRUE(HostScript::parse(start, &commands, &failure)) << failure.line << ": " << failure.message;
        ScriptRunner runner(session, dir);
        ASSERT_TRUE(runner.run(commands, &failure)) << failure.line << ": " << failure.message;
        session.shutdown();
    }
    test::Screen screen;
    ASSERT_TRUE(win32test::loadStoredPng(dir + "startup.png", &screen));
    test::expectStartupScreen(screen);
}

// A key pressed is one key for the focused field, and a key held only sets the key state, as
// on the soft back end: the system's key messages for the host's own keys never arrive too.
TEST(HostOnWindowsTest, OneKeyPressIsOneKeyAndAKeyHeldTypesNothing) {
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
    ASSERT_EQ(session.start(), 0);
    session.records().character(0).setLevel(30);
    session.frames(25);
    const platform::WindowHandle chat = HostPlatform::focusedField();
    ASSERT_NE(chat, nullptr);
    auto text = [&] {
        char buffer[64] = {};
        platform::getWindowText(chat, buffer, sizeof buffer);
        return std::string(buffer);
    };
    ASSERT_TRUE(session.type("abc"));
    session.keyPress(VK_BACK);
    session.frames(2);
    EXPECT_EQ(text(), "ab") << "one Backspace";
    session.key('G', true);
    session.frames(2);
    session.key('G', false);
    session.frames(2);
    EXPECT_EQ(text(), "ab") << "G held in the key state only";
    EXPECT_EQ(GetAsyncKeyState('G') & 0x8000, 0);
    // One Enter sends the line once; the emptied line then sends nothing.
    session.keyPress(VK_RETURN);
    session.frames(2);
    const std::vector<RecordedCall> sent = session.recorder().callsOf("hostSendChat");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[0].text, ": ab");
    session.shutdown();
}

}  // namespace
}  // namespace tolvaren::host
