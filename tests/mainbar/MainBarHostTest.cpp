// Through the reference host with the module loaded as a library: the bar as the host sees it,
// with mouse messages and keys in, and the recorded calls, the host's records, the shell's
// opens and the back buffer out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftShell.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using test::SessionPoint;

constexpr int kBarY = 471;
constexpr int kPotion = 170;
constexpr std::uint16_t kRed565 = 0xF800;  // COLORREF 0x0000FF

class MainBarHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        pf::soft::clearShellOpenRequests();
        player().setLevel(70);
        player().setItemAt(2, kPotion, 0, 5);
        loadItems();
        session.frames(25);
        session.recorder().clear();
    }
};

TEST_F(MainBarHostTest, RightClickOnAQuickSlotUsesIt) {
    click(321 + 2 * 41 + 17, kBarY + 34 + 17, true);
    EXPECT_EQ(callsOf("hostItemAction"), std::vector<std::string>{"hostItemAction 0 2 403 505"});
}

TEST_F(MainBarHostTest, ShortcutsWriteTheHostsFlagByte) {
    // Bit 6 stands for the bits the shortcuts leave alone (bit 7 is the frame loop's).
    player().setFlags(0x40);
    ctrl('R');
    ctrl('X');
    EXPECT_EQ(player().flags(), 0x51);
    ctrl('R');
    EXPECT_EQ(player().flags(), 0x50);
    ctrl('S');
    EXPECT_EQ(callsOf("hostMainBarAction").size(), 1u);
}

TEST_F(MainBarHostTest, WebLinkOpensThePageThroughTheShell) {
    click(176 + 9, kBarY + 82 + 9);
    ASSERT_EQ(pf::soft::shellOpenRequests().size(), 1u);
    EXPECT_EQ(pf::soft::shellOpenRequests()[0].rfind("http", 0), 0u);
    EXPECT_TRUE(callsOf("hostPlaySound").empty());
}

TEST_F(MainBarHostTest, GaugeAIsDrawnRedFromEighty) {
    player().setGauge131(80);
    session.mouseMove(400, 300);
    session.frames(2);
    // round(0.87 x 80) = 70 pixels ending at x 143, two rows from y 543.
    EXPECT_EQ(pixel(74, kBarY + 72), kRed565);
    EXPECT_EQ(pixel(143, kBarY + 73), kRed565);
    EXPECT_NE(pixel(73, kBarY + 72), kRed565);
    player().setGauge131(79);
    session.frames(1);
    EXPECT_NE(pixel(100, kBarY + 72), kRed565);
}

TEST_F(MainBarHostTest, EachWindowButtonClickSoundsOnce) {
    struct Case {
        const char* what;
        SessionPoint at;
        std::int32_t worldX, worldZ;
        std::vector<std::string> sounds;
    };
    // The opened window's own sound, then the button's. Zone 1 opens the area map; zone 12
    // without its map item leaves it shut.
    const Case cases[] = {
        {"map, zone 1", {689 + 13, kBarY + 96 + 13}, 100, 100, {"hostPlaySound 2 12", "hostPlaySound 2 5"}},
        {"map, zone 12", {689 + 13, kBarY + 96 + 13}, 5000, 5000, {"hostPlaySound 2 5"}},
        {"character", {633 + 13, kBarY + 63 + 13}, 100, 100, {"hostPlaySound 2 12", "hostPlaySound 2 5"}},
        {"options", {745 + 13, kBarY + 96 + 13}, 100, 100, {"hostPlaySound 2 12", "hostPlaySound 2 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player().setWorldX(c.worldX);
        player().setWorldZ(c.worldZ);
        session.frames(2);
        session.recorder().clear();
        click(c.at);
        EXPECT_EQ(callsOf("hostPlaySound"), c.sounds);
        // Shut again for the next case.
        click(c.at);
        session.frames(25);
    }
}

}  // namespace
}  // namespace tolvaren::host
