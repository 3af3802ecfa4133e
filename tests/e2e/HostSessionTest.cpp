// The module as a host sees it: loaded from its library and called through table slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "E2eSupport.h"
#include "host/HostSession.h"
#include "platform/Clock.h"
#include "platform/soft/SoftPlatform.h"
#include "tolvaren/HostCallbacks.h"
#include "shell/ModuleTestProbe.h"
#include "tolvaren/PluginObject.h"

namespace tolvaren::host {
namespace {

// Loads the module library into a host session inside the test process, drives it with calls,
// frames and input, and checks results, recorded callbacks, query counts and written files. SetUp
// only loads the library; a test that needs a running module calls start() itself, which leaves
// the state before init open to testing. A derived fixture swaps in the test build, whose probe
// shows stored callbacks and traced slots. Module time is a fake clock that moves with the frames
// run.
class HostSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(modulePath(), &error)) << error;
    }
    // SetUp asks for the path after construction is complete, so the derived fixture's override
    // decides which library is loaded.
    virtual const char* modulePath() const { return TOLVAREN_MODULE_PATH; }
    // Looks the probe up by symbol name in the loaded library. The result is null when the symbol
    // is not found, so tests assert it before use.
    const ModuleTestProbe* probe() {
        auto fn = reinterpret_cast<ModuleTestProbeFn>(session.module().symbol(kModuleTestProbeSymbol));
        return fn ? fn() : nullptr;
    }
    HostSession session;
};

// The test build of the module, whose probe reads back what the module stored and ran.
class ProbedHostSessionTest : public HostSessionTest {
protected:
    const char* modulePath() const override { return TOLVAREN_TEST_MODULE_PATH; }
};

TEST_F(HostSessionTest, EntryPointsAndTheObjectBeforeInit) {
    ModuleLoader& m = session.module();
    EXPECT_EQ(m.libNumberClasses(), 1);
    EXPECT_EQ(m.libVersion(), 1);
    // Index 0 is the one class there is and yields the module's object; index 1 is already past
    // the end and yields null.
    EXPECT_EQ(m.libClassDesc(0), m.object());
    EXPECT_EQ(m.libClassDesc(1), nullptr);
    // Nothing has been started yet, so a mouse message is refused with the failure code.
    EXPECT_EQ(m.onMouseMessage(), kEFail);
}

TEST_F(ProbedHostSessionTest, EveryCallbackIsRegisteredThroughItsSlot) {
    const ModuleTestProbe* p = probe();
    ASSERT_NE(p, nullptr);
    session.registerCallbacks();
    // The callback list expands to one recorder address per entry, in list order. The loop below
    // pairs entry i with slot i and name i, so all three tables must keep the same order.
    const std::uintptr_t thunks[kHostCallbackCount] = {
#define TOLVAREN_E2E_THUNK_(slot, name, Ret, params, args) reinterpret_cast<std::uintptr_t>(&CallRecorder::Thunks::name),
        TOLVAREN_HOST_CALLBACKS(TOLVAREN_E2E_THUNK_)
#undef TOLVAREN_E2E_THUNK_
    };
    for (int i = 0; i < kHostCallbackCount; ++i) {
        int slot = kHostCallbackSlots[static_cast<std::size_t>(i)];
        EXPECT_EQ(p->storedCallback(slot), thunks[i]) << kHostCallbackNames[static_cast<std::size_t>(i)];
    }
}

TEST_F(ProbedHostSessionTest, OperationsByNameReachTheirSlots) {
    const ModuleTestProbe* p = probe();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(session.start(), 0);
    // Tracing starts after start(), so the slots that start-up itself runs are not recorded.
    p->enableTrace(1);
    p->clearTrace();
    struct Case {
        const char* name;
        std::vector<CallArgument> args;
        int slot;
    };
    CallArgument one;
    one.number = 1;
    CallArgument text;
    text.kind = CallArgument::kText;
    text.text = "notice";
    CallArgument list;
    list.kind = CallArgument::kList;
    list.list = {1, 2};
    const Case cases[] = {
        {"reservedOperation", {one, one, one, one}, 75},
        {"noticeNumber529", {one}, 42},
        {"postLeftNotice", {text, one}, 28},
        {"showItemListBox", {list, one}, 44},
        {"setTopBarName", {text, one, one, one}, 217},
    };
    for (const Case& c : cases) {
        // Clearing before each call makes entry 0 the slot this call reached first. The count is
        // asserted before that entry is read, as a call that reached nothing would leave no entry.
        p->clearTrace();
        CallOutcome out = session.call(c.name, c.args);
        EXPECT_TRUE(out.ok) << c.name << ": " << out.error;
        ASSERT_GE(p->traceCount(), 1) << c.name;
        EXPECT_EQ(p->traceAt(0), c.slot) << c.name;
    }
    // A record name that cannot be resolved must come back as a failed outcome whose error repeats
    // the name.
    CallArgument bad;
    bad.kind = CallArgument::kName;
    bad.text = "noSuchRecord";
    CallOutcome out = session.call("bindGuildRecord", {bad});
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.error.find("noSuchRecord"), std::string::npos);
    p->enableTrace(0);
    session.shutdown();
}

