// One file of the generated game folder: its path below the folder ('/'-separated) and bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolvaren::kit {

struct GeneratedFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

}  // namespace tolvaren::kit
