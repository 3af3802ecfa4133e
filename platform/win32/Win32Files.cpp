#include <windows.h>

#include "platform/Files.h"
#include "platform/DeviceName.h"
#include "platform/win32/GameFileName.h"

namespace tolvaren::platform {

// The system takes '\' as it is; the name is relative to the working directory (the game folder).
std::FILE* openFile(const char* path, const char* mode) {
    if (mode == nullptr || !win32::GameFileName::isInsideFolder(path) || DeviceName::inPath(path))
        return nullptr;
    return std::fopen(path, mode);
}

FileAccess fileAccess(const char* path) {
    FileAccess access;
    if (!win32::GameFileName::isInsideFolder(path) || DeviceName::inPath(path)) return access;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        access.exists = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
        return access;
    }
    access.exists = true;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return access;
    auto opens = [path](DWORD rights) {
        HANDLE file = CreateFileA(path, rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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
    if (!win32::GameFileName::isInsideFolder(from) || !win32::GameFileName::isInsideFolder(to))
        return false;
    // The new file keeps the old one's attributes.
    const DWORD attributes = GetFileAttributesA(to);
    // rename() refuses an existing target here; the move replaces it in one step.
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) return false;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        SetFileAttributesA(to, attributes);
    return true;
}

bool removeFile(const char* path) {
    if (!win32::GameFileName::isInsideFolder(path)) return false;
    return DeleteFileA(path) != 0;
}

}  // namespace tolvaren::platform
