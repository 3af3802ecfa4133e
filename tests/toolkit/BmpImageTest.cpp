// The BMP decoder on files held in exact-size heap buffers, so that a read past the end is
// caught by the address sanitizer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "tools/kit/BmpWriter.h"
#include "tools/kit/Picture.h"
#include "toolkit/BmpImage.h"

namespace tolvaren {
namespace {

// The buffer is freed on return, so tests that look at rows or palette entries afterwards depend
// on decode keeping its own copy. size may be smaller than bytes.size(), which cuts the file
// short, but not larger, since memcpy reads that many bytes from the vector.
bool decodeExact(BmpImage& image, const std::vector<std::uint8_t>& bytes, std::size_t size) {
    // A size of 0 still allocates one byte, so the decoder is handed a real pointer together with
    // a length of zero.
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(exact.get(), bytes.data(), size);
    return image.decode(exact.get(), size);
}

bool decodeExact(BmpImage& image, const std::vector<std::uint8_t>& bytes) {
    return decodeExact(image, bytes, bytes.size());
}

// Red follows x, green follows y and blue follows both, so a swapped channel, a shifted column or
// a misplaced row changes the comparison. Pixel (4, 2) is (161, 122, 83). The values stay distinct
// and within a byte up to 7 columns (40 * 6 + 1 = 241) and 5 rows (60 * 4 + 2 = 242); larger
// pictures would wrap.
kit::Picture sample(int w, int h) {
    kit::Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.set(x, y, kit::Rgb{static_cast<std::uint8_t>(40 * x + 1), static_cast<std::uint8_t>(60 * y + 2),
                                 static_cast<std::uint8_t>(10 * x + 20 * y + 3)});
    return p;
}

// Decoded pixels and palette entries are read red first, although a BMP file stores blue first, so
// the decoder must have swapped them. An 8-bit row holds indices, which are looked up here to make
// both depths comparable with the source picture.
kit::Rgb decodedAt(const BmpImage& image, int x, int y) {
    const std::uint8_t* row = image.row(y);
    if (image.bitsPerPixel() == 24) return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
    const std::uint8_t* c = image.paletteEntry(row[x]);
    return {c[0], c[1], c[2]};
}

// bits is the depth the decoder must report; topDownFile says whether the file stores the
// picture's top row first, which decides the source row a decoded row is compared with.
struct FormatCase {
    kit::BmpFormat format;
    int bits;
    bool topDownFile;
};

class BmpFormats : public ::testing::TestWithParam<FormatCase> {};

// Rows come out in stored order and reverseRows puts the last stored row first, whatever the
// sign of the height: a top-down file therefore ends upside down, as stored skins expect.
TEST_P(BmpFormats, DecodesColoursAndRowOrder) {
    const FormatCase c = GetParam();
    // A width of 5 needs padding at both depths: 15 bytes are stored as 16 and 5 as 8. The
    // rowBytes check below expects 15 and 5, without the padding.
    const kit::Picture pic = sample(5, 3);
    BmpImage image;
    ASSERT_TRUE(decodeExact(image, kit::writeBmp(pic, c.format)));
    EXPECT_EQ(image.width(), 5);
    EXPECT_EQ(image.height(), 3);
    EXPECT_EQ(image.bitsPerPixel(), c.bits);
    EXPECT_EQ(image.rowBytes(), static_cast<std::size_t>(5 * c.bits / 8));
    image.reverseRows();
    for (int y = 0; y < 3; ++y) {
        // In a bottom-up file source row 2 is stored first and reverseRows moves it to the bottom,
        // so the rows match directly. In a top-down file source row 0 is stored first and ends at
        // the bottom, so decoded row 0 is source row 2.
        const int sourceRow = c.topDownFile ? 2 - y : y;
        for (int x = 0; x < 5; ++x) EXPECT_EQ(decodedAt(image, x, y), pic.at(x, sourceRow)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(All, BmpFormats,
                         ::testing::Values(FormatCase{kit::BmpFormat::Rgb24, 24, false},
                                           FormatCase{kit::BmpFormat::Rgb24TopDown, 24, true},
                                           FormatCase{kit::BmpFormat::Indexed8, 8, false},
                                           FormatCase{kit::BmpFormat::Indexed8TopDown, 8, true}));

TEST(BmpImage, ThreePixelRowsDropTheirPadding) {
    const kit::Picture pic = sample(3, 4);
    const auto bytes = kit::writeBmp(pic, kit::BmpFormat::Rgb24);
    // Three 24-bit pixels take 9 bytes, rounded up to 12 because BMP rows are multiples of four
    // bytes. The 54 is the 14-byte file header plus the 40-byte info header.
    ASSERT_EQ(kit::bmpStride(3, 24), 12u);
    ASSERT_EQ(bytes.size(), 54u + 12u * 4u);
    BmpImage image;
    ASSERT_TRUE(decodeExact(image, bytes));
    EXPECT_EQ(image.rowBytes(), 9u);
    image.reverseRows();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(decodedAt(image, x, y), pic.at(x, y));
}

TEST(BmpImage, ConvertsToRgb565ThroughThePitch) {
    kit::Picture pic(2, 2, kit::kMagenta);
    pic.set(1, 0, kit::Rgb{0x00, 0xFF, 0x00});
    pic.set(0, 1, kit::Rgb{0x12, 0x34, 0x56});
    for (kit::BmpFormat f : {kit::BmpFormat::Rgb24, kit::BmpFormat::Indexed8}) {
        BmpImage image;
        ASSERT_TRUE(decodeExact(image, kit::writeBmp(pic, f)));
        image.reverseRows();
        // Rows are four values wide for a two-pixel image, which matches the pitch of 8 bytes
        // passed below. Filling by bytes makes an untouched value read 0xABAB.
        std::uint16_t out[2][4];
        std::memset(out, 0xAB, sizeof out);
        image.writeRgb565(out, 8);
        EXPECT_EQ(out[0][0], 0xF81F);
        EXPECT_EQ(out[0][1], 0x07E0);
        // Each channel keeps its top bits: 0x12 gives 2, 0x34 gives 13 and 0x56 gives 10, which
        // pack to 0x11AA.
        EXPECT_EQ(out[1][0], (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | (0x56 >> 3));
        EXPECT_EQ(out[1][1], 0xF81F);
        EXPECT_EQ(out[0][2], 0xABAB) << "the pitch's spare bytes stay untouched";
    }
}

// Every named malformed variant is refused, except the two that are well-formed files
// with an unusual layout, which decode to the base picture.
TEST(BmpImage, MalformedVariantsAreRefused) {
    const kit::Picture base = kit::malformedBmpBasePicture();
    for (const kit::MalformedBmpInfo& info : kit::malformedBmpKinds()) {
        SCOPED_TRACE(info.name);
        BmpImage image;
        const bool wellFormed = info.kind == kit::MalformedBmp::PaletteOver256 ||
                                info.kind == kit::MalformedBmp::OddPixelOffset;
        const bool ok = decodeExact(image, kit::writeMalformedBmp(info.kind));
        EXPECT_EQ(ok, wellFormed);
        if (!ok) {
            // A refusal must leave the image empty, with no size or rows from a header that was
            // read before the fault was found.
            EXPECT_EQ(image.width(), 0);
            EXPECT_EQ(image.row(0), nullptr);
            continue;
        }
        image.reverseRows();
        if (info.kind == kit::MalformedBmp::PaletteOver256) {
            // 16 x 16 pixels numbered 0..255 in stored order; only the first 256 entries count.
            ASSERT_EQ(image.width(), 16);
            ASSERT_EQ(image.height(), 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // After the reversal row 0 is the last stored row, so its numbers start at
                    // 240. Pixel (0, 0) has i = 240 and the colour (144, 15, 240), the red being
                    // 1680 cut to a byte.
                    const int i = (15 - y) * 16 + x;
                    EXPECT_EQ(decodedAt(image, x, y),
                              (kit::Rgb{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                                        static_cast<std::uint8_t>(i)}));
                }
            continue;
        }
        // Of the two accepted kinds only OddPixelOffset gets here, and its pixels must match the
        // base picture despite where they start.
        ASSERT_EQ(image.width(), base.width());
        ASSERT_EQ(image.height(), base.height());
        for (int y = 0; y < base.height(); ++y)
            for (int x = 0; x < base.width(); ++x) EXPECT_EQ(decodedAt(image, x, y), base.at(x, y));
    }
}

TEST(BmpImage, EveryTruncationOfAFileIsRefused) {
    for (kit::BmpFormat f : {kit::BmpFormat::Rgb24, kit::BmpFormat::Indexed8}) {
        const auto bytes = kit::writeBmp(sample(3, 3), f);
        // One image serves all the cuts and then the whole file, so a refused decode must not stop
        // a later one from succeeding.
        BmpImage image;
        // The cuts include those that lose only padding: the 24-bit 3 x 3 file has 90 bytes, and
        // its first 87 hold all the pixels but are still refused.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_FALSE(decodeExact(image, bytes, size)) << size;
        }
        EXPECT_TRUE(decodeExact(image, bytes));
    }
}

// A palette shorter than the indices used is refused; one that covers them is enough.
TEST(BmpImage, PaletteMustCoverEveryIndex) {
    kit::Picture two(4, 1, kit::Rgb{10, 20, 30});
    two.set(3, 0, kit::Rgb{200, 100, 50});
    auto bytes = kit::writeBmp(two, kit::BmpFormat::Indexed8);
    // Rewrite as a 2-entry palette: headers, 8 palette bytes, then the pixel rows.
    const std::uint32_t oldOffset = bytes[10] | bytes[11] << 8;
    std::vector<std::uint8_t> rows(bytes.begin() + oldOffset, bytes.end());
    // The probe finds out which indices the writer gave the two colours, so the test does not
    // depend on the writer's numbering.
    BmpImage probe;
    ASSERT_TRUE(decodeExact(probe, bytes));
    const std::uint8_t i0 = probe.row(0)[0];
    const std::uint8_t i3 = probe.row(0)[3];
    std::vector<std::uint8_t> small(bytes.begin(), bytes.begin() + 54);
    // Palette entries are stored blue, green, red and a spare byte, so 30, 20, 10, 0 is the colour
    // (10, 20, 30).
    std::uint8_t pal[8] = {30, 20, 10, 0, 50, 100, 200, 0};
    small.insert(small.end(), pal, pal + 8);
    // The first colour becomes index 0 and the second index 1. Anything else would become 7, which
    // is outside the two-entry palette and would make the decode below fail.
    for (std::uint8_t& p : rows) p = p == i0 ? 0 : p == i3 ? 1 : 7;
    small.insert(small.end(), rows.begin(), rows.end());
    // Overwrites four bytes in place, lowest byte first, as BMP header fields are stored.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) small[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    put32(2, static_cast<std::uint32_t>(small.size()));
    // The pixels now begin at 54 header bytes plus 8 palette bytes. This field and the file size
    // at offset 2 must follow the shortened layout.
    put32(10, 62);
    BmpImage image;
    ASSERT_TRUE(decodeExact(image, small));
    EXPECT_EQ(decodedAt(image, 0, 0), (kit::Rgb{10, 20, 30}));
    EXPECT_EQ(decodedAt(image, 3, 0), (kit::Rgb{200, 100, 50}));
    // Index 1 of 2 is the last one covered; an index of 2 is one past the palette.
    BmpImage view;
    EXPECT_TRUE(view.decodeView(small.data(), small.size()));
    // This changes the second pixel and leaves the headers as they were in the accepted file, so a
    // decoder can refuse it only by looking at the indices themselves.
    small[62 + 1] = 2;
    EXPECT_FALSE(decodeExact(image, small));
    EXPECT_FALSE(view.decodeView(small.data(), small.size()));
}

}  // namespace
}  // namespace tolvaren

namespace tolvaren {
namespace {

// Decodes and converts within one call so that the exact-size buffer outlives writeRgb565, which a
// view needs if it reads pixels from the file's bytes. The size is stored before the early return,
// letting callers check that a refused image reports zero; the result is then an empty vector.
std::vector<std::uint16_t> convertBothWays(const std::vector<std::uint8_t>& bytes, bool view, bool* ok,
                                           int* width, int* height) {
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size() > 0 ? bytes.size() : 1]);
    if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
    BmpImage image;
    *ok = view ? image.decodeView(exact.get(), bytes.size()) : image.decode(exact.get(), bytes.size());
    *width = image.width();
    *height = image.height();
    if (!*ok) return {};
    // Only the copied image is reversed. The results can match only if the view's conversion
    // already writes the last stored row first.
    if (!view) image.reverseRows();
    // Two spare pixels per row, which must stay as they were.
    const int pitchPixels = image.width() + 2;
    // The spare pixels are part of the returned vector, so a conversion that writes past a row's
    // width in one path shows up as a difference. For width 1 the pitch is 3 pixels, or 6 bytes.
    std::vector<std::uint16_t> out(static_cast<std::size_t>(pitchPixels) * image.height(), 0xABAB);
    image.writeRgb565(out.data(), pitchPixels * 2);
    return out;
}

// Decoding straight from the file's bytes gives what copying, reversing and converting gives,
// for every width around the converter's 16-pixel steps and both row orders.
TEST(BmpImage, ViewConvertsAsTheCopyingDecoder) {
    const kit::BmpFormat formats[] = {kit::BmpFormat::Rgb24, kit::BmpFormat::Rgb24TopDown,
                                      kit::BmpFormat::Indexed8, kit::BmpFormat::Indexed8TopDown};
    std::uint32_t seed = 99;
    // The fixed seed gives the same pictures on each run, so a failing width can be repeated. The
    // unsigned multiplication wraps, which is well defined.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int width = 1; width <= 70; ++width) {
        for (kit::BmpFormat format : formats) {
            const int height = 1 + static_cast<int>(next() % 4);
            kit::Picture p(width, height);
            // Random colours, or a few (an 8-bit file holds at most 256).
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t v = next() >> 8;
                    p.set(x, y, kit::Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                         static_cast<std::uint8_t>(v >> 16)});
                }
            const auto bytes = kit::writeBmp(p, format);
            bool okCopy = false, okView = false;
            int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
            const auto copied = convertBothWays(bytes, false, &okCopy, &w1, &h1);
            const auto viewed = convertBothWays(bytes, true, &okView, &w2, &h2);
            ASSERT_EQ(okCopy, okView) << width;
            // With at most 4 rows, more than 256 colours need a width of at least 65, since 64 x 4
            // is exactly 256 pixels. Both decoders must agree on the refusal before the case is
            // skipped.
            if (!okCopy) continue;  // more colours than an 8-bit file can hold
            EXPECT_EQ(w2, width);
            EXPECT_EQ(h2, height);
            ASSERT_EQ(viewed, copied) << "width " << width << " format " << static_cast<int>(format);
        }
    }
}

