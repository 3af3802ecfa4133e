// The soft back end's EDIT control and input method on their own.
#include <cstring>
#include <string>
#include <vector>

#include "platform/InputMethod.h"
#include "textfields/FieldTestSupport.h"

namespace tolvaren::test {
namespace {

// Exercises the soft back end's EDIT control and input method directly, with no dialog on top.
// Tests make controls under main_ with makeEdit, feed them keys, clipboard text or compositions
// through the soft functions, and read back the text, caret and messages. To watch or disturb the
// message flow, a test puts recordingProc or destroyingProc over the control's procedure and keeps
// the replaced one in previous(). That slot, the message list and the character count are static
// and outlive a test, so each user sets or clears them first.
class EditControlTest : public FieldFixture {
protected:
    // Makes a child of main_ far above the visible area. The font is set because what fits and
    // where the caret stands are worked out from its 6-pixel cells. A limit of 0 sends no limit
    // message, so the control keeps its default.
    pf::WindowHandle makeEdit(std::uint32_t style, std::uint32_t limit = 0, int width = 276,
                              int height = 10) {
        pf::WindowHandle h = pf::createWindowEx(0, "EDIT", nullptr, pf::kWsChild | style, 256,
                                                -10000, width, height, main_, 0, nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        pf::sendMessage(h, pf::kWmSetFont, reinterpret_cast<pf::WParam>(font_), 1);
        if (limit != 0) pf::sendMessage(h, pf::kEmLimitText, limit, 0);
        return h;
    }
};

TEST_F(EditControlTest, CreationNeedsTheEditClassAndALiveParent) {
    EXPECT_EQ(pf::createWindowEx(0, "BUTTON", nullptr, pf::kWsChild, 0, 0, 10, 10, main_, 0,
                                 nullptr, nullptr),
              nullptr);
    // A handle that was valid once and whose window is gone must be refused as a parent just like
    // a wrong class.
    pf::WindowHandle stale = soft::createTopLevelWindow("gone");
    soft::destroyWindow(stale);
    EXPECT_EQ(pf::createWindowEx(0, "EDIT", nullptr, pf::kWsChild, 0, 0, 10, 10, stale, 0,
                                 nullptr, nullptr),
              nullptr);

    const int before = soft::childWindowCount();
    // Lower case on purpose: window class names are matched without regard to case.
    pf::WindowHandle h = pf::createWindowEx(0, "edit", "12", pf::kWsChild | pf::kEsNumber, 256,
                                            -10000, 276, 10, main_, 0, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_NE(h, main_);
    EXPECT_TRUE(pf::isWindow(h));
    EXPECT_EQ(soft::editText(h), "12");
    EXPECT_EQ(static_cast<std::uint32_t>(pf::getWindowLongPtr(h, pf::kGwlStyle)),
              pf::kWsChild | pf::kEsNumber);
    EXPECT_FALSE(pf::isWindowVisible(h));
    // The call returns whether the window was visible before, so the first showing answers false
    // although it succeeds.
    EXPECT_FALSE(pf::showWindow(h, pf::kSwShowNormal));
    EXPECT_TRUE(pf::isWindowVisible(h));

    // The parent takes its children with it.
    pf::destroyWindow(main_);
    EXPECT_FALSE(pf::isWindow(h));
    EXPECT_EQ(soft::childWindowCount(), before);
    // The test destroyed the fixture's main window, so a new one is put in its place for whatever
    // still uses main_.
    main_ = soft::createTopLevelWindow("main");
}

struct TypingCase {
    const char* name;
    std::uint32_t style;
    std::uint32_t limit;
    int width;
    int height;
    const char* typed;
    const char* expected;
};

// Each row types into a fresh control. With a limit of 4 bytes, "a" and one two-byte character
// take 3, and the next would make 5, so both its bytes are dropped. A width of 123 holds 20 cells
// of 6 pixels and a height of 24 holds two lines of 12, so 40 characters fit and the E after them
// is refused.
TEST_F(EditControlTest, TypedCharactersFollowStyleAndLimit) {
    const TypingCase cases[] = {
        {"limit holds", pf::kEsAutoHScroll, 3, 276, 10, "abcd", "abc"},
        // The limit counts bytes; a two-byte character that does not fit is refused whole.
        {"two-byte refused whole", pf::kEsAutoHScroll, 4, 276, 10, "a\xC4\xE3\xBA\xC3", "a\xC4\xE3"},
        {"number takes digits only", pf::kEsNumber, 10, 276, 10, "1a2-3\xC4\xE3 4", "1234"},
        {"backspace removes a whole character", pf::kEsAutoHScroll, 0, 276, 10, "ab\xC4\xE3\b", "ab"},
        {"enter ignored on one line", pf::kEsAutoHScroll, 0, 276, 10, "a\rb\x1b", "ab"},
        {"enter breaks a multi-line text", pf::kEsMultiline | pf::kEsAutoVScroll, 0, 276, 10,
         "a\rb", "a\r\nb"},
        // 12 pixels hold two cells of the 6-pixel font.
        {"no auto-scroll refuses what does not fit", 0, 0, 12, 10, "abc", "ab"},
        {"auto-scroll takes more than fits", pf::kEsAutoHScroll, 0, 12, 10, "abc", "abc"},
        // 20 columns a line, two lines in 24 pixels.
        {"wrapped lines limited by the height", pf::kEsMultiline, 0, 123, 24,
         "aaaaaaaaaabbbbbbbbbbccccccccccddddddddddEE", "aaaaaaaaaabbbbbbbbbbccccccccccdddddddddd"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        pf::WindowHandle h = makeEdit(c.style, c.limit, c.width, c.height);
        ASSERT_TRUE(soft::typeText(h, c.typed));
        EXPECT_EQ(soft::editText(h), c.expected);
        pf::destroyWindow(h);
    }
}

TEST_F(EditControlTest, KeysMoveTheCaretAndSelectionEditsByCharacter) {
    pf::WindowHandle h = makeEdit(pf::kEsAutoHScroll);
    // The literal is split because a hex escape takes in all hex digits after it, and c and d are
    // such digits.
    soft::typeText(h, "ab\xC4\xE3" "cd");
    soft::pressKey(h, pf::kVkHome);
    soft::pressKey(h, pf::kVkRight);
    soft::pressKey(h, pf::kVkRight);
    soft::pressKey(h, pf::kVkDelete);  // the two-byte character
    EXPECT_EQ(soft::editText(h), "abcd");
    soft::pressKey(h, pf::kVkEnd);
    soft::pressKey(h, pf::kVkLeft);
    soft::typeChar(h, 'X');
    EXPECT_EQ(soft::editText(h), "abcXd");

    pf::sendMessage(h, pf::kEmSetSel, 1, 3);
    std::uint32_t s = 0, e = 0;
    // The same range comes back twice, through the two pointers and packed into the result, with
    // the start in the low word and the end in the high one.
    const pf::LResult packed = pf::sendMessage(h, pf::kEmGetSel, reinterpret_cast<pf::WParam>(&s),
                                               reinterpret_cast<pf::LParam>(&e));
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(e, 3u);
    EXPECT_EQ(packed, (3 << 16) | 1);
    soft::typeChar(h, 'Y');
    EXPECT_EQ(soft::editText(h), "aYXd");

    // Shift+Left extends the selection from the caret.
    soft::setKeyDown(pf::kVkShift, true);
    // Typing Y over the selection left the caret at 2, so one step left with Shift held selects
    // from 1 to 2.
    soft::pressKey(h, pf::kVkLeft);
    soft::setKeyDown(pf::kVkShift, false);
    pf::sendMessage(h, pf::kEmGetSel, reinterpret_cast<pf::WParam>(&s), reinterpret_cast<pf::LParam>(&e));
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(e, 2u);

    // Setting the text ignores the limit and puts the caret at the start.
    pf::sendMessage(h, pf::kEmLimitText, 2, 0);
    EXPECT_TRUE(pf::setWindowText(h, "12345"));
    EXPECT_EQ(soft::editText(h), "12345");
    pf::sendMessage(h, pf::kEmGetSel, reinterpret_cast<pf::WParam>(&s), reinterpret_cast<pf::LParam>(&e));
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(e, 0u);
}

TEST_F(EditControlTest, GetWindowTextIsBoundedOnACharacterBoundary) {
    pf::WindowHandle h = makeEdit(pf::kEsAutoHScroll);
    soft::typeText(h, "ab\xC4\xE3");
    char buf[4] = {'x', 'x', 'x', 'x'};
    // Four bytes leave room for three and the terminator. The third would be the lead byte of a
    // two-byte character, so the text is cut to 2 instead of ending in half a character.
    EXPECT_EQ(pf::getWindowText(h, buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "ab");
    char all[16];
    EXPECT_EQ(pf::getWindowText(h, all, sizeof all), 4);
    EXPECT_EQ(pf::getWindowText(h, nullptr, 16), 0);

    // A top-level window's title is cut the same way.
    pf::WindowHandle top = soft::createTopLevelWindow("ab\xC4\xE3");
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(pf::getWindowText(top, buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(pf::getWindowText(top, all, sizeof all), 4);
    EXPECT_STREQ(all, "ab\xC4\xE3");
    pf::destroyWindow(top);
}

TEST_F(EditControlTest, CaretPositionInPixels) {
    pf::WindowHandle left = makeEdit(pf::kEsAutoHScroll);
    pf::Point p;
    EXPECT_FALSE(pf::getCaretPos(&p));  // nothing has the focus
    pf::setFocus(left);
    soft::typeText(left, "abc");
    ASSERT_TRUE(pf::getCaretPos(&p));
    // Three cells of 6 pixels; one step left then takes one cell off, giving 12.
    EXPECT_EQ(p.x, 18);
    soft::pressKey(left, pf::kVkLeft);
    pf::getCaretPos(&p);
    EXPECT_EQ(p.x, 12);

    pf::WindowHandle right = makeEdit(pf::kEsNumber | pf::kEsRight);
    pf::setFocus(right);
    soft::typeText(right, "123");
    pf::getCaretPos(&p);
    // In a right-aligned control the text ends at the right edge, so the caret is at the full
    // width however many digits there are.
    EXPECT_EQ(p.x, 276);

    pf::WindowHandle multi = makeEdit(pf::kEsMultiline, 0, 123, 24);
    pf::setFocus(multi);
    soft::typeText(multi, "aaaaaaaaaaaaaaaaaaaabb");
    pf::getCaretPos(&p);
    // Of the 22 letters 20 fill the first line, so the caret stands two cells into the second, at
    // x 12 and one line height of 12 down.
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 12);

    pf::destroyWindow(multi);
    EXPECT_EQ(pf::getFocus(), nullptr);
}

// A procedure installed over the control's, recording and passing everything on.
std::vector<std::uint32_t>& seen() {
    static std::vector<std::uint32_t> messages;
    return messages;
}
pf::WindowProc& previous() {
    // A window procedure is a plain function without room for state, so the replaced one is kept
    // here. One control at a time can be hooked this way.
    static pf::WindowProc p = nullptr;
    return p;
}
// Notes the message before passing it on, so messages that the control sends itself while handling
// one are listed after it. It must call the saved procedure; calling the installed one would come
// back here without end.
pf::LResult recordingProc(pf::WindowHandle w, std::uint32_t m, pf::WParam wp, pf::LParam lp) {
    seen().push_back(m);
    return pf::callWindowProc(previous(), w, m, wp, lp);
}

TEST_F(EditControlTest, ReplacedProcedureSeesEveryMessageFirst) {
    pf::WindowHandle h = makeEdit(pf::kEsAutoHScroll);
    seen().clear();
    // Setting the procedure returns the old one, which has to be stored before the next message
    // arrives, as recordingProc forwards to it.
    previous() = pf::procedureOf(pf::setWindowLongPtr(h, pf::kGwlpWndProc, pf::procedureValue(&recordingProc)));
    ASSERT_NE(previous(), nullptr);
    EXPECT_EQ(pf::procedureOf(pf::getWindowLongPtr(h, pf::kGwlpWndProc)), &recordingProc);

    soft::typeText(h, "\xC4\xE3");
    soft::setClipboardText("zz");
    soft::pressPasteShortcut(h);
    soft::pressShiftInsert(h);
    EXPECT_EQ(soft::editText(h), "\xC4\xE3zzzz");
    // The second row is Ctrl+V: two keys down, a character, the paste it causes, two keys up. The
    // third is Shift+Insert, which pastes straight from the key and produces no character message.
    const std::vector<std::uint32_t> expected = {
        pf::kWmChar,    pf::kWmChar,                           // lead and trail byte
        pf::kWmKeyDown, pf::kWmKeyDown, pf::kWmChar, pf::kWmPaste, pf::kWmKeyUp, pf::kWmKeyUp,
        pf::kWmKeyDown, pf::kWmKeyDown, pf::kWmPaste, pf::kWmKeyUp, pf::kWmKeyUp};
    EXPECT_EQ(seen(), expected);

    // Put back, the control no longer goes through it.
    pf::setWindowLongPtr(h, pf::kGwlpWndProc, pf::procedureValue(previous()));
    seen().clear();
    soft::typeChar(h, 'a');
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(soft::editText(h), "\xC4\xE3zzzza");
}

TEST_F(EditControlTest, PasteStopsAtTheLineEndAndTheLimit) {
    pf::WindowHandle h = makeEdit(pf::kEsNumber, 4);
    soft::setClipboardText("12a\xC4\xE3\r\n99");
    soft::pasteFromMenu(h);
    // A number control does not filter a paste; the limit cuts before the two-byte character.
    EXPECT_EQ(soft::editText(h), "12a");
    pf::WindowHandle multi = makeEdit(pf::kEsMultiline | pf::kEsAutoVScroll);
    soft::setClipboardText("ab\r\ncd");
    soft::pasteFromMenu(multi);
    EXPECT_EQ(soft::editText(multi), "ab\r\ncd");
}

TEST_F(EditControlTest, InputMethodComposesAndCommitsThroughCharacters) {
    pf::WindowHandle h = makeEdit(pf::kEsAutoHScroll);
    seen().clear();
    previous() = pf::procedureOf(pf::setWindowLongPtr(h, pf::kGwlpWndProc, pf::procedureValue(&recordingProc)));
    ASSERT_TRUE(soft::startComposition(h, "\xC4\xE3\xBA\xC3", 2));
    pf::InputContext ctx = pf::immGetContext(h);
    ASSERT_NE(ctx, nullptr);
    char buf[16] = {};
    // With no buffer the call only tells the length in bytes: two characters of two bytes each.
    EXPECT_EQ(pf::immGetCompositionString(ctx, pf::kGcsCompStr, nullptr, 0), 4);
    EXPECT_EQ(pf::immGetCompositionString(ctx, pf::kGcsCompStr, buf, 3), 2);  // whole characters
    EXPECT_EQ(pf::immGetCompositionString(ctx, pf::kGcsCursorPos, nullptr, 0), 2);
    EXPECT_EQ(soft::editText(h), "");

    ASSERT_TRUE(soft::commitComposition(h, "\xC4\xE3" "a"));
    EXPECT_EQ(soft::editText(h), "\xC4\xE3" "a");
    EXPECT_EQ(soft::compositionOf(h), "");
    // The second composition message belongs to the commit. Three character messages follow
    // because the committed text is three bytes long, and the end comes after them.
    const std::vector<std::uint32_t> expected = {
        pf::kWmImeStartComposition, pf::kWmImeComposition, pf::kWmImeComposition,
        pf::kWmChar, pf::kWmChar, pf::kWmChar, pf::kWmImeEndComposition};
    EXPECT_EQ(seen(), expected);

    soft::startComposition(h, "\xBA", 1);
    EXPECT_TRUE(pf::immNotifyIme(ctx, pf::kNiCompositionStr, pf::kCpsCancel, 0));
    EXPECT_EQ(soft::compositionOf(h), "");
    EXPECT_TRUE(pf::immReleaseContext(h, ctx));
}

TEST_F(EditControlTest, ACancelledCompositionEndsWithoutTypingAnything) {
    pf::WindowHandle h = makeEdit(pf::kEsAutoHScroll);
    soft::typeText(h, "ab");
    EXPECT_FALSE(soft::cancelComposition(h)) << "no composition is open";
    seen().clear();
    previous() = pf::procedureOf(pf::setWindowLongPtr(h, pf::kGwlpWndProc, pf::procedureValue(&recordingProc)));
    ASSERT_TRUE(soft::startComposition(h, "\xC4\xE3", 2));
    ASSERT_TRUE(soft::cancelComposition(h));
    EXPECT_EQ(soft::editText(h), "ab");
    EXPECT_EQ(soft::compositionOf(h), "");
    // The same sequence as for a commit, but without a single character message.
    const std::vector<std::uint32_t> expected = {pf::kWmImeStartComposition, pf::kWmImeComposition,
                                                 pf::kWmImeComposition, pf::kWmImeEndComposition};
    EXPECT_EQ(seen(), expected);
    EXPECT_FALSE(soft::cancelComposition(h)) << "it ended";
    // The next composition starts afresh.
    seen().clear();
    ASSERT_TRUE(soft::startComposition(h, "\xBA\xC3", 2));
    EXPECT_EQ(seen().front(), pf::kWmImeStartComposition);
}

// Destroys its control at the first character, as a field that closes on Enter may.
int& charactersSeen() {
    static int n = 0;
    return n;
}

// Passes on all but characters. After destroying the control it returns without forwarding, since
// there is no window left to handle the message.
pf::LResult destroyingProc(pf::WindowHandle w, std::uint32_t m, pf::WParam wp, pf::LParam lp) {
    if (m != pf::kWmChar) return pf::callWindowProc(previous(), w, m, wp, lp);
    ++charactersSeen();
    pf::destroyWindow(w);
    return 0;
}

TEST_F(EditControlTest, AProcedureMayDestroyItsControlBetweenTheCharactersOfOneMessage) {
    auto destroyingEdit = [this] {
        pf::WindowHandle h = makeEdit(pf::kEsAutoHScroll);
        previous() = pf::procedureOf(
            pf::setWindowLongPtr(h, pf::kGwlpWndProc, pf::procedureValue(&destroyingProc)));
        charactersSeen() = 0;
        return h;
    };

    pf::WindowHandle h = destroyingEdit();
    // One message carries two bytes and would become two character messages. The first destroys
    // the control, so a count of 1 shows that the second was not sent to a dead window.
    pf::sendMessage(h, pf::kWmImeChar, 0xC4E3, 1);
    EXPECT_EQ(charactersSeen(), 1);
    EXPECT_FALSE(pf::isWindow(h));

    h = destroyingEdit();
    // Three bytes were to be typed and the control is gone after the first, so the commit reports
    // failure.
    EXPECT_FALSE(soft::commitComposition(h, "\xC4\xE3" "a"));
    EXPECT_EQ(charactersSeen(), 1);
    EXPECT_FALSE(pf::isWindow(h));

    h = destroyingEdit();
    ASSERT_TRUE(soft::startComposition(h, "\xC4\xE3", 2));
    pf::InputContext ctx = pf::immGetContext(h);
    ASSERT_NE(ctx, nullptr);
    // Completing through the input method's own call types the composition too, and it still
    // returns true although the control dies on the way.
    EXPECT_TRUE(pf::immNotifyIme(ctx, pf::kNiCompositionStr, pf::kCpsComplete, 0));
    EXPECT_EQ(charactersSeen(), 1);
    EXPECT_FALSE(pf::isWindow(h));
}

TEST_F(EditControlTest, PasswordControlKeepsItsTextOutOfLogsAndTheInputMethod) {
    pf::WindowHandle h = makeEdit(pf::kEsAutoHScroll | pf::kEsPassword);
    EXPECT_EQ(pf::immGetContext(h), nullptr);
    EXPECT_FALSE(soft::startComposition(h, "\xC4\xE3", 2));
    soft::typeText(h, "s3cret");
    EXPECT_EQ(soft::editText(h), "s3cret");
    for (const soft::EditMessage& m : soft::controlMessages(h)) {
        if (m.message == pf::kWmChar) {
            // The logged character is 0 although real letters were typed, so the text cannot be
            // read back from the message log.
            EXPECT_EQ(m.wParam, 0u);
        }
    }
    soft::setClipboardText("clip");
    // A range from 0 to -1 selects the whole text, so copy and cut have something to act on. The
    // clipboard and the text must both stay as they were.
    pf::sendMessage(h, pf::kEmSetSel, 0, -1);
    pf::sendMessage(h, pf::kWmCopy, 0, 0);
    pf::sendMessage(h, pf::kWmCut, 0, 0);
    EXPECT_EQ(soft::clipboardText(), "clip");
    EXPECT_EQ(soft::editText(h), "s3cret");
}

TEST_F(EditControlTest, FocusTellsBothWindowsAndTheInputMethod) {
    pf::WindowHandle a = makeEdit(pf::kEsAutoHScroll);
    pf::WindowHandle b = makeEdit(pf::kEsAutoHScroll);
    EXPECT_EQ(pf::setFocus(a), nullptr);
    EXPECT_EQ(pf::getFocus(), a);
    EXPECT_EQ(soft::imeUiFlags(a), static_cast<pf::LParam>(0xC000000F));
    // Drops what the first focus change logged, so the count below covers only the loss of focus.
    soft::clearControlMessages(a);
    EXPECT_EQ(pf::setFocus(b), a);
    EXPECT_EQ(messagesReachingControl(a, pf::kWmKillFocus), 1);
    EXPECT_EQ(messagesReachingControl(b, pf::kWmSetFocus), 1);
    // Giving the focus to the window that has it sends nothing.
    soft::clearControlMessages(b);
    pf::setFocus(b);
    EXPECT_TRUE(soft::controlMessages(b).empty());
    EXPECT_EQ(pf::setFocus(main_), b);
    EXPECT_EQ(pf::getFocus(), main_);
}

TEST_F(EditControlTest, AsyncKeyStateAndForeground) {
    EXPECT_EQ(pf::getAsyncKeyState(pf::kVkControl), 0);
    soft::setKeyDown(pf::kVkControl, true);
    EXPECT_NE(pf::getAsyncKeyState(pf::kVkControl) & 0x8000, 0);
    // Codes outside the range of keys, below it and above it, read as not pressed.
    EXPECT_EQ(pf::getAsyncKeyState(0), 0);
    EXPECT_EQ(pf::getAsyncKeyState(300), 0);
    soft::releaseAllKeys();
    EXPECT_EQ(pf::getAsyncKeyState(pf::kVkControl), 0);
    EXPECT_EQ(pf::getForegroundWindow(), main_);
    soft::setForegroundWindow(nullptr);
    EXPECT_EQ(pf::getForegroundWindow(), nullptr);
}

}  // namespace
}  // namespace tolvaren::test
