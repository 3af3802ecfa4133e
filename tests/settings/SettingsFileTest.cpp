// The settings file: its name, its checks on the bytes read, the block and entry handling and
// the write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SettingsTestSupport.h"
#include "chat/SettingsFile.h"

namespace tolvaren {
namespace {

using test::RecordBuilder;
using test::SettingsFolder;

// Each row pairs an account with the exact path it must yield, or null for a refusal. Reading goes
// character by character: in 0x81 0x5C 0x5C the first 0x5C belongs to the 0x81 and the second
// stands alone as a separator, so the name is refused, while 0x81 0x5C by itself passes. Device
// names are matched whole up to any dot or trailing space, and regardless of case: "Com1" and
// "con.x" are refused, but "COM10", "com0" and "xcon" are ordinary names.
TEST(SettingsPathTest, AccountNamesThatCouldLeaveTheFolderAreRefused) {
    const struct {
        const char* account;
        const char* path;  // null: refused
    } cases[] = {
        {"tester", "qe\\tester.tqd"},
        {"a.b", "qe\\a.b.tqd"},
        {"\xb0\xa1\xb0\xa1", "qe\\\xb0\xa1\xb0\xa1.tqd"},
        {"abcdefghijklmnopqrs", "qe\\abcdefghijklmnopqrs.tqd"},  // 19 bytes
        {"abcdefghijklmnopqrst", nullptr},                       // 20: never from init
        {"", nullptr},
        {nullptr, nullptr},
        {"..", nullptr},
        {"..\\x", nullptr},
        {"a..b", nullptr},
        {"a\\b", nullptr},
        {"a/b", nullptr},
        {"/etc", nullptr},
        {"c:x", nullptr},
        {"a\nb", nullptr},
        {"a\tb", nullptr},
        {"a\x7f", nullptr},
        // The second byte of a two-byte character is no separator (0x81 0x5C, 0x9C 0x5C), but a
        // '\' after a byte that starts no character is one.
        {"\x81\\", "qe\\\x81\\.tqd"},
        {"\x9c\\\x9c\\", "qe\\\x9c\\\x9c\\.tqd"},
        {"\x80\\", nullptr},
        {"\x81\\\\", nullptr},
        {"\x81|\x81@a", "qe\\\x81|\x81@a.tqd"},
        {"\x81..", nullptr},
        // Names no Windows file can have: the same account keeps no file anywhere.
        {"a*b", nullptr},
        {"a?", nullptr},
        {"a|b", nullptr},
        {"<a>", nullptr},
        {"a\"b", nullptr},
        {"\x81*", nullptr},  // 0x2A is no second byte: 0x81 stands alone
        // Bytes that are no GBK.
        {"\x80", nullptr},
        {"a\xff", nullptr},
        {"ab\x81", nullptr},
        {"\x81 a", nullptr},
        // Device names open the device, with any extension.
        {"NUL", nullptr},
        {"nul", nullptr},
        {"Com1", nullptr},
        {"LPT9", nullptr},
        {"con.x", nullptr},
        {"aux.", nullptr},
        {"PRN ", nullptr},
        {"NULL", "qe\\NULL.tqd"},
        {"COM10", "qe\\COM10.tqd"},
        {"com0", "qe\\com0.tqd"},
        {"CONSOLE", "qe\\CONSOLE.tqd"},
        {"LPT", "qe\\LPT.tqd"},
        {"xcon", "qe\\xcon.tqd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account != nullptr ? c.account : "(null)");
        // Left uninitialised, so its contents are compared only in rows that expect a path; a
        // refusal promises nothing about the buffer.
        char path[SettingsFile::kPathBytes];
        const bool ok = SettingsFile::settingsPath(c.account, path);
        EXPECT_EQ(ok, c.path != nullptr);
        if (c.path != nullptr) {
            EXPECT_STREQ(path, c.path);
        }
    }
}

// A refused account must fail in both directions and leave two things alone: the record in memory
// and the folder, whose listing at the end may hold only the file put there first.
TEST(SettingsFileTest, RefusedAccountsNeitherReadNorWriteAnyFile) {
    SettingsFolder folder;
    folder.write("qe/..tqd", RecordBuilder().bytes);
    for (const char* account : {"..", "../x", "a/b", "", "a\\b", "NUL", "com1", "Lpt2.tqd"}) {
        SCOPED_TRACE(account);
        SettingsFile file;
        // The marker tells a refusal from a rejected file: both make the load return false, but a
        // file without the magic clears the record, and a refused name must not.
        file.record()[100] = 7;
        EXPECT_FALSE(file.loadSettings(account));
        EXPECT_EQ(file.record()[100], 7);  // nothing read over the record
        EXPECT_FALSE(file.saveSettings(account));
    }
    EXPECT_EQ(folder.files(), std::vector<std::string>{"qe/..tqd"});
}

// Changes an entry, the name area and an unused header byte, then checks the round trip twice:
// against fixed offsets in the file, and by loading into a second object.
TEST(SettingsFileTest, SavedRecordReadsBackByteForByte) {
    SettingsFolder folder;
    SettingsFile first;
    std::uint8_t* entry = first.characterEntry(4242);
    entry[SettingsFile::kEntrySliderOne] = 9;
    // Six bytes without a terminator; the name ends because the rest of the new record is zero.
    std::memcpy(first.activeBlock() + SettingsFile::kNameOffset, "friend", 6);
    first.record()[2] = 0x55;  // not used, kept
    ASSERT_TRUE(first.saveSettings("tester"));

    const std::vector<std::uint8_t> bytes = folder.read("qe/tester.tqd");
    ASSERT_EQ(bytes.size(), SettingsFile::kRecordSize);
    EXPECT_EQ(bytes[0], 'T');
    EXPECT_EQ(bytes[1], 'Q');
    EXPECT_EQ(bytes[2], 0x55);
    // The size field sits at byte 4 and counts the whole record, header included.
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + 4, 4);
    EXPECT_EQ(size, SettingsFile::kRecordSize);
    EXPECT_EQ(bytes[8], 1);
    // A new character takes entry 0, and a new record uses block 0.
    EXPECT_EQ(RecordBuilder::keyAt(bytes, 0, 0), 4242);

    SettingsFile second;
    EXPECT_TRUE(second.loadSettings("tester"));
    // Comparing the whole record also covers the unused byte 2 and the header, which
    // field-by-field checks could miss.
    EXPECT_EQ(std::memcmp(second.record(), first.record(), SettingsFile::kRecordSize), 0);
}

TEST(SettingsFileTest, MissingFileKeepsTheRecordAndUnwritableFileReportsFailure) {
    SettingsFolder folder(/*withQe=*/false);
    SettingsFile file;
    // Key 77 is entered before the load, so a load that cleared the record on a missing file would
    // lose it.
    file.characterEntry(77);
    EXPECT_FALSE(file.loadSettings("tester"));
    EXPECT_EQ(RecordBuilder::keyAt(
                  std::vector<std::uint8_t>(file.record(), file.record() + SettingsFile::kRecordSize),
                  0, 0),
              77);
    // No "qe" folder: the file cannot be created, and that is not a success.
    EXPECT_FALSE(file.saveSettings("tester"));
    EXPECT_TRUE(folder.files().empty());
}

// Here the load also returns false, but unlike the missing file it resets the record: what was in
// memory before must not survive, nor may bytes from the rejected file.
TEST(SettingsFileTest, FilesWithoutTheMagicReadAsANewRecord) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        RecordBuilder r;
        r.bytes[1] = 'X';
        cases.push_back({"wrong magic", r.bytes});
    }
    {
        RecordBuilder r;
        r.bytes[0] = 'q';
        cases.push_back({"magic in the other case", r.bytes});
    }
    // One and zero bytes: too short to hold both magic letters, so the check has to respect the
    // length actually read.
    cases.push_back({"half the magic", {'T'}});
    cases.push_back({"empty", {}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every other byte set, so a partial read would show.
        if (c.bytes.size() > 100) c.bytes[100] = 0xAB;
        SettingsFolder folder;
        folder.write("qe/tester.tqd", c.bytes);
        SettingsFile file;
        // A leftover from before the load. Together with the 0xAB at byte 100 of the full-size
        // files, it separates a record that was never cleared from one that kept rejected bytes.
        file.record()[200] = 1;
        EXPECT_FALSE(file.loadSettings("tester"));
        // Starts at byte 0, so the magic itself must be zero as well after a rejected file.
        for (std::size_t i = 0; i < SettingsFile::kRecordSize; ++i) {
            ASSERT_EQ(file.record()[i], 0) << "byte " << i;
        }
    }
}

// Version, size field and length are no grounds for refusal once the file begins with "TQ". Bytes
// up to the record size are taken as they are, header included, and what the file lacks becomes
// zero.
TEST(SettingsFileTest, TheMagicAloneDecidesAndAShortFileLeavesTheRestZero) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        RecordBuilder r;
        r.put16(8, 2);
        cases.push_back({"other version", r.bytes});
    }
    {
        RecordBuilder r;
        r.put32(4, 1871);
        cases.push_back({"other size", r.bytes});
    }
    {
        RecordBuilder r;
        r.put32(4, 0xFFFFFFFFu);
        cases.push_back({"huge size", r.bytes});
    }
    {
        RecordBuilder r;
        r.bytes.resize(SettingsFile::kRecordSize - 1);
        cases.push_back({"one byte short", r.bytes});
    }
    {
        RecordBuilder r;
        r.bytes.resize(SettingsFile::kRecordSize + 40, 0x5A);
        cases.push_back({"longer than a record", r.bytes});
    }
    cases.push_back({"magic only", {'T', 'Q'}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts after the 12 header bytes so that each case keeps the version or size it sets.
        // The pattern gives neighbours different values (byte 12 is 85, byte 13 is 92), so shifted
        // data would show.
        for (std::size_t i = 12; i < c.bytes.size() && i < SettingsFile::kRecordSize; ++i)
            c.bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        SettingsFolder folder;
        folder.write("qe/tester.tqd", c.bytes);
        SettingsFile file;
        // Filled with 0xEE so that the zeros expected past the end of a short file must come from
        // the load, not from a new object.
        std::memset(file.record(), 0xEE, SettingsFile::kRecordSize);
        EXPECT_TRUE(file.loadSettings("tester"));
        for (std::size_t i = 0; i < SettingsFile::kRecordSize; ++i) {
            // With "magic only", bytes 0 and 1 are the letters and everything from byte 2 on is 0;
            // in the longer file the 40 extra bytes are never looked at.
            const std::uint8_t want = i < c.bytes.size() ? c.bytes[i] : 0;
            ASSERT_EQ(file.record()[i], want) << "byte " << i;
        }
    }
}

