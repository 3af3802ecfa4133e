// Through the reference host with the module loaded as a library: presses, drags and releases
// over the screen and its windows never move an item by themselves.
#include <gtest/gtest.h>

#include <string>

#include "host/HostSession.h"

namespace tolvaren::host {
namespace {

TEST(HostDragTest, PressMoveAndReleaseAnywhereMoveNoItem) {
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
    ASSERT_EQ(session.start(), 0);
    session.frames(3);
    const struct {
        int fromX, fromY, toX, toY;
    } strokes[] = {
        {600, 300, 700, 200},  // open ground to open ground
        {400, 580, 600, 300},  // from the bottom bar out
        {600, 300, 400, 580},  // onto the bottom bar
        {10, 10, 790, 590},    // corner to corner
    };
    for (const auto& s : strokes) {
        session.mouseMove(s.fromX, s.fromY);
        session.frames(1);
        session.mousePress(false, s.fromX, s.fromY);
        session.frames(1);
        session.mouseMove((s.fromX + s.toX) / 2, (s.fromY + s.toY) / 2);
        session.frames(1);
        session.mouseMove(s.toX, s.toY);
        session.frames(1);
        session.mouseRelease(false, s.toX, s.toY);
        session.frames(2);
    }
    for (const char* name : {"hostMoveItem", "hostMoveItemAmount", "hostOfferTradeItem",
                             "hostOfferTradeAmount", "hostInventoryItemActionB"}) {
        EXPECT_EQ(session.recorder().countOf(name), 0u) << name;
    }
    EXPECT_EQ(session.shutdown(), 0);
}

}  // namespace
}  // namespace tolvaren::host
