// Loading the skin images into the bank: messages, load order, release and stable slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "platform/User.h"
#include "tools/kit/BmpWriter.h"
#include "tools/kit/Picture.h"
#include "toolkit/ImageBank.h"

namespace tolvaren {
namespace {

using namespace test;

// "파일이 없거나 열수 없는 파일입니다. " and "BMP 파일이 아닙니다. " in code page 949.
const std::string kCannotOpenPrefix =
    "\xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xB0\xC5\xB3\xAA \xBF\xAD\xBC\xF6 \xBE\xF8\xB4\xC2 "
    "\xC6\xC4\xC0\xCF\xC0\xD4\xB4\xCF\xB4\xD9. ";
const std::string kNotBmpPrefix = "BMP \xC6\xC4\xC0\xCF\xC0\xCC \xBE\xC6\xB4\xD5\xB4\xCF\xB4\xD9. ";

// The slot table as written: slot, then the file.
struct Run {
    // Both ends are inclusive, so a run of one slot has first equal to last.
    int first, last;
    const char* name;  // a fixed file, or null for a run of prefix + numbers counting down
    const char* prefix;
    // The number of the first slot in the run; each later slot takes one less. Unused when name is
    // set.
    int from;
};
// The rows go by slot number, not by load order, which expectedOrder gives. Slots 8, 165 and 172
// have no row because no file belongs to them. A file may serve two slots: 108 and 110 both come
// to w347.vz.
const Run kTable[] = {
    {7, 7, "rz2\\item_all.bmp", nullptr, 0}, {9, 9, "rz2\\chat.vz", nullptr, 0},
    {36, 36, "qe\\party.dat", nullptr, 0},   {37, 38, nullptr, "w", 341},
    {39, 39, nullptr, "w", 337},            {40, 40, nullptr, "w", 332},
    {41, 41, nullptr, "w", 328},            {42, 42, nullptr, "w", 325},
    {43, 43, nullptr, "w", 321},            {44, 44, nullptr, "w", 314},
    {45, 48, nullptr, "w", 311},            {49, 50, nullptr, "w", 306},
    {51, 51, nullptr, "w", 312},            {52, 55, nullptr, "w", 303},
    {56, 57, nullptr, "w", 295},            {58, 61, nullptr, "w", 291},
    {62, 67, nullptr, "w", 281},            {68, 69, nullptr, "w", 272},
    {70, 74, nullptr, "w", 268},            {75, 76, nullptr, "w", 258},
    {77, 77, nullptr, "b", 105},            {78, 78, "rz2\\b104_1.vz", nullptr, 0},
    {79, 79, nullptr, "w", 234},            {80, 80, nullptr, "w", 123},
    {81, 81, nullptr, "b", 104},            {82, 82, "rz2\\Sw001bt.vz", nullptr, 0},
    {83, 86, nullptr, "w", 122},            {87, 101, nullptr, "w", 115},
    {102, 105, nullptr, "b", 103},          {106, 107, nullptr, "w", 361},
    {108, 109, nullptr, "w", 347},          {110, 110, nullptr, "w", 347},
    {111, 111, nullptr, "w", 344},          {112, 112, "rz2\\w201g.vz", nullptr, 0},
    {113, 114, nullptr, "w", 343},          {115, 118, nullptr, "w", 336},
    {119, 120, nullptr, "w", 330},          {121, 121, nullptr, "w", 326},
    {122, 122, nullptr, "w", 324},          {123, 126, nullptr, "w", 318},
    {127, 128, nullptr, "w", 297},          {129, 129, "rz2\\w016_1.vz", nullptr, 0},
    {130, 130, "rz2\\w014_1.vz", nullptr, 0}, {131, 131, nullptr, "w", 286},
    {132, 134, nullptr, "w", 284},          {135, 136, nullptr, "w", 260},
    {137, 140, nullptr, "w", 253},          {141, 141, nullptr, "w", 247},
    {142, 142, nullptr, "w", 245},          {143, 146, nullptr, "w", 243},
    {147, 147, nullptr, "w", 244},          {148, 148, nullptr, "w", 238},
    {149, 150, nullptr, "w", 236},          {151, 164, nullptr, "w", 232},
    {166, 171, nullptr, "w", 217},          {173, 181, nullptr, "w", 210},
    {182, 182, "rz2\\w201p.vz", nullptr, 0}, {183, 183, nullptr, "w", 201},
    {184, 188, nullptr, "b", 10},           {189, 189, nullptr, "w", 349},
    {190, 190, nullptr, "w", 350},          {191, 191, nullptr, "w", 348},
    {192, 192, nullptr, "w", 352},          {193, 193, nullptr, "w", 353},
    {194, 194, nullptr, "w", 354},          {195, 195, nullptr, "w", 355},
    {196, 196, nullptr, "w", 345},          {197, 198, nullptr, "w", 339},
    {199, 199, nullptr, "w", 331},          {200, 200, nullptr, "w", 327},
    {201, 201, nullptr, "w", 323},          {202, 203, nullptr, "w", 320},
    {204, 204, nullptr, "w", 313},          {205, 205, nullptr, "w", 307},
    {206, 206, nullptr, "w", 304},          {207, 208, nullptr, "w", 299},
    {209, 210, nullptr, "w", 293},          {211, 211, nullptr, "w", 287},
    {212, 212, nullptr, "w", 285},          {213, 215, nullptr, "w", 275},
    {216, 217, nullptr, "w", 270},          {218, 220, nullptr, "w", 263},
    {221, 223, nullptr, "w", 256},          {224, 225, nullptr, "w", 249},
    {226, 226, nullptr, "w", 246},          {227, 227, nullptr, "w", 29},
    {228, 228, nullptr, "w", 239},          {229, 229, nullptr, "w", 237},
    {230, 230, nullptr, "w", 233},          {231, 233, nullptr, "w", 28},
    {234, 234, "rz2\\Sw001.vz", nullptr, 0}, {235, 240, nullptr, "w", 25},
    {241, 241, "rz2\\w019_1.vz", nullptr, 0}, {242, 260, nullptr, "w", 19},
};

// Finds the row that holds the slot and counts down from its first number. Slot 101 lies in the
// run 87 to 101 from 115, so it gets 115 - (101 - 87) = 101 and the path rz2\w101.vz. The number
// is padded to three digits: slot 260 gives 19 - 18 = 1, written as w001.vz.
std::string expectedPath(int slot) {
    for (const Run& r : kTable) {
        if (slot < r.first || slot > r.last) continue;
        if (r.name) return r.name;
        char buf[32];
        std::snprintf(buf, sizeof buf, "rz2\\%s%03d.vz", r.prefix, r.from - (slot - r.first));
        return buf;
    }
    // A slot outside every run gets an empty path.
    return {};
}

// Load order follows the slot numbers except in four places: 7 opens the list, 119 comes between
// 40 and 41, 51 comes before 45, and 9 is held back to the very end. The gaps at 165 and 172 are
// the slots without a file. A change to the order in which the bank loads must be matched here,
// since the boxes are compared by position.
std::vector<int> expectedOrder() {
    std::vector<int> order{7};
    // Appends a to b with both ends included.
    auto range = [&](int a, int b) {
        for (int s = a; s <= b; ++s) order.push_back(s);
    };
    range(36, 40);
    order.push_back(119);
    range(41, 44);
    order.push_back(51);
    range(45, 50);
    range(52, 118);
    range(120, 164);
    range(166, 171);
    range(173, 260);
    order.push_back(9);
    return order;
}

// Each test gets a new folder, display and bank.
class ImageBankTest : public ::testing::Test {
protected:
    // The recorded boxes are not part of the fixture, so those of an earlier test would otherwise
    // be counted in this one.
    void SetUp() override { soft::clearMessageBoxes(); }
    GameFolder folder;
    TestDisplay display;
    // Declared last, so it is destroyed first, while the display whose device it was given still
    // exists.
    ImageBank bank;
};

// With no files at all, every load fails and leaves one box naming its path, so the list of boxes
// doubles as a record of the load order.
TEST_F(ImageBankTest, EveryBoxOfAnEmptyFolderComesInLoadOrder) {
    bank.loadImages(&display.device);
    const auto& boxes = soft::messageBoxes();
    const std::vector<int> order = expectedOrder();
    // 7, 119, 51 and 9 make 4; the ranges add 5 + 4 + 6 + 67 + 45 + 6 + 88 = 221. This guards the
    // expected list itself against a slip.
    ASSERT_EQ(order.size(), 225u);
    // Must stop the test on a mismatch, because the loop below indexes boxes by positions in
    // order.
    ASSERT_EQ(boxes.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(boxes[i].text, kCannotOpenPrefix + expectedPath(order[i]));
        EXPECT_EQ(boxes[i].caption, "ERROR");
        EXPECT_EQ(boxes[i].owner, display.device.ownerWindow);
        EXPECT_EQ(boxes[i].type, pf::kMbOk);
        EXPECT_EQ(boxes[i].codePage, 949u);
    }
    // The range runs over slot numbers that have no slot object, such as 10 to 35, hence the null
    // check.
    for (int slot = 7; slot <= 260; ++slot) {
        const DisplaySurface* s = bank.imageSlot(slot);
        if (s != nullptr && slot != ImageBank::kChatPanelSlot) {
            EXPECT_TRUE(s->empty()) << slot;
        }
    }
    // The chat panel is made all the same; it has no background to show.
    EXPECT_FALSE(bank.imageSlot(ImageBank::kChatPanelSlot)->empty());
}

TEST_F(ImageBankTest, SlotNumbersAndPaths) {
    for (int slot : {6, 10, 20, 35, 261, -1}) EXPECT_EQ(bank.imageSlot(slot), nullptr) << slot;
    // Having a slot object and having a file are separate things: 8, 165 and 172 exist here but
    // have no path below.
    for (int slot : {7, 8, 9, 36, 165, 172, 260}) EXPECT_NE(bank.imageSlot(slot), nullptr) << slot;
    EXPECT_EQ(ImageBank::slotPath(8), nullptr);
    EXPECT_EQ(ImageBank::slotPath(165), nullptr);
    EXPECT_EQ(ImageBank::slotPath(172), nullptr);
    EXPECT_STREQ(ImageBank::slotPath(101), "rz2\\w101.vz");
    EXPECT_STREQ(ImageBank::slotPath(110), "rz2\\w347.vz");
    EXPECT_STREQ(ImageBank::slotPath(260), "rz2\\w001.vz");
}

// Follows one picture from file to screen: the pixels are converted to 16 bits, the key is set on
// the surface, and a blit honours it. In 5-6-5 form magenta is 0xF800 + 0x001F = 0xF81F, and full
// green is 63 << 5 = 0x07E0.
TEST_F(ImageBankTest, TwentyFourBitColoursAndTheMagentaKey) {
    kit::Picture pic(4, 2, kit::kMagenta);
    pic.set(1, 0, kit::Rgb{0x00, 0xFF, 0x00});
    folder.write("rz2\\w101.vz", kit::writeBmp(pic, kit::BmpFormat::Rgb24));
    bank.loadImage(&display.device, 101, "rz2\\w101.vz");
    EXPECT_TRUE(soft::messageBoxes().empty());
    const DisplaySurface* s = bank.imageSlot(101);
    ASSERT_FALSE(s->empty());
    EXPECT_EQ(s->width(), 4);
    EXPECT_EQ(s->height(), 2);
    EXPECT_TRUE(s->keyed());
    EXPECT_EQ(TestDisplay::surfacePixel(s->surface(), 0, 0), 0xF81F);
    EXPECT_EQ(TestDisplay::surfacePixel(s->surface(), 1, 0), 0x07E0);
    pf::ColorKey key;
    ASSERT_EQ(s->surface()->getColorKey(pf::kColorKeySrcBlt, &key), pf::kOk);
    // Low and high are equal, so the key covers just the one colour and near-magenta pixels are
    // still drawn.
    EXPECT_EQ(key.low, 0xF81Fu);
    EXPECT_EQ(key.high, 0xF81Fu);

    // A keyed blit leaves the destination alone under the magenta pixels.
    display.clear(0x1234);
    // The picture is 4 by 2, so its pixel (1, 0) lands on (11, 20) and its last one, (3, 1), on
    // (13, 21).
    ASSERT_EQ(DisplayOps::bltSurface(&display.device, 10, 20, s, nullptr), pf::kOk);
    EXPECT_EQ(display.pixel(10, 20), 0x1234);
    EXPECT_EQ(display.pixel(11, 20), 0x07E0);
    EXPECT_EQ(display.pixel(13, 21), 0x1234);
}

TEST_F(ImageBankTest, EightBitThroughThePalette) {
    kit::Picture pic(3, 3, kit::Rgb{0x80, 0x40, 0x20});
    pic.set(2, 2, kit::kMagenta);
    folder.write("rz2\\w102.vz", kit::writeBmp(pic, kit::BmpFormat::Indexed8));
    bank.loadImage(&display.device, 100, "rz2\\w102.vz");
    const DisplaySurface* s = bank.imageSlot(100);
    ASSERT_FALSE(s->empty());
    // 0x80, 0x40 and 0x20 come to 16, 16 and 4 in 5-6-5, which packs to 0x8204.
    EXPECT_EQ(TestDisplay::surfacePixel(s->surface(), 0, 0), rgb565(0x80, 0x40, 0x20));
    EXPECT_EQ(TestDisplay::surfacePixel(s->surface(), 2, 2), 0xF81F);
}

TEST_F(ImageBankTest, MissingFileAndMissingSignature) {
    bank.loadImage(&display.device, 101, "rz2\\w101.vz");
    ASSERT_EQ(soft::messageBoxes().size(), 1u);
    EXPECT_EQ(soft::messageBoxes()[0].text, kCannotOpenPrefix + "rz2\\w101.vz");
    EXPECT_EQ(soft::messageBoxes()[0].caption, "ERROR");
    EXPECT_TRUE(bank.imageSlot(101)->empty());

    // Emptied so that the count of one below belongs to the second load alone.
    soft::clearMessageBoxes();
    folder.write("rz2\\w100.vz", kit::writeMalformedBmp(kit::MalformedBmp::NoSignature));
    // The slot and the path are independent arguments: slot 101 is given a file other than its own
    // in the table, and the message names the path passed in.
    bank.loadImage(&display.device, 101, "rz2\\w100.vz");
    ASSERT_EQ(soft::messageBoxes().size(), 1u);
    EXPECT_EQ(soft::messageBoxes()[0].text, kNotBmpPrefix + "rz2\\w100.vz");
    EXPECT_EQ(soft::messageBoxes()[0].codePage, 949u);
    EXPECT_TRUE(bank.imageSlot(101)->empty());
}

// Unlike a missing file or signature, these faults raise no box, so the empty slot is the sole
// sign of failure. The same slot and file name serve all four kinds, and the check after the loop
// covers the boxes of every round.
TEST_F(ImageBankTest, UnreadableImagesLeaveTheSlotEmptyWithoutAMessage) {
    for (kit::MalformedBmp kind : {kit::MalformedBmp::FourBit, kit::MalformedBmp::ThirtyTwoBit,
                                   kit::MalformedBmp::TruncatedPixels, kit::MalformedBmp::HeightZero}) {
        folder.write("rz2\\w101.vz", kit::writeMalformedBmp(kind));
        bank.loadImage(&display.device, 101, "rz2\\w101.vz");
        EXPECT_TRUE(bank.imageSlot(101)->empty()) << static_cast<int>(kind);
    }
    EXPECT_TRUE(soft::messageBoxes().empty());
}

TEST_F(ImageBankTest, NoSurfaceInEitherMemoryLeavesTheSlotEmpty) {
    folder.write("rz2\\w101.vz", kit::writeBmp(kit::Picture(4, 4), kit::BmpFormat::Rgb24));
    // Two creations are made to fail, so that a second attempt after the first failure finds no
    // surface either.
    soft::failSurfaceCreations(2, pf::kOutOfMemory);
    bank.loadImage(&display.device, 101, "rz2\\w101.vz");
    EXPECT_TRUE(bank.imageSlot(101)->empty());
    EXPECT_TRUE(soft::messageBoxes().empty());
}

// Slots are stable objects: a pointer taken once stays valid through release and reload.
TEST_F(ImageBankTest, ReleaseTwiceAndReloadKeepsSlotObjects) {
    // Points the game root at the real assets instead of the fixture's empty folder, so every
    // image can load.
    soft::setGameRoot(TOLVAREN_ASSET_DIR);
    // Counts the surfaces that live before any load, so that the later checks measure just what
    // the bank adds.
    const int baseline = soft::liveSurfaceCount();
    DisplaySurface* slot101 = bank.imageSlot(101);
    DisplaySurface* panel = bank.imageSlot(8);
    bank.loadImages(&display.device);
    EXPECT_TRUE(soft::messageBoxes().empty());
    for (int slot : expectedOrder()) EXPECT_FALSE(bank.imageSlot(slot)->empty()) << slot;
    EXPECT_TRUE(bank.imageSlot(165)->empty());
    EXPECT_TRUE(bank.imageSlot(172)->empty());
    ASSERT_FALSE(panel->empty());
    // 225 images from files plus the chat panel, which is made without a file of its own.
    EXPECT_EQ(soft::liveSurfaceCount(), baseline + 226);

    bank.releaseImages();
    // The second release must find nothing left to free; the count would otherwise differ from the
    // baseline.
    bank.releaseImages();
    EXPECT_EQ(soft::liveSurfaceCount(), baseline);
    for (int slot = 7; slot <= 260; ++slot) {
        if (const DisplaySurface* s = bank.imageSlot(slot)) {
            EXPECT_TRUE(s->empty()) << slot;
            EXPECT_FALSE(s->keyed()) << slot;
        }
    }
    bank.loadImages(&display.device);
    EXPECT_EQ(bank.imageSlot(101), slot101);
    EXPECT_FALSE(slot101->empty());
    EXPECT_TRUE(slot101->keyed());
    // The same total as after the first load, so the reload left no extra surfaces behind.
    EXPECT_EQ(soft::liveSurfaceCount(), baseline + 226);
}

// The background in slot 9 has to be loaded before createChatPanel, which builds slot 8 from it.
// The magenta corner checks that the key colour survives the copy, the single white pixel that
// positions do.
TEST_F(ImageBankTest, ChatPanelIsAKeyedCopyOfTheBackground) {
    kit::Picture bg(480, 262, kit::Rgb{0x10, 0x20, 0x30});
    bg.fillRect(0, 0, 10, 10, kit::kMagenta);
    bg.set(100, 200, kit::Rgb{0xFF, 0xFF, 0xFF});
    folder.write("rz2\\chat.vz", kit::writeBmp(bg, kit::BmpFormat::Rgb24));
    bank.loadImage(&display.device, 9, "rz2\\chat.vz");
    bank.createChatPanel(&display.device);
    const DisplaySurface* panel = bank.imageSlot(8);
    ASSERT_FALSE(panel->empty());
    EXPECT_EQ(panel->width(), 480);
    EXPECT_EQ(panel->height(), 262);
    EXPECT_TRUE(panel->keyed());
    EXPECT_EQ(TestDisplay::surfacePixel(panel->surface(), 5, 5), 0xF81F);
    EXPECT_EQ(TestDisplay::surfacePixel(panel->surface(), 100, 200), 0xFFFF);
    EXPECT_EQ(TestDisplay::surfacePixel(panel->surface(), 300, 100), rgb565(0x10, 0x20, 0x30));

    // Lines drawn into the panel are wiped by the next clear.
    pf::Rect r{200, 100, 210, 110};
    TestDisplay::fillSurface(panel->surface(), &r, 0x0001);
    // Clearing brings the background's pixels back rather than filling with one colour, so (205,
    // 105), inside the drawn rectangle, returns to the picture's own shade.
    bank.clearChatPanel();
    EXPECT_EQ(TestDisplay::surfacePixel(panel->surface(), 205, 105), rgb565(0x10, 0x20, 0x30));
}

TEST_F(ImageBankTest, ChatPanelWithoutSurfaceIsIgnored) {
    soft::failSurfaceCreations(2, pf::kOutOfMemory);
    bank.createChatPanel(&display.device);
    EXPECT_TRUE(bank.imageSlot(8)->empty());
    // There is no surface to clear here; the call just has to return.
    bank.clearChatPanel();
}

// The region maps are loaded and released apart from the image slots, through a pair of calls of
// their own. Only the file for map 0 is written, so the others show what an absent map answers.
TEST_F(ImageBankTest, RegionMapsAnswerPixelReads) {
    kit::Picture map(400, 200, kit::Rgb{0x00, 0x00, 0xFF});
    map.set(10, 20, kit::Rgb{0xFF, 0x00, 0x00});
    folder.write("rz2\\w244.vz", kit::writeBmp(map, kit::BmpFormat::Rgb24));
    bank.loadGdiBitmaps(nullptr);
    ASSERT_NE(bank.regionMapDC(0), nullptr);
    // The colour comes back with red in the low byte and blue in the high one, the reverse of the
    // picture's order: pure red reads as 0x0000FF and the blue around it as 0xFF0000.
    EXPECT_EQ(bank.regionMapPixel(0, 10, 20), 0x0000FFu);
    EXPECT_EQ(bank.regionMapPixel(0, 11, 20), 0xFF0000u);
    EXPECT_EQ(bank.regionMapDC(1), nullptr);
    // An absent map answers with kInvalidColor, so callers must test for that value before using
    // the result as a colour.
    EXPECT_EQ(bank.regionMapPixel(1, 0, 0), pf::kInvalidColor);
    EXPECT_EQ(bank.regionMapPixel(3, 0, 0), pf::kInvalidColor);
    bank.releaseGdiBitmaps();
    // Releasing again with nothing loaded must do no harm, and the device context reads as null
    // afterwards.
    bank.releaseGdiBitmaps();
    EXPECT_EQ(bank.regionMapDC(0), nullptr);
}

}  // namespace
}  // namespace tolvaren
