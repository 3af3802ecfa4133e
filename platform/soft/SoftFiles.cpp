// Game file names ("rz2\w014.vz") mapped onto the game folder.
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/DeviceName.h"
#include "platform/TextScan.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftState.h"

namespace tolvaren::platform {

namespace soft {

std::string resolveGamePath(const char* path) {
    if (path == nullptr || path[0] == '\0') return {};
    // Kept as on the system, where these name devices.
    if (DeviceName::inPath(path)) return {};
    const std::string_view name(path);
    // Absolute names, drive letters and names that climb out of the folder are refused. A
    // separator is a character of its own: the second byte of a GBK character stays in the name.
    if (name[0] == '\\' || name[0] == '/' || TextScan::find(name, ':') != TextScan::npos) return {};
    std::string cleaned;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size();) {
        if (i < name.size() && name[i] != '\\' && name[i] != '/') {
            i += TextScan::characterBytes(name, i);
            continue;
        }
        const std::string_view part = name.substr(start, i - start);
        start = ++i;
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
    ++soft::SoftState::instance().filesOpened;
    const std::string resolved = soft::resolveGamePath(path);
    if (resolved.empty()) return nullptr;
    return std::fopen(resolved.c_str(), mode);
}

FileAccess fileAccess(const char* path) {
    FileAccess access;
    const std::string resolved = soft::resolveGamePath(path);
    if (resolved.empty()) return access;
    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0) {
        // Behind a folder the process may not enter, a file may well be there.
        access.exists = errno != ENOENT && errno != ENOTDIR;
        return access;
    }
    access.exists = true;
    if (!S_ISREG(st.st_mode)) return access;
    access.readable = (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0 &&
                      ::faccessat(AT_FDCWD, resolved.c_str(), R_OK, AT_EACCESS) == 0;
    access.writable = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
                      ::faccessat(AT_FDCWD, resolved.c_str(), W_OK, AT_EACCESS) == 0;
    return access;
}

bool replaceFile(const char* from, const char* to) {
    const std::string source = soft::resolveGamePath(from);
    const std::string target = soft::resolveGamePath(to);
    if (source.empty() || target.empty()) return false;
    // The new file takes the old one's mode and, where the process may give it, its owner.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Only an administrator may give a file away; anyone else's stays their own.
        [[maybe_unused]] const int given = ::chown(source.c_str(), old.st_uid, old.st_gid);
        ::chmod(source.c_str(), old.st_mode & 07777);
    }
    // A rename within one folder replaces the target atomically.
    return std::rename(source.c_str(), target.c_str()) == 0;
}

bool removeFile(const char* path) {
    const std::string resolved = soft::resolveGamePath(path);
    if (resolved.empty()) return false;
    return std::remove(resolved.c_str()) == 0;
}

}  // namespace tolvaren::platform
