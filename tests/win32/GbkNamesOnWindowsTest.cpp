// Names holding GBK characters whose second byte is an ASCII character (淺 is 9C 5C) on the
// real system: each names its own file, converted from GBK whatever the system's code page,
// as an account's settings file and as an emblem file uploaded with the chat command.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/HostBindings.h"
#include "chat/ChatNameList.h"
#include "chat/SettingsFile.h"
#include "host/HostSession.h"
#include "support/GbkNameFlows.h"
#include "support/GbkNames.h"
#include "tolvaren/CharacterRecord.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren::test {
namespace {

// The name as the system holds it; empty when the bytes are no GBK characters.
std::wstring systemName(const std::string& gbk) {
    const int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, gbk.data(), static_cast<int>(gbk.size()), out.data(), n);
    return out;
}

bool fileThere(const std::wstring& name) { return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Files of the working folder (the game folder) by their GBK names, written apart from the
// module with the system's own wide functions.
GameFolderFiles gameFolderFiles() {
    GameFolderFiles files;
    files.read = [](const std::string& name, std::vector<std::uint8_t>* bytes) {
        std::FILE* f = _wfopen(systemName(name).c_str(), L"rb");
        if (f == nullptr) return false;
        bytes->assign(4096, 0);
        bytes->resize(std::fread(bytes->data(), 1, bytes->size(), f));
        std::fclose(f);
        return true;
    };
    files.write = [](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::FILE* f = _wfopen(systemName(name).c_str(), L"wb");
        if (f == nullptr) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && written;
    };
    files.remove = [](const std::string& name) { DeleteFileW(systemName(name).c_str()); };
    return files;
}

// The codes the system reads as GBK characters, and the rest.
void splitCodes(std::vector<std::string>* characters, std::vector<std::string>* others) {
    for (const std::string& code : asciiSecondByteCodes()) (systemName(code).size() == 1 ? characters : others)->push_back(code);
}

class GbkNamesOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        std::printf("[ locale   ] system code page %u\n", GetACP());
        std::memcpy(player.data() + 1, &kKey, 4);
        std::memcpy(player.data() + 7, "Hero", 4);
        hostBindings().player = player.data();
    }
    void TearDown() override { hostBindings().clear(); }

    static constexpr std::int32_t kKey = 5150;
    std::vector<std::uint8_t> player = std::vector<std::uint8_t>(CharacterRecord::kSize, 0);
};

TEST_F(GbkNamesOnWindows, EveryCodeWithAnAsciiSecondByteNamesAnAccountsSettingsFile) {
    std::vector<std::string> characters;
    std::vector<std::string> others;
    splitCodes(&characters, &others);
    std::printf("[ codes    ] %zu GBK characters, %zu codes the system has no character for\n", characters.size(),
                others.size());
    // At least the 7445 of GBK itself, 淺 among them.
    EXPECT_GE(characters.size(), 7445u);
    EXPECT_EQ(systemName("\x9C\x5C"), L"\x6DFA");
    // Nine characters to an account (18 of its 19 bytes): under Wine every file operation is
    // slow.
    for (const std::string& account : namesOf(characters, 9)) {
        SCOPED_TRACE(hexBytes(account));
        const std::wstring file = L"qe\\" + systemName(account) + L".tqd";
        DeleteFileW(file.c_str());
        ChatNameList first;
        std::memcpy(first.account, account.data(), account.size());
        first.loadNameList();
        ASSERT_EQ(first.sliderOne, ChatNameList::kDefaultSlider);
        first.savedOptions = 0x5;
        first.sliderOne = 7;
        const std::string listed = account.substr(0, 16);
        first.addListedName(listed.c_str());
        ASSERT_TRUE(first.saveNameList());
        ASSERT_TRUE(fileThere(file));
        ChatNameList second;
        std::memcpy(second.account, account.data(), account.size());
        second.loadNameList();
        ASSERT_EQ(second.savedOptions, 0x5);
        ASSERT_EQ(second.sliderOne, 7);
        ASSERT_EQ(second.names.size(), 1u);
        ASSERT_STREQ(second.names[0].data(), listed.c_str());
        ASSERT_TRUE(DeleteFileW(file.c_str()));
    }
    // Bytes that are no character name no file: nothing is written for them (a few of them:
    // each is said once on standard error).
    for (std::size_t i = 0; i < others.size() && i < 8; ++i) {
        SCOPED_TRACE(hexBytes(others[i]));
        ChatNameList names;
        std::memcpy(names.account, others[i].data(), others[i].size());
        names.loadNameList();
        ASSERT_FALSE(names.saveNameList());
    }
}

// Through the module DLL loaded by the reference host.
class GbkNamesThroughTheHost : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
        ASSERT_EQ(session.start(), 0);
        session.frames(25);
    }
    void TearDown() override { session.shutdown(); }
    host::HostSession session;
};

TEST_F(GbkNamesThroughTheHost, EmblemsOfEveryCodeAreUploaded) {
    std::vector<std::string> characters;
    std::vector<std::string> others;
    splitCodes(&characters, &others);
    const std::vector<std::string> names = namesOf(characters, 100, "", ".bmp");
    EXPECT_EQ(GbkNameFlows::uploadEmblems(session, names, gameFolderFiles()), std::vector<std::string>{});
}

// Accounts of nine characters each, every ASCII second byte among them; read again at the
// second item refresh rather than after a new init, which costs seconds here.
TEST_F(GbkNamesThroughTheHost, SettingsAreReadWrittenAndReadAgain) {
    std::vector<std::string> codes;
    for (int trail = 0x40; trail <= 0x7E; ++trail)
        codes.push_back({static_cast<char>(trail % 2 == 0 ? 0x9C : 0xB0), static_cast<char>(trail)});
    for (const std::string& account : namesOf(codes, 9)) {
        SCOPED_TRACE(hexBytes(account));
        EXPECT_EQ(GbkNameFlows::settingsRound(session, account, gameFolderFiles(), false), "");
    }
}

}  // namespace
}  // namespace tolvaren::test
