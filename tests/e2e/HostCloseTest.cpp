// A window the host closes a moment after it opened it: the close holds although the window is
// still sliding in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostSession.h"

namespace tolvaren::host {
namespace {

CallArgument number(std::int64_t n) {
    CallArgument a;
    a.number = n;
    return a;
}

CallArgument text(const std::string& t) {
    CallArgument a;
    a.kind = CallArgument::kText;
    a.text = t;
    return a;
}

struct Step {
    const char* operation;
    std::vector<CallArgument> args;
};

class HostCloseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        session.frames(3);
    }
    void TearDown() override { EXPECT_EQ(session.shutdown(), 0); }

    void run(const Step& step) {
        const CallOutcome outcome = session.call(step.operation, step.args);
        ASSERT_TRUE(outcome.ok) << step.operation;
    }
    // Whether the module says the mouse is over one of its windows at (x, y).
    bool overWindow(int x, int y) {
        session.mouseMove(x, y);
        session.frames(1);
        return session.mouseMove(x, y) != 0;
    }

    HostSession session;
};

TEST_F(HostCloseTest, ACloseTheHostSendsWhileTheWindowSlidesInHolds) {
    const struct Case {
        const char* name;
        std::vector<Step> opening;
        // Frames of 16 ms between the opening and the close: inside the opening slide.
        int framesBetween;
        Step close;
        // Points on the windows the opening shows.
        std::vector<std::pair<int, int>> points;
    } cases[] = {
        {"trade request withdrawn", {{"updateTrade", {number(1)}}}, 5,
         {"updateTrade", {number(3)}}, {{400, 390}}},
        {"trade cancelled after its start", {{"updateTrade", {number(2)}}}, 5,
         {"updateTrade", {number(3)}}, {{100, 200}, {680, 300}}},
        {"NPC windows closed", {{"openNpcService", {number(2), number(2)}}}, 6,
         {"closeNpcWindows", {number(0)}}, {{680, 300}}},
        {"revive dialog after the player lives again", {{"leaveGame", {number(1)}}}, 6,
         {"leaveGame", {number(0)}}, {{400, 400}}},
        {"request withdrawn before a frame", {{"showRequestDialogA", {text("Neo"), number(2)}}}, 0,
         {"showRequestDialogA", {text("Neo"), number(3)}}, {{400, 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.opening) run(step);
        session.frames(c.framesBetween);
        run(c.close);
        session.frames(25);
        for (const auto& [x, y] : c.points) EXPECT_FALSE(overWindow(x, y)) << x << "," << y;
    }
}

}  // namespace
}  // namespace tolvaren::host
