/*
 * Plays keyboard, mouse wheel, clipboard and input method for EDIT controls. The input functions
 * look the handle up in ChildWindowRegistry, then deliver through sendMessage, which runs the
 * control's current procedure before it returns. That procedure may destroy the control, so a
 * control pointer is fetched again after a send before it is used further. The composition
 * functions store their bytes and the composing flag in the control before sending the message
 * that announces them. The queries at the end read the control or the registry directly and send
 * nothing.
 */
#include "platform/soft/SoftTyping.h"

#include <cstring>

#include "platform/InputMethod.h"
#include "platform/Keyboard.h"
#include "platform/UserWindows.h"
#include "platform/soft/ChildWindowRegistry.h"
#include "platform/soft/SoftKeyboard.h"

namespace tolvaren::platform::soft {

namespace {

// Null when the registry has no control for the handle, which is how the functions below notice an
// unknown or destroyed window.
SoftEditControl* controlOf(WindowHandle window) {
    return ChildWindowRegistry::instance().find(window);
}

// lParam of a key message: repeat count 1, and the transition bits for a release.
constexpr LParam kKeyDownBits = 1;
// Bits 31 and 30 (being released, was down before) plus repeat count 1. The literal is unsigned,
// so a 64-bit LParam gets zeros above bit 31 rather than a spread sign.
constexpr LParam kKeyUpBits = static_cast<LParam>(0xC0000001u);

// 0 means the key makes no character, and pressKey then sends no WM_CHAR. Letters and digits end
// there too; their characters come from typeChar or typeText.
std::uint8_t charOfKey(int virtualKey) {
    switch (virtualKey) {
        case kVkBack:
            return 8;
        case kVkTab:
            return 9;
        case kVkReturn:
            return 13;
        case kVkEscape:
            return 27;
        default:
            return 0;
    }
}

// The bytes carry no terminator; null gives the same empty vector as an empty text.
std::vector<char> bytesOf(const char* gbk) {
    std::vector<char> bytes;
    if (gbk != nullptr) bytes.assign(gbk, gbk + std::strlen(gbk));
    return bytes;
}

// WParam of the IME messages: the last character (a two-byte one as lead << 8 | trail).
WParam lastCharacter(const std::vector<char>& bytes) {
    if (bytes.empty()) return 0;
    const auto last = static_cast<unsigned char>(bytes.back());
    // The bytes 0xC4 0xE3 give 0xC4E3, while "ab" gives 0x62 because 'a' is below 0x80.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[bytes.size() - 2]) >= 0x80)
        return static_cast<WParam>(static_cast<unsigned char>(bytes[bytes.size() - 2])) << 8 | last;
    return last;
}

}  // namespace

// True means the message was sent, not that the control accepted the character.
bool typeChar(WindowHandle window, std::uint8_t byte) {
    if (controlOf(window) == nullptr) return false;
    sendMessage(window, kWmChar, byte, kKeyDownBits);
    return true;
}

// False can come after part of the text was delivered, when a byte's handler destroyed the control
// and more bytes remain. An empty text sends nothing and returns true.
bool typeText(WindowHandle window, const char* gbk) {
    if (controlOf(window) == nullptr || gbk == nullptr) return false;
    for (const char* p = gbk; *p != '\0'; ++p) {
        // The procedure may destroy the control.
        if (controlOf(window) == nullptr) return false;
        // Through unsigned char, since a plain char may be signed: 0xC4 must arrive as 0xC4, not
        // with its sign spread over the upper bits of wParam.
        sendMessage(window, kWmChar, static_cast<unsigned char>(*p), kKeyDownBits);
    }
    return true;
}

bool pressKey(WindowHandle window, int virtualKey) {
    if (controlOf(window) == nullptr) return false;
    // Set before the first message, so that a handler asking isKeyDown during WM_KEYDOWN or
    // WM_CHAR finds the key down.
    setKeyDown(virtualKey, true);
    sendMessage(window, kWmKeyDown, static_cast<WParam>(virtualKey), kKeyDownBits);
    // The WM_KEYDOWN handler may have destroyed the control (Enter or Esc closing an input box,
    // say); the character is then dropped.
    if (const std::uint8_t c = charOfKey(virtualKey); c != 0 && controlOf(window) != nullptr)
        sendMessage(window, kWmChar, c, kKeyDownBits);
    // Runs whether or not the control survived, otherwise the key would stay down for whatever
    // reads the key state next.
    setKeyDown(virtualKey, false);
    if (controlOf(window) != nullptr)
        sendMessage(window, kWmKeyUp, static_cast<WParam>(virtualKey), kKeyUpBits);
    return true;
}

bool pressPasteShortcut(WindowHandle window) {
    if (controlOf(window) == nullptr) return false;
    // Remembered so that a Ctrl the caller already holds is still down afterwards.
    const bool ctrlWasDown = isKeyDown(kVkControl);
    setKeyDown(kVkControl, true);
    sendMessage(window, kWmKeyDown, static_cast<WParam>(kVkControl), kKeyDownBits);
    sendMessage(window, kWmKeyDown, 'V', kKeyDownBits);
    // Ctrl with a letter gives the letter's low five bits: 'V' is 0x56, and 0x56 & 0x1F is 0x16.
    // No lookup is needed between these messages, as sendMessage returns 0 for a window that is
    // gone.
    sendMessage(window, kWmChar, 0x16, kKeyDownBits);
    sendMessage(window, kWmKeyUp, 'V', kKeyUpBits);
    sendMessage(window, kWmKeyUp, static_cast<WParam>(kVkControl), kKeyUpBits);
    // Restored only after the last message, so Ctrl still reads as down while its own WM_KEYUP is
    // handled, unlike the key in pressKey.
    setKeyDown(kVkControl, ctrlWasDown);
    return true;
}

bool pressShiftInsert(WindowHandle window) {
    if (controlOf(window) == nullptr) return false;
    const bool shiftWasDown = isKeyDown(kVkShift);
    setKeyDown(kVkShift, true);
    sendMessage(window, kWmKeyDown, static_cast<WParam>(kVkShift), kKeyDownBits);
    // Insert makes no character, so no WM_CHAR follows; a handler tells this from a plain Insert
    // by the Shift state set above.
    sendMessage(window, kWmKeyDown, static_cast<WParam>(kVkInsert), kKeyDownBits);
    sendMessage(window, kWmKeyUp, static_cast<WParam>(kVkInsert), kKeyUpBits);
    sendMessage(window, kWmKeyUp, static_cast<WParam>(kVkShift), kKeyUpBits);
    setKeyDown(kVkShift, shiftWasDown);
    return true;
}

bool pasteFromMenu(WindowHandle window) {
    if (controlOf(window) == nullptr) return false;
    sendMessage(window, kWmPaste, 0, 0);
    return true;
}

bool turnWheel(WindowHandle window, int delta) {
    if (controlOf(window) == nullptr) return false;
    // Cut to 16 bits first so that a negative delta fills just the high word: -120 becomes 0xFF88
    // and wParam 0xFF880000. The low word, for held keys and buttons, stays 0.
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(delta));
    sendMessage(window, kWmMouseWheel, static_cast<WParam>(word) << 16, 0);
    return true;
}

