// The timed event window and the countdown timer, driven by the host's notices and the fake
// clock: the countdown's time and colours, the bar, the try counter and status, the direction
// buttons' host requests and the host's highlight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "community/CountdownTimerWindow.h"
#include "community/TimedEventWindow.h"
#include "events/EventsTestSupport.h"
#include "toolkit/TextWrap.h"

namespace tolvaren::test {
namespace {

constexpr int kBarSlot = 37;
constexpr int kArrowSlot = 38;

class CountdownTest : public EventsModuleTest {
protected:
    CountdownTimerWindow& countdown() { return *windows().countdownTimerWindow; }
    // The label and the time as queued in one pass.
    struct Shown {
        std::string label;
        std::string time;
        platform::ColorRef colour = 0;
    };
    Shown shown() {
        Shown s;
        const CountdownTimerWindow& w = countdown();
        for (const DrawEntry& e : pass()) {
            if (e.surface != nullptr || e.y != w.y() + 7) continue;
            if (e.x == w.x() + 46) s.label = e.text;
            if (e.x == w.x() + 94) {
                s.time = e.text;
                s.colour = e.mainColour;
            }
        }
        return s;
    }
};

TEST_F(CountdownTest, NoticeStartsTheCountdownInMillisecondsOrSecondsAndDropsHours) {
    struct Case {
        std::int32_t time;
        const char* start;
        const char* afterOneSecond;
    };
    const Case cases[] = {
        {90000, "01:30", "01:29"},
        {500, "08:20", "08:19"},       // below a second: the time is taken as seconds
        {3700000, "01:40", "01:39"},   // 3,700 s: the hour is not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        notice(114, 1, c.time);
        EXPECT_EQ(countdown().openState(), WindowBase::kOpen);
        EXPECT_EQ(shown().time, c.start);
        soft::advanceTicks(1000);
        EXPECT_EQ(shown().time, c.afterOneSecond);
        notice(114, 0, 0);
        frames(2);
        EXPECT_EQ(countdown().visible(), 0);
        EXPECT_EQ(countdown().totalSeconds(), 0);
    }
}

TEST_F(CountdownTest, LastMinuteColourAndTheLabelOfTheKind) {
    notice(114, 1000, 61000);
    frames(1);
    Shown s = shown();
    EXPECT_EQ(s.time, "01:01");
    EXPECT_EQ(s.colour, 0xECEC32u);
    EXPECT_EQ(s.label, text(1164));
    soft::advanceTicks(2000);
    s = shown();
    EXPECT_EQ(s.time, "00:59");
    EXPECT_EQ(s.colour, 0x4B4BFFu);

    notice(114, 7, 30000);
    EXPECT_EQ(shown().label, text(1158));
}

TEST_F(CountdownTest, ALateFrameStillEndsTheCountdownAtZero) {
    notice(114, 1, 3000);
    frames(1);
    // No frame runs in the last second: the countdown ends anyway and stays at 00:00.
    soft::advanceTicks(10000);
    EXPECT_EQ(shown().time, "00:00");
    EXPECT_EQ(countdown().totalSeconds(), 0);
    soft::advanceTicks(5000);
    EXPECT_EQ(shown().time, "00:00");
    EXPECT_EQ(countdown().visible(), 1);  // it never closes itself
}

class TimedEventTest : public EventsModuleTest {
protected:
    TimedEventWindow& event() { return *windows().timedEventWindow; }
    void open() {
        event().setShown(WindowBase::kOpen, 0);
        frames(2);
        ASSERT_EQ(event().visible(), 1);
    }
    const DrawEntry* bar(const std::vector<DrawEntry>& list) {
        const auto bars = spritesOf(list, slot(kBarSlot));
        return bars.size() == 1 ? bars[0] : nullptr;
    }
};

TEST_F(TimedEventTest, StateOperationsTable) {
    struct Case {
        std::int32_t type, kind, value;
        std::int32_t tries, status, total, highlight;
    };
    const Case cases[] = {
        {0, 3, 0, 3, 0, 0, 0},        // a try count without a countdown
        {0, 2, 60000, 2, 0, 0, 0},    // kind 2 starts none either
        {0, 3, 60000, 3, 0, 60, 0},
        {1, 4, 99, 3, 4, 60, 0},
        {2, 1, 3, 3, 4, 60, 0},       // type 2 of another kind: nothing
        {2, 2, 3, 3, 4, 60, 3},
        {7, 9, 9, 3, 4, 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "," << c.kind << "," << c.value);
        event().setTimedEventState(c.type, c.kind, c.value);
        EXPECT_EQ(event().tryCount(), c.tries);
        EXPECT_EQ(event().statusIndex(), c.status);
        EXPECT_EQ(event().totalSeconds(), c.total);
        EXPECT_EQ(event().choiceHighlight(), c.highlight);
    }
}

TEST_F(TimedEventTest, HiddenCountdownKeepsSecondsLeftUntilTheHudOpensTheWindow) {
    notice(9900, 3, 120000);
    EXPECT_EQ(event().countdownState(), TimedEventWindow::kCountdownWaiting);
    frames(1);
    EXPECT_EQ(event().secondsLeft(), 120);
    EXPECT_EQ(event().visible(), 0);
    soft::advanceTicks(30000);
    frames(1);
    EXPECT_EQ(event().secondsLeft(), 90);
    EXPECT_EQ(event().visible(), 0);
    // With a minute left the HUD opens the window for the countdown.
    soft::advanceTicks(30000);
    frames(3);
    EXPECT_EQ(event().visible(), 1);
    EXPECT_EQ(event().countdownState(), TimedEventWindow::kCountdownShown);

    // Any close ends the state and the seconds left, though the countdown still runs.
    event().setShown(WindowBase::kClosed, 0);
    EXPECT_EQ(event().countdownState(), TimedEventWindow::kNoCountdown);
    EXPECT_EQ(event().secondsLeft(), 0);
    EXPECT_GT(event().totalSeconds(), 0);
}

TEST_F(TimedEventTest, FirstHiddenFrameEndsTheShownState) {
    event().setCountdownState(TimedEventWindow::kCountdownShown);
    frames(1);
    EXPECT_EQ(event().countdownState(), TimedEventWindow::kNoCountdown);
}

TEST_F(TimedEventTest, BarShrinksAndTakesTheLowerStripInTheLastMinute) {
    notice(9900, 3, 120000);
    open();
    std::vector<DrawEntry> list = pass();
    const DrawEntry* b = bar(list);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, event().x() + 25);
    EXPECT_EQ(b->y, event().y() + 62);
    EXPECT_EQ(b->sourceRect.left, 0);
    EXPECT_EQ(b->sourceRect.top, 0);
    EXPECT_EQ(b->sourceRect.right, 187);
    EXPECT_EQ(b->sourceRect.bottom, 4);
    ASSERT_NE(findText(list, "02:00"), nullptr);

