/*
 * Subclasses text-entry controls: the host's message dispatch enters through a plain function
 * bound to one family at compile time, which hands the message to that family's object. There the
 * family's rules decide whether the message is dropped, has a side effect on shared input state,
 * or goes on to the procedure that was replaced. Input-method text is copied into the family's
 * buffers on the way, so drawing code can read it later without asking the system. Rules and the
 * saved procedure have to be set before they take effect; until then messages fall through to the
 * system default.
 */
#include "toolkit/TextFieldFamily.h"

#include <array>
#include <cstring>
#include <utility>

#include "bridge/ModuleCall.h"
#include "platform/InputMethod.h"
#include "platform/VirtualKeys.h"
#include "platform/UserWindows.h"
#include "toolkit/KeyPolling.h"
#include "toolkit/InputState.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr std::uint32_t kMaxCharacter = 255;
// WM_IME_SETCONTEXT without ISC_SHOWUICOMPOSITIONWINDOW and the first candidate window.
constexpr std::uint64_t kQuietContextMask = 0x7FFFFFFEu;

// A window procedure gets no context pointer, so the family index is baked into the function
// itself: one instantiation, and so one address, per family.
template <int Index>
std::intptr_t familyProcedure(pf::WindowHandle field, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    return TextFieldFamily::of(static_cast<TextFieldFamily::Id>(Index))
        .handleMessage(field, message, wParam, lParam);
}

template <std::size_t... I>
constexpr std::array<TextFieldFamily::Procedure, sizeof...(I)> procedureTable(
    std::index_sequence<I...>) {
    return {&familyProcedure<static_cast<int>(I)>...};
}

constexpr auto kProcedures =
    procedureTable(std::make_index_sequence<TextFieldFamily::kFamilyCount>{});


// The system call returns a byte count without writing a terminator, or a negative error. Both
// ends are clamped so the terminator lands inside the buffer; a null context or an error leaves an
// empty string and length 0.
std::int32_t readString(pf::InputContext context, std::uint32_t index, char* out) {
    std::int32_t n = context != nullptr ? pf::immGetCompositionString(
                                              context, index, out, TextFieldFamily::kCaptureBytes - 1)
                                        : 0;
    if (n < 0) n = 0;
    if (n > TextFieldFamily::kCaptureBytes - 1) n = TextFieldFamily::kCaptureBytes - 1;
    out[n] = '\0';
    return n;
}

}  // namespace

// One bit per character over four 64-bit words: 200 sets bit 8 of word 3. Characters above 255 are
// ignored here, and swallows() answers false for them, so they pass.
TextFieldRules& TextFieldRules::swallow(std::uint32_t character) {
    if (character <= kMaxCharacter) swallowed[character / 64] |= std::uint64_t{1} << (character % 64);
    return *this;
}

TextFieldRules& TextFieldRules::swallowRange(std::uint32_t first, std::uint32_t last) {
    // The bound at kMaxCharacter also ends the loop when last is the highest 32-bit value, where c
    // <= last alone would stay true forever.
    for (std::uint32_t c = first; c <= last && c <= kMaxCharacter; ++c) swallow(c);
    return *this;
}

bool TextFieldRules::swallows(std::uint32_t character) const {
    return character <= kMaxCharacter &&
           (swallowed[character / 64] >> (character % 64) & 1u) != 0;
}

TextFieldRules TextFieldRules::numberField() {
    TextFieldRules rules;
    rules.swallow(13).swallow(27).swallowRange(35, 40);
    return rules;
}

TextFieldFamily& TextFieldFamily::of(Id id) {
    // Trivially destroyed: a procedure called while the module unloads still finds its family.
    static TextFieldFamily families[kFamilyCount];
    // Runs once, on the first call. The ids must be in place before procedure() is used, because
    // it indexes the table by id_.
    static const bool named = [] {
        for (int i = 0; i < kFamilyCount; ++i) families[i].id_ = static_cast<Id>(i);
        return true;
    }();
    (void)named;
    const int index = static_cast<int>(id);
    return families[index >= 0 && index < kFamilyCount ? index : 0];
}

TextFieldFamily::Procedure TextFieldFamily::procedure() const {
    return kProcedures[static_cast<std::size_t>(id_)];
}

void TextFieldFamily::clearComposition() {
    std::memset(composition_, 0, sizeof composition_);
    std::memset(result_, 0, sizeof result_);
    compositionLength_ = 0;
    resultLength_ = 0;
    cursor_ = 0;
}

bool TextFieldFamily::caretBlink(std::uint32_t now) {
    // Unsigned subtraction keeps the interval right when the tick counter wraps: from 0xFFFFFF00
    // to 0x100 is 512 ms, so it toggles. A long gap still gives a single toggle per call.
    if (now - caretToggleTick_ > kCaretBlinkMs) {
        caretOn_ = caretOn_ != 0 ? 0 : 1;
        caretToggleTick_ = now;
    }
    return caretOn_ != 0;
}

