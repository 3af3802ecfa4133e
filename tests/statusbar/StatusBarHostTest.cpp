// Through the reference host with the module loaded as a library: the bar swap and the compact
// bar's links as the host sees them, and a location announcement as a chat line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftShell.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

class StatusBarHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        pf::soft::clearShellOpenRequests();
        player().setLevel(70);
        player().setWorldX(100);
        player().setWorldZ(100);
        session.frames(25);
        session.recorder().clear();
    }
};

TEST_F(StatusBarHostTest, CtrlUSwapsToTheCompactBarWhoseLinksOpenTheMirrorPages) {
    // The main bar's first link is the home page.
    click(176 + 9, 471 + 82 + 9);
    ASSERT_EQ(pf::soft::shellOpenRequests().size(), 1u);
    const std::string home = pf::soft::shellOpenRequests()[0];

    ctrl('U');
    session.frames(40);
    // The closing bar's own sound, then the switch's.
    const std::vector<std::string> played = callsOf("hostPlaySound");
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[1], "hostPlaySound 2 7");
    // The compact bar's first link sits where the main bar has none.
    click(215 + 9, 495 + 50 + 9);
    ASSERT_EQ(pf::soft::shellOpenRequests().size(), 2u);
    EXPECT_NE(pf::soft::shellOpenRequests()[1], home);
    EXPECT_NE(pf::soft::shellOpenRequests()[1].find("mirror"), std::string::npos);

    // And back: the main bar's link again.
    ctrl('U');
    session.frames(40);
    click(176 + 9, 471 + 82 + 9);
    ASSERT_EQ(pf::soft::shellOpenRequests().size(), 3u);
    EXPECT_EQ(pf::soft::shellOpenRequests()[2], home);
}

}  // namespace
}  // namespace tolvaren::host
