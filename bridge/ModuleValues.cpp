/*
 * Creates the shared values on first use and returns that same instance afterwards.
 */
#include "bridge/ModuleValues.h"

namespace tolvaren {

ModuleValues& moduleValues() {
    static ModuleValues values;
    return values;
}

}  // namespace tolvaren
