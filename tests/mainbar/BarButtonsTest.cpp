// The bar's buttons, popups, shortcuts and tooltips: mouse and keys in, windows, module values,
// host calls and the draw list out.
#include "tests/mainbar/MainBarTestSupport.h"

#include <cstdio>
#include <set>

#include "hud/KindNameTexts.h"
#include "hud/WorldZones.h"
#include "npc/GuideBookWindow.h"
#include "chat/ChatLog.h"
#include "chat/ChatNameList.h"
#include "bridge/FitTooltipX.h"

namespace tolvaren::test {
namespace {

using Bar = MainBarTest;

TEST(BarButtonRecords, FortyFourDistinctRecordsWhoseTogglesReset) {
    BarButtons& b = barButtons();
    // The set drops repeats, so a size of 44 means 44 different records. A missing record would
    // show up as a null entry, which the second check rules out.
    const std::set<Button*> distinct(b.all().begin(), b.all().end());
    EXPECT_EQ(distinct.size(), 44u);
    EXPECT_EQ(distinct.count(nullptr), 0u);
    // Setting the toggles first proves that the zeros below come from the reset and not from the
    // initial state.
    for (Button* button : b.all()) button->toggled = 1;
    b.resetBarToggles();
    for (Button* button : b.all()) EXPECT_EQ(button->toggled, 0);
}

TEST(KindNames, EightNamesAndNoneOutside) {
    // The ids do not simply rise with the kind: 2 gives 260 and 3 gives 259, so a formula such as
    // 257 + kind would swap these two names. Kinds 0, 9 and -1 lie outside the range and give 0.
    const unsigned expected[] = {0, 258, 260, 259, 261, 262, 263, 264, 265, 0};
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(kindNameText(i), expected[i]) << i;
    EXPECT_EQ(kindNameText(-1), 0u);
}

TEST_F(Bar, WindowButtonsOpenTheirWindows) {
    struct Case {
        Button BarButtons::*button;
        std::uint32_t id;
    };
    const Case cases[] = {
        {&BarButtons::guideTopicButton, windowid::kGuideTopicMenu},
        {&BarButtons::optionsButton, windowid::kOptionsWindow},
        {&BarButtons::questButton, windowid::kQuestWindow},
        {&BarButtons::masteryButton, windowid::kMasteryWindow},
        {&BarButtons::inventoryButton, windowid::kInventoryWindow},
        {&BarButtons::characterButton, windowid::kCharacterWindow},
        {&BarButtons::skillTreeButton, windowid::kSkillTreeWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        recorder.clear();
        // The case holds a pointer to a member of BarButtons, so the button is looked up in the
        // current record at the time of the click. The first click opens the window and the second
        // closes it.
        click(buttons().*c.button);
        EXPECT_TRUE(isOpen(c.id));
        EXPECT_EQ(sounds().back(), call("hostPlaySound", {2, 5}));
        // The window must finish sliding in before the next click. A fresh front request can
        // disable the bar, as the next test shows with the inventory.
        settle();
        click(buttons().*c.button);
        EXPECT_FALSE(isOpen(c.id));
        settle();
    }
    // The book opens only on a page the guide book can load; the sound plays either way.
    auto* book = static_cast<GuideBookWindow*>(window(windowid::kGuideBookWindow));
    ASSERT_NE(book, nullptr);
    // The book itself is asked first whether the page loads, so the check below holds whether or
    // not the page is available.
    const bool loads = book->loadGuide(0, 70) != 0;
    recorder.clear();
    click(buttons().guideBookButton);
    EXPECT_EQ(isOpen(windowid::kGuideBookWindow), loads);
    EXPECT_EQ(sounds().back(), call("hostPlaySound", {2, 5}));
}

TEST_F(Bar, AFreshFrontRequestDisablesTheBarUntilTheNextPress) {
    const Point character = centreOf(buttons().characterButton);
    // The press began before the inventory opened; its release comes while the inventory
    // holds the front request.
    press(character);
    // Opening the window between the press and the release is the point of the test: the press was
    // made on an enabled bar, yet the release must not open the character window.
    manager->toggleWindow(windowid::kInventoryWindow);
    frames(1);
    EXPECT_EQ(bar->buttonsEnabled(), 0);
    release(character);
    frames(2);
    EXPECT_FALSE(isOpen(windowid::kCharacterWindow));

    // The gauge tips are disabled like the buttons.
    moveTo(centreOf(buttons().gaugeTipA));
    // Text 122 is the tip of gauge A, which the Tooltips test finds at this gauge when the bar is
    // enabled.
    EXPECT_TRUE(textsOf(pass(), text(122)).empty());

    // Once the inventory has slid in, the next press outside it clears its request, and works
    // on the bar itself.
    settle();
    click(character);
    EXPECT_TRUE(isOpen(windowid::kCharacterWindow));
}

TEST_F(Bar, ChannelButtonCyclesThroughTheFiveChannels) {
    const std::uint16_t start = moduleValues().chatChannel;
    for (int i = 1; i <= 5; ++i) {
        recorder.clear();
        click(buttons().channelButton);
        const std::uint16_t channel = moduleValues().chatChannel;
        // The channel runs from 0 to 4 and wraps. From a start of 3 the clicks give 4, 0, 1, 2 and
        // 3, so the fifth is back at the start.
        EXPECT_EQ(channel, (start + i) % 5);
        EXPECT_EQ(sounds(), std::vector<std::string>{call("hostPlaySound", {2, 7})});
        moveTo({300, 300});
        const std::vector<DrawEntry> cells = spritesOf(pass(), 39);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.back().x, 5);
        EXPECT_EQ(cells.back().y, kBarY + 93);
        // The cells are 17 pixels wide and lie side by side in channel order: channel 2 is cut
        // from 34 to 51.
        EXPECT_EQ(cells.back().sourceRect.left, 17 * channel);
        EXPECT_EQ(cells.back().sourceRect.right, 17 * channel + 17);
    }
    EXPECT_EQ(moduleValues().chatChannel, start);
}

TEST_F(Bar, CompactSwitchSlidesTheBarOut) {
    ASSERT_EQ(moduleValues().pendingCompactBar, 0);
    click(buttons().compactSwitchButton);
    EXPECT_EQ(moduleValues().pendingCompactBar, 1);
    EXPECT_EQ(buttons().compactSwitchButton.toggled, 1);
    // The bar is still on its way out here: sliding with opening at 0 means it is closing. It
    // counts as closed and invisible only once settle has let the slide finish.
    EXPECT_EQ(bar->sliding(), 1);
    EXPECT_EQ(bar->opening(), 0);
    settle();
    EXPECT_EQ(bar->visible(), 0);
    EXPECT_EQ(bar->openState(), WindowBase::kClosed);
}

TEST_F(Bar, CtrlUFirstClearsTheSwitchThenSwaps) {
    // As after coming back from the compact bar.
    buttons().compactSwitchButton.toggled = 1;
    // With the toggle already set, the first Ctrl+U only clears it: no compact bar is requested
    // and the bar stays open. Only the second one sets the toggle again and makes the swap.
    ctrl('U');
    EXPECT_EQ(buttons().compactSwitchButton.toggled, 0);
    EXPECT_EQ(moduleValues().pendingCompactBar, 0);
    EXPECT_EQ(bar->openState(), WindowBase::kOpen);
    EXPECT_EQ(sounds(), std::vector<std::string>{call("hostPlaySound", {2, 7})});

    ctrl('U');
    EXPECT_EQ(buttons().compactSwitchButton.toggled, 1);
    EXPECT_EQ(moduleValues().pendingCompactBar, 1);
    EXPECT_FALSE(isOpen(windowid::kMainMenuBar));
}

TEST_F(Bar, OptionShortcutsAndButtonsWriteTheFlagByteAndTheSavedOptions) {
    ChatNameList* names = bar->chatNameList();
    ASSERT_NE(names, nullptr);
    player().setFlags(0);
    names->savedOptions = 0;
    // Each shortcut flips one bit of the flag byte and keeps the others: R is bit 0, F is bit 1
    // and X is bit 4, so the byte grows from 0x01 to 0x03 to 0x13.
    ctrl('R');
    EXPECT_EQ(player().flags(), 0x01);
    ctrl('F');
    EXPECT_EQ(player().flags(), 0x03);
    ctrl('X');
    EXPECT_EQ(player().flags(), 0x13);
    EXPECT_EQ(names->savedOptions, 0x03);  // bit 4 is not a saved option
    // The buttons flip the same bits as the shortcuts. Clearing bit 0 turns 0x13 into 0x12, and
    // the saved options follow from 0x03 to 0x02.
    click(buttons().optionBit0Button);
    EXPECT_EQ(player().flags(), 0x12);
    EXPECT_EQ(names->savedOptions, 0x02);
    click(buttons().optionBit4Button);
    EXPECT_EQ(player().flags(), 0x02);

    recorder.clear();
    ctrl('S');
    click(buttons().hostActionButton);
    // One call comes from the shortcut and one from the button, so both lead to the same host
    // action.
    EXPECT_EQ(callsOf({"hostMainBarAction"}).size(), 2u);

    settle();
    ctrl('T');
    // This toggle reads the other way round from what one might expect: 1 goes with a closed
    // status strip.
    EXPECT_EQ(buttons().statusStripButton.toggled, 1);
    EXPECT_FALSE(isOpen(windowid::kTopStatusBar));
}

TEST_F(Bar, SavedOptionsSetTheToggles) {
    host.setAccountName("mainbartoggles");
    // The module is started again under an account name of its own, so the saved options go to a
    // separate file, which is removed below.
    mi.shutdown(0);
    ASSERT_EQ(mi.init(&host), 0);
    // The restart makes the earlier bar pointer unusable for this test, so the bar and its name
    // list are fetched again from the new windows.
    bar = mi.windows().mainMenuBar;
    ChatNameList* names = bar->chatNameList();
    // Saved once the first refresh has read the file; the second refresh reads it back.
    refresh();
    names->savedOptions = 0x02;
    ASSERT_TRUE(names->saveNameList());
    refresh();
    std::remove("qe/mainbartoggles.tqd");
    EXPECT_EQ(buttons().optionBit0Button.toggled, 0);
    EXPECT_EQ(buttons().optionBit1Button.toggled, 1);

    bar->setOptionToggle1(1);
    // The argument is not a plain zero or nonzero test: 2 switches the toggle off, although it was
    // on before the call.
    bar->setOptionToggle2(2);
    bar->setNameListToggle(1);
    EXPECT_EQ(buttons().optionBit0Button.toggled, 1);
    EXPECT_EQ(buttons().optionBit1Button.toggled, 0);
    EXPECT_EQ(buttons().nameListCheck.toggled, 1);
}

TEST_F(Bar, ActionPopupEntries) {
    struct Case {
        const char* name;
        std::uint16_t level;
        std::uint16_t classCode;
        std::uint8_t mainSkill, secondSkill, cross;
        std::vector<std::uint8_t> modes;
        platform::Rect firstCell;
        unsigned firstTip;
    };
    // Level 50 brings mode 9, and class 103 with a second skill level brings mode 11 even at level
    // 49. The first cell does not follow from the mode alone: mode 9 is cut from column 0 in the
    // second case and from column 29 in the last.
    const Case cases[] = {
        {"level 49", 49, 101, 0, 0, 0, {}, {}, 0},
        {"level 50", 50, 101, 0, 0, 0, {9}, {0, 29, 29, 58}, 277},
        {"paired class", 49, 103, 0, 1, 0, {11}, {0, 0, 29, 29}, kindNameText(1)},
        {"all four", 60, 102, 1, 1, 3, {9, 10, 11, 12}, {29, 29, 58, 58}, 277},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().setLevel(c.level);
        player().setClassCode(c.classCode);
        extended().setMainSkillLevel(c.mainSkill);
        extended().setSecondSkillLevel(c.secondSkill);
        extended().setCrossClassKind(c.cross);
        // Set directly, because choosing an entry at the end of a case closes the popup again.
        buttons().actionPopupButton.toggled = 1;
        // With the mouse on the first slot, the same pass draws both the cells and the tip of the
        // first entry.
        moveTo(centreOf(buttons().actionModeButtons[0]));
        const std::vector<DrawEntry> list = pass();
        const std::vector<DrawEntry> cells = spritesOf(list, 83);
        ASSERT_EQ(cells.size(), c.modes.size());
        if (c.modes.empty()) continue;
        EXPECT_EQ(cells[0].x, 275);
        EXPECT_EQ(cells[0].y, kBarY + 71);
        EXPECT_EQ(cells[0].sourceRect.left, c.firstCell.left);
        EXPECT_EQ(cells[0].sourceRect.top, c.firstCell.top);
        EXPECT_EQ(cells[0].sourceRect.right, c.firstCell.right);
        EXPECT_EQ(cells[0].sourceRect.bottom, c.firstCell.bottom);
        const std::vector<DrawEntry> tips = textsOf(list, text(c.firstTip));
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].x, 275 + 15);
        EXPECT_EQ(tips[0].y, kBarY + 71 - 10);

