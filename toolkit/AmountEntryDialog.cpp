/*
 * Runs the number popup frame by frame: the wheel, Enter and the four buttons are applied to the
 * amount first, then the hidden text field is brought in line, read back, clamped and drawn. The
 * amount lives in a module-wide state, shared by the dialog's methods and the field's key hook,
 * while limits, step and result belong to the dialog. An opener calls resetAmountEntry before
 * setAmountLimits, because the reset overwrites both limits. After that, result() stays at
 * kResultAsking until OK, a cancel or the loss of the front settles it.
 */
#include "toolkit/AmountEntryDialog.h"

#include <charconv>
#include <cstring>

#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "platform/UserWindows.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextUtils.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr std::int32_t kTextHeight = 12;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr std::int32_t kSoundCategory = 2;
constexpr std::int32_t kSoundUp = 10;
constexpr std::int32_t kSoundDown = 11;

constexpr pf::Rect kUpPressed{0, 0, 18, 9};
constexpr pf::Rect kDownPressed{0, 12, 18, 22};
// OK and Cancel are cut from one image: OK in the top row, Cancel 18 pixels below, each pressed
// cell 49 pixels to the right of its normal one.
constexpr pf::Rect kOkNormal{0, 0, 49, 18};
constexpr pf::Rect kOkPressed{49, 0, 98, 18};
constexpr pf::Rect kCancelNormal{0, 18, 49, 36};
constexpr pf::Rect kCancelPressed{49, 18, 98, 36};

// Module-wide: one dialog exists, and its field's procedure reaches this without it.
struct AmountState {
    std::uint32_t amount = 0;
    // The number the field was last brought in step with; a differing amount tells drawFrame that
    // the wheel or an arrow changed it.
    std::uint32_t lastShown = 0;
    bool firstKeyDone = false;
};

AmountState& amountState() {
    // Built on first use, so it is ready whenever a dialog is constructed.
    static AmountState state;
    return state;
}

void showNumber(pf::WindowHandle field, std::uint32_t n) {
    char digits[16] = {};
    // to_chars writes no terminator; holding back the last byte keeps a zero there. A 32-bit
    // number needs at most 10 digits.
    std::to_chars(digits, digits + sizeof digits - 1, n);
    pf::setWindowText(field, digits);
    const auto length = static_cast<pf::LParam>(std::strlen(digits));
    // Equal start and end select nothing and put the caret after the last digit, so the next key
    // is appended.
    pf::sendMessage(field, pf::kEmSetSel, static_cast<pf::WParam>(length), length);
}

// The first key typed since the reset replaces the whole number, and goes no further.
bool replaceByFirstKey(pf::WindowHandle field, std::uint32_t character) {
    AmountState& state = amountState();
    if (state.firstKeyDone) return false;
    const char typed[2] = {static_cast<char>(character & 0xFFu), '\0'};
    const std::int64_t value = HiddenTextField::parseLeadingNumber(typed);
    // With 50 in the field, typing 7 gives 7, not 507. A parse result of zero or less is stored as
    // 0. The limits are not known here; the dialog's next drawn frame applies them.
    state.amount = value > 0 ? static_cast<std::uint32_t>(value) : 0;
    showNumber(field, state.amount);
    // The field shows it now; keys typed after it in the same frame must not be overwritten.
    state.lastShown = state.amount;
    state.firstKeyDone = true;
    return true;
}

TextFieldRules amountRules() {
    TextFieldRules rules = TextFieldRules::numberField();
    rules.forwardWheel = true;
    rules.charHook = &replaceByFirstKey;
    return rules;
}

}  // namespace

AmountEntryDialog::AmountEntryDialog(DisplaySurface* skin)
    : WindowBase(skin, kHiddenX, kHiddenY, kShownX, kShownY, 0.0f) {
    setOwnedInputFlags(1u << kInputFlag);
    // The state outlives any dialog object, so a new dialog must not start with the previous one's
    // amount.
    amountState() = AmountState{};
}

AmountEntryDialog::~AmountEntryDialog() { amountEdit_.destroy(); }

void AmountEntryDialog::onClosed() { inputState().setInputFlag(kInputFlag, 0); }

bool AmountEntryDialog::takesEnter() const { return openState_ == kOpen && frontRequest_ != 0; }

void AmountEntryDialog::withdrawQuestion() {
    result_ = kResultCancel;
    WindowBase::withdrawQuestion();
}

void AmountEntryDialog::setOwner(const WindowBase& owner) {
    setOwner(owner.windowId(), QuestionOwner(&owner));
}

