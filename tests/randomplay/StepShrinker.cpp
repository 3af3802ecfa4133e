/*
 * Cuts a failing sequence down by running shorter candidates and keeping each one that shows the
 * same fault. shrink cuts the tail, then drops chunks, then single lines, and passes each
 * candidate to stillFails, which counts the run and moves target on to the violation just seen.
 * Once the run or time limit is reached, stillFails turns candidates down, so the last sequence
 * kept is returned.
 */
#include "randomplay/StepShrinker.h"

#include <algorithm>

namespace tolvaren::test {

// The time limit counts from here, not from the call to shrink.
StepShrinker::StepShrinker(Runner run, std::size_t maxRuns, double seconds)
    : run_(std::move(run)),
      maxRuns_(maxRuns),
      deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))) {}

bool StepShrinker::mayRun() const { return runs_ < maxRuns_ && std::chrono::steady_clock::now() < deadline_; }

bool StepShrinker::stillFails(const std::vector<PlayStep>& steps, PlayViolation* target) {
    if (!mayRun()) return false;
    ++runs_;
    const std::optional<PlayViolation> seen = run_(steps);
    // A different fault counts as no failure, so the search can't drift to another rule or
    // subject.
    if (!seen || !seen->sameFault(*target)) return false;
    *target = *seen;
    return true;
}

std::vector<PlayStep> StepShrinker::shrink(std::vector<PlayStep> steps, PlayViolation* target) {
    // Nothing after the step that broke the rule matters.
    if (target->step + 1 < steps.size()) {
        std::vector<PlayStep> head(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(target->step + 1));
        if (stillFails(head, target)) steps = std::move(head);
    }
    // While nothing can go, 8 steps are tried in chunks of 4, then 2, then 1. Dropping one of 4
    // chunks leaves 6 steps in 3 parts, so the chunk stays 2.
    std::size_t parts = 2;
    while (steps.size() >= 2 && mayRun()) {
        const std::size_t chunk = (steps.size() + parts - 1) / parts;
        bool dropped = false;
        for (std::size_t start = 0; start < steps.size(); start += chunk) {
            std::vector<PlayStep> rest;
            rest.reserve(steps.size());
            for (std::size_t i = 0; i < steps.size(); ++i) {
                if (i < start || i >= start + chunk) rest.push_back(steps[i]);
            }
            if (stillFails(rest, target)) {
                steps = std::move(rest);
                parts = std::max<std::size_t>(parts - 1, 2);
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            // The chunks were single steps already, so no finer split is left.
            if (parts >= steps.size()) break;
            parts = std::min(steps.size(), parts * 2);
        }
    }
    // Then the lines of each step that is left, one at a time; a step that checks something
    // itself stays whole, since without its actions its check fails for nothing.
    const auto checks = [](const PlayStep& step) {
        for (const std::string& line : step.lines) {
            if (line.rfind("expect ", 0) == 0) return true;
        }
        return false;
    };
    for (std::size_t s = 0; s < steps.size() && mayRun(); ++s) {
        if (checks(steps[s])) continue;
        // After an erase l stays, since the next line has moved into its place. A step keeps at
        // least one line.
        for (std::size_t l = 0; l < steps[s].lines.size() && steps[s].lines.size() > 1 && mayRun();) {
            std::vector<PlayStep> fewer = steps;
            fewer[s].lines.erase(fewer[s].lines.begin() + static_cast<std::ptrdiff_t>(l));
            if (stillFails(fewer, target)) {
                steps = std::move(fewer);
            } else {
                ++l;
            }
        }
    }
    return steps;
}

}  // namespace tolvaren::test
