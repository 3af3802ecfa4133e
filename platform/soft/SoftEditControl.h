// The soft back end's EDIT control: the text (GBK bytes), the limit, the selection and caret,
// the number, multi-line, auto-scroll and password styles, and the input method's context.
// Its default procedure is the class procedure of "EDIT"; a program may replace the window's
// procedure and call this one for what it does not handle.
//
// Rules of the emulation, where Windows leaves a choice to the control:
// - Positions, lengths and the limit count bytes, as in an ANSI control: a two-byte character
//   counts two and is refused whole when it does not fit.
// - A two-byte character arrives as two WM_CHAR messages, lead byte first (a byte of 0x80 or
//   above is a lead byte); the control inserts it when the trail byte arrives.
// - The input method's result reaches the text through the default procedure: on
//   WM_IME_COMPOSITION with the result flag it sends one WM_CHAR per byte through the window's
//   current procedure, as DefWindowProc does for an ANSI window.
// - Ctrl+V arrives as WM_CHAR 0x16 and Shift+Insert as WM_KEYDOWN; both send WM_PASTE through
//   the window's procedure, so that a replaced procedure sees every paste.
// - A multi-line control without ES_AUTOHSCROLL wraps by characters at its width; one without
//   ES_AUTOVSCROLL refuses text that would need more lines than its height holds. A single-line
//   control without ES_AUTOHSCROLL refuses text wider than itself.
// - ES_PASSWORD: no input method context, no copy or cut, the text never enters the message
//   log, and every copy of it is wiped when it changes and when the control goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/UserWindows.h"
#include "platform/soft/Font.h"

namespace tolvaren::platform::soft {

// Where the program said it draws the control's caret (setDrawnCaret), and how often it said so.
struct DrawnCaret {
    int x = 0;
    int y = 0;
    int height = 0;
    int reports = 0;
};

struct EditMessage {
    std::uint32_t message = 0;
    // 0 for the characters of a password control and for pointer arguments.
    WParam wParam = 0;
};

class SoftEditControl {
public:
    static constexpr std::size_t kLogCapacity = 1024;
    static constexpr std::uint32_t kDefaultLimit = 0x7FFFFFFEu;

    SoftEditControl(WindowHandle handle, WindowHandle parent, std::uint32_t style, int x, int y,
                    int width, int height, ModuleHandle instance);
    ~SoftEditControl();
    SoftEditControl(const SoftEditControl&) = delete;
    SoftEditControl& operator=(const SoftEditControl&) = delete;

    // The class procedure of "EDIT".
    static LResult defaultProcedure(WindowHandle window, std::uint32_t message, WParam wParam,
                                    LParam lParam);

    WindowHandle handle() const { return handle_; }
    WindowHandle parent() const { return parent_; }
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style) { style_ = style; }
    bool secret() const { return (style_ & kEsPassword) != 0; }
    ModuleHandle instance() const { return instance_; }
    WindowProc procedure() const { return procedure_; }
    void setProcedure(WindowProc procedure) { procedure_ = procedure; }
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // MoveWindow: the text is kept; the caret's scroll follows the new width.
    void move(int x, int y, int width, int height);

    std::string text() const { return std::string(text_.begin(), text_.end()); }
    std::uint32_t limit() const { return limit_; }
    Font* font() const { return font_; }
    std::uint32_t selectionStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::uint32_t selectionEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
    std::uint32_t caret() const { return caret_; }
    // The caret in client pixels.
    Point caretPixel() const;

    // Input method.
    bool composing() const { return composing_; }
    void setComposing(bool on) { composing_ = on; }
    std::vector<char>& composition() { return composition_; }
    std::int32_t compositionCursor() const { return compositionCursor_; }
    void setCompositionCursor(std::int32_t cursor) { compositionCursor_ = cursor; }
    std::vector<char>& result() { return result_; }
    // The lParam of the last WM_IME_SETCONTEXT that reached DefWindowProc.
    LParam imeUiFlags() const { return imeUiFlags_; }
    void setImeUiFlags(LParam flags) { imeUiFlags_ = flags; }
    const DrawnCaret& drawnCaret() const { return drawnCaret_; }
    void setDrawnCaret(int x, int y, int height) {
        drawnCaret_.x = x;
        drawnCaret_.y = y;
        drawnCaret_.height = height;
        ++drawnCaret_.reports;
    }

    // Every message that reached the default procedure, oldest first (the last 1024).
    std::vector<EditMessage> log() const;
    void clearLog() {
        logStart_ = 0;
        logCount_ = 0;
    }

private:
    LResult handle(std::uint32_t message, WParam wParam, LParam lParam);
    void record(std::uint32_t message, WParam wParam);
    void onChar(std::uint32_t byte);
    void onKeyDown(int virtualKey);
    void onImeComposition(LParam flags);
    // Replaces the selection by bytes; false (and nothing changes) when the limit or the
    // control's size refuses them. The caret ends after the inserted bytes.
    bool insert(const char* bytes, std::size_t count);
    void eraseSelection();
    void replaceText(std::size_t from, std::size_t count, const char* bytes, std::size_t n);
    void setAll(const char* bytes, std::size_t n);
    bool fits(const std::vector<char>& candidate) const;
    int textWidth(const char* bytes, std::size_t n) const;
    // Line starts of the wrapped text (multi-line), always beginning with 0.
    std::vector<std::size_t> lineStarts(const std::vector<char>& bytes) const;
    std::uint32_t previousCharStart(std::uint32_t pos) const;
    std::uint32_t nextCharEnd(std::uint32_t pos) const;
    std::uint32_t snap(std::uint32_t pos) const;
    void setSelectionRange(std::uint32_t anchor, std::uint32_t caret);
    void copySelection() const;
    void adjustScroll();
    static void wipe(std::vector<char>& bytes);

    WindowHandle handle_;
    WindowHandle parent_;
    std::uint32_t style_;
    int x_;
    int y_;
    int width_;
    int height_;
    ModuleHandle instance_;
    WindowProc procedure_;
    bool visible_ = false;
    Font* font_ = nullptr;
    std::vector<char> text_;
    std::uint32_t limit_ = kDefaultLimit;
    std::uint32_t anchor_ = 0;
    std::uint32_t caret_ = 0;
    int scrollX_ = 0;
    int pendingLead_ = -1;
    bool composing_ = false;
    std::vector<char> composition_;
    std::int32_t compositionCursor_ = 0;
    std::vector<char> result_;
    LParam imeUiFlags_ = 0;
    DrawnCaret drawnCaret_;
    // A ring of up to kLogCapacity entries: once full, it turns over without allocating.
    std::vector<EditMessage> log_;
    std::size_t logStart_ = 0;
    std::size_t logCount_ = 0;
    // Layout scratch of textWidth, kept so that measuring (every frame, for the caret) does
    // not allocate.
    mutable std::vector<Font::Placed> placed_;
};

}  // namespace tolvaren::platform::soft
