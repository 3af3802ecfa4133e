// Every file of the generated game folder, and the fuzzers' seed files beside them.
#pragma once

#include <string>
#include <vector>

#include "tools/kit/GeneratedFile.h"

namespace tolvaren::kit {

// The language of the folder's "msg.dll".
enum class GameLanguage { English, Chinese };

class GameFolder {
public:
    // Skins, region maps, "msg.dll", "config.cfg" and the scene the host draws under the interface.
    static std::vector<GeneratedFile> gameFiles(GameLanguage language = GameLanguage::English);
    // Below "seeds/fuzz_bmp/" and "seeds/fuzz_msgdll/".
    static std::vector<GeneratedFile> seedFiles();
    // Writes both sets below folder (a Chinese folder without the seeds), creating subfolders;
    // false with a reason on failure.
    static bool write(const std::string& folder, std::string& error,
                      GameLanguage language = GameLanguage::English);
};

}  // namespace tolvaren::kit