        for (std::size_t i = 1; i < c.modes.size(); ++i) {
            // Entries are packed from the left in steps of 29 pixels, with no holes for modes that
            // are not offered; the fourth stands at 275 + 87 = 362.
            EXPECT_EQ(cells[i].x, 275 + 29 * static_cast<int>(i));
        }
        // Choosing the last entry sets its mode and closes the popup.
        recorder.clear();
        // The buttons belong to slots, not to modes. For the paired class, slot 0 is the only one
        // filled, and clicking it must set mode 11.
        click(buttons().actionModeButtons[c.modes.size() - 1]);
        EXPECT_EQ(player().actionMode(), c.modes.back());
        EXPECT_EQ(callsOf({"hostSetActionMode"}),
                  std::vector<std::string>{call("hostSetActionMode", {c.modes.back()})});
        EXPECT_EQ(buttons().actionPopupButton.toggled, 0);
    }
}

TEST_F(Bar, ActionPopupButtonClearsTheModeWhenItClosesButCtrlVDoesNot) {
    player().setActionMode(9);
    // The shortcut opens and closes the popup without touching the mode, so 9 survives both
    // presses and the host hears nothing.
    ctrl('V');
    EXPECT_EQ(buttons().actionPopupButton.toggled, 1);
    ctrl('V');
    EXPECT_EQ(buttons().actionPopupButton.toggled, 0);
    EXPECT_EQ(player().actionMode(), 9);
    EXPECT_TRUE(callsOf({"hostSetActionMode"}).empty());

    click(buttons().actionPopupButton);
    EXPECT_EQ(player().actionMode(), 9);
    // The first click only opened the popup. This one closes it without a choice, which sets the
    // mode to 0 and tells the host so.
    click(buttons().actionPopupButton);
    EXPECT_EQ(player().actionMode(), 0);
    EXPECT_EQ(callsOf({"hostSetActionMode"}), std::vector<std::string>{call("hostSetActionMode", {0})});
}

