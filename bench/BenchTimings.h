// What the benchmark programs share: each benchmark's time kept by name, for the ratios they
// print after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace tolvaren::bench {

// Seconds per iteration of every benchmark, by name.
inline std::map<std::string, double>& timings() {
    static std::map<std::string, double> t;
    return t;
}

// Per benchmark the iterations of its longest run so far.
inline std::map<std::string, std::int64_t>& longestRuns() {
    static std::map<std::string, std::int64_t> r;
    return r;
}

template <class Body>
void timed(benchmark::State& state, const char* name, Body body) {
    // Processor time: on a shared machine the wall clock also counts the time spent waiting.
    const std::clock_t start = std::clock();
    for (auto _ : state) body();
    const double secs = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    // Of the runs as long as the longest (the repetitions, not the short runs that size them),
    // the fastest: the one least disturbed by other work on the machine.
    const auto n = static_cast<std::int64_t>(state.iterations());
    if (n == 0) return;
    const double perIteration = secs / static_cast<double>(n);
    std::int64_t& iterations = longestRuns()[name];
    if (n > iterations || (n == iterations && perIteration < timings()[name])) timings()[name] = perIteration;
    if (n > iterations) iterations = n;
}

// One line "ratio <label> <part / whole> x"; nothing when the reference is not positive.
inline void printRatioOf(const char* label, double subject, double reference, int labelWidth = 52,
                         int decimals = 2) {
    if (!(reference > 0)) return;
    std::printf("ratio %-*s %8.*f x\n", labelWidth, label, decimals, subject / reference);
}

// The same for two timings by name; nothing when either was not run.
inline void printRatio(const char* label, const char* subject, const char* reference, int labelWidth,
                       int decimals) {
    const auto& t = timings();
    const auto s = t.find(subject), r = t.find(reference);
    if (s == t.end() || r == t.end()) return;
    printRatioOf(label, s->second, r->second, labelWidth, decimals);
}

}  // namespace tolvaren::bench
