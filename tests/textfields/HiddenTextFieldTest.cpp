// Hidden text fields on the soft platform: creation, the procedure's rules per family and the
// owner's drawing.
#include <cstring>
#include <string>
#include <vector>

#include "platform/InputMethod.h"
#include "textfields/FieldTestSupport.h"
#include "toolkit/HiddenTextField.h"

namespace tolvaren::test {
namespace {

using Id = TextFieldFamily::Id;

// Adds builders for the two fields most tests use, and a renderer whose queued entries are
// inspected instead of pixels.
class HiddenTextFieldTest : public FieldFixture {
protected:
    // The message box's number field: the number set, no wheel.
    bool makeNumberField(HiddenTextField& f, std::int32_t limit = 9) {
        TextFieldRules rules = TextFieldRules::numberField();
        rules.forwardWheel = false;
        return f.createNumber(Id::MessageBoxNumber, rules, main_, font_, 6, 12, limit);
    }
    bool makeNameField(HiddenTextField& f, std::int32_t limit = 12) {
        TextFieldRules rules;
        // Tab (9) and Esc (27) are swallowed. Enter (13) is left out and so still reaches the
        // control.
        rules.swallow(9).swallow(27);
        return f.create(TextFieldKind::SingleLine, Id::CompanionStatusRename, rules, main_, font_,
                        6, 12, limit, 276, 10);
    }
    Renderer renderer{nullptr};
};

// Creates the three kinds one after the other in the same family, so each later round also shows
// that a family can be used again after its field was destroyed.
TEST_F(HiddenTextFieldTest, CreationGivesAHiddenControlWithTheFamilysProcedure) {
    struct Case {
        TextFieldKind kind;
        std::uint32_t style;
        int width;
        int height;
    };
    // The expected style belongs to the kind alone. The sizes are only handed to create, and no
    // check reads them back.
    const Case cases[] = {
        {TextFieldKind::Number, pf::kWsChild | pf::kEsNumber | pf::kEsRight, 276, 10},
        {TextFieldKind::SingleLine, pf::kWsChild | pf::kEsAutoHScroll | pf::kWsHScroll, 1152, 10},
        {TextFieldKind::MultiLine, pf::kWsChild | pf::kEsMultiline, 183, 12},
    };
    // Compared again once the loop is over, so a control that outlived its destroy would show as a
    // higher count.
    const int before = soft::childWindowCount();
    for (const Case& c : cases) {
        HiddenTextField field;
        ASSERT_TRUE(field.create(c.kind, Id::GuildNotice, TextFieldRules{}, main_, font_, 6, 12, 30,
                                 c.width, c.height));
        pf::WindowHandle h = field.handle();
        // The control does carry the visible bit, which the expected styles leave out, so it is
        // masked here and visibility is checked on its own below.
        EXPECT_EQ(static_cast<std::uint32_t>(pf::getWindowLongPtr(h, pf::kGwlStyle)) & ~pf::kWsVisible,
                  c.style);
        EXPECT_TRUE(pf::isWindowVisible(h));
        EXPECT_EQ(pf::sendMessage(h, pf::kEmGetLimitText, 0, 0), 30);
        EXPECT_EQ(reinterpret_cast<pf::Font*>(pf::sendMessage(h, pf::kWmGetFont, 0, 0)), font_);
        const TextFieldFamily& fam = TextFieldFamily::of(Id::GuildNotice);
        EXPECT_EQ(pf::procedureOf(pf::getWindowLongPtr(h, pf::kGwlpWndProc)), fam.procedure());
        EXPECT_NE(fam.savedProcedure(), nullptr);
        // Matters from the second round on: if creation saved the family's own procedure as the
        // previous one, forwarding a message to it would never end.
        EXPECT_NE(fam.savedProcedure(), fam.procedure());
        EXPECT_EQ(field.charWidth(), 6);
        EXPECT_EQ(field.charHeight(), 12);
        EXPECT_EQ(field.font(), font_);
        field.destroy();
        EXPECT_FALSE(field.created());
        EXPECT_FALSE(pf::isWindow(h));
        field.destroy();  // twice is harmless
    }
    HiddenTextField never;
    never.destroy();
    EXPECT_EQ(soft::childWindowCount(), before);

    HiddenTextField number;
    ASSERT_TRUE(makeNumberField(number));
    EXPECT_EQ(soft::editText(number.handle()), "");
    // Every family's procedure is its own.
    EXPECT_NE(TextFieldFamily::of(Id::MessageBoxNumber).procedure(),
              TextFieldFamily::of(Id::AmountEntry).procedure());
}

// A failed create leaves an object that can still be used: reading gives an empty text, and
// setting text or focusing does nothing.
TEST_F(HiddenTextFieldTest, NoParentNoField) {
    HiddenTextField field;
    EXPECT_FALSE(field.create(TextFieldKind::SingleLine, Id::NpcName, TextFieldRules{}, nullptr,
                              font_, 6, 12, 12, 276, 10));
    EXPECT_FALSE(field.created());
    // Starts with an x so that the check for an empty string fails if readText returns 0 without
    // writing the terminator.
    char text[8] = {'x'};
    EXPECT_EQ(field.readText(text), 0);
    EXPECT_STREQ(text, "");
    field.setText("abc");
    field.focus();
    EXPECT_EQ(pf::getFocus(), nullptr);
}

TEST_F(HiddenTextFieldTest, NumberFieldSwallowsEnterEscAndItsSet) {
    HiddenTextField field;
    ASSERT_TRUE(makeNumberField(field));
    pf::WindowHandle h = field.handle();
    // Enter, Esc and the codes 35 to 40. Sent as characters, those six are # $ % & ' and (, while
    // as virtual keys the same numbers are End, Home and the arrows.
    const std::uint32_t swallowed[] = {13, 27, 35, 36, 37, 38, 39, 40};
    for (std::uint32_t c : swallowed) soft::typeChar(h, static_cast<std::uint8_t>(c));
    // Real key presses of Enter and Esc must add no character either, which the exact list below
    // covers.
    soft::pressKey(h, pf::kVkReturn);
    soft::pressKey(h, pf::kVkEscape);
    // 0x29 is the closing parenthesis, one past the swallowed range. It gets through the procedure
    // and is refused by the control's number style, so three characters arrive but the text is 42.
    // The literal is split because \x would otherwise take the 2 as another hex digit.
    soft::typeText(h, "4\x29" "2");
    EXPECT_EQ(charsReachingControl(h), (std::vector<std::uint32_t>{'4', 0x29, '2'}));
    EXPECT_EQ(soft::editText(h), "42");

    // Another family's set is its own: Enter reaches a name field, Tab does not.
    HiddenTextField name;
    ASSERT_TRUE(makeNameField(name));
    soft::typeText(name.handle(), "\r\ta");
    EXPECT_EQ(charsReachingControl(name.handle()), (std::vector<std::uint32_t>{13, 'a'}));
}

TEST_F(HiddenTextFieldTest, CtrlSwallowsCharactersOnlyWhileTheGameIsInFront) {
    HiddenTextField field;
    ASSERT_TRUE(makeNameField(field));
    pf::WindowHandle h = field.handle();
    // Ctrl is only marked as held here; the characters themselves are ordinary letters, so it is
    // the key state that makes the procedure drop them.
    soft::setKeyDown(pf::kVkControl, true);
    soft::typeText(h, "ab");
    EXPECT_EQ(soft::editText(h), "");
    pf::WindowHandle other = soft::createTopLevelWindow("other");
    soft::setForegroundWindow(other);
    // Ctrl is still down, but with another window in front it no longer counts, so the c goes in.
    soft::typeText(h, "c");
    EXPECT_EQ(soft::editText(h), "c");
    soft::setForegroundWindow(main_);
    soft::setKeyDown(pf::kVkControl, false);
    soft::typeText(h, "d");
    EXPECT_EQ(soft::editText(h), "cd");
    // TearDown destroys only the main window, so the test removes this one itself.
    soft::destroyWindow(other);
}

TEST_F(HiddenTextFieldTest, PasteDoesNothingInAnyField) {
    HiddenTextField number;
    HiddenTextField name;
    ASSERT_TRUE(makeNumberField(number));
    ASSERT_TRUE(makeNameField(name));
    // Digits, so that the number field would accept them too. With letters its unchanged text
    // would prove nothing about pasting.
    soft::setClipboardText("999");
    for (const HiddenTextField* f : {&number, &name}) {
        pf::WindowHandle h = f->handle();
        soft::typeText(h, "1");
        soft::pressPasteShortcut(h);
        soft::pressShiftInsert(h);
        soft::pasteFromMenu(h);
        EXPECT_EQ(soft::editText(h), "1");
        // The text alone could hide a paste that was tried and failed, so the log must also show
        // that no paste message came through.
        EXPECT_EQ(messagesReachingControl(h, pf::kWmPaste), 0);
        // The system's control pastes on Shift+Insert itself, so that key must not reach it.
        int inserts = 0;
        for (const soft::EditMessage& m : soft::controlMessages(h))
            inserts += m.message == pf::kWmKeyDown && m.wParam == static_cast<pf::WParam>(pf::kVkInsert) ? 1 : 0;
        EXPECT_EQ(inserts, 0);
    }
}

TEST_F(HiddenTextFieldTest, WheelAddsNotchesTowardZeroExceptWhereTurnedOff) {
    HiddenTextField name;
    ASSERT_TRUE(makeNameField(name));
    struct Case {
        int delta;
        std::int32_t steps;
    };
    // Steps are the delta divided by 120 with the fraction dropped toward zero: 200 gives 1, -100
    // gives 0, and -359 gives -2, not -3.
    const Case cases[] = {{120, 1}, {-240, -2}, {200, 1}, {-100, 0}, {-359, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        // Cleared for each case, because the wheel adds to this counter instead of setting it.
        inputState().wheelSteps = 0;
        soft::turnWheel(name.handle(), c.delta);
        EXPECT_EQ(inputState().wheelSteps, c.steps);
    }
    // Counting does not consume the message: all five turns reach the control, even the -100 that
    // gave no step.
    EXPECT_EQ(messagesReachingControl(name.handle(), pf::kWmMouseWheel), 5);

    HiddenTextField number;
    ASSERT_TRUE(makeNumberField(number));
    inputState().wheelSteps = 0;
    soft::turnWheel(number.handle(), 240);
    // With forwardWheel off the counter stays at 0 for two full notches, yet the control still
    // gets the message.
    EXPECT_EQ(inputState().wheelSteps, 0);
    EXPECT_EQ(messagesReachingControl(number.handle(), pf::kWmMouseWheel), 1);
}

TEST_F(HiddenTextFieldTest, QuietFieldsHideTheInputMethodWindows) {
    TextFieldRules quiet;
    quiet.quietImeContext = true;
    HiddenTextField rate;
    ASSERT_TRUE(rate.create(TextFieldKind::SingleLine, Id::GuildRate, quiet, main_, font_, 6, 12, 3,
                            138, 10));
    HiddenTextField name;
    ASSERT_TRUE(makeNameField(name));
    rate.focus();
    // The full mask 0xC000000F without 0x80000000, the composition window, and without 0x1, the
    // first candidate window.
    EXPECT_EQ(soft::imeUiFlags(rate.handle()), 0x4000000E);
    name.focus();
    // Focusing an ordinary field afterwards gives the full mask, so the quiet setting does not
    // carry over from the field that had the focus before.
    EXPECT_EQ(soft::imeUiFlags(name.handle()), static_cast<pf::LParam>(0xC000000F));
}

TEST_F(HiddenTextFieldTest, CompositionIsCapturedAndItsResultInserted) {
    HiddenTextField field;
    ASSERT_TRUE(makeNameField(field));
    pf::WindowHandle h = field.handle();
    const TextFieldFamily& fam = field.family();
    soft::typeText(h, "ab");
    // Length and cursor count bytes, not characters: this text is four bytes long, and cursor 2
    // stands in its middle.
    ASSERT_TRUE(soft::startComposition(h, "\xC4\xE3\xBA\xC3", 2));
    EXPECT_STREQ(fam.composition(), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(fam.compositionLength(), 4);
    EXPECT_EQ(fam.compositionCursor(), 2);

    // The result goes in at the caret behind ab, and the captured composition is emptied, so the
    // same text is not drawn twice.
    ASSERT_TRUE(soft::commitComposition(h, "\xC4\xE3\xBA\xC3"));
    EXPECT_EQ(soft::editText(h), "ab\xC4\xE3\xBA\xC3");
    EXPECT_EQ(fam.compositionLength(), 0);
    EXPECT_STREQ(fam.composition(), "");

    // An over-long composition is kept to 511 bytes and terminated.
    const std::string longText(600, 'k');
    // Both values are over the limit: 600 bytes of text and a cursor at 700 each come back as 511,
    // which keeps the cursor inside the kept text.
    soft::startComposition(h, longText.c_str(), 700);
    EXPECT_EQ(fam.compositionLength(), 511);
    EXPECT_EQ(std::strlen(fam.composition()), 511u);
    EXPECT_EQ(fam.compositionCursor(), 511);

    // A typed character clears the captured state.
    soft::typeChar(h, 'z');
    EXPECT_EQ(fam.compositionLength(), 0);
    EXPECT_EQ(fam.compositionCursor(), 0);

    soft::startComposition(h, "\xC4\xE3", 2);
    // Cancelling has to clear two places, the family's captured copy and the input method's own
    // composition.
    field.cancelComposition();
    EXPECT_EQ(fam.compositionLength(), 0);
    EXPECT_EQ(soft::compositionOf(h), "");
}

TEST_F(HiddenTextFieldTest, ACompositionEndedWithoutAResultIsNoLongerShown) {
    HiddenTextField field;
    ASSERT_TRUE(makeNameField(field));
    pf::WindowHandle h = field.handle();
    soft::typeText(h, "ab");
    ASSERT_TRUE(soft::startComposition(h, "\xC4\xE3", 2));
    // Confirms that something was captured, since otherwise the zero length after the end message
    // would mean nothing.
    ASSERT_EQ(field.family().compositionLength(), 2);
    // The input method's cancel as some send it: the end alone.
    pf::sendMessage(h, pf::kWmImeEndComposition, 0, 0);
    EXPECT_EQ(field.family().compositionLength(), 0);
    EXPECT_STREQ(field.family().composition(), "");
    EXPECT_EQ(field.family().compositionCursor(), 0);
    EXPECT_EQ(soft::editText(h), "ab");
}

TEST_F(HiddenTextFieldTest, DrawsSelectionTextCompositionAndCaret) {
    HiddenTextField field;
    ASSERT_TRUE(makeNameField(field, 100));
    pf::WindowHandle h = field.handle();
    // Claiming sets the given input flag and moves the focus to the control. The flag number has
    // to be the same when the claim is given back at the end.
    field.claimKeyboard(true, 9);
    EXPECT_EQ(inputState().inputFlag(9), 1);
    EXPECT_EQ(pf::getFocus(), h);
    soft::typeText(h, "hello world");
    field.setSelection(2, 5);

    TextFieldLook look;
    field.drawField(&renderer, 100, 200, look);
    std::vector<const DrawEntry*> boxes = boxEntries(renderer);
    ASSERT_EQ(boxes.size(), 1u);
    // Columns 2 to 5 make a box at x 112, three cells or 18 pixels wide. It starts one pixel above
    // the text line.
    EXPECT_EQ(boxes[0]->x, 100 + 2 * 6);
    EXPECT_EQ(boxes[0]->y, 199);
    EXPECT_EQ(boxes[0]->sourceRect.right, 3 * 6);
    EXPECT_EQ(boxes[0]->sourceRect.bottom, 12);
    EXPECT_EQ(boxes[0]->colour, 0x6B2408u);
    EXPECT_EQ(boxes[0]->alpha, 255u);
    ASSERT_EQ(textEntries(renderer, "hello world").size(), 1u);
    // The caret is at the selection's end, column 5.
    std::vector<const DrawEntry*> caret = textEntries(renderer, "|");
    ASSERT_EQ(caret.size(), 1u);
    // Column 5 is at 130, and the bar is drawn 3 pixels, half a cell, to the left of it at 127.
    EXPECT_EQ(caret[0]->x, 100 + 5 * 6 - 3);
    EXPECT_EQ(caret[0]->y, 200);
    // Empties the queue, so the next counts cover only what is drawn after this point.
    renderer.flushDrawList(nullptr);

    // The selection is clamped to the visible columns.
    field.setSelection(1, 90);
    // 46 columns are more than the 11 characters of text, so here the text's end is the limit: 90
    // becomes 11, and 11 - 1 leaves 10 columns or 60 pixels.
    look.visibleColumns = 46;
    field.drawSelection(&renderer, 0, 0, look.visibleColumns);
    boxes = boxEntries(renderer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->sourceRect.right, 10 * 6);  // the text ends at column 11
    renderer.flushDrawList(nullptr);

    field.caretToEnd();
    soft::startComposition(h, "\xC4\xE3\xBA\xC3", 2);
    field.drawComposition(&renderer, 100, 200);
    boxes = boxEntries(renderer);
    ASSERT_EQ(boxes.size(), 1u);
    // The composition starts at the caret, column 11 or x 166. Its box covers y 185 to 199,
    // directly above the field's line at 200, and is 4 bytes times 6 plus 2, or 26 pixels, wide.
    EXPECT_EQ(boxes[0]->x, 100 + 11 * 6);
    EXPECT_EQ(boxes[0]->y, 185);
    EXPECT_EQ(boxes[0]->sourceRect.right, 4 * 6 + 2);
    EXPECT_EQ(boxes[0]->sourceRect.bottom, 14);
    std::vector<const DrawEntry*> comp = textEntries(renderer, "\xC4\xE3\xBA\xC3");
    ASSERT_EQ(comp.size(), 1u);
    EXPECT_EQ(comp[0]->outlined, 1);
    EXPECT_EQ(comp[0]->mainColour, 0xFFFFFFu);
    EXPECT_EQ(comp[0]->y, 186);
    std::vector<const DrawEntry*> cursor = textEntries(renderer, "|");
    ASSERT_EQ(cursor.size(), 1u);
    // Measured from the composition's own text, not from the field: two bytes in, less the same 3
    // pixels as the caret.
    EXPECT_EQ(cursor[0]->x, comp[0]->x + 2 * 6 - 3);
    renderer.flushDrawList(nullptr);

    // Not in front: the flag is given back.
    field.claimKeyboard(false, 9);
    EXPECT_EQ(inputState().inputFlag(9), 0);
}

TEST_F(HiddenTextFieldTest, CaretBlinksEveryHalfSecond) {
    HiddenTextField field;
    ASSERT_TRUE(makeNameField(field));
    field.focus();
    // Times after the start and whether the caret shows.
    struct Step {
        std::uint32_t at;
        bool on;
    };
    // A change needs more than 500 ms: 500 still shows the caret and 501 hides it. At 1000 only
    // 499 ms have passed since that change, so it stays hidden; 1002 and 1503 each come 501 ms
    // after the change before.
    const Step steps[] = {{0, true}, {300, true}, {500, true}, {501, false},
                          {1000, false}, {1002, true}, {1503, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        soft::setTickCount(kFieldStartTick + s.at);
        field.drawCaret(&renderer, 10, 10, 0xFFFFFF, 12);
        EXPECT_EQ(textEntries(renderer, "|").size(), s.on ? 1u : 0u);
        renderer.flushDrawList(nullptr);
    }
}

TEST_F(HiddenTextFieldTest, SecretFieldIsNeverDrawnInClear) {
    TextFieldRules rules;
    rules.secret = true;
    HiddenTextField field;
    ASSERT_TRUE(field.create(TextFieldKind::SingleLine, Id::SecondPassword, rules, main_, font_, 6,
                             12, 21, 276, 10));
    EXPECT_NE(static_cast<std::uint32_t>(pf::getWindowLongPtr(field.handle(), pf::kGwlStyle)) &
                  pf::kEsPassword,
              0u);
    soft::typeText(field.handle(), "4711");
    // A secret field refuses to start a composition, whose text would otherwise be captured and
    // drawn as it is.
    EXPECT_FALSE(soft::startComposition(field.handle(), "\xC4\xE3", 2));
    field.focus();
    field.drawField(&renderer, 0, 0, TextFieldLook{});
    EXPECT_TRUE(textEntries(renderer, "4711").empty());
    // One star for each typed character, so the length stays visible while the digits do not.
    EXPECT_EQ(textEntries(renderer, "****").size(), 1u);
    // Any character message that does reach the control carries 0, so its log does not hold the
    // typed digits. The loop also passes if none arrived.
    for (std::uint32_t c : charsReachingControl(field.handle())) EXPECT_EQ(c, 0u);
}

TEST(ParseLeadingNumber, Cases) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    // An optional sign, then digits up to the first other character. No digits give 0, and a
    // leading blank already ends the number. Values beyond 32 bits are kept, and those beyond 64
    // bits stop at the nearest limit instead of wrapping.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"7", 7},
        {"-", 0},
        {"+12x3", 12},
        {"-45", -45},
        {"4294967295", 4294967295LL},
        {"9999999999", 9999999999LL},
        {"99999999999999999999999", INT64_MAX},
        {"-99999999999999999999999", INT64_MIN},
        {" 5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HiddenTextField::parseLeadingNumber(c.text), c.value);
    }
    // Null is accepted and reads as 0, the same as an empty text.
    EXPECT_EQ(HiddenTextField::parseLeadingNumber(nullptr), 0);
}

}  // namespace
}  // namespace tolvaren::test
