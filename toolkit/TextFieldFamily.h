// A family of hidden text fields: the fields that share one replaced window procedure, its
// message rules and the module-wide state the procedure writes (the input-method composition
// captured for drawing, and the caret blink). The procedures run inside the host's message
// dispatch, between frames; the frame reads what they wrote.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren {

// A field's own hook for a character that passed the swallow rules; returns true when it
// consumed the character (it then never reaches the control).
using TextFieldCharHook = bool (*)(platform::WindowHandle field, std::uint32_t character);

// The message rules of one family.
struct TextFieldRules {
    // Characters (WM_CHAR values 0..255) that never reach the control.
    std::uint64_t swallowed[4] = {};
    // WM_MOUSEWHEEL adds delta / 120 to the input state's wheelSteps.
    bool forwardWheel = true;
    // WM_IME_SETCONTEXT goes to DefWindowProc without the composition and first candidate
    // windows (lParam & 0x7FFFFFFE).
    bool quietImeContext = false;
    // A secret (the second password): the control is a password edit, so the platform keeps
    // its text out of every log and wipes it, and the input method is off for it.
    bool secret = false;
    TextFieldCharHook charHook = nullptr;

    TextFieldRules& swallow(std::uint32_t character);
    TextFieldRules& swallowRange(std::uint32_t first, std::uint32_t last);
    bool swallows(std::uint32_t character) const;

    // The number fields' set: 13 (Enter), 27 (Esc) and 35 to 40.
    static TextFieldRules numberField();
};

class TextFieldFamily {
public:
    // One per replaced procedure. The group creation dialog's three short fields share one.
    enum class Id : int {
        ChatInput,
        GroupTitle,
        GroupShort,
        CompanionStatusRename,
        SecondPassword,
        RecipeSearch,
        ShopAdvert,
        MessageBoxNumber,
        GuildNotice,
        GuildRate,
        AmountEntry,
        NpcName,
        CharacterRename,
        Count
    };
    static constexpr int kFamilyCount = static_cast<int>(Id::Count);
    // The capture buffers: 512 bytes each, so at most 511 bytes and a terminator.
    static constexpr int kCaptureBytes = 512;
    static constexpr std::uint32_t kCaretBlinkMs = 500;

    // Unknown ids give the chat input's family.
    static TextFieldFamily& of(Id id);

    Id id() const { return id_; }
    const TextFieldRules& rules() const { return rules_; }
    void setRules(const TextFieldRules& rules) { rules_ = rules; }

    // The family's window procedure, and the one it replaced (called for every message it does
    // not swallow). The saved one is null until a field of the family is created.
    using Procedure = std::intptr_t (*)(platform::WindowHandle, std::uint32_t, std::uintptr_t,
                                        std::intptr_t);
    Procedure procedure() const;
    Procedure savedProcedure() const { return saved_; }
    void setSavedProcedure(Procedure saved) { saved_ = saved; }

    // Captured by WM_IME_COMPOSITION.
    const char* composition() const { return composition_; }
    std::int32_t compositionLength() const { return compositionLength_; }
    std::int32_t compositionCursor() const { return cursor_; }
    const char* result() const { return result_; }
    std::int32_t resultLength() const { return resultLength_; }
    // The composition and result strings emptied (their bytes wiped), lengths and cursor 0.
    void clearComposition();

    // The caret's blink: toggles when more than 500 ms have passed since the last toggle;
    // returns whether it is on now.
    bool caretBlink(std::uint32_t now);
    bool caretOn() const { return caretOn_ != 0; }

    // The procedure's work, for the one message; field is the control it was sent to.
    std::intptr_t handleMessage(platform::WindowHandle field, std::uint32_t message,
                                std::uintptr_t wParam, std::intptr_t lParam);

    // Back to the state at load (rules, saved procedure, captures, caret).
    void reset();

private:
    TextFieldFamily() = default;
    void captureComposition(platform::WindowHandle field, std::intptr_t flags);
    std::intptr_t passOn(platform::WindowHandle field, std::uint32_t message,
                         std::uintptr_t wParam, std::intptr_t lParam) const;

    Id id_ = Id::ChatInput;
    TextFieldRules rules_{};
    Procedure saved_ = nullptr;
    char composition_[kCaptureBytes] = {};
    std::int32_t compositionLength_ = 0;
    std::int32_t cursor_ = 0;
    char result_[kCaptureBytes] = {};
    std::int32_t resultLength_ = 0;
    std::uint32_t caretToggleTick_ = 0;
    std::int32_t caretOn_ = 0;
};

}  // namespace tolvaren
