// Shrinks a failing sequence of steps: chunks of steps are dropped for as long as the rest
// still breaks the same rule on the same subject (delta debugging), then single lines of the
// steps that are left. Every try is a fresh run of the module, so the result replays as it is.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "randomplay/PlayChecks.h"
#include "randomplay/PlaySession.h"

namespace tolvaren::test {

class StepShrinker {
public:
    // A run of the setup and these steps; the first rule broken, if any.
    using Runner = std::function<std::optional<PlayViolation>(const std::vector<PlayStep>& steps)>;

    // At most maxRuns runs, and none started after seconds have passed: a shrink cut short
    // still ends with a sequence that breaks the rule.
    StepShrinker(Runner run, std::size_t maxRuns, double seconds);

    // steps broke target; the smallest sequence found that breaks it too, and its violation.
    std::vector<PlayStep> shrink(std::vector<PlayStep> steps, PlayViolation* target);
    std::size_t runs() const { return runs_; }

private:
    bool stillFails(const std::vector<PlayStep>& steps, PlayViolation* target);

    bool mayRun() const;

    Runner run_;
    std::size_t maxRuns_;
    std::chrono::steady_clock::time_point deadline_;
    std::size_t runs_ = 0;
};

}  // namespace tolvaren::test
