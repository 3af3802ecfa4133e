#include "bridge/HostCalls.h"

namespace tolvaren {

HostCallbacks& hostCallbacks() {
    static HostCallbacks callbacks;
    return callbacks;
}

}  // namespace tolvaren
