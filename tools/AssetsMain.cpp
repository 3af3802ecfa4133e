// tolvaren-assets [--lang zh] <folder>: writes the generated game folder (skins, region maps,
// "msg.dll", "config.cfg") and the fuzzers' seeds below it; with --lang zh the folder's
// "msg.dll" holds the Chinese texts and no seeds are written.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/kit/GameFolder.h"

int main(int argc, char** argv) {
    const char* program = argc > 0 ? argv[0] : "tolvaren-assets";
    tolvaren::kit::GameLanguage language = tolvaren::kit::GameLanguage::English;
    int first = 1;
    if (argc == 4 && std::strcmp(argv[1], "--lang") == 0) {
        if (std::strcmp(argv[2], "zh") == 0) {
            language = tolvaren::kit::GameLanguage::Chinese;
        } else if (std::strcmp(argv[2], "en") != 0) {
            std::fprintf(stderr, "%s: unknown language %s (en or zh)\n", program, argv[2]);
            return 2;
        }
        first = 3;
    }
    if (argc != first + 1 || argv[first][0] == '\0') {
        std::fprintf(stderr, "usage: %s [--lang en|zh] <folder>\n", program);
        return 2;
    }
    std::string error;
    if (!tolvaren::kit::GameFolder::write(argv[first], error, language)) {
        std::fprintf(stderr, "tolvaren-assets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
