// openNpcService through its interface slot: the page each service type opens, the windows it
// opens instead, the refusals, the NPC number rules and the guild rules.
#include <cstring>
#include <string>

#include "NpcServicesTestSupport.h"
#include "community/GuildLeaderWindow.h"
#include "items/StorageWindow.h"
#include "platform/Clock.h"
#include "platform/UserWindows.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

// The tests look up the expected notice by these ids and first make sure that the text is not
// empty, since two empty strings would compare equal and prove nothing.
constexpr unsigned kUnknownServiceText = 365;
constexpr unsigned kNoGuildRightText = 410;

// The page number fills the low half under a fixed high half, so page 0x04 becomes 0xffed0004.
constexpr std::uint32_t kind(std::uint32_t page) { return 0xffed0000u | page; }

// A state the service has to replace: another page, a sub-page, a scrolled list, stale quest
// members, and the window closed at once.
void dirty(NpcDialogWindow* w) {
    // Page 0x03 with page state 7 and NPC number 1 doubles as a fingerprint: tests of a refused
    // service check that these values are still there. Service 4 opens page 0x03 itself, and there
    // the page state going back to 0 shows the change.
    w->openDialogKind(kind(0x03), 7);
    w->textList().firstRow = 5;
    w->setQuestCheckPending(0);
    w->setQuestButtonEnabled(9);
    w->setNpcId(1);
    w->setShown(WindowBase::kClosed, 1);
}

class OpenNpcServiceTest : public NpcServicesFixture {
protected:
    // The newest notice is at the front of the list, and the two readers below look at that one,
    // so they need a list that is not empty.
    std::size_t notices() const { return chatLog->centreNotices().size(); }
    std::string lastNotice() const { return chatLog->centreNotices().front().text; }
    platform::ColorRef lastNoticeColour() const { return chatLog->centreNotices().front().colour; }
    static std::string text(unsigned id) { return messageText(id); }
};

struct PageCase {
    std::int32_t type;
    std::int32_t npcNumber;
    std::uint32_t kind;
    std::int32_t pageState;
};

