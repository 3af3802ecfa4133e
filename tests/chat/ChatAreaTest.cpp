// The chat areas and notice areas: limits, trims, filler lines and expiry.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "ChatTestSupport.h"
#include "items/ItemDisplay.h"
#include "bridge/ModuleValues.h"

namespace tolvaren::test {
namespace {

using ChatAreaTest = ChatFixture;

std::string trimmedText() { return messageText(ChatLog::kTrimmedText); }

TEST_F(ChatAreaTest, LinesGoToTheMainTabAndTwoColoursToTheSecondToo) {
    struct Case {
        pf::ColorRef colour;
        bool inSecond;
    };
    const Case cases[] = {{0x07AFF8, true}, {0xA0E708, true}, {0x00FF00, false}, {0xFFFFFF, false}};
    for (const Case& c : cases) {
        const std::size_t before = log->secondArea().size();
        // Cleared for each case so that the 1 below comes from this line and not an earlier one.
        log->dirty = 0;
        EXPECT_EQ(log->addChatLine("hello", c.colour), 1);
        EXPECT_EQ(log->mainArea().front().colour, c.colour);
        EXPECT_STREQ(log->mainArea().front().text, "hello");
        EXPECT_EQ(log->secondArea().size(), before + (c.inSecond ? 1 : 0)) << std::hex << c.colour;
        EXPECT_EQ(log->dirty, 1);
    }
}

TEST_F(ChatAreaTest, MarkedColoursMakeCyclingAndAnimatedLines) {
    log->addChatLine("abc", ChatLog::kCyclingMark);
    const ChatLine cycling = log->mainArea().front();
    EXPECT_EQ(cycling.kind, ChatLine::Cycling);
    EXPECT_EQ(cycling.colour, chatColourCycle[0]);
    // The slide runs from the line's end (6 x length + 25) down to 20.
    EXPECT_EQ(cycling.slide.value, 6 * 3 + 25);
    EXPECT_EQ(cycling.slide.low, 20);
    EXPECT_EQ(cycling.slide.movingDown, 1);
    EXPECT_EQ(cycling.slide.step, 2);

    log->addChatLine("abcd", ChatLog::kAnimatedMark);
    const ChatLine animated = log->mainArea().front();
    // The mark passed as a colour picks the kind and is replaced by a real colour. With step 0 the
    // slide stays at its start, 6 x 4 + 25 = 49, where a cycling line moves by 2.
    EXPECT_EQ(animated.kind, ChatLine::Animated);
    EXPECT_EQ(animated.colour, ChatLog::kAnimatedColour);
    EXPECT_EQ(animated.slide.step, 0);
    EXPECT_EQ(animated.slide.value, 6 * 4 + 25);
}

// Lines are kept newest first. The 51st takes the count to 51, the two oldest go and the mark is
// put at the end: 51 - 2 + 1 = 50. That leaves 50 down to 2 at indexes 0 to 48 and the mark at 49.
// The colour used here goes to both areas, so both are trimmed alike.
TEST_F(ChatAreaTest, TheFiftyFirstLineTrimsTwoAndMarksTheOldEnd) {
    for (int i = 0; i < 50; ++i) log->addChatLine(std::to_string(i).c_str(), 0x07AFF8);
    ASSERT_EQ(log->mainArea().size(), 50u);
    EXPECT_STREQ(log->mainArea().back().text, "0");

    log->addChatLine("50", 0x07AFF8);
    for (const ChatLog::Area* area : {&log->mainArea(), &log->secondArea()}) {
        ASSERT_EQ(area->size(), 50u);
        EXPECT_STREQ(area->front().text, "50");
        EXPECT_EQ(std::string(area->back().text), trimmedText());
        EXPECT_EQ(area->back().colour, ChatLog::kRed);
        EXPECT_EQ(area->back().kind, ChatLine::Plain);
        EXPECT_STREQ((*area)[48].text, "2");  // lines 0 and 1 went
    }
    // Every further line: the old mark and the oldest line go, a new mark takes the old end.
    log->addChatLine("51", 0x00FF00);
    EXPECT_EQ(log->mainArea().size(), 50u);
    EXPECT_STREQ(log->mainArea()[48].text, "3");
    EXPECT_EQ(std::string(log->mainArea().back().text), trimmedText());
    EXPECT_EQ(log->secondArea().size(), 50u);
    ASSERT_FALSE(trimmedText().empty());
}

TEST_F(ChatAreaTest, IdleFillerEveryTwentySeconds) {
    log->addChatLine("only", 0x00FF00);
    struct Step {
        std::uint32_t wait;
        std::size_t mainLines;
        std::size_t threeLines;
    };
    // The three-line area's clock starts at 0, so it fills in the first frame, together with
    // the line's time; from then on both fill together.
    const Step steps[] = {{0, 1, 1}, {20000, 1, 1}, {1, 2, 2}, {19999, 2, 2}, {2, 3, 3}};
    for (const Step& s : steps) {
        advance(s.wait);
        panelFrame();
        EXPECT_EQ(log->mainArea().size(), s.mainLines) << s.wait;
        EXPECT_EQ(log->threeLineArea().size(), s.threeLines) << s.wait;
    }
    // Filler goes in at the front with empty text and time 0, so the real line moves to the back.
    EXPECT_STREQ(log->mainArea().front().text, "");
    EXPECT_EQ(log->mainArea().front().time, 0u);
    EXPECT_STREQ(log->mainArea().back().text, "only");
}

TEST_F(ChatAreaTest, FillerIntoFiftyLinesMakesFiftyOneAndStays) {
    for (int i = 0; i < 50; ++i) log->addChatLine("x", 0x00FF00);
    // Filler isn't trimmed when it goes in here, so 50 lines become 51. The next chat line then
    // adds one, drops two and puts in the mark, 51 + 1 - 2 + 1, so the area stays one over the
    // usual 50.
    advance(20001);
    panelFrame();
    EXPECT_EQ(log->mainArea().size(), 51u);
    log->addChatLine("y", 0x00FF00);
    EXPECT_EQ(log->mainArea().size(), 51u);
    advance(20001);
    panelFrame();
    EXPECT_EQ(log->mainArea().size(), 51u);
    EXPECT_EQ(std::string(log->mainArea().back().text), trimmedText());
}

TEST_F(ChatAreaTest, DisabledLogDropsChatLinesButKeepsNotices) {
    // The switch is checked for chat lines, which return 0 and store nothing; a centre notice
    // doesn't depend on it.
    log->enabled = 0;
    EXPECT_EQ(log->addChatLine("dropped", 0x00FF00), 0);
    EXPECT_TRUE(log->mainArea().empty());
    log->addCentreNotice("kept", 0xFFFFFF);
    EXPECT_EQ(log->centreNotices().size(), 1u);
}

TEST_F(ChatAreaTest, NoticeAreasHoldFiveAndExpireEveryThirtySeconds) {
    for (int i = 1; i <= 6; ++i) log->addCentreNotice(std::to_string(i).c_str(), 0xFFFFFF);
    ASSERT_EQ(log->centreNotices().size(), 5u);
    EXPECT_STREQ(log->centreNotices().front().text, "6");
    EXPECT_STREQ(log->centreNotices().back().text, "2");

    struct Step {
        std::uint32_t wait;
        std::size_t left;
    };
    // One notice goes at a time, the oldest, and only once more than 30,000 has passed since the
    // last. The waits add up to 30,001 twice, so 2 and 3 are gone and 4 is at the end.
    const Step steps[] = {{30000, 5}, {1, 4}, {30000, 4}, {1, 3}};
    for (const Step& s : steps) {
        advance(s.wait);
        renderer->flushDrawList(nullptr);
        log->drawNotices(*renderer);
        EXPECT_EQ(log->centreNotices().size(), s.left) << s.wait;
    }
    EXPECT_STREQ(log->centreNotices().back().text, "4");

    // The left area is drawn (and expires) on its own.
    for (int i = 0; i < 7; ++i) log->addLeftNotice("left", 0x00FFFF);
    EXPECT_EQ(log->leftNotices().size(), 5u);
    advance(30001);
    // drawNotices doesn't touch the left area even when it is overdue; its expiry happens inside
    // drawLeftNotices, so a left area that isn't drawn keeps its lines.
    log->drawNotices(*renderer);
    EXPECT_EQ(log->leftNotices().size(), 5u);
    log->drawLeftNotices(*renderer);
    EXPECT_EQ(log->leftNotices().size(), 4u);
}

TEST_F(ChatAreaTest, AnEmptyAreaHoldsItsClockAtNow) {
    // If the clock stayed behind, 40,000 + 29,000 = 69,000 would have passed at the second draw
    // and the notice would vanish. As the empty draw moves it, 29,000 have passed, under the
    // 30,000 limit.
    advance(40000);
    log->drawNotices(*renderer);  // empty: the clock follows now
    log->addServerNotice("3,a,b,c", 0xFFFFFF);
    advance(29000);
    log->drawNotices(*renderer);
    EXPECT_EQ(log->rightNotices().size(), 1u);
}

TEST_F(ChatAreaTest, NoticesAreQueuedAtTheirPlaces) {
    log->addCentreNotice("c1", 0x0000FF);
    log->addCentreNotice("c2", 0x00FF00);
    log->addServerNotice("3,Boss,Hero,!", 0x00FFFF);
    log->addLeftNotice("l1", 0xFF0000);
    log->addLeftNotice("l2", 0xFF00FF);
    renderer->flushDrawList(nullptr);
    log->drawNotices(*renderer);
    log->drawLeftNotices(*renderer);
    struct Expected {
        int x, y;
        const char* text;
        pf::ColorRef colour;
        std::uint32_t align;
    };
    // Entries come in draw order: centre, right, then left, with the newest first. The centre area
    // grows upwards from 459 in steps of 16 and the left one downwards from 36. A null text skips
    // the text check for the server notice.
    const Expected expected[] = {{400, 459, "c2", 0x00FF00, 6}, {400, 443, "c1", 0x0000FF, 6},
                                 {780, 80, nullptr, 0x00FFFF, 2}, {5, 36, "l2", 0xFF00FF, 0},
                                 {5, 52, "l1", 0xFF0000, 0}};
    ASSERT_EQ(renderer->entryCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const DrawEntry* e = renderer->entry(i);
        const Expected& x = expected[i];
        EXPECT_EQ(e->x, x.x) << i;
        EXPECT_EQ(e->y, x.y) << i;
        if (x.text != nullptr) {
            EXPECT_STREQ(e->text, x.text) << i;
        }
        EXPECT_EQ(e->mainColour, x.colour) << i;
        EXPECT_EQ(e->colour, 0u) << i;
        EXPECT_EQ(e->outlined, 1) << i;
        EXPECT_EQ(e->align, x.align) << i;
    }
}

TEST_F(ChatAreaTest, LongHostTextsAreCutOnACharacterBoundary) {
    // 254 ASCII bytes then two-byte characters: the copy must stop before a split character.
    std::string text(254, 'a');
    // Twenty pairs make 294 bytes. A line holds 255, which would end on the first half of a pair,
    // so the cut falls at 254; the plain text below fills all 255.
    for (int i = 0; i < 20; ++i) text += "\xC4\xE3";
    log->addChatLine(text.c_str(), 0x00FF00);
    log->addCentreNotice(text.c_str(), 0x00FF00);
    log->addLeftNotice(text.c_str(), 0x00FF00);
    for (const ChatLine* line : {&log->mainArea().front(), &log->centreNotices().front(),
                                 &log->leftNotices().front()}) {
        EXPECT_EQ(line->length(), 254u);
        EXPECT_EQ(std::string(line->text), std::string(254, 'a'));
    }
    std::string ascii(1000, 'b');
    log->addChatLine(ascii.c_str(), 0x00FF00);
    EXPECT_EQ(log->mainArea().front().length(), 255u);
    // A null host text is an empty line.
    log->addChatLine(nullptr, 0x00FF00);
    log->addLeftNotice(nullptr, 0x00FF00);
    EXPECT_STREQ(log->mainArea().front().text, "");
    EXPECT_STREQ(log->leftNotices().front().text, "");
}

TEST_F(ChatAreaTest, ItemNoticeIsARedLeftNoticeWithTheName) {
    // Item ids count from 1 while the name table counts from 0, so id 1 reads name 0.
    log->addItemNotice(1, 7);
    ASSERT_EQ(log->leftNotices().size(), 1u);
    const ChatLine& n = log->leftNotices().front();
    EXPECT_EQ(n.colour, ChatLog::kRed);
    const std::string name = getItemName(0);
    ASSERT_FALSE(name.empty());
    // The kit's text 386 is "You got %s x %d.".
    EXPECT_EQ(std::string(n.text), "You got " + name + " x 7.");
    // Ids outside the table give an empty name and never read past it; the host's number is
    // taken as it is, the extremes too.
    for (int id : {0, -5, 3581, 3582, 100000, std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::max()}) {
        log->addItemNotice(id, 1);
        // The empty name leaves its two spaces side by side. The front is the notice just added,
        // even after the area has reached its five.
        EXPECT_STREQ(log->leftNotices().front().text, "You got  x 1.") << id;
    }
}

TEST_F(ChatAreaTest, InstancePointerAndChannelFollowTheLog) {
    EXPECT_EQ(chatLogInstance(), log.get());
    // Set to 3 first so that the 0 below can be put down to the log's destruction, which also
    // clears the instance pointer.
    moduleValues().chatChannel = 3;
    log.reset();
    EXPECT_EQ(chatLogInstance(), nullptr);
    EXPECT_EQ(moduleValues().chatChannel, 0);
}

}  // namespace
}  // namespace tolvaren::test
