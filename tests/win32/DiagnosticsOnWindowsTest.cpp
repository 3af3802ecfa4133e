// What the module works around is said on the system too: one line on standard error (and to
// the debugger), once per cause.
#include <gtest/gtest.h>

#include <string>

#include "platform/Diagnostics.h"

namespace tolvaren::platform {
namespace {

TEST(DiagnosticsOnWindows, SaysACauseOnceOnStandardError) {
    testing::internal::CaptureStderr();
    reportOnce("win32-test:cause", "skin \"rz2\\w006.vz\"\r\nis damaged");
    reportOnce("win32-test:cause", "said again");
    reportOnce("win32-test:other", "another cause");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tolvaren: skin \"rz2\\w006.vz\"  is damaged\ntolvaren: another cause\n");
}

}  // namespace
}  // namespace tolvaren::platform
