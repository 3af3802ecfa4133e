// Test hooks of the soft back end's keyboard input into EDIT controls: typed characters, keys,
// paste, the input method's composition, and what reached the control. Everything is sent
// through the window's current procedure, as the system would deliver it, so a procedure the
// program installed sees it first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "platform/soft/SoftEditControl.h"

namespace tolvaren::platform::soft {

// WM_CHAR for one byte, as TranslateMessage would give it.
bool typeChar(WindowHandle window, std::uint8_t byte);
// WM_CHAR for every byte of a GBK text (a two-byte character as two messages, lead first).
bool typeText(WindowHandle window, const char* gbk);
// WM_KEYDOWN, the WM_CHAR the key makes (Backspace 8, Tab 9, Enter 13, Esc 27), WM_KEYUP; the
// key is down in the asynchronous key state meanwhile.
bool pressKey(WindowHandle window, int virtualKey);
// Ctrl+V: Ctrl held, the V key and its WM_CHAR 0x16.
bool pressPasteShortcut(WindowHandle window);
// Shift+Insert.
bool pressShiftInsert(WindowHandle window);
// The context menu's Paste: WM_PASTE.
bool pasteFromMenu(WindowHandle window);
// The mouse wheel over the window: WM_MOUSEWHEEL with delta in the high word.
bool turnWheel(WindowHandle window, int delta);

void setClipboardText(const char* gbk);
std::string clipboardText();

// The input method composes text (GBK) with the cursor at a byte position: the first time
// WM_IME_STARTCOMPOSITION, then WM_IME_COMPOSITION with the composition and cursor flags.
// False for a window without an input context (unknown, or a password field).
bool startComposition(WindowHandle window, const char* gbk, int cursor);
// The input method commits result (GBK): WM_IME_COMPOSITION with the result flag (whose
// default processing types the result), then WM_IME_ENDCOMPOSITION.
bool commitComposition(WindowHandle window, const char* gbk);
// The player drops the composition in the input method: WM_IME_COMPOSITION with neither string
// nor cursor, then WM_IME_ENDCOMPOSITION; nothing is typed. False when none is open.
bool cancelComposition(WindowHandle window);
// The input context's composition string now (empty when none).
std::string compositionOf(WindowHandle window);

// The control's text, read directly (not through its procedure); "" for no control.
std::string editText(WindowHandle window);
// The messages that reached the control's default procedure, oldest first.
std::vector<EditMessage> controlMessages(WindowHandle window);
void clearControlMessages(WindowHandle window);
// The lParam of the last WM_IME_SETCONTEXT that reached DefWindowProc for the window.
std::intptr_t imeUiFlags(WindowHandle window);
// The caret place the program last said for the control, and how many times it said one
// (0, and no place, for a control never told or no control).
DrawnCaret drawnCaretOf(WindowHandle window);
// Child windows alive, the first one of a parent (null when none), and all of a parent's in
// creation order.
int childWindowCount();
WindowHandle firstChildWindow(WindowHandle parent);
std::vector<WindowHandle> childWindows(WindowHandle parent);

}  // namespace tolvaren::platform::soft