// Palettes of every size up to 256 entries, so that every index range of the converter is met.
TEST(BmpImage, ViewConvertsEveryPaletteIndex) {
    // The counts lie on and around multiples of 64, with 256 filling the whole index range.
    for (const int colours : {1, 63, 64, 65, 128, 129, 192, 200, 256}) {
        for (const int width : {31, 32, 33, 64, 97}) {
            // Rounding up and adding a row gives at least as many pixels as colours: 200 colours
            // at width 33 make 8 rows, or 264 pixels. As 37 shares no factor with any of the
            // counts, the stepping below then reaches every colour.
            const int height = (colours + width - 1) / width + 1;
            kit::Picture p(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Colour c is c's bytes spread, each distinct in its 565 form.
                    const int c = (y * width + x) * 37 % colours;
                    // Three bits go to red, three to green and two to blue, each at the top of its
                    // byte where the 565 form keeps them. Colour 200 becomes (0, 32, 192).
                    p.set(x, y, kit::Rgb{static_cast<std::uint8_t>((c & 7) << 5), static_cast<std::uint8_t>((c >> 3 & 7) << 5),
                                         static_cast<std::uint8_t>((c >> 6) << 6)});
                }
            const auto bytes = kit::writeBmp(p, kit::BmpFormat::Indexed8);
            bool okCopy = false, okView = false;
            int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
            const auto copied = convertBothWays(bytes, false, &okCopy, &w1, &h1);
            const auto viewed = convertBothWays(bytes, true, &okView, &w2, &h2);
            // The picture never has more than 256 colours, so unlike the random test a refusal
            // here is a failure.
            ASSERT_TRUE(okCopy) << colours << " colours, width " << width;
            ASSERT_TRUE(okView);
            ASSERT_EQ(viewed, copied) << colours << " colours, width " << width;
        }
    }
}

