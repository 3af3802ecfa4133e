// Writers of BMP files: well-formed 8-bit (palette) and 24-bit images in both row orders, and
// named malformed variants for the tests of the decoder and the fuzzers' seeds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/kit/Picture.h"

namespace tolvaren::kit {

enum class BmpFormat {
    Indexed8,         // 8-bit, 256-entry palette, bottom row first (positive height)
    Indexed8TopDown,  // 8-bit, top row first (negative height)
    Rgb24,            // 24-bit, bottom row first
    Rgb24TopDown,     // 24-bit, top row first
};

enum class MalformedBmp {
    NoSignature,             // "MB" instead of "BM"
    FourBit,                 // a valid 4-bit image (unsupported bit count)
    ThirtyTwoBit,            // a valid 32-bit image (unsupported bit count)
    TruncatedPixels,         // file cut in the middle of the pixel rows; declared size kept
    TruncatedInfoHeader,     // file cut inside the 40-byte info header
    FileHeaderOnly,          // just the 14-byte file header
    HeightZero,              // height 0
    WidthZero,               // width 0
    NegativeWidth,           // width -8
    PixelOffsetPastEnd,      // pixel offset beyond the end of the file
    DeclaredSizeBelowOffset, // declared file size smaller than the pixel offset
    PixelOffsetBelow54,      // pixel offset inside the headers (40)
    ShortPalette,            // 8-bit, only 16 palette entries, pixels use indices up to 255
    NoPalette,               // 8-bit, pixel offset 54: no palette at all
    PaletteOver256,          // 8-bit, pixel offset leaves room for 300 entries
    StrideTooSmall,          // declared size gives a stride below width x bytes per pixel
    DeclaredSizeHuge,        // declared size 0xFFFFFFFF: the stride is far beyond the data
    HugeWidth,               // width 0x7FFFFFFF
    HugeHeight,              // height 0x7FFFFFFF
    MinimumHeight,           // height INT32_MIN (its absolute value does not fit)
    HugeBoth,                // 65536 x 65536: the pixel count overflows 32 bits
    OddPixelOffset,          // 24-bit, pixel offset 55 (one gap byte), otherwise valid
};

struct MalformedBmpInfo {
    MalformedBmp kind;
    const char* name;  // identifier-like, used as a file name of the fuzz seeds
};

// The row stride of a BMP: width x bits rounded up to whole 32-bit words.
std::size_t bmpStride(std::int64_t width, int bitsPerPixel);

// An empty picture gives an empty vector.
std::vector<std::uint8_t> writeBmp(const Picture& picture, BmpFormat format);
std::vector<std::uint8_t> writeMalformedBmp(MalformedBmp kind);
std::span<const MalformedBmpInfo> malformedBmpKinds();

// The picture every malformed variant starts from: 8 x 4, distinct colours, magenta at (0, 0).
Picture malformedBmpBasePicture();

}  // namespace tolvaren::kit
