#include "platform/win32/GameFileName.h"

#include <cstring>

namespace tolvaren::platform::win32 {

bool GameFileName::isInsideFolder(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    if (name[0] == '\\' || name[0] == '/' || std::strchr(name, ':') != nullptr) return false;
    const char* part = name;
    while (*part != '\0') {
        std::size_t n = std::strcspn(part, "\\/");
        if (n == 2 && part[0] == '.' && part[1] == '.') return false;
        part += n;
        if (*part != '\0') ++part;
    }
    return true;
}

}  // namespace tolvaren::platform::win32
