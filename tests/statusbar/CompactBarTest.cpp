// The compact bar: the swap with the main menu bar both ways, its own places, shortcuts,
// tooltips and web links, on the button records it shares with the main bar.
#include "tests/statusbar/StatusBarTestSupport.h"

#include "chat/ChatLog.h"
#include "bridge/HostBindings.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren::test {
namespace {

// Drives the compact bar with simulated clicks, keys and frames, then checks the button records,
// the draw list and the calls the host receives. Every test but the one that follows the slide
// enters through swapToCompact(), which starts from the main bar and returns with a cleared
// recorder. The records behind b() serve both bars, so a toggle outlives the swap while the places
// change to those of the bar being opened. Vertical places are mostly written as offsets from kY,
// the bar's top: kY + 50 is 545.
constexpr std::int32_t kY = 495;
constexpr int kPotion = 170;

class Compact : public StatusBarTest {
protected:
    // settle() is needed because the click merely starts the slide. The recorder is cleared last,
    // so the swap's own host calls stay out of the exact comparisons made later with sounds() and
    // callsOf(). A failed ASSERT here leaves this helper, not the calling test.
    void swapToCompact() {
        click(barButtons().compactSwitchButton);
        settle();
        ASSERT_EQ(compact->visible(), 1);
        ASSERT_EQ(compact->y(), kY);
        ASSERT_EQ(bar->visible(), 0);
        recorder.clear();
    }
    BarButtons& b() { return barButtons(); }
    std::uint8_t flags() { return CharacterRecord(hostBindings().player).flags(); }
    ChatLog& chat() { return *compact->chatLog(); }
};

TEST_F(Compact, SwapsBothWaysAndKeepsTheSharedToggles) {
    ctrl('R');  // option bit 0 on the main bar
    ASSERT_EQ(b().optionBit0Button.toggled, 1);
    swapToCompact();
    EXPECT_EQ(b().compactSwitchButton.toggled, 1);
    const std::vector<DrawEntry> list = pass();
    // The source offset tells which cell of the sheet is drawn. Left 39 is one button width, so
    // the toggled cell is the second one, at y 495 + 53 = 548. For the 25 by 25 option button,
    // left 25 and top 25 mean one cell across and one down.
    bool switchCell = false;
    for (const DrawEntry& e : spritesOf(list, 82)) {
        switchCell |= e.x == 745 && e.y == kY + 53 && e.sourceRect.left == 39;
    }
    EXPECT_TRUE(switchCell);
    bool optionCell = false;
    for (const DrawEntry& e : spritesOf(list, 103)) {
        optionCell |= e.x == 119 && e.y == kY + 79 && e.sourceRect.left == 25 && e.sourceRect.top == 25;
    }
    EXPECT_TRUE(optionCell);

    // Ctrl+U swaps back at once; on the main bar it then swaps again.
    ctrl('U');
    // The toggle flips with the key itself, while the bars change places only after settle().
    EXPECT_EQ(b().compactSwitchButton.toggled, 0);
    settle();
    EXPECT_EQ(bar->visible(), 1);
    EXPECT_EQ(compact->visible(), 0);
    EXPECT_EQ(b().optionBit0Button.toggled, 1);
    ctrl('U');
    settle();
    EXPECT_EQ(compact->visible(), 1);
    EXPECT_EQ(bar->visible(), 0);

    // And the switch button swaps back as well.
    click(b().compactSwitchButton);
    settle();
    EXPECT_EQ(bar->visible(), 1);
    EXPECT_EQ(compact->visible(), 0);
}

TEST_F(Compact, TheOtherBarOpensOnlyOnceTheSlideHasEnded) {
    click(b().compactSwitchButton);
    EXPECT_EQ(moduleValues().pendingCompactBar, 1);
    EXPECT_EQ(compact->openState(), WindowBase::kClosed);
    // The request waits in pendingCompactBar while the main bar slides out. The state is checked
    // ahead of each frame, and the frame that hides the main bar is followed by one more, by whose
    // end the compact bar must be open and the request cleared.
    while (bar->visible() != 0) {
        EXPECT_EQ(compact->openState(), WindowBase::kClosed);
        frames(1);
    }
    frames(1);
    EXPECT_EQ(compact->openState(), WindowBase::kOpen);
    EXPECT_EQ(moduleValues().pendingCompactBar, 0);
}

TEST_F(Compact, PlacesTheSharedRecordsAtItsOwnPlaces) {
    swapToCompact();
    struct Place {
        const Button& button;
        std::int32_t x, y, w, h;
    };
    const Place places[] = {
        {b().webLinks[0], 215, kY + 50, 19, 19},         {b().webLinks[3], 566, kY + 50, 19, 19},
        {b().channelButton, 176, kY + 77, 17, 26},      {b().compactSwitchButton, 745, kY + 53, 39, 52},
        {b().statusStripButton, 18, kY + 53, 39, 52},   {b().actionModeButtons[2], 217, kY + 15, 29, 29},
        {b().actionPopupButton, 275, kY + 43, 26, 26},  {b().chatPopupPanel, 628, kY + 36, 83, 41},
        {b().chatPauseCheck, 631, kY + 57, 77, 17},     {b().quickSlotButtons[3], 444, kY + 34, 34, 34},
        {b().helpButton, 683, kY + 78, 25, 25},         {b().skillTreeButton, 657, kY + 78, 25, 25},
        {b().guideBookButton, 631, kY + 78, 25, 25},    {b().hostActionButton, 145, kY + 79, 25, 25},
        {b().optionBit0Button, 119, kY + 79, 25, 25},   {b().optionBit1Button, 93, kY + 79, 25, 25},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        EXPECT_EQ(p.button.x, p.x);
        EXPECT_EQ(p.button.y, p.y);
        EXPECT_EQ(p.button.width, p.w);
        EXPECT_EQ(p.button.height, p.h);
    }
}

TEST_F(Compact, OneShortcutAFrame) {
    swapToCompact();
    const std::uint8_t before = flags();
    ctrlKeys({'R', 'F'});
    // The exclusive or leaves just the bits that changed, so the starting flags do not matter:
    // 0x01 means R took effect and F, held in the same frame, did not.
    EXPECT_EQ(flags() ^ before, 0x01);
    EXPECT_EQ(b().optionBit0Button.toggled, 1);
    EXPECT_EQ(b().optionBit1Button.toggled, 0);
}

TEST_F(Compact, CtrlWIsIgnoredWithinAHundredMillisecondsOfTheLastOne) {
    swapToCompact();
    ctrl('W');
    EXPECT_EQ(b().nameListCheck.toggled, 1);
    ctrl('W');  // 48 ms later
    EXPECT_EQ(b().nameListCheck.toggled, 1);
    soft::advanceTicks(150);
    frames(1);
    ctrl('W');
    EXPECT_EQ(b().nameListCheck.toggled, 0);
    settle();
    EXPECT_EQ(window(windowid::kChatNameListWindow)->visible(), 0);
}

// The point (669, 585) is also the centre of the skill tree button, which starts at (657, 573) and
// is 25 wide and high. One click there must switch the chat tab, play a single sound and leave the
// skill tree shut; the tooltip then changes from text 136 to 135.
TEST_F(Compact, TheSharedPlaceActsOnTheChatTabAlone) {
    swapToCompact();
    const std::int32_t tab = chat().mainTabShown;
    moveTo({669, kY + 90});
    EXPECT_TRUE(hasTextAt(pass(), text(136), 669, kY + 78 - 10));
    click(Point{669, kY + 90});
    EXPECT_EQ(b().chatTabButton.toggled, 1);
    EXPECT_NE(chat().mainTabShown, tab);
    EXPECT_EQ(b().skillTreeButton.toggled, 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"hostPlaySound 2 6"});
    EXPECT_EQ(window(windowid::kSkillTreeWindow)->openState(), WindowBase::kClosed);
    EXPECT_TRUE(hasTextAt(pass(), text(135), 669, kY + 78 - 10));
}

