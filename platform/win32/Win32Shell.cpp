#include <windows.h>
#include <shellapi.h>

#include "platform/Shell.h"
#include "platform/win32/GbkText.h"

namespace tolvaren::platform {

void shellOpen(const char* address) {
    if (address == nullptr) return;
    // The address is GBK, whatever the system's code page.
    const std::wstring wide = win32::GbkText::toWide(address, -1);
    if (wide.empty()) return;
    ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace tolvaren::platform
