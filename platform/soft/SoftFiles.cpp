// Game file names ("rz2\w014.vz") mapped onto the game folder.
#include "platform/Files.h"

#include <string>

#include "platform/DeviceName.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftState.h"

namespace tolvaren::platform {

namespace soft {

std::string resolveGamePath(const char* path) {
    if (path == nullptr || path[0] == '\0') return {};
    // Kept as on the system, where these name devices.
    if (DeviceName::inPath(path)) return {};
    std::string name(path);
    for (char& c : name)
        if (c == '\\') c = '/';
    // Absolute names, drive letters and names that climb out of the folder are refused.
    if (name[0] == '/') return {};
    if (name.find(':') != std::string::npos) return {};
    std::string cleaned;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return {};
        if (!cleaned.empty()) cleaned += '/';
        cleaned += part;
    }
    if (cleaned.empty()) return {};
    const std::string& root = SoftState::instance().gameRoot;
    if (root.empty()) return cleaned;
    return root.back() == '/' ? root + cleaned : root + "/" + cleaned;
}

}  // namespace soft

std::FILE* openFile(const char* path, const char* mode) {
    if (mode == nullptr) return nullptr;
    const std::string resolved = soft::resolveGamePath(path);
    if (resolved.empty()) return nullptr;
    return std::fopen(resolved.c_str(), mode);
}

bool replaceFile(const char* from, const char* to) {
    const std::string source = soft::resolveGamePath(from);
    const std::string target = soft::resolveGamePath(to);
    if (source.empty() || target.empty()) return false;
    // A rename within one folder replaces the target atomically.
    return std::rename(source.c_str(), target.c_str()) == 0;
}

bool removeFile(const char* path) {
    const std::string resolved = soft::resolveGamePath(path);
    if (resolved.empty()) return false;
    return std::remove(resolved.c_str()) == 0;
}

}  // namespace tolvaren::platform
