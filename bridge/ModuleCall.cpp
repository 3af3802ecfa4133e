#include "bridge/ModuleCall.h"

namespace tolvaren {
namespace {

int depth = 0;
ModuleCall::Deferred deferred = nullptr;

}  // namespace

ModuleCall::ModuleCall() { ++depth; }

ModuleCall::~ModuleCall() {
    if (--depth > 0 || deferred == nullptr) return;
    const Deferred work = deferred;
    deferred = nullptr;
    // Outside every call now: the work's own calls run as the host's would.
    work();
}

bool ModuleCall::nested() { return depth > 1; }

void ModuleCall::deferUntilOutermostEnds(Deferred work) { deferred = work; }

}  // namespace tolvaren
