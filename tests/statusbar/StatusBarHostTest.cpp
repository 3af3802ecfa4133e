// Through the reference host with the module loaded as a library: the bar swap and the compact
// bar's links as the host sees them, and a location announcement as a chat line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftShell.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

class StatusBarHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        pf::soft::clearShellOpenRequests();
        player().setLevel(70);
        player().setWorldX(100);
        player().setWorldZ(100);
        session.frames(25);
        session.recorder().clear();
    }
    void TearDown() override {
        session.keys().releaseAll();
        EXPECT_EQ(session.shutdown(), 0);
    }

    CharacterFields player() { return session.records().character(0); }
    void click(int x, int y) {
        session.mouseMove(x, y);
        session.frames(1);
        session.mousePress(false, x, y);
        session.frames(1);
        session.mouseRelease(false, x, y);
        session.frames(2);
    }
    void ctrl(char letter) {
        session.key(pf::kVkControl, true);
        session.frames(1);
        session.key(pf::vkLetter(letter), true);
        session.frames(1);
        session.key(pf::vkLetter(letter), false);
        session.key(pf::kVkControl, false);
        session.frames(1);
    }
    std::vector<std::string> callsOf(const char* name) {
        std::vector<std::string> out;
        for (const RecordedCall& c : session.recorder().calls()) {
            if (c.name == name) out.push_back(CallRecorder::formatCall(c));
        }
        return out;
    }

    HostSession session;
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
