// tolvaren-host as a user runs it: the demo script, a script with a bad line, and the comparison
// of two back ends' shots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "host/PngWriter.h"

namespace tolvaren::e2e {
namespace {

namespace fs = std::filesystem;

// Runs the built host program through the shell and judges it by exit status, captured output and
// the files it leaves. The fixture gives each test a scratch folder and removes it afterwards.
// Most tests write or pick a script, run it with that folder as output, then read the results back
// with the shared helpers. The statuses checked tell failures apart: 1 for an expectation or
// comparison that failed, 2 for an option without its value.
std::string hostProgram() { return std::string(TOLVAREN_BINARY_DIR) + "/host/tolvaren-host"; }

// Three steps up from this source file: its folder, then tests, then the root. It relies on the
// compiler having recorded a path that still resolves when the test runs.
fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// Runs the program with the module and game folder of this build; the exit status.
int runHost(const std::string& arguments, const std::string& stderrFile) {
    // The single quotes keep a path with spaces in one piece, so no path may hold a single quote
    // itself. The arguments go in as they are, and callers quote their own paths.
    std::string command = "'" + hostProgram() + "' --module '" + TOLVAREN_MODULE_PATH + "' --game '" +
                          TOLVAREN_ASSET_DIR + "' " + arguments + " >/dev/null 2>'" + stderrFile + "'";
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code. A program ended by a signal gives -1,
    // which no real exit status can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process get the same name, so each relies on the removal in TearDown to start empty.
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
    // The script names its shot and log without a folder, so both are looked for in the folder
    // given by --out.
    PngSize size = pngSize((dir / "demo.png").string());
    ASSERT_TRUE(size.ok);
    EXPECT_EQ(size.width, 800u);
    EXPECT_EQ(size.height, 600u);
    EXPECT_TRUE(fileExists((dir / "demo-calls.txt").string()));
}

// --log: every call of the session once the script has ended, a failed one too; a script's
// own log line holds the calls until that line.
TEST_F(HostProgramTest, TheLogOptionWritesEveryCallOfTheSession) {
    const fs::path script = dir / "chat.script";
    {
        // The inner block closes the stream, so the whole script is on disk before the program
        // opens it.
        std::ofstream f(script);
        f << "set player+41 u16 30\nframe 25\ntype \"first\"\nkey Enter press\nlog part.txt\n"
             "type \"second\"\nkey Enter press\nexpect call hostSendChat \": third\"\n";
    }
    const std::string err = (dir / "stderr.txt").string();
    // No line typed is "third", so the closing expectation fails and the status is 1. The full log
    // must be written all the same.
    EXPECT_EQ(runHost("--script '" + script.string() + "' --out '" + dir.string() + "' --log all.txt", err), 1);
    const std::string part = readFile((dir / "part.txt").string());
    const std::string all = readFile((dir / "all.txt").string());
    ASSERT_NE(part.find("hostSendChat \": first\""), std::string::npos) << part;
    EXPECT_EQ(part.find("second"), std::string::npos);
    // The partial log must be an exact prefix of the full one. An empty partial log would pass
    // this too, which is why the first chat line is asserted in it beforehand.
    EXPECT_EQ(all.compare(0, part.size(), part), 0) << all;
    EXPECT_NE(all.find("hostSendChat \": second\""), std::string::npos) << all;
}

TEST_F(HostProgramTest, WithoutFlagsTheBuildsProgramTakesTheBuildsModuleAndGameFolder) {
    fs::path script = fs::path(TOLVAREN_SOURCE_DIR) / "host" / "demo" / "startup.script";
    std::string err = (dir / "stderr.txt").string();
    // Started elsewhere, with a home of its own: nothing is written for it there.
    std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() + "' XDG_CACHE_HOME= '" +
                          hostProgram() + "' --script '" + script.string() + "' --out out >/dev/null 2>'" + err + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(err);
    // The relative --out resolves against the folder the shell changed into, and the test does not
    // create it, so the program has to.
    EXPECT_TRUE(pngSize((dir / "out" / "demo.png").string()).ok);
    EXPECT_EQ(readFile(err).find("wrote the game folder"), std::string::npos) << readFile(err);
    // With XDG_CACHE_HOME empty, the usual cache place is .cache under HOME, which the command
    // points at the scratch folder, so a cache made there would show here.
    EXPECT_FALSE(fs::exists(dir / ".cache"));
}

TEST_F(HostProgramTest, ErrorsNameTheLineAndFail) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Lines count from 1 and the message starts at the colon before the number: in the first
    // script "jump 4" is the third line, hence ":3:".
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
    // The second script asks for this shot on the line after its bad one, so the file would exist
    // if the run had gone on past the error.
    EXPECT_FALSE(fs::exists(dir / "x.png")) << "a script with a bad line does not run";
}

// An option's value is never another option, so no folder or file is named like one.
TEST_F(HostProgramTest, AnOptionIsNoValue) {
    const std::string err = (dir / "stderr.txt").string();
    // The first three put another option where the value belongs; the last ends the command line
    // with no value at all.
    for (const char* arguments : {"--out -x", "--out --verbose", "--script -h", "--out"}) {
        SCOPED_TRACE(arguments);
        const std::string command = "cd '" + dir.string() + "' && '" + hostProgram() + "' --game '" +
                                    TOLVAREN_ASSET_DIR + "' " + arguments + " >/dev/null 2>'" + err + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
        EXPECT_NE(readFile(err).find("needs a value"), std::string::npos) << readFile(err);
        std::vector<std::string> made;
        // The program runs inside the scratch folder, so a folder or file named after an option
        // would turn up here. The shell's own redirect makes stderr.txt, which is left out.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "stderr.txt") made.push_back(e.path().filename().string());
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(made.empty()) << made.front();
    }
}

TEST_F(HostProgramTest, MissingModuleIsReported) {
    std::string err = (dir / "stderr.txt").string();
    // The scratch folder starts empty, so none.so does not exist, and the empty script adds no
    // error of its own.
    std::string command = "'" + hostProgram() + "' --module '" + (dir / "none.so").string() + "' --game '" +
                          TOLVAREN_ASSET_DIR + "' --script /dev/null 2>'" + err + "'";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_NE(readFile(err).find("cannot load"), std::string::npos) << readFile(err);
}

// The comparison fails a shot that differs outside text in more than 8 pixels; what differs
// where the other font's shot shows text does not count.
TEST_F(HostProgramTest, CompareFailsAShotThatDiffersOutsideTextInMoreThanEightPixels) {
    constexpr int kWidth = 64, kHeight = 32;
    const struct {
        const char* name;
        int outside;  // pixels of the bottom row that differ
        bool inText;  // and the pixels of the text
        // The expected exit status: 8 differing pixels still pass and 9 fail, while text pixels
        // add nothing to the count.
        int status;
    } cases[] = {{"equal", 0, false, 0}, {"eight", 8, true, 0}, {"nine", 9, false, 1}, {"text", 0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path first = dir / c.name / "first", second = dir / c.name / "second",
                       font = dir / c.name / "font";
        for (const fs::path& folder : {first, second, font}) fs::create_directories(folder);
        std::vector<std::uint16_t> pixels(kWidth * kHeight, 0x2945);
        // A failed assertion inside the lambda leaves only the lambda, not the test. The row
        // stride is in bytes, two for each RGB565 pixel.
        auto write = [&](const fs::path& folder) {
            std::string error;
            ASSERT_TRUE(host::PngWriter::writeRgb565((folder / "shot.png").string(), pixels.data(), kWidth,
                                                     kHeight, kWidth * 2, &error))
                << error;
        };
        // The three shots come from one buffer changed between writes, so their order matters:
        // plain first, then with text for the font folder, then the second shot built from that.
        write(first);
        // The other font's text: a few pixels in the top left corner.
        for (int x = 2; x < 6; ++x) pixels[3 * kWidth + x] = 0xFFFF;
        write(font);
        // Without text the second shot goes back to the plain background; otherwise it keeps the
        // four text pixels and differs from the first there.
        if (!c.inText) std::fill(pixels.begin(), pixels.end(), 0x2945);
        // The marks start at column 40 of the bottom row, clear of the text in row 3. Nine of them
        // end at column 48, inside the width of 64.
        for (int x = 0; x < c.outside; ++x) pixels[(kHeight - 1) * kWidth + 40 + x] = 0xF800;
        write(second);
        const std::string out = (dir / c.name / "out.txt").string();
        const std::string command = "'" + hostProgram() + "' --compare '" + first.string() + "' '" +
                                    second.string() + "' '" + font.string() + "' >'" + out + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status) << readFile(out);
        // The reported count leaves text out: in "eight" 12 pixels differ from the first shot, 4
        // of them in the text, and the line must say 8.
        EXPECT_NE(readFile(out).find("shot.png: " + std::to_string(c.outside) + " pixels differ outside text"),
                  std::string::npos)
            << readFile(out);
    }
}

}  // namespace
}  // namespace tolvaren::e2e