void setClipboardText(const char* gbk) {
    // Null empties the clipboard. There is one clipboard in the registry, shared by its controls.
    ChildWindowRegistry::instance().clipboard() = gbk != nullptr ? gbk : "";
}

std::string clipboardText() { return ChildWindowRegistry::instance().clipboard(); }

bool startComposition(WindowHandle window, const char* gbk, int cursor) {
    SoftEditControl* control = controlOf(window);
    if (control == nullptr || immGetContext(window) == nullptr) return false;
    // Further calls during one composition skip this block and only replace the text and cursor.
    if (!control->composing()) {
        control->setComposing(true);
        sendMessage(window, kWmImeStartComposition, 0, 0);
        control = controlOf(window);
        if (control == nullptr) return false;
    }
    // Stored before the send, so the control already holds the new text and cursor while the
    // handler runs.
    control->composition() = bytesOf(gbk);
    control->setCompositionCursor(cursor);
    sendMessage(window, kWmImeComposition, lastCharacter(control->composition()),
                static_cast<LParam>(kGcsCompStr | kGcsCursorPos));
    return true;
}

bool commitComposition(WindowHandle window, const char* gbk) {
    SoftEditControl* control = controlOf(window);
    if (control == nullptr || immGetContext(window) == nullptr) return false;
    // The composition is emptied before the result is announced, so the two are never held
    // together. No open composition is required: a commit without startComposition works the same
    // way.
    control->composition().clear();
    control->setCompositionCursor(0);
    control->result() = bytesOf(gbk);
    sendMessage(window, kWmImeComposition, lastCharacter(control->result()),
                static_cast<LParam>(kGcsResultStr));
    control = controlOf(window);
    // False here although the result message was delivered; cancelComposition returns true in the
    // same situation.
    if (control == nullptr) return false;
    // The result lasts only for the message above. The composing flag falls before
    // WM_IME_ENDCOMPOSITION, so a startComposition made from that handler opens a new composition.
    control->result().clear();
    control->setComposing(false);
    sendMessage(window, kWmImeEndComposition, 0, 0);
    return true;
}

