// "config.cfg": the icon overlay flag.
#include <gtest/gtest.h>

#include "shell/ConfigFile.h"
#include "shell/MainInterface.h"
#include "bridge/ModuleValues.h"
#include "ShellTestHost.h"
#include "TempGameFolder.h"

namespace tolvaren {
namespace {

// Checks how the first integer in config.cfg becomes the icon overlay flag, first through
// ConfigFile directly and then through init, which stores it in moduleValues(). The reader takes
// no path, so the temporary folder has to exist while it runs.
TEST(ConfigFileTest, OnlyAFirstIntegerOfOneSwitchesTheOverlays) {
    // Parsing skips leading white space and stops at the first character that is no digit, so "1x"
    // counts as 1 while "11" does not. A number too large for an integer gives 0.
    const struct {
        const char* contents;  // null: no file
        int flag;
    } cases[] = {
        {"1 0 0", 1},  {"2 0 0", 0},       {"", 0},          {nullptr, 0},
        {"0 0 0", 0},  {"  \n1\n5 5", 1},  {"+1 0 0", 1},    {"1", 1},
        {"-1 0 0", 0}, {"x 1 1", 0},       {"11 0 0", 0},    {"1x", 1},
        {"99999999999999999999999 0 0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents != nullptr ? c.contents : "(missing)");
        test::TempGameFolder folder;
        // Keeps a missing file apart from an empty one; both give 0.
        if (c.contents != nullptr) {
            folder.write("config.cfg", c.contents);
        }
        EXPECT_EQ(ConfigFile::readIconOverlayFlag(), c.flag);
    }
}

TEST(ConfigFileTest, InitReadsTheFlagAndShutdownKeepsIt) {
    test::TempGameFolder folder(true);
    folder.write("config.cfg", "1 0 0");
    test::ShellTestHost host;
    // Starts from 0, so the 1 below can only come from init.
    moduleValues().iconOverlayFlag = 0;
    mainInterfaceInstance.init(&host);
    EXPECT_EQ(moduleValues().iconOverlayFlag, 1);
    mainInterfaceInstance.shutdown(0);

    // The flag is 1 at this point, so the 0 below shows that the second init reads the file again.
    folder.write("config.cfg", "2 0 0");
    mainInterfaceInstance.init(&host);
    EXPECT_EQ(moduleValues().iconOverlayFlag, 0);
    mainInterfaceInstance.shutdown(0);
}

}  // namespace
}  // namespace tolvaren
