// The module's window procedures for the windows it creates. The system calls one router of
// its own convention; the router calls the window's current module procedure, which at first
// is a procedure that hands the message to the class's own.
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
};

}  // namespace tolvaren::platform::win32
