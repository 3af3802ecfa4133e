// FreeType and fontconfig: the font file for a face name, and the library faces are opened with.
#pragma once

#include <map>
#include <string>

struct FT_LibraryRec_;

namespace tolvaren::platform::soft {

class FontLibrary {
public:
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when FreeType cannot start.
    FT_LibraryRec_* library();
    // The file of the face named (UTF-8), else of a font that covers Chinese, else of any font;
    // empty when there is none. Results are remembered per name.
    std::string match(const std::string& family);

private:
    FT_LibraryRec_* library_ = nullptr;
    bool libraryTried_ = false;
    bool fontconfigReady_ = false;
    bool fontconfigTried_ = false;
    std::map<std::string, std::string> matches_;
};

}  // namespace tolvaren::platform::soft
