// Through the reference host with the module loaded as a library: the host starts a timed icon
// through its interface operation and sees it on the screen, right-clicks a quick icon and
// gets its callback, and sees the HP orb's filling follow its record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using test::number;

class HudHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.mouseMove(400, 300);
        session.frames(25);
        session.recorder().clear();
    }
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

TEST_F(HudHostTest, TheEffectColumnTabTakesNoClickThroughAWindowOverIt) {
    // The column's first row at (745, 25); its top shows above the inventory window's place.
    session.records().setSpecialEffectColumn(0, 3, 1);
    session.frames(1);
    const std::uint16_t shown = pixel(760, 30);
    // The tab runs down to y 47; the window's corner is rounded, solid here.
    const test::SessionPoint tabUnderTheWindow{794, 46};

    tap(platform::kVkTab);  // the inventory window slides in at (543, 43)
    session.frames(25);
    click(tabUnderTheWindow);
    EXPECT_EQ(pixel(760, 30), shown) << "the column was hidden through the window";

    tap(platform::kVkTab);
    session.frames(25);
    click(tabUnderTheWindow);
    EXPECT_NE(pixel(760, 30), shown) << "with the window gone the tab hides the column";
}

TEST_F(HudHostTest, AQuickIconUnderAWindowDoesNotActOnAPressOnTheWindow) {
    // Quick icon 2 at (732, 410) lies inside the inventory window's place (543, 43).
    session.records().extended(0).setQuickIcon(2, 1, 37, 600000);
    session.frames(1);
    const test::SessionPoint icon{746, 424};
    const struct {
        const char* name;
        bool windowOpen;
        bool right;
        std::size_t requests;
    } cases[] = {
        {"left press on the window", true, false, 0},
        {"right press on the window", true, true, 0},
        {"left press on the icon", false, false, 1},
        {"right press on the icon", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.windowOpen) tap(platform::kVkTab);
        session.frames(25);
        session.recorder().clear();
        click(icon, c.right);
        EXPECT_EQ(callsNamed("hostRequest", 3).size(), c.requests);
        if (c.windowOpen) tap(platform::kVkTab);
        session.frames(25);
    }
}

TEST_F(HudHostTest, HpOrbFillingFollowsTheRecord) {
    CharacterFields player = session.records().character(0);
    player.setMaxHp(100);
    player.setHp(100);
    session.frames(1);
    // The HP liquid is the glass's upper right: near its top, and low on its right.
    const std::uint16_t full = pixel(347 + 56, 25);
    const std::uint16_t low = pixel(347 + 75, 60);
    player.setHp(50);
    session.frames(1);
    EXPECT_NE(pixel(347 + 56, 25), full);
    EXPECT_EQ(pixel(347 + 75, 60), low);  // the lower half stays filled
}

}  // namespace
}  // namespace tolvaren::host
