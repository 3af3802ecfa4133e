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

}  // namespace tolvaren::platform
