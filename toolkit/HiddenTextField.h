// A text field of a window: a hidden EDIT control of the platform, far off screen, that holds
// the text and handles keys, selection and the input method, while the owning window draws
// the text, the selection, the composition and the caret itself. The control's window
// procedure is replaced by its family's (TextFieldFamily), which swallows some characters and
// paste, forwards the wheel and captures the composition.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/TextFieldFamily.h"

namespace tolvaren {

namespace platform {
class Font;
}

class Renderer;

enum class TextFieldKind {
    Number,      // digits only, right-aligned
    SingleLine,  // horizontal auto-scroll, with a horizontal scroll bar
    MultiLine
};

// How drawField draws a field.
struct TextFieldLook {
    platform::ColorRef colour = 0xFFFFFF;
    // Text alignment of the text (0 left, 2 right, 6 centre).
    std::uint32_t align = 0;
    std::int32_t fontHeight = 12;
    // The selection box is clamped to these columns.
    std::int32_t visibleColumns = 46;
    // Drawn instead of the control's text when not null (a formatted number, a masked secret).
    const char* shownText = nullptr;
    bool drawCaret = true;
    // Pixels the composition's box, text and cursor move from their standard places (the box
    // at the caret column, the text a pixel right of it).
    std::int32_t compositionShift = 0;
    // The shift of the fields whose box starts a pixel left of the caret, the text on it.
    static constexpr std::int32_t kCompositionOnCaret = -1;
    // The caret's colour; kCaretInTextColour draws it in the text's colour.
    static constexpr platform::ColorRef kCaretInTextColour = 0xFFFFFFFFu;
    platform::ColorRef caretColour = kCaretInTextColour;
};

class HiddenTextField {
public:
    static constexpr std::int32_t kHiddenX = 256;
    static constexpr std::int32_t kHiddenY = -10000;
    static constexpr std::int32_t kStandardColumns = 46;
    static constexpr std::int32_t kStandardHeight = 10;
    // Text read back from the control: at most 259 bytes and a terminator.
    static constexpr int kReadBytes = 260;
    static constexpr platform::ColorRef kSelectionColour = 0x6B2408;
    static constexpr std::uint32_t kSelectionAlpha = 255;

    HiddenTextField() = default;
    ~HiddenTextField() { destroy(); }
    HiddenTextField(const HiddenTextField&) = delete;
    HiddenTextField& operator=(const HiddenTextField&) = delete;