TEST_F(HostSessionTest, SessionFramesInputScreenshotLogAndShutdown) {
    ASSERT_EQ(session.start(), 0);
    EXPECT_GT(session.host().displayQueries(), 0) << "init asks for the display device";
    // The counter runs on from start-up, so the frames are measured against this value: ten frames
    // must add at least ten queries.
    int before = session.host().displayQueries();
    session.frames(10);
    EXPECT_GE(session.host().displayQueries(), before + 10) << "every frame asks for the display device anew";

    session.mouseMove(400, 300);
    EXPECT_GE(session.host().messageQueries(), 1);
    EXPECT_LE(session.host().messageQueries(), 3);
    EXPECT_EQ(session.host().message().message, HostSession::kMouseMove);
    // The position is packed with y in the high 16 bits and x in the low ones: 300 * 65536 + 400 =
    // 19661200.
    EXPECT_EQ(session.host().message().lParam, (300 << 16) | 400);
    session.mousePress(false, 10, 20);
    session.mouseRelease(false, 10, 20);
    session.wheel(-1);
    // One notch down is -120, which as an unsigned 16-bit value is 65536 - 120 = 65416, or 0xFF88.
    EXPECT_EQ(session.host().message().wParam >> 16, 0xFF88u) << "-120 in the high word";
    session.key(0x74, true);
    session.frames(2);
    session.key(0x74, false);
    session.frames(2);

    std::string dir = ::testing::TempDir();
    std::string error;
    ASSERT_TRUE(session.screenshot(dir + "/e2e-session.png", &error)) << error;
    e2e::PngSize size = e2e::pngSize(dir + "/e2e-session.png");
    ASSERT_TRUE(size.ok);
    EXPECT_EQ(size.width, 800u);
    EXPECT_EQ(size.height, 600u);
    ASSERT_TRUE(session.writeLog(dir + "/e2e-session.txt", &error)) << error;
    // The file must match the recorder byte for byte, so nothing that could record another call
    // may come between writing and comparing.
    EXPECT_EQ(e2e::readFile(dir + "/e2e-session.txt"), session.recorder().formatLog());
    EXPECT_EQ(session.shutdown(), 0);
}

TEST_F(HostSessionTest, InitShutdownInitInOneProcess) {
    // The count is taken before start-up and compared as a baseline, so surfaces that already
    // existed do not matter.
    int surfacesBefore = platform::soft::liveSurfaceCount();
    ASSERT_EQ(session.start(), 0);
    session.frames(5);
    EXPECT_EQ(session.shutdown(), 0);
    EXPECT_EQ(platform::soft::liveSurfaceCount(), surfacesBefore) << "shutdown frees every surface init made";

    // The second init goes through the call by name, which reports two things: ok says the call
    // could be made, and result is what the module answered.
    CallOutcome again = session.call("init", {});
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.result, 0);
    session.frames(5);
    session.mouseMove(100, 100);
    EXPECT_EQ(session.shutdown(), 0);
    EXPECT_EQ(platform::soft::liveSurfaceCount(), surfacesBefore);
}

// Once shut down the module leaves the host alone: no callback, no context slot, whatever
// the host still sends.
TEST_F(HostSessionTest, AfterShutdownNothingReachesTheHost) {
    constexpr int kF1 = 0x70;
    ASSERT_EQ(session.start(), 0);
    session.frames(30);
    // While it runs, the same input does reach the host.
    session.key(kF1, true);
    session.frames(1);
    // This is the control for the steps below: the same key and mouse position have an effect
    // while the module runs, so silence later is due to the shutdown.
    ASSERT_EQ(session.recorder().countOf("hostUseQuickSlot"), 1u);
    session.mouseMove(646, 547);
    ASSERT_GT(session.host().messageQueries(), 0);
    EXPECT_EQ(session.shutdown(), 0);

    struct Step {
        const char* what;
        std::function<std::int32_t()> run;
        std::int32_t result;
    };
    // The steps run in order and share key state. F1 is still down from before the shutdown in the
    // first; the second releases it and presses it again, so both a held key and a new press are
    // covered. Frames go on answering 0, while mouse input is refused.
    const Step steps[] = {
        {"frames with F1 held", [&] { session.frames(3); return session.module().updateFrame(); }, 0},
        {"F1 pressed anew",
         [&] {
             session.key(kF1, false);
             session.frames(1);
             session.key(kF1, true);
             session.frames(2);
             return session.module().updateFrame();
         },
         0},
        {"mouse move", [&] { return session.mouseMove(646, 547); }, kEFail},
        {"left press", [&] { return session.mousePress(false, 646, 547); }, kEFail},
        {"left release", [&] { return session.mouseRelease(false, 646, 547); }, kEFail},
        {"right press", [&] { return session.mousePress(true, 400, 300); }, kEFail},
        {"right release", [&] { return session.mouseRelease(true, 400, 300); }, kEFail},
        {"middle release", [&] { return session.middleRelease(400, 300); }, kEFail},
        {"wheel", [&] { return session.wheel(-1); }, kEFail},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        session.recorder().clear();
        const int displayQueries = session.host().displayQueries();
        // Setting the same message again starts its query count over, so the zero expected below
        // covers this step alone. Display queries keep adding up and are compared with the value
        // taken before the step.
        session.host().setMessage(session.host().message());
        EXPECT_EQ(step.run(), step.result);
        EXPECT_TRUE(session.recorder().calls().empty()) << session.recorder().formatLog();
        EXPECT_EQ(session.host().messageQueries(), 0);
        EXPECT_EQ(session.host().displayQueries(), displayQueries);
    }
    session.key(kF1, false);
}

TEST_F(HostSessionTest, ClockIsFakeAndAdvancesSixteenMillisecondsAFrame) {
    ASSERT_EQ(session.start(), 0);
    std::uint32_t t0 = platform::tickCount();
    session.frames(3);
    // Three frames of 16 ms make 48. Taking the difference leaves the clock's starting value out
    // of it, and unsigned subtraction holds even across a wrap.
    EXPECT_EQ(platform::tickCount() - t0, 48u);
    session.shutdown();
}

}  // namespace
}  // namespace tolvaren::host
