// The quiz window and the ranking window: the host's list block in, the counters, texts and
// rows out, and the answers, passes and page requests sent to the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "community/ConfirmPrompt.h"
#include "community/QuizWindow.h"
#include "community/RankingWindow.h"
#include "events/EventsTestSupport.h"

namespace tolvaren::test {
namespace {

// Runs the quiz and ranking windows through whole frames and checks both directions: what they
// queue for drawing and which requests reach the host. A quiz test fills the list block, sends
// notice 170 with the question's number and time limit, and waits for the window; the ranking
// fixture fills a hundred entries and opens its window before each test. The opening helpers then
// clear the recorder, so later checks see just the calls caused by the test's own steps. Expected
// places are offsets from the window or its buttons, not screen constants.
constexpr int kAnswerBoxSlot = 90;
constexpr int kArrowSlot = 73;

class QuizTest : public EventsModuleTest {
protected:
    QuizWindow& quiz() { return *windows().quizWindow; }
    // The texts go into the records before the notice, which itself carries just the number and
    // the limit in milliseconds. Answers are stored from index 0 but their buttons count from 1,
    // so "answer 3" is index 2 and answerButton(3). A failed ASSERT returns from this helper, not
    // from the test that called it.
    void startQuestion(std::int32_t number, std::int32_t limit) {
        records.setQuizQuestion("Which way is north?");
        for (int i = 0; i < 4; ++i) records.setQuizAnswer(i, "answer " + std::to_string(i + 1));
        notice(170, number, limit);
        frames(2);
        ASSERT_EQ(quiz().visible(), 1);
        recorder.clear();
    }
    // Finds a queued text by its exact place: dx 100 is the count of questions left, dx 212 the
    // seconds left. An empty result means nothing was drawn there, which fails the comparison
    // instead of crashing.
    std::string counter(const std::vector<DrawEntry>& list, int dx) {
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.x == quiz().x() + dx && e.y == quiz().y() + 62) return e.text;
        return {};
    }
};

TEST_F(QuizTest, CountersOfQuestionsAndSecondsLeft) {
    startQuestion(1, 10000);
    std::vector<DrawEntry> list = pass();
    // Questions left are counted down from 15: number 1 gives 15 - 1 = 14, and number 15 further
    // down gives 0.
    EXPECT_EQ(counter(list, 100), text(1305) + ":14");
    EXPECT_EQ(counter(list, 212), text(1158) + ":10");
    const DrawEntry* q = findText(list, "1) Which way is north?");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->x, quiz().x() + 36);
    EXPECT_EQ(q->y, quiz().y() + 85);

    // With 9,300 of 10,000 ms gone at most 700 ms remain, and the counter shows 1, so a started
    // second counts as a full one.
    soft::advanceTicks(9300);  // inside the last second
    EXPECT_EQ(counter(pass(), 212), text(1158) + ":1");
    soft::advanceTicks(5000);  // past the limit: still 1 until the host acts
    EXPECT_EQ(counter(pass(), 212), text(1158) + ":1");

    // A new notice while the window is open replaces the question in place; no reopening is
    // needed.
    notice(170, 15, 20000);
    EXPECT_EQ(counter(pass(), 100), text(1305) + ":0");
}

TEST_F(QuizTest, HoveredAnswerIsHighlightedAndLosesItsBox) {
    startQuestion(3, 20000);
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(spritesOf(list, slot(kAnswerBoxSlot)).size(), 4u);
    EXPECT_EQ(findText(list, "answer 3")->mainColour, 0xFFFFFFu);

    moveTo(centreOf(*quiz().answerButton(3)));
    list = pass();
    const auto boxes = spritesOf(list, slot(kAnswerBoxSlot));
    EXPECT_EQ(boxes.size(), 3u);
    // Comparing heights proves that the missing box is the one of the hovered answer, not just
    // that some box is gone.
    for (const DrawEntry* b : boxes) EXPECT_NE(b->y, quiz().answerButton(3)->y);
    const DrawEntry* three = findText(list, "answer 3");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->mainColour, 0xFF6060u);
    EXPECT_EQ(three->x, quiz().x() + 78);
    EXPECT_EQ(three->y, quiz().y() + 179 + 48);

    // Moving the mouse away must bring back the fourth box and the white text: the highlight
    // follows the mouse and is not a lasting choice.
    moveTo(kPark);
    list = pass();
    EXPECT_EQ(spritesOf(list, slot(kAnswerBoxSlot)).size(), 4u);
    EXPECT_EQ(findText(list, "answer 3")->mainColour, 0xFFFFFFu);
}

