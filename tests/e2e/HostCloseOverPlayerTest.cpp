// Windows the player or the module opened a moment before the host closes them: the close holds
// although the window has not been drawn yet, is still sliding in, or may not move there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/SessionFixture.h"

namespace tolvaren::host {
namespace {

using test::number;

// The area map's own button on the main bar.
constexpr test::SessionPoint kMapButton{689 + 13, 471 + 96 + 13};

class HostCloseOverPlayerTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        // Zone 1, where the area map may open.
        player().setLevel(70);
        player().setWorldX(100);
        player().setWorldZ(100);
        session.frames(25);
        session.recorder().clear();
    }
    // Whether the module says the mouse is over one of its windows at (x, y).
    bool overWindow(int x, int y) {
        session.mouseMove(x, y);
        session.frames(1);
        return session.mouseMove(x, y) != 0;
    }
};

TEST_F(HostCloseOverPlayerTest, ACloseTheHostCommandsHoldsOverAWindowJustOpened) {
    const struct Case {
        const char* name;
        std::function<void()> opening;
        // Frames of 16 ms between the opening and the close.
        int framesBetween;
        const char* close;
        std::vector<std::int64_t> closeArgs;
        // Points on the window the opening shows, clear of the revive dialog.
        std::vector<std::pair<int, int>> points;
    } cases[] = {
        {"recipe book, Ctrl+I, leaving the game", [this] { ctrl('I'); }, 3, "leaveGame",
         {1}, {{100, 150}}},
        {"stall not yet drawn", [this] { callNumbers("openShop", {0, 0}); }, 0, "closeShops",
         {}, {{100, 150}}},
        {"stall purchase window not yet drawn", [this] { callNumbers("openShop", {1, 0}); }, 0,
         "closeShops", {}, {{100, 150}}},
        {"area map, the player walks into a numbered area while it slides in",
         [this] {
             click(kMapButton);
             player().setWorldX(5000);
             player().setWorldZ(33000);
             session.frames(1);
         },
         1, "leaveGame", {1}, {{700, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.opening();
        session.frames(c.framesBetween);
        callNumbers(c.close, c.closeArgs);
        session.frames(25);
        for (const auto& [x, y] : c.points) EXPECT_FALSE(overWindow(x, y)) << x << "," << y;
        // The next case starts where the player can open the map again.
        callNumbers("leaveGame", {0});
        player().setWorldX(100);
        player().setWorldZ(100);
        session.frames(25);
    }
}

TEST_F(HostCloseOverPlayerTest, AnNpcServiceTellsTheHostOfAPurchaseWindowNotYetDrawn) {
    callNumbers("openShop", {1, 0});
    session.recorder().clear();
    callNumbers("openNpcService", {2, 2});
    const std::vector<std::string> calls = callsOf("hostClosePersonalShop");
    EXPECT_EQ(calls, (std::vector<std::string>{"hostClosePersonalShop 1"}));
}

}  // namespace
}  // namespace tolvaren::host
