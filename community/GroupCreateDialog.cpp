/*
 * Runs the form that registers a group with the host. Each drawFrame places the buttons, tracks
 * clicks, lets the focused field edit itself, and only then handles Cancel and OK. The typed text
 * lives in hidden edit controls; editTitleField and editNumberField copy it into titleBuffer_ and
 * editedNumbers_, and submit sends those copies rather than reading the controls. The untouched_
 * flags mark fields whose control has not yet been given its default text, so the default is drawn
 * from a constant until the first edit.
 */
#include "community/GroupCreateDialog.h"

#include "community/GroupListWindow.h"
#include "community/PartyStatus.h"
#include "items/ShopAdvertText.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "platform/UserWindows.h"
#include "bridge/ChatPost.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using platform::ColorRef;
using platform::Rect;

constexpr int kButtonSheet = 74;
constexpr int kMarkSheet = 90;
constexpr Rect kCancelHeld{66, 0, 129, 20};
constexpr Rect kOkHeld{66, 22, 129, 42};
constexpr Rect kOptionMark{0, 17, 17, 34};
constexpr unsigned kDefaultTitleText = 1205;
constexpr unsigned kNotLeaderText = 1121;
constexpr unsigned kCapacityText = 993;
constexpr std::int32_t kLowestCapacity = 2;
constexpr std::int32_t kTitleX = 82;
constexpr std::int32_t kTitleY = 37;
constexpr std::int32_t kTitleLineStep = 14;
constexpr int kTitleLines = 4;
// The selection box never reaches past this byte of the title.
constexpr std::int32_t kSelectionEnd = 93;
constexpr std::int32_t kFont = 12;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = 0x0000FF;

// The three number fields: where their text ends (and the caret stands), their default, their
// largest value.
struct NumberField {
    std::int32_t textX;
    std::int32_t textY;
    const char* defaultText;
    std::int32_t largest;
};
// The order is that of Field without the title, so entry n belongs to field n + 1 and to
// numberTexts_[n] and editedNumbers_[n]. The defaults equal the initial values of editedNumbers_
// (1, 100, 8), so a field nobody edits is sent as it is shown.
constexpr NumberField kNumberFields[GroupCreateDialog::kNumberFieldCount] = {
    {115, 76, "1", 100},
    {181, 76, "100", 100},
    {94, 153, "8", 8},
};

void refuse(unsigned textId) {
    postCentreNotice(messageText(textId), kRed);
}

// The caret's pixel line within the title field, and the lines drawn 14 pixels apart.
std::int32_t caretLineOffset() {
    pf::Point caret;
    if (!pf::getCaretPos(&caret)) return 0;
    const std::int32_t y = caret.y;
    return y + (y <= 10 ? 0 : y <= 20 ? 2 : y <= 30 ? 4 : 6);
}

}  // namespace

GroupCreateDialog::GroupCreateDialog(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    // Four flags from 10 on: (16 - 1) << 10 is 0x3C00, which is bits 10 to 13, one for each text
    // field.
    setOwnedInputFlags(((1u << kInputFlagCount) - 1u) << kFirstInputFlag);
    // The same message that drawGroupFields shows for an untouched title, so titleText() agrees
    // with the screen before the first edit.
    copyTextBounded(titleBuffer_, sizeof titleBuffer_, messageText(kDefaultTitleText));
}

GroupCreateDialog::~GroupCreateDialog() = default;

bool GroupCreateDialog::createGroupEdits(platform::WindowHandle parent, platform::Font* font,
                                         std::int32_t charWidth, std::int32_t charHeight,
                                         std::int32_t titleLimit) {
    // The short number fields take no wheel and show no input-method windows.
    TextFieldRules shortRules;
    shortRules.swallow(27).swallowRange(35, 40);
    shortRules.forwardWheel = false;
    shortRules.quietImeContext = true;
    TextFieldRules titleFieldRules;
    titleFieldRules.swallow(9).swallow(13).swallow(27);
    bool ok = true;
    // create stands before "&& ok" here and below, so each field is attempted even after an
    // earlier one failed. Swapping the operands would skip the remaining fields.
    ok = titleField_.create(TextFieldKind::MultiLine, TextFieldFamily::Id::GroupTitle,
                            titleFieldRules, parent, font, charWidth, charHeight, titleLimit,
                            charWidth * 30 + 3, charHeight) &&
         ok;
    ok = minLevelField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GroupShort,
                               shortRules, parent, font, charWidth, charHeight, 3,
                               charWidth * 3 + 3, charHeight) &&
         ok;
    ok = maxLevelField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GroupShort,
                               shortRules, parent, font, charWidth, charHeight, 3,
                               charWidth * 3 + 3, charHeight) &&
         ok;
    ok = capacityField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GroupShort,
                               shortRules, parent, font, charWidth, charHeight, 3,
                               charWidth * 3 + 3, charHeight) &&
         ok;
    return ok;
}