TEST(BmpImage, ViewRefusesWhatTheCopyingDecoderRefuses) {
    for (const kit::MalformedBmpInfo& info : kit::malformedBmpKinds()) {
        SCOPED_TRACE(info.name);
        bool okCopy = false, okView = false;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const auto bytes = kit::writeMalformedBmp(info.kind);
        const auto copied = convertBothWays(bytes, false, &okCopy, &w1, &h1);
        const auto viewed = convertBothWays(bytes, true, &okView, &w2, &h2);
        EXPECT_EQ(okView, okCopy);
        // For refused files both vectors are empty; for the accepted variants this compares the
        // converted pixels too.
        EXPECT_EQ(viewed, copied);
        if (!okView) {
            EXPECT_EQ(w2, 0);
        }
    }
    for (kit::BmpFormat f : {kit::BmpFormat::Rgb24, kit::BmpFormat::Indexed8}) {
        const auto bytes = kit::writeBmp(sample(3, 3), f);
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            // The view is decoded while this buffer is still alive, and each length gets a new
            // image, so no result carries over from the previous cut.
            std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size > 0 ? size : 1]);
            if (size > 0) std::memcpy(exact.get(), bytes.data(), size);
            BmpImage image;
            EXPECT_FALSE(image.decodeView(exact.get(), size)) << size;
        }
    }
}

}  // namespace
}  // namespace tolvaren
