// The module's test hook (exported so that boundary tests reach it through the library).
#include "shell/ModuleTestProbe.h"

#include <cstring>

#include "items/AutoHealth.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "shell/OperationTrace.h"

namespace tolvaren {
namespace {

template <typename F>
std::uintptr_t addressOf(F function) {
    static_assert(sizeof(F) == sizeof(std::uintptr_t));
    std::uintptr_t address = 0;
    std::memcpy(&address, &function, sizeof address);
    return address;
}

std::uintptr_t storedCallback(std::int32_t slot) {
    const HostCallbacks& callbacks = hostCallbacks();
    switch (slot) {
#define TOLVAREN_PROBE_CASE_(slot, name, Ret, params, args) \
    case slot:                                                \
        return addressOf(callbacks.name);
        TOLVAREN_HOST_CALLBACKS(TOLVAREN_PROBE_CASE_)
#undef TOLVAREN_PROBE_CASE_
    default:
        return 0;
    }
}

const ModuleTestProbe probe = {
    [](std::int32_t on) { operationTrace().enable(on != 0); },
    [] { operationTrace().clear(); },
    [] { return static_cast<std::int32_t>(operationTrace().count()); },
    [](std::int32_t i) { return static_cast<std::int32_t>(operationTrace().at(i)); },
    storedCallback,
    [](std::int32_t on) { autoHealthState().setOn(on != 0); },
    [] { return static_cast<std::int32_t>(moduleValues().chatChannel); },
};

}  // namespace
}  // namespace tolvaren

extern "C" TOLVAREN_EXPORT const tolvaren::ModuleTestProbe* TolvarenTestProbe() {
    return &tolvaren::probe;
}
