// The travel dialog and the destination map with the module loaded as a library by the
// reference host: host operations and the mouse in, host calls and the screen out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"
#include "support/SessionFixture.h"
#include "tools/kit/SkinSizes.h"

namespace tolvaren::host {
namespace {

constexpr std::uint16_t kScene = 0x29EA;

CallArgument number(std::int64_t n) {
    CallArgument a;
    a.number = n;
    return a;
}

class TravelThroughHostTest : public test::SessionFixture {
protected:
    int framesAfterRelease() const override { return 1; }
    void SetUp() override {
        SessionFixture::SetUp();
        if (HasFatalFailure()) return;
        session.frames(2);
        session.recorder().clear();
    }

    void call(const char* operation, const std::vector<CallArgument>& args) {
        const CallOutcome out = session.call(operation, args);
        ASSERT_TRUE(out.ok) << operation << ": " << out.error;
    }
    void click(int x, int y) {
        SessionFixture::click(x, y);
        // The cursor out of the way of the screen probes.
        session.mouseMove(2, 300);
        session.frames(1);
    }
    // Pixels of the rectangle that are not the game scene.
    int covered(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pixel(x, y) != kScene ? 1 : 0;
        return n;
    }
    std::vector<std::vector<std::int64_t>> argsOf(const char* name) {
        std::vector<std::vector<std::int64_t>> out;
        for (const RecordedCall& c : session.recorder().callsOf(name)) {
            std::vector<std::int64_t> args;
            for (const RecordedArg& a : c.args) args.push_back(a.value);
            out.push_back(args);
        }
        return out;
    }

};

// The dialog is 300 x 200, centred: at (250, 200).
TEST_F(TravelThroughHostTest, TravelDialogSendsTheChosenDestination) {
    // The player stands in zone 1 at the world's origin: destination 0 is left out.
    const int before = covered(260, 210, 540, 390);
    call("showTravelDialog", {});
    session.frames(2);
    EXPECT_GT(covered(260, 210, 540, 390), before + 280 * 180 / 2);
    click(250 + 185, 200 + 90);  // right arrow: the second entry
    click(250 + 100, 200 + 168);  // OK
    EXPECT_EQ(argsOf("hostTravelTo"), (std::vector<std::vector<std::int64_t>>{{2}}));
    EXPECT_EQ(covered(260, 210, 540, 390), before);
}

TEST_F(TravelThroughHostTest, TravelDialogOffersAllSevenInZoneThirteen) {
    session.records().character(0).setWorldX(20000);
    session.records().character(0).setWorldZ(129000);
    call("showTravelDialog", {});
    session.frames(2);
    click(250 + 40, 200 + 90);  // left arrow from the first: the seventh
    click(250 + 100, 200 + 168);
    EXPECT_EQ(argsOf("hostTravelTo"), (std::vector<std::vector<std::int64_t>>{{6}}));
}

// The map window is centred by its skin's size.
const int kMapX = 400 - kit::SkinSizes::sizeOf("w246").width / 2;
const int kMapY = 300 - kit::SkinSizes::sizeOf("w246").height / 2;

TEST_F(TravelThroughHostTest, DestinationMapSendsTheMapAndThePoint) {
    const int before = covered(260, 204, 540, 396);
    call("showDestinationMap", {number(4)});
    session.frames(2);
    EXPECT_GT(covered(260, 204, 540, 396), before + 280 * 190 / 2);
    click(kMapX + 98 + 12, kMapY + 98 + 12);  // point 2 of map 4
    EXPECT_EQ(argsOf("hostChooseDestinationPoint"),
              (std::vector<std::vector<std::int64_t>>{{4, 2}}));
    EXPECT_EQ(covered(260, 204, 540, 396), before);
}

TEST_F(TravelThroughHostTest, DestinationMapOfNoMapClosesWithoutAnAnswer) {
    const int before = covered(260, 204, 540, 396);
    call("showDestinationMap", {number(10)});
    session.frames(2);
    EXPECT_GT(covered(260, 204, 540, 396), before);
    click(kMapX + 98 + 12, kMapY + 98 + 12);  // where map 4's point would be
    click(kMapX + 160, kMapY + 200);           // Close
    EXPECT_TRUE(argsOf("hostChooseDestinationPoint").empty());
    EXPECT_EQ(covered(260, 204, 540, 396), before);
}

}  // namespace
}  // namespace tolvaren::host