TEST_F(OpenNpcServiceTest, EachServiceTypeOpensItsPage) {
    // Service numbers with 10000 added open the same page as the plain number, as 10009 and 9 do.
    // Service 157 takes the lowered NPC number as its page state, so 9042 gives 5842. For service
    // 151 the raw number 12878 becomes 9678 and picks page 0x57, while a raw 9678 becomes 6478 and
    // gets the ordinary page 0x80.
    const PageCase cases[] = {
        {0, 5, kind(0x04), 0},      {1, 5, kind(0x07), 0},      {2, 5, kind(0x01), 0},
        {3, 5, kind(0x06), 0},      {4, 5, kind(0x03), 0},      {5, 5, kind(0x05), 0},
        {6, 5, kind(0x09), 0},      {7, 5, kind(0x02), 0},      {9, 5, kind(0x08), 0},
        {10009, 5, kind(0x08), 0},  {10, 5, kind(0x0C), 0},     {11, 5, kind(0x0B), 0},
        {10011, 5, kind(0x0B), 0},  {12, 5, kind(0x0A), 0},     {14, 5, kind(0x14), 0},
        {15, 5, kind(0x15), 0},     {16, 5, kind(0x16), 0},     {17, 5, kind(0x17), 0},
        {18, 5, kind(0x18), 0},     {19, 5, kind(0x19), 0},     {20, 5, kind(0x0D), 0},
        {169, 5, kind(0x0D), 0},    {21, 5, kind(0x0E), 0},     {22, 5, kind(0x0F), 0},
        {23, 5, kind(0x10), 0},     {24, 5, kind(0x11), 0},     {25, 5, kind(0x12), 0},
        {26, 5, kind(0x13), 0},     {27, 5, kind(0x41), 0},     {28, 5, kind(0x42), 0},
        {120, 5, kind(0x24), 0},    {121, 5, kind(0x27), 0},    {10121, 5, kind(0x27), 0},
        {122, 5, kind(0x21), 0},    {123, 5, kind(0x26), 0},    {124, 5, kind(0x23), 0},
        {125, 5, kind(0x25), 0},    {126, 5, kind(0x29), 0},    {10126, 5, kind(0x29), 0},
        {127, 5, kind(0x22), 0},    {10127, 5, kind(0x22), 0},  {129, 5, kind(0x28), 0},
        {130, 5, kind(0x2A), 0},    {10130, 5, kind(0x2A), 0},  {131, 5, kind(0x2B), 0},
        {10131, 5, kind(0x2B), 0},  {141, 5, kind(0x31), 0},    {142, 5, kind(0x32), 0},
        {143, 5, kind(0x33), 0},    {144, 5, kind(0x34), 0},    {145, 5, kind(0x51), 0},
        {146, 5, kind(0x52), 0},    {147, 5, kind(0x53), 0},    {148, 5, kind(0x54), 0},
        {149, 5, kind(0x55), 0},    {150, 5, kind(0x56), 0},    {151, 5, kind(0x80), 0},
        // The two NPCs are told by their lowered numbers.
        {151, 12878, kind(0x57), 0}, {151, 12981, kind(0x5A), 0}, {151, 9678, kind(0x80), 0},
        {151, 9781, kind(0x80), 0}, {152, 5, kind(0x58), 0},
        {155, 5, 0xffedfffeu, 0},
        {157, 42, kind(0x5B), 42},  {157, 9042, kind(0x5B), 5842}, {158, 5, kind(0x5C), 0},
        {159, 5, kind(0x71), 0},    {160, 5, kind(0x72), 0},    {161, 5, kind(0x73), 0},
        {162, 5, kind(0x74), 0},    {164, 5, kind(0x75), 0},    {188, 5, kind(0x81), 0},
        {190, 5, kind(0x91), 0},    {370, 5, kind(0x76), 0},    {371, 5, kind(0x77), 0},
        {372, 5, kind(0x78), 0},    {396, 5, kind(0x97), 0},    {397, 5, kind(0x96), 0},
        {398, 5, kind(0x95), 0},    {399, 5, kind(0x94), 0},    {902, 5, kind(0x92), 0},
        {903, 5, kind(0x93), 0},    {10007, 5, kind(0x02), 0},
    };
    const std::size_t noticesBefore = notices();
    for (const PageCase& c : cases) {
        SCOPED_TRACE("service " + std::to_string(c.type) + " npc " + std::to_string(c.npcNumber));
        dirty(npc);
        // A front request left from the round before would satisfy the check below, so the
        // requests are cleared before the call.
        manager->clearFrontRequests();
        openNpcService(c.type, c.npcNumber);
        EXPECT_EQ(npc->dialogKind(), c.kind);
        EXPECT_EQ(npc->pageState(), c.pageState);
        EXPECT_EQ(npc->subState(), 0);
        EXPECT_EQ(npc->textList().firstRow, 0);
        EXPECT_EQ(npc->questCheckPending(), 1);
        EXPECT_EQ(npc->questButtonEnabled(), 0);
        // NPC numbers from 9000 up are stored 3200 lower and smaller ones unchanged: 12981 becomes
        // 9781, and 5 stays 5.
        EXPECT_EQ(npc->npcId(), c.npcNumber >= 9000 ? c.npcNumber - 3200 : c.npcNumber);
        EXPECT_EQ(npc->openState(), WindowBase::kOpen);
        EXPECT_EQ(npc->frontRequest(), 1);
    }
    // A service type that fell through to the refusal would have posted a notice, so the unchanged
    // count covers the whole table at once.
    EXPECT_EQ(notices(), noticesBefore);
    EXPECT_TRUE(callsOf({"hostNpcType156", "hostClosePersonalShop"}).empty());
}

TEST_F(OpenNpcServiceTest, PageOfTheQuestOnlyNpcStaysClosedWithoutAQuestStep) {
    dirty(npc);
    // The window starts out closed through dirty, so it would have to be opened by this call to be
    // seen open. The page is still switched to 0x59.
    openNpcService(153, 77);
    EXPECT_EQ(npc->dialogKind(), kind(0x59));
    EXPECT_EQ(npc->npcTypeOfKind(), 602);
    // The page state is set all the same; only the showing is left out.
    EXPECT_EQ(npc->npcId(), 77);
    EXPECT_EQ(npc->questCheckPending(), 1);
    EXPECT_EQ(npc->textList().firstRow, 0);
    EXPECT_EQ(npc->openState(), WindowBase::kClosed);
    // The frames are run to rule out a slide that was started but not yet visible when the call
    // returned.
    settle();
    EXPECT_EQ(npc->visible(), 0);
}

