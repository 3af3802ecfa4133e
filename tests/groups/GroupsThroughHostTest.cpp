// The party and group windows with the module loaded as a library: the host's records and
// notices in, the mouse in, the recorded host calls and the screen out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SessionFixture.h"

namespace tolvaren::test {
namespace {

// The scene is filled with this one colour, so a pixel that still has it is covered by no window
// and a pixel that differs has been drawn over.
constexpr std::uint16_t kScene = 0x29EA;

// Here the windows are reached through screen coordinates and the host calls are compared as
// recorded text, without touching the window objects.
class GroupsThroughHostTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        if (HasFatalFailure()) return;
        session.setSceneColour(kScene);
        player().setName("Hero");
        player().setLevel(10);
        session.frames(2);
        session.recorder().clear();
    }
    // Posts a notice with both arguments zero by the operation's name, then runs eight frames so
    // that the window it opens is drawn before a test reads pixels or clicks.
    void notice(std::int64_t code) {
        callOperation("postSystemNotice", {number(code), number(0), number(0)});
        session.frames(8);
    }
};

TEST_F(GroupsThroughHostTest, MemberActionGoesToTheHost) {
    session.records().setPartyMember(0, 1, "Hero", 11, 0, 0);
    session.records().setPartyMember(1, 1, "Mate", 101, 0, 0);
    // Checked before the notice as well, so that the changed pixel below can be put down to the
    // window.
    EXPECT_EQ(pixel(120, 150), kScene);
    notice(9907);
    EXPECT_NE(pixel(120, 150), kScene) << "the party window is on the screen";
    // The action button of the second row: window at (16, 32), button at (16, 55 + 19).
    click(16 + 16 + 19, 32 + 55 + 19 + 9);
    EXPECT_EQ(callsOf("hostRequest").empty(), false);
    bool sent = false;
    // Request 9 carries the row and then the member's id. The whole record is searched, because
    // other requests may stand before or after it.
    for (const std::string& c : callsOf("hostRequest")) sent |= c == "hostRequest 9 1 101 0 0";
    EXPECT_TRUE(sent);
    EXPECT_GE(clickSounds(), 1u);
}

TEST_F(GroupsThroughHostTest, JoinAndCreateFromTheGroupList) {
    session.records().setGroupListPages(0, 1);
    // The group is in row 1 and row 0 stays empty, so Join finds it just when the click on the row
    // has worked. Levels 5 to 15 admit the player's 10.
    session.records().setGroupEntry(1, "Wolves", 501, "Hunt", 8, 2, 5, 15);
    notice(9903);
    // The window is 415 wide and centred on x = 400; 415 / 2 is 207 in whole numbers, which puts
    // its left edge at 193.
    const int x = 400 - 415 / 2;
    const int y = 100;
    EXPECT_NE(pixel(x + 200, y + 20), kScene);
    click(x + 22 + 100, y + 72 + 29 + 14);  // row 1
    click(x + 229 + 32, y + 341 + 11);      // Join
    bool joined = false;
    bool asked = false;
    for (const std::string& c : callsOf("hostRequest")) {
        joined |= c == "hostRequest 5 501 0 0 0";
        asked |= c == "hostRequest 4 0 0 0 0";
    }
    EXPECT_TRUE(joined);
    EXPECT_TRUE(asked);

    click(x + 55 + 32, y + 341 + 11);  // Create
    session.frames(4);
    // The form is 300 by 210 and centred on (400, 300), so its corner is at (250, 195).
    const int dx = 400 - 300 / 2;
    const int dy = 300 - 210 / 2;
    click(dx + 125 + 32, dy + 181 + 10);  // OK
    const std::vector<std::string> created = callsOf("hostCreateGroup");
    ASSERT_EQ(created.size(), 1u);
    // The title is left open: the call is checked up to the title's opening quote, and below from
    // its closing quote on. The untouched form sends levels 1 to 100, capacity 8 and option 0.
    EXPECT_EQ(created[0].rfind("hostCreateGroup \"", 0), 0u);
    EXPECT_NE(created[0].find("\" 1 100 8 0"), std::string::npos) << created[0];
}

}  // namespace
}  // namespace tolvaren::test
