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

bool replaceFile(const char* from, const char* to) {
    if (!win32::GameFileName::isInsideFolder(from) || !win32::GameFileName::isInsideFolder(to))
        return false;
    // rename() refuses an existing target here; the move replaces it in one step.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool removeFile(const char* path) {
    if (!win32::GameFileName::isInsideFolder(path)) return false;
    return DeleteFileA(path) != 0;
}

}  // namespace tolvaren::platform
