// The random player in CI: a fixed set of seeds, each a sequence of 300 steps and the ending
// through the reference host, every rule checked at every host call and after every frame. A
// seed that breaks a rule prints the script it shrinks to, and tolvaren-host must fail on that
// script too. The test leg plays kGroups groups of kSeedsPerGroup seeds, the sanitizer leg
// more groups of other seeds.
//
// Longer hunts: TOLVAREN_RANDOMPLAY_SEEDS=FIRST:COUNT build/tests/test_randomplay
// --gtest_filter=RandomPlay.Hunt plays any number of seeds (TOLVAREN_RANDOMPLAY_STEPS steps
// each; TOLVAREN_RANDOMPLAY_PASS_KNOWN=1 looks past every known fault, TOLVAREN_RANDOMPLAY_STRICT=1
// past none, even those still open; TOLVAREN_RANDOMPLAY_NOSHRINK=1 only names the broken rule).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "randomplay/KnownFaults.h"
#include "randomplay/RandomPlay.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RANDOMPLAY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(RANDOMPLAY_SANITIZED)
#define RANDOMPLAY_SANITIZED 1
#endif

namespace tolvaren::test {
namespace {

#if defined(RANDOMPLAY_SANITIZED)
constexpr int kGroups = 24;
constexpr std::uint64_t kFirstSeed = 10001;
#else
constexpr int kGroups = 16;
constexpr std::uint64_t kFirstSeed = 1;
#endif
constexpr int kSeedsPerGroup = 4;
constexpr std::size_t kSteps = 300;

std::size_t stepsPerSequence() {
    const char* v = std::getenv("TOLVAREN_RANDOMPLAY_STEPS");
    const long n = v != nullptr ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 ? static_cast<std::size_t>(n) : kSteps;
}

std::string describe(const RandomPlay::Result& r) {
    char head[160];
    std::snprintf(head, sizeof head, "seed %llu: %zu steps, %ld frames, %zu host calls",
                  static_cast<unsigned long long>(r.seed), r.steps, r.frames, r.hostCalls);
    std::string out = head;
    for (const PlayViolation& k : r.passedOver) {
        const char* fault = KnownFaults::of(k);
        out += "\n  passed over at step " + std::to_string(k.step) + " (" + (fault != nullptr ? fault : "its doing") +
               "): " + k.rule + ": " + k.message;
    }
    if (!r.violation) return out + "\n  no rule broken";
    out += "\n  broke \"" + r.violation->rule + "\" (" + r.violation->subject + ") at step " +
           std::to_string(r.violation->step) + ": " + r.violation->message;
    if (!r.script.empty()) {
        out += "\n  shrunk in " + std::to_string(r.shrinkRuns) + " runs to " + std::to_string(r.shrunkSteps) +
               " steps, written to " + r.scriptPath + "; tolvaren-host exits " + std::to_string(r.hostStatus) +
               " on it:\n" + r.script;
    }
    return out;
}

class RandomPlaySeeds : public ::testing::TestWithParam<int> {};

// The seeds of the group, each strict but for the known faults still open in this tree.
TEST_P(RandomPlaySeeds, BreakNoRule) {
    RandomPlay::Options options;
    options.steps = stepsPerSequence();
    options.passOver = std::getenv("TOLVAREN_RANDOMPLAY_STRICT") != nullptr ? PlayChecks::PassOver::kNothing
                                                                            : PlayChecks::PassOver::kOpenFaults;
    long frames = 0;
    for (int i = 0; i < kSeedsPerGroup; ++i) {
        const std::uint64_t seed = kFirstSeed + static_cast<std::uint64_t>(GetParam() * kSeedsPerGroup + i);
        const RandomPlay::Result r = RandomPlay::play(seed, options);
        const std::string text = describe(r);
        std::printf("%s\n", text.c_str());
        frames += r.frames;
        EXPECT_FALSE(r.violation.has_value()) << text;
        if (r.violation) {
            // What the player printed must show the fault to the reference host as well.
            EXPECT_EQ(r.hostStatus, 1) << "tolvaren-host does not fail on " << r.scriptPath;
            // One shrink a group keeps it within its test's time; the other seeds only name theirs.
            options.shrink = false;
        }
    }
    std::printf("group %d: %d sequences, %ld frames\n", GetParam(), kSeedsPerGroup, frames);
}

INSTANTIATE_TEST_SUITE_P(Groups, RandomPlaySeeds, ::testing::Range(0, kGroups));

TEST(RandomPlay, Hunt) {
    const char* v = std::getenv("TOLVAREN_RANDOMPLAY_SEEDS");
    if (v == nullptr) GTEST_SKIP() << "TOLVAREN_RANDOMPLAY_SEEDS=FIRST:COUNT names the seeds of a hunt";
    const std::string spec = v;
    const std::size_t colon = spec.find(':');
    const unsigned long long first = std::strtoull(spec.c_str(), nullptr, 10);
    const unsigned long long count = colon == std::string::npos ? 1 : std::strtoull(spec.c_str() + colon + 1, nullptr, 10);
    RandomPlay::Options options;
    options.steps = stepsPerSequence();
    options.shrink = std::getenv("TOLVAREN_RANDOMPLAY_NOSHRINK") == nullptr;
    options.shrinkSeconds = 150;
    options.passOver = std::getenv("TOLVAREN_RANDOMPLAY_PASS_KNOWN") != nullptr ? PlayChecks::PassOver::kKnownFaults
                       : std::getenv("TOLVAREN_RANDOMPLAY_STRICT") != nullptr   ? PlayChecks::PassOver::kNothing
                                                                                : PlayChecks::PassOver::kOpenFaults;
    long frames = 0;
    int broken = 0;
    for (unsigned long long s = first; s < first + count; ++s) {
        const RandomPlay::Result r = RandomPlay::play(s, options);
        std::printf("%s\n", describe(r).c_str());
        std::fflush(stdout);
        frames += r.frames;
        broken += r.violation ? 1 : 0;
    }
    std::printf("hunt: %llu sequences, %ld frames, %d broke a rule\n", count, frames, broken);
    EXPECT_EQ(broken, 0);
}

}  // namespace
}  // namespace tolvaren::test