TEST_F(OpenNpcServiceTest, UnknownServiceTypesPostTheRedNoticeAndLeaveTheWindowAlone) {
    // The list takes numbers next to known services, such as 13 and 163, the refused 8 with 10000
    // added, and the negative of 156, so neither the offset nor the sign may turn them into a
    // valid type.
    const std::int32_t unknown[] = {8, 13, 128, 163, 165, 166, 167, 168, 189, 400, 10008, -1, -156};
    ASSERT_FALSE(text(kUnknownServiceText).empty());
    for (std::int32_t type : unknown) {
        SCOPED_TRACE("service " + std::to_string(type));
        dirty(npc);
        // The text is the same in each round, so the notice is told apart by its time: after one
        // more tick, just a notice posted by this call can carry the current tick count.
        soft::advanceTicks(1);
        openNpcService(type, 5);
        ASSERT_EQ(chatLog->centreNotices().front().time, platform::tickCount());
        EXPECT_EQ(lastNotice(), text(kUnknownServiceText));
        EXPECT_EQ(lastNoticeColour(), 0x0000FFu);
        // The fingerprint from dirty must be intact, including NPC number 1: a refused service
        // does not even store the number 5 it was called with.
        EXPECT_EQ(npc->dialogKind(), kind(0x03));
        EXPECT_EQ(npc->pageState(), 7);
        EXPECT_EQ(npc->npcId(), 1);
        EXPECT_EQ(npc->openState(), WindowBase::kClosed);
    }
}

