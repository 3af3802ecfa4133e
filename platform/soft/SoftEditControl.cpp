/*
 * Keeps the bytes, selection, caret and scroll of one text field and changes them as window
 * messages arrive. defaultProcedure finds the control, logs the message and hands it to handle,
 * which passes characters to onChar and keys to onKeyDown. Text changes end in replaceText; typed
 * and pasted text goes through insert first, which enforces the byte limit and the field's size.
 * Positions are byte offsets that should stand at character starts, so the helpers step over
 * double-byte characters as a whole. Clipboard shortcuts are sent back as messages instead of
 * being carried out directly.
 */
#include "platform/soft/SoftEditControl.h"

#include <algorithm>
#include <cstring>

#include "platform/InputMethod.h"
#include "platform/Keyboard.h"
#include "platform/soft/ChildWindowRegistry.h"
#include "platform/soft/Font.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftState.h"

namespace tolvaren::platform::soft {

namespace {

// Ctrl with a letter arrives as that letter's place in the alphabet: V is the 22nd, 0x16.
constexpr std::uint32_t kCtrlA = 0x01;
constexpr std::uint32_t kCtrlC = 0x03;
constexpr std::uint32_t kBackspace = 0x08;
constexpr std::uint32_t kTab = 0x09;
constexpr std::uint32_t kEnter = 0x0D;
constexpr std::uint32_t kCtrlV = 0x16;
constexpr std::uint32_t kCtrlX = 0x18;

// This holds only for a byte known to start a character. A trail byte can also be 0x80 or above,
// or look like ASCII, which is why text is scanned from a known start and not backwards.
bool isLeadByte(unsigned char b) { return b >= 0x80; }

}  // namespace

SoftEditControl::SoftEditControl(WindowHandle handle, WindowHandle parent, std::uint32_t style,
                                 int x, int y, int width, int height, ModuleHandle instance)
    : handle_(handle),
      parent_(parent),
      style_(style),
      x_(x),
      y_(y),
      width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      instance_(instance),
      procedure_(&SoftEditControl::defaultProcedure),
      visible_((style & kWsVisible) != 0) {}

SoftEditControl::~SoftEditControl() {
    wipe(text_);
    wipe(composition_);
    wipe(result_);
}

// Writing through a volatile pointer keeps the compiler from dropping stores to memory that is
// about to be freed or reused. The bytes must be zeroed before clear, which sets the size to 0.
void SoftEditControl::wipe(std::vector<char>& bytes) {
    volatile char* p = bytes.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
    bytes.clear();
}

// The control is looked up by handle on each message, and a handle without one gets the default
// handling. Logging comes first because handling the message may destroy the control.
LResult SoftEditControl::defaultProcedure(WindowHandle window, std::uint32_t message,
                                          WParam wParam, LParam lParam) {
    SoftEditControl* control = ChildWindowRegistry::instance().find(window);
    if (control == nullptr) return defWindowProc(window, message, wParam, lParam);
    control->record(message, wParam);
    return control->handle(message, wParam, lParam);
}

// Copies the ring oldest entry first, starting at logStart_ and wrapping at the capacity.
std::vector<EditMessage> SoftEditControl::log() const {
    std::vector<EditMessage> out;
    out.reserve(logCount_);
    for (std::size_t i = 0; i < logCount_; ++i) out.push_back(log_[(logStart_ + i) % kLogCapacity]);
    return out;
}

void SoftEditControl::record(std::uint32_t message, WParam wParam) {
    switch (message) {
        case kWmChar:
        case kWmImeChar:
        case kWmImeComposition:
            // A secret field logs that a character came but not which one. wParam is this method's
            // own copy, so the real value still reaches handle.
            if (secret()) wParam = 0;
            break;
        case kWmSetFont:
        case kEmGetSel:
            wParam = 0;  // a pointer
            break;
        default:
            break;
    }
    const EditMessage entry{message, wParam};
    if (logCount_ < kLogCapacity) {
        // Grows with the messages until it is full, then turns over in place.
        const std::size_t at = (logStart_ + logCount_) % kLogCapacity;
        if (at < log_.size())
            log_[at] = entry;
        else
            log_.push_back(entry);
        ++logCount_;
    } else {
        // When full, the oldest entry is overwritten and the start moves on by one, so the count
        // stays at the capacity.
        log_[logStart_] = entry;
        logStart_ = (logStart_ + 1) % kLogCapacity;
    }
}

LResult SoftEditControl::handle(std::uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
        case kWmChar:
            onChar(static_cast<std::uint32_t>(wParam & 0xFFu));
            return 0;
        case kWmImeChar: {
            // An ANSI window takes a double-byte character as two characters. The procedure
            // may destroy the control, so nothing of it is read between the two.
            const WindowHandle self = handle_;
            // The lead byte is in bits 8 to 15: 0xC4E3 sends 0xC4 and then 0xE3, while 0x0041 has
            // no lead and sends 0x41 alone.
            const std::uint32_t lead = (wParam >> 8) & 0xFFu;
            if (lead != 0) sendMessage(self, kWmChar, lead, lParam);
            sendMessage(self, kWmChar, wParam & 0xFFu, lParam);
            return 0;
        }
        case kWmKeyDown:
            onKeyDown(static_cast<int>(wParam & 0xFFu));
            return 0;
        case kWmPaste: {
            std::string clip = ChildWindowRegistry::instance().clipboard();
            // A single-line field takes the clipboard up to its first line break.
            if ((style_ & kEsMultiline) == 0) {
                const std::size_t stop = clip.find_first_of("\r\n");
                if (stop != std::string::npos) clip.resize(stop);
            }
            // The selection is about to be replaced, so its bytes count as free. With a limit of
            // 10, 8 bytes of text and 3 selected, 5 are kept and 5 may come in.
            const std::size_t kept = text_.size() - (selectionEnd() - selectionStart());
            const std::size_t room = limit_ > kept ? limit_ - kept : 0;
            std::size_t n = 0;
            // Whole characters are taken while they fit, so the cut does not split one: with room
            // for 3 bytes, two double-byte characters shrink to the first.
            while (n < clip.size()) {
                const std::size_t step =
                    isLeadByte(static_cast<unsigned char>(clip[n])) && n + 1 < clip.size() ? 2 : 1;
                if (n + step > room) break;
                n += step;
            }
            // insert can still refuse the text for its width or line count, and then none of it is
            // pasted.
            if (n > 0) insert(clip.data(), n);
            return 0;
        }
        case kWmCopy:
            copySelection();
            return 0;
        case kWmCut:
            // A secret field ignores the cut entirely; copySelection would refuse to copy, and
            // erasing alone would lose the text.
            if (!secret()) {
                copySelection();
                eraseSelection();
            }
            return 0;
        case kWmClear:
            eraseSelection();
            return 0;
        case kWmSetText: {
            // Null empties the field. Text set this way is not measured against the limit or the
            // field's size, unlike typed and pasted text.
            const char* text = reinterpret_cast<const char*>(lParam);
            setAll(text, text != nullptr ? std::strlen(text) : 0);
            anchor_ = caret_ = 0;
            scrollX_ = 0;
            return 1;
        }
        case kWmGetText: {
            char* out = reinterpret_cast<char*>(lParam);
            // The size includes the terminating zero, and a double-byte character is not split.
            // With size 4 and two such characters, one is copied, then the zero, and 2 is
            // returned.
            const std::size_t size = wParam;
            if (out == nullptr || size == 0) return 0;
            std::size_t n = 0;
            while (n < text_.size()) {
                const std::size_t step =
                    isLeadByte(static_cast<unsigned char>(text_[n])) && n + 1 < text_.size() ? 2
                                                                                            : 1;
                if (n + step > size - 1) break;
                n += step;
            }
            if (n > 0) std::memcpy(out, text_.data(), n);
            out[n] = '\0';
            return static_cast<LResult>(n);
        }
        case kWmGetTextLength:
            return static_cast<LResult>(text_.size());
        case kWmSetFont:
            // A null font is allowed: measuring then uses the default one. Widths change with the
            // font, so the scroll is worked out again.
            font_ = reinterpret_cast<Font*>(wParam);
            adjustScroll();
            return 0;
        case kWmGetFont:
            return reinterpret_cast<LResult>(font_);
        case kEmLimitText:
            // Zero or a value above the default gives the default. Text already longer than a new
            // limit is not cut.
            limit_ = wParam == 0 || wParam > kDefaultLimit ? kDefaultLimit
                                                           : static_cast<std::uint32_t>(wParam);
            return 0;
        case kEmGetLimitText:
            return static_cast<LResult>(limit_);
        case kEmGetSel: {
            const std::uint32_t s = selectionStart();
            const std::uint32_t e = selectionEnd();
            // Either pointer may be null. The result packs the end above the start, so 2 to 5
            // gives 0x00050002; a position beyond 16 bits gives -1, though the pointers are still
            // filled.
            if (auto* ps = reinterpret_cast<std::uint32_t*>(wParam)) *ps = s;
            if (auto* pe = reinterpret_cast<std::uint32_t*>(lParam)) *pe = e;
            if (s > 0xFFFFu || e > 0xFFFFu) return -1;
            return static_cast<LResult>(e << 16 | s);
        }
        case kEmSetSel: {
            // Narrowing to 32 bits first lets -1 be recognised however wide WParam is. A start of
            // -1 drops the selection at the caret; a negative end means the end of the text, so 0
            // and -1 select everything.
            const auto start = static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
            const auto end = static_cast<std::int32_t>(lParam);
            if (start == -1) {
                anchor_ = caret_;
                return 0;
            }
            const auto length = static_cast<std::uint32_t>(text_.size());
            const std::uint32_t e = end < 0 || static_cast<std::uint32_t>(end) > length
                                        ? length
                                        : static_cast<std::uint32_t>(end);
            const std::uint32_t s = start < 0 || static_cast<std::uint32_t>(start) > length
                                        ? length
                                        : static_cast<std::uint32_t>(start);
            // The start becomes the anchor and the end the caret, each moved off the middle of a
            // double-byte character.
            setSelectionRange(snap(s), snap(e));
            return 0;
        }
        case kEmGetLineCount:
            return static_cast<LResult>((style_ & kEsMultiline) != 0 ? lineStarts(text_).size() : 1);
        case kEmLineIndex: {
            // wParam -1: the caret's line.
            const std::vector<std::size_t> starts =
                (style_ & kEsMultiline) != 0 ? lineStarts(text_) : std::vector<std::size_t>{0};
            std::size_t line = 0;
            if (static_cast<std::intptr_t>(wParam) == -1) {
                // The starts ascend, so the last one not beyond the caret is its line.
                for (std::size_t i = 0; i < starts.size(); ++i)
                    if (starts[i] <= caret_) line = i;
            } else {
                line = wParam;
            }
            return line < starts.size() ? static_cast<LResult>(starts[line]) : -1;
        }
        case kEmGetLine: {
            auto* out = reinterpret_cast<char*>(lParam);
            if (out == nullptr) return 0;
            std::uint16_t size = 0;
            // The caller puts the buffer's size into its first two bytes. It is copied out because
            // a char buffer need not be aligned for a 16-bit read, and it must be read before the
            // line overwrites it.
            std::memcpy(&size, out, sizeof size);
            const std::vector<std::size_t> starts =
                (style_ & kEsMultiline) != 0 ? lineStarts(text_) : std::vector<std::size_t>{0};
            if (wParam >= starts.size()) return 0;
            const std::size_t from = starts[wParam];
            std::size_t to = wParam + 1 < starts.size() ? starts[wParam + 1] : text_.size();
            while (to > from && (text_[to - 1] == '\n' || text_[to - 1] == '\r')) --to;
            const std::size_t n = std::min<std::size_t>(to - from, size);
            // No terminating zero is added; the returned count is the line's length, without its
            // line break.
            if (n > 0) std::memcpy(out, text_.data() + from, n);
            return static_cast<LResult>(n);
        }
        case kEmReplaceSel: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // Text over the limit is refused whole here, where a paste would be shortened.
            if (text != nullptr) insert(text, std::strlen(text));
            return 0;
        }
        case kWmImeComposition:
            onImeComposition(lParam);
            return 0;
        case kWmSetFocus:
        case kWmKillFocus:
            // Drops a half-typed character, so that a lead byte from before the focus change
            // cannot pair with a byte typed after it.
            pendingLead_ = -1;
            return 0;
        case kWmImeStartComposition:
        case kWmImeEndComposition:
            return 0;
        default:
            return defWindowProc(handle_, message, wParam, lParam);
    }
}

