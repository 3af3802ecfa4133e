// The amount-entry dialog: its number, limits, buttons, wheel and typed keys, and its answers.
#include <string>
#include <utility>
#include <vector>

#include "textfields/FieldTestSupport.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/ToolkitTestSupport.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;

// Drives one AmountEntryDialog through scripted player actions and checks its number, answer,
// sounds and drawing. A row of the KeySequences table goes through prepareAndOpen, then run turns
// each action into field messages or mouse input, and frame lets the dialog update and draw. Input
// state, host callbacks and the sound log live outside the dialog, so they are set anew around the
// tests. Limits have to follow the reset, because a reset sets limits of its own.
enum class Act { Type, TypeInOneFrame, Wheel, Up, Down, Enter, Ok, Cancel, ClickElsewhere, ClickElsewhereAndEnter, PasteShortcut, PasteMenu };

// Only the two typing actions read text and only Wheel reads notches, so a wheel entry spells out
// an empty text to reach its count.
struct Action {
    Act act;
    const char* text = "";
    int notches = 0;
};

class AmountEntryDialogTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        hostCallbacks() = HostCallbacks{};
        hostCallbacks().hostPlaySound = &recordSound;
        soundLog().clear();
        makeFilledSurface(display.device, skin, 119, 94, 0x3186);
        dialog = std::make_unique<AmountEntryDialog>(&skin);
        ASSERT_TRUE(dialog->createAmountEdit(main_, renderer.fontFor(12), 6, 12, 10));
    }
    void TearDown() override {
        // The dialog goes before the base fixture is taken down, because its destructor still has
        // a field to remove, a child of main_.
        dialog.reset();
        hostCallbacks() = HostCallbacks{};
        FieldFixture::TearDown();
    }

    // The caller's order: reset, limits, open; then one frame so that the dialog shows.
    void prepareAndOpen(std::uint32_t n, std::uint32_t minimum, std::uint32_t maximum) {
        // The reset makes n the number, the maximum and the step, and 0 the minimum. Limits set
        // before it would be lost, while the step stays n: after prepareAndOpen(4, 0, 30) the plus
        // button adds 4.
        dialog->resetAmountEntry(n);
        dialog->setAmountLimits(minimum, maximum);
        dialog->setShown(WindowBase::kOpen, 0);
        frame();
        soundLog().clear();
    }

    // One frame: this frame's input, the window's update and its drawing.
    void frame(std::int32_t mx = kRestX, std::int32_t my = kRestY, std::int32_t left = 0,
               bool enter = false) {
        InputState& in = inputState();
        in.mouseX = mx;
        in.mouseY = my;
        in.leftDown = left;
        in.keysPressed[0] = enter ? InputState::kKeyEnter : 0;
        dialog->updateWindow();
        dialog->drawFrame(&renderer);
        // Empties the draw list after each frame; otherwise a test that counts drawn texts would
        // also count those of earlier frames.
        renderer.flushDrawList(nullptr);
        in.endFrame();
    }
    void click(std::int32_t mx, std::int32_t my) {
        frame(mx, my, 1);
        frame(mx, my, 0);
    }
    // Keys go to whichever window has the focus, not straight to the dialog's field, so the typing
    // cases also depend on the dialog taking the focus when it opens.
    pf::WindowHandle field() const { return pf::getFocus(); }

    void run(const Action& a) {
        const std::int32_t x = AmountEntryDialog::kShownX;
        const std::int32_t y = AmountEntryDialog::kShownY;
        switch (a.act) {
            case Act::Type:
                // One key a frame, as a player types.
                for (const char* p = a.text; *p != '\0'; ++p) {
                    soft::typeChar(field(), static_cast<std::uint8_t>(*p));
                    frame();
                }
                break;
            case Act::TypeInOneFrame:
                // Keys that arrive faster than the frames, as a message loop may deliver them.
                for (const char* p = a.text; *p != '\0'; ++p) soft::typeChar(field(), static_cast<std::uint8_t>(*p));
                // A single update has to cope with all the keys: with 300 in the field, the 2
                // replaces it, then 5 and 0 append, giving 250.
                frame();
                break;
            case Act::Wheel:
                // The platform counts 120 for one wheel notch, so three notches send 360 and one
                // notch down sends -120.
                soft::turnWheel(field(), a.notches * 120);
                frame();
                break;
            case Act::Up:
                click(x + 30, y + 54);
                break;
            case Act::Down:
                click(x + 30, y + 66);
                break;
            case Act::Ok:
                click(x + 40, y + 85);
                break;
            case Act::Cancel:
                click(x + 90, y + 85);
                break;
            case Act::Enter:
                // Enter arrives in two ways, as a key message to the field and as this frame's key
                // bit, just as a real key press would.
                soft::pressKey(field(), pf::kVkReturn);
                frame(kRestX, kRestY, 0, true);
                break;
            case Act::ClickElsewhere:
                frame(10, 10, 1);
                frame(10, 10, 0);
                break;
            case Act::ClickElsewhereAndEnter:
                // The press outside and the Enter bit share one frame, so the dialog has to choose
                // between OK and Cancel; no key message is sent.
                frame(10, 10, 1, true);
                break;
            case Act::PasteShortcut:
                soft::setClipboardText("555");
                soft::pressPasteShortcut(field());
                frame();
                break;
            case Act::PasteMenu:
                soft::setClipboardText("555");
                // After a typed 1, a paste that got through would make 1555 and be cut to the
                // maximum of 30, so a number still at 1 shows that nothing arrived.
                soft::pasteFromMenu(field());
                frame();
                break;
        }
    }

    // Inside the dialog, away from its buttons.
    static constexpr std::int32_t kRestX = AmountEntryDialog::kShownX + 100;
    static constexpr std::int32_t kRestY = AmountEntryDialog::kShownY + 20;

    TestDisplay display;
    DisplaySurface skin;
    Renderer renderer{nullptr};
    // Declared last and so destroyed first, which keeps the skin it was given a pointer to alive
    // longer than the dialog.
    std::unique_ptr<AmountEntryDialog> dialog;
};

