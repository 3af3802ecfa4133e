// Through the reference host with the module loaded as a library: the bar as the host sees it,
// with mouse messages and keys in, and the recorded calls, the host's records, the shell's
// opens and the back buffer out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftShell.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

constexpr int kBarY = 471;
constexpr int kPotion = 170;
constexpr std::uint16_t kRed565 = 0xF800;  // COLORREF 0x0000FF

class MainBarHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        pf::soft::clearShellOpenRequests();
        player().setLevel(70);
        player().setItemAt(2, kPotion, 0, 5);
        CallArgument zero;
        zero.number = 0;
        ASSERT_TRUE(session.call("loadPlayerItems", {zero}).ok);
        session.frames(25);
        session.recorder().clear();
    }
    void TearDown() override {
        session.keys().releaseAll();
        EXPECT_EQ(session.shutdown(), 0);
    }

    CharacterFields player() { return session.records().character(0); }
    void click(int x, int y, bool right = false) {
        session.mouseMove(x, y);
        session.frames(1);
        session.mousePress(right, x, y);
        session.frames(1);
        session.mouseRelease(right, x, y);
        session.frames(2);
    }
    void ctrl(int letter) {
        session.key(pf::kVkControl, true);
        session.frames(1);
        session.key(pf::vkLetter(static_cast<char>(letter)), true);
        session.frames(1);
        session.key(pf::vkLetter(static_cast<char>(letter)), false);
        session.key(pf::kVkControl, false);
        session.frames(1);
    }
    std::vector<std::string> callsOf(const char* name) {
        std::vector<std::string> out;
        for (const RecordedCall& c : session.recorder().calls()) {
            if (c.name == name) out.push_back(CallRecorder::formatCall(c));
        }
        return out;
    }
    std::uint16_t pixel(int x, int y) {
        pf::Surface* back = session.host().backBuffer();
        pf::LockedRect lr;
        if (back->lock(nullptr, &lr, pf::kLockWait) != pf::kOk) return 0xDEAD;
        std::uint16_t v = 0;
        std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
        back->unlock();
        return v;
    }

    HostSession session;
};

TEST_F(MainBarHostTest, RightClickOnAQuickSlotUsesIt) {
    click(321 + 2 * 41 + 17, kBarY + 34 + 17, true);
    EXPECT_EQ(callsOf("hostItemAction"), std::vector<std::string>{"hostItemAction 0 2 403 505"});
}

TEST_F(MainBarHostTest, ShortcutsWriteTheHostsFlagByte) {
    player().setFlags(0x80);
    ctrl('R');
    ctrl('X');
    EXPECT_EQ(player().flags(), 0x91);
    ctrl('R');
    EXPECT_EQ(player().flags(), 0x90);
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

}  // namespace
}  // namespace tolvaren::host
