// The group creation dialog: its four fields as the player types into them, the corrections
// of the numbers, the options, OK's host call and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupsTestSupport.h"
#include "platform/soft/SoftTyping.h"
#include "support/CompositionLayout.h"

namespace tolvaren::test {
namespace {

namespace pf = platform;
// Types into the creation dialog as a player would and compares the edit fields, the drawn texts
// and the create call sent by OK. The fixture opens the dialog and clears the recorder before each
// test; retype() focuses a field, empties it and types, running frames so that the dialog can
// react. Numbers are corrected in two stages: upper limits while typing, the lower limit and order
// of the level range at OK. Refusals are told apart by their centre notice and by whether the
// dialog stays open.
constexpr platform::ColorRef kRed = 0x0000FF;

class GroupCreateTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before the dialog is used.
        if (HasFatalFailure()) return;
        openForm();
        ASSERT_TRUE(isOpen(GroupCreateDialog::kWindowId));
        recorder.clear();
    }
    // The field focused, its text rubbed out key by key, the text typed.
    void retype(int field, const char* typed) {
        click(*form()->fieldButton(field));
        // Three backspaces empty the longest default number, "100"; on shorter ones the extra keys
        // find nothing to delete. The frame after each key lets the dialog handle it before the
        // next.
        for (int i = 0; i < 3; ++i) {
            soft::pressKey(pf::getFocus(), pf::kVkBack);
            frames(1);
        }
        typeChars(typed);
    }
    // Reads the edit control itself rather than the drawing, so corrections written back into the
    // field are visible.
    std::string shown(int field) const { return soft::editText(fieldOf(field).handle()); }
    const HiddenTextField& fieldOf(int field) const {
        switch (field) {
            case GroupCreateDialog::kMinimumLevel: return form()->minLevelField();
            case GroupCreateDialog::kMaximumLevel: return form()->maxLevelField();
            case GroupCreateDialog::kCapacity: return form()->capacityField();
            default: return form()->titleField();
        }
    }
};

TEST_F(GroupCreateTest, OkWithTheDefaultsSendsTheDefaultGroup) {
    // With an empty default title the comparison below could not tell a title that was sent from
    // one that was lost.
    ASSERT_FALSE(text(1205).empty());
    click(form()->okButton());
    EXPECT_EQ(creates(), (std::vector<std::string>{createCall(text(1205), 1, 100, 8, 0)}));
    EXPECT_EQ(clickSounds(), 1u);
    settle();
    EXPECT_FALSE(isOpen(GroupCreateDialog::kWindowId));
    // Flags 10 to 13 belong to the four fields, 10 plus the field's number; a closed dialog must
    // leave none of them set.
    for (int flag = 10; flag <= 13; ++flag) EXPECT_EQ(inputState().inputFlag(flag), 0) << flag;
}

