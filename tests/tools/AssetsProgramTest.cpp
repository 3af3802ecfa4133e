// tolvaren-assets as a user runs it: asked for help it prints its usage and writes nothing;
// an option it does not know, or a missing or extra argument, is an error that writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Starts the built program through a shell for each case and compares its exit status, its two
// output streams and the files it leaves. The fixture's run() also refills out and err, so they
// hold the text of the latest run, and written() lists the folder the program ran in. Each test
// starts with an empty folder tree, but the runs within one test share it.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AssetsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; clearing first
        // removes what an earlier process with the same id left behind.
        dir = fs::path(::testing::TempDir()) / ("tolvaren-assets-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "work");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program in an empty folder of its own; the exit status.
    int run(const std::string& arguments) {
        // The output files lie beside work, not in it, so written() does not count them.
        const std::string command = "cd '" + (dir / "work").string() + "' && '" + TOLVAREN_BINARY_DIR +
                                    "/tools/tolvaren-assets' " + arguments + " >'" + (dir / "out").string() +
                                    "' 2>'" + (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        out = readText(dir / "out");
        err = readText(dir / "err");
        // A program ended by a signal gives -1, which matches none of the expected statuses.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> written() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / "work")) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir;
    std::string out;
    std::string err;
};

TEST_F(AssetsProgramTest, HelpPrintsTheUsageAndBadArgumentsAreErrorsAndNeitherWrites) {
    // A shell splits the arguments, so the empty string passes no argument at all, while '' passes
    // one argument that is empty.
    const struct {
        const char* arguments;
        int status;
        const char* message;  // on standard error before the usage; null for help
    } cases[] = {
        {"--help", 0, nullptr},
        {"-h", 0, nullptr},
        {"--lang zh --help folder", 0, nullptr},
        {"folder -h", 0, nullptr},
        {"--halp", 2, "unknown option --halp"},
        {"-x folder", 2, "unknown option -x"},
        {"folder --output", 2, "unknown option --output"},
        {"-", 2, "unknown option -"},
        {"--lang", 2, "--lang needs a language"},
        {"--lang fr folder", 2, "unknown language (en or zh): fr"},
        {"", 2, "no folder named"},
        {"''", 2, "the folder's name is empty"},
        {"one two", 2, "one folder only, not also two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run(c.arguments), c.status) << err;
        if (c.message == nullptr) {
            EXPECT_EQ(out.rfind("usage: ", 0), 0u) << out;
            EXPECT_NE(out.find("--lang en|zh"), std::string::npos) << out;
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(out, "");
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
            EXPECT_NE(err.find("usage: "), std::string::npos) << err;
        }
        // The folder is not emptied between cases, so a stray file fails the later ones too.
        // front() is evaluated only on failure, when the list has an entry.
        EXPECT_TRUE(written().empty()) << written().front();
    }
}

TEST_F(AssetsProgramTest, TheLanguageMayFollowTheFolder) {
    ASSERT_EQ(run("folder --lang zh"), 0) << err;
    EXPECT_EQ(written(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::exists(dir / "work" / "folder" / "msg.dll"));
    // The Chinese folder has no seeds.
    EXPECT_FALSE(fs::exists(dir / "work" / "folder" / "seeds"));
}

}  // namespace
