// The faults the random player found on the day it was built, which are fixed apart from it:
// each broken rule that shows one of them is named here, so that a hunt can look past them for
// new ones, and so that the fixed seeds pass over those still open. Once every fix is in,
// nothing is open and every broken rule fails.
#pragma once

#include "randomplay/PlayChecks.h"

namespace tolvaren::test {

class KnownFaults {
public:
    // The fault a broken rule shows: "question outlives its window", "covered press drags the
    // window under", "drag outlives its source", "toggle during slide loses the bars", "press
    // outlives a change of front"; null for any other.
    static const char* of(const PlayViolation& v);
    // Whether that fault is still open in this tree (its rules are then passed over in CI).
    static bool open(const char* fault);
};

}  // namespace tolvaren::test
