/*
 * Holds the callback table shared by the module and reports calls that found an empty entry.
 * Reports are dropped until expectRegistered(true) is called.
 */
#include "bridge/HostCalls.h"

#include <cstdio>

#include "platform/Diagnostics.h"

namespace tolvaren {

namespace {

bool registrationsExpected = false;

}  // namespace

HostCallbacks& hostCallbacks() {
    static HostCallbacks callbacks;
    return callbacks;
}

namespace hostcall {

void expectRegistered(bool expected) { registrationsExpected = expected; }

void reportUnregistered(const char* name) {
    if (!registrationsExpected) return;
    char cause[64];
    char line[160];
    // The cause contains the callback's name, so reportOnce tells one callback from another.
    std::snprintf(cause, sizeof cause, "callback:%s", name);
    std::snprintf(line, sizeof line, "callback %s is not registered: the module needed it and went on without it",
                  name);
    platform::reportOnce(cause, line);
}

}  // namespace hostcall

}  // namespace tolvaren