    soft::advanceTicks(70000);  // 50 of 120 seconds left
    list = pass();
    b = bar(list);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sourceRect.top, 5);
    EXPECT_EQ(b->sourceRect.right, 50 * 187 / 120);
    EXPECT_EQ(b->sourceRect.bottom, 9);
    EXPECT_NE(findText(list, "00:50"), nullptr);

    // At the end the bar is gone and the time rests at zero.
    soft::advanceTicks(60000);
    list = pass();
    EXPECT_EQ(bar(list), nullptr);
    EXPECT_NE(findText(list, "00:00"), nullptr);
}

TEST_F(TimedEventTest, TextsTriesStatusAndTheHostsPicture) {
    notice(9900, 2, 0);
    notice(9901, 2, 0);
    open();
    recorder.clear();
    const std::vector<DrawEntry> list = pass();
    const int x = event().x();
    const int y = event().y();
    const DrawEntry* title = findText(list, text(1173));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, x + 73);
    EXPECT_EQ(title->mainColour, 0xFFFFFFu);
    const DrawEntry* tries = findText(list, "2/3");
    ASSERT_NE(tries, nullptr);
    EXPECT_EQ(tries->x, x + 170);
    EXPECT_EQ(tries->mainColour, 0x48D8F8u);
    const DrawEntry* status = findText(list, text(1175));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->x, x + 65);
    EXPECT_EQ(status->y, y + 91);
    EXPECT_EQ(status->mainColour, 0x91FF7Fu);
    // The picture is the host's: drawn through its request 1 at its place.
    EXPECT_EQ(requests(1), std::vector<std::string>{call("hostRequest", {1, x + 31, y + 117, 0, 0})});

    // The description: a leading newline, then text 1167 broken for 194 pixels.
    const std::string desc = event().eventText();
    EXPECT_EQ(desc, "\n" + std::string(wrapText(text(1167).c_str(), -1, 194, nullptr)));
    EXPECT_GT(std::count(desc.begin(), desc.end(), '\n'), 1);
}

