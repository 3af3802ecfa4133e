// Through the reference host: an item the combination grid holds in the bag is not there for a
// request whose items the host takes. The keypad opened from a lock does not send the lock's
// slot once the lock lies in the grid, NPC requests that take bag items do not count a stack
// the grid holds, and the NPC journey and travel checks do not count a token the grid holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/HostSession.h"
#include "platform/VirtualKeys.h"
#include "support/SessionFixture.h"
#include "tests/combination/CombinationPlaces.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using namespace combination;

constexpr int kRecipeTool = 357;
constexpr int kToolSlot = 20;
constexpr int kBagLock = 2806;
constexpr int kLockSlot = 21;
constexpr int kGridItemSlot = 22;


constexpr std::uint16_t kScene = 0x29EA;

// The keypad, centred on the screen at (251, 251): four keys and OK.
constexpr int kKeypadX = 251;
constexpr int kKeypadY = 251;
constexpr Point kKeys[] = {{kKeypadX + 56, kKeypadY + 89}, {kKeypadX + 87, kKeypadY + 89},
                           {kKeypadX + 118, kKeypadY + 89}, {kKeypadX + 56, kKeypadY + 115}};
constexpr Point kOk{kKeypadX + 177 + 24, kKeypadY + 172 + 9};

// The NPC dialogue at (543, 43) and its request button.
constexpr Point kNpcRequest{543 + 82 + 34, 43 + 164 + 11};


class HeldSlotsHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(70);
        player().setMoney(1000000);
        player().setClassCode(101);
        player().setItemAt(kToolSlot, kRecipeTool, 0, 1);
    }
    void showBagAndGrid() {
        loadItems();
        session.frames(2);
        tap(pf::kVkTab);
        session.frames(25);
        rightClick(bagCell(kToolSlot));
        session.frames(25);
        ASSERT_NE(pixel(kGridInside), kScene);
    }
    // The bag slot dragged onto the first grid cell; a stack is asked for its amount.
    void intoGrid(int slot, bool stack) {
        drag(bagCell(slot), gridCell(0));
        session.frames(1);
        if (!stack) return;
        typeChars("1");
        click(kAmountOk);
    }
    void typeDigitsAndOk() {
        for (const Point& key : kKeys) click(key);
        click(kOk);
    }
};

TEST_F(HeldSlotsHostTest, TheKeypadDoesNotSendALockTheGridHolds) {
    player().setItemAt(kLockSlot, kBagLock, 0, 1);
    struct Case {
        const char* what;
        bool lockInGrid;
        std::size_t sent;
    };
    const Case kCases[] = {{"lock in the bag", false, 1u}, {"lock in the grid", true, 0u}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(showBagAndGrid());
        rightClick(bagCell(kLockSlot));
        session.frames(25);
        if (c.lockInGrid) intoGrid(kLockSlot, false);
        session.recorder().clear();
        typeDigitsAndOk();  // the new password
        typeDigitsAndOk();  // and again
        EXPECT_EQ(session.recorder().countOf("hostSecondPasswordItem3"), c.sent);
        callNumbers("leaveGame", {1});
        session.frames(30);
    }
}

struct Held {
    int itemId;
    std::int32_t amount;
};
struct NpcCase {
    const char* what;
    std::int32_t service;
    std::vector<Held> items;  // the last one goes into the grid
    const char* request;
    bool inGrid;
};

// Recipe C after its worn weapon takes 25 of item 2680 from one slot.
const std::vector<Held> kRecipeC{{1808, 1}, {1809, 1}, {674, 1}, {1946, 1}, {506, 1},
                                 {821, 1},  {1613, 1}, {1950, 1}, {2680, 25}};
// The collector takes his set of seven.
const std::vector<Held> kCollectorSet{{674, 1}, {169, 1}, {137, 1}, {382, 1}, {368, 1}, {254, 1}, {989, 2}};

class HeldStackHostTest : public HeldSlotsHostTest, public ::testing::WithParamInterface<NpcCase> {};

