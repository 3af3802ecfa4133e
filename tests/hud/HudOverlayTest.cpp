// The overlay's icons through the module: the timed status icons the host starts through its
// interface operation, the special-effect icon and its column, the quick icons and their
// presses, the bonus icon and the notice icons.
#include <cstring>

#include "community/TimedEventWindow.h"
#include "hud/EffectItemIds.h"
#include "items/ItemRules.h"
#include "npc/GuideBookWindow.h"
#include "tests/hud/HudTestSupport.h"

namespace tolvaren::test {
namespace {

// Compares the place and all four cell edges exactly, so a sprite cut at the screen's edge is
// found only by its cut cell.
bool hasSpriteAt(const std::vector<DrawEntry>& sprites, int x, int y, const platform::Rect& cell) {
    for (const DrawEntry& e : sprites) {
        if (e.x == x && e.y == y && e.sourceRect.left == cell.left && e.sourceRect.top == cell.top &&
            e.sourceRect.right == cell.right && e.sourceRect.bottom == cell.bottom)
            return true;
    }
    return false;
}

// The third cell of a row of 29 wide icons: it starts at 2 * 29 = 58.
constexpr platform::Rect kIconThree{58, 0, 87, 29};

// ---- Timed status icons ----------------------------------------------------------------------

class TimedIconTest : public HudTest {
protected:
    // Each call runs a whole pass and so moves the blinking on; it is not a mere query. Entry 0 is
    // drawn at (700, 470).
    bool iconDrawn(std::uint32_t ms = 16) {
        return hasSpriteAt(spritesOf(pass(ms), HudOverlay::kIconSheet), 700, 470, kIconThree);
    }
};

// The icon runs for one minute. At 16 ms a pass, 40 passes, 29000 ms and one more pass make 29656
// ms, which leaves 30344 ms and a steady icon. The next 400 ms bring it below 30000.
TEST_F(TimedIconTest, SteadyUntilItsLastThirtySecondsThenBlinks) {
    mi.setTimedStatusIcon(0, 3, 77, 1);
    EXPECT_EQ(hud->timedIcon(0).nameText, 259u);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(iconDrawn());
    soft::advanceTicks(29000);
    EXPECT_TRUE(iconDrawn());
    soft::advanceTicks(400);  // 30 s left or less from here
    int shown = 0, hidden = 0;
    // 80 passes span about 1.3 s. Asking for more than 20 of each state proves the blinking
    // without fixing its phase.
    for (int i = 0; i < 80; ++i) (iconDrawn() ? shown : hidden)++;
    EXPECT_GT(shown, 20);
    EXPECT_GT(hidden, 20);
    // Still blinking after its time ran out, until the host stops it.
    soft::advanceTicks(60000);
    shown = hidden = 0;
    for (int i = 0; i < 80; ++i) (iconDrawn() ? shown : hidden)++;
    EXPECT_GT(shown, 20);
    EXPECT_GT(hidden, 20);
    // Icon 0 stops the entry. 40 hidden passes in a row are asked for, since a single one could be
    // just the dark half of the blinking.
    mi.setTimedStatusIcon(0, 0, 0, 0);
    for (int i = 0; i < 40; ++i) ASSERT_FALSE(iconDrawn());
}

TEST_F(TimedIconTest, StartingAgainRestartsItsTime) {
    mi.setTimedStatusIcon(0, 3, 0, 1);
    // 40 of the 60 seconds are gone, so the icon is within its last 30 and must blink.
    soft::advanceTicks(40000);
    bool blinked = false;
    for (int i = 0; i < 80; ++i) blinked = blinked || !iconDrawn();
    // Must stop the test here: the loop below waits for a hidden frame and would never end with an
    // icon that does not blink.
    ASSERT_TRUE(blinked);
    // Restarted on a frame in which it was hidden: it shows steadily again.
    while (iconDrawn()) {
    }
    // The restart has to reset the blinking along with the time, or the icon would stay hidden for
    // the first passes.
    mi.setTimedStatusIcon(0, 3, 0, 1);
    for (int i = 0; i < 80; ++i) ASSERT_TRUE(iconDrawn());
}

TEST_F(TimedIconTest, TooltipShowsTheMinutesOnlyWhileSomeAreLeft) {
    mi.setTimedStatusIcon(2, 5, 0, 2);  // entry 2 at y 410
    moveMouse(714, 424);
    auto list = pass();
    EXPECT_EQ(textsOf(list, messageText(262)).size(), 1u);
    ASSERT_EQ(textsOf(list, format(266, {2})).size(), 1u);
    EXPECT_EQ(textsOf(list, format(266, {2}))[0].y, 396);
    EXPECT_EQ(textsOf(list, messageText(262))[0].y, 384);
    soft::advanceTicks(60000);
    EXPECT_EQ(textsOf(pass(), format(266, {1})).size(), 1u);
    soft::advanceTicks(60000);
    list = pass();
    EXPECT_EQ(textsOf(list, messageText(262)).size(), 1u);
    EXPECT_TRUE(textsOf(list, format(266, {0})).empty());
    EXPECT_TRUE(textsOf(list, format(266, {-1})).empty());
}

// Entries run from 0 to 7, so -1 and 8 are the nearest values outside. A bad icon must leave a
// valid entry untouched too, which is why entry 0 is tried with icons 9 and -1.
TEST_F(TimedIconTest, ValuesOutsideTheTablesChangeNothing) {
    const struct {
        int entry, icon;
    } cases[] = {{-1, 3}, {8, 3}, {0, 9}, {0, -1}, {1000000, 1}};
    for (const auto& c : cases) mi.setTimedStatusIcon(c.entry, c.icon, 0, 5);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(hud->timedIcon(k).active, 0);
    EXPECT_TRUE(spritesOf(pass(), HudOverlay::kIconSheet).empty());
}

// ---- Special effect --------------------------------------------------------------------------

class SpecialEffectTest : public HudTest {};

// The two values decide different things. A negative value in either place changes the colour, but
// only the first picks the icon's cell: 5 and -2 give the negative colour with the ordinary cell.
// A first value of 0 uses the ordinary cell as well.
TEST_F(SpecialEffectTest, TooltipColourAndIconCellFollowTheValues) {
    const struct {
        std::int8_t first, second;
        platform::ColorRef colour;
        platform::Rect cell;
    } cases[] = {
        {5, 0, 0xFF9600, {0, 0, 29, 28}},
        {5, -2, 0x0000FF, {0, 0, 29, 28}},
        {-3, 0, 0x0000FF, {29, 0, 57, 28}},
        {0, 4, 0xFF9600, {0, 0, 29, 28}},
    };
    moveMouse(714, 64);
    for (const auto& c : cases) {
        records.setSpecialEffectIcon(1, 120, 720);
        records.setSpecialEffectModifiers(c.first, c.second);
        const auto list = pass();
        // The tip joins both parts in one text and leaves out a part whose value is 0, so 0 and 4
        // give only the second part.
        std::string text;
        if (c.first != 0) text += format(606, {static_cast<int>(c.first)});
        if (c.second != 0) text += format(607, {static_cast<int>(c.second)});
        const auto lines = textsOf(list, text);
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(lines[0].mainColour, c.colour);
        EXPECT_EQ(lines[0].y, 24);
        EXPECT_EQ(textsOf(list, format(266, {10})).size(), 1u);  // 720/60 - 120/60
        EXPECT_TRUE(hasSpriteAt(spritesOf(list, HudOverlay::kSpecialEffectSheet), 700, 50, c.cell));
    }
    records.setSpecialEffectIcon(0, 0, 0);
    EXPECT_TRUE(spritesOf(pass(), HudOverlay::kSpecialEffectSheet).empty());
}

// Cells are 36 high and counted from 1: value 3 starts at 2 * 36 = 72 and value 14 at 13 * 36 =
// 468. Row 9 is one place down in the column 48 to the left, hence (697, 61). Value 0 has no cell.
TEST_F(SpecialEffectTest, ColumnDrawsItsRowsAndTheTabHidesAndShowsIt) {
    records.setSpecialEffectColumn(0, 3, 1);
    records.setSpecialEffectColumn(9, 14, 1);  // second column: x 697, y 61
    records.setSpecialEffectColumn(10, 0, 1);  // a row outside the sheet draws nothing
    auto list = pass();
    auto cells = spritesOf(list, HudOverlay::kColumnSheet);
    EXPECT_TRUE(hasSpriteAt(cells, 745, 25, {0, 72, 48, 108}));
    EXPECT_TRUE(hasSpriteAt(cells, 697, 61, {0, 468, 48, 504}));
    EXPECT_EQ(cells.size(), 2u);
    // The tab's right edge is cut at the screen's.
    ASSERT_TRUE(hasSpriteAt(spritesOf(list, HudOverlay::kColumnTabSheet), 793, 25, {0, 0, 7, 22}));
    moveMouse(760, 40);
    list = pass();
    ASSERT_EQ(textsOf(list, messageText(712)).size(), 1u);
    EXPECT_EQ(textsOf(list, messageText(712))[0].colour, 0x000000u);
    EXPECT_EQ(textsOf(list, messageText(712))[0].mainColour, 0x00FF00u);
    // The tab at (793, 25): a click hides the column and keeps the tab.
    const auto clickTab = [&] {
        // Hover, press and release each get a pass of their own, as they would fall in separate
        // frames of play.
        moveMouse(797, 35);
        pass();
        message(kLeftDown, 1, 797, 35);
        pass();
        message(kLeftUp, 0, 797, 35);
        return pass();
    };
    list = clickTab();
    EXPECT_EQ(hud->effectColumnShown(), 0);
    // A fresh pass is taken, so that the check sees the state after the release has been handled.
    list = pass();
    EXPECT_TRUE(spritesOf(list, HudOverlay::kColumnSheet).empty());
    EXPECT_EQ(spritesOf(list, HudOverlay::kColumnTabSheet).size(), 1u);
    clickTab();
    EXPECT_EQ(hud->effectColumnShown(), 1);
    EXPECT_EQ(spritesOf(pass(), HudOverlay::kColumnSheet).size(), 2u);
}

// The record still holds its values, so only the null binding can empty the screen. Unlike a
// column hidden by a click, this takes the tab away too.
TEST_F(SpecialEffectTest, UnboundRecordShowsNothing) {
    records.setSpecialEffectIcon(1, 0, 60);
    records.setSpecialEffectColumn(0, 1, 1);
    mi.bindSpecialEffectRecord(nullptr);
    const auto list = pass();
    EXPECT_TRUE(spritesOf(list, HudOverlay::kSpecialEffectSheet).empty());
    EXPECT_TRUE(spritesOf(list, HudOverlay::kColumnSheet).empty());
    EXPECT_TRUE(spritesOf(list, HudOverlay::kColumnTabSheet).empty());
}

// ---- Quick icons -----------------------------------------------------------------------------

class QuickIconTest : public HudTest {
protected:
    static constexpr int kX = 746;  // centre of quick icon 1 (732, 440)
    static constexpr int kY = 454;
    // Frames run between the messages so that the overlay knows the hovered icon before the press
    // and has dealt with the press before the release.
    void rightClick() {
        moveMouse(kX, kY);
        frames(1);
        message(kRightDown, 2, kX, kY);
        frames(1);
        message(kRightUp, 0, kX, kY);
        frames(1);
    }
    std::int32_t leftPress() {
        moveMouse(kX, kY);
        frames(1);
        message(kLeftDown, 1, kX, kY);
        // Kept at once, because the release sent below gives a result of its own.
        const std::int32_t taken = lastResult;
        frames(1);
        message(kLeftUp, 0, kX, kY);
        frames(1);
        return taken;
    }
};

// The raw value is in milliseconds and the limit is strict: 180000 is exactly three minutes and
// does not blink, 179999 does. The two counts must add up to 80, as a pass draws one of the two
// frames and never neither.
TEST_F(QuickIconTest, FrameBlinksInTheLastThreeMinutesOnly) {
    const platform::Rect normal{232, 0, 261, 29}, blink{261, 0, 290, 29};
    const struct {
        std::uint32_t raw;
        bool blinks;
    } cases[] = {{120000, true}, {180000, false}, {0, true}, {179999, true}};
    for (const auto& c : cases) {
        extended().setQuickIcon(1, 1, 12, c.raw);
        int normals = 0, blinks = 0;
        for (int i = 0; i < 80; ++i) {
            const auto frames = spritesOf(pass(), HudOverlay::kIconSheet);
            normals += hasSpriteAt(frames, 732, 440, normal) ? 1 : 0;
            blinks += hasSpriteAt(frames, 732, 440, blink) ? 1 : 0;
        }
        EXPECT_EQ(normals + blinks, 80);
        EXPECT_EQ(blinks > 20, c.blinks) << c.raw;
        EXPECT_GT(normals, 20);
    }
}

// Entry kind 1 takes its item from the effect kind, where 73 and 255 have none and draw no icon.
// For the other entry kinds only the presence of an icon is checked, not which item it shows.
// Descriptions are counted from 0 and items from 1, hence the - 1.
TEST_F(QuickIconTest, IconsComeFromTheEntryAndEffectKinds) {
    const struct {
        std::uint8_t entryKind, effectKind;
        int item;
    } cases[] = {{1, 12, effectItemId(12)}, {4, 12, 3384}, {5, 0, 3385}, {6, 72, 3383},
                 {3, 72, 3579}, {1, 73, 0}, {1, 255, 0}};
    for (const auto& c : cases) {
        extended().setQuickIcon(1, c.entryKind, c.effectKind, 600000);
        moveMouse(kX, kY);
        const auto list = pass();
        int icons = 0;
        for (const DrawEntry& e : spritesOf(list, 7)) icons += e.x == 732 && e.y == 440 ? 1 : 0;
        EXPECT_EQ(icons, c.item != 0 ? 1 : 0) << int(c.entryKind) << " " << int(c.effectKind);
        if (c.item != 0 && c.entryKind == 1) {
            EXPECT_EQ(textsOf(list, itemDescription(c.item - 1)).size(), 1u);
        }
    }
}

// Kind 2 holds an end time in decimal digits: 111051723 is year 111 after 1900, month 05, day 17,
// hour 23. The others hold milliseconds, shown as whole minutes plus one: 58 gives 59, 60 gives 61
// as 1 hour 1 minute, and 119 gives 120, which takes the text with hours alone. Entry kind 7 has
// its own name for effect 2 but uses the item's for effect 3.
TEST_F(QuickIconTest, TooltipLines) {
    const struct {
        std::uint8_t entryKind, effectKind;
        std::uint32_t raw;
        std::string time, name;
    } cases[] = {
        {2, 0, 111051723, "Until 2011-05-17 23:00", itemDescription(259 - 1)},
        {1, 5, 58 * 60000, format(266, {59}), itemDescription(effectItemId(5) - 1)},
        {1, 6, 60 * 60000, format(706, {1, 1}), itemDescription(effectItemId(6) - 1)},
        {1, 9, 119 * 60000, format(1032, {2}), itemDescription(effectItemId(9) - 1)},
        {3, 35, 0, format(266, {1}), messageText(1219)},
        {8, 36, 0, format(266, {1}), messageText(1220)},
        {6, 7, 0, format(266, {1}), messageText(1222)},
        {5, 7, 0, format(266, {1}), messageText(1223)},
        {7, 2, 0, format(266, {1}), messageText(1246)},
        {7, 3, 0, format(266, {1}), itemDescription(effectItemId(3) - 1)},
    };
    moveMouse(kX, kY);
    for (const auto& c : cases) {
        extended().setQuickIcon(1, c.entryKind, c.effectKind, c.raw);
        const auto list = pass();
        const auto time = textsOf(list, c.time);
        const auto name = textsOf(list, c.name);
        ASSERT_EQ(time.size(), 1u) << c.time;
        ASSERT_EQ(name.size(), 1u) << c.name;
        EXPECT_EQ(time[0].y, 440 - 14);
        EXPECT_EQ(name[0].y, 440 - 26);
        // Both lines share one x, set by the longer. At 22 letters w is 66, and 747 + 66 passes
        // the screen's 800, so x becomes 795 - 66 = 729.
        const int longest = static_cast<int>(std::max(c.time.size(), c.name.size()));
        const int w = 6 * (longest / 2);
        EXPECT_EQ(time[0].x, 747 + w > 800 ? 795 - w : 747);
        EXPECT_EQ(name[0].x, time[0].x);
    }
}

TEST_F(QuickIconTest, RightReleaseUsesTheIconOnceUnlessAWindowTookThePress) {
    extended().setQuickIcon(1, 1, 12, 600000);
    rightClick();
    EXPECT_EQ(callsOf({"hostUseQuickIconType"}), std::vector<std::string>{"hostUseQuickIconType 12"});
    // Quick icon 3 (732, 380) lies under the options window docked at (543, 43), in a part of it
    // without controls: the window takes the press, so the icon is blocked.
    recorder.clear();
    manager->findWindow(windowid::kOptionsWindow)->setShown(WindowBase::kOpen, 0);
    // Lets the window finish sliding in, so that it covers the icon when the press comes.
    frames(30);
    extended().setQuickIcon(3, 1, 31, 600000);
    moveMouse(kX, 394);
    frames(1);
    message(kRightDown, 2, kX, 394);
    EXPECT_EQ(lastResult, 1);
    // The block is set at the press and has to last until the release, which is where this kind
    // would act.
    EXPECT_EQ(hud->quickIconBlocked(), 1);
    frames(1);
    message(kRightUp, 0, kX, 394);
    frames(2);
    EXPECT_TRUE(callsOf({"hostUseQuickIconType"}).empty());
}

// Quick icon 0 (732, 470) sits over the main menu bar's see-through top band: the shown bar
// leaves the press to it.
TEST_F(QuickIconTest, QuickIconOverTheMainBarsOpenBandIsUsed) {
    // Gives the main bar time to reach its place; before that the icon might not be under it at
    // all.
    frames(30);
    extended().setQuickIcon(0, 1, 12, 600000);
    moveMouse(kX, 484);
    frames(1);
    message(kRightDown, 2, kX, 484);
    EXPECT_EQ(hud->quickIconBlocked(), 0);
    frames(1);
    message(kRightUp, 0, kX, 484);
    frames(2);
    EXPECT_EQ(callsOf({"hostUseQuickIconType"}), std::vector<std::string>{"hostUseQuickIconType 12"});
}

// The recorder is not cleared between the clicks, so 2 means that the right click added exactly
// one request and did not act again at its release.
TEST_F(QuickIconTest, KindThirtySevenActsOnThePressAndTakesIt) {
    extended().setQuickIcon(1, 1, 37, 600000);
    EXPECT_EQ(leftPress(), 1);
    EXPECT_EQ(callsOf({"hostRequest"}), std::vector<std::string>{"hostRequest 3 0 0 0 0"});
    rightClick();
    EXPECT_EQ(callsOf({"hostRequest"}).size(), 2u);
    EXPECT_TRUE(callsOf({"hostUseQuickIconType", "hostQuickIconType9"}).empty());
}

// The callback's number tells the buttons apart: 1 for the left press, 0 for the right click.
TEST_F(QuickIconTest, KindNineOnTheLeftPressAndTheRightRelease) {
    extended().setQuickIcon(1, 1, 9, 600000);
    EXPECT_EQ(leftPress(), 1);
    EXPECT_EQ(callsOf({"hostQuickIconType9"}), std::vector<std::string>{"hostQuickIconType9 1"});
    recorder.clear();
    rightClick();
    EXPECT_EQ(callsOf({"hostQuickIconType9"}), std::vector<std::string>{"hostQuickIconType9 0"});
}

// A result of 0 leaves the press to whatever lies below. Entry kind 0 marks an empty place, and it
// wins over effect kind 37, which would otherwise act on the press.
TEST_F(QuickIconTest, KindTenIsNotTakenAndEmptyEntriesTakeNothing) {
    extended().setQuickIcon(1, 1, 10, 600000);
    EXPECT_EQ(leftPress(), 0);
    extended().setQuickIcon(1, 0, 37, 600000);
    EXPECT_EQ(leftPress(), 0);
    rightClick();
    EXPECT_TRUE(recorder.calls().empty() || callsOf({"hostRequest", "hostUseQuickIconType"}).empty());
    // Asks the press rule directly, with no icon set up: of these effect kinds 26 and 30 act on
    // the press, 27 and 33 do not.
    EXPECT_EQ(HudOverlay::quickIconPressAction(26, 0), 1);
    EXPECT_EQ(HudOverlay::quickIconPressAction(27, 0), 0);
    EXPECT_EQ(HudOverlay::quickIconPressAction(30, 0), 1);
    EXPECT_EQ(HudOverlay::quickIconPressAction(33, 0), 0);
}

// ---- Bonus icon ------------------------------------------------------------------------------

TEST_F(HudTest, BonusIconShowsItsLevelOrPercent) {
    const struct {
        std::uint8_t code;
        std::string line;
    } cases[] = {{3, format(607, {3})}, {20, "HP:+20"}, {11, ""}};
    moveMouse(84, 484);
    for (const auto& c : cases) {
        extended().setBonusCode(c.code);
        const auto list = pass();
        EXPECT_TRUE(hasSpriteAt(spritesOf(list, HudOverlay::kIconSheet), 70, 470, {232, 0, 261, 29}));
        const std::string d = itemDescription(3106 - 1);
        const auto desc = textsOf(list, d);
        ASSERT_EQ(desc.size(), 1u);
        EXPECT_EQ(desc[0].x, 6 * static_cast<int>(d.size() / 2) + 5);
        EXPECT_EQ(desc[0].y, 444);
        if (!c.line.empty()) {
            ASSERT_EQ(textsOf(list, c.line).size(), 1u) << c.line;
            EXPECT_EQ(textsOf(list, c.line)[0].y, 456);
        }
    }
    extended().setBonusCode(0);
    EXPECT_FALSE(hasSpriteAt(spritesOf(pass(), HudOverlay::kIconSheet), 70, 470, {232, 0, 261, 29}));
}

// ---- Notice icons ----------------------------------------------------------------------------

class NoticeIconTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        event = mi.windows().timedEventWindow;
        guide = mi.windows().guideBookWindow;
        ASSERT_NE(event, nullptr);
        ASSERT_NE(guide, nullptr);
    }
    void click(int x, int y) {
        moveMouse(x, y);
        frames(1);
        message(kLeftDown, 1, x, y);
        // The answer to the press alone is kept, before the release replaces it.
        pressTaken = lastResult;
        frames(1);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    bool eventOpen() const { return event->openState() == WindowBase::kOpen; }
    TimedEventWindow* event = nullptr;
    GuideBookWindow* guide = nullptr;
    std::int32_t pressTaken = 0;
};

// 45 seconds is already within the last 60, so the first pass opens the window, moves the state
// from 1 to 2 and never shows the notice.
TEST_F(NoticeIconTest, EventWithLittleTimeLeftOpensAtOnce) {
    event->setCountdownState(1);
    event->setSecondsLeft(45);
    const auto list = pass();
    EXPECT_TRUE(eventOpen());
    EXPECT_EQ(event->countdownState(), 2);
    EXPECT_EQ(hud->eventNoticeShown(), 0);
    EXPECT_TRUE(spritesOf(list, HudOverlay::kNoticeSheet).empty());
}

// The seconds change only when the test sets them, so 90 holds through all 80 passes. The limit
// includes 60: 61 keeps the notice, 60 opens the window. The mouse then rests where it was, yet no
// longer counts as over the overlay.
TEST_F(NoticeIconTest, EventNoticeBlinksUntilSixtySecondsRemain) {
    event->setCountdownState(1);
    event->setSecondsLeft(90);
    int bright = 0, dim = 0;
    for (int i = 0; i < 80; ++i) {
        const auto icons = spritesOf(pass(), HudOverlay::kNoticeSheet);
        bright += hasSpriteAt(icons, 59, 475, {0, 39, 45, 83}) ? 1 : 0;
        dim += hasSpriteAt(icons, 59, 475, {45, 39, 90, 83}) ? 1 : 0;
    }
    EXPECT_EQ(bright + dim, 80);
    EXPECT_GT(bright, 20);
    EXPECT_GT(dim, 20);
    EXPECT_FALSE(eventOpen());
    moveMouse(80, 494);
    EXPECT_EQ(hud->isMouseOverOverlay(), 1);
    event->setSecondsLeft(61);
    pass();
    EXPECT_FALSE(eventOpen());
    event->setSecondsLeft(60);
    pass();
    EXPECT_TRUE(eventOpen());
    EXPECT_EQ(hud->isMouseOverOverlay(), 0);
}

TEST_F(NoticeIconTest, ClickingTheEventNoticeOpensTheWindowAndFreesTheArea) {
    event->setCountdownState(1);
    // Far above 60, so that only the click can be what opens the window.
    event->setSecondsLeft(300);
    // The notice has to be shown by a frame before it can be clicked.
    frames(1);
    click(80, 494);
    EXPECT_EQ(pressTaken, 1);
    EXPECT_TRUE(eventOpen());
    EXPECT_EQ(event->countdownState(), 2);
    frames(1);
    EXPECT_EQ(hud->eventNoticeShown(), 0);
    EXPECT_EQ(hud->isMouseOverOverlay(), 0);
}

// Flag 0x20000 shows the page notice, and the first notice value is the page the guide opens on.
// The host is told 0 for this notice and 1 for the one under 0x40000.
TEST_F(NoticeIconTest, PageNoticeOpensTheGuideOnItsPage) {
    extended().setFlags(0x20000);
    extended().setGuideNotice(5, 0);
    frames(1);
    EXPECT_EQ(guide->openState(), WindowBase::kClosed);
    click(30, 494);
    EXPECT_EQ(pressTaken, 1);
    EXPECT_EQ(guide->openState(), WindowBase::kOpen);
    EXPECT_EQ(guide->currentPage(), 5);
    EXPECT_EQ(callsOf({"hostGuideNoticeOpened"}), std::vector<std::string>{"hostGuideNoticeOpened 0"});
}

// The click reports to the host but does not clear the flag, so the icon's life depends on the
// host's record alone.
TEST_F(NoticeIconTest, NoticesOpenTheGuideEvenWithNothingToShow) {
    extended().setFlags(0x40000);
    extended().setGuideNotice(0, 250);
    frames(1);
    const auto icons = spritesOf(pass(), HudOverlay::kNoticeSheet);
    EXPECT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].x, 58);
    click(75, 494);
    EXPECT_EQ(guide->openState(), WindowBase::kOpen);
    EXPECT_EQ(callsOf({"hostGuideNoticeOpened"}), std::vector<std::string>{"hostGuideNoticeOpened 1"});
    // The host clears the bit; until then the icon stays.
    EXPECT_EQ(spritesOf(pass(), HudOverlay::kNoticeSheet).size(), 1u);
    extended().setFlags(0);
    EXPECT_TRUE(spritesOf(pass(), HudOverlay::kNoticeSheet).empty());
    moveMouse(75, 494);
    EXPECT_EQ(hud->isMouseOverOverlay(), 0);
}

// The area is 10 < x < 53 and 475 < y < 513, with the edges themselves outside. One pass sets it
// up; after that, moving the mouse is enough to change the answer.
TEST_F(NoticeIconTest, NoticeAreaBoundsAreStrict) {
    extended().setFlags(0x20000);
    pass();
    const struct {
        int x, y, over;
    } cases[] = {{11, 476, 1}, {10, 476, 0}, {52, 476, 1}, {53, 476, 0}, {30, 475, 0}, {30, 512, 1}, {30, 513, 0}};
    for (const auto& c : cases) {
        moveMouse(c.x, c.y);
        EXPECT_EQ(hud->isMouseOverOverlay(), c.over) << c.x << " " << c.y;
    }
}

}  // namespace
}  // namespace tolvaren::test