void AmountEntryDialog::setOwner(std::uint32_t ownerId, const QuestionOwner& asker) {
    ownerId_ = ownerId;
    askedBy_ = asker;
}

void AmountEntryDialog::resetAmountEntry(std::uint32_t n) {
    AmountState& state = amountState();
    maximum_ = n;
    // One notch or arrow click moves by the whole starting number, and setAmountLimits leaves that
    // step alone. After a reset to 1 and limits of 1 to 100, the amount moves by ones.
    step_ = n;
    state.amount = n;
    // Matches the number put into the field below, so the next frame sees no pending change.
    state.lastShown = n;
    minimum_ = 0;
    result_ = kResultAsking;
    state.firstKeyDone = false;
    amountEdit_.setNumber(n);
}

void AmountEntryDialog::setAmountLimits(std::uint32_t minimum, std::uint32_t maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

const char* AmountEntryDialog::setAmountCaption(const char* text) {
    copyTextBounded(caption_, sizeof caption_, text != nullptr ? text : "");
    // Measured on the source, not on the shortened copy: for a 300-byte text, 255 bytes are kept
    // but text + 301 is returned.
    return text != nullptr ? text + std::strlen(text) + 1 : nullptr;
}

std::uint32_t AmountEntryDialog::amountValue() const { return amountState().amount; }
std::uint32_t AmountEntryDialog::lastShown() const { return amountState().lastShown; }
bool AmountEntryDialog::firstKeyDone() const { return amountState().firstKeyDone; }

void AmountEntryDialog::cancelAmountEntry() {
    // Unlike answer, this makes no call for the click sound.
    result_ = kResultCancel;
    setShown(kClosed, 0);
}

bool AmountEntryDialog::createAmountEdit(pf::WindowHandle parent, pf::Font* font,
                                         std::int32_t charWidth, std::int32_t charHeight,
                                         std::int32_t limit) {
    charWidth_ = charWidth;
    charHeight_ = charHeight;
    font_ = font;
    return amountEdit_.createNumber(TextFieldFamily::Id::AmountEntry, amountRules(), parent, font,
                                    charWidth, charHeight, limit);
}

std::uint32_t AmountEntryDialog::clampAmount(std::int64_t value) const {
    // Too small a value becomes 0, not the minimum. With limits 5 and 50, 3 gives 0, 5 stays 5 and
    // 60 gives 50. Openers must therefore expect 0 even when the minimum is higher.
    if (value < 0 || value < static_cast<std::int64_t>(minimum_)) return 0;
    if (value > static_cast<std::int64_t>(maximum_)) return maximum_;
    return static_cast<std::uint32_t>(value);
}

void AmountEntryDialog::answer(std::uint32_t result) {
    result_ = result;
    setShown(kClosed, 0);
    playClickSound();
}

std::int32_t AmountEntryDialog::drawFrame(Renderer* renderer) {
    // Without a drawn background the frame ends here, so no input is handled and the amount stays
    // as it is.
    if (drawBackground(renderer, 1) == 0) return 0;
    AmountState& state = amountState();
    const InputState& input = inputState();

    // A null renderer only skips the drawing; input and amount are still processed.
    if (renderer != nullptr) {
        renderer->addSprite(x_ + 20, y_ + 49, renderer->imageSlot(kNumberFrameSlot), nullptr);
        renderer->addText(x_ + 70, y_ + 28, caption_, kTextHeight, kWhite, pf::kTaCenter);
    }

    // Placed anew each frame from x_ and y_, so the click areas follow the window when it moves.
    upButton_.setRect(x_ + 24, y_ + 50, 16, 9);
    downButton_.setRect(x_ + 24, y_ + 62, 16, 9);
    okButton_.setRect(x_ + 21, y_ + 76, 49, 18);
    cancelButton_.setRect(x_ + 70, y_ + 76, 49, 18);
    upButton_.enabled = frontRequest_;
    downButton_.enabled = frontRequest_;
    okButton_.enabled = frontRequest_;
    cancelButton_.enabled = frontRequest_;

    bool selfCancelled = false;
    if (frontRequest_ != 0) {
        const std::int64_t notches =
            static_cast<std::int64_t>(input.wheelSteps) - static_cast<std::int64_t>(input.prevWheelSteps);
        // Worked out in 64 bits, so turning below zero cannot wrap. With amount 10, step 5 and
        // wheelSteps going from 3 to 5, two notches give 20.
        state.amount = clampAmount(static_cast<std::int64_t>(state.amount) +
                                   notches * static_cast<std::int64_t>(step_));
    } else {
        // Another window took the front.
        result_ = kResultCancel;
        setShown(kClosed, 0);
        selfCancelled = true;
    }

    // A cancelled dialog stays cancelled: an Enter of the same frame does not turn it into OK.
    if (!selfCancelled && (input.keysPressed[0] & InputState::kKeyEnter) != 0) answer(kResultOk);

    const std::int32_t up = trackButton(upButton_, input.mouseX, input.mouseY, input.leftDown);
    if (up == Button::kClicked) {
        // The 64-bit sum keeps an amount near the 32-bit top from wrapping to a small number
        // before the maximum is applied.
        const std::int64_t raised = static_cast<std::int64_t>(state.amount) + step_;
        state.amount = raised > static_cast<std::int64_t>(maximum_) ? maximum_
                                                                    : static_cast<std::uint32_t>(raised);
        hostcall::hostPlaySound(kSoundCategory, kSoundUp);
    }
    if (up == Button::kPressed || up == Button::kClicked) {
        if (renderer != nullptr)
            renderer->addSprite(upButton_.x, upButton_.y, renderer->imageSlot(kArrowSlot), &kUpPressed);
        dragging_ = 0;
    }

    const std::int32_t down = trackButton(downButton_, input.mouseX, input.mouseY, input.leftDown);
    if (down == Button::kClicked) {
        const std::int64_t lowered = static_cast<std::int64_t>(state.amount) - step_;
        // Same rule as clampAmount: with minimum 5 and step 10, 12 drops to 2 and so becomes 0.
        state.amount = lowered < 0 || lowered < static_cast<std::int64_t>(minimum_)
                           ? 0
                           : static_cast<std::uint32_t>(lowered);
        hostcall::hostPlaySound(kSoundCategory, kSoundDown);
    }
    if (down == Button::kPressed || down == Button::kClicked) {
        if (renderer != nullptr)
            renderer->addSprite(downButton_.x, downButton_.y, renderer->imageSlot(kArrowSlot),
                                &kDownPressed);
        dragging_ = 0;
    }

    const std::int32_t ok = trackButton(okButton_, input.mouseX, input.mouseY, input.leftDown);
    const pf::Rect* okCell = &kOkNormal;
    if (ok == Button::kClicked) {
        answer(kResultOk);
    } else if (ok == Button::kPressed) {
        okCell = &kOkPressed;
        dragging_ = 0;
    }
    if (renderer != nullptr)
        renderer->addSprite(okButton_.x, okButton_.y, renderer->imageSlot(kButtonSlot), okCell);

    // Checked last, so a Cancel click overrides an OK given earlier in the same frame.
    const std::int32_t cancel =
        trackButton(cancelButton_, input.mouseX, input.mouseY, input.leftDown);
    const pf::Rect* cancelCell = &kCancelNormal;
    if (cancel == Button::kClicked) {
        answer(kResultCancel);
    } else if (cancel == Button::kPressed) {
        cancelCell = &kCancelPressed;
        dragging_ = 0;
    }
    if (renderer != nullptr)
        renderer->addSprite(cancelButton_.x, cancelButton_.y, renderer->imageSlot(kButtonSlot),
                            cancelCell);

    // Must come before drawAmountValue, which takes the amount from the field's text and would
    // otherwise undo a wheel or arrow change.
    if (state.amount != state.lastShown) amountEdit_.setNumber(state.amount);
    drawAmountValue(renderer);
    // Taken after the read-back, so a typed number does not look like a wheel or arrow change next
    // frame.
    state.lastShown = state.amount;
    return 1;
}

void AmountEntryDialog::drawAmountValue(Renderer* renderer) {
    AmountState& state = amountState();
    amountEdit_.claimKeyboard(true, kInputFlag);

    char text[HiddenTextField::kReadBytes];
    amountEdit_.readText(text);
    state.amount = clampAmount(HiddenTextField::parseLeadingNumber(text));
    // Writes the clamped number back, so typing 999 with a maximum of 50 leaves 50 in the field.
    amountEdit_.setNumber(state.amount);

    if (renderer != nullptr)
        renderer->addText(x_ + 110, y_ + 56, formatThousands(state.amount), kTextHeight,
                          kAmountColour, pf::kTaRight);
    // At the end of the right-aligned amount.
    const bool on = amountEdit_.family().caretBlink(pf::tickCount());
    amountEdit_.drawCaretAt(renderer, x_ + 110, y_ + 56, kAmountColour, kTextHeight, on);
}

}  // namespace tolvaren
