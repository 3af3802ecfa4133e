// A test hook of the module: what boundary tests read back through the loaded library.
#pragma once

#include <cstdint>

#include "tolvaren/ModuleEntry.h"

namespace tolvaren {

struct WindowProbe;

// The record of host interface operations run is off until enableTrace(1).
struct ModuleTestProbe {
    void (*enableTrace)(std::int32_t on);
    void (*clearTrace)();
    std::int32_t (*traceCount)();
    // Entry i, oldest first; -1 outside.
    std::int32_t (*traceAt)(std::int32_t i);
    // The address stored by the registration at slot (0 when none, or slot is no registration).
    std::uintptr_t (*storedCallback)(std::int32_t slot);
    // The automatic potion option, as the chat command switches it.
    void (*setAutoHealth)(std::int32_t on);
    std::int32_t (*chatChannel)();
};

inline constexpr const char* kModuleTestProbeSymbol = "TolvarenTestProbe";
using ModuleTestProbeFn = const ModuleTestProbe* (*)();

}  // namespace tolvaren

extern "C" TOLVAREN_EXPORT const tolvaren::ModuleTestProbe* TolvarenTestProbe();
// The windows, slots and drag as host/WindowProbe.h lays them out.
extern "C" TOLVAREN_EXPORT const tolvaren::WindowProbe* TolvarenWindowProbe();
