// Through the reference host with the module loaded as a library: the bar swap and the compact
// bar's links as the host sees them, and a location announcement as a chat line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftShell.h"
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using test::number;
using test::text;

// The newest chat line's row on the screen.
constexpr int kLineLeft = 4;
constexpr int kLineRight = 404;
constexpr int kLineTop = 214 + 248 - 2;
constexpr int kLineBottom = 214 + 248 + 9;
// The area map's shown place.
constexpr int kMapLeft = 594;
constexpr int kMapTop = 23;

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

    std::vector<std::uint16_t> pixels(int left, int top, int right, int bottom) {
        std::vector<std::uint16_t> out;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) out.push_back(pixel(x, y));
        return out;
    }
    std::vector<std::uint16_t> newestLine() { return pixels(kLineLeft, kLineTop, kLineRight, kLineBottom); }
    std::vector<std::uint16_t> areaMap() { return pixels(kMapLeft, kMapTop, kMapLeft + 206, kMapTop + 206); }
    static std::string catalogueText(unsigned id) { return kit::MessageCatalogue::texts().at(id); }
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

TEST_F(StatusBarHostTest, AnAnnouncedPlaceInZone11IsTheEnclaveAndLeavesTheAreaMapAlone) {
    // The player's own map, opened by the map button in zone 1.
    click(689 + 13, 471 + 96 + 13);
    session.frames(25);
    moveTo({400, 300});
    const std::vector<std::uint16_t> map = areaMap();
    ASSERT_NE(map.front(), 0xDEAD);

    // (42000, 114000): tile (1313, 562) of the northern band, zone 11.
    callOperation("setTopBarName", {text("Scout"), number(42000), number(114000), number(0)});
    session.frames(3);
    const std::vector<std::uint16_t> announced = newestLine();
    ASSERT_GT(count(kLineLeft, kLineTop, kLineRight, kLineBottom, 0xFFFF), 100) << "a white line";
    EXPECT_EQ(areaMap(), map);

    char expected[260];
    std::snprintf(expected, sizeof expected, catalogueText(1261).c_str(), "Scout",
                  catalogueText(579).c_str(), catalogueText(594).c_str(), 1314, 563);
    callOperation("showColouredText", {text(expected), number(0xFFFFFF)});
    session.frames(3);
    EXPECT_EQ(newestLine(), announced) << expected;

    // A place without a map, announced, does not shut the player's.
    callOperation("setTopBarName", {text("Scout"), number(53000), number(90000), number(0)});
    session.frames(25);
    EXPECT_EQ(areaMap(), map);
}

}  // namespace
}  // namespace tolvaren::host