TEST_F(OpenNpcServiceTest, HighNpcNumbersAreLoweredAndTheTravelNpcIsKeptForTypeSevenOnly) {
    struct Case {
        std::int32_t type;
        std::int32_t number;
        std::uint16_t npcId;
        std::uint16_t travelNpc;
        std::int32_t travel;
    };
    // The rows build on each other, so their order matters. Service 7 keeps the lowered number as
    // the travel NPC, and travel is offered for 9645, 9659, 9706 and 9708 but not for 9707. The
    // row for service 2 stores 5800 as the NPC yet still finds 8999 kept from the row before. The
    // last row stores 9645 while 9659 and its offer remain.
    const Case cases[] = {
        {7, 12859, 9659, 9659, 1}, {7, 9659, 6459, 6459, 0}, {7, 9645, 6445, 6445, 0},
        {7, 12845, 9645, 9645, 1}, {7, 12906, 9706, 9706, 1}, {7, 12908, 9708, 9708, 1},
        {7, 12907, 9707, 9707, 0}, {7, 8999, 8999, 8999, 0},
        // Another page, and the type-7 page without its travel NPC: both leave the kept one.
        {2, 9000, 5800, 8999, 0},  {7, 12859, 9659, 9659, 1}, {10007, 12845, 9645, 9659, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("service " + std::to_string(c.type) + " npc " + std::to_string(c.number));
        // There is no call to dirty in this loop, because the kept travel NPC has to carry over
        // from one row to the next.
        openNpcService(c.type, c.number);
        EXPECT_EQ(npc->npcId(), c.npcId);
        EXPECT_EQ(npc->stepNumber(), c.travelNpc);
        EXPECT_EQ(npc->travelOffered(), c.travel);
    }
}

TEST_F(OpenNpcServiceTest, GuildListsFlagKeepsTheCurrentPageFor127And130Only) {
    // Bit 0x02 is the one that matters. With it set, services 127 and 130 still store the NPC
    // number and open the window, but on the page that was there before.
    records.setGuildListsFlags(0x02);
    for (std::int32_t type : {127, 130}) {
        SCOPED_TRACE("service " + std::to_string(type));
        // Service 2 puts page 0x01 in place as the page to be kept, and closing the window
        // afterwards lets the next call prove that it opens it again.
        openNpcService(2, 5);
        npc->setShown(WindowBase::kClosed, 1);
        openNpcService(type, 6);
        EXPECT_EQ(npc->dialogKind(), kind(0x01));
        EXPECT_EQ(npc->npcId(), 6);
        EXPECT_EQ(npc->openState(), WindowBase::kOpen);
    }
    // The variants with 10000 added pay no attention to the bit and open their own page while it
    // is still set.
    openNpcService(10127, 5);
    EXPECT_EQ(npc->dialogKind(), kind(0x22));
    openNpcService(10130, 5);
    EXPECT_EQ(npc->dialogKind(), kind(0x2A));
    // Other bits of the byte do not count.
    records.setGuildListsFlags(0xFD);
    openNpcService(127, 5);
    EXPECT_EQ(npc->dialogKind(), kind(0x22));
}

TEST_F(OpenNpcServiceTest, GuildServicesNeedTheGuildRight) {
    auto* storage = static_cast<StorageWindow*>(window(windowid::kStorageWindow));
    ASSERT_NE(storage, nullptr);
    ASSERT_FALSE(text(kNoGuildRightText).empty());
    // The guild right is bit 0x10. 0xEF sets the other seven bits and leaves that one out, and the
    // later 0x10 sets it alone, so no other bit can grant or block the service.
    records.setGuildFlags(0xEF);
    for (std::int32_t type : {132, 10132, 133, 10133}) {
        SCOPED_TRACE("service " + std::to_string(type));
        dirty(npc);
        // A new tick lets the time check below tell this round's notice from the one with the same
        // text posted in the round before.
        soft::advanceTicks(1);
        openNpcService(type, 5);
        ASSERT_EQ(chatLog->centreNotices().front().time, platform::tickCount());
        EXPECT_EQ(lastNotice(), text(kNoGuildRightText));
        EXPECT_EQ(lastNoticeColour(), 0x0000FFu);
        EXPECT_EQ(npc->dialogKind(), kind(0x03));
        EXPECT_EQ(npc->openState(), WindowBase::kClosed);
        EXPECT_EQ(storage->openState(), WindowBase::kClosed);
    }

    records.setGuildFlags(0x10);
    // With the right granted, both numbers open page 0x21, the page service 122 shows.
    for (std::int32_t type : {132, 10132}) {
        dirty(npc);
        openNpcService(type, 5);
        EXPECT_EQ(npc->dialogKind(), kind(0x21));
        EXPECT_EQ(npc->openState(), WindowBase::kOpen);
    }
    for (std::int32_t type : {133, 10133}) {
        SCOPED_TRACE("service " + std::to_string(type));
        dirty(npc);
        storage->setShown(WindowBase::kClosed, 1);
        // The storage page starts at 0 so that the 3 expected below must have been set by the
        // call.
        storage->setStoragePage(0);
        soft::advanceTicks(1);
        openNpcService(type, 5);
        // The tick has moved on since the last notice, so a front notice with an older time means
        // that none was posted in this round.
        EXPECT_NE(chatLog->centreNotices().front().time, platform::tickCount());
        EXPECT_EQ(storage->openState(), WindowBase::kOpen);
        EXPECT_EQ(storage->frontRequest(), 1);
        EXPECT_EQ(storage->storagePage(), 3);
        // The NPC window is shown on the page it had.
        EXPECT_EQ(npc->dialogKind(), kind(0x03));
        EXPECT_EQ(npc->pageState(), 7);
        EXPECT_EQ(npc->npcId(), 5);
        EXPECT_EQ(npc->openState(), WindowBase::kOpen);
    }
}

TEST_F(OpenNpcServiceTest, AnyServiceClosesTheGuildWindowsAndEmptiesTheNoticeEdit) {
    auto* leader = static_cast<GuildLeaderWindow*>(window(windowid::kGuildLeaderWindow));
    ASSERT_NE(leader, nullptr);
    ASSERT_TRUE(leader->noticeField().created());
    // The three types take different ways through the service: 2 opens a page, 8 is refused and
    // 156 is passed to the host. The guild windows have to close on each of them.
    for (std::int32_t type : {2, 8, 156}) {
        SCOPED_TRACE("service " + std::to_string(type));
        openAndSettle(windowid::kGuildLeaderWindow);
        openAndSettle(windowid::kGuildMemberWindow);
        leader->noticeField().setText("notice");
        // The caret is placed after the third letter, so a selection of 0 to 0 afterwards shows
        // that it was reset along with the text.
        leader->noticeField().setSelection(3, 3);
        openNpcService(type, 5);
        EXPECT_EQ(leader->frontRequest(), 0);
        EXPECT_EQ(window(windowid::kGuildMemberWindow)->frontRequest(), 0);
        // The buffer starts with a letter and the two positions below with -1, so the expected
        // empty text and zeros must have been written by the reads.
        char field[64] = "x";
        leader->noticeField().readText(field);
        EXPECT_STREQ(field, "");
        std::int32_t start = -1;
        std::int32_t end = -1;
        leader->noticeField().selection(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 0);
        settle();
        EXPECT_FALSE(isOpen(windowid::kGuildLeaderWindow));
        EXPECT_FALSE(isOpen(windowid::kGuildMemberWindow));
    }
}

TEST_F(OpenNpcServiceTest, VisibleShopPurchaseWindowIsClosedWithTheHostFirst) {
    // With the purchase window not yet opened, the service must leave out the closing call. This
    // is the baseline for the checks that follow.
    openNpcService(156, 5);
    EXPECT_EQ(callsButSounds(), (std::vector<std::string>{"hostNpcType156"}));
    openAndSettle(windowid::kShopPurchaseWindow);
    // No frames run between these calls, so the window opened above still counts as visible for
    // each one. The closing call must come first, even for the refused type 8.
    for (std::int32_t type : {156, 2, 8}) {
        recorder.clear();
        openNpcService(type, 5);
        const std::vector<std::string> calls = callsButSounds();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), "hostClosePersonalShop 1");
    }
    recorder.clear();
    openNpcService(156, 5);
    EXPECT_EQ(callsButSounds(),
              (std::vector<std::string>{"hostClosePersonalShop 1", "hostNpcType156"}));
}

