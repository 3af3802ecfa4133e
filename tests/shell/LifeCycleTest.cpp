// init, updateFrame, onMouseMessage and shutdown of the module's object.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/soft/SoftPlatform.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "bridge/ModuleValues.h"
#include "ShellTestHost.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "tolvaren/ModuleEntry.h"

namespace tolvaren {
namespace {

// Runs the module's object through init, updateFrame, onMouseMessage and shutdown, with
// ShellTestHost in the place of the host. A mouse message is placed in the test host and the
// object fetches it from there, so init must have supplied the host first; the effects are read
// from inputState(). The object and the input state are shared by the process, so the fixture
// resets the input before each test and shuts the object down after it. The constants are the
// Windows mouse message numbers.
constexpr std::uint32_t kMouseMove = 512;
constexpr std::uint32_t kLeftDown = 513;
constexpr std::uint32_t kLeftUp = 514;
constexpr std::uint32_t kRightDown = 516;
constexpr std::uint32_t kRightUp = 517;
constexpr std::uint32_t kMiddleUp = 520;
constexpr std::uint32_t kWheel = 522;

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override { inputState().reset(); }
    // Also runs after tests that have already called shutdown, which is allowed: a repeated call
    // finds nothing to free and returns 0.
    void TearDown() override { mi.shutdown(0); }

    // onMouseMessage takes no arguments, so the message has to be in the host before the call.
    std::int32_t message(std::uint32_t number, std::uintptr_t wParam, std::intptr_t lParam) {
        host.setMessage(number, wParam, lParam);
        return mi.onMouseMessage();
    }

    MainInterface& mi = mainInterfaceInstance;
    test::ShellTestHost host;
};

TEST(ModuleObjectTest, MouseMessageBeforeInitFails) {
    // The state before the first init can be seen only once per process, so the test is skipped
    // when another test ran earlier.
    if (mainInterfaceInstance.host() != nullptr) {
        GTEST_SKIP() << "an earlier test in this process ran init";
    }
    // The cast is needed because the code has its top bit set and comes back as a negative number.
    // updateFrame, in contrast, returns 0 without a host.
    EXPECT_EQ(mainInterfaceInstance.onMouseMessage(), static_cast<std::int32_t>(0x80004005u));
    EXPECT_EQ(mainInterfaceInstance.updateFrame(), 0);
}

TEST(ModuleObjectTest, ObjectLayoutIsWhatTheHostExpects) {
    MainInterface& mi = mainInterfaceInstance;
    const auto* start = reinterpret_cast<const char*>(&mi);
    // The object's address is also that of its PluginObject part, and the operation table pointer
    // follows one pointer later. Code that holds only the address relies on both positions, so the
    // order of the base classes matters.
    EXPECT_EQ(reinterpret_cast<const char*>(static_cast<PluginObject*>(&mi)), start);
    EXPECT_EQ(reinterpret_cast<const char*>(static_cast<MainInterfaceApi*>(&mi)), start + sizeof(void*));
    EXPECT_EQ(LibClassDesc(0), static_cast<void*>(&mi));
    EXPECT_EQ(MainInterface::current(), &mi);
    // Any data member in PluginObject would push MainInterfaceApi away from that second position.
    static_assert(sizeof(PluginObject) == sizeof(void*), "PluginObject holds its table pointer only");
    // The deleting destructor leaves the static object alone.
    EXPECT_EQ(mi.deletingDestructor(1), static_cast<void*>(&mi));
    EXPECT_EQ(MainInterface::current(), &mi);
    EXPECT_EQ(mi.noOperation4(), 0);
    EXPECT_EQ(mi.noOperation5(), 0);
}

TEST_F(LifeCycleTest, InitBuildsTheRendererAndLoadsTheMessageLibrary) {
    EXPECT_EQ(mi.init(&host), 0);
    EXPECT_EQ(mi.host(), &host);
    // Stops here on null, since the renderer is dereferenced below.
    ASSERT_NE(mi.renderer(), nullptr);
    EXPECT_NE(messageLibrary(), nullptr);
    EXPECT_EQ(moduleValues().gameWindow, host.mainWindow());
    EXPECT_EQ(moduleValues().iconOverlayFlag, 0);  // the asset folder's "0 0 0"
    // Skins loaded from the display device.
    EXPECT_FALSE(mi.renderer()->imageSlot(260)->empty());
    // Shutdown takes back both the renderer and the message library.
    EXPECT_EQ(mi.shutdown(0), 0);
    EXPECT_EQ(mi.renderer(), nullptr);
    EXPECT_EQ(messageLibrary(), nullptr);
}

TEST_F(LifeCycleTest, InitClearsTheInputCaptureFlags) {
    // Two flags are raised first, so that the 0 below is the work of init.
    inputState().setInputFlag(3, 1);
    inputState().setInputFlag(19, 1);
    mi.init(&host);
    EXPECT_EQ(inputState().anyInputFlag(), 0);
}

TEST_F(LifeCycleTest, AccountNameIsCutTo19Bytes) {
    // The limit counts bytes, not characters. In the two-byte case 18 letters come first, so the
    // character would fill bytes 19 and 20; it is dropped whole and 18 bytes remain. A null name
    // becomes an empty text.
    const struct {
        const char* account;
        const char* kept;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrs"},  // 25 bytes
        {"short", "short"},
        {"abcdefghijklmnopqrs", "abcdefghijklmnopqrs"},        // exactly 19
        // A two-byte character across byte 19 is not split.
        {"abcdefghijklmnopqr\xb0\xa1z", "abcdefghijklmnopqr"},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account != nullptr ? c.account : "(null)");
        host.accountText = c.account;
        mi.init(&host);
        EXPECT_STREQ(mi.accountName(), c.kept);
        EXPECT_LE(std::strlen(mi.accountName()), 19u);
        mi.shutdown(0);
    }
}

