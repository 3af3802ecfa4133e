// Game file names as the game writes them ("rz2\w014.vz"), kept inside the game folder.
#pragma once

namespace tolvaren::platform::win32 {

class GameFileName {
public:
    // Whether the name is relative and stays in the folder: no drive, no leading separator,
    // no ".." part.
    static bool isInsideFolder(const char* name);
};

}  // namespace tolvaren::platform::win32
