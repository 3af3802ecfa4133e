// The craft result dialog through the reference host with the module loaded as a library:
// the host reports a result, the dialog slides in with its text in green or red, and OK
// closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"

namespace tolvaren::host {
namespace {

constexpr std::uint16_t kGreen = 0x07E0;  // COLORREF 0x00FF00
constexpr std::uint16_t kRed = 0xF800;    // COLORREF 0x0000FF
// The dialog's shown place and its text area.
constexpr int kX = 285;
constexpr int kY = 350;

using test::number;

class CraftResultScreenTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.frames(2);
    }

    void report(int itemId, int success) { callOperation("showCraftResult", {number(itemId), number(success)}); }
    // Pixels of colour in the dialog's first two text lines.
    int textPixels(std::uint16_t colour, int line) {
        const int top = kY + 27 + 14 * line;
        return count(kX + 25, top, kX + 225, top + 13, colour);
    }
};

TEST_F(CraftResultScreenTest, ASuccessIsGreenAndAFailureRed) {
    report(170, 1);
    // Not yet on screen: the dialog slides in for 300 ms.
    session.frames(1);
    EXPECT_EQ(textPixels(kGreen, 0), 0);
    session.frames(25);
    EXPECT_GT(textPixels(kGreen, 0), 20);
    EXPECT_EQ(textPixels(kRed, 0), 0);

    // A later failure replaces the result while the dialog is open.
    report(170, 0);
    session.frames(1);
    EXPECT_GT(textPixels(kRed, 0), 20);
    EXPECT_EQ(textPixels(kGreen, 0), 0);
}

TEST_F(CraftResultScreenTest, OkClosesTheDialog) {
    report(170, 1);
    session.frames(25);
    ASSERT_GT(textPixels(kGreen, 0), 20);
    session.recorder().clear();
    session.mouseMove(kX + 90 + 20, kY + 55 + 9);
    session.frames(1);
    session.mousePress(false, kX + 90 + 20, kY + 55 + 9);
    session.frames(1);
    session.mouseRelease(false, kX + 90 + 20, kY + 55 + 9);
    session.frames(1);
    EXPECT_EQ(clickSounds(), 1u);
    session.frames(25);
    EXPECT_EQ(textPixels(kGreen, 0), 0);
}

}  // namespace
}  // namespace tolvaren::host
