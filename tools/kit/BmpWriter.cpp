/*
 * Builds BMP files in memory from a Picture, and deliberately damaged ones for tests. writeBmp
 * hands the picture to an indexed or a true-colour writer; both get a zeroed buffer with finished
 * headers from startFile, then store pixels at positions worked out from bmpStride.
 * writeMalformedBmp starts with a valid 24-bit file of a small fixed picture, then patches header
 * fields, cuts or inserts bytes, or swaps in a file from another writer. No state is kept between
 * calls.
 */
#include "tools/kit/BmpWriter.h"

#include <array>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace tolvaren::kit {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

// Shifts store the low byte first whatever the host's byte order. There is no bounds check: the
// buffer must already reach past `at + 1`.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Header fields by their file offsets, for the malformed variants.
constexpr std::size_t kOffDeclaredSize = 2;
constexpr std::size_t kOffPixelOffset = 10;
constexpr std::size_t kOffWidth = 18;
constexpr std::size_t kOffHeight = 22;
constexpr std::size_t kOffBitCount = 28;

// The field order matters, because callers fill this with positional braces such as {8, w, -h,
// 256}.
struct Layout {
    int bits;
    std::int32_t width;
    std::int32_t height;  // as stored: negative for top-down
    std::size_t paletteEntries;
};

// Headers and palette space; pixels are filled by the caller.
std::vector<std::uint8_t> startFile(const Layout& l, std::size_t pixelBytes) {
    // Each palette entry takes four bytes, so 256 entries put the pixels at 54 + 1024 = 1078 and
    // none puts them at 54.
    const std::size_t offset = kHeadersSize + 4 * l.paletteEntries;
    // Zero filling matters beyond the headers: row padding, the fourth byte of palette entries and
    // of 32-bit pixels are never written later.
    std::vector<std::uint8_t> out(offset + pixelBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, kOffDeclaredSize, static_cast<std::uint32_t>(out.size()));
    put32(out, kOffPixelOffset, static_cast<std::uint32_t>(offset));
    put32(out, 14, kInfoHeaderSize);
    put32(out, kOffWidth, static_cast<std::uint32_t>(l.width));
    // The cast keeps the two's complement bits, so a top-down height of -4 is stored as
    // 0xFFFFFFFC.
    put32(out, kOffHeight, static_cast<std::uint32_t>(l.height));
    put16(out, 26, 1);  // planes
    put16(out, kOffBitCount, static_cast<std::uint32_t>(l.bits));
    put32(out, 30, 0);  // uncompressed
    put32(out, 34, static_cast<std::uint32_t>(pixelBytes));
    put32(out, 38, 2835);  // 72 dpi
    put32(out, 42, 2835);
    put32(out, 46, static_cast<std::uint32_t>(l.paletteEntries));
    put32(out, 50, 0);
    return out;
}