struct AmountCase {
    const char* name;
    // Also the step of the buttons and the wheel, since the reset takes both from this value.
    std::uint32_t reset;
    std::uint32_t minimum;
    std::uint32_t maximum;
    std::vector<Action> actions;
    std::uint32_t amount;
    std::uint32_t result;
    Sounds sounds;
};

constexpr std::uint32_t kAsking = AmountEntryDialog::kResultAsking;
constexpr std::uint32_t kOk = AmountEntryDialog::kResultOk;
constexpr std::uint32_t kCancel = AmountEntryDialog::kResultCancel;

// Runs the rows one after the other on the same dialog. A number above the maximum becomes the
// maximum, but one below the minimum becomes 0, not the minimum: 7 then 5 makes 75 and is held at
// 30, while 3 under a minimum of 5 gives 0. With a step of 10 and a typed 5, one notch gives 15,
// three give 35 cut to 30, and one notch down gives 0.
TEST_F(AmountEntryDialogTest, KeySequences) {
    // In the sounds, (2, 10) belongs to plus and (2, 11) to minus. An answer by button or Enter
    // plays (2, 12) and then (2, 9), while losing the front plays (2, 12) alone.
    const AmountCase cases[] = {
        {"reset shows n", 30, 1, 30, {}, 30, kAsking, {}},
        {"first key replaces the number", 30, 1, 30, {{Act::Type, "7"}}, 7, kAsking, {}},
        {"second key appends, then the maximum holds", 30, 1, 30, {{Act::Type, "7"}, {Act::Type, "5"}}, 30, kAsking, {}},
        {"keys within one frame all count", 300, 0, 300, {{Act::TypeInOneFrame, "250"}}, 250, kAsking, {}},
        {"more keys within the frame after the first", 300, 0, 300, {{Act::Type, "1"}, {Act::TypeInOneFrame, "23"}}, 123, kAsking, {}},
        {"minus as first key gives 0", 30, 1, 30, {{Act::Type, "-"}}, 0, kAsking, {}},
        {"minus later is refused", 300, 0, 300, {{Act::Type, "1-2"}}, 12, kAsking, {}},
        {"beyond 32 bits saturates to the maximum", 0xFFFFFFFFu, 0, 0xFFFFFFFFu, {{Act::Type, "9999999999"}}, 0xFFFFFFFFu, kAsking, {}},
        {"beyond the maximum", 1000, 0, 1000, {{Act::Type, "99999"}}, 1000, kAsking, {}},
        {"ten digits at most", 0xFFFFFFFFu, 0, 0xFFFFFFFFu, {{Act::Type, "12345678901"}}, 1234567890u, kAsking, {}},
        {"below the minimum gives 0", 30, 5, 30, {{Act::Type, "3"}}, 0, kAsking, {}},
        {"enter and esc never reach the number", 30, 0, 30, {{Act::Type, "1"}, {Act::Type, "\r\x1b#("}, {Act::Type, "2"}}, 12, kAsking, {}},
        {"paste shortcut does nothing", 30, 0, 30, {{Act::PasteShortcut}}, 30, kAsking, {}},
        {"paste from the menu does nothing", 30, 0, 30, {{Act::Type, "1"}, {Act::PasteMenu}}, 1, kAsking, {}},
        {"one wheel notch adds a step", 10, 0, 30, {{Act::Type, "5"}, {Act::Wheel, "", 1}}, 15, kAsking, {}},
        {"three notches stop at the maximum", 10, 0, 30, {{Act::Type, "5"}, {Act::Wheel, "", 3}}, 30, kAsking, {}},
        {"wheel below zero gives 0", 10, 0, 30, {{Act::Type, "5"}, {Act::Wheel, "", -1}}, 0, kAsking, {}},
        {"minus at the minimum gives 0", 1, 1, 30, {{Act::Down}}, 0, kAsking, {{2, 11}}},
        {"minus below zero gives 0", 30, 0, 30, {{Act::Type, "5"}, {Act::Down}}, 0, kAsking, {{2, 11}}},
        {"plus stops at the maximum", 30, 0, 30, {{Act::Type, "5"}, {Act::Up}}, 30, kAsking, {{2, 10}}},
        {"plus adds a step", 4, 0, 30, {{Act::Type, "5"}, {Act::Up}, {Act::Up}}, 13, kAsking, {{2, 10}, {2, 10}}},
        {"enter answers OK", 30, 0, 30, {{Act::Type, "8"}, {Act::Enter}}, 8, kOk, {{2, 12}, {2, 9}}},
        {"OK button", 30, 0, 30, {{Act::Type, "9"}, {Act::Ok}}, 9, kOk, {{2, 12}, {2, 9}}},
        {"Cancel button", 30, 0, 30, {{Act::Type, "9"}, {Act::Cancel}}, 9, kCancel, {{2, 12}, {2, 9}}},
        {"another window takes the front", 30, 0, 30, {{Act::ClickElsewhere}}, 30, kCancel, {{2, 12}}},
        {"an Enter in the same frame does not turn it into OK", 30, 0, 30, {{Act::ClickElsewhereAndEnter}}, 30, kCancel, {{2, 12}}},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        prepareAndOpen(c.reset, c.minimum, c.maximum);
        for (const Action& a : c.actions) run(a);
        EXPECT_EQ(dialog->amountValue(), c.amount);
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_EQ(soundLog(), c.sounds);
        if (c.result == kAsking) {
            EXPECT_EQ(dialog->openState(), WindowBase::kOpen);
            // The field has to show the corrected number too: once 75 is cut to 30 it reads 30,
            // not what was typed.
            EXPECT_EQ(soft::editText(dialog->amountEdit().handle()), std::to_string(c.amount));
        } else {
            frame();
            EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
        }
        // Closed and ready for the next case.
        dialog->setShown(WindowBase::kClosed, 1);
        frame();
    }
}

