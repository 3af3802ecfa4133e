// Screenshots read back with libpng give the RGB565 pixels widened to eight bits a channel.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/PngWriter.h"

namespace tolvaren::host {
namespace {

// Checks the PNG writer by reading its files back through libpng and comparing pixels. readPng
// decodes a file into a Picture, whose bytes are packed three a pixel with no row padding. One
// test pins rgb565ToRgb888 to fixed numbers; the round trip then takes its expected colours from
// that same function, so it leans on the first test for their values. The last test covers writes
// that must be refused.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

bool readPng(const std::string& path, Picture* out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is set between the two read calls: PNG_IMAGE_SIZE depends on it, and the second
    // call converts to it.
    image.format = PNG_FORMAT_RGB;
    out->width = static_cast<int>(image.width);
    out->height = static_cast<int>(image.height);
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

TEST(PngWriterTest, ChannelWidening) {
    struct Case {
        std::uint16_t pixel;
        std::uint8_t r, g, b;
    };
    // The mixed case 0x8410 has fields 16, 32 and 16: 16 widens to 128 + 4 = 132 and 32 to 128 + 2
    // = 130, where a bare shift would give 128.
    for (const Case& c : {Case{0x0000, 0, 0, 0}, Case{0xFFFF, 255, 255, 255}, Case{0xF800, 255, 0, 0},
                          Case{0x07E0, 0, 255, 0}, Case{0x001F, 0, 0, 255}, Case{0xF81F, 255, 0, 255},
                          Case{0x8410, 132, 130, 132}}) {
        std::uint8_t rgb[3];
        PngWriter::rgb565ToRgb888(c.pixel, rgb);
        EXPECT_EQ(rgb[0], c.r) << std::hex << c.pixel;
        EXPECT_EQ(rgb[1], c.g) << std::hex << c.pixel;
        EXPECT_EQ(rgb[2], c.b) << std::hex << c.pixel;
    }
}

TEST(PngWriterTest, RoundTripWithRowPadding) {
    const int width = 5, height = 3, pitch = 16;  // 10 bytes of pixels, 6 of padding a row
    // Padding keeps 0xBEEF, so a writer stepping by width instead of pitch would pick it up from
    // the second row on.
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(pitch / 2 * height), 0xBEEF);
    // Red and blue vary with x and green with y, within their fields: the last pixel is 25, 40, 4.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y * pitch / 2 + x)] = static_cast<std::uint16_t>((x * 6 + 1) << 11 | y * 20 << 5 | x);
    std::string path = ::testing::TempDir() + "/png-writer-test.png";
    std::string error;
    ASSERT_TRUE(PngWriter::writeRgb565(path, pixels.data(), width, height, pitch, &error)) << error;

    Picture p;
    ASSERT_TRUE(readPng(path, &p));
    ASSERT_EQ(p.width, width);
    ASSERT_EQ(p.height, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t expected[3];
            PngWriter::rgb565ToRgb888(pixels[static_cast<std::size_t>(y * pitch / 2 + x)], expected);
            const std::uint8_t* got = &p.rgb[static_cast<std::size_t>((y * width + x) * 3)];
            EXPECT_EQ(got[0], expected[0]) << x << "," << y;
            EXPECT_EQ(got[1], expected[1]) << x << "," << y;
            EXPECT_EQ(got[2], expected[2]) << x << "," << y;
        }
    }
    std::remove(path.c_str());
}

TEST(PngWriterTest, Failures) {
    std::uint16_t px = 0;
    std::string error;
    EXPECT_FALSE(PngWriter::writeRgb565("/nonexistent-folder/a.png", &px, 1, 1, 2, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    // Two pixels need 4 bytes, and the pitch gives 2.
    EXPECT_FALSE(PngWriter::writeRgb565(::testing::TempDir() + "/b.png", &px, 2, 1, 2, &error))
        << "a pitch shorter than a row";
    EXPECT_FALSE(PngWriter::writeRgb565(::testing::TempDir() + "/c.png", nullptr, 1, 1, 2, &error));
}

}  // namespace
}  // namespace tolvaren::host
