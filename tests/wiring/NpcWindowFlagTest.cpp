// The frame loop's NPC-window bit in the player's flag byte: set while any NPC-type window is
// open, cleared once none is (a window sliding out no longer counts), the other bits kept.
#include "bridge/WindowIds.h"
#include "support/ModuleFixture.h"

namespace tolvaren::test {
namespace {

class NpcWindowFlagTest : public ModuleFixture {};

TEST_F(NpcWindowFlagTest, FollowsEveryNpcTypeWindowAndKeepsTheOtherBits) {
    const std::uint32_t npcWindows[] = {
        windowid::kNpcDialogWindow,  windowid::kNpcShopWindow,      windowid::kProductionWindow,
        windowid::kStorageWindow,    windowid::kNpcTravelWindow,    windowid::kPersonalShopWindow,
        windowid::kSkillPointWindow, windowid::kServiceOfferWindow,
    };
    player().setFlags(0x15);
    frames(2);
    EXPECT_EQ(player().flags(), 0x15);
    for (std::uint32_t id : npcWindows) {
        SCOPED_TRACE(id);
        WindowBase* w = window(id);
        ASSERT_NE(w, nullptr);
        w->setShown(WindowBase::kOpen, 0);
        w->setFrontRequest(1);
        // Visible from the frame's window pass on; the flag follows in the next frame.
        frames(2);
        ASSERT_EQ(w->visible(), 1);
        EXPECT_EQ(player().flags(), 0x95);
        w->setShown(WindowBase::kClosed, 1);
        frames(1);
        EXPECT_EQ(player().flags(), 0x15);
    }
    // Other windows do not count.
    window(windowid::kInventoryWindow)->setShown(WindowBase::kOpen, 0);
    frames(2);
    EXPECT_EQ(player().flags(), 0x15);
}

TEST_F(NpcWindowFlagTest, ClearedAsAWindowStartsToCloseNotWhenItsSlideEnds) {
    player().setFlags(0x15);
    WindowBase* npc = window(windowid::kNpcDialogWindow);
    ASSERT_NE(npc, nullptr);
    npc->setShown(WindowBase::kOpen, 0);
    frames(1);
    EXPECT_EQ(player().flags(), 0x95) << "set as it opens, during its opening slide";
    settle();
    EXPECT_EQ(player().flags(), 0x95);

    // As a page does before it hands over to the host: the bit cleared, then the slide out.
    player().setFlags(0x15);
    npc->setShown(WindowBase::kClosed, 0);
    for (int i = 0; i < 5; ++i) {
        frames(1);
        ASSERT_EQ(npc->visible(), 1) << "still sliding out";
        EXPECT_EQ(player().flags(), 0x15) << i;
    }
    settle();
    EXPECT_EQ(npc->visible(), 0);
    EXPECT_EQ(player().flags(), 0x15);
}

}  // namespace
}  // namespace tolvaren::test
