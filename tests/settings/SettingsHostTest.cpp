// Through the reference host with the module loaded as a library: a settings file the module
// finds in the game folder is read at the player's first item refresh and written back when
// the player leaves, changed only where the player's own entry stands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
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

    // The settings lines said so far.
    static std::vector<std::string> settingsReports() {
        std::vector<std::string> out;
        for (const std::string& line : platform::soft::reportedLines())
            if (line.find("settings") != std::string::npos) out.push_back(line);
        return out;
    }
    unsigned modeOf(const char* relative) const {
        struct stat st {};
        if (::stat((folder.root() / relative).c_str(), &st) != 0) return 07777;
        return st.st_mode & 07777u;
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

// What a save changes is the file as it is on disk when the player leaves: before the first
// item refresh the module holds nothing of the character's and writes nothing; after it,
// another client of the account may have saved its own character meanwhile.
TEST_F(SettingsHostTest, ASaveChangesOnlyThePlayersEntryInTheFileAsItIsThen) {
    constexpr std::int32_t kThirdKey = 555;
    std::vector<std::uint8_t> meanwhile;  // what another client wrote after the refresh
    {
        RecordBuilder r;
        r.bytes = foreignFile();
        std::memmove(r.bytes.data() + RecordBuilder::entryAt(1, 1), r.bytes.data() + RecordBuilder::entryAt(1, 0),
                     SettingsFile::kEntrySize * 9);
        r.entry(1, 0, kThirdKey, 0x2, 3, 4);
        r.name(1, 2, "Cato", 5);
        meanwhile = r.bytes;
    }
    const struct {
        const char* what;
        bool refreshed;
    } cases[] = {{"left before the first item refresh", false}, {"another client saved after it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::soft::clearReports();
        session.recorder().clear();
        folder.write(kFile, foreignFile());
        if (c.refreshed) {
            loadItems();
            folder.write(kFile, meanwhile);
        }
        leaveWithEscAndEnter();
        ASSERT_EQ(session.recorder().callsOf("hostConfirmExit").size(), 1u);

        const std::vector<std::uint8_t> after = folder.read(kFile);
        if (!c.refreshed) {
            EXPECT_EQ(after, foreignFile());
            const std::vector<std::string> lines = settingsReports();
            EXPECT_EQ(lines.size(), 1u);
            if (!lines.empty()) {
                EXPECT_NE(lines[0].find("\"qe\\demo.tqd\" was never read"), std::string::npos) << lines[0];
            }
            continue;
        }
        ASSERT_EQ(after.size(), SettingsFile::kRecordSize);
        EXPECT_EQ(RecordBuilder::keyAt(after, 1, 0), kPlayerKey);
        EXPECT_EQ(RecordBuilder::keyAt(after, 1, 1), kThirdKey);
        EXPECT_EQ(RecordBuilder::keyAt(after, 1, 2), kOtherKey);
        // Both other characters' entries byte for byte, and every other block as it was then.
        const std::size_t first = RecordBuilder::entryAt(1, 0);
        for (std::size_t i = 0; i < 2 * SettingsFile::kEntrySize; ++i)
            ASSERT_EQ(after[first + SettingsFile::kEntrySize + i], meanwhile[first + i]) << "entry byte " << i;
        for (int b : {0, 2})
            for (std::size_t i = 0; i < SettingsFile::kBlockSize; ++i)
                ASSERT_EQ(after[RecordBuilder::blockAt(b) + i], meanwhile[RecordBuilder::blockAt(b) + i]);
        EXPECT_TRUE(settingsReports().empty());
        // The next round starts before a refresh again.
        ASSERT_EQ(session.shutdown(), 0);
        ASSERT_EQ(session.start(), 0);
        player().setSettingsKey(kPlayerKey);
    }
}

// A file the module may not read, or may not write, stays as it is even where the folder would
// let a new file take its place, and for a process that the system lets past the permission
// bits (CI runs as root); one it may write keeps its permissions.
TEST_F(SettingsHostTest, AFileTheModuleMayNotReadOrWriteIsLeftAsItIs) {
    const struct {
        unsigned mode;
        const char* line;  // null: saved
    } cases[] = {
        {0000, "\"qe\\demo.tqd\" cannot be read"},
        {0444, "\"qe\\demo.tqd\" is read-only"},
        {0600, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        platform::soft::clearReports();
        session.recorder().clear();
        const std::string path = (folder.root() / kFile).string();
        ::chmod(path.c_str(), 0644);
        folder.write(kFile, foreignFile());
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        loadItems();
        leaveWithEscAndEnter();
        ASSERT_EQ(session.recorder().callsOf("hostConfirmExit").size(), 1u);
        EXPECT_EQ(modeOf(kFile), c.mode);
        ::chmod(path.c_str(), 0644);
        const std::vector<std::uint8_t> after = folder.read(kFile);
        const std::vector<std::string> lines = settingsReports();
        if (c.line == nullptr) {
            EXPECT_EQ(RecordBuilder::keyAt(after, 1, 0), kPlayerKey);
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(after, foreignFile());
            EXPECT_EQ(lines.size(), 1u);
            if (!lines.empty()) {
                EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
            }
        }
        EXPECT_EQ(folder.files().size(), 1u) << "nothing left beside it";
        ASSERT_EQ(session.shutdown(), 0);
        ASSERT_EQ(session.start(), 0);
        player().setSettingsKey(kPlayerKey);
    }
}

}  // namespace
}  // namespace tolvaren::host
