// The module's window procedures for the windows it creates. The windows are wide; the module's
// procedures see its own convention, as on the soft back end: typed characters as GBK bytes (a
// two-byte character as two WM_CHAR, lead first), texts in GBK, selections, lines and limits in
// GBK bytes. The system calls one router, which converts what the system sends and calls the
// window's current module procedure; that is at first the class procedure, which converts back
// and calls the system's EDIT.
#pragma once

#include <windows.h>

#include "platform/UserWindows.h"

namespace tolvaren::platform::win32 {

class WindowProcedures {
public:
    // Puts the router in front of the class procedure of a window just created.
    static void adopt(HWND window);
    static bool adopted(HWND window);
    // The module procedure of an adopted window (null for any other window).
    static WindowProc current(HWND window);
    // Replaces it and returns the previous one; null (nothing done) for other windows.
    static WindowProc replace(HWND window, WindowProc procedure);
    // A message of the module's convention: an adopted window's current procedure takes it as
    // it is; any other window gets it converted, through the system.
    static LResult send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for a message of the module's convention.
    static LResult defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace tolvaren::platform::win32
