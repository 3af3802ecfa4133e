// Marks the run of one host operation. A window the host closes while it is still sliding open
// must close all the same: the player's own toggles wait for a slide, the host's commands do not.
#pragma once

namespace tolvaren {

class HostCommandScope {
public:
    HostCommandScope();
    ~HostCommandScope();
    HostCommandScope(const HostCommandScope&) = delete;
    HostCommandScope& operator=(const HostCommandScope&) = delete;

    // A host operation is running (also one the host calls from inside a callback).
    static bool active();
};

}  // namespace tolvaren