TEST_F(QuizTest, AnswerGoesToTheHostOnceAndTheWindowStays) {
    startQuestion(2, 20000);
    click(centreOf(*quiz().answerButton(2)));
    frames(2);
    // The third number is the answer's own number, counted from 1. The pass button sends 5 in the
    // same place, one past the last answer. Comparing the whole list also shows that the two
    // frames after the click send nothing more.
    EXPECT_EQ(requests(17), std::vector<std::string>{call("hostRequest", {17, 8, 2, 0, 0})});
    EXPECT_EQ(quiz().visible(), 1);
}

// The pass button lies below the 800 x 600 screen at the window's place, so the polled mouse is
// set on it directly and the window is drawn on its own.
TEST_F(QuizTest, PassIsSentOnReleaseInsideAndCloses) {
    startQuestion(4, 20000);
    QuizWindow& q = quiz();
    pass();
    const Point p = centreOf(q.passButton());
    InputState& in = inputState();
    in.mouseX = p.first;
    in.mouseY = p.second;
    in.leftDown = 1;
    // Two draws with the button held: the press is remembered in pressedInside, starts no drag of
    // the window and sends nothing. The request has to wait for the draw that sees the button up.
    q.drawFrame(mi.renderer());
    q.drawFrame(mi.renderer());
    EXPECT_EQ(q.passButton().pressedInside, 1);
    EXPECT_EQ(q.dragging(), 0);
    EXPECT_TRUE(requests(17).empty());
    in.leftDown = 0;
    q.drawFrame(mi.renderer());
    EXPECT_EQ(requests(17), std::vector<std::string>{call("hostRequest", {17, 8, 5, 0, 0})});
    EXPECT_EQ(callsOf({"hostPlaySound"}).size(), 2u);  // the click and the closing slide
    // The mouse was written straight into the shared input state, so it is reset before whole
    // frames run again and finish the closing.
    in.reset();
    frames(2);
    EXPECT_EQ(q.visible(), 0);
}

// Unlike the pass button, a click outside drops the question silently: the number goes back to 0
// and the host gets no request 17.
TEST_F(QuizTest, ClickingElsewhereClosesWithoutARequest) {
    startQuestion(5, 20000);
    click({20, 560});
    frames(2);
    EXPECT_EQ(quiz().visible(), 0);
    EXPECT_EQ(quiz().questionNumber(), 0);
    EXPECT_TRUE(requests(17).empty());
}

TEST_F(QuizTest, WithoutABoundBlockTheTextsAreEmpty) {
    // With no block bound there is no source for the question's text, but number and limit come
    // with the notice. The prefix "1) " and the counter (15 - 1 = 14) must therefore still appear.
    mi.bindListBlock(nullptr);
    notice(170, 1, 5000);
    frames(2);
    const std::vector<DrawEntry> list = pass();
    EXPECT_NE(findText(list, "1) "), nullptr);
    EXPECT_EQ(counter(list, 100), text(1305) + ":14");
}

TEST_F(QuizTest, AnAnswerTakesNoClickThroughAWindowOpenedOverIt) {
    startQuestion(2, 20000);
    // The top of the first answer's box, where the confirmation prompt at (285, 350) ends.
    const Point p{quiz().answerButton(1)->x + 8, 449};
    press(p);
    // The host opens the prompt while the button is held; it is let go in the next frame,
    // with the prompt over that point.
    mi.showConfirmPromptA();
    message(kLeftUp, 0, p.first, p.second);
    frames(1);
    // Checks the premise first: the prompt must really be the top window under the mouse, or the
    // empty request list below would prove nothing about it.
    EXPECT_EQ(manager->windowAt(static_cast<std::uint32_t>(manager->topWindowAtMouse())),
              static_cast<WindowBase*>(windows().confirmPrompt));
    EXPECT_TRUE(requests(17).empty());
}

