/*
 * Counts the live scopes in one shared counter, so nested operations stay active until the
 * outermost ends.
 */
#include "toolkit/HostCommandScope.h"

namespace tolvaren {

namespace {

int& depth() {
    static int value = 0;
    return value;
}

}  // namespace

HostCommandScope::HostCommandScope() { ++depth(); }

HostCommandScope::~HostCommandScope() { --depth(); }

bool HostCommandScope::active() { return depth() > 0; }

}  // namespace tolvaren
