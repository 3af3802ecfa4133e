#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/Diagnostics.h"
#include "platform/ReportedCauses.h"

namespace tolvaren::platform {

void reportOnce(const char* cause, const char* line) {
    // The host's one thread calls in. Never torn down: a host may shut the module down from
    // its own static destructors, after the module's.
    static ReportedCauses* const causes = new ReportedCauses();
    if (!causes->take(cause)) return;
    const std::string text = ReportedCauses::format(line) + "\n";
    OutputDebugStringA(text.c_str());
    std::fputs(text.c_str(), stderr);
}

}  // namespace tolvaren::platform