TEST_F(TimedEventTest, StatusOutsideTheTextIdsShowsNothing) {
    event().setTimedEventState(1, -2000000000, 0);
    open();
    const std::vector<DrawEntry> list = pass();
    for (const DrawEntry& e : list)
        EXPECT_FALSE(e.y == event().y() + 91 && e.x == event().x() + 65 && e.text[0] != '\0');
}

TEST_F(TimedEventTest, DirectionClicksGoToTheHostAndHeldFacesShow) {
    open();
    recorder.clear();
    const int directions[] = {1, 2, 3, 4};
    for (int d : directions) click(centreOf(*event().directionButton(d)));
    EXPECT_EQ(requests(2), (std::vector<std::string>{call("hostRequest", {2, 1, 0, 0, 0}),
                                                      call("hostRequest", {2, 2, 0, 0, 0}),
                                                      call("hostRequest", {2, 3, 0, 0, 0}),
                                                      call("hostRequest", {2, 4, 0, 0, 0})}));
    EXPECT_EQ(callsOf({"hostPlaySound"}).size(), 4u);

    // Held: the pressed face of the left button, nothing sent until the release.
    recorder.clear();
    const Button& left = *event().directionButton(3);
    press(centreOf(left));
    const std::vector<DrawEntry> list = pass();
    const auto faces = spritesOf(list, slot(kArrowSlot));
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->x, left.x);
    EXPECT_EQ(faces[0]->sourceRect.left, 23);
    EXPECT_EQ(faces[0]->sourceRect.top, 23);
    EXPECT_EQ(faces[0]->sourceRect.right, 45);
    EXPECT_TRUE(requests(2).empty());
    release(centreOf(left));
}

TEST_F(TimedEventTest, HostHighlightLastsThreeSeconds) {
    open();
    notice(9902, 2, 3);
    std::vector<DrawEntry> list = pass();
    auto marks = spritesOf(list, slot(kArrowSlot));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->x, event().x() + 55);
    EXPECT_EQ(marks[0]->y, event().y() + 141);
    EXPECT_EQ(marks[0]->sourceRect.left, 23);
    EXPECT_EQ(marks[0]->sourceRect.right, 45);
    EXPECT_EQ(marks[0]->sourceRect.bottom, 22);

    soft::advanceTicks(3100);
    list = pass();
    EXPECT_TRUE(spritesOf(list, slot(kArrowSlot)).empty());
    EXPECT_EQ(event().choiceHighlight(), 0);

    // A direction the host does not know shows nothing but is kept for its three seconds.
    event().setTimedEventState(2, 2, 9);
    list = pass();
    EXPECT_TRUE(spritesOf(list, slot(kArrowSlot)).empty());
    EXPECT_EQ(event().choiceHighlight(), 9);
}

}  // namespace
}  // namespace tolvaren::test
