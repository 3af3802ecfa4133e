/*
 * Stands between the system, which sends wide messages to a window, and the module's procedures,
 * which take GBK bytes. An adopted window has router as its system procedure: fromSystem turns
 * typed characters into bytes for the module's procedure, and classProcedure, the default end of
 * that chain, turns them back through toSystem for the control's original procedure. Messages that
 * the module sends enter at send and skip the router. Positions and limits count bytes on the
 * module's side and units on the system's. The table of entries is shared by all of this, and an
 * entry lasts from adopt to WM_NCDESTROY.
 */
#include "platform/win32/WindowProcedures.h"

#include <imm.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/Handles.h"
#include "platform/win32/InputMethodWindows.h"
#include "platform/win32/WideText.h"

namespace tolvaren::platform::win32 {

namespace {

// An entry with this limit counts as unlimited: fitsLimit then skips its measuring.
constexpr std::uint32_t kDefaultLimit = 0x7FFFFFFEu;
// Longest text taken from the module in one message.
constexpr std::size_t kTextCap = 65536;
// The result of one composition, in GBK bytes.
constexpr int kResultCap = 4096;

// What is kept for one adopted window: the procedure the system had, the module's current one, and
// the typing state of the byte side.
struct Entry {
    WNDPROC classProcedure = nullptr;
    WindowProc procedure = nullptr;
    int pendingLead = -1;  // a WM_CHAR lead byte waiting for its trail
    std::uint32_t byteLimit = kDefaultLimit;
};

// Pointers to an entry survive the insertion of other windows but not the erasing of their own, so
// code that has run a window procedure must look the window up again before using one.
std::unordered_map<HWND, Entry>& entries() {
    static std::unordered_map<HWND, Entry> table;
    return table;
}

Entry* entryOf(HWND window) {
    auto it = entries().find(window);
    return it != entries().end() ? &it->second : nullptr;
}

// Where a message of the module's convention ends up, once converted to wide.
struct Sink {
    // Class is the control's original procedure, Default the system's default one, and Send an
    // ordinary message to a window that was not adopted. The procedure member is used for Class
    // only.
    enum Kind { Class, Default, Send } kind;
    WNDPROC procedure;