bool cancelComposition(WindowHandle window) {
    SoftEditControl* control = controlOf(window);
    if (control == nullptr || !control->composing()) return false;
    std::vector<char>& comp = control->composition();
    // clear() alone leaves the old bytes in the vector's storage; they are overwritten first.
    if (!comp.empty()) std::memset(comp.data(), 0, comp.size());
    comp.clear();
    control->setCompositionCursor(0);
    sendMessage(window, kWmImeComposition, 0, 0);
    control = controlOf(window);
    if (control == nullptr) return true;
    control->setComposing(false);
    sendMessage(window, kWmImeEndComposition, 0, 0);
    return true;
}

std::string compositionOf(WindowHandle window) {
    SoftEditControl* control = controlOf(window);
    if (control == nullptr) return {};
    return std::string(control->composition().begin(), control->composition().end());
}

std::string editText(WindowHandle window) {
    const SoftEditControl* control = controlOf(window);
    return control != nullptr ? control->text() : std::string();
}

// Returns a copy, so the list stays valid after clearControlMessages or after the control is
// destroyed.
std::vector<EditMessage> controlMessages(WindowHandle window) {
    const SoftEditControl* control = controlOf(window);
    if (control == nullptr) return {};
    return control->log();
}

void clearControlMessages(WindowHandle window) {
    if (SoftEditControl* control = controlOf(window)) control->clearLog();
}

std::intptr_t imeUiFlags(WindowHandle window) {
    const SoftEditControl* control = controlOf(window);
    return control != nullptr ? control->imeUiFlags() : 0;
}

DrawnCaret drawnCaretOf(WindowHandle window) {
    const SoftEditControl* control = controlOf(window);
    return control != nullptr ? control->drawnCaret() : DrawnCaret{};
}

int childWindowCount() { return static_cast<int>(ChildWindowRegistry::instance().count()); }

WindowHandle firstChildWindow(WindowHandle parent) {
    const SoftEditControl* control = ChildWindowRegistry::instance().firstChildOf(parent);
    return control != nullptr ? control->handle() : nullptr;
}

std::vector<WindowHandle> childWindows(WindowHandle parent) {
    return ChildWindowRegistry::instance().childrenOf(parent);
}

}  // namespace tolvaren::platform::soft
