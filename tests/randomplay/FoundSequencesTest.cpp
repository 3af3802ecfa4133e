// Sequences the random player found breaking a rule, as they were shrunk, each replayed on
// the stocked game of its seed: none breaks a rule any more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "randomplay/RandomPlay.h"
#include "randomplay/StockedGame.h"

namespace tolvaren::test {
namespace {

struct Found {
    const char* what;
    std::uint64_t seed;
    std::vector<std::string> lines;
};

void PrintTo(const Found& f, std::ostream* os) { *os << f.what; }

class FoundSequencesTest : public ::testing::TestWithParam<Found> {};

TEST_P(FoundSequencesTest, BreaksNoRule) {
    const Found& f = GetParam();
    std::vector<PlayStep> steps;
    for (const std::string& line : f.lines) steps.push_back(PlayStep{{line}});
    RandomPlay::Options options;
    options.passOver = PlayChecks::PassOver::kNothing;
    const std::optional<PlayViolation> v = RandomPlay::replay(f.seed, StockedGame::lines(f.seed), steps, options);
    EXPECT_FALSE(v.has_value()) << v->rule << " (" << v->subject << "): " << v->message;
}

INSTANTIATE_TEST_SUITE_P(
    Shrunk, FoundSequencesTest,
    ::testing::Values(
        // The button held on a line of the NPC's page; the host turns to the NPC again, which
        // puts another page up; the mouse goes on: the dialogue stays where it stands.
        Found{"a press on a page the host replaces drags nothing",
              101204,
              {"call openNpcService 6 4321", "frame 25", "move 661 330", "press left 661 330", "frame 1",
               "move 520 566", "call openNpcService 5 4321", "frame 25", "move 0 54", "frame 1", "release left 0 54",
               "frame 61", "expect windows settled"}},
        // The guide's Close held; the host opens the notice page, which takes the mouse and
        // lets the button go: Close does not click.
        Found{"a button held as the notice page opens does not click",
              1200687,
              {"click left 191 239", "key Ctrl down", "key H down", "frame 1", "frame 2", "frame 1", "frame 1",
               "frame 1", "frame 1", "frame 1", "frame 2", "click left 572 393", "type \"hello\"", "move 57 152",
               "frame 1", "press left 57 152", "frame 1", "move 178 176", "frame 1", "release left 178 176",
               "move 303 402", "frame 1", "press left 303 402", "frame 1", "frame 1", "frame 1",
               "call openNpcService 154 4321", "frame 12"}}));

}  // namespace
}  // namespace tolvaren::test