    LRESULT operator()(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
        switch (kind) {
            case Class:
                return CallWindowProcW(procedure, window, message, wParam, lParam);
            case Default:
                return DefWindowProcW(window, message, wParam, lParam);
            default:
                return SendMessageW(window, message, wParam, lParam);
        }
    }
    // The window's text as this sink sees it.
    std::wstring text(HWND window) const {
        return WideText::windowText(window, kind == Class ? procedure : nullptr);
    }
};

// The second byte of a GBK pair lies in 0x40 to 0xFE, leaving out 0x7F.
bool isTrailByte(std::uint32_t b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// Packs a character as the ANSI messages do, lead byte high: U+4E2D has the bytes D6 D0 and gives
// 0xD6D0, while 'A' gives 0x41. A character without a GBK form gives 0.
WPARAM gbkValueOf(wchar_t unit) {
    char bytes[2];
    const int n = WideText::unitToGbk(unit, bytes);
    if (n == 2)
        return static_cast<WPARAM>(static_cast<unsigned char>(bytes[0])) << 8 | static_cast<unsigned char>(bytes[1]);
    return n == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

// The reverse of gbkValueOf: a zero high byte means a single-byte character, so 0xD6D0 is read as
// a pair and 0x41 alone.
wchar_t unitOfValue(WPARAM value) {
    const auto lead = static_cast<char>((value >> 8) & 0xFFu);
    const auto trail = static_cast<char>(value & 0xFFu);
    if (lead != 0) {
        const char pair[2] = {lead, trail};
        return WideText::gbkToUnit(pair, 2);
    }
    return WideText::gbkToUnit(&trail, 1);
}

// A printable unit goes in only while the text stays within the limit in GBK bytes, as on the
// soft back end (the system's limit counts units).
bool fitsLimit(HWND window, const Entry* entry, const Sink& sink, std::uint32_t adding) {
    if (entry == nullptr || entry->byteLimit >= kDefaultLimit) return true;
    const std::wstring text = sink.text(window);
    DWORD start = 0;
    DWORD end = 0;
    sink(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start > end) std::swap(start, end);
    // The selection is about to be replaced, so its bytes do not count. With a limit of 10, a text
    // of 8 bytes and 2 of them selected, 6 are kept and 4 more still fit.
    const std::uint64_t kept = static_cast<std::uint64_t>(WideText::bytesBefore(text, static_cast<std::uint32_t>(text.size()))) -
                               (WideText::bytesBefore(text, end) - WideText::bytesBefore(text, start));
    return kept + adding <= entry->byteLimit;
}

LRESULT typeUnit(HWND window, const Entry* entry, const Sink& sink, wchar_t unit, LPARAM lParam) {
    // Control characters skip the check, so that Backspace still works in a full text. A printable
    // one that does not fit is swallowed with a result of 0.
    if (unit >= 0x20 && unit != 0x7F && !fitsLimit(window, entry, sink, static_cast<std::uint32_t>(WideText::unitBytes(unit))))
        return 0;
    return sink(window, WM_CHAR, unit, lParam);
}

// The module's message, converted to wide for the sink.
LRESULT toSystem(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const Sink& sink) {
    Entry* entry = entryOf(window);
    switch (message) {
        case WM_CHAR: {
            const auto b = static_cast<std::uint32_t>(wParam & 0xFFu);
            // Second half of a pair: after D6 was stored by an earlier message, D0 completes
            // U+4E2D and one wide WM_CHAR goes to the sink. The stored lead is cleared first,
            // whether or not the pair is good.
            if (entry != nullptr && entry->pendingLead >= 0) {
                const char pair[2] = {static_cast<char>(entry->pendingLead), static_cast<char>(b)};
                entry->pendingLead = -1;
                if (isTrailByte(b)) {
                    const wchar_t unit = WideText::gbkToUnit(pair, 2);
                    return unit != 0 ? typeUnit(window, entry, sink, unit, lParam) : 0;
                }
                // Not a trail byte: the lead is dropped and this byte stands alone.
            }
            // A byte in the lead range types nothing yet; it waits in the entry for the next
            // WM_CHAR.
            if (b >= 0x81 && b <= 0xFE) {
                if (entry != nullptr) entry->pendingLead = static_cast<int>(b);
                return 0;
            }
            const char single = static_cast<char>(b);
            const wchar_t unit = WideText::gbkToUnit(&single, 1);
            // Zero from the conversion means no character, unless the byte itself was zero.
            if (unit == 0 && b != 0) return 0;
            return typeUnit(window, entry, sink, unit, lParam);
        }
        case WM_IME_CHAR: {
            // As an ANSI window takes it: two characters, each through the window's procedure.
            const auto lead = static_cast<WPARAM>((wParam >> 8) & 0xFFu);
            if (lead != 0) WindowProcedures::send(window, WM_CHAR, lead, lParam);
            // Sending the lead may have destroyed the window, so the trail goes only to one that
            // is still adopted.
            if (!WindowProcedures::adopted(window) && lead != 0) return 0;
            WindowProcedures::send(window, WM_CHAR, wParam & 0xFFu, lParam);
            return 0;
        }
        case WM_IME_COMPOSITION: {
            // The result is typed, a byte at a time through the window's procedure, as on the
            // soft back end, so that the limit counts bytes. The composition is the input
            // method's own: the EDIT does not show it in the text.
            auto flags = static_cast<std::uint32_t>(lParam);
            if ((flags & GCS_RESULTSTR) != 0) {
                std::string result;
                if (HIMC imc = ImmGetContext(window)) {
                    // The input method reports sizes in bytes, hence the divisions by the size of
                    // a unit.
                    const LONG size = ImmGetCompositionStringW(imc, GCS_RESULTSTR, nullptr, 0);
                    if (size > 0) {
                        std::vector<wchar_t> units(static_cast<std::size_t>(size) / sizeof(wchar_t) + 1, L'\0');
                        const LONG got = ImmGetCompositionStringW(imc, GCS_RESULTSTR, units.data(),
                                                                  static_cast<DWORD>(size));
                        if (got > 0) result = WideText::toGbk(units.data(), static_cast<std::size_t>(got) / sizeof(wchar_t));
                    }
                    ImmReleaseContext(window, imc);
                }
                if (result.size() > static_cast<std::size_t>(kResultCap)) result.resize(kResultCap);
                // Remembered before the loop, since entry may dangle once a procedure has run. It
                // also tells a window that lost its entry on the way, where typing must stop, from
                // one that had none to begin with.
                const bool adopted = entry != nullptr;
                for (char c : result) {
                    // The procedure may destroy the window.
                    if (adopted && !WindowProcedures::adopted(window)) break;
                    WindowProcedures::send(window, WM_CHAR, static_cast<unsigned char>(c), 1);
                }
                // The result has been typed already. With these flags left in, the default
                // procedure would produce its characters a second time.
                flags &= ~static_cast<std::uint32_t>(GCS_RESULTSTR | GCS_RESULTREADSTR | GCS_RESULTCLAUSE |
                                                      GCS_RESULTREADCLAUSE);
            }
            if (flags == 0 || !IsWindow(window)) return 0;
            // The character in wParam was packed as GBK by fromSystem and is made wide again for
            // the system.
            return DefWindowProcW(window, message, unitOfValue(wParam), static_cast<LPARAM>(flags));
        }
        case WM_SETTEXT: {
            // A waiting lead byte belongs to the old text and must not join the first byte typed
            // into the new one.
            if (entry != nullptr) entry->pendingLead = -1;
            const std::wstring text = WideText::fromGbk(reinterpret_cast<const char*>(lParam), kTextCap);
            return sink(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        }
        case WM_GETTEXT: {
            char* out = reinterpret_cast<char*>(lParam);
            if (out == nullptr || wParam == 0) return 0;
            const std::wstring text = sink.text(window);
            const std::string bytes = WideText::toGbk(text.data(), text.size());
            // wParam counts the terminator, so the text gets one byte less. Going through units
            // keeps the cut off the middle of a pair, as the length returned is that of whole
            // characters.
            const std::uint32_t n = WideText::bytesBefore(
                text, WideText::unitsBefore(text, static_cast<std::uint32_t>(wParam - 1)));
            std::memcpy(out, bytes.data(), n);
            out[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: {
            const std::wstring text = sink.text(window);
            // Measured in GBK bytes, to agree with what WM_GETTEXT copies.
            return static_cast<LRESULT>(WideText::bytesBefore(text, static_cast<std::uint32_t>(text.size())));
        }
        case EM_GETSEL: {
            DWORD start = 0;
            DWORD end = 0;
            sink(window, message, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            const std::wstring text = sink.text(window);
            // Offsets turn from units to bytes: in a text of 'A', U+4E2D and 'B', a selection of
            // units 1 to 2 becomes bytes 1 to 3 and the packed result 0x00030001.
            const std::uint32_t s = WideText::bytesBefore(text, start);
            const std::uint32_t e = WideText::bytesBefore(text, end);
            if (auto* ps = reinterpret_cast<std::uint32_t*>(wParam)) *ps = s;
            if (auto* pe = reinterpret_cast<std::uint32_t*>(lParam)) *pe = e;
            // The packed result has 16 bits for each offset. Beyond that it is -1, but the values
            // stored through the pointers are still whole.
            if (s > 0xFFFFu || e > 0xFFFFu) return -1;
            return static_cast<LRESULT>(e << 16 | s);
        }
        case EM_SETSEL: {
            const auto start = static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam));
            const auto end = static_cast<std::int32_t>(lParam);
            // A start of -1 removes the selection and is no offset, so it goes on unconverted.
            if (start == -1) return sink(window, message, wParam, lParam);
            const std::wstring text = sink.text(window);
            const auto length = static_cast<std::uint32_t>(text.size());
            auto units = [&](std::int32_t bytes) {
                // A negative end means the end of the text. Other values turn from bytes to units,
                // so bytes 1 to 3 of 'A', U+4E2D, 'B' select units 1 to 2.
                return bytes < 0 ? length : WideText::unitsBefore(text, static_cast<std::uint32_t>(bytes));
            };
            return sink(window, message, units(start), static_cast<LPARAM>(units(end)));
        }
        case EM_LIMITTEXT: {
            // Zero asks for the largest limit, and larger values are brought down to it.
            const std::uint32_t limit =
                wParam == 0 || wParam > kDefaultLimit ? kDefaultLimit : static_cast<std::uint32_t>(wParam);
            if (entry != nullptr) entry->byteLimit = limit;
            // A unit takes at least a byte: the system's limit never comes first.
            return sink(window, message, limit, lParam);
        }
        case EM_GETLIMITTEXT:
            return entry != nullptr ? static_cast<LRESULT>(entry->byteLimit) : sink(window, message, wParam, lParam);
        case EM_REPLACESEL: {
            const std::wstring text = WideText::fromGbk(reinterpret_cast<const char*>(lParam), kTextCap);
            const std::uint32_t bytes = WideText::bytesBefore(text, static_cast<std::uint32_t>(text.size()));
            // A replacement that does not fit is refused whole, not cut to the room left.
            if (!fitsLimit(window, entry, sink, bytes)) return 0;
            return sink(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        }
        case EM_GETLINE: {
            auto* out = reinterpret_cast<char*>(lParam);
            if (out == nullptr) return 0;
            std::uint16_t size = 0;
            // The caller puts the buffer's size in its first two bytes. It must be read before the
            // line overwrites it, and memcpy is used because a char buffer need not be aligned.
            std::memcpy(&size, out, sizeof size);
            // Asked of the sink directly, so the index is in units, as EM_LINELENGTH expects it;
            // the EM_LINEINDEX case below would give bytes.
            const LRESULT first = sink(window, EM_LINEINDEX, wParam, 0);
            if (first < 0) return 0;
            const LRESULT units = sink(window, EM_LINELENGTH, static_cast<WPARAM>(first), 0);
            // The extra units leave room for the size word even when the line is empty.
            std::vector<wchar_t> line(static_cast<std::size_t>(units > 0 ? units : 0) + 2, L'\0');
            const auto room = static_cast<std::uint16_t>(line.size() < 0xFFFFu ? line.size() : 0xFFFFu);
            std::memcpy(line.data(), &room, sizeof room);
            const LRESULT got = sink(window, message, wParam, reinterpret_cast<LPARAM>(line.data()));
            if (got <= 0) return 0;
            const std::string bytes = WideText::toGbk(line.data(), static_cast<std::size_t>(got));
            // Copies no more than the caller's size and adds no terminator, as EM_GETLINE itself
            // does; the caller must go by the returned count.
            const std::size_t n = bytes.size() < size ? bytes.size() : size;
            std::memcpy(out, bytes.data(), n);
            return static_cast<LRESULT>(n);
        }
        case EM_LINEINDEX: {
            const LRESULT units = sink(window, message, wParam, lParam);
            // A negative index means that there is no such line, and is not an offset to convert.
            if (units < 0) return units;
            return static_cast<LRESULT>(WideText::bytesBefore(sink.text(window), static_cast<std::uint32_t>(units)));
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Half a character does not outlive a change of focus: the next byte typed starts
            // afresh.
            if (entry != nullptr) entry->pendingLead = -1;
            return sink(window, message, wParam, lParam);
        default:
            return sink(window, message, wParam, lParam);
    }
}

// The module procedure's class procedure: the system's EDIT behind the conversion.
LResult classProcedure(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    const HWND hwnd = hwndOf(window);
    Entry* entry = entryOf(hwnd);
    // A window without an entry has no class procedure to call, so the default one takes the
    // message.
    if (entry == nullptr) return toSystem(hwnd, message, wParam, lParam, Sink{Sink::Default, nullptr});
    const LResult result = toSystem(hwnd, message, wParam, lParam, Sink{Sink::Class, entry->classProcedure});
    // The control may have placed the input method's windows at its own caret, off the screen.
    if (IsWindow(hwnd) != 0) InputMethodWindows::follow(hwnd, message);
    return result;
}

// Messages whose parameters carry texts or positions: the module's procedures act on none of
// them, so what the system sends goes straight to the control, wide.
bool carriesWideText(UINT message) {
    switch (message) {
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case EM_GETSEL:
        case EM_SETSEL:
        case EM_LIMITTEXT:
        case EM_GETLIMITTEXT:
        case EM_REPLACESEL:
        case EM_GETLINE:
        case EM_LINEINDEX:
        case EM_LINELENGTH:
        case EM_LINEFROMCHAR:
        case EM_POSFROMCHAR:
        case EM_CHARFROMPOS:
            return true;
        default:
            return false;
    }
}

LRESULT callModule(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Entry* entry = entryOf(window);
    if (entry == nullptr) return 0;
    // A null procedure falls back to the class behaviour. The pointer is copied out first, because
    // the procedure may replace itself or end the entry while it runs.
    WindowProc procedure = entry->procedure != nullptr ? entry->procedure : &classProcedure;
    return procedure(windowOf(window), message, wParam, lParam);
}

// The system's wide message, converted for the module's procedure.
LRESULT fromSystem(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR: {
            const auto unit = static_cast<wchar_t>(wParam & 0xFFFFu);
            char bytes[2];
            const int n = WideText::unitToGbk(unit, bytes);
            // A character GBK does not have cannot reach the module's text.
            if (n == 0) return 0;
            if (n == 1) return callModule(window, message, static_cast<unsigned char>(bytes[0]), lParam);
            // A two-byte character reaches the module as two WM_CHAR messages, lead first: U+4E2D
            // arrives as D6 and then D0. toSystem joins them again if the procedure passes both
            // on.
            callModule(window, message, static_cast<unsigned char>(bytes[0]), lParam);
            // The first call may have destroyed the window, and then the second byte has nowhere
            // to go.
            if (!WindowProcedures::adopted(window)) return 0;
            return callModule(window, message, static_cast<unsigned char>(bytes[1]), lParam);
        }
        case WM_IME_CHAR: {
            const WPARAM value = gbkValueOf(static_cast<wchar_t>(wParam & 0xFFFFu));
            if (value == 0) return 0;
            // Both bytes travel in one value here, such as 0xD6D0; toSystem splits it into two
            // WM_CHAR messages.
            return callModule(window, message, value, lParam);
        }
        case WM_IME_COMPOSITION:
            // A zero character is still passed on, unlike above, because the flags in lParam say
            // what changed in the composition.
            return callModule(window, message, gbkValueOf(static_cast<wchar_t>(wParam & 0xFFFFu)), lParam);
        default:
            if (carriesWideText(message)) {
                const Entry* entry = entryOf(window);
                // The router has just found this entry and nothing has run in between, so it is
                // not null here.
                return CallWindowProcW(entry->classProcedure, window, message, wParam, lParam);
            }
            return callModule(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK router(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Entry* entry = entryOf(window);
    if (entry == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    // Copied before the message is handled, since the entry may no longer be there afterwards.
    const WNDPROC original = entry->classProcedure;
    const LRESULT result = fromSystem(window, message, wParam, lParam);
    // The last message a window gets. The entry goes only after the module's procedure has seen
    // it, and the original procedure is put back so that the system no longer calls the router for
    // this handle.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        entries().erase(window);
        InputMethodWindows::forget(window);
    }
    return result;
}

}  // namespace

void WindowProcedures::adopt(HWND window) {
    // Adopting twice would record the router as the class procedure, and each message would then
    // come back to it without end.
    if (window == nullptr || adopted(window)) return;
    Entry entry;
    entry.procedure = &classProcedure;
    entry.classProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    // The entry is stored before the router is installed; a message arriving without one would go
    // to the default procedure instead of the control.
    entries()[window] = entry;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&router));
}

bool WindowProcedures::adopted(HWND window) { return entries().count(window) != 0; }

// Right after adopt this is classProcedure, so a module that saves it and calls it later reaches
// the control through the byte conversion. A window without an entry gives null.
WindowProc WindowProcedures::current(HWND window) {
    const Entry* entry = entryOf(window);
    return entry != nullptr ? entry->procedure : nullptr;
}

WindowProc WindowProcedures::replace(HWND window, WindowProc procedure) {
    Entry* entry = entryOf(window);
    if (entry == nullptr) return nullptr;
    WindowProc previous = entry->procedure;
    // Only the entry changes; the router stays installed with the system. Null is accepted, and
    // callModule then uses classProcedure.
    entry->procedure = procedure;
    return previous;
}

LResult WindowProcedures::send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The module's procedure is called directly with the message as it stands: the sender already
    // speaks in bytes, and going through the router would convert them a second time.
    if (adopted(window)) return callModule(window, message, wParam, lParam);
    if (IsWindow(window) == 0) return 0;
    // A window that was not adopted has its own wide procedure, so the message is converted first
    // and then sent by the system.
    return toSystem(window, message, wParam, lParam, Sink{Sink::Send, nullptr});
}

LResult WindowProcedures::defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Goes past both the module's procedure and the control's, straight to the system's default,
    // with the same conversion from bytes.
    return toSystem(window, message, wParam, lParam, Sink{Sink::Default, nullptr});
}

}  // namespace tolvaren::platform::win32