TEST(SettingsFileTest, AFailedSaveLeavesTheOldFileWhole) {
    SettingsFolder folder;
    RecordBuilder r;
    r.entry(0, 0, 100, 3, 5, 6);
    folder.write("qe/tester.tqd", r.bytes);
    SettingsFile file;
    ASSERT_TRUE(file.loadSettings("tester"));
    // Makes memory differ from the file, so an old file left whole can be told from one that was
    // rewritten.
    file.characterEntry(200);
    // Where the new record is written first, something that is no file stands.
    std::filesystem::create_directory(folder.root() / "qe" / "tester.tqd.tmp");
    EXPECT_FALSE(file.saveSettings("tester"));
    EXPECT_EQ(folder.read("qe/tester.tqd"), r.bytes);

    std::filesystem::remove(folder.root() / "qe" / "tester.tqd.tmp");
    // The same object saves again without repeating the change: the failed save must leave the
    // record in memory intact, with key 200 in front of 100.
    ASSERT_TRUE(file.saveSettings("tester"));
    const std::vector<std::uint8_t> out = folder.read("qe/tester.tqd");
    EXPECT_EQ(RecordBuilder::keyAt(out, 0, 0), 200);
    EXPECT_EQ(RecordBuilder::keyAt(out, 0, 1), 100);
    // Nothing is left beside it.
    EXPECT_EQ(folder.files(), std::vector<std::string>{"qe/tester.tqd"});
}

