#include "platform/soft/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tolvaren::platform::soft {

namespace {

// Family names compare as fontconfig compares them: blanks and ASCII case do not count.
bool sameFamily(const char* a, const char* b) {
    auto next = [](const char*& p) {
        while (*p == ' ') ++p;
        const char c = *p;
        if (c != '\0') ++p;
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (;;) {
        const char ca = next(a);
        const char cb = next(b);
        if (ca != cb) return false;
        if (ca == '\0') return true;
    }
}

// fontconfig always answers with its nearest font; only one whose family is the one asked
// for counts, so that a missing face falls back the same way on every machine.
FontLibrary::FaceFile fileOf(FcPattern* pattern, const std::string& family) {
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FontLibrary::FaceFile face;
    if (found == nullptr) return face;
    bool named = false;
    FcChar8* name = nullptr;
    for (int i = 0; !named && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (name != nullptr && sameFamily(reinterpret_cast<const char*>(name), family.c_str())) {
            named = true;
            face.family = reinterpret_cast<const char*>(name);
        }
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (named && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);  // none: the file's first face
        face.path = reinterpret_cast<const char*>(file);
        face.index = index >= 0 && index < 0x10000 ? index : 0;
    }
    FcPatternDestroy(found);
    if (!face.path.empty()) {
        std::FILE* f = std::fopen(face.path.c_str(), "rb");
        if (f == nullptr) return {};
        std::fclose(f);
    }
    return face.path.empty() ? FontLibrary::FaceFile{} : face;
}

}  // namespace

FontLibrary::~FontLibrary() {
    if (library_ != nullptr) FT_Done_FreeType(library_);
    if (fontconfigReady_) FcFini();
}

FT_LibraryRec_* FontLibrary::library() {
    if (!libraryTried_) {
        libraryTried_ = true;
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) == 0) library_ = lib;
    }
    return library_;
}

FontLibrary::FaceFile FontLibrary::find(const std::string& family) {
    FaceFile face;
    if (!fontconfigReady_ || family.empty()) return face;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return face;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    face = fileOf(pattern, family);
    FcPatternDestroy(pattern);
    return face;
}

const FontLibrary::FaceFile& FontLibrary::match(const std::string& family) {
    auto it = matches_.find(family);
    if (it != matches_.end()) return it->second;
    if (!fontconfigTried_) {
        fontconfigTried_ = true;
        // fontconfig keeps part of its start-up state unreachable until it is shut down, with
        // this library.
        fontconfigReady_ = FcInit() == FcTrue;
    }
    FaceFile face = find(family);
    if (face.path.empty() && family != kDefaultFace) face = find(kDefaultFace);
    return matches_.emplace(family, std::move(face)).first->second;
}

}  // namespace tolvaren::platform::soft
