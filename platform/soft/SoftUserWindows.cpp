// USER child windows, messages, focus and caret of the soft back end.
#include <cstring>

#include "platform/InputMethod.h"
#include "platform/UserWindows.h"
#include "platform/soft/ChildWindowRegistry.h"
#include "platform/soft/SoftEditControl.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/Window.h"
#include "platform/soft/WindowRegistry.h"

namespace tolvaren::platform {

namespace {

soft::ChildWindowRegistry& children() { return soft::ChildWindowRegistry::instance(); }

bool isTopLevel(WindowHandle window) {
    return window != nullptr && soft::SoftState::instance().windows().find(window) != nullptr;
}

// Only a is folded to upper case, so b must be given in capitals. The last test demands that both
// end together: "edit" matches "EDIT", "EDITS" does not.
bool sameClass(const char* a, const char* b) {
    if (a == nullptr) return false;
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        char c = *a;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != *b) return false;
    }
    return *a == '\0' && *b == '\0';
}

// What the system sends a window that gains the focus: the input method's windows are asked
// for (composition window and every candidate window).
constexpr LParam kShowAllImeUi = static_cast<LParam>(0xC000000F);

}  // namespace

WindowHandle createWindowEx(std::uint32_t exStyle, const char* className, const char* windowName,
                            std::uint32_t style, int x, int y, int width, int height,
                            WindowHandle parent, std::uintptr_t menu, ModuleHandle instance,
                            void* param) {
    if (!sameClass(className, "EDIT")) return nullptr;
    // The parent may be a top-level window or another child window; with neither, no control is
    // made.
    if (!isTopLevel(parent) && children().find(parent) == nullptr) return nullptr;
    soft::SoftEditControl* control =
        children().createEdit(parent, style, x, y, width, height, instance);
    // The first text takes the same path as a later setWindowText, through the control's
    // procedure. An empty name sends nothing.
    if (windowName != nullptr && windowName[0] != '\0')
        sendMessage(control->handle(), kWmSetText, 0, reinterpret_cast<LParam>(windowName));
    return control->handle();
}

bool destroyWindow(WindowHandle window) {
    // A child window is settled by the registry alone; the rest is for top-level windows.
    if (children().destroy(window)) return true;
    if (!isTopLevel(window)) return false;
    // Children go before their parent, so none is left with a parent handle that no longer exists.
    children().destroyChildrenOf(window);
    // Keeps getFocus from returning a destroyed window. The value is cleared directly, so no
    // WM_KILLFOCUS is sent.
    if (children().focus() == window) children().setFocusValue(nullptr);
    soft::SoftState::instance().windows().destroy(window);
    return true;
}

bool isWindow(WindowHandle window) {
    return children().find(window) != nullptr || isTopLevel(window);
}

bool showWindow(WindowHandle window, int command) {
    soft::SoftEditControl* control = children().find(window);
    if (control == nullptr) {
        if (soft::Window* top = soft::SoftState::instance().windows().find(window)) {
            top->setShowCommand(command);
        }
        // For a top-level window the command is only stored, and the result is false whatever was
        // shown before.
        return false;
    }
    const bool was = control->visible();
    // Every command except kSwHide makes the control visible; the result is the visibility before
    // the call.
    control->setVisible(command != kSwHide);
    return was;
}

bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
    (void)repaint;
    soft::SoftEditControl* control = children().find(window);
    // Only child windows can be moved here; a top-level handle gives false.
    if (control == nullptr) return false;
    control->move(x, y, width, height);
    return true;
}

bool isWindowVisible(WindowHandle window) {
    const soft::SoftEditControl* control = children().find(window);
    // The control's own flag: a hidden parent is not considered, and a top-level window gives
    // false.
    return control != nullptr && control->visible();
}

// A direct call, finished when it returns. Top-level windows go straight to defWindowProc, and a
// handle that is neither kind gives 0, which lets callers go on sending after a handler destroyed
// the window.
LResult sendMessage(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    soft::SoftEditControl* control = children().find(window);
    if (control == nullptr) return isTopLevel(window) ? defWindowProc(window, message, wParam, lParam) : 0;
    return control->procedure()(window, message, wParam, lParam);
}