TEST_F(Compact, WebLinksOpenTheFourMirrorPages) {
    swapToCompact();
    for (int i = 0; i < BarButtons::kWebLinks; ++i) click(b().webLinks[i]);
    const ModuleValues& v = moduleValues();
    const std::vector<std::string> expected = {v.mirrorPageAddress1, v.mirrorPageAddress2,
                                               v.mirrorPageAddress3, v.mirrorPageAddress4};
    // Comparing whole vectors checks the order and the count too: link i opens page i + 1, and an
    // extra request fails.
    EXPECT_EQ(soft::shellOpenRequests(), expected);
}

TEST_F(Compact, ARightClickUsesAQuickSlotAtThisBarsPlace) {
    swapToCompact();
    put(0, kPotion, 5);
    rightClick(centreOf(b().quickSlotButtons[0]));
    // The last two numbers are the slot's top left corner on this bar: y is 495 + 34 = 529.
    EXPECT_EQ(callsOf({"hostItemAction"}), std::vector<std::string>{"hostItemAction 0 0 321 529"});
}

TEST_F(Compact, APressInTheOpenChatPopupsAreaIsTaken) {
    swapToCompact();
    click(Point{631 + 12, kY + 78 + 12});
    ASSERT_EQ(b().chatPopupButton.toggled, 1);
    // Past the popup's picture, still inside its area.
    moveTo({740, 560});
    // The panel record ends at x 628 + 83 = 711, so 740 lies outside it, yet the message must
    // still return 1.
    message(kLeftDown, 1, 740, 560);
    EXPECT_EQ(lastResult, 1);
    message(kLeftUp, 0, 740, 560);
    frames(1);
}

TEST_F(Compact, Tooltips) {
    swapToCompact();
    struct TipCase {
        Point mouse;
        unsigned textId;
        Point at;
    };
    // Over the first two buttons the tip's y is ten pixels above the button's top edge, as in 548
    // - 10 = 538.
    const TipCase cases[] = {
        {{18 + 19, kY + 53 + 26}, 319, {18 + 44, kY + 53 - 10}},
        {{145 + 12, kY + 79 + 12}, 132, {145 + 12, kY + 79 - 10}},
        {{610, 580}, 330, {618, 560}},
        {{180, 580}, 1116, {185, 560}},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.textId);
        moveTo(c.mouse);
        EXPECT_TRUE(hasTextAt(pass(), text(c.textId), c.at.first, c.at.second));
    }
}

}  // namespace
}  // namespace tolvaren::test
