// The module's calls of host functions: one helper per callback, none through a null entry.
#pragma once

#include <cstdint>

#include "tolvaren/HostCallbacks.h"

namespace tolvaren {

// The module-wide callback table filled by the registration operations.
HostCallbacks& hostCallbacks();

// hostcall::hostPlaySound(2, 9) calls the registered hostPlaySound, or returns 0 when the host
// has registered none.
namespace hostcall {

// From the end of init on the host has registered its callbacks (init itself opens the fixed
// bars before it can): a call that finds its entry null then says so, once per callback.
void expectRegistered(bool expected);
void reportUnregistered(const char* name);

#define TOLVAREN_HOST_CALL_(slot, name, Ret, params, args) \
    inline Ret name params {                               \
        const hostfn::name function = hostCallbacks().name; \
        if (function != nullptr) return function args;     \
        reportUnregistered(#name);                         \
        return Ret{};                                      \
    }
TOLVAREN_HOST_CALLBACKS(TOLVAREN_HOST_CALL_)
#undef TOLVAREN_HOST_CALL_
}  // namespace hostcall

}  // namespace tolvaren
