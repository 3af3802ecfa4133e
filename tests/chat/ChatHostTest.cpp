// The reference host reaches the notices through the module's slots; pixel probes of the
// left notice area and the chat panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/HostSession.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"
#include "support/SurfacePixels.h"

namespace tolvaren::host {
namespace {

std::uint16_t screenPixel(HostSession& session, int x, int y) {
    return test::surfacePixel(session.host().backBuffer(), x, y);
}

int countPixels(HostSession& session, int x0, int y0, int x1, int y1, std::uint16_t colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += screenPixel(session, x, y) == colour ? 1 : 0;
    return n;
}

TEST(ChatHostTest, LeftNoticeFromTheHostIsDrawnAndExpires) {
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
    ASSERT_EQ(session.start(), 0);
    const std::uint16_t yellow = 0xFFE0;  // COLORREF 0x00FFFF
    session.frames(1);
    EXPECT_EQ(countPixels(session, 5, 36, 120, 50, yellow), 0);

    CallArgument text;
    text.kind = CallArgument::kText;
    text.text = "MMMMMMMM";
    CallArgument colour;
    colour.number = 0x00FFFF;
    CallOutcome out = session.call("postLeftNotice", {text, colour});
    ASSERT_TRUE(out.ok) << out.error;
    session.frames(1);
    EXPECT_GT(countPixels(session, 5, 36, 120, 50, yellow), 20);
    // Black outline around it, the scene elsewhere on the row.
    EXPECT_GT(countPixels(session, 4, 35, 120, 51, 0x0000), 20);
    EXPECT_EQ(screenPixel(session, 300, 42), 0x29EA);

    // 30 s later (16 ms frames) the notice is gone.
    session.frames(30000 / HostSession::kFrameMs + 2);
    EXPECT_EQ(countPixels(session, 5, 36, 120, 50, yellow), 0);
    session.shutdown();
}

}  // namespace
}  // namespace tolvaren::host
