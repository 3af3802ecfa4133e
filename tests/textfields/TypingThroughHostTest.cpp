// Typing into text fields of the reference host's main window: the keys reach the fields the
// way the host delivers them (its keyboard feeds the platform's key state), the field is found
// as the window with the keyboard focus, and what the fields draw lands in the host's back
// buffer.
#include <cstring>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"
#include "textfields/FieldTestSupport.h"
#include "toolkit/HiddenTextField.h"

namespace tolvaren::test {
namespace {

using Id = TextFieldFamily::Id;

constexpr std::uint16_t kScene = 0x29EA;
// 0x6B2408 (blue 0x6B, green 0x24, red 0x08) in RGB565.
constexpr std::uint16_t kSelectionPixel = (0x08 >> 3) << 11 | (0x24 >> 2) << 5 | (0x6B >> 3);

class TypingThroughHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        main_ = session_.host().mainWindow();
        resetFieldState(main_);
        session_.keys().setForeground(main_);
        font_ = renderer_.fontFor(12);
        ASSERT_TRUE(name_.create(TextFieldKind::SingleLine, Id::NpcName, TextFieldRules{}, main_,
                                 font_, 6, 12, 12, 276, 10));
        TextFieldRules numberRules = TextFieldRules::numberField();
        numberRules.forwardWheel = false;
        ASSERT_TRUE(number_.createNumber(Id::MessageBoxNumber, numberRules, main_, font_, 6, 12, 9));
    }
    void TearDown() override {
        name_.destroy();
        number_.destroy();
        session_.keys().releaseAll();
        soft::setFakeClock(false);
    }

    // The field the owner gives the keyboard, as the host would find it.
    pf::WindowHandle focusedAfterClaim(const HiddenTextField& field, int flag) {
        field.claimKeyboard(true, flag);
        return pf::getFocus();
    }

    // One frame of the field drawn over the scene into the host's back buffer.
    void drawFrame(const HiddenTextField& field, int x, int y) {
        pf::Surface* back = session_.host().backBuffer();
        pf::BltFx fx;
        fx.fillColor = kScene;
        back->blt(nullptr, nullptr, nullptr, pf::kBltColorFill | pf::kBltWait, &fx);
        field.drawField(&renderer_, x, y, TextFieldLook{});
        renderer_.flushDrawList(session_.host().displayDevice());
    }

    int countPixels(int left, int top, int right, int bottom, std::uint16_t value) {
        pf::Surface* back = session_.host().backBuffer();
        pf::LockedRect lr;
        if (back->lock(nullptr, &lr, pf::kLockWait) != pf::kOk) return -1;
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                std::uint16_t v = 0;
                std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
                n += v == value ? 1 : 0;
            }
        back->unlock();
        return n;
    }

    std::string text(const HiddenTextField& field) {
        char buf[HiddenTextField::kReadBytes];
        field.readText(buf);
        return buf;
    }

    host::HostSession session_;
    Renderer renderer_{nullptr};
    pf::WindowHandle main_ = nullptr;
    pf::Font* font_ = nullptr;
    HiddenTextField name_;
    HiddenTextField number_;
};

TEST_F(TypingThroughHostTest, LimitHoldsAndPasteAndCtrlDoNothing) {
    pf::WindowHandle h = focusedAfterClaim(name_, 5);
    ASSERT_EQ(h, name_.handle());
    EXPECT_EQ(inputState().inputFlag(5), 1);
    soft::typeText(h, "ab");

    // Ctrl held on the host's keyboard while the game is in front.
    session_.key(pf::kVkControl, true);
    soft::typeText(h, "x");
    session_.key(pf::kVkControl, false);
    soft::setClipboardText("pasted");
    soft::pressPasteShortcut(h);
    soft::pressShiftInsert(h);
    soft::pasteFromMenu(h);
    EXPECT_EQ(text(name_), "ab");

    soft::typeText(h, "cdefghijklmnopq");
    EXPECT_EQ(text(name_), "abcdefghijkl");
    // A two-byte character that would pass the limit is refused whole.
    soft::pressKey(h, pf::kVkBack);
    soft::typeText(h, "\xC4\xE3");
    EXPECT_EQ(text(name_), "abcdefghijk");

    drawFrame(name_, 100, 200);
    EXPECT_GT(countPixels(100, 200, 100 + 11 * 6, 212, 0xFFFF), 20);
}

TEST_F(TypingThroughHostTest, EnterAndEscNeverReachTheNumberField) {
    pf::WindowHandle h = focusedAfterClaim(number_, 7);
    ASSERT_EQ(h, number_.handle());
    soft::typeText(h, "12");
    session_.key(pf::kVkReturn, true);
    soft::pressKey(h, pf::kVkReturn);
    session_.key(pf::kVkReturn, false);
    soft::pressKey(h, pf::kVkEscape);
    soft::typeText(h, "3");
    EXPECT_EQ(text(number_), "123");
    for (const soft::EditMessage& m : soft::controlMessages(h)) {
        if (m.message != pf::kWmChar) continue;
        EXPECT_NE(m.wParam, 13u);
        EXPECT_NE(m.wParam, 27u);
    }
    // The wheel stays out of the message box's number field.
    soft::turnWheel(h, 360);
    EXPECT_EQ(inputState().wheelSteps, 0);
}

