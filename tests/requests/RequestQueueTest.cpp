// The request queue: questions of other players and of NPC pages queued, shown one at a time
// at the bottom centre with their time limits, and answered to the host by kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/RequestQueueWindow.h"
#include "platform/Clock.h"
#include "requests/RequestsTestSupport.h"

namespace tolvaren::test {
namespace {

// Pushes questions into the queue window, lets it slide in, and answers them with clicks or by
// letting their time run out, checking what the host is told. The window shows the front question,
// and an answer removes it; the next one becomes current only in a following frame, so the tests
// run a frame between answers. A single deadline belongs to the window and not to each question.
// Once the queue is empty the window slides away, and a later question opens it again.
constexpr platform::ColorRef kQuestionColour = 0x4AACFF;

class RequestQueueTest : public RequestsModuleTest {
protected:
    // The window must start closed, because the tests check that pushing a question is what opens
    // it. The ASSERTs stop a test whose window is missing or already open.
    void SetUp() override {
        RequestsModuleTest::SetUp();
        queue = windows().requestQueueWindow;
        ASSERT_NE(queue, nullptr);
        ASSERT_EQ(queue->openState(), WindowBase::kClosed);
    }
    // The window slides up in 300 ms.
    void settle() { frames(25); }
    // The buttons sit at 76 and 115, so the queue's refuse button is where the prompts and dialogs
    // have their accept button. Clicks aim at the middle of a 39 by 18 face.
    void accept() { click(kX + 76 + 19, kY + 55 + 9); }
    void refuse() { click(kX + 115 + 19, kY + 55 + 9); }
    // Question lines are centred: alignment 6 goes with an x at half the window's width. The
    // result pairs the offset from the window top with the text, as in "27 T278 Ash".
    std::vector<std::string> lines(const std::vector<DrawEntry>& list) const {
        std::vector<std::string> out;
        for (const DrawEntry& e : textsIn(list, *queue)) {
            EXPECT_EQ(e.colour, kQuestionColour);
            EXPECT_EQ(e.align, 6u);
            EXPECT_EQ(e.x, queue->x() + queue->width() / 2);
            out.push_back(std::to_string(e.y - queue->y()) + " " + e.text);
        }
        return out;
    }

