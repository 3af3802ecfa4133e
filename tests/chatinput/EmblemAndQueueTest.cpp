// The guild emblem upload of the chat command (bitmaps of the game folder, checked before
// anything is read from them) and the request queue's order and bounded names.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chatinput/ChatInputTestSupport.h"
#include "support/GbkNames.h"

namespace tolvaren::test {
namespace {

// The host takes the upload callback as a plain function pointer with no context argument, so what
// it captures lives at namespace scope. These values outlast a test, which is why the fixture
// resets both before each one.
std::vector<std::uint8_t> uploaded;
int uploads = 0;

// Copies 400 bytes, one per pixel of a 20 by 20 emblem, so that a test can compare them after the
// command has returned.
std::int32_t captureEmblem(const std::uint8_t* pixels) {
    ++uploads;
    uploaded.assign(pixels, pixels + 400);
    return 0;
}

void putU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Little-endian, low half first: 300 is stored as 2C 01 00 00. Nothing checks the range, so the
// buffer must already hold all four bytes from the given offset.
void putU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    putU16(b, at, v & 0xFFFFu);
    putU16(b, at + 2, v >> 16);
}

// The defaults describe a bitmap the loader accepts. Tests override a single field, so that a
// refusal can be traced to that field.
struct BmpShape {
    int width = 20;
    int height = 20;
    int bits = 8;
    std::uint32_t usedColours = 16;
    std::uint32_t infoSize = 40;
};

// Pixel (x, y) of file row y (bottom up) holds x + 20 * y, so that each row tells its place.
std::vector<std::uint8_t> emblemFile(const BmpShape& s) {
    // A used-colour count of zero stands for a full palette: 256 entries of 4 bytes, 1024 in all,
    // against 64 bytes for the default 16 colours.
    const std::size_t palette = 4u * (s.usedColours != 0 ? s.usedColours : 256u);
    // Bitmap rows are padded to a multiple of four bytes: 20 pixels at 8 bits stay 20 bytes, while
    // 21 become 24.
    const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * s.bits / 8 + 3) / 4 * 4;
    const std::size_t pixels = rowBytes * static_cast<std::size_t>(s.height < 0 ? -s.height : s.height);
    // The default shape gives 14 + 40 + 64 + 400 = 518 bytes, with the pixels starting at 118.
    std::vector<std::uint8_t> b(14 + s.infoSize + palette + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 2, static_cast<std::uint32_t>(b.size()));
    putU32(b, 10, static_cast<std::uint32_t>(14 + s.infoSize + palette));
    putU32(b, 14, s.infoSize);
    putU32(b, 18, static_cast<std::uint32_t>(s.width));
    // A negative height is written as its two's complement, which is how a bitmap marks its rows
    // as stored top down.
    putU32(b, 22, static_cast<std::uint32_t>(s.height));
    putU16(b, 26, 1);
    putU16(b, 28, static_cast<std::uint32_t>(s.bits));
    // The offset is fixed for a 40-byte info header. With the 12-byte one it falls inside the
    // palette, still within the buffer.
    putU32(b, 46, s.usedColours);
    const std::size_t at = 14 + s.infoSize + palette;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::size_t row = i / rowBytes;
        const std::size_t col = i % rowBytes;
        // The sum wraps at 256, so row 19 starts with 380 - 256 = 124. The 20 row starts still all
        // differ, so a swapped or flipped row shows.
        b[at + i] = static_cast<std::uint8_t>(col + 20 * row);
    }
    return b;
}

class EmblemTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        mi.setHostUploadGuildEmblem(&captureEmblem);
        uploads = 0;
        uploaded.clear();
        // The random number and the test name keep test processes running at the same time out of
        // each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("emblem-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        soft::setGameRoot(dir_.string());
    }
    void TearDown() override {
        // The game root is moved off the folder before the folder is deleted.
        soft::setGameRoot("");
        std::filesystem::remove_all(dir_);
        ChatModuleTest::TearDown();
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before a command reads them. Opening also truncates, so a shorter file under a reused
        // name keeps no tail of the longer one.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir_;
};

TEST_F(EmblemTest, SixteenColourEmblemIsUploadedTopRowFirst) {
    write("crest.bmp", emblemFile({}));
    player().setGuildRole(1);
    say("/gemblem crest.bmp");
    ASSERT_EQ(uploads, 1);
    // Row 0 of the upload is file row 19.
    for (int r = 0; r < 20; ++r)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(uploaded[static_cast<std::size_t>(20 * r + x)], static_cast<std::uint8_t>(x + 20 * (19 - r)))
                << r << "," << x;
    EXPECT_EQ(line(), "");
    EXPECT_NE(lastNotice(), text(315));
}

