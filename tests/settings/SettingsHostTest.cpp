// Through the reference host with the module loaded as a library: a settings file the module
// finds in the game folder is read at the player's first item refresh and written back when
// the player leaves, changed only where the player's own entry stands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/VirtualKeys.h"
#include "settings/SettingsTestSupport.h"
#include "chat/SettingsFile.h"
#include "support/SessionFixture.h"

namespace tolvaren::host {
namespace {

using test::RecordBuilder;

constexpr std::int32_t kPlayerKey = 4242;
constexpr std::int32_t kOtherKey = 777;
constexpr const char* kFile = "qe/demo.tqd";

class SettingsHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setSettingsKey(kPlayerKey);
        session.frames(1);
    }
    // Esc opens the exit confirmation, Enter alone confirms: the list is saved, the host told.
    void leaveWithEscAndEnter() {
        tap(platform::kVkEscape);
        session.frames(25);
        tap(platform::kVkReturn);
        session.frames(2);
    }

    test::SettingsFolder folder{true, true};
};

// A file another build wrote: version 2, an odd size field, block 1 active, bytes in every
// part the module does not use.
std::vector<std::uint8_t> foreignFile() {
    RecordBuilder r;
    r.put16(2, 0x1234);
    r.put32(4, 999);
    r.put16(8, 2);
    r.put16(10, 1);
    for (int b : {0, 2})
        for (std::size_t i = 0; i < SettingsFile::kBlockSize; ++i)
            r.bytes[RecordBuilder::blockAt(b) + i] = static_cast<std::uint8_t>(b * 31 + i);
    r.bytes[RecordBuilder::blockAt(1) + 3] = 0x77;    // the block's unused head
    r.bytes[RecordBuilder::blockAt(1) + 618] = 0x66;  // and its unused tail
    r.entry(1, 0, kOtherKey, 0x5, 7, 9);
    r.bytes[RecordBuilder::entryAt(1, 0) + 10] = 0x44;  // unused bytes of the entry
    r.bytes[RecordBuilder::entryAt(1, 0) + 43] = 0x45;
    r.name(1, 0, "Orla", 5);
    r.name(1, 1, "Bram", 5);
    return r.bytes;
}

TEST_F(SettingsHostTest, AnotherVersionsFileKeepsEveryByteButThePlayersEntry) {
    const std::vector<std::uint8_t> before = foreignFile();
    folder.write(kFile, before);
    loadItems();
    leaveWithEscAndEnter();
    ASSERT_EQ(session.recorder().callsOf("hostConfirmExit").size(), 1u);

    const std::vector<std::uint8_t> after = folder.read(kFile);
    ASSERT_EQ(after.size(), SettingsFile::kRecordSize);
    // What a save writes into every record: the magic, the size and the version.
    std::vector<std::uint8_t> expected = before;
    const std::uint32_t size = SettingsFile::kRecordSize;
    std::memcpy(expected.data() + 4, &size, 4);
    expected[8] = 1;
    expected[9] = 0;
    // The player's entry comes first; the other character's follows, byte for byte.
    const std::size_t first = RecordBuilder::entryAt(1, 0);
    std::memmove(expected.data() + first + SettingsFile::kEntrySize, before.data() + first,
                 SettingsFile::kEntrySize * 9);
    std::memcpy(expected.data() + first, after.data() + first, SettingsFile::kEntrySize);
    EXPECT_EQ(RecordBuilder::keyAt(after, 1, 0), kPlayerKey);
    EXPECT_EQ(after[first + SettingsFile::kEntrySliderOne], 20);
    EXPECT_EQ(after[first + SettingsFile::kEntrySliderTwo], 20);
    for (std::size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], expected[i]) << "byte " << i;
}

TEST_F(SettingsHostTest, AShortFileIsReadAndItsNamesKept) {
    // The file ends inside block 0's name list: the rest reads as zero.
    RecordBuilder r;
    r.entry(0, 0, kOtherKey, 0x3, 4, 5);
    r.name(0, 0, "Orla", 5);
    std::vector<std::uint8_t> bytes(r.bytes.begin(),
                                    r.bytes.begin() + static_cast<long>(RecordBuilder::nameAt(0, 1)));
    folder.write(kFile, bytes);
    loadItems();
    leaveWithEscAndEnter();

    const std::vector<std::uint8_t> after = folder.read(kFile);
    ASSERT_EQ(after.size(), SettingsFile::kRecordSize);
    EXPECT_EQ(RecordBuilder::keyAt(after, 0, 0), kPlayerKey);
    EXPECT_EQ(RecordBuilder::keyAt(after, 0, 1), kOtherKey);
    EXPECT_EQ(after[RecordBuilder::entryAt(0, 1) + SettingsFile::kEntrySliderTwo], 5);
    EXPECT_EQ(std::memcmp(after.data() + RecordBuilder::nameAt(0, 0), "Orla", 5), 0);
    for (std::size_t i = RecordBuilder::nameAt(0, 1); i < after.size(); ++i)
        ASSERT_EQ(after[i], 0) << "byte " << i;
}

}  // namespace
}  // namespace tolvaren::host
