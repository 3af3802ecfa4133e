// Through the reference host with the module loaded as a library: the host's notices go in
// by the operation's slot and come back out as host calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "bridge/BonusCodeTable.h"

namespace tolvaren::host {
namespace {

class SystemNoticeHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base only returns from that function; without this check the
        // frames below would run on a session that failed to load or start.
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.frames(2);
        // Drops the calls recorded during start-up, since the tests expect exact lists, even an
        // empty one.
        session.recorder().clear();
    }

    void notice(std::int64_t type, std::int64_t a, std::int64_t b) {
        callNumbers("postSystemNotice", {type, a, b});
    }
    std::vector<std::string> sounds() { return callsOf("hostPlaySound"); }
};

TEST_F(SystemNoticeHostTest, NoticeSoundsReachTheHost) {
    notice(151, 0, 0);
    notice(153, 0, 0);
    session.frames(2);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hostPlaySound 2 13", "hostPlaySound 2 14"}));
}

TEST_F(SystemNoticeHostTest, UnknownTypesCallNothing) {
    // The last two are the ends of the signed 32-bit range; notice() still expects each call
    // itself to succeed.
    for (std::int64_t type : {0LL, -1LL, 121LL, 195LL, 9908LL, 2147483647LL, -2147483648LL}) {
        notice(type, 1, 1);
    }
    session.frames(2);
    EXPECT_TRUE(session.recorder().calls().empty());
}

struct BonusCase {
    std::int32_t code;
    std::int32_t level;
    std::int32_t percent;
};

TEST(BonusCodesTest, LowByteSelectsLevelOrPercent) {
    // Low bytes 1 to 10 are levels and 17 to 26 give (byte - 16) * 5 percent, so 20 gives 20; the
    // neighbours 0, 11, 16 and 27 give neither. Higher bytes drop out: 261 is 0x105, level 5, and
    // -256 + 3 is 0xFFFFFF03, level 3.
    const BonusCase cases[] = {
        {0, 0, 0},     {1, 1, 0},    {10, 10, 0},  {11, 0, 0},   {16, 0, 0},
        {17, 0, 5},    {26, 0, 50},  {27, 0, 0},   {255, 0, 0},  {261, 5, 0},
        {256 + 20, 0, 20}, {-256 + 3, 3, 0}, {-1, 0, 0},
    };
    for (const BonusCase& c : cases) {
        EXPECT_EQ(bonusLevelOf(static_cast<std::uint32_t>(c.code)), c.level) << c.code;
        EXPECT_EQ(bonusPercentOf(static_cast<std::uint32_t>(c.code)), c.percent) << c.code;
    }
}

}  // namespace
}  // namespace tolvaren::host
