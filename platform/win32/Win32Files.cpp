#include <windows.h>

#include <cstring>
#include <string>

#include "platform/Files.h"
#include "platform/win32/GameFileName.h"

namespace tolvaren::platform {

// Names are GBK, converted for the system's wide functions whatever its code page; the system
// takes '\' as it is; the name is relative to the working directory (the game folder).
std::FILE* openFile(const char* path, const char* mode) {
    std::wstring name;
    if (mode == nullptr || !win32::GameFileName::widePath(path, &name)) return nullptr;
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(name.c_str(), wideMode.c_str());
}

FileAccess fileAccess(const char* path) {
    FileAccess access;
    std::wstring name;
    if (!win32::GameFileName::widePath(path, &name)) return access;
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A name the system cannot hold ('*', '?', '|') names no file either.
        access.exists = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME;
        return access;
    }
    access.exists = true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return access;
    auto opens = [&name](DWORD rights) {
        HANDLE file = CreateFileW(name.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        return true;
    };
    access.readable = opens(GENERIC_READ);
    access.writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0 && opens(GENERIC_WRITE);
    return access;
}

bool replaceFile(const char* from, const char* to) {
    std::wstring source;
    std::wstring target;
    if (!win32::GameFileName::widePath(from, &source) || !win32::GameFileName::widePath(to, &target))
        return false;
    // The new file keeps the old one's attributes.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    // rename() refuses an existing target here; the move replaces it in one step.
    if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0)
        return false;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        SetFileAttributesW(target.c_str(), attributes);
    return true;
}

bool removeFile(const char* path) {
    std::wstring name;
    if (!win32::GameFileName::widePath(path, &name)) return false;
    return DeleteFileW(name.c_str()) != 0;
}

}  // namespace tolvaren::platform
