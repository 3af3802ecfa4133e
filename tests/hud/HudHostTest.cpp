// Through the reference host with the module loaded as a library: the host starts a timed icon
// through its interface operation and sees it on the screen, right-clicks a quick icon and
// gets its callback, and sees the HP orb's filling follow its record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/Surface.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

class HudHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        session.mouseMove(400, 300);
        session.frames(25);
        session.recorder().clear();
    }
    void TearDown() override { EXPECT_EQ(session.shutdown(), 0); }

    static CallArgument number(long long v) {
        CallArgument a;
        a.number = v;
        return a;
    }
    std::vector<std::string> callsOf(const char* name) {
        std::vector<std::string> out;
        for (const RecordedCall& c : session.recorder().calls()) {
            if (c.name == name) out.push_back(CallRecorder::formatCall(c));
        }
        return out;
    }
    std::uint16_t pixel(int x, int y) {
        pf::Surface* back = session.host().backBuffer();
        pf::LockedRect lr;
        if (back->lock(nullptr, &lr, pf::kLockWait) != pf::kOk) return 0xDEAD;
        std::uint16_t v = 0;
        std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
        back->unlock();
        return v;
    }

    HostSession session;
};

TEST_F(HudHostTest, TimedIconStartedByTheHostIsDrawnUntilStopped) {
    const std::uint16_t scene = pixel(714, 455);
    ASSERT_TRUE(session.call("setTimedStatusIcon", {number(1), number(3), number(0), number(5)}).ok);
    session.frames(1);
    EXPECT_NE(pixel(714, 455), scene);
    ASSERT_TRUE(session.call("setTimedStatusIcon", {number(1), number(0), number(0), number(0)}).ok);
    session.frames(1);
    EXPECT_EQ(pixel(714, 455), scene);
}

TEST_F(HudHostTest, RightClickOnAQuickIconCallsTheHostAtTheRelease) {
    session.records().extended(0).setQuickIcon(1, 1, 12, 600000);
    session.frames(1);
    session.mouseMove(746, 454);
    session.frames(1);
    EXPECT_EQ(session.mousePress(true, 746, 454), 1);  // taken: the world does not see it
    session.frames(1);
    EXPECT_TRUE(callsOf("hostUseQuickIconType").empty());
    session.mouseRelease(true, 746, 454);
    session.frames(2);
    EXPECT_EQ(callsOf("hostUseQuickIconType"), std::vector<std::string>{"hostUseQuickIconType 12"});
}

TEST_F(HudHostTest, HpOrbFillingFollowsTheRecord) {
    CharacterFields player = session.records().character(0);
    player.setMaxHp(100);
    player.setHp(100);
    session.frames(1);
    const std::uint16_t full = pixel(387, 25);
    player.setHp(50);
    session.frames(1);
    EXPECT_NE(pixel(387, 25), full);
    EXPECT_EQ(pixel(387, 80), full);  // the lower half stays filled
}

}  // namespace
}  // namespace tolvaren::host
