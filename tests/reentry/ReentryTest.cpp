// What a host may call from inside one of its functions, while the module's call that called it
// still runs: a restart and a freed quest table wait for that call's end; another frame is
// refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "questqueries/QuestQueryTestSupport.h"
#include "support/SessionFixture.h"
#include "tolvaren/PluginObject.h"

namespace tolvaren::test {
namespace {

class ReentryTest : public SessionFixture {
protected:
    void TearDown() override {
        session.recorder().setCallHook({});
        SessionFixture::TearDown();
    }
    // The host's hook, run once, inside the first call of the named host function.
    template <class Action>
    void onFirst(const std::string& callback, Action action) {
        done_ = false;
        session.recorder().setCallHook([this, callback, action](const host::RecordedCall& call) {
            if (done_ || call.name != callback) return;
            done_ = true;
            action();
        });
    }
    // The yes/no box the host opened, answered: the frame that takes the click plays its sound.
    void openTheQuestion() {
        callOperation("showMessage603", {});
        session.frames(25);
    }
    void answerYes() { click(375, 413); }

    bool done_ = false;
};

TEST_F(ReentryTest, ARestartAskedForInAFrameComesWhenTheFrameReturns) {
    openTheQuestion();
    int displayQueriesThen = -1;
    onFirst("hostPlaySound", [&] {
        EXPECT_EQ(session.module().shutdown(0), 0);
        EXPECT_EQ(session.module().init(&session.host()), 0);
        // Still the module that called: nothing was rebuilt under the running frame.
        displayQueriesThen = session.host().displayQueries();
    });
    answerYes();
    ASSERT_GE(displayQueriesThen, 0) << "no click sound";
    // init ran once the frame was over: it asked for the display again, and the module runs.
    EXPECT_GT(session.host().displayQueries(), displayQueriesThen);
    EXPECT_NE(session.module().onMouseMessage(), kEFail);
    session.frames(30);
    EXPECT_NE(pixel(400, 590), pixel(600, 300)) << "the main menu bar is drawn again";
}

TEST_F(ReentryTest, AFrameAskedForInsideAFrameIsRefused) {
    // A chat line that begins with an apostrophe calls the host in every frame.
    session.frames(25);
    ASSERT_TRUE(session.type("'"));
    const std::size_t each = session.recorder().countOf("hostChatApostrophe");
    ASSERT_GT(each, 0u);
    std::size_t before = 0;
    std::size_t after = 0;
    std::int32_t result = -1;
    onFirst("hostChatApostrophe", [&] {
        before = session.recorder().calls().size();
        result = session.module().updateFrame();
        after = session.recorder().calls().size();
    });
    session.frames(1);
    EXPECT_EQ(result, 0);
    // A frame run here would run the windows' frames again from inside one of them.
    EXPECT_EQ(after, before);
    EXPECT_EQ(session.recorder().countOf("hostChatApostrophe"), each + 1);
}

// The quest table a host frees from a request of the quest rules stays until the query that
// asked has returned: quest 50's outcome asks request 18 before it reads its step's rewards.
class ReentryQuestTest : public ReentryTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ReentryTest::SetUp());
        ASSERT_EQ(session.call("loadQuestScript", {named("questTable")}).result, 1);
        ASSERT_NE(session.questTable(), nullptr);
    }
    std::unique_ptr<QuestGameFolder> folder_ = std::make_unique<QuestGameFolder>(queryQuestScript());
};

TEST_F(ReentryQuestTest, AQuestTableFreedFromARequestGoesWhenTheQueryReturns) {
    const std::uint8_t* table = session.questTable();
    const std::uint8_t* duringTheQuery = nullptr;
    onFirst("hostRequest", [&] {
        session.call("freeQuestScript", {named("questTable")});
        duringTheQuery = session.questTable();
    });
    const std::array<std::int32_t, 4> untouched = {77, 77, 77, 77};
    std::memcpy(session.scratch().data(), untouched.data(), sizeof untouched);
    ASSERT_TRUE(session.call("runQuestStepEvaluation", {named("player"), named("playerExt"), number(50), number(1),
                                                        number(0), named("scratch")})
                    .ok);
    EXPECT_EQ(duringTheQuery, table);
    EXPECT_EQ(session.questTable(), nullptr) << "freed once the query returned";
    // The step's first reward, read from the table while it was still there.
    std::array<std::int32_t, 4> outcome{};
    std::memcpy(outcome.data(), session.scratch().data(), sizeof outcome);
    EXPECT_EQ(outcome, (std::array<std::int32_t, 4>{1, 2, kRewardItemBase + 50, 1}));
}

}  // namespace
}  // namespace tolvaren::test
