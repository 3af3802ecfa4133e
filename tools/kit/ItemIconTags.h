// Which item each icon of the icon sheet stands for: the tag of the first item in the built-in
// item table that shows it ("ID_Sword", "ID_Potion"), from a table generated from data/items.tsv.
#pragma once

#include <string_view>

namespace tolvaren::kit {

struct IconTag {
    int icon;  // 1-based, as the item table counts the icon sheet's cells
    const char* tag;
};

extern const IconTag kItemIconTags[];
extern const int kItemIconTagCount;

class ItemIconTags {
public:
    // "" for an icon no item shows.
    static std::string_view tagOf(int icon);
};

}  // namespace tolvaren::kit