// Joins double-byte characters that arrive as two messages. For 0xC4 and 0xE3, the first is stored
// in pendingLead_ and nothing changes; the second completes the pair and both bytes go in
// together, so the text does not hold half a character in between.
void SoftEditControl::onChar(std::uint32_t byte) {
    if (pendingLead_ >= 0) {
        const char pair[2] = {static_cast<char>(pendingLead_), static_cast<char>(byte)};
        pendingLead_ = -1;
        if (byte >= 0x40 && byte != 0x7F && byte != 0xFF) {
            // A number-only field swallows the complete pair, so its second byte is not taken for
            // a character of its own.
            if ((style_ & kEsNumber) == 0) insert(pair, 2);
            return;
        }
        // Not a trail byte: the lead is dropped and this byte stands alone.
    }
    if (isLeadByte(static_cast<unsigned char>(byte))) {
        pendingLead_ = static_cast<int>(byte);
        return;
    }
    const bool multiLine = (style_ & kEsMultiline) != 0;
    switch (byte) {
        case kBackspace:
            if (selectionStart() != selectionEnd()) {
                eraseSelection();
            } else if (caret_ > 0) {
                // Selecting the previous character and erasing the selection removes both bytes of
                // a double-byte one.
                setSelectionRange(caret_, previousCharStart(caret_));
                eraseSelection();
            }
            return;
        case kCtrlA:
            setSelectionRange(0, static_cast<std::uint32_t>(text_.size()));
            return;
        case kCtrlC:
            // Sent as a message so that the window's procedure sees shortcuts like any other copy,
            // paste or cut. The control is not touched afterwards.
            sendMessage(handle_, kWmCopy, 0, 0);
            return;
        case kCtrlV:
            sendMessage(handle_, kWmPaste, 0, 0);
            return;
        case kCtrlX:
            sendMessage(handle_, kWmCut, 0, 0);
            return;
        case kEnter:
            if (multiLine) insert("\r\n", 2);
            return;
        case kTab:
            if (multiLine) insert("\t", 1);
            return;
        default:
            break;
    }
    // Drops the remaining control characters, such as Escape at 0x1B.
    if (byte < 0x20 || byte == 0x7F) return;
    if ((style_ & kEsNumber) != 0 && (byte < '0' || byte > '9')) return;
    const char c = static_cast<char>(byte);
    insert(&c, 1);
}

