// What a press starts belongs to the window it lands on, as a host sees it: the module loaded
// from its library, the mouse and keys forwarded, the back buffer and the calls read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/SessionFixture.h"

namespace tolvaren::test {
namespace {

namespace pf = platform;

constexpr int kInventoryX = 543;
constexpr int kInventoryY = 43;
constexpr int kOrbsX = 347;

class PressOwnershipHostTest : public SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(50);
        session.frames(30);
        tap(pf::kVkTab);
        session.frames(25);
        session.recorder().clear();
    }
    // The game folder picture's pixel at (x, y) equals the back buffer's at (sx, sy).
    bool shows(const char* picture, int x, int y, int sx, int sy) {
        std::uint16_t expected = 0;
        std::string error;
        EXPECT_TRUE(session.picturePixel(picture, x, y, &expected, &error)) << error;
        return pixel(sx, sy) == expected;
    }
    bool inventoryAt(int x, int y) { return shows("rz2/w014.vz", 17, 177, x + 17, y + 177); }
    bool orbsAt(int x) { return shows("rz2/w003.vz", 13, 40, x + 13, 40); }
};

// The bag dragged over the orbs, then pressed there and dragged down: the orbs, which can be
// dragged by that place too, stay where they are.
TEST_F(PressOwnershipHostTest, AWindowDraggedOverTheOrbsLeavesThemWhereTheyAre) {
    ASSERT_TRUE(inventoryAt(kInventoryX, kInventoryY));
    ASSERT_TRUE(orbsAt(kOrbsX));
    // By its title, 200 to the left: over the orbs' lower half.
    drag({600, 52}, {400, 52});
    ASSERT_TRUE(inventoryAt(kInventoryX - 200, kInventoryY));
    // Pressed where the orbs' drag area lies under it, and dragged 200 down.
    drag({400, 70}, {400, 270});
    EXPECT_TRUE(inventoryAt(kInventoryX - 200, kInventoryY + 200));
    EXPECT_TRUE(orbsAt(kOrbsX));
}

// The bag's close button held while the bag is closed and opened again (Tab twice): the press
// ended with the bag's closing, so letting go over the button does not close it.
TEST_F(PressOwnershipHostTest, AButtonHeldWhileItsWindowClosesAndReturnsDoesNotClick) {
    const SessionPoint closeButton{729, 423};
    moveTo(closeButton);
    session.mousePress(false, closeButton.first, closeButton.second);
    session.frames(2);
    tap(pf::kVkTab);
    session.frames(25);
    ASSERT_FALSE(inventoryAt(kInventoryX, kInventoryY));
    tap(pf::kVkTab);
    session.frames(25);
    ASSERT_TRUE(inventoryAt(kInventoryX, kInventoryY));
    session.recorder().clear();
    session.mouseRelease(false, closeButton.first, closeButton.second);
    session.frames(25);
    EXPECT_TRUE(inventoryAt(kInventoryX, kInventoryY));
    EXPECT_EQ(clickSounds(), 0u);
    // A click of its own still closes it.
    click(closeButton);
    session.frames(25);
    EXPECT_FALSE(inventoryAt(kInventoryX, kInventoryY));
}

}  // namespace
}  // namespace tolvaren::test
