// The random player's checks themselves: each host call that takes an item from a slot the
// host's records hold empty, or more than the slot holds, or that answers a window no longer
// there, breaks its rule; the same calls made as a player makes them break none. The calls
// are handed to the checks as the recorder hands them over, on a module in a known state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostSession.h"
#include "randomplay/PlaySession.h"
#include "randomplay/RandomPlay.h"
#include "randomplay/StockedGame.h"

namespace tolvaren::test {
namespace {

using host::RecordedArg;
using host::RecordedCall;

RecordedArg integer(std::int64_t v) {
    RecordedArg a;
    a.value = v;
    return a;
}

RecordedCall callOf(const char* name, std::vector<std::int64_t> args) {
    RecordedCall c;
    c.name = name;
    for (std::int64_t v : args) c.args.push_back(integer(v));
    return c;
}

// A deposit of amount from the bag's entry-th non-empty cell, the list counted as count.
RecordedCall deposit(int count, int entry, std::int32_t amount) {
    std::string block(404, '\0');
    block[0] = 1;
    block[2] = static_cast<char>(count);
    for (int i = 0; i < 4; ++i) block[4 + 8 * entry + 4 + i] = static_cast<char>((amount >> (8 * i)) & 0xFF);
    RecordedCall c;
    c.name = "hostStorageItemRequest";
    RecordedArg a;
    a.kind = RecordedArg::kBytes;
    a.text = block;
    c.args.push_back(a);
    return c;
}

// The stocked game with bag cell 17 emptied and five potions (386 stacks) in cell 20.
std::vector<std::string> setup() {
    std::vector<std::string> lines = StockedGame::lines(7);
    lines.insert(lines.end(), {"item player 17 0 0", "item player 20 386 5", "call loadPlayerItems 0", "frame 2"});
    return lines;
}

// The smith's shop open, and the storage with it, as their NPC pages open them.
const std::vector<std::string> kShopOpen = {"call openNpcService 2 4321", "frame 25", "click left 659 195", "frame 25"};
const std::vector<std::string> kStorageOpen = {"call openNpcService 121 4321", "frame 25", "click left 659 218",
                                               "frame 25"};

struct Case {
    const char* what;
    std::vector<std::string> before;
    RecordedCall call;
    const char* rule;   // empty: none broken
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class PlayChecksTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlayChecksTest, TheCallBreaksItsRuleOrNone) {
    const Case& c = GetParam();
    PlaySession play(RandomPlay::account(90000), PlayChecks::PassOver::kNothing);
    std::string error;
    ASSERT_TRUE(play.start(setup(), &error)) << error;
    play.run(PlayStep{c.before});
    ASSERT_FALSE(play.checks().violation().has_value()) << play.checks().violation()->message;
    play.checks().onCall(c.call);
    if (c.rule[0] == '\0') {
        EXPECT_FALSE(play.checks().violation().has_value()) << play.checks().violation()->message;
    } else {
        ASSERT_TRUE(play.checks().violation().has_value());
        EXPECT_EQ(play.checks().violation()->rule, c.rule) << play.checks().violation()->message;
        EXPECT_EQ(play.checks().violation()->subject, c.call.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PlayChecksTest,
    ::testing::Values(
        Case{"a move from an empty cell", {"frame 1"}, callOf("hostMoveItem", {0, 17, 0, 21}), "empty source"},
        Case{"a move of a full cell", {"frame 1"}, callOf("hostMoveItem", {0, 20, 0, 21}), ""},
        Case{"more of a stack than it holds", {"frame 1"}, callOf("hostMoveItemAmount", {0, 20, 0, 30, 9}),
             "more than held"},
        Case{"all of a stack", {"frame 1"}, callOf("hostMoveItemAmount", {0, 20, 0, 30, 5}), ""},
        Case{"a sale with the shop closed", {"frame 1"}, callOf("hostSellItem", {20, 1}), "answer after owner"},
        Case{"a sale in the open shop", kShopOpen, callOf("hostSellItem", {20, 1}), ""},
        Case{"a sale of an empty cell in the open shop", kShopOpen, callOf("hostSellItem", {17, 1}), "empty source"},
        Case{"an offer with no trade", {"frame 1"}, callOf("hostOfferTradeAmount", {20, 100, 2}), "answer after owner"},
        Case{"a deposit counted on another bag", kStorageOpen, deposit(12, 3, 1), "empty source"},
        Case{"a deposit of the bag's first cell", kStorageOpen, deposit(49, 0, 1), ""},
        Case{"a move into an empty cell", {"frame 1"}, callOf("hostMoveItem", {0, 20, 0, 17}), ""}));

// A button's click with no press for many frames before it: something clicked by itself.
TEST(PlayChecksClicks, AClickLongAfterTheLastInputBreaksItsRule) {
    PlaySession play(RandomPlay::account(90001), PlayChecks::PassOver::kNothing);
    std::string error;
    ASSERT_TRUE(play.start(setup(), &error)) << error;
    play.run(PlayStep{{"move 400 300", "press left 400 300", "frame 1", "release left 400 300"}});
    play.checks().onCall(callOf("hostPlaySound", {2, 9}));
    play.checks().afterFrame();
    EXPECT_FALSE(play.checks().violation().has_value()) << "a click just after a press is the press's";
    play.run(PlayStep{{"frame 10"}});
    play.checks().onCall(callOf("hostPlaySound", {2, 9}));
    play.checks().afterFrame();
    ASSERT_TRUE(play.checks().violation().has_value());
    EXPECT_EQ(play.checks().violation()->rule, "click without press");
}

// The machinery end to end: a rule planted for the test (any sale of the smith's) is broken
// somewhere in a seed's sequence; the shrink brings the sequence down to the steps of a sale,
// and tolvaren-host fails on the script it writes.
TEST(RandomPlayShrink, APlantedRuleShrinksToAScriptTheHostFailsOn) {
    RandomPlay::Options options;
    options.forbidden = "hostSellItem";
    options.passOver = PlayChecks::PassOver::kKnownFaults;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        RandomPlay::Options quick = options;
        quick.shrink = false;
        const RandomPlay::Result found = RandomPlay::play(seed, quick);
        if (!found.violation || found.violation->rule != "forbidden call") continue;
        const RandomPlay::Result r = RandomPlay::play(seed, options);
        ASSERT_TRUE(r.violation.has_value());
        EXPECT_EQ(r.violation->rule, "forbidden call");
        EXPECT_LT(r.shrunkSteps, 20u) << r.script;
        EXPECT_LT(r.shrunkSteps, found.steps);
        EXPECT_NE(r.script.find("expect nocall hostSellItem"), std::string::npos) << r.script;
        EXPECT_EQ(r.hostStatus, 1) << r.script;
        return;
    }
    FAIL() << "no seed of 1..40 sells anything";
}

}  // namespace
}  // namespace tolvaren::test
