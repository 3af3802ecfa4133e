// The random player's numbers: splitmix64, the same on every compiler and library, so that a
// seed names one sequence everywhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tolvaren::test {

class PlayRandom {
public:
    // The seed is mixed first: seeds next to each other start streams far apart.
    explicit PlayRandom(std::uint64_t seed) : state_(mix(seed ^ 0x632BE59BD9B4E019ull)) {}

    std::uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }
    // 0 .. n-1; 0 for n <= 0.
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<std::uint64_t>(n)) : 0; }
    // lo .. hi.
    int between(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    // An index chosen by weight; 0 when every weight is 0.
    int weighted(const std::vector<int>& weights) {
        int total = 0;
        for (int w : weights) total += w > 0 ? w : 0;
        int pick = below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] <= 0) continue;
            if (pick < weights[i]) return static_cast<int>(i);
            pick -= weights[i];
        }
        return 0;
    }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }

private:
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace tolvaren::test
