#include <windows.h>

#include <cstring>
#include <string>

#include "platform/User.h"
#include "platform/win32/GbkText.h"
#include "platform/win32/GameFileName.h"
#include "platform/win32/Handles.h"

namespace tolvaren::platform {

int messageBox(WindowHandle owner, const char* text, const char* caption, unsigned type,
               unsigned codePage) {
    const std::wstring wideText = win32::GbkText::toWide(text != nullptr ? text : "", -1, codePage);
    const std::wstring wideCaption = win32::GbkText::toWide(caption != nullptr ? caption : "", -1, codePage);
    return MessageBoxW(win32::hwndOf(owner), wideText.c_str(), wideCaption.c_str(), type);
}

ModuleHandle loadLibrary(const char* path) {
    std::wstring name;
    if (!win32::GameFileName::widePath(path, &name)) return nullptr;
    // A bare name would be looked for along the search path; the library is the game
    // folder's. It holds only texts, so it is mapped as data and none of its code runs.
    if (name.find_first_of(L"\\/") == std::wstring::npos) name = L".\\" + name;
    HMODULE module = LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return win32::moduleOf(module);
}

void freeLibrary(ModuleHandle module) {
    if (module != nullptr) FreeLibrary(win32::hmoduleOf(module));
}

int loadString(ModuleHandle module, unsigned id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    if (module == nullptr) return 0;
    // The resource's own UTF-16, converted to GBK here rather than to the system code page.
    const wchar_t* text = nullptr;
    const int units = LoadStringW(win32::hmoduleOf(module), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (units <= 0 || text == nullptr) return 0;
    const std::string bytes = win32::GbkText::fromWide(text, units);
    const int n = win32::GbkText::fitLength(bytes.data(), static_cast<int>(bytes.size()), size - 1);
    std::memcpy(buffer, bytes.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

}  // namespace tolvaren::platform
