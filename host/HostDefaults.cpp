/*
 * Turns the folders of a layout into two answers, the module's path and a game folder, by testing
 * which candidates exist on disk. A program running from the build folder gets the build's own
 * paths at once. Otherwise the game folder is looked for in the install and then in the cache, and
 * only when neither has one is the kit run as a child process to write it. The kit works in a
 * temporary folder that is renamed when complete, so the search does not meet a half-written one.
 */
#include "host/HostDefaults.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

extern char** environ;

namespace tolvaren::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModuleFile = "libtolvaren.so";
constexpr const char* kKitFile = "tolvaren-assets";
// Written by the kit; a folder without it is not a game folder.
constexpr const char* kGameMark = "msg.dll";

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isGameFolder(const fs::path& p) { return isFile(p / kGameMark); }

// Resolves links and dots, so that two spellings of one folder compare equal. When the file system
// cannot answer, the path is tidied by its text alone.
fs::path canonicalOrSame(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// Runs the kit into folder; false with its exit status when it fails.
bool runKit(const fs::path& kit, const fs::path& folder, std::string* error) {
    const std::string kitPath = kit.string();
    const std::string folderPath = folder.string();
    // The array points into kitPath and folderPath, which therefore have to stay alive until the
    // spawn returns. The null entry ends the list.
    char* argv[] = {const_cast<char*>(kitPath.c_str()), const_cast<char*>(folderPath.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, kitPath.c_str(), nullptr, nullptr, argv, environ);
    if (spawned != 0) {
        *error = "cannot run " + kitPath;
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait with EINTR while the kit still runs. Waiting again keeps
    // status from being read before the child has ended.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            *error = "lost " + kitPath;
            return false;
        }
    }
    // The exit code means something only after a normal exit, so a kit killed by a signal is
    // caught by the first test.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *error = kitPath + " failed to write " + folderPath;
        return false;
    }
    return true;
}

// Writes the game folder under a name of its own and then gives it its name, so that a folder
// found by that name is whole. Another program that made it first is as good.
bool makeGame(const fs::path& kit, const fs::path& target, std::string* error) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Here and when partial cannot be created, error is left as it was. game() takes an empty
    // error as "cannot write here" and tries the next place.
    if (ec) return false;
    const fs::path partial = target.parent_path() / (target.filename().string() + ".new-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process number would make create_directory
    // report that nothing was created.
    fs::remove_all(partial, ec);
    if (!fs::create_directory(partial, ec) || ec) return false;
    if (!runKit(kit, partial, error)) {
        fs::remove_all(partial, ec);
        return false;
    }
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove_all(partial, ec);
        // Renaming onto a folder that has files in it fails. The result still counts when that
        // folder holds kGameMark; if not, the caller gets an error.
        if (!isGameFolder(target)) {
            *error = "cannot name the game folder " + target.string();
            return false;
        }
    }
    return true;
}

}  // namespace

HostDefaults::HostDefaults(Layout layout) : layout_(std::move(layout)) {}

bool HostDefaults::inBuildTree() const {
    if (layout_.buildProgramDir.empty() || layout_.programDir.empty()) return false;
    return canonicalOrSame(layout_.programDir) == canonicalOrSame(layout_.buildProgramDir);
}

std::string HostDefaults::installed(const std::string& relative) const {
    // Works on the text alone: /opt/t/bin with ../lib gives /opt/t/lib, whether or not that folder
    // exists.
    return (fs::path(layout_.programDir) / relative).lexically_normal().string();
}

std::string HostDefaults::cacheGame() const {
    if (layout_.cacheHome.empty()) return std::string();
    // The version is part of the path, so a program of another version does not pick up this one's
    // folder.
    return (fs::path(layout_.cacheHome) / "tolvaren" / layout_.version / "game").string();
}

std::string HostDefaults::module() const {
    const fs::path beside = fs::path(layout_.programDir) / kModuleFile;
    if (isFile(beside)) return beside.string();
    // This path and the install's are returned without a test that the file is there, so a missing
    // module shows up only when it is loaded.
    if (inBuildTree()) return layout_.buildModule;
    return (fs::path(installed(layout_.binToLib)) / kModuleFile).string();
}

bool HostDefaults::game(std::string* folder, std::string* error, std::ostream& note) const {
    if (inBuildTree()) {
        *folder = layout_.buildGame;
        return true;
    }
    const std::string inInstall = (fs::path(installed(layout_.binToData)) / "game").string();
    const std::string inCache = cacheGame();
    for (const std::string& candidate : {inInstall, inCache}) {
        if (!candidate.empty() && isGameFolder(candidate)) {
            *folder = candidate;
            return true;
        }
    }
    const fs::path kit = fs::path(layout_.programDir) / kKitFile;
    if (!isFile(kit)) {
        *error = "no game folder in " + inInstall + (inCache.empty() ? "" : " or " + inCache) + " and no " + kKitFile +
                 " beside the program to write one; give --game DIR";
        return false;
    }
    for (const std::string& candidate : {inInstall, inCache}) {
        if (candidate.empty()) continue;
        error->clear();
        if (makeGame(kit, candidate, error)) {
            note << "tolvaren-host: wrote the game folder " << candidate << " with " << kKitFile << "\n";
            *folder = candidate;
            return true;
        }
        // A message means the place was writable but the kit or the rename failed, so the search
        // ends here with that reason and the cache is not tried after the install.
        if (!error->empty()) return false;
    }
    *error = "cannot write a game folder in " + inInstall + (inCache.empty() ? "" : " or " + inCache) +
             "; give --game DIR";
    return false;
}

std::string HostDefaults::cacheHomeFromEnvironment() {
    // Relative values are to be ignored.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache";
    return std::string();
}

}  // namespace tolvaren::host
