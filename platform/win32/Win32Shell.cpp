#include <windows.h>
#include <shellapi.h>

#include "platform/Shell.h"

namespace tolvaren::platform {

void shellOpen(const char* address) {
    if (address == nullptr) return;
    ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace tolvaren::platform