// A world point of the zone, below or from z 64000.
Point pointIn(std::int32_t zone, bool high) {
    // Walks a grid of 250 units, row by row, and returns the first point in the zone. The low half
    // covers z from 0 to 63750 and the high half from 64000 to 139750. If no grid point lies in
    // the zone, the result is -1, -1, which the caller must check.
    for (std::int32_t z = high ? 64000 : 0; z < (high ? 140000 : 64000); z += 250) {
        for (std::int32_t x = 0; x < 140000; x += 250) {
            if (zoneAt(x, z) == zone) return {x, z};
        }
    }
    return {-1, -1};
}

TEST_F(Bar, AreaMapRule) {
    struct Case {
        const char* name;
        std::int32_t zone;
        bool high;
        int bagItem;
        bool opens;
    };
    // Zone 1 opens without an item, while zones 8, 12 and the high part of 2 need their own map in
    // the bag. Zone 6 stays shut even with the map that works for zone 12, and in the high part of
    // zone 2 item 842 does not stand in for 533.
    const Case cases[] = {
        {"zone 1", 1, false, 0, true},
        {"zone 12 without its map", 12, false, 0, false},
        {"zone 12 with its map", 12, false, 2892, true},
        {"zone 8 with its map", 8, false, 2872, true},
        {"zone 6 has no rule", 6, false, 2892, false},
        {"zone 2 high with its map", 2, true, 533, true},
        {"zone 2 high with another map", 2, true, 842, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point at = pointIn(c.zone, c.high);
        ASSERT_GE(at.first, 0);
        player().setWorldX(at.first);
        player().setWorldZ(at.second);
        // Using the same slot in each case overwrites the previous map, so it cannot open the next
        // zone.
        player().setItemAt(40, static_cast<std::uint16_t>(c.bagItem), 0, 1);
        recorder.clear();
        click(buttons().mapButton);
        EXPECT_EQ(isOpen(windowid::kAreaMapWindow), c.opens);
        EXPECT_EQ(sounds().back(), call("hostPlaySound", {2, 5}));
        settle();
        // An opened map is closed again so that the next case starts from a closed window;
        // otherwise its click could close the map instead of opening it.
        if (isOpen(windowid::kAreaMapWindow)) manager->toggleWindow(windowid::kAreaMapWindow);
        settle();
    }
}

TEST_F(Bar, GuildRule) {
    struct Case {
        std::uint8_t role;
        std::uint32_t window;
    };
    const Case cases[] = {{1, windowid::kGuildLeaderWindow}, {2, windowid::kGuildMemberWindow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        player().setGuildRole(c.role);
        // The dialogue is opened first and given 25 frames, so that the guild button has an open
        // window to close.
        manager->toggleWindow(windowid::kNpcDialogWindow);
        frames(25);
        ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
        recorder.clear();
        click(buttons().guildButton);
        EXPECT_TRUE(isOpen(c.window));
        // The dialogue shows no guild page, so it closes in both cases.
        EXPECT_FALSE(isOpen(windowid::kNpcDialogWindow));
        // Closing must also give up the front request, not just hide the dialogue.
        EXPECT_EQ(window(windowid::kNpcDialogWindow)->frontRequest(), 0);
        // Only the first sound is checked, as the changes to the two windows may add others after
        // it.
        EXPECT_EQ(sounds().front(), call("hostPlaySound", {2, 5}));
        settle();
        click(buttons().guildButton);
        EXPECT_FALSE(isOpen(c.window));
        settle();
    }
}

TEST_F(Bar, ChatPopupChecks) {
    ChatLog* log = bar->chatLog();
    ASSERT_NE(log, nullptr);

    click(buttons().chatPopupButton);
    // The panel is checked one frame after the click on the button that opens it.
    frames(1);
    EXPECT_EQ(buttons().chatPopupPanel.toggled, 1);
    moveTo({560, kBarY + 20});
    EXPECT_EQ(bar->isMouseOverBarButton(), 1);
    recorder.clear();
    click(buttons().nameListCheck);
    EXPECT_TRUE(isOpen(windowid::kChatNameListWindow));
    EXPECT_EQ(window(windowid::kChatNameListWindow)->frontRequest(), 1);
    EXPECT_EQ(buttons().chatPopupButton.toggled, 0);
    EXPECT_EQ(sounds().back(), call("hostPlaySound", {2, 6}));
    // The mouse is still where it clicked the check, but the popup has closed, so that place no
    // longer counts as part of the bar.
    EXPECT_EQ(bar->isMouseOverBarButton(), 0);
    // The list window's own close clears the check.
    bar->setNameListToggle(0);
    EXPECT_EQ(buttons().nameListCheck.toggled, 0);

    // The check works as a switch: the first round stops the log and the second starts it again.
    const std::pair<int, std::int32_t> pauses[] = {{1, 0}, {2, 1}};
    for (const auto& [round, enabled] : pauses) {
        SCOPED_TRACE(round);
        // Using a check closes the popup, so it has to be opened again in each round.
        click(buttons().chatPopupButton);
        frames(1);
        click(buttons().chatPauseCheck);
        EXPECT_EQ(log->enabled, enabled);
        EXPECT_EQ(buttons().chatPopupButton.toggled, 0);
    }

    // Ctrl+W opens and closes the name list by the check.
    frames(25);
    ctrl('W');
    EXPECT_EQ(buttons().nameListCheck.toggled, 1);
    frames(25);
    ctrl('W');
    EXPECT_EQ(buttons().nameListCheck.toggled, 0);
    EXPECT_FALSE(isOpen(windowid::kChatNameListWindow));
}

TEST_F(Bar, ChatTabSwitchesTheChatLog) {
    ChatLog* log = bar->chatLog();
    ASSERT_NE(log, nullptr);
    // Cleared first so that the 1 below can only come from the tab click, which marks the log for
    // a change of view.
    log->dirty = 0;
    click(buttons().chatTabButton);
    EXPECT_EQ(log->mainTabShown, 0);
    EXPECT_EQ(log->dirty, 1);
    click(buttons().chatTabButton);
    EXPECT_EQ(log->mainTabShown, 1);
}

TEST_F(Bar, WebLinksOpenTheirPages) {
    const ModuleValues& v = moduleValues();
    // The order must match webLinks, since the index i picks the button, the address and the tip
    // text, 1207 to 1210.
    const std::string expected[] = {v.homePageAddress, v.shopPageAddress, v.mirrorPageAddress3,
                                    v.mirrorPageAddress4};
    for (int i = 0; i < BarButtons::kWebLinks; ++i) {
        SCOPED_TRACE(i);
        // Requests pile up across clicks; clearing them lets the check below prove that this click
        // made exactly one.
        soft::clearShellOpenRequests();
        recorder.clear();
        click(buttons().webLinks[i]);
        EXPECT_EQ(soft::shellOpenRequests(), std::vector<std::string>{expected[i]});
        // Unlike the window buttons, the links play no sound.
        EXPECT_TRUE(sounds().empty());
        moveTo(centreOf(buttons().webLinks[i]));
        const std::vector<DrawEntry> tips = textsOf(pass(), text(1207 + static_cast<unsigned>(i)));
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].x, buttons().webLinks[i].x + 9);
        EXPECT_EQ(tips[0].y, buttons().webLinks[i].y - 15);
    }
}

