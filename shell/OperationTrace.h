// A bounded record of the host interface operations run, switched on by tests.
#pragma once

#include <cstdint>

namespace tolvaren {

class OperationTrace {
public:
    static constexpr int kCapacity = 256;

    // Off by default: nothing is recorded until a test switches it on.
    void enable(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void clear() { count_ = 0; }
    void record(int slot);
    // Slots recorded since the last clear (the oldest are dropped beyond the capacity).
    int count() const { return count_ < kCapacity ? count_ : kCapacity; }
    // Entry i of count(), oldest first.
    int at(int i) const;
    // The latest slot, -1 when none.
    int last() const { return count_ > 0 ? at(count() - 1) : -1; }

private:
    bool enabled_ = false;
    int count_ = 0;
    int slots_[kCapacity] = {};
};

OperationTrace& operationTrace();

}  // namespace tolvaren