// The dialog puts the first key into the field itself, replacing the 30, and takes Enter and
// Escape away. Of the four keys sent, just the second digit is left for the control.
TEST_F(AmountEntryDialogTest, EnterTypedIntoTheFieldNeverReachesTheControl) {
    prepareAndOpen(30, 0, 30);
    pf::WindowHandle h = field();
    ASSERT_EQ(h, dialog->amountEdit().handle());
    soft::typeText(h, "1");
    soft::pressKey(h, pf::kVkReturn);
    soft::pressKey(h, pf::kVkEscape);
    soft::typeText(h, "2");
    // The first key went no further either.
    EXPECT_EQ(charsReachingControl(h), (std::vector<std::uint32_t>{'2'}));
}

TEST_F(AmountEntryDialogTest, ResetLeavesTheOwnerAndDoesNotOpen) {
    EXPECT_EQ(dialog->result(), kCancel);  // as built
    dialog->setOwner(0xfff00000u, QuestionOwner::none());
    dialog->resetAmountEntry(12);
    EXPECT_EQ(dialog->ownerId(), 0xfff00000u);
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    // A reset of 12 derives its limits and step from the argument, which is why callers set their
    // own limits after it.
    EXPECT_EQ(dialog->maximum(), 12u);
    EXPECT_EQ(dialog->minimum(), 0u);
    EXPECT_EQ(dialog->step(), 12u);
    EXPECT_EQ(dialog->lastShown(), 12u);
    EXPECT_FALSE(dialog->firstKeyDone());
    EXPECT_EQ(soft::editText(dialog->amountEdit().handle()), "12");

    // The field: numbers only, right-aligned, 46 columns by 10, limit 10.
    pf::WindowHandle h = dialog->amountEdit().handle();
    EXPECT_EQ(static_cast<std::uint32_t>(pf::getWindowLongPtr(h, pf::kGwlStyle)) &
                  (pf::kEsNumber | pf::kEsRight),
              pf::kEsNumber | pf::kEsRight);
    EXPECT_EQ(pf::sendMessage(h, pf::kEmGetLimitText, 0, 0), 10);

    const char texts[] = "caption\0next";
    // Another string follows in the same buffer and the call returns where it starts: seven
    // letters and the terminator make offset 8, so a caller can read several strings in a row.
    EXPECT_EQ(dialog->setAmountCaption(texts), texts + 8);
    EXPECT_STREQ(dialog->caption(), "caption");
    const std::string longCaption(300, 'c');
    dialog->setAmountCaption(longCaption.c_str());
    EXPECT_EQ(std::string(dialog->caption()), std::string(255, 'c'));
    EXPECT_EQ(dialog->setAmountCaption(nullptr), nullptr);
    EXPECT_STREQ(dialog->caption(), "");
}

