// How every window draws an item: its icon cut from the icon sheet, option marks, the stack
// amount and the tooltips. Each operation takes an item index (item id - 1) and draws nothing
// for an index outside 0..3579: an empty slot passes -1, and record 3580 stands for no item.
#pragma once

#include <cstdint>

namespace tolvaren {

class Renderer;
class TooltipLines;

namespace itemdisplay {
constexpr int kIconSheetSlot = 7;
constexpr int kIconSize = 29;
constexpr int kIconsPerRow = 17;
constexpr int kNoItemIndex = 3580;
constexpr int kScreenWidth = 800;
constexpr int kFontHeight = 12;
}  // namespace itemdisplay

const char* getItemName(int index);
const char* getItemDescription(int index);

// The two level numbers of the item's series; 0 for other series.
int levelRowA(int index);
int levelRowB(int index);

void drawItemIcon(Renderer& renderer, std::int32_t x, std::int32_t y, int index);
// The icon and, for an item with durability whose word carries options, the small marks.
void drawItemIconWithOptions(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                             std::uint16_t word);
// The icon and, for a stackable item, the amount in the cell's lower right corner.
void drawItemIconWithAmount(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                            std::int32_t amount);
void drawItemIconFull(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                      std::uint16_t word, std::int32_t amount);

// Name, repair cost (times multiplier when it is not 0) and durability.
void drawDurabilityTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                           std::uint16_t word, std::int32_t multiplier);
// NPC shop goods; rateAdjustment is the shop's price rate in percent minus 100.
void drawBuyTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                    std::int32_t rateAdjustment);
// An item the NPC shop may buy from the player.
void drawSellTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                     std::uint16_t word);
// The full tooltip of the item windows, with the option block of an option word.
void drawItemTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                     std::uint16_t word);

// Appends the note line of the item's set (items 2980..3077 in blocks of ten) to lines.
void addItemNoteLine(int index, TooltipLines& lines);

}  // namespace tolvaren