void SoftEditControl::onKeyDown(int virtualKey) {
    const bool shift = isKeyDown(kVkShift);
    const bool ctrl = isKeyDown(kVkControl);
    const auto length = static_cast<std::uint32_t>(text_.size());
    // With Shift the anchor stays and the selection stretches to the new place; without it both
    // ends move and the selection is gone.
    auto moveTo = [&](std::uint32_t pos) {
        if (shift)
            setSelectionRange(anchor_, pos);
        else
            setSelectionRange(pos, pos);
    };
    switch (virtualKey) {
        case kVkLeft:
            // With a selection and no Shift, the arrow goes to the selection's near edge instead
            // of one character from the caret.
            if (!shift && selectionStart() != selectionEnd())
                moveTo(selectionStart());
            else
                moveTo(previousCharStart(caret_));
            return;
        case kVkRight:
            if (!shift && selectionStart() != selectionEnd())
                moveTo(selectionEnd());
            else
                moveTo(nextCharEnd(caret_));
            return;
        case kVkHome:
        case kVkEnd: {
            std::uint32_t lineStart = 0;
            std::uint32_t lineEnd = length;
            // A single-line field keeps the whole text as its line. Otherwise the loop stops at
            // the last line starting at or before the caret.
            if ((style_ & kEsMultiline) != 0) {
                const std::vector<std::size_t> starts = lineStarts(text_);
                for (std::size_t i = 0; i < starts.size(); ++i) {
                    if (starts[i] > caret_) break;
                    lineStart = static_cast<std::uint32_t>(starts[i]);
                    lineEnd = i + 1 < starts.size() ? static_cast<std::uint32_t>(starts[i + 1])
                                                    : length;
                }
                // End must stop before the line break. In "ab\r\ncd" with the caret at 1, the next
                // line starts at 4 and the end steps back to 2.
                while (lineEnd > lineStart &&
                       (text_[lineEnd - 1] == '\n' || text_[lineEnd - 1] == '\r'))
                    --lineEnd;
            }
            moveTo(virtualKey == kVkHome ? lineStart : lineEnd);
            return;
        }
        case kVkDelete:
            if (shift) {
                sendMessage(handle_, kWmCut, 0, 0);
            } else if (selectionStart() != selectionEnd()) {
                eraseSelection();
            } else if (caret_ < length) {
                setSelectionRange(caret_, nextCharEnd(caret_));
                eraseSelection();
            }
            return;
        case kVkInsert:
            if (shift)
                sendMessage(handle_, kWmPaste, 0, 0);
            else if (ctrl)
                sendMessage(handle_, kWmCopy, 0, 0);
            return;
        default:
            return;
    }
}

