// Files of the game folder, named as the game names them ("rz2\w014.vz").
#pragma once

#include <cstdio>

namespace tolvaren::platform {

// '\' separates folders; the name is taken relative to the game folder (the working directory
// unless the back end was given another), case kept.
// A name that is absolute or climbs out with ".." is refused (null).
std::FILE* openFile(const char* path, const char* mode);

}  // namespace tolvaren::platform
