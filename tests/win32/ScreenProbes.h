// The start-up screen's pixel probes, as the soft back end's screen tests take them: each
// window's corners, middle, inner points and the points just outside its edges.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/PngWriter.h"
#include "toolkit/BmpImage.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren::win32test {

using Rgb = std::array<std::uint8_t, 3>;

inline Rgb fromRgb565(std::uint16_t pixel) {
    Rgb rgb{};
    host::PngWriter::rgb565ToRgb888(pixel, rgb.data());
    return rgb;
}

// A skin image of the game folder, as the module shows it.
struct Skin {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;

    bool load(const std::string& file) {
        const std::string bytes = readFile("rz2\\" + file);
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

inline constexpr std::uint16_t kScene = 0x29EA;
inline constexpr std::uint16_t kColourKey = 0xF81F;

struct Placed {
    const char* file;
    int x;
    int y;
    // The window draws over its skin: its inner points are not probed.
    bool drawsContents = false;
};

// Each window's corners, middle, a few inner points and the points just outside its edges show
// the topmost skin pixel there that is not the colour key, or the scene.
inline void expectScreen(const Screen& screen, std::initializer_list<Placed> windows) {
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

}  // namespace tolvaren::win32test
