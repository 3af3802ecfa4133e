// The personal shop registration page through the host and the mouse: its main page, the shop
// button's three modes chosen by the host's records, the NPC-window bit cleared before the
// host takes over, the window kept open when a stall already set up is closed, and its talk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc/ShopRegistrationPage.h"
#include "npcpages5/LaterKindsTestSupport.h"
#include "bridge/HostBindings.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren::test {
namespace {

using Buttons = std::vector<std::vector<std::int32_t>>;

// The character's flag byte as the host sees it when it is called.
int gFlagsAtCall = -1;
void noteFlags() { gFlagsAtCall = CharacterRecord(hostBindings().player).flags(); }
std::int32_t openShopNoted(std::int32_t source) {
    noteFlags();
    return host::CallRecorder::Thunks::hostOpenPersonalShop(source);
}
std::int32_t kindFiveNoted() {
    noteFlags();
    return host::CallRecorder::Thunks::hostPersonalShopKind5();
}
std::int32_t closeShopNoted(std::int32_t flag) {
    noteFlags();
    return host::CallRecorder::Thunks::hostClosePersonalShop(flag);
}

class ShopRegistrationPageTest : public LaterKindsFixture {
protected:
    void SetUp() override {
        LaterKindsFixture::SetUp();
        mi.setHostOpenPersonalShop(&openShopNoted);
        mi.setHostPersonalShopKind5(&kindFiveNoted);
        mi.setHostClosePersonalShop(&closeShopNoted);
        gFlagsAtCall = -1;
    }
    void open() {
        openPage(kRegistryService);
        ASSERT_EQ(npc->dialogKind(), 0xffedfffeu);
        ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
        recorder.clear();
    }
};

TEST_F(ShopRegistrationPageTest, MainPageShowsTheShopButtonOfTheHostsState) {
    const struct Case {
        const char* name;
        std::uint32_t extendedFlags;
        std::uint8_t shopKind;  // game state +0x14a0
        std::uint8_t shopMode;  // game state +0x14a1
        std::int32_t row;
    } kCases[] = {
        {"kind-5 flag wins", 0x10000u, 1, 1, 966},
        {"kind-5 flag among others", 0xffffffffu, 0, 0, 966},
        {"stall set up", 0, 1, 1, 989},
        {"stall set up, other mode", 0x0ffffu, 1, 200, 989},
        {"mode 0", 0, 1, 0, 943},
        {"other kind", 0, 2, 1, 943},
        {"nothing", 0, 0, 0, 943},
    };
    takeQuest(0, 24);  // starts here: the Quest button stays
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        extended().setFlags(c.extendedFlags);
        records.setPersonalShopKind(c.shopKind);
        records.setPersonalShopMode(c.shopMode);
        open();
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(buttonsOf(list), (Buttons{{125, 73, NpcDialogWindow::kQuestRow},
                                            {125, 50, NpcDialogWindow::kTalkRow},
                                            {82, 164, c.row},
                                            {82, 187, NpcDialogWindow::kCloseRow}}));
        EXPECT_EQ(portraitOf(list), (std::vector<std::int32_t>{4, 2}));
        EXPECT_EQ(titleOf(list), std::vector<std::string>{text(739)});
    }
}

TEST_F(ShopRegistrationPageTest, ShopButtonLeavesForTheHostOrClosesTheStallInPlace) {
    const struct Case {
        const char* name;
        std::uint32_t extendedFlags;
        std::uint8_t shopMode;
        std::string call;
        bool leaves;
    } kCases[] = {
        {"kind 5", 0x10000u, 1, "hostPersonalShopKind5", true},
        {"set up", 0, 1, "hostClosePersonalShop 0", false},
        {"open", 0, 0, "hostOpenPersonalShop 1", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        extended().setFlags(c.extendedFlags);
        records.setPersonalShopKind(1);
        records.setPersonalShopMode(c.shopMode);
        open();
        // The frames set the NPC-window bit while the page shows; the other bits are the host's.
        player().setFlags(static_cast<std::uint8_t>(player().flags() | 0x01));
        frames(1);
        ASSERT_EQ(player().flags(), 0x81);
        clickButton(82, 164);
        EXPECT_EQ(callsOf({"hostPersonalShopKind5", "hostClosePersonalShop", "hostOpenPersonalShop"}),
                  std::vector<std::string>{c.call});
        EXPECT_EQ(gFlagsAtCall, c.leaves ? 0x01 : 0x81);
        if (c.leaves) {
            EXPECT_TRUE(closing());
            EXPECT_EQ(npc->frontRequest(), 0);
        } else {
            EXPECT_TRUE(isOpen(windowid::kNpcDialogWindow));
            EXPECT_EQ(npc->frontRequest(), 1);
            EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
        }
        settle();
        EXPECT_EQ(isOpen(windowid::kNpcDialogWindow), !c.leaves);
        npc->setShown(WindowBase::kClosed, 1);
        settle();
    }
}

TEST_F(ShopRegistrationPageTest, TalkShowsTheRegistryTextUntilOk) {
    open();
    clickButton(125, 50);
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kTalkPage);
    const std::vector<DrawEntry> list = pass();
    EXPECT_TRUE(drawsTextFrame(list));
    // The message as it is, without breaking: its lines are cut to the list's width.
    ASSERT_GT(npc->lineCount(), 0);
    EXPECT_FALSE(std::string(npc->line(0)).empty());
    EXPECT_EQ(text(740).rfind(npc->line(0), 0), 0u);
    EXPECT_EQ(buttonsOf(list), (Buttons{{82, 187, NpcDialogWindow::kOkRow}}));
    clickOkOrBack();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kMainPage);
    clickButton(82, 187);
    EXPECT_TRUE(closing());
    EXPECT_TRUE(callsOf({"hostPersonalShopKind5", "hostClosePersonalShop", "hostOpenPersonalShop"}).empty());
}

}  // namespace
}  // namespace tolvaren::test
