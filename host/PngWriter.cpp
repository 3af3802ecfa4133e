/*
 * Checks the picture's dimensions, opens the file, sets libpng up and then streams the image one
 * converted row at a time, so only a single RGB row is held in memory. Each failure path releases
 * what was acquired up to that point and reports through the optional error string.
 */
#include "host/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace tolvaren::host {

// Widening fills the low bits from the top ones so the full range is reached: red 31 gives 248 | 7
// = 255, where a plain shift would stop at 248. Red 16 gives 128 | 4 = 132.
void PngWriter::rgb565ToRgb888(std::uint16_t p, std::uint8_t out[3]) {
    unsigned r = (p >> 11) & 0x1F;
    unsigned g = (p >> 5) & 0x3F;
    unsigned b = p & 0x1F;
    out[0] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
    out[1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
    out[2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
}

bool PngWriter::writeRgb565(const std::string& path, const std::uint16_t* pixels, int width, int height,
                            int pitchBytes, std::string* error) {
    // Lets each exit set the message and return false in one statement; error may be null.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The pitch may exceed two bytes per pixel when rows are padded, but a smaller one would make
    // rows overlap.
    if (!pixels || width <= 0 || height <= 0 || pitchBytes < width * 2) return fail("no picture to write");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write " + path);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Also reached when png itself is null, which libpng's destroy function accepts.
        png_destroy_write_struct(&png, nullptr);
        std::fclose(f);
        return fail("libpng could not start");
    }
    // Allocated before setjmp, so a longjmp does not skip its construction or destructor.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    // libpng reports errors by longjmp; only plain data lives across it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return fail("libpng failed writing " + path);
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto* base = reinterpret_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        // Rows are found by byte pitch, not by width, which steps over padding at the row ends.
        const std::uint8_t* src = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitchBytes);
        for (int x = 0; x < width; ++x) {
            std::uint16_t p;
            // Copying the two bytes avoids a misaligned read when the pitch is odd.
            std::memcpy(&p, src + 2 * x, 2);
            rgb565ToRgb888(p, &row[static_cast<std::size_t>(x) * 3]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    if (std::fclose(f) != 0) return fail("cannot write " + path);
    return true;
}

}  // namespace tolvaren::host
