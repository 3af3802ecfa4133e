// The chat panel: page-key scrolling, the redraw into the panel surface and the icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"

namespace tolvaren::test {
namespace {

using ChatPanelTest = ChatFixture;

// Drives the chat log frame by frame on a fake clock and checks its scroll positions, its panel
// surface and the draw list it fills. A test adds lines, moves the clock and calls panelFrame,
// which sets the keys, empties the draw list and draws once. Page keys arrive as held keys paced
// by time, Home and End as new presses. Lines are stored newest first, so scroll 0 shows the
// newest and higher values reach back.
constexpr std::uint32_t kPageUp = InputState::kKeyPageUp;
constexpr std::uint32_t kPageDown = InputState::kKeyPageDown;
constexpr std::uint32_t kHome = InputState::kKeyHome;
constexpr std::uint32_t kEnd = InputState::kKeyEnd;

TEST_F(ChatPanelTest, PageUpScrollsOneLinePerHundredMillisecondsUpToTheOldest) {
    for (int i = 0; i < 20; ++i) log->addChatLine("line", 0x00FF00);
    panelFrame(kPageUp);  // the routine's first call starts its clock
    EXPECT_EQ(log->mainScroll(), 0);
    struct Step {
        std::uint32_t wait;
        std::uint32_t keys;
        std::int32_t scroll;
    };
    // Waits add up until a step is taken, and a step needs more than 100 ms: 100 alone leaves 0,
    // one more gives 1, then 50 and 51 make 101 and give 2. Without a key, 101 ms change nothing.
    const Step steps[] = {{100, kPageUp, 0}, {1, kPageUp, 1}, {50, kPageUp, 1},
                          {51, kPageUp, 2},  {101, 0, 2},     {101, kPageDown, 1}};
    for (const Step& s : steps) {
        advance(s.wait);
        panelFrame(s.keys);
        EXPECT_EQ(log->mainScroll(), s.scroll) << s.wait;
    }
    // Starting from 1, twelve steps reach the limit of 13, so the remaining 28 must leave it
    // there; the way down likewise runs on past 0.
    for (int i = 0; i < 40; ++i) {
        advance(101);
        panelFrame(kPageUp);
    }
    EXPECT_EQ(log->mainScroll(), 13);  // 20 lines - 7 visible
    for (int i = 0; i < 40; ++i) {
        advance(101);
        panelFrame(kPageDown);
    }
    EXPECT_EQ(log->mainScroll(), 0);
}

TEST_F(ChatPanelTest, SevenLinesOrFewerDoNotScroll) {
    for (int i = 0; i < 7; ++i) log->addChatLine("line", 0x00FF00);
    panelFrame(kPageUp);
    for (int i = 0; i < 5; ++i) {
        advance(101);
        log->dirty = 0;
        panelFrame(kPageUp);
        EXPECT_EQ(log->dirty, 0);  // redrawn in the same frame
    }
    EXPECT_EQ(log->mainScroll(), 0);
}

TEST_F(ChatPanelTest, SecondTabScrollsTheSecondArea) {
    for (int i = 0; i < 10; ++i) log->addChatLine("second", 0x07AFF8);
    // The page keys act on the area of the shown tab, so with the main tab off the main position
    // must stay at 0.
    log->mainTabShown = 0;
    panelFrame(kPageUp);
    advance(101);
    panelFrame(kPageUp);
    EXPECT_EQ(log->secondScroll(), 1);
    EXPECT_EQ(log->mainScroll(), 0);
}

TEST_F(ChatPanelTest, HomeAndEndStepTheThreeLineAreaOncePerPress) {
    // Filler lines are the three-line area's only lines: five of them.
    for (int i = 0; i < 5; ++i) {
        // Each wait of just over 20 s brings one filler line. The later waits add up to 1.4 s, too
        // short for a sixth, so the scroll limit stays at 2.
        advance(20001);
        panelFrame();
    }
    ASSERT_EQ(log->threeLineArea().size(), 5u);
    advance(200);
    panelFrame(0, kHome);
    EXPECT_EQ(log->threeLineScroll(), 1);
    // Held, not newly pressed: no repeat.
    for (int i = 0; i < 3; ++i) {
        advance(200);
        panelFrame(0, 0);
    }
    EXPECT_EQ(log->threeLineScroll(), 1);
    advance(200);
    panelFrame(0, kHome);
    advance(200);
    panelFrame(0, kHome);
    EXPECT_EQ(log->threeLineScroll(), 2);  // 5 lines - 3 visible
    advance(200);
    panelFrame(0, kEnd);
    EXPECT_EQ(log->threeLineScroll(), 1);
}

TEST_F(ChatPanelTest, RedrawPutsTheLinesIntoThePanelAndQueuesIt) {
    const std::uint16_t green = rgb565(0, 255, 0);
    const std::uint16_t red = rgb565(255, 0, 0);  // COLORREF 0x0000FF
    // Read before the first redraw at a spot right of the text: the four letters end well before x
    // 300, so the redraw must leave the background there.
    const std::uint16_t background = panelPixel(300, 250);
    log->addChatLine("MMMM", 0x00FF00);  // older: panel y 232
    log->addChatLine("MMMM", 0x0000FF);  // newest: panel y 248
    panelFrame();
    EXPECT_EQ(log->dirty, 0);
    EXPECT_GT(countPanelPixels(0, 248, 40, 262, red), 0);
    EXPECT_GT(countPanelPixels(0, 232, 40, 246, green), 0);
    EXPECT_EQ(countPanelPixels(0, 232, 40, 246, red), 0);
    EXPECT_GT(countPanelPixels(0, 232, 40, 246, 0), 0);  // the black outline
    EXPECT_EQ(panelPixel(300, 250), background);

    bool queued = false;
    for (int i = 0; i < renderer->entryCount(); ++i) {
        const DrawEntry* e = renderer->entry(i);
        if (e->chatPanel != 0) queued = e->x == 4 && e->y == 214;
    }
    EXPECT_TRUE(queued);

    // Scrolled back one line, the green line moves to y 248; the redraw clears first.
    log->addChatLine("x", 0x00FF00);
    for (int i = 0; i < 10; ++i) log->addChatLine("", 0x00FF00);
    panelFrame(kPageUp);
    advance(101);
    panelFrame(kPageUp);
    ASSERT_EQ(log->mainScroll(), 1);
    EXPECT_EQ(countPanelPixels(0, 248, 40, 262, red), 0);
}

TEST_F(ChatPanelTest, NoPanelSurfaceKeepsTheDirtyFlag) {
    log->addChatLine("hello", 0x00FF00);
    renderer->imageSlot(ImageBank::kChatPanelSlot)->releaseSurface();
    panelFrame();
    // A redraw that finds no surface must not clear the flag, or the line would stay unseen once
    // the panel is created again.
    EXPECT_EQ(log->dirty, 1);
    renderer->images().createChatPanel(&display.device);
    panelFrame();
    EXPECT_EQ(log->dirty, 0);
}

TEST_F(ChatPanelTest, DisabledLogDoesNotRedraw) {
    log->addChatLine("hello", 0x00FF00);
    log->enabled = 0;
    panelFrame();
    EXPECT_EQ(log->dirty, 1);
}

TEST_F(ChatPanelTest, CyclingLineStepsItsColourEvery400MsWhileVisible) {
    log->addChatLine("cyc", ChatLog::kCyclingMark);
    std::vector<pf::ColorRef> seen;
    for (int i = 0; i < 6; ++i) {
        // 401 ms exceed the interval, so each frame takes one step. The first already shows entry
        // 1, and after entry 4 the index wraps to 0.
        advance(401);
        panelFrame();
        seen.push_back(log->mainArea().front().colour);
    }
    const std::vector<pf::ColorRef> expected = {chatColourCycle[1], chatColourCycle[2],
                                                chatColourCycle[3], chatColourCycle[4],
                                                chatColourCycle[0], chatColourCycle[1]};
    EXPECT_EQ(seen, expected);
    // Two icon sprites of slot 140 at the line's row.
    int icons = 0;
    for (int i = 0; i < renderer->entryCount(); ++i) {
        const DrawEntry* e = renderer->entry(i);
        if (e->surface == renderer->imageSlot(140) && e->y == 459) ++icons;
    }
    EXPECT_EQ(icons, 2);

    // Hidden in the second tab: the colour stays.
    log->mainTabShown = 0;
    const pf::ColorRef kept = log->mainArea().front().colour;
    for (int i = 0; i < 3; ++i) {
        advance(401);
        panelFrame();
    }
    EXPECT_EQ(log->mainArea().front().colour, kept);
    // Scrolled out of the visible seven lines: the colour stays too.
    log->mainTabShown = 1;
    // Eight newer lines leave the cycling one at the back with index 8, while scroll 0 shows
    // indexes 0 to 6.
    for (int i = 0; i < 8; ++i) log->addChatLine("plain", 0x00FF00);
    const pf::ColorRef before = log->mainArea().back().colour;
    for (int i = 0; i < 3; ++i) {
        advance(401);
        panelFrame();
    }
    EXPECT_EQ(log->mainArea().back().colour, before);
}

TEST_F(ChatPanelTest, AnimatedLineQueuesItsFramesOfSlot128) {
    log->addChatLine("anim", ChatLog::kAnimatedMark);
    std::vector<int> frames;
    for (int i = 0; i < 9; ++i) {
        advance(131);
        panelFrame();
        frames.push_back(log->mainArea().front().frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    int at3 = 0, atSlide = 0;
    for (int i = 0; i < renderer->entryCount(); ++i) {
        const DrawEntry* e = renderer->entry(i);
        if (e->surface != renderer->imageSlot(128)) continue;
        // The ninth step left the frame counter at 1, and frames are 16 pixels wide, so the source
        // runs from 16 to 32.
        EXPECT_EQ(e->sourceRect.left, 16);
        EXPECT_EQ(e->sourceRect.right, 32);
        if (e->x == 3) ++at3;
        if (e->x == 6 * 4 + 25) ++atSlide;
    }
    EXPECT_EQ(at3, 1);
    EXPECT_EQ(atSlide, 1);
}

}  // namespace
}  // namespace tolvaren::test
