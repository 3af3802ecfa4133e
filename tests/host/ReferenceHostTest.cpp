// The host's context answers at the table slots the module calls by number.
#include <gtest/gtest.h>

#include "host/ModuleLoader.h"
#include "host/ReferenceHost.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"

namespace tolvaren::host {
namespace {

// Calls the reference host the way the module does, through numbered slots of its context, and
// compares the answers with what the host was given or reports itself. The account name and
// message are set first, then read through their slots; the window handle and display device
// follow. The device pointer is kept to the end, where later changes to the host must show through
// it.
TEST(ReferenceHostTest, SlotsElevenThirteenFourteenTwentyFour) {
    ReferenceHost host;
    host.setAccountName("player-one");
    WindowMessage m;
    m.message = 0x0201;
    m.lParam = (20 << 16) | 10;
    host.setMessage(m);
    // The slots belong to HostContext, so the pointer is converted to that base before void* drops
    // its type.
    void* self = static_cast<HostContext*>(&host);

    // Both slots write into the caller's buffer and hand its address back.
    AccountNameText name;
    EXPECT_EQ(ModuleLoader::callSlot<AccountNameText*>(self, kHostContextAccountNameSlot, &name), &name);
    ASSERT_NE(name.text, nullptr);
    EXPECT_STREQ(name.text, "player-one");

    // Reading does not use the message up: three calls give the same one, and the host counts
    // them.
    for (int i = 0; i < 3; ++i) {
        WindowMessage got;
        EXPECT_EQ(ModuleLoader::callSlot<WindowMessage*>(self, kHostContextCurrentMessageSlot, &got), &got);
        EXPECT_EQ(got.message, 0x0201u);
        EXPECT_EQ(got.lParam, (20 << 16) | 10);
    }
    EXPECT_EQ(host.messageQueries(), 3);

    auto window = ModuleLoader::callSlot<platform::WindowHandle>(self, kHostContextMainWindowSlot);
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(window, host.mainWindow());

    auto* device = ModuleLoader::callSlot<platform::DisplayDevice*>(self, kHostContextDisplayDeviceSlot);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->screenWidth, 800);
    EXPECT_EQ(device->screenHeight, 600);
    EXPECT_EQ(device->ownerWindow, window);
    ASSERT_NE(device->backBuffer, nullptr);
    EXPECT_NE(device->directDraw, nullptr);
    EXPECT_NE(device->d3dDevice, nullptr);
    platform::SurfaceDesc desc;
    ASSERT_EQ(device->backBuffer->getSurfaceDesc(&desc), platform::kOk);
    EXPECT_EQ(desc.width, 800u);
    EXPECT_EQ(desc.height, 600u);
    EXPECT_EQ(desc.greenMask, 0x07E0u);

    // The device is not fetched again, so the setters must write to the object already handed out.
    host.set2D(true);
    host.setWindowState(7);
    EXPECT_EQ(device->flag2D, 1);
    EXPECT_EQ(device->windowState, 7u);
}

}  // namespace
}  // namespace tolvaren::host
