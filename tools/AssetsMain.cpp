// tolvaren-assets [--lang en|zh] <folder>: writes the generated game folder (skins, region maps,
// "msg.dll", "config.cfg") and the fuzzers' seeds below it; with --lang zh the folder's
// "msg.dll" holds the Chinese texts and no seeds are written.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/kit/GameFolder.h"

namespace {

void printUsage(std::FILE* out, const char* program) {
    std::fprintf(out,
                 "usage: %s [--lang en|zh] FOLDER\n"
                 "Writes the generated game folder into FOLDER: the skins, the region maps,\n"
                 "\"msg.dll\", \"config.cfg\" and the scene, and the fuzzers' seeds.\n"
                 "  --lang en|zh  the language of \"msg.dll\" (en, the default, writes the seeds too)\n"
                 "  -h, --help    print this and exit\n",
                 program);
}

int usageError(const char* program, const char* what, const char* argument) {
    std::fprintf(stderr, "%s: %s%s\n", program, what, argument);
    printUsage(stderr, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "tolvaren-assets";
    // Asked for help anywhere, nothing is written.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            printUsage(stdout, program);
            return 0;
        }
    }
    tolvaren::kit::GameLanguage language = tolvaren::kit::GameLanguage::English;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--lang") == 0) {
            if (i + 1 >= argc) return usageError(program, "--lang needs a language", "");
            const char* name = argv[++i];
            if (std::strcmp(name, "zh") == 0) {
                language = tolvaren::kit::GameLanguage::Chinese;
            } else if (std::strcmp(name, "en") == 0) {
                language = tolvaren::kit::GameLanguage::English;
            } else {
                return usageError(program, "unknown language (en or zh): ", name);
            }
        } else if (argument[0] == '-') {
            // Never a folder: a mistyped option would otherwise become one.
            return usageError(program, "unknown option ", argument);
        } else if (folder != nullptr) {
            return usageError(program, "one folder only, not also ", argument);
        } else if (argument[0] == '\0') {
            return usageError(program, "the folder's name is empty", "");
        } else {
            folder = argument;
        }
    }
    if (folder == nullptr) return usageError(program, "no folder named", "");
    std::string error;
    if (!tolvaren::kit::GameFolder::write(folder, error, language)) {
        std::fprintf(stderr, "tolvaren-assets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
