// Through the reference host with the module loaded as a library: the host's records and its
// keyboard and mouse go in, the guild windows appear on the host's screen, and the leader's
// notice and rate reach the host's callbacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/Surface.h"
#include "support/SessionFixture.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftTyping.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
namespace soft = platform::soft;

constexpr std::uint16_t kScene = 0x29EA;
constexpr int kX = 8;
constexpr int kY = 43;
// The leader window's rate button.
constexpr int kRateX = kX + 173 + 24;
constexpr int kRateY = kY + 139 + 9;

class GuildThroughHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        if (HasFatalFailure()) return;
        session.records().setGuildName("Ashford");
        session.records().setGuildFlags(0x10);
        session.records().setGuildRate(20);
        session.records().setGuildListsRateOffer(25);
        session.records().setGuildMemberCount(3);
        session.records().setGuildMember(1, 1, "Orla");
        session.records().setGuildMember(2, 0, "Bram");
        session.records().setGuildNotice("Muster at the mill");
        session.frames(2);
        session.recorder().clear();
    }
    // Ctrl+G, as the player presses it; the window then slides in.
    void guildKey() {
        session.key(pf::kVkControl, true);
        session.frames(1);
        session.key('G', true);
        session.frames(1);
        session.key('G', false);
        session.key(pf::kVkControl, false);
        session.frames(25);
    }
    // The host's notice that toggles the party window.
    void partyNotice() {
        CallArgument code;
        code.number = 9907;
        CallArgument zero;
        ASSERT_TRUE(session.call("postSystemNotice", {code, zero, zero}).ok);
        session.frames(8);
    }
    // Pixels of a screen area that differ from the game scene.
    int changed(int left, int top, int right, int bottom, std::uint16_t scene = kScene) {
        return test::countSurfacePixels(session.host().backBuffer(), left, top, right, bottom, scene, true);
    }
    int white(int left, int top, int right, int bottom) {
        return test::countSurfacePixels(session.host().backBuffer(), left, top, right, bottom, 0xFFFF);
    }
    std::vector<const RecordedCall*> calls(const char* name) {
        std::vector<const RecordedCall*> out;
        for (const RecordedCall& c : session.recorder().calls())
            if (c.name == name) out.push_back(&c);
        return out;
    }
};

TEST_F(GuildThroughHostTest, MemberSeesTheGuildAndTheEmblemFromTheHostsRecord) {
    session.records().character(0).setGuildRole(2);
    const int before = changed(kX + 20, kY + 20, kX + 220, kY + 380);
    guildKey();
    EXPECT_GT(changed(kX + 20, kY + 20, kX + 220, kY + 380), before + 50000);
    // The notice page shows first: its white letters stand where its first line begins.
    EXPECT_GT(white(kX + 36, kY + 178, kX + 36 + 18 * 6, kY + 190), 30);
    session.recorder().clear();
    session.frames(1);
    const std::vector<const RecordedCall*> emblems = calls("hostDrawGuildEmblem");
    ASSERT_EQ(emblems.size(), 1u);
    ASSERT_EQ(emblems[0]->args.size(), 3u);
    EXPECT_EQ(emblems[0]->args[0].value, kX + 78);
    EXPECT_EQ(emblems[0]->args[1].value, kY + 59);
    EXPECT_EQ(emblems[0]->args[2].pointer, session.records().guild().data() + 2515);
    EXPECT_TRUE(calls("hostSetGuildNotice").empty());
    EXPECT_TRUE(calls("hostSetGuildRate").empty());
}

