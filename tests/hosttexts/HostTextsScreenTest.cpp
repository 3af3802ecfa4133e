// Through the reference host with the module loaded as a library: what the host draws through
// the module reaches the screen for one frame; a coloured text becomes a centre notice; a
// message box opener brings the box up.
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr std::uint16_t kGreen = 0x07E0;   // COLORREF 0x00FF00
constexpr std::uint16_t kRed = 0xF800;     // COLORREF 0x0000FF
constexpr std::uint16_t kYellow = 0xFFE0;  // COLORREF 0x00FFFF
constexpr std::uint16_t kScene = 0x29EA;

using test::number;
using test::text;

class HostTextsScreenTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.frames(2);
    }

    void call(const char* operation, const std::vector<CallArgument>& args) {
        callOperation(operation, args);
    }
};

TEST_F(HostTextsScreenTest, NameTagIsDrawnForOneFrame) {
    call("drawNameTag", {number(400), number(300), text("MMMMMM"), text("WWWWWW"),
                         number(0x00FF00), number(0), number(0x0000FF), number(0)});
    session.frames(1);
    // The first line from y 300 in green, the second 16 pixels above it in red, both
    // centred on x 400.
    EXPECT_GT(count(370, 300, 430, 314, kGreen), 20);
    EXPECT_EQ(count(370, 284, 430, 298, kGreen), 0);
    EXPECT_GT(count(370, 284, 430, 298, kRed), 20);
    EXPECT_EQ(count(300, 300, 360, 314, kGreen), 0);
    session.frames(1);
    EXPECT_EQ(count(370, 284, 430, 314, kGreen), 0);
    EXPECT_EQ(count(370, 284, 430, 314, kRed), 0);
}

TEST_F(HostTextsScreenTest, SpeechBubbleLinesStandAboveTheSpeaker) {
    call("drawSpeechBubble", {number(400), number(500), text(std::string(45, 'M')),
                              number(0x00FFFF)});
    session.frames(1);
    // 45 bytes: two lines, from y 500 - 128 and 500 - 114.
    EXPECT_GT(count(300, 372, 500, 384, kYellow), 40);
    EXPECT_GT(count(340, 386, 460, 398, kYellow), 20);
    EXPECT_EQ(count(300, 400, 500, 520, kYellow), 0);
    EXPECT_EQ(pixel(399, 365), kScene);
}

TEST_F(HostTextsScreenTest, ColouredTextOfTopByteOneIsACentreNotice) {
    const int before = count(0, 0, 800, 600, kYellow);
    call("showColouredText", {text("MMMMMMMM"), number(0x0100FFFF)});
    session.frames(1);
    EXPECT_GT(count(0, 0, 800, 600, kYellow), before + 20);
}

TEST_F(HostTextsScreenTest, MessageBoxOpenerShowsTheBox) {
    session.frames(30);
    std::vector<std::uint16_t> before;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) before.push_back(pixel(x, y));
    call("showMessage573", {});
    session.frames(30);
    // The box's pixels, all in the lower half where the box rests.
    int changed = 0, minY = 600;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (pixel(x, y) == before[static_cast<std::size_t>(y * 800 + x)]) continue;
            ++changed;
            minY = std::min(minY, y);
        }
    }
    EXPECT_GT(changed, 2000);
    EXPECT_GE(minY, 300);
}

}  // namespace
}  // namespace tolvaren::host