void SoftEditControl::onImeComposition(LParam flags) {
    // Without the result flag the composition is still going on, and no text is taken.
    if ((static_cast<std::uint64_t>(flags) & kGcsResultStr) == 0) return;
    // The result goes through the window's procedure byte by byte, as typed characters; the
    // procedure may destroy the control meanwhile, so only copies are used.
    const WindowHandle self = handle_;
    std::vector<char> bytes = result_;
    // The cast keeps a byte such as 0xC4 from being sign-extended where char is signed.
    for (char c : bytes)
        sendMessage(self, kWmChar, static_cast<unsigned char>(c), 1);
    wipe(bytes);
}

void SoftEditControl::move(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    adjustScroll();
}

// All or nothing: the text is untouched until both the limit and the size check pass. With 8 bytes
// and 2 to 5 selected, inserting 2 bytes gives a length of 7 and puts the caret at 4.
bool SoftEditControl::insert(const char* bytes, std::size_t count) {
    const std::uint32_t s = selectionStart();
    const std::uint32_t e = selectionEnd();
    const std::size_t newLength = text_.size() - (e - s) + count;
    if (newLength > limit_) return false;
    std::vector<char> candidate;
    // Reserving the final length keeps the vector from moving while it grows, which would leave
    // unwiped copies in freed memory.
    candidate.reserve(newLength);
    candidate.insert(candidate.end(), text_.begin(), text_.begin() + s);
    candidate.insert(candidate.end(), bytes, bytes + count);
    candidate.insert(candidate.end(), text_.begin() + e, text_.end());
    const bool ok = fits(candidate);
    // Wiped before the result is acted on, so a refused text leaves no copy either.
    wipe(candidate);
    if (!ok) return false;
    replaceText(s, e - s, bytes, count);
    const auto caret = static_cast<std::uint32_t>(s + count);
    setSelectionRange(caret, caret);
    return true;
}

