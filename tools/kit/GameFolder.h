// Every file of the generated game folder, and the fuzzers' seed files beside them.
#pragma once

#include <string>
#include <vector>

#include "tools/kit/GeneratedFile.h"

namespace tolvaren::kit {

class GameFolder {
public:
    // Skins, region maps, "msg.dll", "config.cfg" and the scene the host draws under the interface.
    static std::vector<GeneratedFile> gameFiles();
    // Below "seeds/fuzz_bmp/" and "seeds/fuzz_msgdll/".
    static std::vector<GeneratedFile> seedFiles();
    // Writes both sets below folder, creating subfolders; false with a reason on failure.
    static bool write(const std::string& folder, std::string& error);
};

}  // namespace tolvaren::kit
