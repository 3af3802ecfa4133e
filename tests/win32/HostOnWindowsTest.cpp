// The reference host on the real system: the module loaded with LoadLibrary, called through
// its table slots (thiscall), drawing with DirectDraw into the host's back buffer.
#include <windows.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/HostScript.h"
#include "host/HostSession.h"
#include "host/PngWriter.h"
#include "host/ScriptRunner.h"
#include "platform/Surface.h"
#include "toolkit/BmpImage.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren::host {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

Rgb fromRgb565(std::uint16_t pixel) {
    Rgb rgb{};
    PngWriter::rgb565ToRgb888(pixel, rgb.data());
    return rgb;
}

// A skin image of the game folder, as the module shows it.
struct Skin {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;

    bool load(const std::string& file) {
        const std::string bytes = win32test::readFile("rz2\\" + file);
        BmpImage image;
        if (!image.decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) return false;
        image.reverseRows();
        width = image.width();
        height = image.height();
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        image.writeRgb565(pixels.data(), width * 2);
        return true;
    }
    std::uint16_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

constexpr std::uint16_t kScene = 0x29EA;
constexpr std::uint16_t kColourKey = 0xF81F;

struct Placed {
    const char* file;
    int x;
    int y;
    // The window draws over its skin: its inner points are not probed.
    bool drawsContents = false;
};

// Each window's corners, middle, a few inner points and the points just outside its edges show
// the topmost skin pixel there that is not the colour key, or the scene.
void expectScreen(const win32test::Screen& screen, std::initializer_list<Placed> windows) {
    std::vector<Placed> placed(windows);
    std::vector<Skin> skins(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) ASSERT_TRUE(skins[i].load(placed[i].file)) << placed[i].file;
    auto expected = [&](int sx, int sy) {
        for (std::size_t i = placed.size(); i-- > 0;) {
            const int u = sx - placed[i].x;
            const int v = sy - placed[i].y;
            if (u < 0 || v < 0 || u >= skins[i].width || v >= skins[i].height) continue;
            if (skins[i].at(u, v) != kColourKey) return fromRgb565(skins[i].at(u, v));
        }
        return fromRgb565(kScene);
    };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i].file);
        const int w = skins[i].width;
        const int h = skins[i].height;
        const int probes[][2] = {{0, 0},         {w - 1, 0},     {0, h - 1},          {w - 1, h - 1},
                                 {w / 2, h / 2}, {w / 3, h / 4}, {2 * w / 3, 3 * h / 4}, {w / 2, -1},
                                 {w / 2, h},     {-1, h / 2},    {w, h / 2}};
        for (const auto& p : probes) {
            const bool inner = p[0] > 0 && p[0] < w - 1 && p[1] > 0 && p[1] < h - 1;
            if (inner && placed[i].drawsContents) continue;
            const int sx = placed[i].x + p[0];
            const int sy = placed[i].y + p[1];
            if (sx < 0 || sy < 0 || sx >= static_cast<int>(screen.width) || sy >= static_cast<int>(screen.height))
                continue;
            EXPECT_EQ(screen.at(sx, sy), expected(sx, sy)) << "at " << sx << ", " << sy;
        }
    }
}

TEST(HostOnWindowsTest, TheDisplayIsRealDirectDraw) {
    HostSession session;
    platform::DisplayDevice* device = session.host().displayDevice();
    ASSERT_NE(device->directDraw.comObject(), nullptr);
    ASSERT_NE(device->backBuffer.comObject(), nullptr);
    EXPECT_EQ(device->ownerWindow, session.host().mainWindow());
    EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(session.host().mainWindow())));
    EXPECT_EQ(device->screenWidth, 800);
    EXPECT_EQ(device->screenHeight, 600);
    // Without a Direct3D device the host asks for plain fills instead of alpha boxes.
    EXPECT_EQ(device->flag2D, device->d3dDevice.comObject() == nullptr ? 1 : 0);
    std::printf("[ display  ] Direct3D 7 device: %s\n", device->d3dDevice.comObject() ? "yes" : "no (2D flag set)");
    platform::SurfaceDesc desc;
    ASSERT_EQ(session.host().backBuffer()->getSurfaceDesc(&desc), platform::kOk);
    EXPECT_EQ(desc.width, 800u);
    EXPECT_EQ(desc.height, 600u);
    EXPECT_EQ(desc.bitCount, 16u);
    EXPECT_EQ(desc.redMask, 0xF800u);
    EXPECT_EQ(desc.greenMask, 0x07E0u);
    EXPECT_EQ(desc.blueMask, 0x001Fu);
}

TEST(HostOnWindowsTest, LifeCycleThroughTheSlots) {
    HostSession session;
    std::string error;
    ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
    EXPECT_EQ(session.module().libNumberClasses(), 1);
    EXPECT_EQ(session.module().onMouseMessage(), static_cast<std::int32_t>(0x80004005u));
    ASSERT_EQ(session.start(), 0);
    const int queries = session.host().displayQueries();
    session.frames(3);
    EXPECT_EQ(session.host().displayQueries(), queries + 3);
    // A wheel message over the scene: asked for through slot 13, not taken.
    EXPECT_EQ(session.wheel(-1), 0);
    EXPECT_GE(session.host().messageQueries(), 2);
    EXPECT_EQ(session.module().noOperation4(), 0);
    EXPECT_EQ(session.module().noOperation5(), 0);
    EXPECT_EQ(session.shutdown(), 0);
    // Shut down, the module starts again on the same host.
    EXPECT_EQ(session.init(), 0);
    session.frames(2);
    EXPECT_EQ(session.shutdown(), 0);
}

TEST(HostOnWindowsTest, StartupScreenFromTheRealBackBuffer) {
    // The screenshot stays beside the test program for whoever looks at a failure.
    const std::string dir = win32test::programFolder();
    {
        HostSession session;
        std::string error;
        ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
        ASSERT_EQ(session.start(), 0);
        const std::string script = win32test::readFile(TOLVAREN_SOURCE_DIR "/host/demo/startup.script");
        ASSERT_FALSE(script.empty());
        // The demo's start: up to and including its first screenshot.
        const std::string start = script.substr(0, script.find("shot startup.png") + 17);
        std::vector<ScriptCommand> commands;
        ScriptError failure;
        ASSERT_TRUE(HostScript::parse(start, &commands, &failure)) << failure.line << ": " << failure.message;
        ScriptRunner runner(session, dir);
        ASSERT_TRUE(runner.run(commands, &failure)) << failure.line << ": " << failure.message;
        session.shutdown();
    }
    win32test::Screen screen;
    ASSERT_TRUE(screen.load(dir + "startup.png"));
    ASSERT_EQ(screen.width, 800u);
    ASSERT_EQ(screen.height, 600u);
    expectScreen(screen, {{"w001.vz", 0, 471},    // main menu bar
                          {"w002.vz", 0, 0, true},  // status strip, its values drawn over it
                          {"w003.vz", 347, 0, true}});  // HP/MP orbs
    EXPECT_EQ(screen.at(400, 300), fromRgb565(kScene));
    EXPECT_EQ(screen.at(700, 200), fromRgb565(kScene));
    EXPECT_EQ(screen.at(100, 200), fromRgb565(kScene));
}

}  // namespace
}  // namespace tolvaren::host