TEST_F(LifeCycleTest, InitShutdownInitFreesWhatItBuilt) {
    // Counts are compared with this starting value, not with 0, as surfaces may exist that init
    // did not create.
    const int baseline = platform::soft::liveSurfaceCount();
    mi.init(&host);
    const int loaded = platform::soft::liveSurfaceCount();
    // Makes sure that init loads surfaces at all; otherwise the comparisons below would prove
    // nothing.
    EXPECT_GT(loaded, baseline);
    mi.shutdown(0);
    EXPECT_EQ(platform::soft::liveSurfaceCount(), baseline);
    EXPECT_EQ(mi.renderer(), nullptr);

    EXPECT_EQ(mi.init(&host), 0);
    // The same count as after the first init: nothing is missing and nothing is held twice.
    EXPECT_EQ(platform::soft::liveSurfaceCount(), loaded);
    EXPECT_NE(mi.renderer(), nullptr);
    EXPECT_EQ(mi.updateFrame(), 0);
    mi.shutdown(0);
    EXPECT_EQ(platform::soft::liveSurfaceCount(), baseline);
    // A second shutdown finds everything null.
    EXPECT_EQ(mi.shutdown(0), 0);
    EXPECT_EQ(platform::soft::liveSurfaceCount(), baseline);
}

TEST_F(LifeCycleTest, InitAgainWithoutShutdownDoesNotLeak) {
    const int baseline = platform::soft::liveSurfaceCount();
    mi.init(&host);
    const int loaded = platform::soft::liveSurfaceCount();
    mi.init(&host);
    // The second init must release what the first one built. If it only replaced the pointers, the
    // first set of surfaces would stay alive and raise the count.
    EXPECT_EQ(platform::soft::liveSurfaceCount(), loaded);
    mi.shutdown(0);
    EXPECT_EQ(platform::soft::liveSurfaceCount(), baseline);
}

TEST_F(LifeCycleTest, UpdateFrameCopiesTheMouseAndAsksForTheDeviceEveryFrame) {
    mi.init(&host);
    message(kMouseMove, 0, test::ShellTestHost::pointParam(120, 340));
    message(kRightDown, 0, 0);
    message(kWheel, test::ShellTestHost::wheelParam(240), 0);
    // Taken after init and the messages, so that only queries made by updateFrame are counted.
    const int before = host.displayQueries;
    EXPECT_EQ(mi.updateFrame(), 0);
    EXPECT_EQ(host.displayQueries, before + 1);
    // The frame copies the current mouse values to the previous ones. A wheel delta of 240 was two
    // steps of 120.
    EXPECT_EQ(inputState().prevMouseX, 120);
    EXPECT_EQ(inputState().prevMouseY, 340);
    EXPECT_EQ(inputState().prevRightDown, 1);
    EXPECT_EQ(inputState().prevWheelSteps, 2);
    EXPECT_EQ(mi.updateFrame(), 0);
    // The device is asked for again, not remembered from the frame before.
    EXPECT_EQ(host.displayQueries, before + 2);
}

