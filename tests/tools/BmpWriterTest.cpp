// The BMP writer: header fields, row padding, pixels in both row orders, and the malformed
// variants each having the property they are named after.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/kit/BmpWriter.h"

namespace tolvaren::kit {
namespace {

// Decodes the bytes the BMP writer returns and compares them with the picture or property asked
// for. The small readers take little-endian fields at fixed offsets, header() gathers them, and
// pixelAt() uses that header to find a pixel, through the palette when there are 8 bits.
// Well-formed output is checked by a round trip in four formats, malformed output kind by kind.
// Reads go through at(), so a buffer that is too short throws instead of being read past its end.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b.at(at)} | std::uint32_t{b.at(at + 1)} << 8 | std::uint32_t{b.at(at + 2)} << 16 |
           std::uint32_t{b.at(at + 3)} << 24;
}
// Heights and widths are signed in the file: the bytes FD FF FF FF read as -3.
std::int32_t s32(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

struct Header {
    std::uint32_t declaredSize, pixelOffset, infoSize, sizeImage, colours;
    std::int32_t width, height;
    int bits;
};

// Needs at least 50 bytes, as the colour count ends at byte 49. The values follow the declaration
// order of Header, unsigned fields first, so reordering its fields would silently mix them up.
Header header(const std::vector<std::uint8_t>& b) {
    return {u32(b, 2), u32(b, 10), u32(b, 14), u32(b, 34), u32(b, 46), s32(b, 18), s32(b, 22), u16(b, 28)};
}

// Reads a pixel the way a BMP is laid out: rows bottom-up unless the height is negative.
Rgb pixelAt(const std::vector<std::uint8_t>& b, int x, int y) {
    const Header h = header(b);
    const int rows = h.height < 0 ? -h.height : h.height;
    // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives
    // 3 units, so 12 bytes.
    const std::size_t stride = (static_cast<std::size_t>(h.width) * h.bits + 31) / 32 * 4;
    // With 3 rows stored bottom-up, picture row 0 is file row 2.
    const int fileRow = h.height < 0 ? y : rows - 1 - y;
    const std::size_t at = h.pixelOffset + static_cast<std::size_t>(fileRow) * stride;
    if (h.bits == 8) {
        // The pixel byte is an index into 4-byte palette entries that start right after the 54
        // header bytes; index 2 is found at byte 62.
        const std::size_t p = 54 + 4 * std::size_t{b.at(at + static_cast<std::size_t>(x))};
        // Colours are stored blue, green, red, so they are read backwards.
        return {b.at(p + 2), b.at(p + 1), b.at(p)};
    }
    const std::size_t p = at + 3 * static_cast<std::size_t>(x);
    return {b.at(p + 2), b.at(p + 1), b.at(p)};
}

// Red changes with the column and green with the row, so swapped or shifted pixels show up. Red
// stays within a byte up to x = 6 (240), which covers the widest picture used here.
Picture pattern(int w, int h) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y, {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50),
                         static_cast<std::uint8_t>((x + y) * 10)});
    p.set(0, 0, kMagenta);
    return p;
}

// What a format must produce; bits and topDown are written out by hand so the header is not
// checked against the writer's own idea of them.
struct FormatCase {
    BmpFormat format;
    int bits;
    bool topDown;
};

class BmpFormats : public ::testing::TestWithParam<FormatCase> {};

