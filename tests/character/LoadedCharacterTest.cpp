// The character window with the module loaded as a library by the reference host: Ctrl+C
// brings it onto the screen with the player's name, and a raise button spends a point through
// the host only from a pool that has one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "support/SessionFixture.h"

namespace tolvaren::host {
namespace {

constexpr std::uint16_t kGreen = 0x07E0;  // COLORREF 0x00FF00
// The window's shown place.
constexpr int kX = 8;
constexpr int kY = 43;

class LoadedCharacterTest : public test::SessionFixture {
protected:
    int framesAfterRelease() const override { return 1; }
    // The player's record is filled between load and start, as the host does it.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        CharacterFields player = session.records().character(0);
        session.records().setSelectedCharacter(0);
        player.setClassCode(101);
        player.setLevel(30);
        player.setName("MMMMMM");
        player.setFirstPool(0);
        player.setSecondPool(1);
        ASSERT_EQ(session.start(), 0);
        session.keys().setForeground(session.host().mainWindow());
        session.frames(2);
    }
    std::vector<std::string> raiseCalls() {
        std::vector<std::string> out;
        for (const RecordedCall& c : session.recorder().callsOf("hostRaiseAttribute")) {
            out.push_back(CallRecorder::formatCall(c));
        }
        return out;
    }
};

TEST_F(LoadedCharacterTest, CtrlCShowsThePlayerAndARaiseSpendsOnlyAFilledPool) {
    // The name line, centred at x + 131 from y + 45.
    EXPECT_EQ(count(kX + 100, kY + 45, kX + 162, kY + 57, kGreen), 0);
    session.key(platform::kVkControl, true);
    session.key('C', true);
    session.frames(1);
    session.key('C', false);
    session.key(platform::kVkControl, false);
    session.frames(25);
    EXPECT_GT(count(kX + 100, kY + 45, kX + 162, kY + 57, kGreen), 20);

    session.recorder().clear();
    click(kX + 119 + 11, kY + 108 + 10);  // beside HP: the first pool is empty
    click(kX + 119 + 11, kY + 194 + 10);  // beside attribute 1
    EXPECT_EQ(raiseCalls(), std::vector<std::string>{"hostRaiseAttribute 3"});
    EXPECT_EQ(session.recorder().countOf("hostPlaySound"), 2u);
}

}  // namespace
}  // namespace tolvaren::host