// Packs a colour into one integer, 0xRRGGBB, so that it can serve as a hash map key.
std::uint32_t key(Rgb c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

// 3-3-2 levels; magenta (7, 0, 3) maps back to 0xFF00FF exactly.
Rgb rgb332(std::uint8_t index) {
    const int r = (index >> 5) & 7, g = (index >> 2) & 7, b = index & 3;
    return {static_cast<std::uint8_t>(r * 255 / 7), static_cast<std::uint8_t>(g * 255 / 7),
            static_cast<std::uint8_t>(b * 255 / 3)};
}

// Adding 127 before the division rounds to the nearest level instead of down. Red 128 gives (896 +
// 127) / 255 = 4, which rgb332 turns back into 145; level 3 would give 109, which is further away.
// Full magenta gives levels 7, 0, 3 and so index 227.
std::uint8_t nearest332(Rgb c) {
    const int r = (c.r * 7 + 127) / 255, g = (c.g * 7 + 127) / 255, b = (c.b * 3 + 127) / 255;
    return static_cast<std::uint8_t>((r << 5) | (g << 2) | b);
}

std::vector<std::uint8_t> writeIndexed(const Picture& p, bool topDown) {
    const int w = p.width(), h = p.height();
    // An exact palette when the picture has at most 256 colours, else a fixed 3-3-2 cube.
    std::array<Rgb, 256> palette{};
    // Maps a packed colour to its palette slot. Slots are given out in the order colours first
    // appear, row by row from the top.
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    bool exact = true;
    for (int y = 0; y < h && exact; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = p.at(x, y);
            if (index.count(key(c))) continue;
            // Only a 257th distinct colour gets here, since known colours were skipped above. The
            // break leaves the inner loop and the cleared flag ends the outer one.
            if (index.size() == 256) {
                exact = false;
                break;
            }
            // The map's size is the next free slot. It is read here and again as an argument below
            // before the new entry goes in, so both lines use the same number.
            palette[index.size()] = c;
            index.emplace(key(c), static_cast<std::uint8_t>(index.size()));
        }
    }
    // Overwrites all 256 slots, including those already collected, because pixels are then chosen
    // by nearest332 and no longer through the map.
    if (!exact)
        for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = rgb332(static_cast<std::uint8_t>(i));

    const std::size_t stride = bmpStride(w, 8);
    // The palette always has 256 entries here, even for a picture of three colours; unused slots
    // keep the array's initial value.
    std::vector<std::uint8_t> out =
        startFile({8, w, topDown ? -h : h, 256}, stride * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < 256; ++i) {
        out[kHeadersSize + 4 * i] = palette[i].b;
        out[kHeadersSize + 4 * i + 1] = palette[i].g;
        out[kHeadersSize + 4 * i + 2] = palette[i].r;
    }
    const std::size_t base = kHeadersSize + 4 * 256;
    for (int y = 0; y < h; ++y) {
        // Picture rows count from the top. In a bottom-up file of 4 rows, picture row 0 lands in
        // file row 3.
        const int fileRow = topDown ? y : h - 1 - y;
        std::uint8_t* row = out.data() + base + static_cast<std::size_t>(fileRow) * stride;
        for (int x = 0; x < w; ++x) {
            const Rgb c = p.at(x, y);
            // `at` cannot throw here: when the palette is exact, the first pass visited every
            // pixel and stored its colour.
            row[x] = exact ? index.at(key(c)) : nearest332(c);
        }
    }
    return out;
}

// Handles 24 and 32 bits. Only three bytes are written per pixel, in blue, green, red order, so at
// 32 bits the fourth stays zero.
std::vector<std::uint8_t> writeTrueColour(const Picture& p, bool topDown, int bits) {
    const int w = p.width(), h = p.height();
    const std::size_t bpp = static_cast<std::size_t>(bits / 8);
    const std::size_t stride = bmpStride(w, bits);
    std::vector<std::uint8_t> out =
        startFile({bits, w, topDown ? -h : h, 0}, stride * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const int fileRow = topDown ? y : h - 1 - y;
        std::uint8_t* row = out.data() + kHeadersSize + static_cast<std::size_t>(fileRow) * stride;
        for (int x = 0; x < w; ++x) {
            const Rgb c = p.at(x, y);
            std::uint8_t* px = row + static_cast<std::size_t>(x) * bpp;
            px[0] = c.b;
            px[1] = c.g;
            px[2] = c.r;
        }
    }
    return out;
}

// Takes only the size from the picture; its colours are ignored and replaced by a diagonal pattern
// of indices.
std::vector<std::uint8_t> writeFourBit(const Picture& p) {
    const int w = p.width(), h = p.height();
    const std::size_t stride = bmpStride(w, 4);
    std::vector<std::uint8_t> out = startFile({4, w, h, 16}, stride * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < 16; ++i) {
        // Spreads the 16 entries over the 3-3-2 cube with blue at its top level. Entry 14 gives 14
        // * 16 + 3 = 227, which is magenta.
        const Rgb c = rgb332(static_cast<std::uint8_t>(i * 16 + 3));
        out[kHeadersSize + 4 * i] = c.b;
        out[kHeadersSize + 4 * i + 1] = c.g;
        out[kHeadersSize + 4 * i + 2] = c.r;
    }
    const std::size_t base = kHeadersSize + 64;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t& b = out[base + static_cast<std::size_t>(h - 1 - y) * stride + static_cast<std::size_t>(x / 2)];
            const std::uint8_t v = static_cast<std::uint8_t>((x + y) & 15);
            // Two pixels share a byte, the left one in the high half. The OR relies on the byte
            // starting at zero: at y = 0, pixels 2 and 3 make 0x23.
            b = static_cast<std::uint8_t>((x & 1) ? (b | v) : (b | (v << 4)));
        }
    return out;
}