TEST_F(TypingThroughHostTest, CompositionIsDrawnThenItsResultInserted) {
    pf::WindowHandle h = focusedAfterClaim(name_, 5);
    soft::typeText(h, "ab");
    ASSERT_TRUE(soft::startComposition(h, "\xC4\xE3\xBA\xC3", 4));
    drawFrame(name_, 100, 200);
    // The box: at the caret (column 2), 15 pixels above the line, 4 x 6 + 2 by 14.
    const int left = 100 + 2 * 6;
    const int top = 200 - 15;
    const int boxPixels = countPixels(left, top, left + 26, top + 14, kSelectionPixel);
    EXPECT_GT(boxPixels, 26 * 14 / 3);
    EXPECT_EQ(countPixels(left, top - 3, left + 26, top, kSelectionPixel), 0);
    EXPECT_EQ(text(name_), "ab");

    ASSERT_TRUE(soft::commitComposition(h, "\xC4\xE3\xBA\xC3"));
    EXPECT_EQ(text(name_), "ab\xC4\xE3\xBA\xC3");
    drawFrame(name_, 100, 200);
    EXPECT_EQ(countPixels(left, top, left + 26, top + 14, kSelectionPixel), 0);
    EXPECT_EQ(name_.caretColumn(), 6);
}

// The module loaded by the host creates its fields on the host's main window at init; the host
// and the module share the platform, so the typing hooks reach the module's own procedures.
class LoadedModuleTypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session_.load(TOLVAREN_MODULE_PATH, &error)) << error;
        resetFieldState(session_.host().mainWindow());
        session_.start();
        session_.frames(1);
    }

    // The module's field with this style bit and limit (the first one made).
    pf::WindowHandle findField(std::uint32_t styleBit, std::uint32_t limit) {
        for (pf::WindowHandle h : soft::childWindows(session_.host().mainWindow())) {
            const auto style = static_cast<std::uint32_t>(pf::getWindowLongPtr(h, pf::kGwlStyle));
            if ((style & styleBit) != 0 &&
                pf::sendMessage(h, pf::kEmGetLimitText, 0, 0) == static_cast<pf::LResult>(limit))
                return h;
        }
        return nullptr;
    }

    host::HostSession session_;
};

TEST_F(LoadedModuleTypingTest, AmountFieldTakesTheFirstKeyAndKeepsEnterEscAndPasteOut) {
    pf::WindowHandle amount = findField(pf::kEsNumber, 10);
    ASSERT_NE(amount, nullptr);
    EXPECT_NE(pf::procedureOf(pf::getWindowLongPtr(amount, pf::kGwlpWndProc)),
              &soft::SoftEditControl::defaultProcedure);
    soft::clearControlMessages(amount);
    soft::typeText(amount, "7");
    EXPECT_EQ(soft::editText(amount), "7");  // replaced by the first key, which went no further
    soft::pressKey(amount, pf::kVkReturn);
    soft::pressKey(amount, pf::kVkEscape);
    soft::typeText(amount, "5");
    soft::setClipboardText("123");
    soft::pressPasteShortcut(amount);
    soft::pasteFromMenu(amount);
    EXPECT_EQ(soft::editText(amount), "75");
    std::vector<std::uint32_t> chars;
    for (const soft::EditMessage& m : soft::controlMessages(amount))
        if (m.message == pf::kWmChar) chars.push_back(static_cast<std::uint32_t>(m.wParam));
    EXPECT_EQ(chars, (std::vector<std::uint32_t>{'5'}));
}

TEST_F(LoadedModuleTypingTest, NameFieldHoldsItsLimitAndTakesTheComposedResult) {
    pf::WindowHandle name = findField(pf::kEsAutoHScroll, 12);
    ASSERT_NE(name, nullptr);
    soft::typeText(name, "abcdefghijklmnop");
    EXPECT_EQ(soft::editText(name), "abcdefghijkl");
    pf::setWindowText(name, "ab");
    pf::sendMessage(name, pf::kEmSetSel, 2, 2);
    ASSERT_TRUE(soft::startComposition(name, "\xC4\xE3", 2));
    EXPECT_EQ(soft::editText(name), "ab");
    ASSERT_TRUE(soft::commitComposition(name, "\xC4\xE3"));
    EXPECT_EQ(soft::editText(name), "ab\xC4\xE3");
}

}  // namespace
}  // namespace tolvaren::test