void SoftEditControl::eraseSelection() {
    const std::uint32_t s = selectionStart();
    const std::uint32_t e = selectionEnd();
    if (s == e) return;
    replaceText(s, e - s, nullptr, 0);
    setSelectionRange(s, s);
}

// Expects from + count to lie within the text. The caret and anchor are not adjusted, so the
// caller has to set them afterwards.
void SoftEditControl::replaceText(std::size_t from, std::size_t count, const char* bytes,
                                  std::size_t n) {
    // A fresh buffer each time, the old one wiped, so that no stale copy stays behind.
    std::vector<char> next;
    next.reserve(text_.size() - count + n);
    next.insert(next.end(), text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(from));
    if (n > 0) next.insert(next.end(), bytes, bytes + n);
    next.insert(next.end(), text_.begin() + static_cast<std::ptrdiff_t>(from + count),
                text_.end());
    wipe(text_);
    text_.swap(next);
}

void SoftEditControl::setAll(const char* bytes, std::size_t n) {
    replaceText(0, text_.size(), bytes, n);
    // A lead byte waiting for its trail belonged to the old text.
    pendingLead_ = -1;
}

// A field that scrolls in the direction of growth takes any text. Otherwise multi-line text is
// held to the rows that fit, for example 3 for a height of 50 and a line height of 16, and
// single-line text to the width.
bool SoftEditControl::fits(const std::vector<char>& candidate) const {
    if ((style_ & kEsMultiline) != 0) {
        if ((style_ & kEsAutoVScroll) != 0) return true;
        Font* font = font_ != nullptr ? font_ : SoftState::instance().defaultFont();
        // At least 1, since the height is divided by it.
        const int lineHeight = std::max(1, font->cellHeight());
        const int lines = static_cast<int>(lineStarts(candidate).size());
        // A control lower than one line still takes one.
        return lines <= std::max(1, height_ / lineHeight);
    }
    if ((style_ & kEsAutoHScroll) != 0) return true;
    return textWidth(candidate.data(), candidate.size()) <= width_;
}