TEST_P(HeldStackHostTest, NpcRequestsDoNotCountAStackTheGridHolds) {
    const NpcCase& c = GetParam();
    player().setItemAt(5, 1635, 0, 1);  // recipe C's weapon for class 101
    int slot = kGridItemSlot;
    player().setItemAt(slot++, static_cast<std::uint16_t>(c.items.back().itemId), 0, c.items.back().amount);
    for (std::size_t i = 0; i + 1 < c.items.size(); ++i)
        player().setItemAt(slot++, static_cast<std::uint16_t>(c.items[i].itemId), 0, c.items[i].amount);
    ASSERT_NO_FATAL_FAILURE(showBagAndGrid());
    if (c.inGrid) intoGrid(kGridItemSlot, c.items.back().amount > 1);
    tap(pf::kVkTab);  // the bag goes; the grid stays with what it holds
    session.frames(25);
    callNumbers("openNpcService", {c.service, 4321});
    session.frames(25);
    session.recorder().clear();
    click(kNpcRequest);
    session.frames(1);
    EXPECT_EQ(session.recorder().countOf(c.request), c.inGrid ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HeldStackHostTest,
    ::testing::Values(NpcCase{"recipeChoiceAllInTheBag", 150, kRecipeC, "hostNpcRecipeChoice", false},
                      NpcCase{"recipeChoiceStackInTheGrid", 150, kRecipeC, "hostNpcRecipeChoice", true},
                      NpcCase{"requiredItemsAllInTheBag", 23, kCollectorSet, "hostChooseOption", false},
                      NpcCase{"requiredItemsStackInTheGrid", 23, kCollectorSet, "hostChooseOption", true}),
    [](const ::testing::TestParamInfo<NpcCase>& info) { return std::string(info.param.what); });

// The NPC travel checks: the herbalist's journey of the far zone takes four tokens and the
// quartermaster's travel window the ticket. None of them stacks, so each lies in a slot of its
// own, one piece each.
struct TravelCase {
    const char* what;
    std::int32_t service;
    std::int32_t npc;
    std::vector<int> items;  // the first goes into the grid
    std::vector<Point> clicks;
    const char* sent;  // the host call once allowed
    bool inGrid;
    bool redNotice;  // what a refusal shows instead
};

// The case's name, not its bytes, in the test's listing.
void PrintTo(const TravelCase& c, std::ostream* os) { *os << c.what; }

constexpr int kNpcX = 543;
constexpr int kNpcY = 43;
// The herbalist's Talk, then Yes of the journey's question.
const std::vector<Point> kJourneyClicks{{kNpcX + 125 + 34, kNpcY + 50 + 11}, {kNpcX + 46 + 24, kNpcY + 187 + 9}};
// The quartermaster's Travel, then OK of the travel window at (8, 43).
const std::vector<Point> kTravelClicks{{kNpcX + 82 + 34, kNpcY + 141 + 11}, {8 + 100, 43 + 337}};
const std::vector<int> kJourneyTokens{2964, 2965, 2966, 1624};
const std::vector<int> kTicket{1624};

class HeldTokenHostTest : public HeldSlotsHostTest, public ::testing::WithParamInterface<TravelCase> {
protected:
    int redNoticePixels() {
        return countPixels(200, 420, 600, 470, [](std::uint16_t p) { return p == 0xF800; });
    }
};

TEST_P(HeldTokenHostTest, NpcTravelDoesNotCountATokenTheGridHolds) {
    const TravelCase& c = GetParam();
    // The far zone, where the herbalist offers the journey and the travel window its one entry.
    player().setWorldX(100);
    player().setWorldZ(97000);
    int slot = kGridItemSlot;
    for (int id : c.items) player().setItemAt(slot++, static_cast<std::uint16_t>(id), 0, 1);
    ASSERT_NO_FATAL_FAILURE(showBagAndGrid());
    if (c.inGrid) intoGrid(kGridItemSlot, false);
    tap(pf::kVkTab);  // the bag goes; the grid stays with what it holds
    session.frames(25);
    callNumbers("openNpcService", {c.service, c.npc});
    session.frames(25);
    const int noticeBefore = redNoticePixels();
    ASSERT_GE(noticeBefore, 0) << "back buffer not locked";
    session.recorder().clear();
    for (const Point& p : c.clicks) {
        click(p);
        session.frames(30);
    }
    const bool allowed = !c.inGrid;
    EXPECT_EQ(callsOf("hostNpcTravel"), allowed ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    if (c.redNotice) EXPECT_GT(redNoticePixels(), noticeBefore + 20);
    else EXPECT_EQ(redNoticePixels(), noticeBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Travel, HeldTokenHostTest,
    ::testing::Values(
        TravelCase{"journeyAllInTheBag", 164, 4321, kJourneyTokens, kJourneyClicks, "hostNpcTravel 8", false, false},
        TravelCase{"journeyTokenInTheGrid", 164, 4321, kJourneyTokens, kJourneyClicks, "hostNpcTravel 8", true, true},
        TravelCase{"ticketInTheBag", 145, 4321, kTicket, kTravelClicks, "hostNpcTravel 4", false, false},
        TravelCase{"ticketInTheGrid", 145, 4321, kTicket, kTravelClicks, "hostNpcTravel 4", true, false}),
    [](const ::testing::TestParamInfo<TravelCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tolvaren::host
