// Pixel probes of a screenshot against the skins of the windows on it, shared by the soft back
// end's screen tests and the Windows ones. Each program runs in the game folder and reads the
// screenshot its own way into a Screen.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/PngWriter.h"
#include "toolkit/BmpImage.h"

namespace tolvaren::test {

using Rgb = std::array<std::uint8_t, 3>;

inline Rgb fromRgb565(std::uint16_t pixel) {
    Rgb rgb{};
    host::PngWriter::rgb565ToRgb888(pixel, rgb.data());
    return rgb;
}

inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A screenshot as 8-bit RGB rows.
struct Screen {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgb;

    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// A skin image of the game folder, as the module shows it.
struct Skin {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;

    bool load(const std::string& file) {
        const std::string bytes = readFile("rz2/" + file);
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

inline constexpr std::uint16_t kScene = 0x29EA;  // the reference host's game scene
inline constexpr std::uint16_t kColourKey = 0xF81F;

// An open window: its skin with its top-left corner where it stands.
struct Placed {
    const char* file;
    int x;
    int y;
    // The window draws buttons or text over its skin: its inner points are not probed.
    bool drawsContents = false;
};

// Whether a probe of one window that lands inside another window drawing over its skin is
// checked against that skin: only where the screen's contents are known to leave it bare.
enum class UnderContents { Skipped, Probed };

// The open windows, bottom first: a point of the screen shows the topmost skin pixel there that
// is not the colour key, or the scene. Probed at every window's corners, middle and a few inner
// points, and just outside its edges; the inner points of a window that draws over its skin are
// not.
inline void expectScreen(const Screen& screen, std::initializer_list<Placed> windows,
                         UnderContents underContents = UnderContents::Skipped) {
    std::vector<Placed> placed(windows);
    std::vector<Skin> skins(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) ASSERT_TRUE(skins[i].load(placed[i].file)) << placed[i].file;
    auto expected = [&](int sx, int sy) -> std::optional<Rgb> {
        for (std::size_t i = placed.size(); i-- > 0;) {
            const int u = sx - placed[i].x;
            const int v = sy - placed[i].y;
            if (u < 0 || v < 0 || u >= skins[i].width || v >= skins[i].height) continue;
            const bool inner = u > 0 && v > 0 && u < skins[i].width - 1 && v < skins[i].height - 1;
            if (inner && placed[i].drawsContents && underContents == UnderContents::Skipped) return std::nullopt;
            if (skins[i].at(u, v) != kColourKey) return fromRgb565(skins[i].at(u, v));
        }
        return fromRgb565(kScene);
    };
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i].file);
        const int w = skins[i].width;
        const int h = skins[i].height;
        const int probes[][2] = {{0, 0},         {w - 1, 0},     {0, h - 1},             {w - 1, h - 1},
                                 {w / 2, h / 2}, {w / 3, h / 4}, {2 * w / 3, 3 * h / 4}, {w / 2, -1},
                                 {w / 2, h},     {-1, h / 2},    {w, h / 2}};
        for (const auto& p : probes) {
            const bool inner = p[0] > 0 && p[0] < w - 1 && p[1] > 0 && p[1] < h - 1;
            if (inner && placed[i].drawsContents) continue;
            const int sx = placed[i].x + p[0];
            const int sy = placed[i].y + p[1];
            if (sx < 0 || sy < 0 || sx >= static_cast<int>(screen.width) || sy >= static_cast<int>(screen.height))
                continue;
            const std::optional<Rgb> want = expected(sx, sy);
            if (want) {
                EXPECT_EQ(screen.at(sx, sy), *want) << "at " << sx << ", " << sy;
            }
        }
    }
}

// The start-up screen: the three fixed windows at their shown places and nothing else open.
inline void expectStartupScreen(const Screen& screen) {
    ASSERT_EQ(screen.width, 800u);
    ASSERT_EQ(screen.height, 600u);
    expectScreen(screen, {{"w001.vz", 0, 471},          // main menu bar
                          {"w002.vz", 0, 0, true},      // status strip, its values drawn over it
                          {"w003.vz", 347, 0, true}},   // HP/MP orbs
                 UnderContents::Probed);
    EXPECT_EQ(screen.at(400, 300), fromRgb565(kScene));
    EXPECT_EQ(screen.at(700, 200), fromRgb565(kScene));
    EXPECT_EQ(screen.at(100, 200), fromRgb565(kScene));
}

}  // namespace tolvaren::test