TEST_F(LifeCycleTest, MouseMessagesSetTheInputState) {
    mi.init(&host);
    EXPECT_EQ(message(kMouseMove, 0, test::ShellTestHost::pointParam(799, 599)), 0);
    EXPECT_EQ(inputState().mouseX, 799);
    EXPECT_EQ(inputState().mouseY, 599);
    // Words are unsigned.
    message(kMouseMove, 0, test::ShellTestHost::pointParam(0xFFFF, 0x8000));
    // Read as signed words, these would be -1 and -32768.
    EXPECT_EQ(inputState().mouseX, 0xFFFF);
    EXPECT_EQ(inputState().mouseY, 0x8000);

    EXPECT_EQ(message(kRightDown, 0, 0), 0);
    EXPECT_EQ(inputState().rightDown, 1);
    EXPECT_EQ(message(kRightUp, 0, 0), 0);
    EXPECT_EQ(inputState().rightDown, 0);
    // A left press over no window is not taken; the button stays down until its release.
    EXPECT_EQ(message(kLeftDown, 0, test::ShellTestHost::pointParam(400, 300)), 0);
    EXPECT_EQ(inputState().leftDown, 1);
    EXPECT_EQ(message(kLeftUp, 0, 0), 0);
    EXPECT_EQ(inputState().leftDown, 0);
    EXPECT_EQ(message(kMiddleUp, 0, 0), 0);
    // A message number the object does not handle also returns 0.
    EXPECT_EQ(message(0x0100, 0, 0), 0);
}

TEST_F(LifeCycleTest, WheelAddsWholeNotchesTowardZero) {
    mi.init(&host);
    // A step is 120, and the division drops the remainder toward zero: -359 / 120 gives -2, where
    // rounding down would give -3. The limits of a signed 16-bit delta give 273 and -273, and half
    // a notch gives 0 in both directions.
    const struct {
        int delta;
        int steps;
    } cases[] = {{-120, -1}, {60, 0}, {-60, 0}, {120, 1}, {240, 2}, {-359, -2}, {32767, 273}, {-32768, -273}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        // Steps accumulate in the input state, so each case has to start from 0.
        inputState().wheelSteps = 0;
        EXPECT_EQ(message(kWheel, test::ShellTestHost::wheelParam(c.delta), 0), 0);
        EXPECT_EQ(inputState().wheelSteps, c.steps);
    }
    // Steps add up.
    inputState().wheelSteps = 0;
    message(kWheel, test::ShellTestHost::wheelParam(-120), 0);
    message(kWheel, test::ShellTestHost::wheelParam(-120), 0);
    EXPECT_EQ(inputState().wheelSteps, -2);
}

// Globals, because the host callback is a plain function pointer and cannot carry a reference to
// the test.
std::int32_t lastRequest[5] = {};
int requestCount = 0;
std::int32_t recordRequest(std::int32_t code, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::int32_t values[5] = {code, a, b, c, d};
    std::memcpy(lastRequest, values, sizeof values);
    ++requestCount;
    return 0;
}

TEST_F(LifeCycleTest, FlushDrawsHostEntriesThroughTheHost) {
    mi.init(&host);
    mi.setHostRequest(&recordRequest);
    requestCount = 0;
    // Only puts the entry on the renderer's list; the host is called when updateFrame flushes it.
    mi.renderer()->addHostDrawnKind(33, 44, 1);
    EXPECT_EQ(mi.updateFrame(), 0);
    EXPECT_EQ(requestCount, 1);
    // The kind was the last argument above but is the request code here, so it comes first,
    // followed by the position and two zeros.
    const std::int32_t expected[5] = {1, 33, 44, 0, 0};
    EXPECT_EQ(std::memcmp(lastRequest, expected, sizeof expected), 0);
    // The list is empty again after the flush.
    EXPECT_EQ(mi.updateFrame(), 0);
    EXPECT_EQ(requestCount, 1);
    // This fixture does not reset the callbacks, so recordRequest is unregistered here to keep
    // later tests from calling it.
    hostCallbacks() = HostCallbacks{};
}

}  // namespace
}  // namespace tolvaren
