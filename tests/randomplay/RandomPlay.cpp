/*
 * Plays one seed from start to finish: the player's steps run in a live session, and if a rule
 * breaks, the recorded steps are shrunk, written as a script and handed to the tolvaren-host
 * program. play() leads. It records each step before running it, so the recorded list can be run
 * again without the player, and the shrinker does that through replay() for each candidate list.
 * script() turns the shrunk list and its violation into text. Setup lines and account name both
 * derive from the seed, so play, replays and host run start alike.
 */
#include "randomplay/RandomPlay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>

#include "host/HostSession.h"
#include "randomplay/RandomPlayer.h"
#include "randomplay/StepShrinker.h"
#include "randomplay/StockedGame.h"

namespace tolvaren::test {

namespace {

// The runs a shrink may take: enough for sequences of hundreds of steps.
constexpr std::size_t kShrinkRuns = 600;

std::string folder() { return std::string(TOLVAREN_BINARY_DIR) + "/randomplay"; }

}  // namespace

// Seed 42 gives "rp42", the name the script header, the command line and the settings file path
// are all built from.
std::string RandomPlay::account(std::uint64_t seed) { return "rp" + std::to_string(seed); }

// Nothing carries over from one replay to the next, as each builds its own PlaySession. A setup
// that fails comes back as a violation of the rule "unrunnable", so the caller gets a result and
// not an exception; an empty result means that all steps ran and no rule broke.
std::optional<PlayViolation> RandomPlay::replay(std::uint64_t seed, const std::vector<std::string>& setup,
                                                const std::vector<PlayStep>& steps, const Options& options) {
    PlaySession play(account(seed), options.passOver, options.forbidden);
    std::string error;
    if (!play.start(setup, &error)) {
        PlayViolation v;
        v.rule = "unrunnable";
        v.subject = "setup";
        v.message = error;
        return v;
    }
    for (const PlayStep& step : steps) {
        play.run(step);
        if (play.checks().violation()) break;
    }
    return play.checks().violation();
}

// v.step is an index into steps, counted from 0, so v must come from a run of this same list; with
// an index from a longer list the before and after lines would land at the wrong step or be left
// out.
std::string RandomPlay::script(std::uint64_t seed, const std::vector<std::string>& setup,
                               const std::vector<PlayStep>& steps, const PlayViolation& v) {
    std::string out = "# Random play, seed " + std::to_string(seed) + ", shrunk to " + std::to_string(steps.size()) +
                      " steps: " + v.rule + " (" + v.subject + ")\n# " + v.message + "\n";
    out += "# Replay with the test build of the module, no settings file of the account in the game folder:\n";
    out += "#   tolvaren-host --module build/module/libtolvaren_test_module.so --account " + account(seed) +
           " --script FILE\n";
    for (const std::string& line : setup) out += line + "\n";
    out += "# The steps.\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i == v.step) {
            out += "# The step that breaks the rule.\n";
            for (const std::string& line : v.before) out += line + "\n";
        }
        for (const std::string& line : steps[i].lines) out += line + "\n";
        if (i == v.step) {
            for (const std::string& line : v.after) out += line + "\n";
        }
    }
    return out;
}

RandomPlay::Result RandomPlay::play(std::uint64_t seed, const Options& options) {
    Result result;
    result.seed = seed;
    const std::vector<std::string> setup = StockedGame::lines(seed);
    std::vector<PlayStep> steps;
    {
        // The inner block ends this session before the shrink begins, because the replays open
        // sessions on the same account.
        PlaySession session(account(seed), options.passOver, options.forbidden);
        std::string error;
        if (!session.start(setup, &error)) {
            PlayViolation v;
            v.rule = "unrunnable";
            v.subject = "setup";
            v.message = error;
            result.violation = v;
            return result;
        }
        RandomPlayer player(seed);
        const bool trace = std::getenv("TOLVAREN_RANDOMPLAY_TRACE") != nullptr;
        // The violation is tested before each new step, so the step that broke the rule stays the
        // last one in the list.
        for (std::size_t i = 0; i < options.steps && !session.checks().violation(); ++i) {
            steps.push_back(player.next(session));
            if (trace) {
                for (const std::string& line : steps.back().lines) std::printf("  [%zu] %s\n", i, line.c_str());
            }
            session.run(steps.back());
        }
        // The ending steps join the same list, so a rule broken there is shrunk and replayed like
        // any other.
        PlayStep step;
        while (!session.checks().violation() && player.nextEnding(session, &step)) {
            steps.push_back(step);
            session.run(step);
        }
        if (const char* logs = std::getenv("TOLVAREN_RANDOMPLAY_LOG")) {
            std::string ignored;
            session.host().writeLog(std::string(logs) + "/seed-" + std::to_string(seed) + "-calls.txt", &ignored);
        }
        result.frames = session.checks().frames();
        result.steps = steps.size();
        result.hostCalls = session.checks().calls();
        result.violation = session.checks().violation();
        result.passedOver = session.checks().passedOver();
    }
    if (!result.violation || !options.shrink) return result;

    PlayViolation target = *result.violation;
    // Every candidate list runs with the same seed, setup and options as the play, so a fault
    // passed over there is passed over here too.
    StepShrinker shrinker([&](const std::vector<PlayStep>& s) { return replay(seed, setup, s, options); }, kShrinkRuns,
                          options.shrinkSeconds);
    // target goes in as the violation to look for and is what gets reported afterwards, with its
    // step used as an index into the shrunk list.
    const std::vector<PlayStep> shrunk = shrinker.shrink(steps, &target);
    result.shrinkRuns = shrinker.runs();
    result.shrunkSteps = shrunk.size();
    result.violation = target;
    result.script = script(seed, setup, shrunk, target);

    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    result.scriptPath = folder() + "/seed-" + std::to_string(seed) + ".script";
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the host reads it.
    std::ofstream(result.scriptPath, std::ios::binary | std::ios::trunc) << result.script;
    // The reference host itself replays it, as a developer would.
    const std::string program = std::string(TOLVAREN_BINARY_DIR) + "/host/tolvaren-host";
    if (std::filesystem::exists(program, ec)) {
        const std::string command = program + " --module " + TOLVAREN_TEST_MODULE_PATH + " --game " +
                                    TOLVAREN_ASSET_DIR + " --account " + account(seed) + " --script " +
                                    result.scriptPath + " >" + result.scriptPath + ".out 2>&1";
        // The script expects no settings file of the account; a leftover one could make the host
        // start from another state than the replays did.
        std::filesystem::remove(std::filesystem::path(TOLVAREN_ASSET_DIR) / "qe" / (account(seed) + ".tqd"), ec);
        const int status = std::system(command.c_str());
        // A wait status is not an exit code: on Linux an exit with 1 arrives as 256, which
        // WEXITSTATUS turns back into 1. A failed launch or an end by signal gives -1.
        result.hostStatus = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::filesystem::remove(std::filesystem::path(TOLVAREN_ASSET_DIR) / "qe" / (account(seed) + ".tqd"), ec);
    }
    return result;
}

}  // namespace tolvaren::test