// Maps a Field value to its control. Any index outside the three number fields yields the title,
// so callers that need a number field must check the index themselves, as editNumberField does.
const HiddenTextField& GroupCreateDialog::field(int k) const {
    switch (k) {
        case kMinimumLevel: return minLevelField_;
        case kMaximumLevel: return maxLevelField_;
        case kCapacity: return capacityField_;
        default: return titleField_;
    }
}

// Clearing imeActive_ together with the composition keeps drawFrame from cancelling again on the
// following frames.
void GroupCreateDialog::dropComposition() {
    titleField_.cancelComposition();
    imeActive_ = 0;
}

void GroupCreateDialog::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kClosed) dropComposition();
    // The limit is set on every call, opening or closing, so the titleLimit given to
    // createGroupEdits lasts only until the first one. The check allows the dialog to be shown or
    // closed before its controls exist.
    if (titleField_.created())
        pf::sendMessage(titleField_.handle(), pf::kEmLimitText,
                        static_cast<pf::WParam>(kShownTitleLimit), 0);
    WindowBase::setShown(state, immediate);
}

void GroupCreateDialog::onClosed() {
    // All four flags are cleared, whichever field was being edited, so that no field keeps the
    // keyboard captured after the close.
    for (int i = 0; i < kInputFlagCount; ++i) inputState().setInputFlag(kFirstInputFlag + i, 0);
}

std::int32_t GroupCreateDialog::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x_;
    const std::int32_t wy = y_;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    // imeActive_ remembers that the dialog was in front. The first frame after it loses the front
    // finds it still set and drops the composition once.
    if (front != 0)
        imeActive_ = 1;
    else if (imeActive_ != 0)
        dropComposition();

    // The rectangles are set anew each frame from x_ and y_, before any tracking, so that the
    // clickable areas follow the window when it moves.
    okButton_.setRect(wx + 125, wy + 181, 64, 20);
    cancelButton_.setRect(wx + 201, wy + 181, 64, 20);
    fieldButtons_[kTitle].setRect(wx + 79, wy + 31, 196, 21);
    fieldButtons_[kMinimumLevel].setRect(wx + 79, wy + 70, 51, 21);
    fieldButtons_[kMaximumLevel].setRect(wx + 147, wy + 70, 51, 21);
    fieldButtons_[kCapacity].setRect(wx + 79, wy + 147, 25, 21);
    optionBoxes_[0].setRect(wx + 111, wy + 109, 20, 20);
    optionBoxes_[1].setRect(wx + 196, wy + 109, 20, 20);
    // Away from the front every button is disabled, so a click there can neither move the focus
    // nor submit the form.
    okButton_.enabled = front;
    cancelButton_.enabled = front;
    for (Button& b : fieldButtons_) b.enabled = front;
    for (Button& b : optionBoxes_) b.enabled = front;

    for (int k = 0; k < kFieldCount; ++k) {
        const std::int32_t state = track(fieldButtons_[k]);
        // Pressing a control clears dragging_, here and for the other buttons, so that the press
        // does not also drag the window.
        if (held(state)) dragging_ = 0;
        if (state == Button::kClicked) focusedField_ = k;
    }
    trackOptionBoxes();
    if (renderer != nullptr) {
        const Button& marked = optionBoxes_[groupOption_ == 1 ? 0 : 1];
        renderer->addSprite(marked.x, marked.y, renderer->imageSlot(kMarkSheet), &kOptionMark);
    }

    // Must come after the field buttons, so that a click moves the editing in the same frame, and
    // before OK, so that submit sends the focused field's text as read in this frame. It is called
    // without a renderer too, because it also does the editing.
    drawGroupFields(renderer);

    const std::int32_t cancel = track(cancelButton_);
    if (held(cancel)) {
        if (renderer != nullptr)
            renderer->addSprite(cancelButton_.x, cancelButton_.y, renderer->imageSlot(kButtonSheet),
                                &kCancelHeld);
        dragging_ = 0;
    }
    if (cancel == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }

    const std::int32_t ok = track(okButton_);
    if (held(ok)) {
        if (renderer != nullptr)
            renderer->addSprite(okButton_.x, okButton_.y, renderer->imageSlot(kButtonSheet), &kOkHeld);
        dragging_ = 0;
    }
    if (ok == Button::kClicked) submit();
    return 1;
}

