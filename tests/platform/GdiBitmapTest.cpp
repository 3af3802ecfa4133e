/*
 * Writes BMP files into a scratch folder, loads them through the software GDI and reads the pixels
 * back through a memory device context. One small picture serves as the reference for the
 * supported formats and for scaling, and deliberately broken files must give null. A bitmap has to
 * be selected into a context before its pixels can be read, and the tests delete both bitmap and
 * context themselves.
 */
#include "PlatformTestSupport.h"
#include "platform/Gdi.h"
#include "tools/kit/BmpWriter.h"

namespace tolvaren::test {
namespace {

// Six different colours, so a swapped row, column or channel shows. The width of 3 makes the BMP
// rows need padding: 9 bytes become 12 in 24-bit files and 3 become 4 in 8-bit ones.
kit::Picture testPicture() {
    kit::Picture p(3, 2);
    p.set(0, 0, {0xFF, 0x00, 0xFF});
    p.set(1, 0, {0x00, 0xFF, 0x00});
    p.set(2, 0, {0x12, 0x34, 0x56});
    p.set(0, 1, {0x01, 0x02, 0x03});
    p.set(1, 1, {0xFF, 0xFF, 0xFF});
    p.set(2, 1, {0x80, 0x00, 0x00});
    return p;
}

// Red goes in the low byte: {0x12, 0x34, 0x56} becomes 0x563412. This is the reverse of the
// Direct3D diffuse colour.
pf::ColorRef ref(kit::Rgb c) { return c.r | (c.g << 8) | (c.b << 16); }

TEST(SoftGdiBitmap, LoadsEveryFormatAndReadsPixelsThroughAMemoryContext) {
    ScratchFolder folder;
    const kit::Picture picture = testPicture();
    // Rows stored bottom up and top down must read back alike, with y = 0 at the top.
    const kit::BmpFormat formats[] = {kit::BmpFormat::Indexed8, kit::BmpFormat::Indexed8TopDown,
                                      kit::BmpFormat::Rgb24, kit::BmpFormat::Rgb24TopDown};
    for (kit::BmpFormat format : formats) {
        SCOPED_TRACE(static_cast<int>(format));
        folder.write("rz2/map.vz", kit::writeBmp(picture, format));
        // Zero for both sizes keeps the size of the file, which is why x = 3 is already outside
        // below.
        pf::Bitmap* bitmap = pf::loadBitmapFromFile("rz2\\map.vz", 0, 0);
        ASSERT_NE(bitmap, nullptr);
        pf::DeviceContext* dc = pf::createCompatibleDC(nullptr);
        // Selecting returns the bitmap held before, null for a new context. Selecting null later
        // hands this bitmap back and leaves nothing to read.
        EXPECT_EQ(dc->selectBitmap(bitmap), nullptr);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(dc->getPixel(x, y), ref(picture.at(x, y)));
        EXPECT_EQ(dc->getPixel(3, 0), pf::kInvalidColor);
        EXPECT_EQ(dc->getPixel(0, -1), pf::kInvalidColor);
        EXPECT_EQ(dc->selectBitmap(nullptr), bitmap);
        EXPECT_EQ(dc->getPixel(0, 0), pf::kInvalidColor);
        pf::deleteDC(dc);
        pf::deleteBitmap(bitmap);
    }
}

TEST(SoftGdiBitmap, ScalesNearestNeighbour) {
    ScratchFolder folder;
    const kit::Picture picture = testPicture();
    folder.write("map.bmp", kit::writeBmp(picture, kit::BmpFormat::Rgb24));
    pf::Bitmap* bitmap = pf::loadBitmapFromFile("map.bmp", 6, 4);
    ASSERT_NE(bitmap, nullptr);
    pf::DeviceContext* dc = pf::createCompatibleDC(nullptr);
    dc->selectBitmap(bitmap);
    // Twice the size each way, so each source pixel becomes a 2 by 2 block: (5, 3) comes from (2,
    // 1).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dc->getPixel(x, y), ref(picture.at(x / 2, y / 2)));
    EXPECT_EQ(dc->getPixel(6, 0), pf::kInvalidColor);
    // Deleting a selected bitmap deselects it rather than leaving the context dangling.
    pf::deleteBitmap(bitmap);
    EXPECT_EQ(dc->getPixel(0, 0), pf::kInvalidColor);
    pf::deleteDC(dc);
}

TEST(SoftGdiBitmap, BadFilesGiveNull) {
    ScratchFolder folder;
    EXPECT_EQ(pf::loadBitmapFromFile("missing.bmp", 0, 0), nullptr);
    EXPECT_EQ(pf::loadBitmapFromFile(nullptr, 0, 0), nullptr);
    const kit::MalformedBmp rejected[] = {
        kit::MalformedBmp::NoSignature,        kit::MalformedBmp::FourBit,
        kit::MalformedBmp::ThirtyTwoBit,       kit::MalformedBmp::TruncatedPixels,
        kit::MalformedBmp::TruncatedInfoHeader, kit::MalformedBmp::FileHeaderOnly,
        kit::MalformedBmp::HeightZero,         kit::MalformedBmp::WidthZero,
        kit::MalformedBmp::NegativeWidth,      kit::MalformedBmp::PixelOffsetPastEnd,
        kit::MalformedBmp::PixelOffsetBelow54, kit::MalformedBmp::HugeWidth,
        kit::MalformedBmp::HugeHeight,         kit::MalformedBmp::MinimumHeight,
        kit::MalformedBmp::HugeBoth,
    };
    for (kit::MalformedBmp kind : rejected) {
        SCOPED_TRACE(static_cast<int>(kind));
        folder.write("bad.bmp", kit::writeMalformedBmp(kind));
        pf::Bitmap* b = pf::loadBitmapFromFile("bad.bmp", 0, 0);
        EXPECT_EQ(b, nullptr);
        // Does nothing useful on a pass, where b is null, but frees a bitmap that was loaded
        // against expectation.
        pf::deleteBitmap(b);
    }
    // An 8-bit file cut after two palette entries whose pixels are said to start far past its
    // end: the palette in between is not read from beyond the file.
    std::vector<std::uint8_t> farPixels = kit::writeBmp(testPicture(), kit::BmpFormat::Indexed8);
    // The two headers take 14 + 40 = 54 bytes and two palette entries 4 bytes each, so 62 bytes
    // remain.
    farPixels.resize(54 + 8);
    // Past the end of a full palette of 256 entries as well: 54 + 1024 + 64 = 1142.
    const auto farOffset = static_cast<std::uint32_t>(54 + 4 * 256 + 64);
    // The pixel offset is a little-endian field at byte 10 of the file header: 1142 is stored as
    // 76 04 00 00 in hex.
    for (int i = 0; i < 4; ++i) farPixels[10 + i] = static_cast<std::uint8_t>(farOffset >> (8 * i));
    folder.write("far.bmp", farPixels);
    EXPECT_EQ(pf::loadBitmapFromFile("far.bmp", 0, 0), nullptr);
    // Every other variant either loads or is refused, without reading past the file.
    for (const kit::MalformedBmpInfo& info : kit::malformedBmpKinds()) {
        SCOPED_TRACE(info.name);
        folder.write("bad.bmp", kit::writeMalformedBmp(info.kind));
        // Either outcome is accepted, so the load itself is the test. It asks for a fixed size,
        // unlike the loads above, and deleteBitmap receives null for the refused ones.
        pf::deleteBitmap(pf::loadBitmapFromFile("bad.bmp", 4, 4));
    }
}

}  // namespace
}  // namespace tolvaren::test
