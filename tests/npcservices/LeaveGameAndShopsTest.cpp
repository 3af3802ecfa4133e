// closeNpcWindows, leaveGame, openShop, closeShops and the player's item refresh, each through
// its interface slot.
#include <string>
#include <vector>

#include "NpcServicesTestSupport.h"
#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "items/TradeWindow.h"
#include "chat/ChatNameList.h"
#include "bridge/HostBindings.h"
#include "toolkit/MessageBoxWindow.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"

namespace tolvaren::test {
namespace {

// The tests open and check the windows from this one list, and its size is also the number of
// closing sounds expected, so a window added here changes that count too.
constexpr std::uint32_t kNpcWindows[] = {
    windowid::kNpcDialogWindow,  windowid::kNpcShopWindow,   windowid::kProductionWindow,
    windowid::kStorageWindow,    windowid::kNpcTravelWindow, windowid::kListBoardWindow,
    windowid::kSkillPointWindow, windowid::kServiceOfferWindow,
};

// The player record is taken from the host bindings, which is why it is fetched after the base
// SetUp has started the module. A test that finds it unbound stops there.
class LeaveGameAndShopsTest : public NpcServicesFixture {
protected:
    void SetUp() override {
        NpcServicesFixture::SetUp();
        player = CharacterRecord(hostBindings().player);
        ASSERT_TRUE(player.bound());
    }
    CharacterRecord player;
};

TEST_F(LeaveGameAndShopsTest, CloseNpcWindowsClosesTheEightNpcWindowsAndNothingElse) {
    for (std::uint32_t id : kNpcWindows) openAndSettle(id);
    openAndSettle(windowid::kInventoryWindow);
    // Opening the windows was recorded as well, so the list is emptied here and the sounds counted
    // at the end belong to the closing alone.
    recorder.clear();
    callSlot("closeNpcWindows", 0);
    // The front request drops within the call itself, but the windows need frames to slide out, so
    // whether they are closed is checked after settle.
    for (std::uint32_t id : kNpcWindows) EXPECT_EQ(window(id)->frontRequest(), 0) << std::hex << id;
    settle();
    for (std::uint32_t id : kNpcWindows) EXPECT_FALSE(isOpen(id)) << std::hex << id;
    EXPECT_TRUE(isOpen(windowid::kInventoryWindow));
    // One closing sound per window.
    EXPECT_EQ(callsOf({"hostPlaySound"}).size(), std::size(kNpcWindows));
}

TEST_F(LeaveGameAndShopsTest, LeavingClosesEveryMovableWindowAndShowsTheReviveDialogForModeOne) {
    auto* trade = static_cast<TradeWindow*>(window(windowid::kTradeWindow));
    ASSERT_NE(trade, nullptr);
    struct Case {
        std::int32_t mode;
        std::int32_t tradeActive;
        std::vector<std::string> calls;
        bool revive;
    };
    // Mode 1 alone brings up the revive dialog; -7 behaves like 2. The trade answer is sent just
    // when a trade is active, and it follows the action mode reset, since the calls are compared
    // in order.
    const Case cases[] = {
        {2, 1, {"hostSetActionMode 0", "hostTradeAnswer 3"}, false},
        {2, 0, {"hostSetActionMode 0"}, false},
        {-7, 0, {"hostSetActionMode 0"}, false},
        {1, 1, {"hostSetActionMode 0", "hostTradeAnswer 3"}, true},
        {1, 0, {"hostSetActionMode 0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // A visible revive dialog makes leaveGame do nothing, so the one left by the previous mode
        // 1 case has to be gone before the next case runs.
        window(windowid::kReviveDialog)->setShown(WindowBase::kClosed, 1);
        openAndSettle(windowid::kInventoryWindow);
        openAndSettle(windowid::kNpcDialogWindow);
        trade->setTradeActive(c.tradeActive);
        // A mode other than 0 is needed here, or the check for 0 after the call would pass without
        // any reset.
        player.setActionMode(3);
        recorder.clear();
        callSlot("leaveGame", c.mode);
        EXPECT_EQ(player.actionMode(), 0);
        EXPECT_EQ(callsButSounds(), c.calls);
        // The dialog counts as open as soon as the call returns, while its visible state is
        // checked after the frames of settle have run.
        EXPECT_EQ(isOpen(windowid::kReviveDialog), c.revive);
        settle();
        EXPECT_FALSE(isOpen(windowid::kInventoryWindow));
        EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
        EXPECT_EQ(window(windowid::kReviveDialog)->visible(), c.revive ? 1 : 0);
        // The fixed bars stay.
        for (std::uint32_t id : WindowManager::kFixedWindowIds) EXPECT_TRUE(isOpen(id));
    }
}

TEST_F(LeaveGameAndShopsTest, LeavingWhileTheReviveDialogIsVisibleDoesNothing) {
    openAndSettle(windowid::kReviveDialog);
    openAndSettle(windowid::kInventoryWindow);
    // An active trade and a non-zero action mode give leaveGame something to do on both points, so
    // the empty call list shows that it turned back before either. The missing sound shows that no
    // window was closed.
    static_cast<TradeWindow*>(window(windowid::kTradeWindow))->setTradeActive(1);
    player.setActionMode(3);
    recorder.clear();
    for (std::int32_t mode : {1, 2}) callSlot("leaveGame", mode);
    settle();
    EXPECT_TRUE(callsOf({"hostSetActionMode", "hostTradeAnswer", "hostPlaySound"}).empty());
    EXPECT_EQ(player.actionMode(), 3);
    EXPECT_TRUE(isOpen(windowid::kInventoryWindow));
    EXPECT_TRUE(isOpen(windowid::kReviveDialog));
}

TEST_F(LeaveGameAndShopsTest, ComingBackShowsTheOrbsAndClosesTheReviveDialogAndTheLeaveQuestion) {
    auto* box = static_cast<MessageBoxWindow*>(window(windowid::kMessageBoxWindow));
    ASSERT_NE(box, nullptr);
    // Sub-kind 22 is the box that coming back must close; 21 stands for a box of another kind,
    // which has to stay open.
    for (std::int32_t subKind : {22, 21}) {
        SCOPED_TRACE("sub-kind " + std::to_string(subKind));
        // The orbs are hidden first so that finding them open later can be put down to the call.
        window(windowid::kHpMpOrbs)->setShown(WindowBase::kClosed, 1);
        openAndSettle(windowid::kReviveDialog);
        // The menu bar answers and closes boxes of its own; without it the box stays as it is.
        // The death notice refuses a close while it is not in front: it is in front here.
        window(windowid::kMainMenuBar)->setShown(WindowBase::kClosed, 1);
        box->setSubKind(subKind);
        openAndSettle(windowid::kMessageBoxWindow);
        box->setFrontRequest(1);
        player.setActionMode(3);
        recorder.clear();
        callSlot("leaveGame", 0);
        // Mode 0 sends nothing to the host and leaves the action mode at 3, unlike the leaving
        // modes, which reset it to 0.
        EXPECT_TRUE(callsButSounds().empty());
        EXPECT_EQ(player.actionMode(), 3);
        settle();
        EXPECT_TRUE(isOpen(windowid::kHpMpOrbs));
        EXPECT_FALSE(isOpen(windowid::kReviveDialog));
        EXPECT_EQ(isOpen(windowid::kMessageBoxWindow), subKind != 22);
        box->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(LeaveGameAndShopsTest, OpenShopOpensTheStallOrReopensThePurchaseWindowFresh) {
    openAndSettle(windowid::kInventoryWindow);
    // A first argument of 0 opens the personal shop window, and 7, further down, the purchase
    // window.
    callSlot("openShop", 0, 0);
    EXPECT_EQ(window(windowid::kInventoryWindow)->frontRequest(), 0);
    EXPECT_TRUE(isOpen(windowid::kPersonalShopWindow));
    EXPECT_FALSE(isOpen(windowid::kShopPurchaseWindow));

    // An open purchase window is hidden at once and slides in again; the NPC windows close.
    WindowBase* purchase = window(windowid::kShopPurchaseWindow);
    openAndSettle(windowid::kShopPurchaseWindow);
    for (std::uint32_t id : kNpcWindows) openAndSettle(id);
    callSlot("openShop", 7, 0);
    EXPECT_TRUE(isOpen(windowid::kShopPurchaseWindow));
    EXPECT_EQ(purchase->opening(), 1);
    EXPECT_EQ(purchase->sliding(), 1);
    // One frame is enough to tell a fresh slide from a window that merely stayed open: it must be
    // away from its final x now and exactly on it after settle.
    frames(1);
    EXPECT_NE(purchase->x(), purchase->shownX());
    settle();
    EXPECT_EQ(purchase->visible(), 1);
    EXPECT_EQ(purchase->x(), purchase->shownX());
    for (std::uint32_t id : kNpcWindows) EXPECT_FALSE(isOpen(id)) << std::hex << id;
}

TEST_F(LeaveGameAndShopsTest, CloseShopsClosesOnlyTheOpenStallWindows) {
    // With neither shop window open the call must be silent, so the whole record is checked here
    // and not just the sounds.
    callSlot("closeShops");
    EXPECT_TRUE(recorder.calls().empty());
    openAndSettle(windowid::kPersonalShopWindow);
    recorder.clear();
    callSlot("closeShops");
    EXPECT_EQ(callsOf({"hostPlaySound"}).size(), 1u);
    // The personal shop window was closed by the call before and has settled, so the single sound
    // expected next comes from the purchase window.
    openAndSettle(windowid::kShopPurchaseWindow);
    recorder.clear();
    callSlot("closeShops");
    EXPECT_EQ(callsOf({"hostPlaySound"}).size(), 1u);
    settle();
    EXPECT_FALSE(isOpen(windowid::kPersonalShopWindow));
    EXPECT_FALSE(isOpen(windowid::kShopPurchaseWindow));
}

TEST_F(LeaveGameAndShopsTest, PlayerItemRefreshLoadsTheSettingsOnItsFirstTwoCallsOnly) {
    ChatNameList* names = mi.chatNames();
    ASSERT_NE(names, nullptr);
    const GameStateBlock state(records.gameState().data());
    InventoryModel* model = mi.inventory();
    ASSERT_NE(model, nullptr);
    for (int call = 1; call <= 3; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        // Flags of 0xFF and sliders of 99 and 98 are marks that loading the settings overwrites.
        // They are written again in each round, so the third call can show that they survive.
        player.setFlags(0xFF);
        state.setOptionSlider1(99);
        state.setOptionSlider2(98);
        // The item id changes with the round, 171, 172 and 173, which proves that the items are
        // copied on the third call as well, when the settings are no longer loaded.
        records.character(0).setItemAt(20, static_cast<std::uint16_t>(170 + call), 0x0102, call);
        callSlot("loadPlayerItems", 0);
        const ItemSlot* slot = model->slot(InventoryModel::SlotArray::Player, 20);
        EXPECT_EQ(slot->itemId(), 170 + call);
        EXPECT_EQ(slot->index(), 20);
        const bool loads = call <= 2;
        EXPECT_EQ(names->loadCount, loads ? call : 2);
        // Loading replaces the low four bits with the saved options and keeps the high four: saved
        // options of 0x05 would turn 0xFF into 0xF5.
        EXPECT_EQ(player.flags(), loads ? 0xF0 | (names->savedOptions & 0x0F) : 0xFF);
        EXPECT_EQ(state.optionSlider1(), loads ? names->sliderOne : 99);
        EXPECT_EQ(state.optionSlider2(), loads ? names->sliderTwo : 98);
    }
}

}  // namespace
}  // namespace tolvaren::test