void GroupCreateDialog::trackOptionBoxes() {
    for (int option = 0; option < 2; ++option) {
        const std::int32_t state = track(optionBoxes_[option]);
        if (held(state)) dragging_ = 0;
        if (state != Button::kClicked) continue;
        // A member who does not lead the party cannot choose, nor can anyone while the list
        // shows its second mode.
        if (GroupListWindow::listMode() == 0 && !PartyStatus::ledByOther()) {
            groupOption_ = option;
            playClickSound();
        } else if (option != groupOption_) {
            // Clicking the option already chosen stays silent; the notice appears only when the
            // click would have changed something.
            refuse(kNotLeaderText);
        }
    }
}

// Repairs the level range, refuses a capacity that is too small, and sends the form. The numbers
// come from editNumberField, which keeps them between 0 and the field's largest value.
void GroupCreateDialog::submit() {
    std::int32_t minimum = editedNumbers_[0];
    std::int32_t maximum = editedNumbers_[1];
    const std::int32_t capacity = editedNumbers_[2];
    if (minimum == 0) minimum = 1;
    // A reversed range is not swapped; its upper end is opened instead, so 30 to 20 becomes 30 to
    // 100. As the minimum is at most 100, the result is always in order.
    if (maximum == 0 || maximum < minimum) maximum = 100;
    // Capacities 0 and 1 end here. This is the only path that returns early and leaves the form
    // open for a correction.
    if (capacity < kLowestCapacity) {
        refuse(kCapacityText);
        return;
    }
    // The list's second mode is tested first: it sends its fixed option in place of groupOption_
    // and makes no check of who leads the party.
    if (GroupListWindow::listMode() != 0) {
        hostcall::hostCreateGroup(titleBuffer_, minimum, maximum, capacity, kSecondModeOption);
    } else if (PartyStatus::ledByOther()) {
        refuse(kNotLeaderText);
    } else {
        hostcall::hostCreateGroup(titleBuffer_, minimum, maximum, capacity, groupOption_);
    }
    // The dialog closes after a refusal for not leading the party as well as after a group was
    // sent.
    setShown(kClosed, 0);
    playClickSound();
}

// Hands the keyboard to the focused field, lets it edit and draw itself, then draws the others.
// When the dialog is not in front, edited stays -1, so no field is skipped and all four are drawn
// without a caret.
void GroupCreateDialog::drawGroupFields(Renderer* renderer) {
    const bool front = frontRequest_ != 0;
    int edited = -1;
    if (front) {
        // A focus outside the four fields falls back to the title, which keeps the index valid for
        // the flags and for field().
        edited = focusedField_ >= 0 && focusedField_ < kFieldCount ? focusedField_ : kTitle;
        // The other fields give up their flags before the edited one claims its own, so two fields
        // never hold the keyboard together.
        for (int k = 0; k < kFieldCount; ++k)
            if (k != edited) inputState().setInputFlag(kFirstInputFlag + k, 0);
        field(edited).claimKeyboard(true, kFirstInputFlag + edited);
        if (edited == kTitle)
            editTitleField(renderer);
        else
            editNumberField(edited, renderer);
    } else {
        for (int k = 0; k < kFieldCount; ++k) inputState().setInputFlag(kFirstInputFlag + k, 0);
    }
    // Comes after the editing on purpose: without a renderer the buffers are still brought up to
    // date.
    if (renderer == nullptr) return;
    // The field being edited has drawn itself.
    if (edited != kTitle) {
        if (untouched_[kTitle] != 0)
            renderer->addText(x_ + kTitleX, y_ + kTitleY, messageText(kDefaultTitleText), kFont,
                              kWhite, pf::kTaLeft);
        else
            drawTitleLines(renderer);
    }
    for (int n = 0; n < kNumberFieldCount; ++n) {
        if (edited == n + 1) continue;
        const NumberField& place = kNumberFields[n];
        char text[kTextBytes];
        // The control receives its default only on the first edit, so reading an untouched one
        // would not give the number to show.
        if (untouched_[n + 1] != 0)
            copyTextBounded(text, sizeof text, place.defaultText);
        else
            field(n + 1).readText(text);
        // With right alignment textX is the right edge, so longer numbers grow to the left: the
        // minimum level ends at x_ + 115 whether it is 1 or 100.
        renderer->addText(x_ + place.textX, y_ + place.textY, text, kFont, kWhite, pf::kTaRight);
    }
}

void GroupCreateDialog::drawTitleLines(Renderer* renderer) const {
    if (renderer == nullptr) return;
    for (int i = 0; i < kTitleLines; ++i) {
        char line[ShopAdvertText::kLineBytes];
        // A line without text is skipped, not taken as the end, because later lines may still hold
        // text.
        if (ShopAdvertText::readLine(titleField_, i, line, sizeof line) == 0) continue;
        renderer->addText(x_ + kTitleX, y_ + kTitleY + kTitleLineStep * i, line, kFont, kWhite,
                          pf::kTaLeft);
    }
}