TEST_F(EmblemTest, DeviceNamesAreNotOpened) {
    // Files here; on the system each would open a device.
    player().setGuildRole(1);
    // The names vary in letter case and in having an extension, since neither stops a name from
    // meaning a device.
    for (const char* name : {"aux.bmp", "NUL", "com3.bmp", "Lpt1"}) {
        SCOPED_TRACE(name);
        write(name, emblemFile({}));
        // The marker becomes the last notice, so the refusal text found below must come from this
        // round and not from the one before.
        chatLogInstance()->addCentreNotice("marker", 0);
        say((std::string("/gemblem ") + name).c_str());
        EXPECT_EQ(lastNotice(), text(315));
        EXPECT_EQ(ChatInputLine::loadEmblemBmp(name), 0);
    }
    EXPECT_EQ(uploads, 0);
    // Starts with a device name but is not one, so the check has to compare the whole stem.
    write("auxiliary.bmp", emblemFile({}));
    say("/gemblem auxiliary.bmp");
    EXPECT_EQ(uploads, 1);
}

// 淺.bmp is 9C 5C 2E ...: the second byte of a GBK character is no folder separator, nor is
// any other ASCII second byte taken for what it would be alone.
TEST_F(EmblemTest, EveryCodeWithAnAsciiSecondByteNamesItsEmblemFile) {
    player().setGuildRole(1);
    int seed = 0;
    for (const std::string& code : asciiSecondByteCodes()) {
        SCOPED_TRACE(hexBytes(code));
        const std::string name = code + ".bmp";
        // The seed ties the file written to the upload expected, so a round that sent another
        // round's picture would fail unless their seeds were equal modulo 256.
        const auto s = static_cast<std::uint8_t>(seed++);
        write(name, emblemBitmap(s));
        uploads = 0;
        chatLogInstance()->addCentreNotice("marker", 0);
        say(("/gemblem " + name).c_str());
        ASSERT_EQ(uploads, 1);
        ASSERT_EQ(std::string(uploaded.begin(), uploaded.end()), emblemUpload(s));
        // The marker is still the last notice: a successful upload adds none.
        ASSERT_EQ(lastNotice(), "marker");
        // With the file gone, a later name that is misread cannot land on it by chance.
        std::filesystem::remove(dir_ / name);
    }
    // What is really a separator, a drive or a climb is still refused.
    write("x.bmp", emblemFile({}));
    // In the first name 81 5C is one character and the next 5C a real separator. In the second, 80
    // is no GBK lead byte, so its 5C stands alone. The others put a slash, a colon or a climb
    // after the complete character B0 A1.
    for (const char* name : {"\x81\\\\x.bmp", "\x80\\x.bmp", "\xB0\xA1/x.bmp", "\xB0\xA1:x.bmp", "\xB0\xA1..\\x.bmp"}) {
        SCOPED_TRACE(hexBytes(name));
        uploads = 0;
        chatLogInstance()->addCentreNotice("marker", 0);
        say((std::string("/gemblem ") + name).c_str());
        EXPECT_EQ(uploads, 0);
        EXPECT_EQ(lastNotice(), text(315));
    }
}

