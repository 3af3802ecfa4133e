// The guild-founding and rename pages through the host and the mouse: the name typed into the
// window's name field, submitted with Enter or OK, tested against the founding terms and the
// name rules, and the keyboard given back when the entry ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NpcDialogTestSupport.h"
#include "support/HostBag.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"

namespace tolvaren::test {
namespace {

// The order matters: with one stack per item from cell 15 on, item 376 is the sixth and lands in
// cell 20, the cell that the table of founding terms overwrites.
constexpr std::uint16_t kFounderItems[] = {164, 165, 373, 374, 375, 376, 377, 378, 379, 380, 381, 167, 371};

// Also the base of the unlock and rename fixtures. It opens no page itself, because tests set the
// character up before the page is shown.
class NameEntryTest : public NpcDialogFixture {
protected:
    // A character who meets every founding term.
    void founder() {
        // Level 45 and 500,000 money are the exact lower limits, so a test can break a term by
        // taking away one.
        player().setGuildRole(0);
        player().setLevel(45);
        player().setMoney(500000);
        HostBag bag(15, 64);
        // The assertion needs a function that returns void, and a failure leaves only this helper.
        for (std::uint16_t id : kFounderItems) ASSERT_TRUE(bag.add(id, 10)) << id;
        bag.writeTo([this](int slot, std::uint16_t id, std::int32_t amount) { player().setItemAt(slot, id, 0, amount); });
        refresh();
    }
    void startGuildEntry() {
        openPage(kGuildFoundingService);
        clickStandard(1);
        ASSERT_EQ(npc->pageState(), 1);
        // The field takes the keyboard in a frame drawn on the entry page, so this frame must pass
        // before anything is typed.
        frames(1);
    }
    // Holds all submissions since SetUp cleared the recorder. Opening a page again does not empty
    // it, so tests with several names compare the whole list.
    std::vector<std::string> submitted() const { return callsOf("hostSubmitGuildName"); }
    static std::string submittedCall(const std::string& name) { return "hostSubmitGuildName \"" + name + "\""; }
    int captureFlag() const { return inputState().inputFlag(NpcDialogWindow::kInputFlag); }
};

TEST_F(NameEntryTest, FoundingTermsByRoleLevelMoneyAndItemSums) {
    founder();
    EXPECT_EQ(NpcDialogWindow::meetsNameRequirements(), 1);
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The fields are
        // passed by value, yet setting them changes the character itself.
        void (*change)(host::CharacterFields);
        std::int32_t expected;
    } kCases[] = {
        {"guild leader", [](host::CharacterFields p) { p.setGuildRole(1); }, 0},
        {"member of another guild", [](host::CharacterFields p) { p.setGuildRole(2); }, 1},
        {"level 44", [](host::CharacterFields p) { p.setLevel(44); }, 0},
        {"499,999", [](host::CharacterFields p) { p.setMoney(499999); }, 0},
        {"nine of one item", [](host::CharacterFields p) { p.setItemAt(20, 376, 0, 9); }, 0},
        {"ten spread over cells",
         [](host::CharacterFields p) {
             // The amounts are summed over cells: 4 + 6 = 10. Cell 2 lies outside the 15 to 64
             // that founder() fills and still counts. The six stay there for later rounds, so a
             // case that needs item 376 to be short must come before this one.
             p.setItemAt(20, 376, 0, 4);
             p.setItemAt(2, 376, 0, 6);
         },
         1},
        {"a huge amount cannot wrap",
         [](host::CharacterFields p) {
             // In 32 signed bits the two amounts would add up to -2 and fail the test for ten, so
             // the sum has to be kept from wrapping.
             p.setItemAt(20, 376, 0, 0x7FFFFFFF);
             p.setItemAt(30, 376, 0, 0x7FFFFFFF);
         },
         1},
    };
    for (const auto& c : kCases) {
        // Restores role, level, money and bag, so each case differs from a valid founder by its
        // own change. No refresh() follows that change: the terms are read straight from the
        // character.
        founder();
        c.change(player());
        EXPECT_EQ(NpcDialogWindow::meetsNameRequirements(), c.expected) << c.what;
    }
}

TEST_F(NameEntryTest, CompositionAndCaretSitAtTheCaretColumn) {
    founder();
    startGuildEntry();
    typeInto("Ab");
    // Four bytes with the composition cursor after the second. The offsets below count 6 pixels
    // for each byte.
    ASSERT_TRUE(soft::startComposition(field(), "\xC4\xE3\xBA\xC3", 2));
    const int fx = npc->x() + 75;
    const int fy = npc->y() + 154;
    // Two typed letters put the caret column 12 pixels into the field. Relative to the window that
    // is 75 + 12 = 87: the composition text starts at 87, its box at 86 with a width of 26, its
    // cursor at 87 - 3 + 12 = 96, and the caret at 84.
    const int caret = fx + 2 * 6;
    // The caret blinks: frames until one shows it.
    std::vector<DrawEntry> list;
    bool caretShown = false;
    // The loop stops on the frame that shows the caret and leaves that frame in list, so all
    // checks below look at one picture. The composition cursor is also a bar, so the caret is told
    // apart by having no outline and by standing on the text's own row.
    for (int i = 0; i < 80 && !caretShown; ++i) {
        list = pass();
        for (const DrawEntry& e : list)
            caretShown = caretShown || (std::string(e.text) == "|" && e.outlined == 0 && e.y == fy);
    }
    ASSERT_TRUE(caretShown);
    int boxes = 0;
    for (const DrawEntry& e : list) {
        const std::string t = e.text;
        // The box has neither a surface nor a text, so it is found by that and by its row, one
        // pixel above the composition text.
        if (e.surface == nullptr && t.empty() && e.y == fy - 15) {
            ++boxes;
            EXPECT_EQ(e.x, caret - 1) << "composition box";
            EXPECT_EQ(e.sourceRect.right, 4 * 6 + 2);
            EXPECT_EQ(e.sourceRect.bottom, 14);
            EXPECT_EQ(e.colour, 0x6B2408u);
            EXPECT_EQ(e.alpha, 255u);
        } else if (t == "\xC4\xE3\xBA\xC3") {
            EXPECT_EQ(e.x, caret);
            EXPECT_EQ(e.y, fy - 14);
            EXPECT_EQ(e.outlined, 1);
            EXPECT_EQ(e.mainColour, 0xFFFFFFu);
        } else if (t == "|" && e.outlined == 1) {
            EXPECT_EQ(e.x, caret - 3 + 2 * 6) << "composition cursor";
            EXPECT_EQ(e.y, fy - 14);
            EXPECT_EQ(e.mainColour, 0xFFFFFFu);
        } else if (t == "|") {
            EXPECT_EQ(e.x, caret - 3) << "caret";
            EXPECT_EQ(e.y, fy);
            EXPECT_EQ(e.colour, 0xFFFFFFu) << "the caret is white, the text 0xFFF8FF";
        } else if (t == "Ab") {
            EXPECT_EQ(e.x, fx);
            EXPECT_EQ(e.y, fy);
            EXPECT_EQ(e.colour, 0xFFF8FFu);
        }
    }
    // The loop above checks only the entries it meets. These counts make sure that the box, the
    // composition text and both bars were really drawn.
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(textsOf(list, "\xC4\xE3\xBA\xC3").size(), 1u);
    EXPECT_EQ(textsOf(list, "|").size(), 2u);
}

TEST_F(NameEntryTest, TypedNameGoesToTheHostThenTheSameNameIsRefused) {
    founder();
    startGuildEntry();
    EXPECT_EQ(captureFlag(), 1) << "the field holds the keyboard";
    EXPECT_TRUE(npc->nameField().hasFocus());
    typeInto("Abc123");
    EXPECT_STREQ(npc->nameText(), "Abc123");
    enter();
    EXPECT_EQ(submitted(), std::vector<std::string>{submittedCall("Abc123")});
    EXPECT_EQ(npc->pageState(), 0);
    EXPECT_EQ(captureFlag(), 0);

    // The entry keeps its text; the same name again.
    npc->setPageState(1);
    frames(1);
    enter();
    EXPECT_EQ(submitted().size(), 1u);
    EXPECT_EQ(lastCentreNotice(), text(271));
    EXPECT_EQ(lastCentreColour(), 0x0000FFu);
}

TEST_F(NameEntryTest, NamesWithOtherCharactersAreRefusedAndThenCountAsSent) {
    founder();
    const char* kRefused[] = {"Ab c", "Ab_c", "\xA3\xC1\xA3\xC2"};  // a blank, an underscore, full-width AB
    // typeInto() sends single bytes, so the last name arrives as four typed characters.
    for (const char* name : kRefused) {
        startGuildEntry();
        typeInto(name);
        enter();
        EXPECT_EQ(lastCentreNotice(), text(310)) << name;
        EXPECT_TRUE(submitted().empty()) << name;
        // The field keeps the focus: Enter again sends the same name.
        enter();
        // The comparison with the last name comes before the character rules. A refused name
        // therefore gives text 310 once and 271 when it is repeated.
        EXPECT_EQ(lastCentreNotice(), text(271)) << "remembered before it was tested: " << name;
    }
    startGuildEntry();
    // A different name is not held back by the refused ones, and the exact call shows that opening
    // the entry again emptied the field.
    typeInto("Ok7Name");
    enter();
    EXPECT_EQ(submitted(), std::vector<std::string>{submittedCall("Ok7Name")}) << "digits and letters pass";
}

TEST_F(NameEntryTest, EmptyEnterEndsTheEntryWithoutANotice) {
    founder();
    startGuildEntry();
    // The count is compared because the last notice alone could not show whether a new one had
    // appeared.
    const std::size_t before = centreCount();
    enter();
    EXPECT_EQ(npc->pageState(), 0);
    EXPECT_EQ(centreCount(), before);
    EXPECT_TRUE(submitted().empty());
}

TEST_F(NameEntryTest, TermsNotMetGiveTheRedNotice) {
    founder();
    // The entry still opens at level 44, since startGuildEntry() asserts it. The terms are tested
    // when the name is submitted.
    player().setLevel(44);
    startGuildEntry();
    typeInto("Guild");
    enter();
    EXPECT_EQ(lastCentreNotice(), text(274));
    EXPECT_TRUE(submitted().empty());
}

TEST_F(NameEntryTest, OkSubmitsAndGivesTheKeyboardBack) {
    founder();
    startGuildEntry();
    typeInto("Okname");
    // A point inside the OK button, whose corner is at (165, 150) in the window.
    clickAt(165 + 19, 150 + 9);
    EXPECT_EQ(submitted(), std::vector<std::string>{submittedCall("Okname")});
    EXPECT_EQ(npc->pageState(), 0);
    // The flag is read after one more frame, because a frame is what would take the keyboard again
    // if the page were still in its entry.
    frames(1);
    EXPECT_EQ(captureFlag(), 0) << "the main page does not take the keyboard again";
}

TEST_F(NameEntryTest, CtrlTabEscAndPasteTypeNothing) {
    founder();
    startGuildEntry();
    soft::setKeyDown(platform::kVkControl, true);
    soft::typeChar(field(), 'x');
    // The key has to be released, or the letters typed at the end would count as Ctrl combinations
    // too.
    soft::setKeyDown(platform::kVkControl, false);
    soft::typeChar(field(), 9);
    soft::typeChar(field(), 27);
    soft::setClipboardText("Pasted");
    // Pasting is tried both by shortcut and from the field's menu, as each reaches the field in
    // its own way.
    soft::pressPasteShortcut(field());
    soft::pasteFromMenu(field());
    frames(1);
    EXPECT_EQ(soft::editText(field()), "");
    // Proves that the field was still accepting letters, so the empty text above does not come
    // from a lost focus.
    typeInto("ok");
    EXPECT_EQ(soft::editText(field()), "ok");
}

TEST_F(NameEntryTest, ClickingAnotherWindowEndsTheEntryInThatFrame) {
    founder();
    startGuildEntry();
    typeInto("Half");
    WindowBase* other = window(windowid::kCharacterWindow);
    ASSERT_NE(other, nullptr);
    other->setShown(WindowBase::kOpen, 0);
    settle();
    // Opening the other window must not decide the outcome, so the dialogue is put in front and
    // its entry is checked to be still running before the press.
    npc->setFrontRequest(1);
    other->setFrontRequest(0);
    frames(1);
    ASSERT_EQ(npc->pageState(), 1);
    ASSERT_EQ(other->visible(), 1);
    // Only the button press is sent and no further frame is run, so the entry has to end while the
    // press is handled. The middle of the other window must not lie under the dialogue.
    press(other->x() + other->width() / 2, other->y() + other->height() / 2);
    EXPECT_EQ(other->frontRequest(), 1);
    EXPECT_EQ(npc->frontRequest(), 0);
    EXPECT_EQ(npc->pageState(), 0);
    EXPECT_EQ(captureFlag(), 0);
    EXPECT_EQ(soft::editText(field()), "Half") << "leaving keeps the text";
}

TEST_F(NameEntryTest, FoundButtonOnlyWithoutARole) {
    openPage(kGuildFoundingService);
    EXPECT_EQ(buttonRowsAt(pass(), 82, 118), std::vector<std::int32_t>{253});
    // The page stays open: the role is read at each draw, and the button disappears from the next
    // one.
    player().setGuildRole(1);
    EXPECT_TRUE(buttonRowsAt(pass(), 82, 118).empty());
}

TEST_F(NameEntryTest, HostButtonsCloseTheWindowOrRefuseTheClass) {
    openPage(kGuildFoundingService);
    // A refused class keeps the window open, so the same button can be clicked again after the
    // class changes.
    player().setClassCode(103);
    clickStandard(2);
    EXPECT_EQ(lastCentreNotice(), text(508));
    EXPECT_EQ(lastCentreColour(), 0xC0C0C0u);
    EXPECT_TRUE(callsOf("hostGuildNpcSecondButton").empty());
    player().setClassCode(101);
    clickStandard(2);
    EXPECT_EQ(callsOf("hostGuildNpcSecondButton").size(), 1u);
    settle();
    EXPECT_FALSE(isOpen(NpcDialogWindow::kWindowId));
    // The second button closed the window, so the third needs a newly opened page.
    openPage(kGuildFoundingService);
    clickStandard(3);
    EXPECT_EQ(callsOf("hostGuildNpcThirdButton").size(), 1u);
}

// --- Unlock talks of the founder ---

class FounderUnlockTest : public NameEntryTest {
protected:
    void openFounder() {
        // Unlock talks need level 50. The level is set before the page opens, and the extra frame
        // lets the talk replace the main page.
        player().setLevel(50);
        openPage(kGuildFoundingService);
        frames(1);
    }
};

TEST_F(FounderUnlockTest, SecondStageTalkAsksForTheNextBit) {
    extended().setNpcUnlockBits(0, 0x01);  // stage 2
    openFounder();
    EXPECT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    pass();
    EXPECT_STREQ(npc->line(0), text(630).c_str());
    clickStandard(NpcDialogWindow::kOkSlot);
    EXPECT_EQ(npc->pageState(), 0);
    // The first argument follows the bits held: 0x01 asks with 1, and 0x02 asks with 2 in the next
    // test.
    EXPECT_EQ(callsOf("hostRequestNpcUnlock"), std::vector<std::string>{call("hostRequestNpcUnlock", {1, 0})});
}

TEST_F(FounderUnlockTest, ThirdStageWithTheTokensAsksForTheThirdBit) {
    extended().setNpcUnlockBits(0, 0x02);  // stage 3
    // Five cells of five tokens leave the rest of the bag empty, so this stage is not refused for
    // lack of room.
    for (int cell = 20; cell < 25; ++cell) player().setItemAt(cell, 124, 0, 5);
    refresh();
    openFounder();
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    pass();
    EXPECT_STREQ(npc->line(0), "Bring five tokens");
    clickStandard(NpcDialogWindow::kOkSlot);
    EXPECT_EQ(callsOf("hostRequestNpcUnlock"), std::vector<std::string>{call("hostRequestNpcUnlock", {2, 0})});
}

TEST_F(FounderUnlockTest, AFullBagRefusesTheThirdStage) {
    extended().setNpcUnlockBits(0, 0x02);
    // All fifty cells hold tokens, so there are more than enough of them and only the free cell is
    // missing.
    for (int cell = 15; cell <= 64; ++cell) player().setItemAt(cell, 124, 0, 5);
    refresh();
    openFounder();
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    clickStandard(NpcDialogWindow::kOkSlot);
    EXPECT_EQ(lastCentreNotice(), text(613) + " " + text(614));
    EXPECT_TRUE(callsOf("hostRequestNpcUnlock").empty());
}

TEST_F(FounderUnlockTest, AStageThatWentAwayBringsTheMainPageBack) {
    extended().setNpcUnlockBits(0, 0x01);
    openFounder();
    ASSERT_EQ(npc->pageState(), NpcDialogWindow::kFollowUpPage);
    // The host takes the stage back before the talk is read.
    extended().setNpcUnlockBits(0, 0x00);
    // This draw notices that the stage is gone and switches the page. The main page's buttons can
    // only be checked in the following draw.
    pass();
    EXPECT_EQ(npc->pageState(), 0);
    const std::vector<DrawEntry> main = pass();
    EXPECT_EQ(buttonRowsAt(main, 125, 50), std::vector<std::int32_t>{NpcDialogWindow::kTalkRow});
    EXPECT_EQ(buttonRowsAt(main, 82, 118), std::vector<std::int32_t>{253});
    EXPECT_TRUE(callsOf("hostRequestNpcUnlock").empty());
}

TEST_F(FounderUnlockTest, BelowLevelFiftyTheMainPageShows) {
    extended().setNpcUnlockBits(0, 0x01);
    player().setLevel(49);
    // openFounder() would raise the level to 50 again, so the page is opened directly.
    openPage(kGuildFoundingService);
    EXPECT_EQ(npc->pageState(), 0);
}

// --- Rename ---

class RenameTest : public NameEntryTest {
protected:
    // None of the founding terms are prepared, because renaming does not ask for them. Class 101
    // from the fixture is allowed to rename.
    void startRename() {
        openPage(kRenameService);
        clickStandard(3);
        ASSERT_EQ(npc->pageState(), 1);
        frames(1);
    }
};

TEST_F(RenameTest, EnterRenamesAndReturnsToTheMainPage) {
    startRename();
    const std::vector<DrawEntry> list = pass();
    // The current name stands above the field, whose own text begins at row 154.
    EXPECT_EQ(textsAt(list, 75, 136), std::vector<std::string>{"Hero"});
    typeInto("Newname");
    enter();
    EXPECT_EQ(callsOf("hostRenameCharacter"), std::vector<std::string>{"hostRenameCharacter \"Newname\" 0"});
    EXPECT_EQ(npc->pageState(), 0);
    // The main page reached is the rename dialogue's own, so the kind must not change with the
    // page.
    EXPECT_EQ(npc->dialogKind(), NpcDialogWindow::kRenameKind);
    EXPECT_EQ(captureFlag(), 0);
}

TEST_F(RenameTest, OkRenamesToo) {
    startRename();
    typeInto("Other");
    clickAt(165 + 19, 150 + 9);
    EXPECT_EQ(callsOf("hostRenameCharacter"), std::vector<std::string>{"hostRenameCharacter \"Other\" 0"});
    EXPECT_EQ(npc->pageState(), 0);
}

TEST_F(RenameTest, RestrictedClassesMayNotRename) {
    player().setClassCode(104);
    // startRename() asserts that the entry opens, so a refused class has to click the button
    // itself.
    openPage(kRenameService);
    clickStandard(3);
    EXPECT_EQ(npc->pageState(), 0);
    EXPECT_EQ(lastCentreNotice(), text(507));
    EXPECT_EQ(lastCentreColour(), 0xC0C0C0u);
}

TEST_F(RenameTest, ClosingDuringACompositionCancelsIt) {
    startRename();
    // The flag is set as soon as the rename entry starts, before any composition exists.
    ASSERT_EQ(npc->renameComposing(), 1);
    soft::startComposition(field(), "\xC4\xE3", 1);
    frames(1);
    EXPECT_GT(npc->nameField().family().compositionLength(), 0);
    // No frame follows the closing, so closing itself must cancel the composition in all three
    // places: the window's flag, the field's family and the platform's field. Text left in any of
    // them could appear in the next entry.
    npc->setShown(WindowBase::kClosed, 0);
    EXPECT_EQ(npc->renameComposing(), 0);
    EXPECT_EQ(npc->nameField().family().compositionLength(), 0);
    EXPECT_EQ(soft::compositionOf(field()), "");
}

}  // namespace
}  // namespace tolvaren::test