// Lets an installed procedure pass a message on to the one it replaced, as returned by
// setWindowLongPtr.
LResult callWindowProc(WindowProc procedure, WindowHandle window, std::uint32_t message,
                       WParam wParam, LParam lParam) {
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

LResult defWindowProc(WindowHandle window, std::uint32_t message, WParam wParam, LParam lParam) {
    soft::SoftEditControl* control = children().find(window);
    switch (message) {
        case kWmImeSetContext:
            // wParam is not looked at, so the stored flags are those of the last message, whether
            // it switched the context on or off.
            if (control != nullptr) control->setImeUiFlags(lParam);
            return 0;
        case kWmImeChar: {
            // A two-byte character is split, lead first: 0xC4E3 becomes WM_CHAR 0xC4 and then
            // 0xE3, while 0x41 gives a single message. They go through sendMessage so that an
            // installed procedure sees them as typed input.
            const std::uint32_t lead = (wParam >> 8) & 0xFFu;
            if (lead != 0) sendMessage(window, kWmChar, lead, lParam);
            sendMessage(window, kWmChar, wParam & 0xFFu, lParam);
            return 0;
        }
        default:
            return 0;
    }
}

LParam getWindowLongPtr(WindowHandle window, int index) {
    const soft::SoftEditControl* control = children().find(window);
    if (control == nullptr) return 0;
    switch (index) {
        case kGwlpWndProc:
            return procedureValue(control->procedure());
        case kGwlpHInstance:
            return reinterpret_cast<LParam>(control->instance());
        case kGwlStyle:
            return static_cast<LParam>(control->style());
        default:
            return 0;
    }
}

LParam setWindowLongPtr(WindowHandle window, int index, LParam value) {
    soft::SoftEditControl* control = children().find(window);
    if (control == nullptr) return 0;
    switch (index) {
        case kGwlpWndProc: {
            // Null is refused because sendMessage calls the stored procedure without a check.
            if (value == 0) return 0;
            // Read before it is replaced: the caller needs the old procedure to chain to it with
            // callWindowProc or to put it back.
            const LParam old = procedureValue(control->procedure());
            control->setProcedure(procedureOf(value));
            return old;
        }
        case kGwlStyle: {
            const auto old = static_cast<LParam>(control->style());
            control->setStyle(static_cast<std::uint32_t>(value));
            return old;
        }
        default:
            return 0;
    }
}

WindowHandle setFocus(WindowHandle window) {
    const WindowHandle old = children().focus();
    // An unknown window leaves the focus where it was. Null is accepted and takes the focus away
    // from all windows.
    if (window != nullptr && !isWindow(window)) return nullptr;
    // Setting the focus again on the same window sends no messages.
    if (window == old) return old;
    // Changed before any message goes out, so a handler that calls getFocus already gets the new
    // window, even during WM_KILLFOCUS. The old window is told first, then the new one, each
    // getting WM_IME_SETCONTEXT before its focus message.
    children().setFocusValue(window);
    if (old != nullptr) {
        sendMessage(old, kWmImeSetContext, 0, kShowAllImeUi);
        sendMessage(old, kWmKillFocus, reinterpret_cast<WParam>(window), 0);
    }
    if (window != nullptr) {
        sendMessage(window, kWmImeSetContext, 1, kShowAllImeUi);
        sendMessage(window, kWmSetFocus, reinterpret_cast<WParam>(old), 0);
    }
    return old;
}

WindowHandle getFocus() { return children().focus(); }

int getWindowText(WindowHandle window, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    // A control's text comes through its procedure, which may answer differently from the stored
    // text; a top-level title is read directly.
    if (children().find(window) != nullptr)
        return static_cast<int>(sendMessage(window, kWmGetText, static_cast<WParam>(size),
                                            reinterpret_cast<LParam>(buffer)));
    const soft::Window* top = soft::SoftState::instance().windows().find(window);
    if (top == nullptr) return 0;
    const std::string& title = top->title();
    const std::size_t room = static_cast<std::size_t>(size) - 1;
    std::size_t n = 0;
    while (n < title.size()) {
        // A lead byte takes its trail with it, or stays out.
        const std::size_t step =
            static_cast<unsigned char>(title[n]) >= 0x80 && n + 1 < title.size() ? 2 : 1;
        // With size 4 there is room for 3 bytes: of two two-byte characters the first fits, the
        // second would need 4, so 2 bytes are copied.
        if (n + step > room) break;
        n += step;
    }
    std::memcpy(buffer, title.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

bool setWindowText(WindowHandle window, const char* text) {
    if (children().find(window) == nullptr) return false;
    // Null is sent as an empty text. The result is the procedure's answer to WM_SETTEXT, so an
    // installed procedure can make this false.
    return sendMessage(window, kWmSetText, 0, reinterpret_cast<LParam>(text != nullptr ? text : "")) != 0;
}

bool getCaretPos(Point* point) {
    // The caret belongs to the control with the focus. When a top-level window has it, the result
    // is false and the point stays untouched.
    const soft::SoftEditControl* control = children().find(children().focus());
    if (point == nullptr || control == nullptr) return false;
    *point = control->caretPixel();
    return true;
}

}  // namespace tolvaren::platform