    RequestQueueWindow* queue = nullptr;
};

TEST_F(RequestQueueTest, EveryKindAsksAndAnswersItsOwnWay) {
    struct Case {
        std::int32_t kind;
        std::vector<std::string> lines;
        int style;
        bool yes;
        std::vector<std::string> sent;
    };
    // Kinds 1 and 4 send nothing even when accepted, and refusing kind 3, 7, 8 or 10 sends nothing
    // either, while kinds 0, 2, 5 and 6 report a refusal as 0. Kind 3 confirms with the guild name
    // Lanterns and not with the asker's name. Kinds 9 and 10 share one host call and differ by its
    // argument, 0 or 1.
    const Case cases[] = {
        {0, {"27 T278 Ash"}, 1, true, {"hostAnswerRequestKind0 \"Ash\" 1"}},
        {0, {"27 T278 Ash"}, 1, false, {"hostAnswerRequestKind0 \"Ash\" 0"}},
        {1, {"34 T280 Ash"}, 0, true, {}},
        {2, {"27 T281 Ash", "40 T282"}, 1, false, {"hostAnswerRequestKind2 0"}},
        {3, {"34 T284 Ash"}, 0, true, {"hostConfirmRequestKind3 \"Lanterns\""}},
        {3, {"34 T284 Ash"}, 0, false, {}},
        {4, {"34 T287 Ash"}, 1, true, {}},
        {5, {"27 T281 Ash", "40 T369"}, 1, true, {"hostAnswerRequestKind5 1"}},
        {6, {"34 T281 Ash"}, 1, false, {"hostAnswerRequestKind6 \"Ash\" 0"}},
        {7, {"27 T391", "40 T393"}, 0, true, {"hostConfirmRequestKind7"}},
        {7, {"27 T391", "40 T393"}, 0, false, {}},
        {8, {"27 T392", "40 T393"}, 0, true, {"hostConfirmRequestKind8"}},
        {8, {"27 T392", "40 T393"}, 0, false, {}},
        {9, {"27 T375 T395", "40 T376"}, 0, true, {"hostConfirmRequestKind9or10 0"}},
        {10, {"27 T375 T396", "40 T376"}, 0, true, {"hostConfirmRequestKind9or10 1"}},
        {10, {"27 T375 T396", "40 T376"}, 0, false, {}},
        // An unknown kind asks nothing, keeps the faces and is dropped by either button.
        {11, {}, 0, true, {}},
        {-4, {}, 0, false, {}},
    };
    // Style 0 and style 1 take their two faces from different columns of the same row; the style
    // depends on the kind, not on the answer.
    const platform::Rect accept0{0, 0, 39, 18}, accept1{117, 0, 156, 18};
    const platform::Rect refuse0{78, 0, 117, 18}, refuse1{156, 0, 195, 18};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        recorder.clear();
        api().pushRequest("Ash", c.kind);
        EXPECT_EQ(queue->openState(), WindowBase::kOpen);
        settle();
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(queue->currentRequestKind(), c.kind);
        EXPECT_STREQ(queue->currentRequestName(), "Ash");
        EXPECT_EQ(lines(list), c.lines);
        const std::vector<DrawEntry> faces = spritesOf(list, 98);
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_EQ(faces[0].x, queue->x() + 76);
        EXPECT_EQ(faces[0].y, queue->y() + 55);
        EXPECT_EQ(faces[1].x, queue->x() + 115);
        EXPECT_TRUE(sameRect(faces[0].sourceRect, c.style != 0 ? accept1 : accept0));
        EXPECT_TRUE(sameRect(faces[1].sourceRect, c.style != 0 ? refuse1 : refuse0));
        c.yes ? accept() : refuse();
        EXPECT_EQ(answers(), c.sent);
        EXPECT_TRUE(clickSounded());
        EXPECT_TRUE(queue->requests().empty());
        // The answered question is gone at once, before another frame: -1 and a null name mean
        // that nothing is current.
        EXPECT_EQ(queue->currentRequestKind(), -1);
        EXPECT_EQ(queue->currentRequestName(), nullptr);
        // The empty queue slides away.
        settle();
        EXPECT_EQ(queue->openState(), WindowBase::kClosed);
    }
}

TEST_F(RequestQueueTest, QuestionsComeOneAtATimeFrontKindsFirst) {
    // Kind 2 is put in front of the waiting kind 1, whereas kind 3 joins the end, so the order
    // shown is 2, 1, 3.
    api().pushRequest("One", 1);
    api().pushRequest("Two", 2);
    api().pushRequest("Three", 3);
    settle();
    EXPECT_EQ(queue->currentRequestKind(), 2);
    EXPECT_STREQ(queue->currentRequestName(), "Two");
    accept();
    // The next question becomes current in a frame, not in the click that answered the previous
    // one.
    frames(1);
    EXPECT_EQ(queue->currentRequestKind(), 1);
    accept();
    frames(1);
    EXPECT_EQ(queue->currentRequestKind(), 3);
    accept();
    // Two answers for three accepted questions: kind 1 only informs and adds no entry.
    EXPECT_EQ(answers(), (std::vector<std::string>{"hostAnswerRequestKind2 1",
                                                   "hostConfirmRequestKind3 \"Lanterns\""}));
    EXPECT_EQ(queue->currentRequestKind(), -1);
    // The first frame that finds the queue empty starts the closing slide.
    frames(1);
    EXPECT_EQ(queue->sliding(), 1);
    settle();
    EXPECT_EQ(queue->visible(), 0);
}

// The guild record changes after the question was queued, and the answer carries the new name, so
// the name is looked up at the click and not stored with the question.
TEST_F(RequestQueueTest, GuildNameIsReadWhenTheAnswerIsGiven) {
    api().pushRequest("Old", 3);
    settle();
    // A name that fills its field without a terminator is cut to the field.
    const std::string full(17, 'g');
    // The name field starts at byte 4 and holds 17 bytes, so this fills bytes 4 to 20 and leaves
    // no room for a terminator.
    records.guild().setBytes(4, reinterpret_cast<const std::uint8_t*>(full.data()), full.size());
    accept();
    EXPECT_EQ(answers(),
              std::vector<std::string>{"hostConfirmRequestKind3 \"" + std::string(17, 'g') + "\""});
}

TEST_F(RequestQueueTest, GuildNameFillingItsFieldWithAHalfCharacterIsSentWithoutIt) {
    api().pushRequest("Old", 3);
    settle();
    // The last byte of the field is a lead byte; its trail would be the next field's first.
    const std::string full = std::string(16, 'g') + "\xB0";
    records.guild().setBytes(4, reinterpret_cast<const std::uint8_t*>(full.data()), full.size());
    // Byte 21 is the first one after the field. Putting a letter there would expose a read past
    // the end, because the lead byte could then pair with it; the expected answer has only the 16
    // whole letters.
    records.guild().setU8(21, 'X');
    accept();
    EXPECT_EQ(answers(),
              std::vector<std::string>{"hostConfirmRequestKind3 \"" + std::string(16, 'g') + "\""});
}

TEST_F(RequestQueueTest, UnansweredTimedQuestionIsRefusedAfterItsLimit) {
    api().pushRequest("Late", 2);
    api().pushRequest("Next", 1);
    // The limit starts when the question is first drawn, not when it is pushed, so a frame has to
    // run before the deadline can be read.
    frames(1);
    const std::uint32_t drawn = platform::tickCount();
    EXPECT_EQ(queue->deadlineArmed(), 1);
    EXPECT_EQ(queue->deadline(), drawn + 30000);
    // Exactly at the limit nothing happens; the first frame past it refuses.
    soft::setTickCount(drawn + 30000 - 16);
    // A frame advances the clock by 16 ms, so this one lands exactly on drawn + 30000 and the next
    // one 16 ms beyond it.
    frames(1);
    EXPECT_TRUE(answers().empty());
    frames(1);
    EXPECT_EQ(answers(), std::vector<std::string>{"hostAnswerRequestKind2 0"});
    EXPECT_EQ(queue->deadlineArmed(), 0);
    frames(1);
    EXPECT_EQ(queue->currentRequestKind(), 1);
    // Kind 1 has no time limit, so the window leaves its deadline unarmed while showing it.
    EXPECT_EQ(queue->deadlineArmed(), 0);
}

TEST_F(RequestQueueTest, OneDeadlineServesTheWindow) {
    api().pushRequest("Two", 2);
    frames(1);
    const std::uint32_t armed = queue->deadline();
    // Ten of the thirty seconds pass before the second question arrives, so a deadline restarted
    // for it would differ clearly from the one already armed.
    soft::advanceTicks(10000);
    // Kind 5 jumps ahead; the kind-2 deadline stays and refuses it.
    api().pushRequest("Five", 5);
    frames(1);
    EXPECT_EQ(queue->currentRequestKind(), 5);
    EXPECT_EQ(queue->deadline(), armed);
    // The frame below adds its 16 ms to this value and so passes the shared deadline. Kind 5 is
    // refused after about 20 seconds on screen.
    soft::setTickCount(armed);
    frames(1);
    EXPECT_EQ(answers(), std::vector<std::string>{"hostAnswerRequestKind5 0"});
    // The kind-2 question is back with a fresh 30 s.
    frames(1);
    EXPECT_EQ(queue->currentRequestKind(), 2);
    EXPECT_EQ(queue->deadline(), platform::tickCount() + 30000);
}

TEST_F(RequestQueueTest, HiddenQueueKeepsItsTimeAndReopensOnTheNextQuestion) {
    api().pushRequest("A", 1);
    settle();
    accept();
    // Queued during the closing slide: the window is still open, so it is not reopened.
    frames(2);
    ASSERT_EQ(queue->sliding(), 1);
    api().pushRequest("Waits", 2);
    settle();
    EXPECT_EQ(queue->visible(), 0);
    EXPECT_EQ(queue->requests().size(), 1u);
    // Ten minutes go by while the window is hidden. The waiting question is not refused, because
    // its limit has not started.
    soft::advanceTicks(600000);
    frames(2);
    EXPECT_TRUE(answers().empty());
    // Kind 4 goes behind the waiting kind 2, so its arrival reopens the window but the older
    // question is the one shown.
    api().pushRequest("Other", 4);
    settle();
    EXPECT_EQ(queue->visible(), 1);
    EXPECT_EQ(queue->currentRequestKind(), 2);
    EXPECT_STREQ(queue->currentRequestName(), "Waits");
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(queue->deadlineArmed(), 1);
    // The limit was armed afresh on reopening. Settling takes 25 frames of 16 ms, about 400 ms,
    // which leaves some 29600 of the 30000 ms.
    EXPECT_GT(queue->deadline(), platform::tickCount() + 29000);
}

TEST_F(RequestQueueTest, TickWrapDoesNotExpireAQuestion) {
    // The clock stands 5000 ms before the end of its 32-bit range, so the deadline wraps round to
    // 25015. A plain comparison of the current tick with that small number would refuse the
    // question at once.
    soft::setTickCount(0xFFFFFFFFu - 5000);
    api().pushRequest("Wrap", 2);
    frames(3);
    EXPECT_EQ(queue->deadlineArmed(), 1);
    EXPECT_TRUE(answers().empty());
    // This carries the clock through the wrap to 25147, and the next frame to 25163, past the
    // deadline of 25015.
    soft::advanceTicks(30100);
    frames(1);
    EXPECT_EQ(answers(), std::vector<std::string>{"hostAnswerRequestKind2 0"});
}

// The host callback is a plain function pointer and cannot capture anything, so the queue and the
// list of calls are reached through these globals.
RequestQueueWindow* reenteredQueue = nullptr;
std::vector<std::string> reentrantCalls;
// Stands in for the host's kind-2 answer and pushes a new question while the queue is still
// handling the click.
std::int32_t queueAnotherQuestion(std::int32_t answer) {
    reentrantCalls.push_back("kind2 " + std::to_string(answer));
    reenteredQueue->enqueueRequest("Again", 5, nullptr);
    return 0;
}

TEST_F(RequestQueueTest, QuestionQueuedFromInsideTheAnswerIsKept) {
    reenteredQueue = queue;
    // The list outlives a single test run, so it is emptied before use.
    reentrantCalls.clear();
    hostCallbacks().hostAnswerRequestKind2 = &queueAnotherQuestion;
    api().pushRequest("Behind", 1);
    api().pushRequest("First", 2);
    settle();
    refuse();
    EXPECT_EQ(reentrantCalls, std::vector<std::string>{"kind2 0"});
    std::vector<std::pair<int, std::string>> left;
    for (const RequestRecord& r : queue->requests()) left.emplace_back(r.kind, r.name);
    // Kind 5 enters at the front during the callback. If the answered question were removed by
    // taking whatever is in front afterwards, Again would be lost and First would stay.
    EXPECT_EQ(left, (std::vector<std::pair<int, std::string>>{{5, "Again"}, {1, "Behind"}}));
    frames(1);
    EXPECT_EQ(queue->currentRequestKind(), 5);
    EXPECT_STREQ(queue->currentRequestName(), "Again");
}

TEST_F(RequestQueueTest, KindZeroWithoutItsHostFunctionIsDropped) {
    // With this callback null, accepting the question must skip the call, still remove the
    // question and let the next one come up.
    hostCallbacks().hostAnswerRequestKind0 = nullptr;
    api().pushNamedRequest("Ash");
    api().pushRequest("Next", 1);
    settle();
    accept();
    EXPECT_TRUE(answers().empty());
    frames(1);
    EXPECT_EQ(queue->currentRequestKind(), 1);
}

TEST_F(RequestQueueTest, HeldButtonShowsItsLowerFace) {
    api().pushRequest("Ash", 2);
    settle();
    press(kX + 115 + 19, kY + 55 + 9);
    const std::vector<DrawEntry> held = spritesOf(pass(), 98);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_TRUE(sameRect(held[1].sourceRect, {156, 18, 195, 36}));
    // Pressing on a button must not also start dragging the window.
    EXPECT_EQ(queue->dragging(), 0);
    const std::vector<DrawEntry> clicked = spritesOf(releaseAndPass(kX + 115 + 19, kY + 64), 98);
    ASSERT_EQ(clicked.size(), 2u);
    // Unlike the name prompts, the queue draws the raised face again in the frame of the click.
    EXPECT_TRUE(sameRect(clicked[1].sourceRect, {156, 0, 195, 18}));
    EXPECT_EQ(answers(), std::vector<std::string>{"hostAnswerRequestKind2 0"});
}

// Pushes beyond the limit are dropped: 20 more than kMaxQueued leave exactly kMaxQueued. Answering
// one then removes one, and none of the dropped questions comes back to fill the place.
TEST_F(RequestQueueTest, QueueHoldsABoundedNumberOfQuestions) {
    for (std::size_t i = 0; i < RequestQueueWindow::kMaxQueued + 20; ++i)
        api().pushRequest("Many", 1);
    EXPECT_EQ(queue->requests().size(), RequestQueueWindow::kMaxQueued);
    settle();
    accept();
    EXPECT_EQ(queue->requests().size(), RequestQueueWindow::kMaxQueued - 1);
}

}  // namespace
}  // namespace tolvaren::test
