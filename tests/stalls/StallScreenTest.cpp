// Through the reference host with the module loaded as a library: the host's openShop and
// closeShops put the stall windows on the screen and take them off, and a press on the stall's
// close button asks before the host is told.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/Surface.h"

namespace tolvaren::host {
namespace {

constexpr std::uint16_t kScene = 0x29EA;

class StallScreenTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.frames(2);
        session.recorder().clear();
    }

    void call(const std::string& name, std::vector<std::int64_t> numbers) { callNumbers(name, numbers); }
    // Pixels of the left window place (x 8, y 43) that are not the scene.
    int windowPixels() {
        int n = 0;
        for (int y = 60; y < 420; y += 4)
            for (int x = 20; x < 240; x += 4) n += pixel(x, y) != kScene ? 1 : 0;
        return n;
    }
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
    EXPECT_TRUE(callsNamed("hostClosePersonalShop").empty());
    EXPECT_TRUE(boxShown());
}

}  // namespace
}  // namespace tolvaren::host
