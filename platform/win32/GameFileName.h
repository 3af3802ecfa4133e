// Game file names as the game writes them ("rz2\w014.vz"), kept inside the game folder.
#pragma once

#include <string>

namespace tolvaren::platform::win32 {

class GameFileName {
public:
    // Whether the name is relative and stays in the folder: no drive, no leading separator,
    // no ".." part. Read a character at a time: the second byte of a GBK character is no '\'.
    static bool isInsideFolder(const char* name);
    // The name as the system's wide functions take it, converted from GBK whatever the
    // system's code page; false when it is not inside the folder, names a device, or holds
    // bytes that are no GBK character.
    static bool widePath(const char* name, std::wstring* out);
};

}  // namespace tolvaren::platform::win32
