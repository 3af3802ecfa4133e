/*
 * Turns the bytes of a BMP file into a new Bitmap that the caller owns. The header fields are
 * checked first, then an 8-bit file's palette is read, then the pixel rows are measured against
 * the bytes left. The Bitmap is allocated only after all of that has passed, so a refusal has
 * nothing to free, and the pixel loop relies on those checks instead of testing bounds itself.
 */
#include "platform/soft/BmpReader.h"

#include <cstring>

#include "platform/soft/Bitmap.h"

namespace tolvaren::platform::soft {

namespace {

// Bytes are joined low byte first, so neither the machine's byte order nor the alignment of p
// matters.
std::uint32_t u16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

}  // namespace

Bitmap* BmpReader::read(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kFileHeader = 14;
    if (data == nullptr || size < kFileHeader + 40) return nullptr;
    if (data[0] != 'B' || data[1] != 'M') return nullptr;
    const std::uint64_t pixelOffset = u32(data + 10);
    const std::uint8_t* info = data + kFileHeader;
    const std::uint64_t infoSize = u32(info);
    if (infoSize < 40 || kFileHeader + infoSize > size) return nullptr;
    const auto width = static_cast<std::int32_t>(u32(info + 4));
    const auto rawHeight = static_cast<std::int32_t>(u32(info + 8));
    const std::uint32_t planes = u16(info + 12);
    const std::uint32_t bits = u16(info + 14);
    const std::uint32_t compression = u32(info + 16);
    const std::uint32_t colorsUsed = u32(info + 32);
    if (planes != 1 || compression != 0) return nullptr;
    if (bits != 8 && bits != 24) return nullptr;
    if (width <= 0 || width > Bitmap::kMaxSide) return nullptr;
    // INT32_MIN has no positive counterpart; negating it below would overflow.
    if (rawHeight == 0 || rawHeight == INT32_MIN) return nullptr;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (height > Bitmap::kMaxSide) return nullptr;
    if (std::int64_t{width} * height > Bitmap::kMaxPixels) return nullptr;

    // The palette is read up to the pixels, so they must lie inside the file first.
    if (pixelOffset < kFileHeader + infoSize || pixelOffset > size) return nullptr;
    ColorRef palette[256] = {};
    if (bits == 8) {
        const std::uint64_t paletteStart = kFileHeader + infoSize;
        if (pixelOffset < paletteStart) return nullptr;
        std::uint64_t entries = colorsUsed == 0 ? 256 : colorsUsed;
        if (entries > 256) entries = 256;
        // Only whole 4-byte entries in front of the pixels count: a palette at 54 with pixels at
        // 118 has room for 16. Indexes past the last entry read stay black.
        const std::uint64_t room = (pixelOffset - paletteStart) / 4;
        if (entries > room) entries = room;
        for (std::uint64_t i = 0; i < entries; ++i) {
            const std::uint8_t* e = data + paletteStart + i * 4;
            palette[i] = e[2] | (std::uint32_t{e[1]} << 8) | (std::uint32_t{e[0]} << 16);
        }
    }
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits fill 9 bytes and take (72 +
    // 31) / 32 * 4 = 12.
    const std::uint64_t stride = ((std::uint64_t{bits} * static_cast<std::uint64_t>(width) + 31) / 32) * 4;
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(height);
    // pixelOffset is at most size by now, so the subtraction cannot wrap.
    if (needed > size - pixelOffset) return nullptr;

    auto* bitmap = new Bitmap(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        // A positive height means the bottom row comes first: of 10 rows, y = 0 reads file row 9.
        const std::int32_t fileRow = topDown ? y : height - 1 - y;
        const std::uint8_t* row = data + pixelOffset + stride * static_cast<std::uint64_t>(fileRow);
        for (std::int32_t x = 0; x < width; ++x) {
            if (bits == 8) {
                bitmap->setPixel(x, y, palette[row[x]]);
            } else {
                const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
                bitmap->setPixel(x, y, p[2] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16));
            }
        }
    }
    return bitmap;
}

}  // namespace tolvaren::platform::soft
