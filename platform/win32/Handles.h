// The interface's opaque handles are the system's own handle values.
#pragma once

#include <windows.h>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform::win32 {

inline HWND hwndOf(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle windowOf(HWND hwnd) { return reinterpret_cast<WindowHandle>(hwnd); }
inline HMODULE hmoduleOf(ModuleHandle module) { return reinterpret_cast<HMODULE>(module); }
inline ModuleHandle moduleOf(HMODULE hmodule) { return reinterpret_cast<ModuleHandle>(hmodule); }

}  // namespace tolvaren::platform::win32
