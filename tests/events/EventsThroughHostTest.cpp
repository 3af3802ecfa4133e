// Through the reference host with the module loaded as a library: the host's notices and
// openers go in by their operations, the mouse by window messages, and the host calls and the
// screen come back out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/Surface.h"
#include "tools/kit/SkinSizes.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

constexpr std::uint16_t kScene = 0x29EA;

using Point = test::SessionPoint;

class EventsThroughHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        session.frames(2);
        session.recorder().clear();
    }

    void operation(const std::string& name, std::initializer_list<std::int64_t> numbers) {
        callNumbers(name, numbers);
    }
    std::vector<std::string> calls(const char* name, std::int64_t firstArg = -1) {
        return callsNamed(name, firstArg);
    }
};

TEST_F(EventsThroughHostTest, CountdownNoticeShowsTheTimerAndItsEndNoticeHidesIt) {
    const Point inside{332 + 68, 110 + kit::SkinSizes::sizeOf("w338").height / 2};
    EXPECT_EQ(pixel(inside), kScene);
    operation("postSystemNotice", {114, 1, 90000});
    session.frames(2);
    EXPECT_NE(pixel(inside), kScene);
    operation("postSystemNotice", {114, 0, 0});
    session.frames(2);
    EXPECT_EQ(pixel(inside), kScene);
}

TEST_F(EventsThroughHostTest, TimedEventOpensWithItsLastMinuteAndDirectionsReachTheHost) {
    operation("postSystemNotice", {9900, 3, 90000});
    session.frames(2);
    const Point inside{543 + 128, 43 + 240};
    EXPECT_EQ(pixel(inside), kScene);
    session.frames(60 * 40);  // 38 s of frames: a minute is left, the HUD opens the window
    EXPECT_NE(pixel(inside), kScene);
    session.recorder().clear();
    click({543 + 161 + 11, 43 + 93 + 11});    // up
    click({543 + 178 + 11, 43 + 125 + 11});   // right
    EXPECT_EQ(calls("hostRequest", 2),
              (std::vector<std::string>{"hostRequest 2 1 0 0 0", "hostRequest 2 4 0 0 0"}));
    // The host's picture is asked for at its place in every frame.
    EXPECT_FALSE(calls("hostRequest", 1).empty());
}

TEST_F(EventsThroughHostTest, QuizAnswerAndHostChoiceAndBoardRowReachTheHost) {
    session.records().setQuizQuestion("Pick one");
    operation("postSystemNotice", {170, 1, 30000});
    session.frames(2);
    const int quizX = 400 - kit::SkinSizes::sizeOf("w352").width / 2;
    click({quizX + 40 + 8, 270 + 177 + 24 + 8});  // answer 2
    EXPECT_EQ(calls("hostRequest", 17), std::vector<std::string>{"hostRequest 17 8 2 0 0"});

    for (int g = 0; g < 8; ++g) session.records().setMasteryLevel(g, 2);
    operation("showHostChoice", {});
    session.frames(2);
    const int choiceX = 400 - kit::SkinSizes::sizeOf("w304").width / 2;
    click({choiceX + 19 + 28 * 6 + 14, 310 + 25 + 18});  // position 6: gauge 7
    click({choiceX + 54 + 32, 310 + 119 + 11});
    EXPECT_EQ(calls("hostChooseHostRow"), std::vector<std::string>{"hostChooseHostRow 8"});

    session.records().setListBoardPages(0, 2);
    session.records().setListBoardRow(0, 1, "first", "line", 4242);
    operation("showListBoard", {});
    session.frames(12);
    const int boardX = 400 - kit::SkinSizes::sizeOf("w263").width / 2;
    click({boardX + 25 + 160, 100 + 78 + 11});
    EXPECT_EQ(calls("hostSelectBoardRow"), std::vector<std::string>{"hostSelectBoardRow 4242"});
    click({boardX + 123 + 13, 100 + 38 + 9});
    EXPECT_EQ(calls("hostSetBoardPage"), std::vector<std::string>{"hostSetBoardPage 1"});
}

}  // namespace
}  // namespace tolvaren::host