// An 8-bit file whose palette area holds `entries` entries (pixels use every index).
std::vector<std::uint8_t> writeIndexedWithPalette(std::size_t entries) {
    const int w = 16, h = 16;
    const std::size_t stride = bmpStride(w, 8);
    // The entry count moves the pixel offset as well as the palette: 0 entries give 54, 16 give
    // 118 and 300 give 1254.
    std::vector<std::uint8_t> out = startFile({8, w, h, entries}, stride * h);
    for (std::size_t i = 0; i < entries; ++i) {
        out[kHeadersSize + 4 * i] = static_cast<std::uint8_t>(i);
        out[kHeadersSize + 4 * i + 1] = static_cast<std::uint8_t>(255 - (i & 255));
        out[kHeadersSize + 4 * i + 2] = static_cast<std::uint8_t>(i * 7);
    }
    const std::size_t base = kHeadersSize + 4 * entries;
    // The stride is 16, so the 256 pixel bytes run through 0 to 255 once, whatever the palette
    // holds.
    for (std::size_t i = 0; i < stride * h; ++i) out[base + i] = static_cast<std::uint8_t>(i);
    return out;
}

// A new kind needs a row here and a case in writeMalformedBmp. Without the row malformedBmpKinds
// does not list it; without the case the writer returns the plain valid file.
constexpr MalformedBmpInfo kKinds[] = {
    {MalformedBmp::NoSignature, "no_signature"},
    {MalformedBmp::FourBit, "four_bit"},
    {MalformedBmp::ThirtyTwoBit, "thirty_two_bit"},
    {MalformedBmp::TruncatedPixels, "truncated_pixels"},
    {MalformedBmp::TruncatedInfoHeader, "truncated_info_header"},
    {MalformedBmp::FileHeaderOnly, "file_header_only"},
    {MalformedBmp::HeightZero, "height_zero"},
    {MalformedBmp::WidthZero, "width_zero"},
    {MalformedBmp::NegativeWidth, "negative_width"},
    {MalformedBmp::PixelOffsetPastEnd, "pixel_offset_past_end"},
    {MalformedBmp::DeclaredSizeBelowOffset, "declared_size_below_offset"},
    {MalformedBmp::PixelOffsetBelow54, "pixel_offset_below_54"},
    {MalformedBmp::ShortPalette, "short_palette"},
    {MalformedBmp::NoPalette, "no_palette"},
    {MalformedBmp::PaletteOver256, "palette_over_256"},
    {MalformedBmp::StrideTooSmall, "stride_too_small"},
    {MalformedBmp::DeclaredSizeHuge, "declared_size_huge"},
    {MalformedBmp::HugeWidth, "huge_width"},
    {MalformedBmp::HugeHeight, "huge_height"},
    {MalformedBmp::MinimumHeight, "minimum_height"},
    {MalformedBmp::HugeBoth, "huge_both"},
    {MalformedBmp::OddPixelOffset, "odd_pixel_offset"},
};

}  // namespace

