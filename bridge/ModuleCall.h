// One call of the host's into the module, while the host's thread is inside it: an operation,
// a frame, a window message or a text field's message. A host function the module calls may
// call the module again; what would free state the enclosing calls still use then waits until
// the outermost call ends.
#pragma once

namespace tolvaren {

class ModuleCall {
public:
    using Deferred = void (*)();

    ModuleCall();
    // The outermost call's end runs the deferred work, if any was asked for.
    ~ModuleCall();
    ModuleCall(const ModuleCall&) = delete;
    ModuleCall& operator=(const ModuleCall&) = delete;

    // True inside a call that another module call encloses: the host called in from a callback.
    static bool nested();
    // work runs once, when the outermost call ends (asked again before then: still once). One
    // piece of work is kept: the life cycle's, which keeps what was asked for itself.
    static void deferUntilOutermostEnds(Deferred work);
};

}  // namespace tolvaren
