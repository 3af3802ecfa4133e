// Files of the game folder, named as the game names them ("rz2\w014.vz").
#pragma once

#include <cstdio>

namespace tolvaren::platform {

// '\' separates folders; the name is taken relative to the game folder (the working directory
// unless the back end was given another), case kept.
// A name that is absolute or climbs out with ".." is refused (null).
std::FILE* openFile(const char* path, const char* mode);

// What the process may do with a file of the game folder. The permission bits count even
// where the system would let the process past them (an administrator), so that a file marked
// unreadable or read-only is treated as such whoever runs the game. A name that is refused, or
// a file that is not there, is not there.
struct FileAccess {
    bool exists = false;
    bool readable = false;
    bool writable = false;
};
FileAccess fileAccess(const char* path);

// Puts the file from in place of the file to in one step: to is then either the old file or
// the whole new one, with the permissions the old one had. Both names as for openFile; false
// when either is refused or it failed.
bool replaceFile(const char* from, const char* to);

// Deletes the file; false when the name is refused or it could not be deleted.
bool removeFile(const char* path);

}  // namespace tolvaren::platform
