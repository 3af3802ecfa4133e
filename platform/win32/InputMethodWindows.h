// Where the input method shows its composition and candidate windows for the module's edit
// controls. The controls lie far off the screen, so the input method is told where the module
// draws each one's caret; every control shares the thread's input context, which follows the
// keyboard focus, so a control's place is given again whenever it takes the focus, and after
// the control itself moves its caret (a system control may then place the windows at its own).
#pragma once

#include <windows.h>

namespace tolvaren::platform::win32 {

class InputMethodWindows {
public:
    // The caret's top at (x, y) in the parent's client pixels, height pixels high; applied now
    // when the control has the focus.
    static void place(HWND control, int x, int y, int height);
    // After the control handled message: the place given again where the message may have
    // moved the focus or the control's own caret.
    static void follow(HWND control, UINT message);
    // The control is gone.
    static void forget(HWND control);
};

}  // namespace tolvaren::platform::win32
