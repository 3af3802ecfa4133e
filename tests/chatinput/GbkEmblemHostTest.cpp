// Through the reference host with the module loaded as a library: a guild leader uploads
// emblems whose file names hold GBK characters with an ASCII second byte, typed as a player
// types them, and every such code in names the host puts into the chat line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "support/GbkNameFlows.h"
#include "support/GbkNames.h"
#include "settings/SettingsTestSupport.h"
#include "support/SessionFixture.h"

namespace tolvaren::test {
namespace {

class GbkEmblemHostTest : public SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        files.read = [](const std::string&, std::vector<std::uint8_t>*) { return false; };
        files.write = [this](const std::string& name, const std::vector<std::uint8_t>& bytes) {
            std::ofstream(folder.root() / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            return std::filesystem::exists(folder.root() / name);
        };
        files.remove = [this](const std::string& name) { std::filesystem::remove(folder.root() / name); };
        player().setGuildRole(1);
        // The bars slide in and the chat line takes the keyboard.
        session.frames(25);
    }

    SettingsFolder folder{true, true};
    GameFolderFiles files;
};

// 淺, 籠, 禱 and 盶 end in 0x5C; the line is typed byte by byte into the chat line.
TEST_F(GbkEmblemHostTest, AnEmblemNamedInChineseIsUploaded) {
    int seed = 1;
    for (const char* name : {"\x9C\x5C.bmp", "\xBB\x5C\xB6\x5C.bmp", "\xB1\x5C\xB0\x7C\xB0\x40.bmp"}) {
        SCOPED_TRACE(hexBytes(name));
        const auto s = static_cast<std::uint8_t>(seed++);
        ASSERT_TRUE(files.write(name, emblemBitmap(s)));
        session.recorder().clear();
        ASSERT_TRUE(session.type(std::string("/gemblem ") + name));
        session.keyPress(platform::kVkReturn);
        const std::vector<host::RecordedCall> uploads = session.recorder().callsOf("hostUploadGuildEmblem");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].args[0].text, emblemUpload(s));
    }
}

TEST_F(GbkEmblemHostTest, EveryCodeWithAnAsciiSecondByteNamesAnEmblemFile) {
    const std::vector<std::string> names = namesOf(asciiSecondByteCodes(), 100, "", ".bmp");
    EXPECT_EQ(GbkNameFlows::uploadEmblems(session, names, files), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvaren::test
