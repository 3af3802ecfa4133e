// Files of the game folder, named as the game names them ("rz2\w014.vz").
#pragma once

#include <cstdio>

namespace tolvaren::platform {

// '\' separates folders; the name is taken relative to the game folder (the working directory
// unless the back end was given another), case kept.
// A name that is absolute or climbs out with ".." is refused (null).
std::FILE* openFile(const char* path, const char* mode);

// Puts the file from in place of the file to in one step: to is then either the old file or
// the whole new one. Both names as for openFile; false when either is refused or it failed.
bool replaceFile(const char* from, const char* to);

// Deletes the file; false when the name is refused or it could not be deleted.
bool removeFile(const char* path);

}  // namespace tolvaren::platform
