// Where tolvaren-host finds the module and the game folder with no --module or --game: the build
// tree's own from the build folder; installed, the install's lib/ and share/tolvaren/game, else
// the user's cache, and a folder written by the asset kit beside the program when none is there.
#include "host/HostDefaults.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvaren::host {
namespace {

namespace fs = std::filesystem;

class HostDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) /
               ("tolvaren-defaults-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        prefix = root / "prefix";
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "lib");
        touch(prefix / "lib" / "libtolvaren.so");
    }
    void TearDown() override { fs::remove_all(root); }

    static void touch(const fs::path& p) { std::ofstream(p, std::ios::binary) << "x"; }

    // The real kit, installed beside the program as cmake --install puts it.
    void installKit() {
        fs::copy_file(fs::path(TOLVAREN_BINARY_DIR) / "tools" / "tolvaren-assets", prefix / "bin" / "tolvaren-assets");
    }

    HostDefaults::Layout installedLayout() const {
        HostDefaults::Layout l;
        l.programDir = (prefix / "bin").string();
        l.buildProgramDir = (root / "build" / "host").string();
        l.buildModule = (root / "build" / "module" / "libtolvaren.so").string();
        l.buildGame = (root / "build" / "assets").string();
        l.binToLib = "../lib";
        l.binToData = "../share/tolvaren";
        l.cacheHome = (root / "cache").string();
        l.version = "1.0.0";
        return l;
    }

    fs::path root;
    fs::path prefix;
};

TEST_F(HostDefaultsTest, TheBuildTreesProgramTakesTheBuildsModuleAndGameFolder) {
    HostDefaults::Layout l = installedLayout();
    fs::create_directories(root / "build" / "host");
    // Spelt another way, it is still the build's folder.
    l.programDir = (root / "build" / "module" / ".." / "host").string();
    const HostDefaults defaults(l);
    EXPECT_EQ(defaults.module(), l.buildModule);
    std::string folder, error;
    std::ostringstream note;
    ASSERT_TRUE(defaults.game(&folder, &error, note)) << error;
    EXPECT_EQ(folder, l.buildGame);
    EXPECT_EQ(note.str(), "");
}

TEST_F(HostDefaultsTest, InstalledTheModuleIsTheInstallsAndAModuleBesideTheProgramWins) {
    const HostDefaults defaults(installedLayout());
    EXPECT_EQ(fs::path(defaults.module()), prefix / "lib" / "libtolvaren.so");

    touch(prefix / "bin" / "libtolvaren.so");
    EXPECT_EQ(fs::path(defaults.module()), prefix / "bin" / "libtolvaren.so");
}

TEST_F(HostDefaultsTest, InstalledTheKitWritesTheGameFolderIntoTheInstallOnceAndSaysWhere) {
    installKit();
    const HostDefaults defaults(installedLayout());
    const fs::path expected = prefix / "share" / "tolvaren" / "game";
    std::string folder, error;
    std::ostringstream note;
    ASSERT_TRUE(defaults.game(&folder, &error, note)) << error;
    EXPECT_EQ(fs::path(folder), expected);
    EXPECT_TRUE(fs::is_regular_file(expected / "msg.dll"));
    EXPECT_TRUE(fs::is_regular_file(expected / "config.cfg"));
    EXPECT_NE(note.str().find(expected.string()), std::string::npos) << note.str();
    // Nothing half-written is left beside it.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(expected.parent_path())) entries += e.is_directory() ? 1 : 0;
    EXPECT_EQ(entries, 1);

    // The next run finds it and writes nothing.
    std::ostringstream second;
    folder.clear();
    ASSERT_TRUE(defaults.game(&folder, &error, second)) << error;
    EXPECT_EQ(fs::path(folder), expected);
    EXPECT_EQ(second.str(), "");
}

TEST_F(HostDefaultsTest, AnInstallThatCannotHoldItSendsTheFolderToTheUsersCache) {
    installKit();
    // Where the install's data folder would go, something that is not a folder.
    touch(prefix / "share");
    const HostDefaults defaults(installedLayout());
    const fs::path expected = root / "cache" / "tolvaren" / "1.0.0" / "game";
    std::string folder, error;
    std::ostringstream note;
    ASSERT_TRUE(defaults.game(&folder, &error, note)) << error;
    EXPECT_EQ(fs::path(folder), expected);
    EXPECT_TRUE(fs::is_regular_file(expected / "msg.dll"));
    EXPECT_NE(note.str().find(expected.string()), std::string::npos) << note.str();

    // Found there the next time, with the kit gone.
    fs::remove(prefix / "bin" / "tolvaren-assets");
    std::ostringstream second;
    folder.clear();
    ASSERT_TRUE(defaults.game(&folder, &error, second)) << error;
    EXPECT_EQ(fs::path(folder), expected);
    EXPECT_EQ(second.str(), "");
}

TEST_F(HostDefaultsTest, AnInstalledGameFolderIsTakenAsItIsAndAnEmptyOneIsNot) {
    const fs::path installed = prefix / "share" / "tolvaren" / "game";
    fs::create_directories(installed);
    const HostDefaults defaults(installedLayout());
    std::string folder, error;
    std::ostringstream note;
    // No kit beside the program: an empty folder is no game folder, and nothing can write one.
    EXPECT_FALSE(defaults.game(&folder, &error, note));
    EXPECT_NE(error.find("tolvaren-assets"), std::string::npos) << error;
    EXPECT_NE(error.find("--game"), std::string::npos) << error;

    touch(installed / "msg.dll");
    error.clear();
    ASSERT_TRUE(defaults.game(&folder, &error, note)) << error;
    EXPECT_EQ(fs::path(folder), installed);
    EXPECT_EQ(note.str(), "");
}

TEST_F(HostDefaultsTest, TheCacheFolderComesFromTheEnvironmentAndOnlyAnAbsoluteOne) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/cache", "/home/u", "/x/cache"},
        {nullptr, "/home/u", "/home/u/.cache"},
        {"relative", "/home/u", "/home/u/.cache"},
        {"", "/home/u", "/home/u/.cache"},
        {nullptr, nullptr, ""},
        {"relative", "also-relative", ""},
    };
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string keptXdg = oldXdg ? oldXdg : "";
    const std::string keptHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        if (c.xdg) ::setenv("XDG_CACHE_HOME", c.xdg, 1); else ::unsetenv("XDG_CACHE_HOME");
        if (c.home) ::setenv("HOME", c.home, 1); else ::unsetenv("HOME");
        EXPECT_EQ(HostDefaults::cacheHomeFromEnvironment(), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
    if (oldXdg) ::setenv("XDG_CACHE_HOME", keptXdg.c_str(), 1); else ::unsetenv("XDG_CACHE_HOME");
    if (oldHome) ::setenv("HOME", keptHome.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
}  // namespace tolvaren::host