TEST_F(GroupCreateTest, NumberFieldsAreCorrectedWhileTyped) {
    struct Case {
        int field;
        const char* typed;
        const char* shows;
    };
    // Too large a number falls to the limit at once, 999 to 100 and 9 to 8, while letters leave 0.
    // That 0 stays in the field: the lower limit is not enforced during typing.
    const Case cases[] = {
        {GroupCreateDialog::kMaximumLevel, "999", "100"},
        {GroupCreateDialog::kMinimumLevel, "42", "42"},
        {GroupCreateDialog::kCapacity, "9", "8"},
        {GroupCreateDialog::kCapacity, "ab", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        retype(c.field, c.typed);
        EXPECT_EQ(shown(c.field), c.shows);
        EXPECT_EQ(inputState().inputFlag(10 + c.field), 1);
        const std::vector<DrawEntry> list = pass();
        EXPECT_TRUE(hasText(list, c.shows));
    }
    // The cases share one dialog, so each field keeps what its last case left: the capacity ends
    // at 0 from "ab", not at 8.
    EXPECT_EQ(form()->maximumLevel(), 100);
    EXPECT_EQ(form()->minimumLevel(), 42);
    EXPECT_EQ(form()->capacity(), 0);
}

TEST_F(GroupCreateTest, OkCorrectsTheLevelRange) {
    struct Case {
        const char* minimum;
        const char* maximum;
        int sentMin;
        int sentMax;
    };
    // 50 to 20 keeps the minimum and raises the maximum to 100, instead of swapping the two. 0 to
    // 0 becomes 1 to 100, and a valid range passes unchanged.
    for (const Case c : {Case{"50", "20", 50, 100}, Case{"0", "0", 1, 100}, Case{"7", "30", 7, 30}}) {
        SCOPED_TRACE(std::string(c.minimum) + "-" + c.maximum);
        recorder.clear();
        openForm();
        retype(GroupCreateDialog::kMinimumLevel, c.minimum);
        retype(GroupCreateDialog::kMaximumLevel, c.maximum);
        click(form()->okButton());
        EXPECT_EQ(creates(), (std::vector<std::string>{createCall(text(1205), c.sentMin, c.sentMax, 8, 0)}));
        // OK has closed the dialog; the closing must finish before the next case opens it again
        // with fresh defaults.
        settle();
    }
}

TEST_F(GroupCreateTest, CapacityBelowTwoIsRefusedAndTheDialogStays) {
    // A capacity of 1 is neither raised while typing nor corrected at OK. The dialog refuses it
    // and stays open, so the same form can be retyped to 2, the smallest size accepted.
    retype(GroupCreateDialog::kCapacity, "1");
    click(form()->okButton());
    EXPECT_TRUE(creates().empty());
    EXPECT_EQ(lastCentreNotice(), text(993));
    EXPECT_EQ(lastCentreColour(), kRed);
    EXPECT_TRUE(isOpen(GroupCreateDialog::kWindowId));
    retype(GroupCreateDialog::kCapacity, "2");
    click(form()->okButton());
    EXPECT_EQ(creates(), (std::vector<std::string>{createCall(text(1205), 1, 100, 2, 0)}));
}

TEST_F(GroupCreateTest, OptionsAreChosenOutsideTheSecondMode) {
    click(*form()->optionBox(1));
    EXPECT_EQ(form()->groupOption(), 1);
    const std::vector<DrawEntry> list = pass();
    const std::vector<DrawEntry> marks = spritesOf(list, 90);
    ASSERT_EQ(marks.size(), 1u);
    // Box 1 was clicked, yet the mark is drawn at the place of box 0, so the mark's position must
    // not be read as the index of the chosen option.
    EXPECT_EQ(marks[0].x, form()->optionBox(0)->x) << "option 1 marks the first box";
    click(form()->okButton());
    EXPECT_EQ(creates(), (std::vector<std::string>{createCall(text(1205), 1, 100, 8, 1)}));
}

TEST_F(GroupCreateTest, SecondModeSendsOptionTwoAndRefusesChanges) {
    // The mode changes while the dialog is already open and has to take effect at the next click.
    records.setGroupListMode(1);
    click(*form()->optionBox(1));
    EXPECT_EQ(form()->groupOption(), 0);
    EXPECT_EQ(lastCentreNotice(), text(1121));
    // The refusal's text is already the latest notice, so a repeated one would look the same; the
    // count reveals it.
    const std::size_t notices = centreNoticeCount();
    click(*form()->optionBox(0));
    EXPECT_EQ(centreNoticeCount(), notices) << "the chosen box does nothing";
    click(form()->okButton());
    // The dialog's own option is still 0 here; the mode alone turns the sent value into 2.
    EXPECT_EQ(creates(), (std::vector<std::string>{createCall(text(1205), 1, 100, 8, 2)}));
}

TEST_F(GroupCreateTest, AMemberWhoDoesNotLeadIsRefused) {
    joinParty(0, {1});
    // Someone other than the player leads the party, which blocks both the options and the
    // creation. Unlike a capacity that is too small, this refusal lets OK close the dialog.
    leaderIs(101);
    click(*form()->optionBox(1));
    EXPECT_EQ(form()->groupOption(), 0);
    EXPECT_EQ(lastCentreNotice(), text(1121));
    click(form()->okButton());
    EXPECT_TRUE(creates().empty());
    settle();
    EXPECT_FALSE(isOpen(GroupCreateDialog::kWindowId)) << "OK closes without a host call";

    // The leader may choose.
    leaderIs(kSelfId);
    openForm();
    click(*form()->optionBox(1));
    EXPECT_EQ(form()->groupOption(), 1);
}

TEST_F(GroupCreateTest, TitleStartsSelectedAndRefusesEnterTabEscAndPaste) {
    const pf::WindowHandle title = form()->titleField().handle();
    EXPECT_EQ(pf::getFocus(), title);
    EXPECT_EQ(soft::editText(title), text(1205));
    const std::vector<DrawEntry> list = pass();
    bool selected = false;
    // The selection is queued as an entry with no surface and an empty text. Its right edge gives
    // the width, 6 pixels for each character of the title, which proves that the whole default is
    // selected.
    for (const DrawEntry& e : list)
        selected |= e.surface == nullptr && e.text[0] == '\0' && e.x == form()->x() + 82 &&
                    e.sourceRect.right == static_cast<std::int32_t>(text(1205).size()) * 6;
    EXPECT_TRUE(selected) << "the default text is drawn selected";

    // The first letter replaces the selected default, so the field holds "W" alone; the following
    // letters are appended.
    typeChars("W");
    EXPECT_EQ(soft::editText(title), "W");
    typeChars("ar");
    for (int key : {pf::kVkReturn, pf::kVkTab, pf::kVkEscape}) {
        soft::pressKey(title, key);
        frames(1);
    }
    // The clipboard is filled first, so that either way of pasting, shortcut or menu, would change
    // the title if it got through.
    soft::setClipboardText("pasted");
    soft::pressPasteShortcut(title);
    soft::pasteFromMenu(title);
    frames(1);
    EXPECT_EQ(soft::editText(title), "War");
    click(form()->okButton());
    EXPECT_EQ(creates(), (std::vector<std::string>{createCall("War", 1, 100, 8, 0)}));
}

TEST_F(GroupCreateTest, LosingTheFrontDropsTheComposition) {
    const pf::WindowHandle title = form()->titleField().handle();
    ASSERT_TRUE(soft::startComposition(title, "ab", 1));
    frames(1);
    EXPECT_EQ(form()->titleField().family().compositionLength(), 2);
    EXPECT_EQ(form()->imeActive(), 1);
    // Giving up the front must end the composition in the platform's field as well as in the
    // dialog's own copy, and release the four field flags.
    form()->setFrontRequest(0);
    frames(1);
    EXPECT_EQ(form()->imeActive(), 0);
    EXPECT_EQ(soft::compositionOf(title), "");
    EXPECT_EQ(form()->titleField().family().compositionLength(), 0);
    for (int flag = 10; flag <= 13; ++flag) EXPECT_EQ(inputState().inputFlag(flag), 0) << flag;
}

TEST_F(GroupCreateTest, TitleCompositionBoxTextCursorAndCaretFollowTheCaretColumn) {
    const pf::WindowHandle title = form()->titleField().handle();
    frames(1);
    ASSERT_EQ(pf::getFocus(), title);
    // The caret is tried at the end, at the start and inside a text. The cursor counts bytes
    // within the composition: 2 lies behind one double-byte character, 4 behind two.
    const struct {
        const char* typed;
        int caret;
        const char* composition;
        int cursor;
    } cases[] = {
        {"War", 3, "\xC4\xE3", 2},
        {"Hunters", 0, "\xC4\xE3\xBA\xC3", 4},
        {"abcdefghijklmnopqrstuvwxyz", 20, "xy", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        pf::setWindowText(title, c.typed);
        // Equal start and end select nothing and just place the caret.
        pf::sendMessage(title, pf::kEmSetSel, static_cast<pf::WParam>(c.caret), c.caret);
        ASSERT_TRUE(soft::startComposition(title, c.composition, c.cursor));
        CompositionLayout want;
        want.composition = c.composition;
        want.cursor = c.cursor;
        // Each column is 6 pixels wide, counted from the title's left edge at 82: caret 3 gives 82
        // + 18 = 100, caret 20 gives 202.
        want.caretX = form()->x() + 82 + 6 * c.caret;
        want.lineY = form()->y() + 37;
        want.caretY = form()->y() + 37;
        expectCompositionLayout([this] { return pass(); }, want);
        // Committing an empty text ends the composition without adding to the title, so the next
        // case can start its own.
        ASSERT_TRUE(soft::commitComposition(title, ""));
    }
}

TEST_F(GroupCreateTest, FieldsShowTheirDefaultsUntilEdited) {
    const std::vector<DrawEntry> list = pass();
    struct Place {
        const char* text;
        int dx;
        int dy;
    };
    for (const Place p : {Place{"1", 115, 76}, Place{"100", 181, 76}, Place{"8", 94, 153}}) {
        SCOPED_TRACE(p.text);
        bool found = false;
        // A short text such as "1" may be drawn in several places, so one match at the field's
        // place with alignment 2 is enough.
        for (const DrawEntry& e : textsOf(list, p.text))
            found |= e.x == form()->x() + p.dx && e.y == form()->y() + p.dy && e.align == 2;
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace tolvaren::test