TEST_F(OpenNpcServiceTest, HostTypeRankingAndGroupListLeaveTheNpcWindowAlone) {
    dirty(npc);
    openNpcService(156, 5);
    EXPECT_EQ(callsButSounds(), (std::vector<std::string>{"hostNpcType156"}));
    EXPECT_EQ(npc->openState(), WindowBase::kClosed);
    EXPECT_EQ(npc->dialogKind(), kind(0x03));

    struct Case {
        std::int32_t type;
        std::uint32_t opened;
    };
    for (const Case c :
         {Case{187, windowid::kRankingWindow}, Case{373, windowid::kGroupListWindow}}) {
        SCOPED_TRACE("service " + std::to_string(c.type));
        // The inventory may still be open from the round before. Its front request is then set by
        // hand, so that the drop to 0 can be traced to the service.
        if (!isOpen(windowid::kInventoryWindow)) openAndSettle(windowid::kInventoryWindow);
        window(windowid::kInventoryWindow)->setFrontRequest(1);
        dirty(npc);
        recorder.clear();
        openNpcService(c.type, 5);
        EXPECT_EQ(window(windowid::kInventoryWindow)->frontRequest(), 0);
        EXPECT_TRUE(isOpen(c.opened));
        EXPECT_EQ(npc->openState(), WindowBase::kClosed);
        EXPECT_EQ(npc->dialogKind(), kind(0x03));
        // The NPC number stays at 1, so these services leave the stored NPC alone as well as the
        // page and the open state.
        EXPECT_EQ(npc->npcId(), 1);
        EXPECT_TRUE(callsButSounds().empty());
        // The opened window is closed at once so that it does not carry over into the next round.
        window(c.opened)->setShown(WindowBase::kClosed, 1);
    }
}

TEST_F(OpenNpcServiceTest, NoticePageMinimisesTheGameWindowOnlyWhenItsStateWordIsZero) {
    dirty(npc);
    // The value -1 stands for no show command so far, which makes the later comparison with the
    // minimise command meaningful.
    ASSERT_EQ(soft::lastShowCommand(host.mainWindow()), -1);
    host.setWindowState(1);
    // The left button is marked as held before both calls, because the service must release it
    // whether or not the game window is minimised.
    inputState().leftDown = 1;
    openNpcService(154, 5);
    EXPECT_EQ(soft::lastShowCommand(host.mainWindow()), -1);
    EXPECT_EQ(inputState().leftDown, 0);

    // A state word of 0 is the case that minimises. The NPC window still keeps its page and stays
    // closed.
    host.setWindowState(0);
    inputState().leftDown = 1;
    openNpcService(154, 5);
    EXPECT_EQ(soft::lastShowCommand(host.mainWindow()), platform::kSwMinimize);
    EXPECT_EQ(inputState().leftDown, 0);
    EXPECT_EQ(npc->openState(), WindowBase::kClosed);
    EXPECT_EQ(npc->dialogKind(), kind(0x03));
    EXPECT_TRUE(callsButSounds().empty());
}

TEST_F(OpenNpcServiceTest, BeforeInitNothingHappens) {
    // The interface slots can still be called after the shutdown, and the calls must end without
    // reaching the host. Both a known and an unknown service are tried, so neither the page nor
    // the notice path may run.
    mi.shutdown(0);
    openNpcService(2, 5);
    openNpcService(8, 5);
    callSlot("closeNpcWindows", 0);
    callSlot("leaveGame", 1);
    callSlot("openShop", 1, 0);
    callSlot("closeShops");
    EXPECT_TRUE(callsButSounds().empty());
    // The module is started again before the test ends, which also shows that init succeeds, with
    // 0 as its result, after a shutdown.
    ASSERT_EQ(mi.init(&host), 0);
}

}  // namespace
}  // namespace tolvaren::test
