// The demo's screens, run through the loaded module as tolvaren-host runs them: the fixed
// windows on the start-up screen, and the windows the script opens later.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostScript.h"
#include "host/HostSession.h"
#include "host/PngWriter.h"
#include "host/ScriptRunner.h"
#include "toolkit/BmpImage.h"

namespace tolvaren::host {
namespace {

namespace fs = std::filesystem;

using Rgb = std::array<std::uint8_t, 3>;

Rgb fromRgb565(std::uint16_t pixel) {
    Rgb rgb{};
    PngWriter::rgb565ToRgb888(pixel, rgb.data());
    return rgb;
}

std::string readFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A screenshot read back from its PNG file.
struct Screen {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgb;

    bool load(const fs::path& path) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        width = image.width;
        height = image.height;
        return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
    }
    Rgb at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// A skin image of the game folder, as the module shows it.
struct Skin {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;

    bool load(const std::string& file) {
        const std::string bytes = readFile(fs::path(TOLVAREN_ASSET_DIR) / "rz2" / file);
        BmpImage image;
        if (!image.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            return false;
        image.reverseRows();
        width = image.width();
        height = image.height();
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        image.writeRgb565(pixels.data(), width * 2);
        return true;
    }
    std::uint16_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

class StartupScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new fs::path(fs::path(::testing::TempDir()) /
                           ("tolvaren-startup-" + std::to_string(::getpid())));
        fs::create_directories(*dir);
        HostSession session;
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
        const fs::path script = fs::path(__FILE__).parent_path().parent_path().parent_path() /
                                "host" / "demo" / "startup.script";
        std::vector<ScriptCommand> commands;
        ScriptError failure;
        ASSERT_TRUE(HostScript::parse(readFile(script), &commands, &failure))
            << failure.line << ": " << failure.message;
        ScriptRunner runner(session, dir->string());
        ASSERT_TRUE(runner.run(commands, &failure)) << failure.line << ": " << failure.message;
        session.shutdown();
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir);
        delete dir;
    }

    // The open windows, bottom first, each skin with its top-left corner where it stands: a
    // point of the screen shows the topmost skin pixel there that is not the colour key, or
    // the scene. Probed at every window's corners, middle and a few inner points, and just
    // outside its edges.
    struct Placed {
        const char* file;
        int x;
        int y;
        // The window draws buttons or text over its skin: its inner points are not probed.
        bool drawsContents = false;
    };
    static void expectScreen(const Screen& screen, std::initializer_list<Placed> windows) {
        std::vector<Skin> skins(windows.size());
        std::vector<Placed> placed(windows);
        for (std::size_t i = 0; i < placed.size(); ++i)
            ASSERT_TRUE(skins[i].load(placed[i].file)) << placed[i].file;
        // Empty where a window that draws over its skin covers the point's inside.
        auto expected = [&](int sx, int sy) -> std::optional<Rgb> {
            for (std::size_t i = placed.size(); i-- > 0;) {
                const int u = sx - placed[i].x;
                const int v = sy - placed[i].y;
                if (u < 0 || v < 0 || u >= skins[i].width || v >= skins[i].height) continue;
                const bool inner = u > 0 && v > 0 && u < skins[i].width - 1 && v < skins[i].height - 1;
                if (inner && placed[i].drawsContents) return std::nullopt;
                if (skins[i].at(u, v) != kColourKey) return fromRgb565(skins[i].at(u, v));
            }
            return fromRgb565(kScene);
        };
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(placed[i].file);
            const int w = skins[i].width;
            const int h = skins[i].height;
            const int probes[][2] = {{0, 0},
                                     {w - 1, 0},
                                     {0, h - 1},
                                     {w - 1, h - 1},
                                     {w / 2, h / 2},
                                     {w / 3, h / 4},
                                     {2 * w / 3, 3 * h / 4},
                                     {w / 2, -1},
                                     {w / 2, h},
                                     {-1, h / 2},
                                     {w, h / 2}};
            for (const auto& p : probes) {
                const bool inner = p[0] > 0 && p[0] < w - 1 && p[1] > 0 && p[1] < h - 1;
                if (inner && placed[i].drawsContents) continue;
                const int sx = placed[i].x + p[0];
                const int sy = placed[i].y + p[1];
                if (sx < 0 || sy < 0 || sx >= static_cast<int>(screen.width) ||
                    sy >= static_cast<int>(screen.height))
                    continue;
                const std::optional<Rgb> want = expected(sx, sy);
                if (want) {
                    EXPECT_EQ(screen.at(sx, sy), *want) << "at " << sx << ", " << sy;
                }
            }
        }
    }

    static constexpr std::uint16_t kScene = 0x29EA;  // the reference host's game scene
    static constexpr std::uint16_t kColourKey = 0xF81F;
    static fs::path* dir;
};

fs::path* StartupScreenTest::dir = nullptr;

TEST_F(StartupScreenTest, TheThreeFixedWindowsStandAtTheirShownPlaces) {
    Screen screen;
    ASSERT_TRUE(screen.load(*dir / "startup.png"));
    ASSERT_EQ(screen.width, 800u);
    ASSERT_EQ(screen.height, 600u);
    expectScreen(screen, {{"w001.vz", 0, 471},    // main menu bar
                          {"w002.vz", 0, 0, true},  // status strip, its values drawn over it
                          {"w003.vz", 347, 0, true}});  // HP/MP orbs
    // No other window is open.
    EXPECT_EQ(screen.at(400, 300), fromRgb565(kScene));
    EXPECT_EQ(screen.at(700, 200), fromRgb565(kScene));
    EXPECT_EQ(screen.at(100, 200), fromRgb565(kScene));
}

TEST_F(StartupScreenTest, AKeyTheHostOperationAndTheClickOpenTheirWindows) {
    Screen screen;
    ASSERT_TRUE(screen.load(*dir / "demo.png"));
    expectScreen(screen, {{"w001.vz", 0, 471},
                          {"w002.vz", 0, 0, true},
                          {"w003.vz", 347, 0, true},
                          {"w014.vz", 543, 43},    // inventory, by Tab
                          {"w006.vz", 329, 350, true},  // exit confirmation, by showExitConfirm
                          {"w011.vz", 594, 23, true}});  // area map, by the middle click
}

}  // namespace
}  // namespace tolvaren::host
