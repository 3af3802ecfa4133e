// One seed of random play: the stocked game, the random player's steps until a rule breaks
// or the sequence ends, then the ending; a broken rule is shrunk to the shortest script found
// and written out as a script the reference host replays (tolvaren-host --script), which then
// fails on the same fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "randomplay/PlayChecks.h"
#include "randomplay/PlaySession.h"

namespace tolvaren::test {

class RandomPlay {
public:
    struct Result {
        std::uint64_t seed = 0;
        long frames = 0;
        std::size_t steps = 0;
        std::size_t hostCalls = 0;
        std::optional<PlayViolation> violation;
        // The known faults seen and passed over, the first of each.
        std::vector<PlayViolation> passedOver;
        // The shrunk script and the runs the shrink took; empty while nothing broke.
        std::string script;
        std::size_t shrinkRuns = 0;
        std::size_t shrunkSteps = 0;
        std::string scriptPath;
        // tolvaren-host's exit status on the script (1: it fails there too), -1 when not run.
        int hostStatus = -1;
    };

    struct Options {
        // How many steps the player takes before the ending.
        std::size_t steps = 300;
        bool shrink = true;
        // The time a shrink may take; cut short, it still ends with a script that breaks the rule.
        double shrinkSeconds = 60;
        // The known faults noted and passed over, to look for others behind them.
        PlayChecks::PassOver passOver = PlayChecks::PassOver::kNothing;
        // A host function a test forbids, to see the shrink and the replay at work.
        std::string forbidden;
    };
    static Result play(std::uint64_t seed, const Options& options);
    // The account whose settings file a seed's runs use, so that parallel runs never share one.
    static std::string account(std::uint64_t seed);
    // A run of setup and steps in a fresh module; the first rule broken.
    static std::optional<PlayViolation> replay(std::uint64_t seed, const std::vector<std::string>& setup,
                                               const std::vector<PlayStep>& steps, const Options& options);
    // The whole script: the header, the setup and the steps, with the lines that show the
    // violation to the reference host around its step.
    static std::string script(std::uint64_t seed, const std::vector<std::string>& setup,
                              const std::vector<PlayStep>& steps, const PlayViolation& v);
};

}  // namespace tolvaren::test