TEST_F(QuizTest, HostTextsAreCutBeforeALeadByteWithoutItsTrail) {
    // The last answer fills its 64-byte field up to the terminator and ends on a lead byte.
    const std::string full = std::string(62, 'd') + "\xC4";
    records.setQuizQuestion("Which way\xB0");
    const char* answers[] = {"north\xC4", "south\xC4\xE3", "\xB0", full.c_str()};
    for (int i = 0; i < 4; ++i) records.setQuizAnswer(i, answers[i]);
    notice(170, 1, 10000);
    frames(2);
    const std::vector<DrawEntry> list = pass();
    EXPECT_NE(findText(list, "1) Which way"), nullptr);
    EXPECT_NE(findText(list, "north"), nullptr);
    EXPECT_NE(findText(list, "south\xC4\xE3"), nullptr);  // a whole character stays
    EXPECT_NE(findText(list, std::string(62, 'd')), nullptr);
}

// Entry i holds rank i + 1. Its value, 200 - i, differs from its rank, so a mixed-up column shows
// in the checks.
class RankingTest : public EventsModuleTest {
protected:
    RankingWindow& ranking() { return *windows().rankingWindow; }
    void SetUp() override {
        EventsModuleTest::SetUp();
        for (int i = 0; i < 100; ++i) {
            // Byte 0 is the value and the 17 bytes after it are the name. Copying at most 16 of
            // them into a zeroed entry leaves a terminator.
            std::uint8_t entry[18] = {};
            entry[0] = static_cast<std::uint8_t>(200 - i);
            // Index 44, rank 45, gets an empty name for the drop-down test, which checks that such
            // a row still shows its rank and value.
            const std::string name = i == 44 ? "" : "player" + std::to_string(i + 1);
            name.copy(reinterpret_cast<char*>(entry + 1), 16);
            records.setRankingEntry(i, entry);
        }
        open();
    }
    void open() {
        ranking().setShown(WindowBase::kOpen, 0);
        // Twelve frames let the opening movement finish; the row places are used for clicks and
        // lookups, so the window must rest at y 100 first.
        frames(12);
        ASSERT_EQ(ranking().visible(), 1);
        ASSERT_EQ(ranking().y(), 100);
        recorder.clear();
    }
    // The ranks queued in the rows' rank column, top row first.
    std::vector<int> ranks(const std::vector<DrawEntry>& list) {
        std::vector<int> out;
        // A row without a rank adds nothing, so a missing row shortens the result and the
        // comparison with span() fails.
        for (int k = 0; k < 10; ++k) {
            const Button& row = *ranking().rowButton(k);
            for (const DrawEntry& e : list)
                if (e.surface == nullptr && e.x == row.x + 20 && e.y == row.y + 7)
                    out.push_back(std::stoi(e.text));
        }
        return out;
    }
    static std::vector<int> span(int first) {
        std::vector<int> out;
        for (int r = first; r < first + 10; ++r) out.push_back(r);
        return out;
    }
    // The page is requested again in each frame, so the newest request tells which page the window
    // wants now.
    std::string lastRequest() {
        const std::vector<std::string> all = requests(8);
        return all.empty() ? std::string{} : all.back();
    }
};