struct BadEmblem {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

TEST_F(EmblemTest, WrongOrShortBitmapsAreRefused) {
    std::vector<BadEmblem> cases;
    cases.push_back({"24-bit", emblemFile({.bits = 24})});
    cases.push_back({"21 wide", emblemFile({.width = 21})});
    cases.push_back({"top down", emblemFile({.height = -20})});
    // The file really carries 300 palette entries and its sizes agree, so the count itself has to
    // be what is refused.
    cases.push_back({"palette past 256", emblemFile({.usedColours = 300})});
    cases.push_back({"small info header", emblemFile({.infoSize = 12})});
    std::vector<std::uint8_t> noMagic = emblemFile({});
    noMagic[0] = 'X';
    cases.push_back({"no BM", noMagic});
    std::vector<std::uint8_t> shortFile = emblemFile({});
    // Leaves 517 bytes while the header still declares 518.
    shortFile.resize(shortFile.size() - 1);
    cases.push_back({"one pixel short", shortFile});
    std::vector<std::uint8_t> lying = emblemFile({});
    // 100 lies before the pixel offset of 118, although the file itself is complete.
    putU32(lying, 2, 100);  // the header's size is all that is read
    cases.push_back({"short declared size", lying});
    std::vector<std::uint8_t> headerOnly = emblemFile({});
    headerOnly.resize(14);
    cases.push_back({"header only", headerOnly});
    player().setGuildRole(1);
    for (const BadEmblem& c : cases) {
        SCOPED_TRACE(c.what);
        write("bad.bmp", c.bytes);
        chatLogInstance()->addCentreNotice("marker", 0);
        // The loader is called directly as well as through the command, so its own result is
        // checked apart from the notice.
        EXPECT_EQ(ChatInputLine::loadEmblemBmp("bad.bmp"), 0);
        say("/gemblem bad.bmp");
        EXPECT_EQ(lastNotice(), text(315));
    }
    EXPECT_EQ(uploads, 0);

    // Without used colours the palette has 256 entries.
    write("full.bmp", emblemFile({.usedColours = 0}));
    EXPECT_EQ(ChatInputLine::loadEmblemBmp("full.bmp"), 1);
    // File row 19 starts with 380, stored as 124. Finding it first shows that the pixels were read
    // from behind all 1024 palette bytes.
    EXPECT_EQ(uploaded[0], static_cast<std::uint8_t>(20 * 19));
    EXPECT_EQ(ChatInputLine::loadEmblemBmp("none.bmp"), 0);
}

TEST_F(ChatModuleTest, QueueTakesKindsTwoAndFiveAtTheFront) {
    EXPECT_EQ(queue->openState(), WindowBase::kClosed);
    queue->enqueueRequest("a", 0, nullptr);
    EXPECT_EQ(queue->openState(), WindowBase::kOpen);
    queue->enqueueRequest("b", 2, nullptr);
    queue->enqueueRequest("c", 3, "second");
    // Goes ahead of the earlier kind 2 as well, so front requests end up newest first: b, a, c
    // becomes d, b, a, c.
    queue->enqueueRequest("d", 5, nullptr);
    // A null name is queued as an empty one, and the request keeps its place.
    queue->enqueueRequest(nullptr, 7, nullptr);
    queue->enqueueRequest("f", 11, nullptr);
    std::vector<std::pair<int, std::string>> order;
    for (const RequestRecord& r : queue->requests()) order.emplace_back(r.kind, r.name);
    EXPECT_EQ(order, (std::vector<std::pair<int, std::string>>{
                         {5, "d"}, {2, "b"}, {0, "a"}, {3, "c"}, {7, ""}, {11, "f"}}));
    EXPECT_STREQ(std::next(queue->requests().begin(), 3)->secondName, "second");
    // Opened once: the later requests find it open.
    EXPECT_EQ(callsOf({"hostPlaySound"}), std::vector<std::string>{"hostPlaySound 2 12"});
}

TEST_F(ChatModuleTest, QueuedNamesAreCutToTheirField) {
    const std::string longName(40, 'x');
    queue->enqueueRequest(longName.c_str(), 0, longName.c_str());
    // Sixteen bytes, then a two-byte character that would end past the field.
    const std::string wide = std::string(16, 'y') + "\xC4\xE3";
    queue->enqueueRequest(wide.c_str(), 0, nullptr);
    ASSERT_EQ(queue->requests().size(), 2u);
    // Kind 0 joins at the back, so the first request queued is still at the front.
    const RequestRecord& first = queue->requests().front();
    EXPECT_EQ(std::string(first.name), std::string(17, 'x'));
    EXPECT_EQ(std::string(first.secondName), std::string(17, 'x'));
    EXPECT_EQ(std::string(queue->requests().back().name), std::string(16, 'y'));
    EXPECT_STREQ(queue->requests().back().secondName, "");

    // A guild name that fills its host field without a terminator.
    const std::string full(17, 'g');
    // All 17 bytes are letters, so the reader has to stop at the field's length rather than look
    // for a zero byte.
    records.guild().setBytes(4, reinterpret_cast<const std::uint8_t*>(full.data()), full.size());
    player().setGuildRole(2);
    say("/gleave");
    // The leave request has kind 3, which joins at the back, so it is the last entry behind the
    // two queued above.
    EXPECT_EQ(std::string(queue->requests().back().name), std::string(17, 'g'));
    EXPECT_EQ(queue->requests().back().kind, 3);
}

}  // namespace
}  // namespace tolvaren::test
