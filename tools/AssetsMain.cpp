// tolvaren-assets <folder>: writes the generated game folder (skins, region maps, "msg.dll",
// "config.cfg") and the fuzzers' seeds below it.
#include <cstdio>
#include <string>

#include "tools/kit/GameFolder.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s <folder>\n", argc > 0 ? argv[0] : "tolvaren-assets");
        return 2;
    }
    std::string error;
    if (!tolvaren::kit::GameFolder::write(argv[1], error)) {
        std::fprintf(stderr, "tolvaren-assets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