TEST_F(RankingTest, AsksForThePageEveryFrameAndShowsItsTenRows) {
    frames(3);
    EXPECT_EQ(requests(8), std::vector<std::string>(3, call("hostRequest", {8, 1, 0, 0, 0})));
    const std::vector<DrawEntry> list = pass();
    EXPECT_EQ(ranks(list), span(1));
    const DrawEntry* name = findText(list, "player1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->x, ranking().rowButton(0)->x + 95);
    EXPECT_EQ(findText(list, "200")->mainColour, 0x00BE00u);

    ranking().setShown(WindowBase::kClosed, 0);
    frames(12);
    // The frames spent closing are cleared away first; the three that follow must send nothing,
    // which shows that the polling ends with the window.
    recorder.clear();
    frames(3);
    EXPECT_TRUE(requests(8).empty());
}

TEST_F(RankingTest, AFullNameFieldEndingOnALeadByteIsCutBeforeIt) {
    struct Case {
        std::string field;  // the 17 name bytes, NUL-less when full
        std::string shown;
    };
    const Case cases[] = {
        {std::string(16, 'n') + "\xC4", std::string(16, 'n')},
        {std::string(15, 'm') + "\xC4\xE3", std::string(15, 'm') + "\xC4\xE3"},
        {"short\xB0", "short"},
    };
    for (int i = 0; i < 3; ++i) {
        std::uint8_t entry[18] = {};
        entry[0] = 9;
        // Copies up to 17 bytes, so the first two cases fill the field and leave no terminator.
        // The first loses its lone lead byte, the second keeps its complete pair.
        cases[i].field.copy(reinterpret_cast<char*>(entry + 1), 17);
        records.setRankingEntry(i, entry);
    }
    const std::vector<DrawEntry> list = pass();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Button& row = *ranking().rowButton(i);
        const DrawEntry* name = nullptr;
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.x == row.x + 95 && e.y == row.y + 7) name = &e;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name->text), cases[i].shown);
    }
}

TEST_F(RankingTest, ArrowsTurnThePagesWithinOneToTen) {
    click(centreOf(ranking().prevButton()));  // page 1: 0, raised to 1 again
    frames(1);
    EXPECT_EQ(ranking().page(), 1);
    click(centreOf(ranking().nextButton()));
    click(centreOf(ranking().nextButton()));
    EXPECT_EQ(ranking().page(), 3);
    // Page p starts at rank (p - 1) * 10 + 1, so page 3 shows 21 to 30.
    EXPECT_EQ(ranks(pass()), span(21));
    EXPECT_EQ(lastRequest(), call("hostRequest", {8, 3, 0, 0, 0}));
    // Nine more clicks from page 3 would reach 12; the page stops at 10, whose rows are 91 to 100.
    for (int i = 0; i < 9; ++i) click(centreOf(ranking().nextButton()));
    EXPECT_EQ(ranking().page(), 10);
    EXPECT_EQ(ranks(pass()), span(91));

    press(centreOf(ranking().nextButton()));
    const std::vector<DrawEntry> drawn = pass();
    const auto faces = spritesOf(drawn, slot(kArrowSlot));
    // An arrow's face is queued just while it is held, hence a single sprite; the left edge 25
    // picks the face of the next button.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->sourceRect.left, 25);
    release(centreOf(ranking().nextButton()));
}

TEST_F(RankingTest, DropDownPicksAPage) {
    const DropDownList& list = ranking().pageList();
    click({list.dropX + 7, list.dropY + 7});
    // The next click aims into the opened box, so the test cannot go on with the list closed.
    ASSERT_EQ(list.open, 1);
    // The fifth row of the box holds "5".
    click({list.boxX + 10, list.boxY + 4 * 14 + 5});
    EXPECT_EQ(ranking().page(), 5);
    frames(1);
    EXPECT_EQ(lastRequest(), call("hostRequest", {8, 5, 0, 0, 0}));
    const std::vector<DrawEntry> rows = pass();
    EXPECT_EQ(ranks(rows), span(41));
    // Rank 45 has no name: its rank and value are still shown.
    const Button& row = *ranking().rowButton(4);
    // Looks for 200 - 44 = 156 in the value column of the fifth row, since there is no name to
    // find that row by.
    bool value = false;
    for (const DrawEntry& e : rows)
        value = value || (e.x == row.x + 60 && e.y == row.y + 7 && std::string(e.text) == "156");
    EXPECT_TRUE(value);

    // Reopening starts at the first page.
    ranking().setShown(WindowBase::kClosed, 0);
    frames(12);
    open();
    frames(1);
    EXPECT_EQ(ranking().page(), 1);
    EXPECT_EQ(lastRequest(), call("hostRequest", {8, 1, 0, 0, 0}));
}

TEST_F(RankingTest, CloseButtonClosesTheWindow) {
    click(centreOf(ranking().closeButton()));
    frames(12);
    EXPECT_EQ(ranking().visible(), 0);
}

}  // namespace
}  // namespace tolvaren::test
