// The demo's screens, run through the loaded module as tolvaren-host runs them: the fixed
// windows on the start-up screen, and the windows the script opens later.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/HostScript.h"
#include "host/HostSession.h"
#include "host/ScriptRunner.h"
#include "support/ScreenProbes.h"

namespace tolvaren::host {
namespace {

namespace fs = std::filesystem;

using test::expectScreen;
using test::readFile;
using test::Screen;

// A screenshot read back from its PNG file.
bool loadPng(const fs::path& path, Screen* screen) {
    png_image image;
    // libpng's simplified reader accepts an image only if its version is set and its opaque
    // pointer is null, so the struct is cleared before the version goes in. Left uninitialised,
    // the read could fail at random.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is chosen after the header is read and before the buffer is sized, because
    // PNG_IMAGE_SIZE multiplies by the format's channels. With three bytes a pixel, an 800 by 600
    // picture takes 1,440,000 bytes.
    image.format = PNG_FORMAT_RGB;
    screen->rgb.resize(PNG_IMAGE_SIZE(image));
    screen->width = image.width;
    screen->height = image.height;
    return png_image_finish_read(&image, nullptr, screen->rgb.data(), 0, nullptr) != 0;
}

class StartupScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. The path is made before the first assertion, so the teardown has a folder to
        // remove even when the session fails to load.
        dir = new fs::path(fs::path(::testing::TempDir()) /
                           ("tolvaren-startup-" + std::to_string(::getpid())));
        fs::create_directories(*dir);
        HostSession session;
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        // Three steps up from this source file pass tests/registry and tests and end at the
        // project's root.
        const fs::path script = fs::path(__FILE__).parent_path().parent_path().parent_path() /
                                "host" / "demo" / "startup.script";
        std::vector<ScriptCommand> commands;
        ScriptError failure;
        ASSERT_TRUE(HostScript::parse(readFile(script.string()), &commands, &failure))
            << failure.line << ": " << failure.message;
        // The runner writes the script's shots into the suite's folder. The session runs once for
        // the suite, and the tests only read the pictures back.
        ScriptRunner runner(session, dir->string());
        ASSERT_TRUE(runner.run(commands, &failure)) << failure.line << ": " << failure.message;
        session.shutdown();
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir);
        delete dir;
    }

    static fs::path* dir;
};

fs::path* StartupScreenTest::dir = nullptr;

TEST_F(StartupScreenTest, TheThreeFixedWindowsStandAtTheirShownPlaces) {
    Screen screen;
    ASSERT_TRUE(loadPng(*dir / "startup.png", &screen));
    test::expectStartupScreen(screen);
}

TEST_F(StartupScreenTest, AKeyTheHostOperationAndTheClickOpenTheirWindows) {
    Screen screen;
    ASSERT_TRUE(loadPng(*dir / "demo.png", &screen));
    expectScreen(screen, {{"w001.vz", 0, 471},
                          {"w002.vz", 0, 0, true},
                          {"w003.vz", 347, 0, true},
                          {"w014.vz", 543, 43},    // inventory, by Tab
                          {"w006.vz", 329, 350, true},  // exit confirmation, by showExitConfirm
                          {"w011.vz", 594, 23, true}});  // area map, by the middle click
}

}  // namespace
}  // namespace tolvaren::host
