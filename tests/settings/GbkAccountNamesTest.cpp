// Accounts whose names hold GBK characters with an ASCII second byte (淺 is 9C 5C): each keeps
// its own settings file, read, written and read again, and a name that really holds a
// separator is still refused, and said once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/SettingsTestSupport.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatNameList.h"
#include "chat/SettingsFile.h"
#include "bridge/HostBindings.h"
#include "tolvaren/CharacterRecord.h"
#include "support/GbkNameFlows.h"
#include "support/GbkNames.h"
#include "support/SessionFixture.h"

namespace tolvaren::test {
namespace {

namespace soft = platform::soft;

std::vector<std::string> settingsLines() {
    std::vector<std::string> out;
    for (const std::string& line : soft::reportedLines())
        if (line.find("settings") != std::string::npos) out.push_back(line);
    return out;
}

class GbkAccountNames : public ::testing::Test {
protected:
    void SetUp() override {
        soft::clearReports();
        std::memcpy(player.data() + 1, &kKey, 4);
        std::memcpy(player.data() + 7, "Hero", 4);
        hostBindings().player = player.data();
    }
    void TearDown() override { hostBindings().clear(); }

    static constexpr std::int32_t kKey = 5150;
    std::vector<std::uint8_t> player = std::vector<std::uint8_t>(CharacterRecord::kSize, 0);
    SettingsFolder folder;
};

TEST_F(GbkAccountNames, EveryCodeWithAnAsciiSecondByteKeepsItsOwnSettingsFile) {
    const std::vector<std::string> codes = asciiSecondByteCodes();
    for (const std::string& code : codes) {
        SCOPED_TRACE(hexBytes(code));
        ChatNameList first;
        std::memcpy(first.account, code.data(), code.size());
        first.loadNameList();  // no file yet: the defaults
        ASSERT_EQ(first.sliderOne, ChatNameList::kDefaultSlider);
        first.savedOptions = 0x5;
        first.sliderOne = 7;
        first.sliderTwo = 9;
        first.addListedName(code.c_str());
        ASSERT_TRUE(first.saveNameList());
        ASSERT_EQ(folder.read("qe/" + code + ".tqd").size(), SettingsFile::kRecordSize);

        ChatNameList second;
        std::memcpy(second.account, code.data(), code.size());
        second.loadNameList();
        ASSERT_EQ(second.savedOptions, 0x5);
        ASSERT_EQ(second.sliderOne, 7);
        ASSERT_EQ(second.sliderTwo, 9);
        ASSERT_EQ(second.names.size(), 1u);
        ASSERT_STREQ(second.names[0].data(), code.c_str());
    }
    // One file for each account, in the folder and named by the account's own bytes.
    std::vector<std::string> files = folder.files();
    std::vector<std::string> expected;
    for (const std::string& code : codes) expected.push_back("qe/" + code + ".tqd");
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    EXPECT_EQ(settingsLines(), std::vector<std::string>{});
}

// A name that really holds a separator, a "..", a control character or a device name names no
// file: nothing is read or written, and it is said once however often the player loads and
// saves.
TEST_F(GbkAccountNames, ARefusedAccountIsSaidOnce) {
    const struct {
        const char* account;
        const char* shown;  // as the line shows it
    } cases[] = {
        {"\x81\\\\x", "\x81\\\\x"},  // a character, then a real '\'
        {"\x80\\x", "\x80\\x"},      // 0x80 starts no character: the '\' is real
        {"a/b", "a/b"},
        {"\xB0\xA1..", "\xB0\xA1.."},
        {"NUL", "NUL"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hexBytes(c.account));
        soft::clearReports();
        for (int i = 0; i < 2; ++i) {
            ChatNameList names;
            std::snprintf(names.account, sizeof names.account, "%s", c.account);
            names.loadNameList();
            EXPECT_FALSE(names.saveNameList());
        }
        EXPECT_EQ(settingsLines(),
                  std::vector<std::string>{std::string("tolvaren: settings not read or saved: the account name \"") +
                                           c.shown + "\" cannot name a file in \"qe\""});
    }
    EXPECT_EQ(folder.files(), std::vector<std::string>{});
}

// A file that is there but cannot be used is said once when it is first met, load or save.
TEST_F(GbkAccountNames, AFileSkippedAtTheLoadIsSaidOnce) {
    const std::string account = "\x9C\x5C";  // 淺
    const std::string file = "qe/" + account + ".tqd";
    const std::string shown = "\"qe\\" + account + ".tqd\"";
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        unsigned mode;
        std::string line;
        bool saved;
    } cases[] = {
        {"unreadable", RecordBuilder().bytes, 0000,
         "tolvaren: settings not read: " + shown + " cannot be read; the file is left as it is", false},
        {"no magic", std::vector<std::uint8_t>(SettingsFile::kRecordSize, 'x'), 0644,
         "tolvaren: settings not read: " + shown +
             " is not a settings file (it does not begin with \"TQ\"); the next save replaces it",
         true},
        {"empty", {}, 0644,
         "tolvaren: settings not read: " + shown +
             " is not a settings file (it does not begin with \"TQ\"); the next save replaces it",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        soft::clearReports();
        const std::filesystem::path path = folder.root() / file;
        std::filesystem::remove(path);
        folder.write(file, c.bytes);
        std::filesystem::permissions(path, static_cast<std::filesystem::perms>(c.mode));
        ChatNameList names;
        std::memcpy(names.account, account.data(), account.size());
        names.loadNameList();
        names.loadNameList();  // the second item refresh loads again
        EXPECT_EQ(names.saveNameList(), c.saved);
        EXPECT_EQ(settingsLines(), std::vector<std::string>{c.line});
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        EXPECT_EQ(folder.read(file) == c.bytes, !c.saved);
    }
}

// Through the reference host with the module loaded as a library: accounts of nine such
// characters each, for every ASCII second byte, through init, the item refresh, the chat
// command and leaving.
class GbkAccountNamesHostTest : public SessionFixture {
protected:
    SettingsFolder folder{true, true};
};

TEST_F(GbkAccountNamesHostTest, SettingsAreReadWrittenAndReadAgain) {
    GameFolderFiles files;
    files.read = [this](const std::string& name, std::vector<std::uint8_t>* bytes) {
        std::string relative = name;
        std::replace(relative.begin(), relative.begin() + 3, '\\', '/');  // "qe\" only
        if (!folder.exists(relative)) return false;
        *bytes = folder.read(relative);
        return true;
    };
    files.write = [this](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string relative = name;
        std::replace(relative.begin(), relative.begin() + 3, '\\', '/');
        folder.write(relative, bytes);
        return folder.exists(relative);
    };
    files.remove = [this](const std::string& name) {
        std::string relative = name;
        std::replace(relative.begin(), relative.begin() + 3, '\\', '/');
        std::filesystem::remove(folder.root() / relative);
    };
    soft::clearReports();
    for (const std::string& account : namesOf(GbkNameFlows::sampleCodes(), 9)) {
        SCOPED_TRACE(hexBytes(account));
        EXPECT_EQ(GbkNameFlows::settingsRound(session, account, files), "");
    }
    EXPECT_EQ(settingsLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvaren::test