int SoftEditControl::textWidth(const char* bytes, std::size_t n) const {
    if (n == 0) return 0;
    Font* font = font_ != nullptr ? font_ : SoftState::instance().defaultFont();
    return font->layout(bytes, static_cast<int>(n), placed_);
}

// Gives the byte offset of each line, beginning with 0. "ab\r\ncd" gives 0 and 4, and a trailing
// "\r\n" adds an empty last line. A lone '\r' or '\n' does not break a line; without horizontal
// auto-scroll, lines also wrap between characters, not words.
std::vector<std::size_t> SoftEditControl::lineStarts(const std::vector<char>& bytes) const {
    std::vector<std::size_t> starts{0};
    const bool wrap = (style_ & kEsAutoHScroll) == 0;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            i += 2;
            lineStart = i;
            starts.push_back(i);
            continue;
        }
        const std::size_t step =
            isLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        // The width is measured from the line's start through this character. The first character
        // of a line is exempt, or one wider than the field would leave an empty line before it.
        if (wrap && i > lineStart &&
            textWidth(bytes.data() + lineStart, i + step - lineStart) > width_) {
            lineStart = i;
            starts.push_back(i);
        }
        i += step;
    }
    return starts;
}

// Walks from the front, since the byte before pos does not tell whether it is a trail. For C4 E3
// 41 and pos 3, it visits 0 and 2 and returns 2; at pos 0 it returns 0.
std::uint32_t SoftEditControl::previousCharStart(std::uint32_t pos) const {
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < pos && i < text_.size();) {
        last = i;
        i += isLeadByte(static_cast<unsigned char>(text_[i])) && i + 1 < text_.size() ? 2 : 1;
    }
    return last;
}