TEST_F(Bar, HelpButtonFollowsItsWindow) {
    click(buttons().helpButton);
    EXPECT_TRUE(isOpen(windowid::kHelpCommandWindow));
    EXPECT_EQ(buttons().helpButton.toggled, 1);
    settle();
    // The window is closed through the manager and not by the button, so the toggle can only clear
    // because the bar follows the state of the window.
    manager->toggleWindow(windowid::kHelpCommandWindow);
    frames(2);
    EXPECT_EQ(buttons().helpButton.toggled, 0);
}

TEST_F(Bar, Tooltips) {
    struct Case {
        const char* name;
        Point at;
        unsigned textId;
        std::int32_t x, y;
        platform::ColorRef colour;
    };
    // Most positions are written as the corner of the element plus an offset, such as 689 + 17 =
    // 706 for the map. The height above the element differs: gauge A uses 10 and gauge B uses 5.
    // The last two cases give plain screen positions.
    const Case cases[] = {
        {"map", {702, kBarY + 109}, 114, 689 + 17, kBarY + 96 - 10, 0xFFFFFF},
        {"guild", {758, kBarY + 76}, 118, 745 + 17, kBarY + 63 - 16, 0xFFFFFF},
        {"status strip", {125, kBarY + 32}, 319, 106 + 25, kBarY + 6 - 10, 0x00FFFF},
        {"gauge A", {99, kBarY + 72}, 122, 52 + 47, kBarY + 66 - 10, 0xFFFFFF},
        {"gauge B", {99, kBarY + 91}, 123, 52 + 47, kBarY + 85 - 5, 0xFFFFFF},
        {"gauge E", {217, kBarY + 85}, 127, 201 + 16, kBarY + 78 - 10, 0xFFFFFF},
        {"chat tab", {579, kBarY + 58}, 136, 567 + 12, kBarY + 46 - 10, 0xFFFFFF},
        {"action indicator", {785, 570}, 330, 795, 550, 0xFFFFFF},
        {"channel", {10, 570}, 1116, 3, 550, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moveTo(c.at);
        const std::vector<DrawEntry> tips = textsOf(pass(), text(c.textId));
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0].x, c.x);
        EXPECT_EQ(tips[0].y, c.y);
        EXPECT_EQ(tips[0].mainColour, c.colour);
    }
    // The switch's tooltip is kept inside the screen.
    moveTo(centreOf(buttons().compactSwitchButton));
    const std::vector<DrawEntry> tips = textsOf(pass(), text(320));
    ASSERT_EQ(tips.size(), 1u);
    // The expected place is worked out with the same fitting function, so this checks what goes
    // into it: a start at 655 + 16 = 671, a screen width of 800 and three pixels for each byte of
    // the text.
    EXPECT_EQ(tips[0].x, fitTooltipX(655 + 16, 800, static_cast<std::int32_t>(3 * text(320).size())));
}

}  // namespace
}  // namespace tolvaren::test