// id_ is kept, since it ties the object to its procedure. With the saved procedure null again,
// passOn falls back to the default one.
void TextFieldFamily::reset() {
    rules_ = TextFieldRules{};
    saved_ = nullptr;
    clearComposition();
    caretToggleTick_ = 0;
    caretOn_ = 0;
}

std::intptr_t TextFieldFamily::passOn(pf::WindowHandle field, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) const {
    if (saved_ == nullptr) return pf::defWindowProc(field, message, wParam, lParam);
    return pf::callWindowProc(saved_, field, message, wParam, lParam);
}

std::intptr_t TextFieldFamily::handleMessage(pf::WindowHandle field, std::uint32_t message,
                                             std::uintptr_t wParam, std::intptr_t lParam) {
    // A message the host dispatches to a field is a call into the module: the field's own
    // procedure may call the host (a chat line sent on Enter).
    const ModuleCall call;
    switch (message) {
        case pf::kWmChar: {
            // Cleared before the early returns below, so a swallowed character also removes the
            // composition from view.
            clearComposition();
            const auto character = static_cast<std::uint32_t>(wParam);
            // Characters typed with Ctrl held are dropped before the swallow set and the hook see
            // them.
            if (isGameKeyDown(pf::kVkControl) != 0) return 0;
            if (rules_.swallows(character)) return 0;
            if (rules_.charHook != nullptr && rules_.charHook(field, character)) return 0;
            return passOn(field, message, wParam, lParam);
        }
        case pf::kWmPaste:
            return 0;
        case pf::kWmKeyDown:
            // The system's edit control pastes on Shift+Insert by itself, with no WM_PASTE.
            if (wParam == static_cast<std::uintptr_t>(pf::kVkInsert) && isGameKeyDown(pf::kVkShift) != 0) return 0;
            return passOn(field, message, wParam, lParam);
        case pf::kWmImeComposition:
            captureComposition(field, lParam);
            return passOn(field, message, wParam, lParam);
        case pf::kWmImeEndComposition:
            // An input method may end a cancelled composition without an empty one first.
            clearComposition();
            return passOn(field, message, wParam, lParam);
        case pf::kWmMouseWheel:
            if (rules_.forwardWheel) {
                InputState& input = inputState();
                // Division truncates toward zero: a delta of -240 gives -2 steps, one of 60 gives
                // 0. The sum below is done unsigned so that an overflow wraps instead of being
                // undefined.
                const std::int32_t notches = pf::wheelDeltaOf(wParam) / pf::kWheelDelta;
                input.wheelSteps = static_cast<std::int32_t>(
                    static_cast<std::uint32_t>(input.wheelSteps) + static_cast<std::uint32_t>(notches));
            }
            return passOn(field, message, wParam, lParam);
        case pf::kWmImeSetContext:
            if (rules_.quietImeContext) {
                const auto quiet = static_cast<std::intptr_t>(
                    static_cast<std::uint64_t>(lParam) & kQuietContextMask);
                // Goes straight to the default procedure, past the saved one, because the changed
                // flags have to reach the system.
                return pf::defWindowProc(field, message, wParam, quiet);
            }
            return passOn(field, message, wParam, lParam);
        default:
            return passOn(field, message, wParam, lParam);
    }
}

// The composition is read before the cursor because the cursor is clamped to its length: length 6
// and a reported 9 give 6. Parts whose flag is missing are emptied, except the result, which stays
// until clearComposition or the next result.
void TextFieldFamily::captureComposition(pf::WindowHandle field, std::intptr_t flags) {
    const auto bits = static_cast<std::uint64_t>(flags);
    pf::InputContext context = pf::immGetContext(field);
    if ((bits & pf::kGcsCompStr) != 0) {
        compositionLength_ = readString(context, pf::kGcsCompStr, composition_);
    } else {
        std::memset(composition_, 0, sizeof composition_);
        compositionLength_ = 0;
    }
    if ((bits & pf::kGcsCursorPos) != 0 && context != nullptr) {
        const std::int32_t cursor = pf::immGetCompositionString(context, pf::kGcsCursorPos, nullptr, 0);
        cursor_ = cursor < 0 ? 0 : (cursor > compositionLength_ ? compositionLength_ : cursor);
    } else {
        cursor_ = 0;
    }
    // A committed result ends the composition, so the text and cursor read above are discarded
    // even when the same message carried them.
    if ((bits & pf::kGcsResultStr) != 0) {
        resultLength_ = readString(context, pf::kGcsResultStr, result_);
        std::memset(composition_, 0, sizeof composition_);
        compositionLength_ = 0;
        cursor_ = 0;
    }
    // Each context obtained above must be released, so no path may return before this line.
    if (context != nullptr) pf::immReleaseContext(field, context);
}

}  // namespace tolvaren
