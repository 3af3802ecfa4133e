// IMM32: the input method's context of a window and its composition strings.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

struct InputContextTag;
using InputContext = InputContextTag*;

// ImmGetCompositionString indexes (the lParam flags of WM_IME_COMPOSITION).
constexpr std::uint32_t kGcsCompStr = 0x0008;
constexpr std::uint32_t kGcsCursorPos = 0x0080;
constexpr std::uint32_t kGcsResultStr = 0x0800;
// ImmNotifyIME.
constexpr std::uint32_t kNiCompositionStr = 0x0015;
constexpr std::uint32_t kCpsComplete = 0x0001;
constexpr std::uint32_t kCpsCancel = 0x0004;
// WM_IME_SETCONTEXT lParam bits: the composition window and the candidate windows.
constexpr std::int64_t kIscShowUiCompositionWindow = 0x80000000;
constexpr std::int64_t kIscShowUiAllCandidateWindow = 0x0000000F;

// Null when the window has no input method (a password field, an unknown window).
InputContext immGetContext(WindowHandle window);
bool immReleaseContext(WindowHandle window, InputContext context);
// kGcsCompStr and kGcsResultStr copy the string's bytes (GBK, no terminator) into buffer, at
// most size bytes, and return the bytes copied; with size 0 they return the length. A negative
// result is an error. kGcsCursorPos returns the cursor's byte position in the composition
// string and writes nothing.
std::int32_t immGetCompositionString(InputContext context, std::uint32_t index, void* buffer,
                                     std::uint32_t size);
// kNiCompositionStr with kCpsCancel empties the composition string (no message is sent).
bool immNotifyIme(InputContext context, std::uint32_t action, std::uint32_t index,
                  std::uint32_t value);

// The module draws field's caret with its top at (x, y), height pixels high, in the client
// pixels of the field's parent: the pixels it draws, as the mouse's are. The input method's
// composition window is put at the caret and its candidate window beside it, clear of the
// caret's line, while the field has the keyboard focus: at once, and again whenever the field
// takes the focus or its control moves its own caret. The fields say it when it changes.
// False for a window that is no edit control.
bool setDrawnCaret(WindowHandle field, int x, int y, int height);

}  // namespace tolvaren::platform
