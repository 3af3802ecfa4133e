// reportOnce of the soft back end: standard error, and the lines kept for tests.
#include "platform/Diagnostics.h"

#include <cstdio>
#include <string>

#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftState.h"

namespace tolvaren::platform {

void reportOnce(const char* cause, const char* line) {
    soft::SoftState& state = soft::SoftState::instance();
    if (!state.reportedCauses.take(cause)) return;
    std::string text = ReportedCauses::format(line);
    std::fprintf(stderr, "%s\n", text.c_str());
    state.reportedLines.push_back(std::move(text));
}

namespace soft {

const std::vector<std::string>& reportedLines() { return SoftState::instance().reportedLines; }

void clearReports() {
    SoftState& state = SoftState::instance();
    state.reportedCauses.clear();
    state.reportedLines.clear();
}

}  // namespace soft

}  // namespace tolvaren::platform
