// The craft result dialog through the reference host with the module loaded as a library:
// the host reports a result, the dialog slides in with its text in green or red, and OK
// closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"

namespace tolvaren::host {
namespace {

constexpr std::uint16_t kGreen = 0x07E0;  // COLORREF 0x00FF00
constexpr std::uint16_t kRed = 0xF800;    // COLORREF 0x0000FF
// The dialog's shown place and its text area.
constexpr int kX = 285;
constexpr int kY = 350;

CallArgument number(std::int64_t n) {
    CallArgument a;
    a.number = n;
    return a;
}

class CraftResultScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        session.frames(2);
    }
    void TearDown() override { EXPECT_EQ(session.shutdown(), 0); }

    void report(int itemId, int success) {
        const CallOutcome out = session.call("showCraftResult", {number(itemId), number(success)});
        ASSERT_TRUE(out.ok) << out.error;
    }
    std::uint16_t pixel(int x, int y) {
        platform::Surface* back = session.host().backBuffer();
        platform::LockedRect lr;
        if (back->lock(nullptr, &lr, platform::kLockWait) != platform::kOk) return 0xDEAD;
        std::uint16_t v = 0;
        std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
        back->unlock();
        return v;
    }
    // Pixels of colour in the dialog's first two text lines.
    int textPixels(std::uint16_t colour, int line) {
        int n = 0;
        const int top = kY + 27 + 14 * line;
        for (int y = top; y < top + 13; ++y)
            for (int x = kX + 25; x < kX + 225; ++x) n += pixel(x, y) == colour ? 1 : 0;
        return n;
    }
    int clickSounds() {
        int n = 0;
        for (const RecordedCall& c : session.recorder().callsOf("hostPlaySound"))
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        return n;
    }

    HostSession session;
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
    EXPECT_EQ(clickSounds(), 1);
    session.frames(25);
    EXPECT_EQ(textPixels(kGreen, 0), 0);
}

}  // namespace
}  // namespace tolvaren::host