// Updates and draws by hand, because frame would flush the draw list before it could be read. The
// separators exist only in the drawing; the field itself keeps plain digits.
TEST_F(AmountEntryDialogTest, DrawsTheAmountWithSeparatorsAndTheCaret) {
    dialog->setAmountCaption("How many?");
    prepareAndOpen(1234567, 0, 9999999);
    const std::int32_t x = AmountEntryDialog::kShownX;
    const std::int32_t y = AmountEntryDialog::kShownY;
    InputState& in = inputState();
    in.mouseX = kRestX;
    in.mouseY = kRestY;
    soft::setTickCount(kFieldStartTick + 10000);
    dialog->updateWindow();
    dialog->drawFrame(&renderer);

    std::vector<const DrawEntry*> amount = textEntries(renderer, "1,234,567");
    ASSERT_EQ(amount.size(), 1u);
    EXPECT_EQ(amount[0]->x, x + 110);
    EXPECT_EQ(amount[0]->y, y + 56);
    EXPECT_EQ(amount[0]->colour, 0xFFF8FFu);
    EXPECT_EQ(amount[0]->align, pf::kTaRight);
    std::vector<const DrawEntry*> caption = textEntries(renderer, "How many?");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0]->x, x + 70);
    EXPECT_EQ(caption[0]->y, y + 28);
    EXPECT_EQ(caption[0]->align, pf::kTaCenter);
    // The caret toggles at most every 500 ms: on in one of the two frames, at (x + 107, y + 56).
    std::vector<const DrawEntry*> caret = textEntries(renderer, "|");
    renderer.flushDrawList(nullptr);
    // This is 501 ms after the first drawing, just past the toggle time, so the caret changes
    // state once between the two.
    soft::setTickCount(kFieldStartTick + 10501);
    dialog->drawFrame(&renderer);
    std::vector<const DrawEntry*> caret2 = textEntries(renderer, "|");
    ASSERT_EQ(caret.size() + caret2.size(), 1u);
    const DrawEntry* shown = caret.empty() ? caret2[0] : caret[0];
    EXPECT_EQ(shown->x, x + 107);
    EXPECT_EQ(shown->y, y + 56);
    EXPECT_EQ(shown->align, pf::kTaLeft);
}

// The flag is checked while the dialog is open, after an ordinary close, and after a hide at once,
// where no frame runs before the check.
TEST_F(AmountEntryDialogTest, HoldsInputFlagSixWhileOpen) {
    prepareAndOpen(30, 0, 30);
    EXPECT_EQ(inputState().inputFlag(AmountEntryDialog::kInputFlag), 1);
    EXPECT_EQ(pf::getFocus(), dialog->amountEdit().handle());
    run({Act::Ok});
    frame();
    EXPECT_EQ(inputState().inputFlag(AmountEntryDialog::kInputFlag), 0);

    // Hidden at once (no onClosed) it gives the flag back too.
    prepareAndOpen(30, 0, 30);
    EXPECT_EQ(inputState().inputFlag(AmountEntryDialog::kInputFlag), 1);
    dialog->setShown(WindowBase::kClosed, 1);
    EXPECT_EQ(inputState().inputFlag(AmountEntryDialog::kInputFlag), 0);
}

TEST_F(AmountEntryDialogTest, CancelAmountEntryCloses) {
    prepareAndOpen(30, 0, 30);
    dialog->cancelAmountEntry();
    EXPECT_EQ(dialog->result(), kCancel);
    frame();
    EXPECT_EQ(dialog->openState(), WindowBase::kClosed);
    // The answer and the amount stay until the next reset.
    EXPECT_EQ(dialog->amountValue(), 30u);
}

TEST_F(AmountEntryDialogTest, DestructionRemovesTheField) {
    // The handle is copied first, since the dialog that holds it is gone by the time it is
    // checked.
    pf::WindowHandle h = dialog->amountEdit().handle();
    ASSERT_TRUE(pf::isWindow(h));
    dialog.reset();
    EXPECT_FALSE(pf::isWindow(h));
}

}  // namespace
}  // namespace tolvaren::test