void GroupCreateDialog::editTitleField(Renderer* renderer) {
    const std::int32_t textX = x_ + kTitleX;
    const std::int32_t textY = y_ + kTitleY;
    titleField_.readText(titleBuffer_);
    // Happens once. Repeating it each frame would replace whatever the player has typed with the
    // default.
    if (untouched_[kTitle] != 0) {
        // Shown selected, so that the first key typed replaces it.
        titleField_.setText(messageText(kDefaultTitleText));
        titleField_.setSelection(0, -1);
        untouched_[kTitle] = 0;
    }
    if (renderer == nullptr) return;
    drawTitleSelection(renderer);
    drawTitleLines(renderer);
    TextFieldLook look;
    look.compositionShift = TextFieldLook::kCompositionOnCaret;
    titleField_.drawComposition(renderer, textX, textY, look);
    titleField_.drawCaret(renderer, textX, textY + caretLineOffset(), kWhite, kFont);
}

// Cuts the selection into pieces line by line. Widths are offsets times charWidth, so this relies
// on each offset unit being one charWidth wide. An empty selection draws nothing, because the loop
// requires start < end.
void GroupCreateDialog::drawTitleSelection(Renderer* renderer) const {
    std::int32_t start = 0;
    std::int32_t end = 0;
    titleField_.selection(start, end);
    if (start < 0) start = 0;
    if (end > kSelectionEnd) end = kSelectionEnd;
    const std::int32_t charWidth = titleField_.charWidth();
    // One box per line the selection runs through.
    for (int i = 0; i < kTitleLines && start < end; ++i) {
        const std::int32_t lineFrom = ShopAdvertText::lineStart(titleField_, i);
        if (lineFrom < 0) break;
        char line[ShopAdvertText::kLineBytes];
        const std::int32_t lineTo =
            lineFrom + ShopAdvertText::readLine(titleField_, i, line, sizeof line);
        // Example: with a selection of 12 to 30 and a line covering 10 to 18, the piece is 12 to
        // 18. With 6-pixel characters that is a box 36 wide, starting 12 pixels into the line; the
        // rest falls to the next lines.
        const std::int32_t from = start > lineFrom ? start : lineFrom;
        const std::int32_t to = end < lineTo ? end : lineTo;
        // The selection may start on a later line, so a line without a share of it does not end
        // the loop.
        if (to <= from) continue;
        const Rect box{0, 0, (to - from) * charWidth, titleField_.charHeight()};
        renderer->addBox(x_ + kTitleX + (from - lineFrom) * charWidth,
                         y_ + kTitleY + kTitleLineStep * i - 1, &box,
                         HiddenTextField::kSelectionColour, HiddenTextField::kSelectionAlpha);
    }
}

// Reads the control, limits the number, writes it back and draws the result. The index check also
// shuts out the title, for which n would be -1.
void GroupCreateDialog::editNumberField(int fieldIndex, Renderer* renderer) {
    const int n = fieldIndex - 1;
    if (n < 0 || n >= kNumberFieldCount) return;
    const NumberField& place = kNumberFields[n];
    const HiddenTextField& edit = field(fieldIndex);
    if (untouched_[fieldIndex] != 0) {
        edit.setText(place.defaultText);
        untouched_[fieldIndex] = 0;
    }
    edit.readText(numberTexts_[n]);
    const std::int64_t typed = HiddenTextField::parseLeadingNumber(numberTexts_[n]);
    // Anything out of range becomes the largest value, a negative result included: a level of 250
    // gives 100, a capacity of 9 gives 8. The comparison is made in 64 bits, before the cast, so a
    // long number cannot wrap into the range.
    const std::int32_t value =
        typed < 0 || typed > place.largest ? place.largest : static_cast<std::int32_t>(typed);
    editedNumbers_[n] = value;
    // The limited number replaces the typed text every frame, so the control, the screen and
    // editedNumbers_ agree; the text drawn below is read back after this.
    edit.setNumber(static_cast<std::uint32_t>(value));
    if (renderer == nullptr) return;
    char shown[16];
    edit.readText(shown);
    renderer->addText(x_ + place.textX, y_ + place.textY, shown, kFont, kWhite, pf::kTaRight);
    const bool on = edit.family().caretBlink(pf::tickCount());
    edit.drawCaretAt(renderer, x_ + place.textX, y_ + place.textY, kWhite, kFont, on);
}

}  // namespace tolvaren
