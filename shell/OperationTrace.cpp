#include "shell/OperationTrace.h"

namespace tolvaren {

void OperationTrace::record(int slot) {
    if (!enabled_) {
        return;
    }
    slots_[count_ % kCapacity] = slot;
    // Saturate well below overflow; the ring only needs count_ modulo the capacity.
    count_ = count_ >= 2 * kCapacity ? kCapacity + (count_ + 1) % kCapacity : count_ + 1;
}

int OperationTrace::at(int i) const {
    if (i < 0 || i >= count()) {
        return -1;
    }
    const int first = count_ <= kCapacity ? 0 : count_ % kCapacity;
    return slots_[(first + i) % kCapacity];
}

OperationTrace& operationTrace() {
    static OperationTrace trace;
    return trace;
}

}  // namespace tolvaren
