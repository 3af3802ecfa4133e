// FreeType and fontconfig: the font file for a face name, and the library faces are opened with.
#pragma once

#include <map>
#include <string>

struct FT_LibraryRec_;

namespace tolvaren::platform::soft {

class FontLibrary {
public:
    // The face text is laid out for: 6 pixels a half-width character and 12 a full-width one
    // in the 12 font, with GBK's characters.
    static constexpr const char* kDefaultFace = "WenQuanYi Zen Hei Mono";

    struct FaceFile {
        std::string path;    // empty: no such face; text falls back to the built-in font
        int index = 0;       // the face's index in a collection file
        std::string family;  // the family fontconfig found, UTF-8
    };

    FontLibrary() = default;
    // FreeType's library (and every face still open in it) and fontconfig's state go.
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when FreeType cannot start.
    FT_LibraryRec_* library();
    // The face named (UTF-8) when it is installed, else the default face when that is; an
    // empty path when neither is. Results are remembered per name.
    const FaceFile& match(const std::string& family);

private:
    FaceFile find(const std::string& family);

    FT_LibraryRec_* library_ = nullptr;
    bool libraryTried_ = false;
    bool fontconfigReady_ = false;
    bool fontconfigTried_ = false;
    std::map<std::string, FaceFile> matches_;
};

}  // namespace tolvaren::platform::soft
