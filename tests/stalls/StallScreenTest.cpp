// Through the reference host with the module loaded as a library: the host's openShop and
// closeShops put the stall windows on the screen and take them off, and a press on the stall's
// close button asks before the host is told.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/Surface.h"

namespace tolvaren::host {
namespace {

constexpr std::uint16_t kScene = 0x29EA;

class StallScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        session.frames(2);
        session.recorder().clear();
    }
    void TearDown() override { EXPECT_EQ(session.shutdown(), 0); }

    void call(const std::string& name, std::vector<std::int64_t> numbers) {
        std::vector<CallArgument> args;
        for (std::int64_t n : numbers) {
            CallArgument a;
            a.number = n;
            args.push_back(a);
        }
        const CallOutcome out = session.call(name, args);
        EXPECT_TRUE(out.ok) << out.error;
    }
    std::uint16_t pixel(int x, int y) {
        platform::Surface* back = session.host().backBuffer();
        platform::LockedRect lr;
        if (back->lock(nullptr, &lr, platform::kLockWait) != platform::kOk) return 0xDEAD;
        std::uint16_t v = 0;
        std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
        back->unlock();
        return v;
    }
    // Pixels of the left window place (x 8, y 43) that are not the scene.
    int windowPixels() {
        int n = 0;
        for (int y = 60; y < 420; y += 4)
            for (int x = 20; x < 240; x += 4) n += pixel(x, y) != kScene ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls(const char* name) {
        std::vector<std::string> out;
        for (const RecordedCall& c : session.recorder().calls())
            if (c.name == name) out.push_back(CallRecorder::formatCall(c));
        return out;
    }
    void click(int x, int y) {
        session.mouseMove(x, y);
        session.frames(1);
        session.mousePress(false, x, y);
        session.frames(1);
        session.mouseRelease(false, x, y);
        session.frames(2);
    }

    HostSession session;
};

TEST_F(StallScreenTest, OpenShopShowsEachWindowAndCloseShopsTakesThemAway) {
    ASSERT_LT(windowPixels(), 50);
    session.records().setPersonalShopMode(1);
    call("openShop", {0, 0});
    session.frames(25);
    EXPECT_GT(windowPixels(), 3000);
    call("closeShops", {});
    session.frames(25);
    EXPECT_LT(windowPixels(), 50);

    call("openShop", {1, 0});
    session.frames(25);
    EXPECT_GT(windowPixels(), 3000);
    call("closeShops", {});
    session.frames(25);
    EXPECT_LT(windowPixels(), 50);
}

TEST_F(StallScreenTest, CloseButtonOfTheStallAsksBeforeTheHostIsTold) {
    session.records().setPersonalShopMode(1);
    call("openShop", {0, 0});
    session.frames(25);
    // Something of the question box in the middle of the screen.
    auto boxShown = [this] {
        for (int x = 329; x < 471; x += 2)
            if (pixel(x, 380) != kScene) return true;
        return false;
    };
    ASSERT_FALSE(boxShown());
    // The close button at (8 + 119, 43 + 425), 92 x 25.
    click(8 + 119 + 46, 43 + 425 + 12);
    session.frames(3);
    EXPECT_TRUE(calls("hostClosePersonalShop").empty());
    EXPECT_TRUE(boxShown());
}

}  // namespace
}  // namespace tolvaren::host
