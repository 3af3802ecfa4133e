// tolvaren-host as a user runs it: the demo script, and a script with a bad line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "E2eSupport.h"

namespace tolvaren::e2e {
namespace {

namespace fs = std::filesystem;

std::string hostProgram() { return std::string(TOLVAREN_BINARY_DIR) + "/host/tolvaren-host"; }

fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// Runs the program with the module and game folder of this build; the exit status.
int runHost(const std::string& arguments, const std::string& stderrFile) {
    std::string command = "'" + hostProgram() + "' --module '" + TOLVAREN_MODULE_PATH + "' --game '" +
                          TOLVAREN_ASSET_DIR + "' " + arguments + " >/dev/null 2>'" + stderrFile + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("tolvaren-host-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(HostProgramTest, DemoScriptWritesAScreenshotAndACallLog) {
    fs::path script = sourceRoot() / "host" / "demo" / "startup.script";
    ASSERT_TRUE(fs::exists(script)) << script;
    std::string err = (dir / "stderr.txt").string();
    ASSERT_EQ(runHost("--script '" + script.string() + "' --out '" + dir.string() + "'", err), 0) << readFile(err);
    PngSize size = pngSize((dir / "demo.png").string());
    ASSERT_TRUE(size.ok);
    EXPECT_EQ(size.width, 800u);
    EXPECT_EQ(size.height, 600u);
    EXPECT_TRUE(fileExists((dir / "demo-calls.txt").string()));
}

TEST_F(HostProgramTest, WithoutFlagsTheBuildsProgramTakesTheBuildsModuleAndGameFolder) {
    fs::path script = fs::path(TOLVAREN_SOURCE_DIR) / "host" / "demo" / "startup.script";
    std::string err = (dir / "stderr.txt").string();
    // Started elsewhere, with a home of its own: nothing is written for it there.
    std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() + "' XDG_CACHE_HOME= '" +
                          hostProgram() + "' --script '" + script.string() + "' --out out >/dev/null 2>'" + err + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(err);
    EXPECT_TRUE(pngSize((dir / "out" / "demo.png").string()).ok);
    EXPECT_EQ(readFile(err).find("wrote the game folder"), std::string::npos) << readFile(err);
    EXPECT_FALSE(fs::exists(dir / ".cache"));
}

TEST_F(HostProgramTest, ErrorsNameTheLineAndFail) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"frame 1\nframe 2\njump 4\n", ":3: unknown command"},
                          Case{"frame 1\ncall bindGuildRecord nowhere\nshot x.png\n", ":2: bindGuildRecord: no record"},
                          Case{"call shutdown\nframe 1\n", ":2: the module is shut down"},
                          Case{"shot /nonexistent-folder/x.png\n", ":1: cannot write"}}) {
        fs::path script = dir / "bad.script";
        {
            std::ofstream f(script);
            f << c.script;
        }
        std::string err = (dir / "stderr.txt").string();
        EXPECT_NE(runHost("--script '" + script.string() + "' --out '" + dir.string() + "'", err), 0) << c.script;
        EXPECT_NE(readFile(err).find(c.message), std::string::npos) << c.script << "\ngave: " << readFile(err);
    }
    EXPECT_FALSE(fs::exists(dir / "x.png")) << "a script with a bad line does not run";
}

TEST_F(HostProgramTest, MissingModuleIsReported) {
    std::string err = (dir / "stderr.txt").string();
    std::string command = "'" + hostProgram() + "' --module '" + (dir / "none.so").string() + "' --game '" +
                          TOLVAREN_ASSET_DIR + "' --script /dev/null 2>'" + err + "'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_NE(readFile(err).find("cannot load"), std::string::npos) << readFile(err);
}

}  // namespace
}  // namespace tolvaren::e2e