// The pictures have at most 7 x 3 = 21 colours, so even the 8-bit formats can be expected to
// return each one exactly.
TEST_P(BmpFormats, HeaderPaddingAndPixelsRoundTrip) {
    const FormatCase c = GetParam();
    // These widths give every padding length from 0 to 3 bytes, at both 8 and 24 bits.
    for (int width : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(width);
        const Picture p = pattern(width, 3);
        const std::vector<std::uint8_t> b = writeBmp(p, c.format);
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        const Header h = header(b);
        const std::size_t stride = (static_cast<std::size_t>(width) * (c.bits / 8) + 3) / 4 * 4;
        EXPECT_EQ(h.infoSize, 40u);
        EXPECT_EQ(h.bits, c.bits);
        EXPECT_EQ(h.width, width);
        EXPECT_EQ(h.height, c.topDown ? -3 : 3);
        // An 8-bit file carries a full palette of 256 entries of 4 bytes, even for a picture with
        // few colours.
        EXPECT_EQ(h.pixelOffset, c.bits == 8 ? 54u + 1024u : 54u);
        EXPECT_EQ(h.declaredSize, b.size());
        EXPECT_EQ(h.sizeImage, stride * 3);
        // The decoder derives the stride from the declared size; it must come out exact.
        EXPECT_EQ((h.declaredSize - h.pixelOffset) / 3, stride);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) EXPECT_EQ(pixelAt(b, x, y), p.at(x, y)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(All, BmpFormats,
                         ::testing::Values(FormatCase{BmpFormat::Indexed8, 8, false},
                                           FormatCase{BmpFormat::Indexed8TopDown, 8, true},
                                           FormatCase{BmpFormat::Rgb24, 24, false},
                                           FormatCase{BmpFormat::Rgb24TopDown, 24, true}));

TEST(BmpWriter, ThreePixelWide24BitRowsHaveTwelveByteStrideWithZeroPadding) {
    const std::vector<std::uint8_t> b = writeBmp(pattern(3, 2), BmpFormat::Rgb24);
    EXPECT_EQ(bmpStride(3, 24), 12u);
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    // Three pixels fill bytes 0 to 8 of a row, leaving 9 to 11 as padding.
    for (std::size_t row = 0; row < 2; ++row)
        for (std::size_t pad = 9; pad < 12; ++pad) EXPECT_EQ(b[54 + row * 12 + pad], 0) << row << " " << pad;
}

// The 32 x 16 gradient has 512 different colours, more than a palette can hold, so only magenta is
// required to survive unchanged.
TEST(BmpWriter, ManyColoursIn8BitKeepMagentaExact) {
    Picture p(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) p.set(x, y, {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 16), 77});
    p.set(5, 5, kMagenta);
    const std::vector<std::uint8_t> b = writeBmp(p, BmpFormat::Indexed8);
    EXPECT_EQ(pixelAt(b, 5, 5), kMagenta);
    EXPECT_EQ(header(b).declaredSize, b.size());
}

TEST(BmpWriter, EmptyPictureGivesNothing) { EXPECT_TRUE(writeBmp(Picture(0, 4), BmpFormat::Rgb24).empty()); }

TEST(MalformedBmp, KindsAreListedOnceWithDistinctNames) {
    std::set<std::string> names;
    std::set<int> kinds;
    for (const MalformedBmpInfo& k : malformedBmpKinds()) {
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        EXPECT_TRUE(kinds.insert(static_cast<int>(k.kind)).second) << k.name;
    }
    // Counts on OddPixelOffset being the last kind and on values running from 0 without gaps; a
    // kind added after it must take its place here.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(MalformedBmp::OddPixelOffset) + 1);
}

// Each variant against the property its name claims.
TEST(MalformedBmp, EachVariantHasItsProperty) {
    for (const MalformedBmpInfo& k : malformedBmpKinds()) {
        SCOPED_TRACE(k.name);
        const std::vector<std::uint8_t> b = writeMalformedBmp(k.kind);
        ASSERT_GE(b.size(), 14u);
        if (k.kind != MalformedBmp::NoSignature) {
            EXPECT_EQ(b[0], 'B');
            EXPECT_EQ(b[1], 'M');
        }
        if (k.kind == MalformedBmp::FileHeaderOnly) {
            EXPECT_EQ(b.size(), 14u);
            // Leaves before header(), which would throw on so few bytes.
            continue;
        }
        if (k.kind == MalformedBmp::TruncatedInfoHeader) {
            EXPECT_GT(b.size(), 14u);
            EXPECT_LT(b.size(), 54u);
            continue;
        }
        ASSERT_GE(b.size(), 54u);
        const Header h = header(b);
        // Widened before negating, because the minimum 32-bit height has no positive 32-bit
        // counterpart.
        const std::int64_t rows = h.height < 0 ? -std::int64_t{h.height} : h.height;
        const std::uint64_t row = bmpStride(h.width, h.bits);
        switch (k.kind) {
            case MalformedBmp::NoSignature: EXPECT_FALSE(b[0] == 'B' && b[1] == 'M'); break;
            case MalformedBmp::FourBit:
            case MalformedBmp::ThirtyTwoBit:
                EXPECT_EQ(h.bits, k.kind == MalformedBmp::FourBit ? 4 : 32);
                EXPECT_EQ(h.declaredSize, b.size());
                EXPECT_EQ(b.size(), h.pixelOffset + row * rows);
                break;
            // The declared size still promises all the rows, while the buffer ends somewhere
            // inside them.
            case MalformedBmp::TruncatedPixels:
                EXPECT_EQ(h.declaredSize, h.pixelOffset + row * rows);
                EXPECT_GT(b.size(), h.pixelOffset);
                EXPECT_LT(b.size(), h.declaredSize);
                break;
            case MalformedBmp::HeightZero: EXPECT_EQ(h.height, 0); break;
            case MalformedBmp::WidthZero: EXPECT_EQ(h.width, 0); break;
            case MalformedBmp::NegativeWidth: EXPECT_LT(h.width, 0); break;
            case MalformedBmp::PixelOffsetPastEnd: EXPECT_GT(h.pixelOffset, b.size()); break;
            case MalformedBmp::DeclaredSizeBelowOffset: EXPECT_LT(h.declaredSize, h.pixelOffset); break;
            case MalformedBmp::PixelOffsetBelow54: EXPECT_LT(h.pixelOffset, 54u); break;
            case MalformedBmp::ShortPalette:
            case MalformedBmp::NoPalette: {
                EXPECT_EQ(h.bits, 8);
                // The palette fills the space between the headers and the pixels, so an offset of
                // 54 means no entries.
                const std::size_t entries = (h.pixelOffset - 54) / 4;
                EXPECT_LT(entries, 256u);
                unsigned highest = 0;
                for (std::size_t i = h.pixelOffset; i < b.size(); ++i) highest = std::max<unsigned>(highest, b[i]);
                // Valid indexes end at entries - 1: with 16 entries, 16 is already outside.
                EXPECT_GE(highest, entries) << "some pixel indexes past the palette";
                EXPECT_EQ(h.declaredSize, b.size());
                break;
            }
            case MalformedBmp::PaletteOver256:
                EXPECT_EQ(h.bits, 8);
                // The smallest offset that passes is 1082, which leaves room for 257 entries.
                EXPECT_GT((h.pixelOffset - 54) / 4, 256u);
                EXPECT_EQ(h.declaredSize, b.size());
                break;
            case MalformedBmp::StrideTooSmall:
                // The row count divides below, so a zero height must stop the test first.
                ASSERT_NE(h.height, 0);
                // Dividing the declared pixel bytes by the rows gives the stride a decoder would
                // derive, here shorter than a real row.
                EXPECT_LT((h.declaredSize - h.pixelOffset) / rows, row);
                EXPECT_GE(b.size(), h.pixelOffset + row * rows) << "the pixels themselves are all there";
                break;
            case MalformedBmp::DeclaredSizeHuge: EXPECT_EQ(h.declaredSize, 0xFFFFFFFFu); break;
            case MalformedBmp::HugeWidth: EXPECT_EQ(h.width, 0x7FFFFFFF); break;
            case MalformedBmp::HugeHeight: EXPECT_EQ(h.height, 0x7FFFFFFF); break;
            case MalformedBmp::MinimumHeight: EXPECT_EQ(h.height, INT32_MIN); break;
            case MalformedBmp::HugeBoth:
                // Both factors are widened first so the product keeps its upper bits; 65536 x
                // 65536 already needs 33.
                EXPECT_GT(std::uint64_t(h.width) * std::uint64_t(h.height), 0xFFFFFFFFull);
                EXPECT_LT(b.size(), std::uint64_t(h.width) * std::uint64_t(h.height));
                break;
            case MalformedBmp::OddPixelOffset:
                // An offset of 55 would qualify. Finding magenta at the first pixel shows that the
                // pixels moved along with the offset.
                EXPECT_EQ(h.pixelOffset % 4, 3u);
                EXPECT_EQ(h.bits, 24);
                EXPECT_EQ(h.declaredSize, b.size());
                EXPECT_EQ(pixelAt(b, 0, 0), kMagenta);
                break;
            // Both kinds left the loop body earlier; naming them, with no default, lets a compiler
            // warn about a new kind without a case.
            case MalformedBmp::FileHeaderOnly:
            case MalformedBmp::TruncatedInfoHeader: break;
        }
    }
}

}  // namespace
}  // namespace tolvaren::kit