    // Creates the control as a child of parent (instance handle taken from the parent) at
    // (x, y), width x height pixels, shows it, gives it font and the limit (characters; a
    // two-byte character counts two), and installs the family's procedure with rules. The
    // field keeps charWidth, charHeight and font. False when the control cannot be created;
    // the field then stays empty and every operation on it does nothing. A field already
    // created is destroyed first.
    bool create(TextFieldKind kind, TextFieldFamily::Id family, const TextFieldRules& rules,
                platform::WindowHandle parent, platform::Font* font, std::int32_t charWidth,
                std::int32_t charHeight, std::int32_t limit, std::int32_t width,
                std::int32_t height, std::int32_t x = kHiddenX, std::int32_t y = kHiddenY);
    // A number field: charWidth x 46 wide, 10 high.
    bool createNumber(TextFieldFamily::Id family, const TextFieldRules& rules,
                      platform::WindowHandle parent, platform::Font* font,
                      std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    // Puts the saved procedure back, destroys the control and clears the handle. Safe when
    // the field was never created.
    void destroy();

    bool created() const { return handle_ != nullptr; }
    platform::WindowHandle handle() const { return handle_; }
    TextFieldKind kind() const { return kind_; }
    TextFieldFamily::Id familyId() const { return family_; }
    TextFieldFamily& family() const { return TextFieldFamily::of(family_); }
    platform::Font* font() const { return font_; }
    std::int32_t charWidth() const { return charWidth_; }
    std::int32_t charHeight() const { return charHeight_; }
    std::int32_t limit() const { return limit_; }

    // The owner's claim, every frame while the field is shown: in front, the input-capture
    // flag is set and the control gets the keyboard focus, unless a field higher in the stack
    // took it in this window pass; otherwise the flag is cleared.
    void claimKeyboard(bool inFront, int inputFlag) const;
    void focus() const;
    bool hasFocus() const;

    // The control's text, at most size - 1 bytes (and at most 259), cut on a character
    // boundary and terminated. Returns the length; 0 (and "") when the field is not created.
    int readText(char* out, int size) const;
    template <int N>
    int readText(char (&out)[N]) const {
        return readText(out, N);
    }
    // Replaces the text (the limit does not apply, as for the control); the caret goes to
    // the start.
    void setText(const char* text) const;
    // The number in decimal, caret at the end.
    void setNumber(std::uint32_t n) const;
    // The caret (an empty selection) at the end of the text.
    void caretToEnd() const;
    // The control's selection in bytes; start == end when nothing is selected.
    void selection(std::int32_t& start, std::int32_t& end) const;
    void setSelection(std::int32_t start, std::int32_t end) const;
    // The caret's column: the control's caret position divided by the character width.
    std::int32_t caretColumn() const;

    // The owner's drawing while the field is shown, text line at (x, y): selection, text,
    // composition and the blinking caret.
    void drawField(Renderer* renderer, std::int32_t x, std::int32_t y,
                   const TextFieldLook& look) const;
    void drawSelection(Renderer* renderer, std::int32_t x, std::int32_t y,
                       std::int32_t visibleColumns) const;
    // The family's composition string above the text line at y, with its cursor, for the
    // caret column of the control (text origin x).
    void drawComposition(Renderer* renderer, std::int32_t x, std::int32_t y,
                         const TextFieldLook& look = TextFieldLook{}) const;
    // The same for a caret the owner places itself (a scrolled line): caretX on screen.
    void drawCompositionAt(Renderer* renderer, std::int32_t caretX, std::int32_t y,
                           const TextFieldLook& look) const;
    // The "|" 3 pixels left of the caret column, while the family's blink is on.
    void drawCaret(Renderer* renderer, std::int32_t x, std::int32_t y, platform::ColorRef colour,
                   std::int32_t fontHeight) const;
    // The same for a caret the owner places itself, caretX the left edge of its column on
    // screen and y its text line; shown while on. Every frame a field draws its caret, on or
    // off, its place is reported (reportCaret).
    void drawCaretAt(Renderer* renderer, std::int32_t caretX, std::int32_t y,
                     platform::ColorRef colour, std::int32_t fontHeight, bool on) const;
    // Tells the platform where the caret is drawn, so that the input method's windows stand
    // there and not by the control far off the screen; said only when it moved.
    void reportCaret(std::int32_t caretX, std::int32_t y, std::int32_t height) const;

    // Drops a half-typed composition (the input method cancels it and the field is sent an
    // empty composition message, which clears the family's captures).
    void cancelComposition() const;

    // A leading decimal number: an optional sign, then the digits up to the first other
    // character; 0 when there are none. Saturates at the 64-bit limits instead of
    // overflowing. Null reads as "".
    static std::int64_t parseLeadingNumber(const char* text);

private:
    platform::WindowHandle handle_ = nullptr;
    TextFieldKind kind_ = TextFieldKind::SingleLine;
    TextFieldFamily::Id family_ = TextFieldFamily::Id::ChatInput;
    platform::Font* font_ = nullptr;
    std::int32_t charWidth_ = 0;
    std::int32_t charHeight_ = 0;
    std::int32_t limit_ = 0;
    // The caret place last reported for this control.
    struct CaretPlace {
        bool reported = false;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t height = 0;
    };
    mutable CaretPlace reportedCaret_;
};

}  // namespace tolvaren
