// A game data file read through a window gives the bytes a plain read gives, whatever the order
// and size of the reads, and in place where they fit the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ToolkitTestSupport.h"
#include "toolkit/GameDataFile.h"

namespace tolvaren {
namespace {

using namespace test;

// Both tests write the same patterned bytes to a game folder, open them through a 1024-byte window
// that the caller owns, and compare what readAt copies and what view points at with the bytes in
// memory. The first runs a sequence of reads on one open file, because each read meets whatever
// window the one before it left. The second crosses the end of the file and then reads again. The
// window vector is declared before the file, so it outlives it.
constexpr std::size_t kFileSize = 10000;
constexpr std::size_t kWindow = 1024;

// 131 is odd, so i * 131 gives 256 different low bytes within a block of 256, and the xor with i
// >> 8 sets neighbouring blocks apart: byte 0 is 0, byte 256 is 0 ^ 1 = 1. Data shifted by a whole
// block therefore shows.
std::vector<std::uint8_t> fileBytes() {
    std::vector<std::uint8_t> bytes(kFileSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 131) ^ (i >> 8));
    return bytes;
}

struct Read {
    std::uint64_t offset;
    std::size_t length;
};

TEST(GameDataFileWindow, ReadsAsAPlainReadDoesInEveryOrder) {
    const struct {
        const char* name;
        std::vector<Read> reads;
    } kCases[] = {
        {"forward in small steps", {{0, 10}, {10, 100}, {110, 900}, {1010, 20}, {1030, 1024}, {2054, 7946}}},
        {"forward across the window's end", {{0, 1000}, {900, 200}, {1000, 1024}, {2020, 10}}},
        {"backward", {{9000, 500}, {8000, 1000}, {100, 5}, {0, 1024}}},
        {"longer than the window", {{0, 10}, {5, 5000}, {3, 20}, {4000, 6000}}},
        {"at the end", {{kFileSize - 1, 1}, {kFileSize - 1024, 1024}, {kFileSize, 0}}},
        {"repeated", {{300, 700}, {300, 700}, {310, 10}}},
    };
    GameFolder folder;
    const std::vector<std::uint8_t> expected = fileBytes();
    folder.write("window.bin", expected);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> window(kWindow);
        const GameDataFile file = GameDataFile::openWindowed("window.bin", nullptr, window);
        ASSERT_TRUE(file.isOpen());
        ASSERT_EQ(file.size(), kFileSize);
        for (const Read& r : c.reads) {
            // The extra byte reveals a write past the length asked for, and gives a read of length
            // 0 a real buffer.
            std::vector<std::uint8_t> out(r.length + 1, 0xEE);
            ASSERT_TRUE(file.readAt(r.offset, out.data(), r.length)) << r.offset << " " << r.length;
            EXPECT_EQ(0, std::memcmp(out.data(), expected.data() + r.offset, r.length)) << r.offset << " " << r.length;
            EXPECT_EQ(out[r.length], 0xEE) << "written past the read";
            const std::uint8_t* inPlace = file.view(r.offset, r.length);
            // An empty range and one larger than the 1024-byte window cannot be given in place,
            // though readAt serves both.
            if (r.length == 0 || r.length > kWindow) {
                EXPECT_EQ(inPlace, nullptr);
            } else {
                ASSERT_NE(inPlace, nullptr) << r.offset << " " << r.length;
                EXPECT_GE(inPlace, window.data());
                EXPECT_LE(inPlace + r.length, window.data() + window.size());
                EXPECT_EQ(0, std::memcmp(inPlace, expected.data() + r.offset, r.length)) << r.offset;
            }
        }
    }
}

TEST(GameDataFileWindow, ReadsPastTheEndFailAndLeaveTheWindowGood) {
    GameFolder folder;
    const std::vector<std::uint8_t> expected = fileBytes();
    folder.write("window.bin", expected);
    std::vector<std::uint8_t> window(kWindow);
    const GameDataFile file = GameDataFile::openWindowed("window.bin", nullptr, window);
    std::uint8_t out[16] = {};
    ASSERT_TRUE(file.readAt(kFileSize - 16, out, 16));
    // 9985 + 16 = 10001, one byte too far; the read above ends at exactly 10000.
    EXPECT_FALSE(file.readAt(kFileSize - 15, out, 16));
    // A read of no bytes still fails when it starts past the end, while one starting at 10000
    // itself succeeds in the test above.
    EXPECT_FALSE(file.readAt(kFileSize + 1, out, 0));
    EXPECT_EQ(file.view(kFileSize - 8, 9), nullptr);
    ASSERT_TRUE(file.readAt(kFileSize - 16, out, 16));
    EXPECT_EQ(0, std::memcmp(out, expected.data() + kFileSize - 16, 16));
}

}  // namespace
}  // namespace tolvaren