// The 64-bit width keeps the product from overflowing for widths up to the 32-bit limit. Five
// pixels at 8 bits are 40 bits, (40 + 31) / 32 = 2 words, so 8 bytes. A width or bit count of zero
// or less gives 0.
std::size_t bmpStride(std::int64_t width, int bitsPerPixel) {
    if (width <= 0 || bitsPerPixel <= 0) return 0;
    return static_cast<std::size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

Picture malformedBmpBasePicture() {
    // Red depends only on the column and green only on the row, so a swapped, shifted or flipped
    // pixel shows up as a wrong colour.
    Picture p(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            p.set(x, y, {static_cast<std::uint8_t>(x * 32), static_cast<std::uint8_t>(y * 64),
                         static_cast<std::uint8_t>(0x80 + x + y)});
    p.set(0, 0, kMagenta);
    return p;
}

std::vector<std::uint8_t> writeBmp(const Picture& picture, BmpFormat format) {
    if (picture.empty()) return {};
    switch (format) {
        case BmpFormat::Indexed8: return writeIndexed(picture, false);
        case BmpFormat::Indexed8TopDown: return writeIndexed(picture, true);
        case BmpFormat::Rgb24: return writeTrueColour(picture, false, 24);
        case BmpFormat::Rgb24TopDown: return writeTrueColour(picture, true, 24);
    }
    // Reached only if the value is none of the four enumerators.
    return {};
}

std::vector<std::uint8_t> writeMalformedBmp(MalformedBmp kind) {
    const Picture base = malformedBmpBasePicture();
    // This file is 54 + 4 * 24 = 150 bytes long; the cases below that patch or cut work from it.
    std::vector<std::uint8_t> out = writeBmp(base, BmpFormat::Rgb24);
    // Reads just the low two bytes of the field, enough for the offset 54 it is used on. It
    // captures `out` by reference, so it sees the current bytes.
    auto pixelOffset = [&] { return std::uint32_t{out[10]} | std::uint32_t{out[11]} << 8; };
    switch (kind) {
        case MalformedBmp::NoSignature:
            out[0] = 'M';
            out[1] = 'B';
            break;
        case MalformedBmp::FourBit: out = writeFourBit(base); break;
        case MalformedBmp::ThirtyTwoBit: out = writeTrueColour(base, false, 32); break;
        // Keeps half the pixel bytes: 54 + 96 / 2 = 102, which is two whole rows of four.
        case MalformedBmp::TruncatedPixels: out.resize(pixelOffset() + (out.size() - pixelOffset()) / 2); break;
        // Leaves 16 bytes of the info header, ending just after the bit count.
        case MalformedBmp::TruncatedInfoHeader: out.resize(30); break;
        case MalformedBmp::FileHeaderOnly: out.resize(kFileHeaderSize); break;
        case MalformedBmp::HeightZero: put32(out, kOffHeight, 0); break;
        case MalformedBmp::WidthZero: put32(out, kOffWidth, 0); break;
        case MalformedBmp::NegativeWidth: put32(out, kOffWidth, static_cast<std::uint32_t>(-8)); break;
        case MalformedBmp::PixelOffsetPastEnd:
            put32(out, kOffPixelOffset, static_cast<std::uint32_t>(out.size() + 100));
            break;
        case MalformedBmp::DeclaredSizeBelowOffset: put32(out, kOffDeclaredSize, 20); break;
        case MalformedBmp::PixelOffsetBelow54: put32(out, kOffPixelOffset, 40); break;
        case MalformedBmp::ShortPalette: out = writeIndexedWithPalette(16); break;
        case MalformedBmp::NoPalette: out = writeIndexedWithPalette(0); break;
        case MalformedBmp::PaletteOver256: out = writeIndexedWithPalette(300); break;
        case MalformedBmp::StrideTooSmall:
            // 8 px x 3 bytes = 24 bytes a row, declared as 16.
            put32(out, kOffDeclaredSize, static_cast<std::uint32_t>(pixelOffset() + 16 * 4));
            break;
        case MalformedBmp::DeclaredSizeHuge: put32(out, kOffDeclaredSize, 0xFFFFFFFFu); break;
        case MalformedBmp::HugeWidth: put32(out, kOffWidth, 0x7FFFFFFFu); break;
        case MalformedBmp::HugeHeight: put32(out, kOffHeight, 0x7FFFFFFFu); break;
        case MalformedBmp::MinimumHeight: put32(out, kOffHeight, 0x80000000u); break;
        case MalformedBmp::HugeBoth:
            // 65536 * 65536 is 2^32, which becomes 0 in 32-bit arithmetic.
            put32(out, kOffWidth, 65536);
            put32(out, kOffHeight, 65536);
            break;
        case MalformedBmp::OddPixelOffset: {
            // Headers, gap byte and pixels are joined first, as the declared size, 151, is taken
            // from the finished vector.
            std::vector<std::uint8_t> odd(out.begin(), out.begin() + kHeadersSize);
            odd.push_back(0xAA);  // the gap byte
            odd.insert(odd.end(), out.begin() + kHeadersSize, out.end());
            put32(odd, kOffDeclaredSize, static_cast<std::uint32_t>(odd.size()));
            put32(odd, kOffPixelOffset, kHeadersSize + 1);
            out = std::move(odd);
            break;
        }
    }
    return out;
}

// The span points at a constant array with static lifetime, so callers may keep it.
std::span<const MalformedBmpInfo> malformedBmpKinds() { return kKinds; }

}  // namespace tolvaren::kit
