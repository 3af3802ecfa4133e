// The small pictures of the icon sheet: one drawn shape per kind of item (a sword, a potion, a
// ring, a lump of material...), so that items of different kinds differ at a glance.
#pragma once

#include <string_view>

#include "tools/kit/Picture.h"

namespace tolvaren::kit {

enum class IconShape { Sword, Axe, Spear, Bow, Star, Fan, Whip, Net, Potion, Armour, Boot, Ring, Pendant,
                       Helmet, Glove, Belt, Trousers, Scroll, Hammer, Food, Charm, Chest, Arrow, Bomb,
                       Ingot, Lump };

class IconArt {
public:
    // By the item table's tag; a tag not in the table (or none) is a lump of material.
    static IconShape shapeOf(std::string_view tag);
    // Into the square of side `size` at (x, y); `tone` varies the colours from icon to icon.
    static void draw(Picture& p, int x, int y, int size, IconShape shape, Rgb tone);
};

}  // namespace tolvaren::kit
