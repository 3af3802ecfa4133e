// The frame loop's NPC-window bit in the player's flag byte: set while any NPC-type window is
// showing, cleared once none is, the other bits kept.
#include "shell/WindowIds.h"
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

}  // namespace
}  // namespace tolvaren::test
