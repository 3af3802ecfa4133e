/*
 * Drives one platform EDIT control per field and draws what that control holds through a Renderer.
 * create makes the control and puts the family's window procedure in place of its own; destroy
 * undoes both in reverse order. Drawing reads text, selection and caret back from the control, so
 * no copy of the text is kept in the field. Rules, composition and caret blink come from the
 * TextFieldFamily object that family_ selects, so fields of one family share them.
 */
#include "toolkit/HiddenTextField.h"

#include <charconv>
#include <cstring>

#include "platform/Clock.h"
#include "platform/InputMethod.h"
#include "platform/UserWindows.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace pf = platform;

namespace {

// The composition is laid out with this fixed width per unit of its length and cursor, not with
// the field's charWidth_.
constexpr std::int32_t kCompositionByteWidth = 6;
constexpr std::int32_t kCompositionBoxAbove = 15;
constexpr std::int32_t kCompositionTextAbove = 14;
constexpr std::int32_t kCaretLeft = 3;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr pf::ColorRef kBlack = 0x000000;

std::uint32_t styleOf(TextFieldKind kind, bool secret) {
    std::uint32_t style = pf::kWsChild;
    switch (kind) {
        case TextFieldKind::Number:
            style |= pf::kEsNumber | pf::kEsRight;
            break;
        case TextFieldKind::SingleLine:
            style |= pf::kEsAutoHScroll | pf::kWsHScroll;
            break;
        case TextFieldKind::MultiLine:
            style |= pf::kEsMultiline;
            break;
    }
    if (secret) style |= pf::kEsPassword;
    return style;
}

// The volatile pointer keeps the compiler from dropping these writes, which it may otherwise do
// for a buffer that is not read again.
void wipe(char* bytes, std::size_t size) {
    volatile char* p = bytes;
    for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace

bool HiddenTextField::create(TextFieldKind kind, TextFieldFamily::Id family,
                             const TextFieldRules& rules, pf::WindowHandle parent, pf::Font* font,
                             std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit,
                             std::int32_t width, std::int32_t height, std::int32_t x,
                             std::int32_t y) {
    // Must run before family_ is overwritten below, because destroy takes the saved procedure from
    // the old family.
    destroy();
    auto* instance = reinterpret_cast<pf::ModuleHandle>(pf::getWindowLongPtr(parent, pf::kGwlpHInstance));
    pf::WindowHandle handle = pf::createWindowEx(0, "EDIT", nullptr, styleOf(kind, rules.secret), x,
                                                 y, width, height, parent, 0, instance, nullptr);
    if (handle == nullptr) return false;
    pf::showWindow(handle, pf::kSwShowNormal);
    pf::sendMessage(handle, pf::kWmSetFont, reinterpret_cast<pf::WParam>(font), 1);
    // A limit of zero or less is sent as 0, which an EDIT control takes as its default maximum;
    // limit_ keeps the number as passed.
    pf::sendMessage(handle, pf::kEmLimitText, static_cast<pf::WParam>(limit > 0 ? limit : 0), 0);

    TextFieldFamily& fam = TextFieldFamily::of(family);
    fam.setRules(rules);
    // The rules are set before this line, so the family's procedure has them from its first
    // message on. If the family's own procedure were saved here, destroy would put it back in
    // place of the control's.
    const pf::LParam previous =
        pf::setWindowLongPtr(handle, pf::kGwlpWndProc, pf::procedureValue(fam.procedure()));
    // The family's own procedure is never its saved one (a second field of the family).
    if (pf::procedureOf(previous) != fam.procedure()) fam.setSavedProcedure(pf::procedureOf(previous));

    // The members are filled only once the control exists, so a failed create leaves the null
    // handle that destroy set.
    handle_ = handle;
    reportedCaret_ = CaretPlace{};
    kind_ = kind;
    family_ = family;
    font_ = font;
    charWidth_ = charWidth;
    charHeight_ = charHeight;
    limit_ = limit;
    return true;
}

bool HiddenTextField::createNumber(TextFieldFamily::Id family, const TextFieldRules& rules,
                                   pf::WindowHandle parent, pf::Font* font,
                                   std::int32_t charWidth, std::int32_t charHeight,
                                   std::int32_t limit) {
    return create(TextFieldKind::Number, family, rules, parent, font, charWidth, charHeight, limit,
                  charWidth * kStandardColumns, kStandardHeight);
}

// The control's procedure goes back first, so the messages of the destruction no longer reach the
// family's. A second call returns at once on the null handle.
void HiddenTextField::destroy() {
    if (handle_ == nullptr) return;
    const TextFieldFamily& fam = family();
    if (fam.savedProcedure() != nullptr)
        pf::setWindowLongPtr(handle_, pf::kGwlpWndProc, pf::procedureValue(fam.savedProcedure()));
    pf::destroyWindow(handle_);
    handle_ = nullptr;
    reportedCaret_ = CaretPlace{};
}

void HiddenTextField::claimKeyboard(bool inFront, int inputFlag) const {
    if (inFront) {
        InputState& input = inputState();
        input.setInputFlag(inputFlag, 1);
        // A field of a window lower in the stack keeps its flag but leaves the keys to the
        // field in front.
        if (input.takeKeyboardFocus()) focus();
    } else {
        // Only the flag changes here; a field that is no longer in front does not give up the
        // focus itself.
        inputState().setInputFlag(inputFlag, 0);
    }
}

void HiddenTextField::focus() const {
    if (handle_ != nullptr) pf::setFocus(handle_);
}

// The null check matters: the platform reports a null window when nothing has the focus, and that
// would equal the handle of a field never created.
bool HiddenTextField::hasFocus() const { return handle_ != nullptr && pf::getFocus() == handle_; }

int HiddenTextField::readText(char* out, int size) const {
    if (out == nullptr || size <= 0) return 0;
    // Terminated before anything can fail, so a caller with a usable buffer gets a string on every
    // path.
    out[0] = '\0';
    if (handle_ == nullptr) return 0;
    return pf::getWindowText(handle_, out, size < kReadBytes ? size : kReadBytes);
}

void HiddenTextField::setText(const char* text) const {
    if (handle_ != nullptr) pf::setWindowText(handle_, text != nullptr ? text : "");
}

void HiddenTextField::setNumber(std::uint32_t n) const {
    // to_chars writes no terminator. The zeroed array and the byte held back supply it; the
    // largest value, 4294967295, needs 10 of the 16 bytes.
    char digits[16] = {};
    std::to_chars(digits, digits + sizeof digits - 1, n);
    setText(digits);
    caretToEnd();
}

void HiddenTextField::caretToEnd() const {
    if (handle_ == nullptr) return;
    const pf::LResult length = pf::sendMessage(handle_, pf::kWmGetTextLength, 0, 0);
    // Equal start and end make an empty selection, which places the caret: a text of length 7 gets
    // 7 to 7.
    pf::sendMessage(handle_, pf::kEmSetSel, static_cast<pf::WParam>(length), length);
}

void HiddenTextField::selection(std::int32_t& start, std::int32_t& end) const {
    // The message fills these two 32-bit variables because its return value has only 16 bits for
    // each end. Without a control both stay 0, which reads as no selection.
    std::uint32_t s = 0;
    std::uint32_t e = 0;
    if (handle_ != nullptr)
        pf::sendMessage(handle_, pf::kEmGetSel, reinterpret_cast<pf::WParam>(&s),
                        reinterpret_cast<pf::LParam>(&e));
    start = static_cast<std::int32_t>(s);
    end = static_cast<std::int32_t>(e);
}

void HiddenTextField::setSelection(std::int32_t start, std::int32_t end) const {
    if (handle_ != nullptr)
        pf::sendMessage(handle_, pf::kEmSetSel, static_cast<pf::WParam>(static_cast<std::uint32_t>(start)),
                        end);
}

// Whole columns only: a caret at pixel 20 with characters 6 wide is in column 3. Without the focus
// the answer is 0, so callers then work from the text origin.
std::int32_t HiddenTextField::caretColumn() const {
    // Only the window with the focus has the caret.
    pf::Point caret;
    if (!hasFocus() || charWidth_ <= 0 || !pf::getCaretPos(&caret)) return 0;
    return caret.x / charWidth_;
}

void HiddenTextField::drawField(Renderer* renderer, std::int32_t x, std::int32_t y,
                                const TextFieldLook& look) const {
    if (renderer == nullptr || handle_ == nullptr) return;
    char text[kReadBytes];
    const int length = readText(text);
    // The box goes in before the text, so that the text is drawn over it.
    drawSelection(renderer, x, y, look.visibleColumns);
    const char* shown = look.shownText;
    // readText returns at most 259, so the zeroed array keeps a terminator after the stars. There
    // is one star per byte, which keeps the columns in step with the control's caret and
    // selection. A shownText from the owner takes precedence over the mask.
    char masked[kReadBytes] = {};
    if (shown == nullptr && family().rules().secret) {
        // A secret is never drawn in clear.
        std::memset(masked, '*', static_cast<std::size_t>(length));
        shown = masked;
    }
    renderer->addText(x, y, shown != nullptr ? shown : text, look.fontHeight, look.colour, look.align);
    // Done after addText, which may have been given this very buffer, and for every field, secret
    // or not.
    wipe(text, sizeof text);
    drawComposition(renderer, x, y, look);
    const pf::ColorRef caretColour =
        look.caretColour == TextFieldLook::kCaretInTextColour ? look.colour : look.caretColour;
    if (look.drawCaret) drawCaret(renderer, x, y, caretColour, look.fontHeight);
}

void HiddenTextField::drawSelection(Renderer* renderer, std::int32_t x, std::int32_t y,
                                    std::int32_t visibleColumns) const {
    if (renderer == nullptr || handle_ == nullptr) return;
    std::int32_t start = 0;
    std::int32_t end = 0;
    selection(start, end);
    if (start == end) return;
    // With 46 visible columns and characters 6 wide, a selection from 2 to 50 becomes 2 to 46: a
    // box 264 pixels wide, starting 12 pixels right of x.
    auto clamp = [visibleColumns](std::int32_t v) {
        if (v < 0) return 0;
        return v > visibleColumns ? visibleColumns : v;
    };
    start = clamp(start);
    end = clamp(end);
    // A selection wholly beyond the visible columns ends up here: 50 to 60 becomes 46 to 46 and
    // draws nothing.
    if (end <= start) return;
    const pf::Rect box{0, 0, (end - start) * charWidth_, charHeight_};
    renderer->addBox(x + start * charWidth_, y - 1, &box, kSelectionColour, kSelectionAlpha);
}

void HiddenTextField::drawComposition(Renderer* renderer, std::int32_t x, std::int32_t y,
                                      const TextFieldLook& look) const {
    if (handle_ == nullptr) return;
    drawCompositionAt(renderer, x + caretColumn() * charWidth_, y, look);
}

void HiddenTextField::drawCompositionAt(Renderer* renderer, std::int32_t caretX, std::int32_t y,
                                        const TextFieldLook& look) const {
    if (renderer == nullptr || handle_ == nullptr) return;
    const TextFieldFamily& fam = family();
    if (fam.compositionLength() <= 0) return;
    const std::int32_t left = caretX + look.compositionShift;
    // A composition of length 4 gives a box 26 pixels wide, one pixel of margin on either side of
    // the text.
    const pf::Rect box{0, 0, fam.compositionLength() * kCompositionByteWidth + 2, charHeight_ + 2};
    renderer->addBox(left, y - kCompositionBoxAbove, &box, kSelectionColour, kSelectionAlpha);
    renderer->addOutlinedText(left + 1, y - kCompositionTextAbove, fam.composition(), 12, kWhite,
                              kBlack, 0);
    // With the cursor at 4 the bar is drawn at left + 22: 1 + 4 * 6 - 3.
    renderer->addOutlinedText(left + 1 + fam.compositionCursor() * kCompositionByteWidth - kCaretLeft,
                              y - kCompositionTextAbove, "|", 12, kWhite, kBlack, 0);
}

void HiddenTextField::drawCaret(Renderer* renderer, std::int32_t x, std::int32_t y,
                                pf::ColorRef colour, std::int32_t fontHeight) const {
    if (renderer == nullptr || !hasFocus()) return;
    const bool on = family().caretBlink(pf::tickCount());
    drawCaretAt(renderer, x + caretColumn() * charWidth_, y, colour, fontHeight, on);
}

void HiddenTextField::drawCaretAt(Renderer* renderer, std::int32_t caretX, std::int32_t y,
                                  pf::ColorRef colour, std::int32_t fontHeight, bool on) const {
    if (renderer == nullptr) return;
    // Reported before the blink is looked at, and without the shift to the left that the drawn bar
    // gets.
    reportCaret(caretX, y, fontHeight);
    if (on) renderer->addText(caretX - kCaretLeft, y, "|", fontHeight, colour, 0);
}

void HiddenTextField::reportCaret(std::int32_t caretX, std::int32_t y, std::int32_t height) const {
    if (handle_ == nullptr) return;
    const CaretPlace& last = reportedCaret_;
    // The reported flag tells a caret really reported at zeros from one never reported. create and
    // destroy reset the record, so a new control reports its place even when it equals the old
    // one's.
    if (last.reported && last.x == caretX && last.y == y && last.height == height) return;
    // Remembered only when the platform accepted it, so a refused place is tried again at the next
    // draw.
    if (pf::setDrawnCaret(handle_, caretX, y, height)) reportedCaret_ = CaretPlace{true, caretX, y, height};
}

void HiddenTextField::cancelComposition() const {
    if (handle_ == nullptr) return;
    if (pf::InputContext context = pf::immGetContext(handle_); context != nullptr) {
        pf::immNotifyIme(context, pf::kNiCompositionStr, pf::kCpsCancel, 0);
        pf::immReleaseContext(handle_, context);
    }
    // Sent even when the control has no input context, so the family's captures are cleared in
    // that case too.
    pf::sendMessage(handle_, pf::kWmImeComposition, 0, 0);
}

// Leading blanks are not skipped: "-12a3" gives -12, but " 5" gives 0.
std::int64_t HiddenTextField::parseLeadingNumber(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(INT64_MAX);
    std::uint64_t value = 0;
    bool saturated = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const auto digit = static_cast<std::uint64_t>(*p - '0');
        // Tested before multiplying, so value never passes INT64_MAX. After 922337203685477580 a 7
        // still fits and gives exactly the limit, while an 8 saturates. Once saturated, the
        // remaining digits are only stepped over.
        if (saturated || value > (kLimit - digit) / 10)
            saturated = true;
        else
            value = value * 10 + digit;
    }
    if (saturated) return negative ? INT64_MIN : INT64_MAX;
    // value is at most INT64_MAX here, so neither the cast nor the negation can overflow.
    return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

}  // namespace tolvaren
