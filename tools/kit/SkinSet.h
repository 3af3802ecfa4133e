// The generated skin images: every file of the slot table and the region maps, each at its size
// from SkinSizes, drawn as what it stands for (SkinStyles) in a colour of its own with the parts
// SkinLayout places on it (labelled button cells, panels, wells, frames), its name small in a
// corner, and magenta where it is transparent. The icon sheet draws each icon as its item's kind.
#pragma once

#include <string>
#include <vector>

#include "tools/kit/BmpWriter.h"
#include "tools/kit/GeneratedFile.h"
#include "tools/kit/Picture.h"
#include "tools/kit/SkinSizes.h"
#include "tools/kit/SkinTable.h"

namespace tolvaren::kit {

class SkinSet {
public:
    static constexpr int kIconCell = 29;
    static constexpr int kIconColumns = 17;

    // One file per distinct name (a name loaded by two slots is written once), region maps last.
    static std::vector<GeneratedFile> generate();

    static Picture paintSkin(const std::string& stem, ImageSize size);
    // The skin as its style draws it, before the layout's parts are laid over it.
    static Picture paintBase(const std::string& stem, ImageSize size);
    static Picture paintIconSheet(ImageSize size);
    static Picture paintChatBackground(ImageSize size);
    static Picture paintRegionMap(const RegionMapSpec& map);
    // The fill colour of a skin, derived from its stem; never magenta.
    static Rgb fillColour(const std::string& stem);
    // 24-bit for the icon sheet, the chat background and even slots; 8-bit for odd slots.
    static BmpFormat formatFor(int slot, const std::string& stem);
};

}  // namespace tolvaren::kit
