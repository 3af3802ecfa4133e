// Through the reference host with the module loaded as a library: the host's operations ask,
// the host's mouse answers, and the recorded host calls and the back buffer show the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "support/SurfacePixels.h"
#include "platform/soft/SoftPlatform.h"

namespace tolvaren::host {
namespace {

namespace soft = platform::soft;

constexpr std::uint16_t kScene = 0x29EA;
constexpr std::uint16_t kYellow565 = 0xFFE0;
// The request windows' shown place and the answer buttons' centres.
constexpr int kX = 285;
constexpr int kY = 350;
constexpr int kButtonY = kY + 55 + 9;

using test::number;
using test::text;

class RequestsThroughHostTest : public test::SessionFixture {
protected:
    // A click's release is followed by one frame.
    int framesAfterRelease() const override { return 1; }
    void beforeLoad() override { soft::useBuiltinFont(true); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.records().setGuildName("Lanterns");
        session.frames(2);
        session.recorder().clear();
    }

    void call(const std::string& operation, const std::vector<CallArgument>& args) {
        callOperation(operation.c_str(), args);
    }
    std::vector<std::string> calls(std::initializer_list<const char*> names) { return callsOf(names); }
    // Pixels of the window's place that differ from the scene, and the yellow ones of its text.
    int covered() {
        return test::countSurfacePixels(session.host().backBuffer(), kX, kY, kX + 230, kY + 100,
                                        kScene, true);
    }
    int yellowText() {
        return test::countSurfacePixels(session.host().backBuffer(), kX + 24, kY + 29, kX + 200,
                                        kY + 54, kYellow565);
    }
};

TEST_F(RequestsThroughHostTest, QueuedQuestionSlidesUpAndIsAnswered) {
    const int before = covered();
    call("pushRequest", {text("Birch"), number(2)});
    call("pushRequest", {text("Ash"), number(0)});
    session.frames(25);
    EXPECT_GT(covered(), before + 15000);
    click(kX + 76 + 19, kButtonY);
    session.frames(1);
    // The second question waits its turn, then refuses.
    click(kX + 115 + 19, kButtonY);
    EXPECT_EQ(calls({"hostAnswerRequestKind2", "hostAnswerRequestKind0"}),
              (std::vector<std::string>{"hostAnswerRequestKind2 1",
                                        "hostAnswerRequestKind0 \"Ash\" 0"}));
    session.frames(25);
    EXPECT_LT(covered(), before + 500);
}

TEST_F(RequestsThroughHostTest, TimedQuestionIsRefusedByTheClock) {
    call("pushRequest", {text("Birch"), number(2)});
    session.frames(25);
    soft::advanceTicks(29000);
    session.frames(1);
    EXPECT_TRUE(calls({"hostAnswerRequestKind2"}).empty());
    soft::advanceTicks(1500);
    session.frames(1);
    EXPECT_EQ(calls({"hostAnswerRequestKind2"}),
              std::vector<std::string>{"hostAnswerRequestKind2 0"});
}

TEST_F(RequestsThroughHostTest, PromptsAskOnScreenAndAnswer) {
    call("showInvitation", {text("Rowan")});
    session.frames(2);
    EXPECT_GT(yellowText(), 20);
    click(kX + 154 + 19, kButtonY);
    session.frames(1);
    EXPECT_EQ(yellowText(), 0);

    call("showConfirmPromptB", {});
    session.frames(2);
    EXPECT_GT(yellowText(), 20);
    click(kX + 115 + 19, kButtonY);

    call("showRequestDialogB", {text("Elm"), number(4)});
    session.frames(2);
    click(kX + 154 + 19, kButtonY);
    EXPECT_EQ(calls({"hostAnswerInvitation", "hostConfirmPromptA", "hostConfirmPromptB",
                     "hostAnswerRequestDialogB4"}),
              (std::vector<std::string>{"hostAnswerInvitation 1", "hostConfirmPromptB",
                                        "hostAnswerRequestDialogB4 1"}));
}

TEST_F(RequestsThroughHostTest, ARequesterNameIsDrawnCutToFifteenBytes) {
    // The yellow pixels of the invitation's lines with a name, the prompt refused again.
    auto drawnWith = [this](const std::string& name) {
        call("showInvitation", {text(name)});
        session.frames(2);
        const int pixels = test::countSurfacePixels(session.host().backBuffer(), kX, kY + 29,
                                                    kX + 230, kY + 54, kYellow565);
        click(kX + 154 + 19, kButtonY);
        session.frames(25);
        return pixels;
    };
    const int fifteen = drawnWith("ABCDEFGHIJKLMNO");
    EXPECT_GT(fifteen, 100);
    EXPECT_NE(drawnWith("ABCDEFGHIJKLMN"), fifteen) << "each letter shows";
    EXPECT_EQ(drawnWith("ABCDEFGHIJKLMNOP"), fifteen);
    EXPECT_EQ(drawnWith("ABCDEFGHIJKLMNOPQRSTU"), fifteen);
}

}  // namespace
}  // namespace tolvaren::host