TEST(SettingsFileTest, ActiveBlockIndexSelectsTheBlockAndOthersStayUnchanged) {
    for (std::uint16_t index : {0, 1, 2}) {
        SCOPED_TRACE(index);
        SettingsFolder folder;
        RecordBuilder r;
        r.put16(10, index);
        // Keys 100, 101 and 102 identify the blocks, so an entry added to the wrong one can be
        // recognised.
        for (int b = 0; b < 3; ++b) r.entry(b, 0, 100 + b, 0, 5, 5);
        // These markers lie outside the entries, one near the start of a block and one on its last
        // byte, so the comparison below also notices a save that drops unused bytes.
        r.bytes[RecordBuilder::blockAt(0) + 1] = 0x11;  // unused bytes of each block
        r.bytes[RecordBuilder::blockAt(2) + 619] = 0x22;
        folder.write("qe/tester.tqd", r.bytes);

        SettingsFile file;
        ASSERT_TRUE(file.loadSettings("tester"));
        EXPECT_EQ(file.activeBlock(), file.record() + RecordBuilder::blockAt(index));
        file.characterEntry(999);
        ASSERT_TRUE(file.saveSettings("tester"));
        const std::vector<std::uint8_t> out = folder.read("qe/tester.tqd");
        ASSERT_EQ(out.size(), r.bytes.size());
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(b);
            const auto begin = RecordBuilder::blockAt(b);
            const bool same = std::equal(out.begin() + static_cast<long>(begin),
                                         out.begin() + static_cast<long>(begin + 620),
                                         r.bytes.begin() + static_cast<long>(begin));
            // Only the selected block may differ. With index 1, blocks 0 and 2 keep all 620 bytes,
            // and block 1 holds 999 followed by 101.
            EXPECT_EQ(same, b != index);
        }
        EXPECT_EQ(RecordBuilder::keyAt(out, index, 0), 999);
        EXPECT_EQ(RecordBuilder::keyAt(out, index, 1), 100 + index);
        EXPECT_EQ(out[10], index);
    }
}

