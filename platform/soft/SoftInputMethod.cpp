// IMM32 of the soft back end: every EDIT control but a password one has an input context,
// whose composition and result strings the test hooks (SoftTyping.h) fill. Where the program
// says it draws a control's caret is kept on the control for tests to read; no input method
// window is shown here.
#include <cstring>

#include "platform/InputMethod.h"
#include "platform/UserWindows.h"
#include "platform/soft/ChildWindowRegistry.h"
#include "platform/soft/SoftEditControl.h"

namespace tolvaren::platform {

namespace {

// A context is the window handle under another type, looked up afresh on each call, so one kept
// after its control has left the registry gives null. The password style is tested again because
// setStyle may have added it since the context was handed out.
soft::SoftEditControl* controlOf(InputContext context) {
    soft::SoftEditControl* control =
        soft::ChildWindowRegistry::instance().find(reinterpret_cast<WindowHandle>(context));
    return control != nullptr && !control->secret() ? control : nullptr;
}

// Size 0 asks for the length in bytes and copies nothing. Otherwise the return value is the number
// of bytes copied, with no terminator added.
std::int32_t copyString(const std::vector<char>& bytes, void* buffer, std::uint32_t size) {
    if (size == 0) return static_cast<std::int32_t>(bytes.size());
    if (buffer == nullptr) return -1;
    // Whole characters only.
    std::size_t n = 0;
    while (n < bytes.size()) {
        // Two two-byte characters and a buffer of 3 copy 2 bytes, since the second would end at 4.
        // A lead byte at the very end, with no trail byte, counts as one.
        const std::size_t step =
            static_cast<unsigned char>(bytes[n]) >= 0x80 && n + 1 < bytes.size() ? 2 : 1;
        if (n + step > size) break;
        n += step;
    }
    if (n > 0) std::memcpy(buffer, bytes.data(), n);
    return static_cast<std::int32_t>(n);
}

}  // namespace

InputContext immGetContext(WindowHandle window) {
    soft::SoftEditControl* control = soft::ChildWindowRegistry::instance().find(window);
    if (control == nullptr || control->secret()) return nullptr;
    return reinterpret_cast<InputContext>(window);
}

// Nothing was allocated for the context, so releasing it only checks that it belongs to the
// window.
bool immReleaseContext(WindowHandle window, InputContext context) {
    return context != nullptr && reinterpret_cast<WindowHandle>(context) == window;
}

// The two strings go through copyString; the cursor position is the return value itself and leaves
// the buffer alone. An unknown index or context gives -2.
std::int32_t immGetCompositionString(InputContext context, std::uint32_t index, void* buffer,
                                     std::uint32_t size) {
    soft::SoftEditControl* control = controlOf(context);
    if (control == nullptr) return -2;
    switch (index) {
        case kGcsCompStr:
            return copyString(control->composition(), buffer, size);
        case kGcsResultStr:
            return copyString(control->result(), buffer, size);
        case kGcsCursorPos:
            return control->compositionCursor();
        default:
            return -2;
    }
}

bool immNotifyIme(InputContext context, std::uint32_t action, std::uint32_t index,
                  std::uint32_t value) {
    soft::SoftEditControl* control = controlOf(context);
    if (control == nullptr || action != kNiCompositionStr) return false;
    if (index == kCpsCancel) {
        std::vector<char>& comp = control->composition();
        // Zeroed first, since clear only sets the length and leaves the typed bytes in the
        // vector's storage.
        if (!comp.empty()) std::memset(comp.data(), 0, comp.size());
        comp.clear();
        control->setCompositionCursor(0);
        control->setComposing(false);
        return true;
    }
    if (index == kCpsComplete) {
        // With no composition under way there is nothing to complete, which counts as success.
        if (!control->composing()) return true;
        const WindowHandle window = control->handle();
        std::vector<char> result = control->composition();
        control->composition().clear();
        control->setCompositionCursor(0);
        // The result must be in place before the message is sent, because its handler reads it
        // through immGetCompositionString. The composition is already empty by then, so the
        // handler finds the text only as the result.
        control->result() = result;
        sendMessage(window, kWmImeComposition, 0, static_cast<LParam>(kGcsResultStr));
        // The window's procedure may have destroyed the control.
        control = controlOf(context);
        if (control == nullptr) return true;
        // The result lasts only for the message above. The composing flag falls before the end
        // message, so a handler that asks sees the composition as over.
        control->result().clear();
        control->setComposing(false);
        sendMessage(window, kWmImeEndComposition, 0, 0);
        return true;
    }
    return false;
}

bool setDrawnCaret(WindowHandle field, int x, int y, int height) {
    // Looked up directly rather than through controlOf, so password controls, which have no
    // context, record their caret too.
    soft::SoftEditControl* control = soft::ChildWindowRegistry::instance().find(field);
    if (control == nullptr) return false;
    control->setDrawnCaret(x, y, height);
    return true;
}

}  // namespace tolvaren::platform
