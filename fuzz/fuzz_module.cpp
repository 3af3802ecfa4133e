// Fuzzes the module as a host drives it: the input is a sequence of steps (operations with
// their integers, texts and records, bytes written into bound records, window messages, keys,
// typed characters, frames, shutdown and init), run through the binary interface with every
// host function answered by a checker that stops at the first rule a host relies on broken.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/StepDriver.h"
#include "platform/soft/SoftPlatform.h"
#include "tolvaren/ModuleEntry.h"

using tolvaren::host::StepDriver;

namespace {

StepDriver& driver() {
    static std::unique_ptr<StepDriver> d = [] {
        tolvaren::platform::soft::setGameRoot(TOLVAREN_ASSET_DIR);
        StepDriver::setAbortOnViolation(true);
        return std::make_unique<StepDriver>(LibClassDesc(0), StepDriver::Options{});
    }();
    return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StepDriver& d = driver();
    // The module stays started across inputs (a start loads every skin); each input begins over
    // zeroed records with nothing held, so that most findings replay from their input alone.
    d.settle();
    d.run(data, size);
    return 0;
}