TEST_F(GuildThroughHostTest, LeaderTypesTheNoticeAndTheRateAndTheHostReceivesThem) {
    session.records().character(0).setGuildRole(1);
    const int before = changed(kX + 20, kY + 20, kX + 220, kY + 380);
    guildKey();
    EXPECT_GT(changed(kX + 20, kY + 20, kX + 220, kY + 380), before + 50000);

    click(kX + 166 + 24, kY + 202 + 9);  // the notice button
    pf::WindowHandle field = pf::getFocus();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(pf::sendMessage(field, pf::kEmGetLimitText, 0, 0), 192);
    // More than the field holds: it keeps 192 characters.
    soft::typeText(field, std::string(200, 'w').c_str());
    session.frames(1);
    // The line shows the last twenty characters before the caret.
    EXPECT_GT(white(kX + 35, kY + 204, kX + 35 + 20 * 6, kY + 216), 100);
    soft::pressKey(field, pf::kVkReturn);
    session.frames(1);
    std::vector<const RecordedCall*> notices = calls("hostSetGuildNotice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->args[0].text, std::string(192, 'w'));

    click(kX + 173 + 24, kY + 139 + 9);  // the rate button
    pf::WindowHandle rate = pf::getFocus();
    ASSERT_NE(rate, nullptr);
    ASSERT_NE(rate, field);
    EXPECT_EQ(pf::sendMessage(rate, pf::kEmGetLimitText, 0, 0), 3);
    soft::pressKey(rate, pf::kVkBack);
    soft::pressKey(rate, pf::kVkBack);
    soft::typeText(rate, "1500");
    session.frames(1);
    click(kX + 173 + 24, kY + 139 + 9);
    const std::vector<const RecordedCall*> rates = calls("hostSetGuildRate");
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]->args[0].value, 100);
    EXPECT_EQ(session.records().guild().data()[3], 25);
}

// A press acts only on the window the player sees at the mouse point.
TEST_F(GuildThroughHostTest, TheRateButtonTakesNoClickThroughThePartyWindowOverIt) {
    session.records().character(0).setGuildRole(1);
    guildKey();
    partyNotice();  // the party window opens over the leader window
    ASSERT_NE(changed(16 + 4, 32 + 4, 16 + 200, 32 + 8), 0) << "the party window is shown";
    click(kRateX, kRateY);
    click(kRateX, kRateY);
    EXPECT_TRUE(calls("hostSetGuildRate").empty());
    const pf::WindowHandle focus = pf::getFocus();
    EXPECT_TRUE(focus == nullptr || pf::sendMessage(focus, pf::kEmGetLimitText, 0, 0) != 3)
        << "the rate field took the keyboard";

    // Without the party window the leader window is the one there, and the same clicks act.
    partyNotice();
    click(kRateX, kRateY);
    click(kRateX, kRateY);
    const std::vector<const RecordedCall*> rates = calls("hostSetGuildRate");
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]->args[0].value, 20);
}

TEST_F(GuildThroughHostTest, ThePartysActionButtonTakesNoClickThroughTheLeaderWindowOverIt) {
    session.records().character(0).setName("Hero");
    session.records().setPartyMember(0, 1, "Hero", 11, 0, 0);
    session.records().setPartyMember(1, 1, "Mate", 101, 0, 0);
    session.records().character(0).setGuildRole(1);
    partyNotice();
    guildKey();  // the leader window opens over the party window
    const int actionX = 16 + 16 + 19;
    const int actionY = 32 + 55 + 19 + 9;  // the second row's action button
    click(actionX, actionY);
    for (const RecordedCall* c : calls("hostRequest")) EXPECT_NE(c->args[0].value, 9);

    // A click on the party window where the leader window leaves it bare brings it forward;
    // then its button acts.
    click(100, 37);
    click(actionX, actionY);
    bool sent = false;
    for (const RecordedCall* c : calls("hostRequest"))
        sent |= c->args.size() == 5 && c->args[0].value == 9 && c->args[1].value == 1 &&
                c->args[2].value == 101;
    EXPECT_TRUE(sent);
}

TEST_F(GuildThroughHostTest, CtrlGThatClosesTheLeaderWindowClosesTheGuildNpcPageWithIt) {
    session.records().character(0).setGuildRole(1);
    // The NPC dialogue's place at the right edge, and the leader window's at the left.
    const auto npcArea = [&] { return changed(560, 60, 780, 300); };
    const auto leaderArea = [&] { return changed(kX + 20, kY + 20, kX + 220, kY + 380); };
    const int npcBefore = npcArea();
    const int leaderBefore = leaderArea();
    CallArgument service;
    service.number = 122;  // the guild page
    CallArgument npc;
    npc.number = 1;
    ASSERT_TRUE(session.call("openNpcService", {service, npc}).ok);
    session.frames(25);
    ASSERT_GT(npcArea(), npcBefore + 20000);

    // Opened, the leader window leaves the guild page open.
    guildKey();
    EXPECT_GT(leaderArea(), leaderBefore + 50000);
    EXPECT_GT(npcArea(), npcBefore + 20000);
    // Closed, it takes the page with it, although both slide for a while.
    guildKey();
    EXPECT_EQ(leaderArea(), leaderBefore);
    EXPECT_EQ(npcArea(), npcBefore);
}

}  // namespace
}  // namespace tolvaren::host
