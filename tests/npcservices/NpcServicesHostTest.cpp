// Through the reference host with the module loaded as a library: the NPC window appears on
// the screen for a service, the red notice for an unknown one, the host's own NPC call, the
// game window minimised for the notice page, leaving the game, and the patched item table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "items/ItemRecord.h"
#include "items/ItemTable.h"
#include "platform/Surface.h"
#include "platform/UserWindows.h"
#include "platform/soft/SoftPlatform.h"

namespace tolvaren::host {
namespace {

constexpr std::uint16_t kRed565 = 0xF800;  // COLORREF 0x0000FF

class NpcServicesHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.frames(2);
        session.recorder().clear();
    }

    CallOutcome call(const std::string& name, std::vector<std::int64_t> numbers) {
        return callNumbers(name, numbers);
    }
    // The NPC window's place on the right of the screen, inside its skin.
    int npcWindowPixels() {
        const int n = countPixels(560, 60, 760, 200, [](std::uint16_t p) { return p != 0x29EA; });
        EXPECT_GE(n, 0) << "back buffer not locked";
        return n;
    }
    int redNoticePixels() {
        const int n = countPixels(200, 420, 600, 470, [](std::uint16_t p) { return p == kRed565; });
        EXPECT_GE(n, 0) << "back buffer not locked";
        return n;
    }
    std::vector<std::string> calls(const char* name) { return callsOf(name); }
};

TEST_F(NpcServicesHostTest, ServiceShowsTheNpcWindowAndAnUnknownOneTheRedNotice) {
    ASSERT_LT(npcWindowPixels(), 100);
    ASSERT_EQ(redNoticePixels(), 0);
    call("openNpcService", {8, 5});
    session.frames(25);
    EXPECT_GT(redNoticePixels(), 20);
    EXPECT_LT(npcWindowPixels(), 100);

    call("openNpcService", {2, 5});
    session.frames(25);
    EXPECT_GT(npcWindowPixels(), 20000);
    EXPECT_EQ(calls("hostPlaySound"), (std::vector<std::string>{"hostPlaySound 2 12"}));

    call("closeNpcWindows", {0});
    session.frames(25);
    EXPECT_LT(npcWindowPixels(), 100);
}

TEST_F(NpcServicesHostTest, HostTypeAndNoticePageShowNoWindow) {
    session.host().setWindowState(0);
    call("openNpcService", {156, 5});
    call("openNpcService", {154, 5});
    session.frames(25);
    EXPECT_EQ(calls("hostNpcType156"), (std::vector<std::string>{"hostNpcType156"}));
    EXPECT_EQ(platform::soft::lastShowCommand(session.host().mainWindow()),
              platform::kSwMinimize);
    EXPECT_TRUE(calls("hostPlaySound").empty());
    EXPECT_LT(npcWindowPixels(), 100);
}

TEST_F(NpcServicesHostTest, LeavingResetsTheActionModeWithTheHost) {
    session.records().character(0).setActionMode(4);
    call("leaveGame", {2});
    EXPECT_EQ(session.records().character(0).u8(740), 0);
    EXPECT_EQ(calls("hostSetActionMode"), (std::vector<std::string>{"hostSetActionMode 0"}));
    EXPECT_TRUE(calls("hostTradeAnswer").empty());
}

TEST_F(NpcServicesHostTest, PatchedTableIsHandedOutAndAddsUpOverTwoCalls) {
    auto defenceAt = [](const std::uint8_t* table, int id) {
        std::int32_t v = 0;
        std::memcpy(&v, table + (id - 1) * ItemRecord::kSize + ItemRecord::Defence, sizeof v);
        return v;
    };
    // This process's own table is the built-in one.
    const std::uint8_t* builtIn = ItemTable::instance().data();
    const CallOutcome first = call("patchItemTable", {});
    const CallOutcome second = call("patchItemTable", {});
    ASSERT_NE(first.result, 0);
    EXPECT_EQ(second.result, first.result);
    const auto* table =
        reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(first.result));
    EXPECT_EQ(defenceAt(table, 2841), defenceAt(builtIn, 2841) + 40);
    EXPECT_EQ(defenceAt(table, 1706), defenceAt(builtIn, 1706) + 60);
    EXPECT_EQ(defenceAt(table, 2840), defenceAt(builtIn, 2840));
}

}  // namespace
}  // namespace tolvaren::host
