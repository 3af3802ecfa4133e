// A text field that leaves the screen gives the keyboard back, whatever took it off, through
// the reference host: the NPC window's name field while the host turns the window to another
// page. The chat line then has the keyboard, and a line typed there goes out with its Enter.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "support/SessionFixture.h"

namespace tolvaren::test {
namespace {

namespace pf = platform;
namespace soft = platform::soft;

constexpr std::int64_t kNpcNumber = 4321;
constexpr std::int64_t kRenameService = 21;
constexpr std::int64_t kFoundingService = 12;
constexpr std::int64_t kSmithService = 2;
// The NPC window's service buttons where it stands open.
constexpr SessionPoint kRenameButton{659, 218};
constexpr SessionPoint kFoundButton{659, 172};

class KeyboardHandBack;

// A page whose name field is brought to hold the keyboard, and the page the host then opens.
struct FieldPath {
    const char* name;
    std::int64_t service;
    SessionPoint entryButton;
    std::int64_t nextService;
};

void PrintTo(const FieldPath& path, std::ostream* out) { *out << path.name; }

class KeyboardHandBack : public SessionFixture, public ::testing::WithParamInterface<FieldPath> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(50);
        player().setClassCode(101);
        player().setName("Hero");
        session.frames(25);
        chatField = chatLineField();
        ASSERT_NE(chatField, nullptr);
        ASSERT_EQ(pf::getFocus(), chatField);
    }
    void openNpc(std::int64_t service) {
        callNumbers("openNpcService", {service, kNpcNumber});
        session.frames(25);
    }

    pf::WindowHandle chatField = nullptr;
};

TEST_P(KeyboardHandBack, ToTheChatLineWhenTheHostTurnsThePage) {
    const FieldPath& path = GetParam();
    openNpc(path.service);
    click(path.entryButton);
    ASSERT_TRUE(session.type("Neo"));
    ASSERT_NE(pf::getFocus(), chatField);

    openNpc(path.nextService);
    session.recorder().clear();
    ASSERT_EQ(pf::getFocus(), chatField);
    ASSERT_TRUE(session.type("hello"));
    session.keyPress(pf::kVkReturn);
    EXPECT_EQ(callsOf("hostSendChat"), std::vector<std::string>{"hostSendChat \": hello\""});
    EXPECT_TRUE(callsOf("hostRenameCharacter").empty());
    EXPECT_TRUE(callsOf("hostSubmitGuildName").empty());
}

const FieldPath kPaths[] = {
    {"RenameThenTheSmith", kRenameService, kRenameButton, kSmithService},
    {"GuildNameThenTheSmith", kFoundingService, kFoundButton, kSmithService},
    {"RenameThenTheKeeperAgain", kRenameService, kRenameButton, kRenameService},
};

INSTANTIATE_TEST_SUITE_P(Paths, KeyboardHandBack, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<FieldPath>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tolvaren::test
