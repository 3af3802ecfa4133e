#include "platform/soft/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace tolvaren::platform::soft {

namespace {

std::string fileOf(FcPattern* pattern) {
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    if (found != nullptr) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(found);
    }
    if (!path.empty()) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) return {};
        std::fclose(f);
    }
    return path;
}

}  // namespace

FT_LibraryRec_* FontLibrary::library() {
    if (!libraryTried_) {
        libraryTried_ = true;
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) == 0) library_ = lib;
    }
    return library_;
}

std::string FontLibrary::match(const std::string& family) {
    auto it = matches_.find(family);
    if (it != matches_.end()) return it->second;
    if (!fontconfigTried_) {
        fontconfigTried_ = true;
        fontconfigReady_ = FcInit() == FcTrue;
        // fontconfig keeps part of its start-up state unreachable until it is shut down.
        if (fontconfigReady_) std::atexit([] { FcFini(); });
    }
    std::string path;
    if (fontconfigReady_) {
        // Family first; among the others fontconfig prefers one that covers Chinese.
        FcPattern* pattern = FcPatternCreate();
        if (pattern != nullptr) {
            if (!family.empty())
                FcPatternAddString(pattern, FC_FAMILY,
                                   reinterpret_cast<const FcChar8*>(family.c_str()));
            FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            path = fileOf(pattern);
            FcPatternDestroy(pattern);
        }
        if (path.empty()) {
            FcPattern* any = FcPatternCreate();
            if (any != nullptr) {
                FcConfigSubstitute(nullptr, any, FcMatchPattern);
                FcDefaultSubstitute(any);
                path = fileOf(any);
                FcPatternDestroy(any);
            }
        }
    }
    matches_.emplace(family, path);
    return path;
}

}  // namespace tolvaren::platform::soft