// Expects pos at a character's start; at or past the end it stays at the end.
std::uint32_t SoftEditControl::nextCharEnd(std::uint32_t pos) const {
    const auto length = static_cast<std::uint32_t>(text_.size());
    if (pos >= length) return length;
    const std::uint32_t step =
        isLeadByte(static_cast<unsigned char>(text_[pos])) && pos + 1 < length ? 2 : 1;
    return pos + step;
}

std::uint32_t SoftEditControl::snap(std::uint32_t pos) const {
    // A position inside a two-byte character moves to its start.
    std::uint32_t i = 0;
    // For C4 E3 and pos 1, the first step would reach 2, past pos, so 0 is returned.
    while (i < pos && i < text_.size()) {
        const std::uint32_t step =
            isLeadByte(static_cast<unsigned char>(text_[i])) && i + 1 < text_.size() ? 2 : 1;
        if (i + step > pos) return i;
        i += step;
    }
    return std::min<std::uint32_t>(pos, static_cast<std::uint32_t>(text_.size()));
}

// Clamps both ends to the text but does not snap them, so callers pass character starts. The
// anchor may lie after the caret, as in a selection made leftwards.
void SoftEditControl::setSelectionRange(std::uint32_t anchor, std::uint32_t caret) {
    const auto length = static_cast<std::uint32_t>(text_.size());
    anchor_ = std::min(anchor, length);
    caret_ = std::min(caret, length);
    adjustScroll();
}

void SoftEditControl::copySelection() const {
    // The clipboard keeps its old content when the field is secret or nothing is selected.
    if (secret() || selectionStart() == selectionEnd()) return;
    ChildWindowRegistry::instance().clipboard().assign(text_.data() + selectionStart(),
                                                       selectionEnd() - selectionStart());
}

// Scrolls just far enough to keep the caret in view. With a width of 100 and the caret at 130, the
// scroll becomes 31 and the caret shows at 99; moving the caret back to 20 makes the scroll 20.
void SoftEditControl::adjustScroll() {
    if ((style_ & kEsMultiline) != 0 || (style_ & kEsAutoHScroll) == 0) {
        scrollX_ = 0;
        return;
    }
    const int caretX = textWidth(text_.data(), caret_);
    if (caretX < scrollX_) scrollX_ = caretX;
    if (width_ > 0 && caretX - scrollX_ > width_ - 1) scrollX_ = caretX - (width_ - 1);
}

// Gives the caret's place relative to the field's own corner. In a multi-line field it is the
// width of the text before it on its line, and the line's number times the cell height.
Point SoftEditControl::caretPixel() const {
    Point p;
    if ((style_ & kEsMultiline) != 0) {
        const std::vector<std::size_t> starts = lineStarts(text_);
        std::size_t line = 0;
        for (std::size_t i = 0; i < starts.size(); ++i)
            if (starts[i] <= caret_) line = i;
        Font* font = font_ != nullptr ? font_ : SoftState::instance().defaultFont();
        p.x = textWidth(text_.data() + starts[line], caret_ - starts[line]);
        p.y = static_cast<std::int32_t>(line) * font->cellHeight();
        return p;
    }
    const int prefix = textWidth(text_.data(), caret_);
    if ((style_ & kEsAutoHScroll) == 0 && (style_ & (kEsRight | kEsCenter)) != 0) {
        const int total = textWidth(text_.data(), text_.size());
        // Text wider than the field leaves no free space, so it starts at the left edge. Centred
        // text 40 wide in a field of 100 starts at 30.
        const int free = std::max(0, width_ - total);
        p.x = ((style_ & kEsRight) != 0 ? free : free / 2) + prefix;
        return p;
    }
    // Without auto-scroll adjustScroll keeps scrollX_ at 0, so this also serves plain left-aligned
    // fields.
    p.x = prefix - scrollX_;
    return p;
}

}  // namespace tolvaren::platform::soft