TEST(SettingsFileTest, BlockIndexBeyondTheThreeBlocksUsesTheFirstAndIsKept) {
    // The first value past the valid 0 to 2, and the largest 16-bit one.
    for (std::uint16_t index : {3, 0xFFFF}) {
        SCOPED_TRACE(index);
        SettingsFolder folder;
        RecordBuilder r;
        r.put16(10, index);
        r.entry(0, 0, 100, 0, 5, 5);
        folder.write("qe/tester.tqd", r.bytes);
        SettingsFile file;
        ASSERT_TRUE(file.loadSettings("tester"));
        EXPECT_EQ(file.activeBlock(), file.record() + RecordBuilder::blockAt(0));
        std::int32_t key = 0;
        std::memcpy(&key, file.characterEntry(100), 4);
        EXPECT_EQ(key, 100);
        ASSERT_TRUE(file.saveSettings("tester"));
        const std::vector<std::uint8_t> out = folder.read("qe/tester.tqd");
        ASSERT_EQ(out.size(), SettingsFile::kRecordSize);
        // Both bytes are read back, since the fallback to block 0 applies to memory access only
        // and must not correct the stored index.
        std::uint16_t kept = 0;
        std::memcpy(&kept, out.data() + 10, 2);
        EXPECT_EQ(kept, index);
    }
}

TEST(SettingsFileTest, CharacterEntryKeepsTheTenMostRecentFirst) {
    SettingsFile file;
    // Copies the record at each call, so every check sees its current state.
    const auto keyAt = [&](int i) {
        return RecordBuilder::keyAt(
            std::vector<std::uint8_t>(file.record(), file.record() + SettingsFile::kRecordSize), 0,
            i);
    };
    for (std::int32_t key = 1; key <= 10; ++key) file.characterEntry(key);
    // Keys went in as 1 to 10 and each new one took the front, so entry 0 holds 10 and entry 9
    // holds 1.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(keyAt(i), 10 - i);

    // A known key moves to the front with its values; the ones before it move back.
    std::uint8_t* entry = file.activeBlock() + SettingsFile::kEntryOffset + 3 * SettingsFile::kEntrySize;
    // Entry 3 holds key 10 - 3 = 7; the value 13 marks it, to show that a move carries the whole
    // entry and not just the key.
    entry[SettingsFile::kEntrySliderTwo] = 13;
    ASSERT_EQ(keyAt(3), 7);
    std::uint8_t* front = file.characterEntry(7);
    EXPECT_EQ(front[SettingsFile::kEntrySliderTwo], 13);
    // Only 10, 9 and 8, which stood before 7, shift back by one; 6 to 1 stay where they were.
    const std::int32_t afterMove[] = {7, 10, 9, 8, 6, 5, 4, 3, 2, 1};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(keyAt(i), afterMove[i]);

    // An eleventh character drops the least recently used.
    front = file.characterEntry(11);
    // The front slot held key 7 with 13 until now, so a new character must start from zeroed
    // values instead of inheriting what was there.
    EXPECT_EQ(front[SettingsFile::kEntrySliderTwo], 0);
    const std::int32_t afterNew[] = {11, 7, 10, 9, 8, 6, 5, 4, 3, 2};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(keyAt(i), afterNew[i]);
    // Nothing beyond the ten entries was touched.
    for (std::size_t i = SettingsFile::kNameOffset; i < SettingsFile::kBlockSize; ++i)
        ASSERT_EQ(file.activeBlock()[i], 0);
}

}  // namespace
}  // namespace tolvaren
