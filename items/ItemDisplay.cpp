/*
 * Queues item icons and item tooltips on the renderer, given a zero-based item index (item id
 * minus one) and usually the item's 16-bit word. Each exported draw function returns without
 * drawing when the index is not a real item. Tooltips first collect their text in a TooltipLines,
 * because the box size and the horizontal clamping depend on the longest line; the box is then
 * added, and the text after it. The three short tooltips share one placement helper. The full
 * tooltip places itself, since it also asks the host for option data and adds rows with icons
 * below the text.
 */
#include "items/ItemDisplay.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "items/TooltipLines.h"
#include "platform/DeviceContext.h"
#include "bridge/HostCalls.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextUtils.h"

namespace tolvaren {

namespace {

using namespace itemdisplay;

constexpr platform::ColorRef kDescriptionColour = 0x48D8F8;
constexpr platform::ColorRef kAmountColour = 0x48D8F8;
constexpr platform::ColorRef kNameColour = 0xFFFFFF;
constexpr platform::ColorRef kNameWithLevelColour = 0xFFFF00;
constexpr platform::ColorRef kPriceColour = 0xE821;
constexpr platform::ColorRef kValueColour = 0x7CF8;
constexpr platform::ColorRef kDurabilityColour = 0xC32FDE;
constexpr platform::ColorRef kRequirementColour = 0xE6;
constexpr platform::ColorRef kNoteColour = 0xB4B4B4;
constexpr platform::ColorRef kOptionNameColour = 0xFBBD7A;
constexpr platform::ColorRef kOptionDescriptionColour = 0x9ED82E;
// Replaces both option colours, for name and description alike, when the host answers 0 to
// kServiceOptionsKnown.
constexpr platform::ColorRef kOptionUnknownColour = 0xFF;
constexpr platform::ColorRef kBoxColour = 0;
constexpr std::uint32_t kBoxAlpha = 144;

constexpr unsigned kTextPrice = 190;
constexpr unsigned kTextValue = 219;
constexpr unsigned kTextLevelHeading = 355;
constexpr unsigned kTextLevel = 356;
constexpr unsigned kTextDurability = 543;
constexpr unsigned kTextRepairCost = 562;
constexpr unsigned kTextNotSellable = 722;
constexpr unsigned kTextNoRepairCost = 1141;

// Decides how an item word is read. With the bit set, the other fifteen bits hold three option
// slots; with it clear, the word is the current durability in hundredths, so it can show at most
// 32767 / 100 = 327.
constexpr int kOptionWordBit = 0x8000;
constexpr int kServiceOptionsKnown = 2;
constexpr int kServiceLowestLevel = 3;
constexpr int kServiceHighestLevel = 4;

// The mark cells of the icon sheet: small 7 x 7 and large 9 x 9, filled and empty looks.
constexpr platform::Rect kSmallFilledMark{36, 2371, 43, 2378};
constexpr platform::Rect kSmallEmptyMark{29, 2371, 36, 2378};
constexpr platform::Rect kLargeFilledMark{38, 2349, 47, 2358};
constexpr platform::Rect kLargeEmptyMark{29, 2349, 38, 2358};

// Record 3580 stands for no item (id 0), like an empty slot: nothing to draw.
bool validIndex(int index) {
    return index >= 0 && index < kNoItemIndex;
}

// The index of an item id the host names; -1 (nothing) outside the table.
int indexOfId(std::int32_t id) {
    // Ids run one ahead of indices: id 1 is index 0, and id kNoItemIndex is the last real index.
    // The -1 given for any other id fails validIndex, so drawItemIcon ignores it.
    return id >= 1 && id <= kNoItemIndex ? id - 1 : -1;
}

// Does no range check of its own; callers pass an index that has already gone through validIndex.
ItemRecord recordOf(int index) {
    return ItemTable::instance().recordAt(index);
}

// Positions are worked out in 64 bits and handed to the renderer in its 32-bit range.
std::int32_t screen(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// One decoded slot. Level 0 marks the slot as empty, whatever its variant says.
struct OptionSlot {
    int level;
    int variant;
};

// Option slot s (1..3) of an option word.
OptionSlot optionSlot(std::uint16_t word, int s) {
    // Each slot takes five bits, three for the level above two for the variant: slot 1 is bits 10
    // to 14, slot 2 bits 5 to 9, slot 3 bits 0 to 4. For example, 0x9480 has the option bit set,
    // slot 1 at level 1 variant 1, slot 2 at level 1 variant 0, and slot 3 empty.
    static constexpr int kLevelShift[3] = {12, 7, 2};
    static constexpr int kVariantShift[3] = {10, 5, 0};
    return OptionSlot{(word >> kLevelShift[s - 1]) & 7, (word >> kVariantShift[s - 1]) & 3};
}

// Counts slots with a level, not their positions: a word with slots 1 and 3 filled gives 2, and
// the mark rows then show their first two marks filled.
int filledOptions(std::uint16_t word) {
    int f = 0;
    for (int s = 1; s <= 3; ++s) {
        if (optionSlot(word, s).level != 0) ++f;
    }
    return f;
}

void queueIcon(Renderer& renderer, std::int64_t x, std::int64_t y, int index) {
    const std::int64_t icon = recordOf(index).icon();
    const DisplaySurface* sheet = renderer.imageSlot(kIconSheetSlot);
    if (icon < 1 || sheet == nullptr) {
        return;
    }
    // Icon numbers start at 1 and run along the rows of the sheet, so number kIconsPerRow + 1 is
    // the first cell of the second row. Values below 1 were turned away above, which keeps the
    // remainder and the quotient from going negative.
    const std::int64_t left = (icon - 1) % kIconsPerRow * kIconSize;
    const std::int64_t top = (icon - 1) / kIconsPerRow * kIconSize;
    // A cell number past the sheet has nothing to show.
    if (top >= sheet->height()) {
        return;
    }
    const platform::Rect cell{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                              static_cast<std::int32_t>(left + kIconSize),
                              static_cast<std::int32_t>(top + kIconSize)};
    renderer.addSprite(screen(x), screen(y), sheet, &cell);
}

void queueMark(Renderer& renderer, std::int64_t x, std::int64_t y, const platform::Rect& cell) {
    renderer.addSprite(screen(x), screen(y), renderer.imageSlot(kIconSheetSlot), &cell);
}

void queueSmallMarks(Renderer& renderer, std::int64_t x, std::int64_t y, int index,
                     std::uint16_t word) {
    // The word holds options only for an item that has a maximum durability and whose option bit
    // is set; otherwise its bits must not be decoded as slots.
    if (recordOf(index).maxDurability() == 0 || (word & kOptionWordBit) == 0) {
        return;
    }
    const int m = optionCount(word);
    const int f = filledOptions(word);
    for (int i = 0; i < m; ++i) {
        // Marks run down the icon at y + 2, y + 10, y + 18 and so on, each 7 pixels high with a 1
        // pixel gap.
        queueMark(renderer, x + 22, y + 2 + 8 * i, i < f ? kSmallFilledMark : kSmallEmptyMark);
    }
}

void queueAmount(Renderer& renderer, std::int64_t x, std::int64_t y, int index,
                 std::int32_t amount) {
    if (!recordOf(index).stackable()) {
        return;
    }
    // Aligned right on the icon's right edge, so longer amounts grow to the left.
    renderer.addOutlinedNumber(screen(x + kIconSize), screen(y + 17), amount, kFontHeight,
                               kAmountColour, 0, platform::kTaRight);
}

// The level rows of the buy, sell and full tooltips; a row turns the name (line 1) yellow.
void addLevelRows(int index, TooltipLines& lines) {
    // The two tables share no category, so an item gets at most one of these rows. Only row A
    // comes with the heading; row B stands alone.
    const int a = levelRowA(index);
    const int b = levelRowB(index);
    if (a != 0) {
        lines.add(messageText(kTextLevelHeading), kDescriptionColour);
        lines.addFormatted(messageText(kTextLevel), {a}, kRequirementColour);
    }
    if (b != 0) {
        lines.addFormatted(messageText(kTextLevel), {b}, kRequirementColour);
    }
    if (a != 0 || b != 0) {
        lines.setColour(1, kNameWithLevelColour);
    }
}

void addDescriptionAndName(int index, TooltipLines& lines) {
    // The description must stay a single line: it takes index 0 and leaves index 1 to the name.
    // Both addLevelRows and the mark row of drawItemTooltip count on that.
    lines.addOneLine(itemDescription(index), kDescriptionColour);
    lines.add(itemName(index), kNameColour);
}

// The box and lines of the three short tooltips, centred over x and kept inside the screen's
// width.
void placeShortTooltip(Renderer& renderer, std::int64_t x, std::int64_t y,
                       const TooltipLines& lines) {
    const std::int64_t n = lines.count();
    const std::int64_t longest = lines.greatestLength();
    // Text is reckoned at 6 pixels a character, plus 25 for the margins. A longest line of 20
    // characters gives a box 145 wide and a half width of 60.
    const std::int64_t w = longest * 6 + 25;
    const std::int64_t half = longest * 3;
    std::int64_t cx = x + 15;
    // The right edge is corrected first and the left edge second, so text too wide for the screen
    // keeps its start visible. With half = 60 and x = 10, cx starts at 25, moves to 74, and the
    // box begins at 74 - 72 = 2.
    if (cx + half + 14 > kScreenWidth) cx = kScreenWidth - 14 - half;
    if (cx - half < 0) cx = half + 14;
    const platform::Rect box{0, 0, screen(w), screen(15 * n + 9)};
    renderer.addBox(screen(cx - w / 2), screen(y - 13 * n), &box, kBoxColour, kBoxAlpha);
    for (int k = static_cast<int>(n) - 1; k >= 0; --k) {
        renderer.addText(screen(cx), screen(y - 5 - 12 * (n - 1 - k)), lines.text(k), kFontHeight,
                         lines.colour(k), platform::kTaCenter);
    }
}

// Keeps the low 32 bits and reads them as signed, so 2147483648 becomes -2147483648. Going through
// unsigned types gives the wrapped result without overflowing a signed multiplication.
std::int32_t wrap32(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

}  // namespace

const char* getItemName(int index) {
    return itemName(index);
}

const char* getItemDescription(int index) {
    return itemDescription(index);
}

// Returns the level to show, or 0 for no row. The category is looked up by id, hence index + 1.
int levelRowA(int index) {
    if (!validIndex(index)) return 0;
    switch (itemCategory(index + 1)) {
        case 13: case 36: case 37: return 33;
        case 14: case 38: case 39: return 50;
        case 15: case 40: case 41: return 60;
        default: return 0;
    }
}

// Works like levelRowA for the remaining categories that have a level; a category added to both
// tables would make addLevelRows print two rows.
int levelRowB(int index) {
    if (!validIndex(index)) return 0;
    switch (itemCategory(index + 1)) {
        case 1: case 30: return 33;
        case 2: case 17: case 22: case 31: return 55;
        case 3: case 19: case 24: case 32: case 46: case 47: return 65;
        case 4: case 20: case 25: case 26: case 48: case 49: case 52: case 53: return 70;
        case 5: case 27: case 33: return 75;
        case 18: case 23: case 44: case 45: return 60;
        case 28: case 54: case 55: return 80;
        case 58: case 59: case 60: return 48;
        case 61: case 62: case 63: case 64: return 50;
        default: return 0;
    }
}

void drawItemIcon(Renderer& renderer, std::int32_t x, std::int32_t y, int index) {
    if (!validIndex(index)) return;
    queueIcon(renderer, x, y, index);
}

void drawItemIconWithOptions(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                             std::uint16_t word) {
    if (!validIndex(index)) return;
    queueIcon(renderer, x, y, index);
    queueSmallMarks(renderer, x, y, index, word);
}

void drawItemIconWithAmount(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                            std::int32_t amount) {
    if (!validIndex(index)) return;
    queueIcon(renderer, x, y, index);
    queueAmount(renderer, x, y, index, amount);
}

void drawItemIconFull(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                      std::uint16_t word, std::int32_t amount) {
    if (!validIndex(index)) return;
    queueIcon(renderer, x, y, index);
    queueSmallMarks(renderer, x, y, index, word);
    queueAmount(renderer, x, y, index, amount);
}

void drawDurabilityTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                           std::uint16_t word, std::int32_t multiplier) {
    if (!validIndex(index)) return;
    const ItemRecord record = recordOf(index);
    TooltipLines lines;
    lines.add(itemName(index), kNameColour);
    const std::int32_t maxDurability = record.maxDurability();
    // An item without durability, or one whose word holds options, shows only its name here.
    if (maxDurability != 0 && (word & kOptionWordBit) == 0) {
        const int id = index + 1;
        if (id >= 2840 && id <= 2849) {
            lines.add(messageText(kTextNoRepairCost), kPriceColour);
        } else {
            // Both durabilities are cut to whole points before subtracting, so the cost matches
            // the figures shown on the next line. With a maximum of 2000, a word of 1250 and a
            // repair price of 30, it is (20 - 12) * 30 = 240.
            std::int64_t cost =
                static_cast<std::int64_t>(maxDurability / 100 - word / 100) * record.repairPrice();
            // A multiplier of 0 means no scaling, not a free repair. The cost is wrapped to 32
            // bits before the multiplication, so the product of two 32-bit values fits in 64 bits.
            if (multiplier != 0) cost = static_cast<std::int64_t>(wrap32(cost)) * multiplier;
            lines.addFormatted(messageText(kTextRepairCost), {wrap32(cost)}, kPriceColour);
        }
        lines.addFormatted(messageText(kTextDurability), {word / 100, maxDurability / 100},
                           kDurabilityColour);
    }
    placeShortTooltip(renderer, x, y, lines);
}

void drawBuyTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                    std::int32_t rateAdjustment) {
    if (!validIndex(index)) return;
    const ItemRecord record = recordOf(index);
    TooltipLines lines;
    addDescriptionAndName(index, lines);
    // 32-bit arithmetic of the shop's own price, without the overflow.
    const std::int64_t buy = record.buyPrice();
    // The adjustment is a percentage, cut towards zero: a price of 1250 at rate 10 gives 1250 +
    // 125 = 1375, and at rate -5 it gives 1250 - 62 = 1188. The product is wrapped before the
    // division, and moving that step would change the result for large prices.
    const std::int32_t price = wrap32(buy + wrap32(buy * rateAdjustment) / 100);
    lines.addFormatted(messageText(kTextPrice), {formatThousands(static_cast<std::uint32_t>(price))},
                       kPriceColour);
    lines.addFormatted(messageText(kTextValue), {record.shopValue()}, kValueColour);
    if (const std::int32_t maxDurability = record.maxDurability(); maxDurability != 0) {
        // No item word is passed in, so the current and the maximum figure are both the maximum.
        lines.addFormatted(messageText(kTextDurability), {maxDurability / 100, maxDurability / 100},
                           kDurabilityColour);
    }
    addLevelRows(index, lines);
    placeShortTooltip(renderer, x, y, lines);
}

void drawSellTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                     std::uint16_t word) {
    if (!validIndex(index)) return;
    const ItemRecord record = recordOf(index);
    TooltipLines lines;
    addDescriptionAndName(index, lines);
    // A sell price of zero or less is shown as the not-sellable text instead of a number.
    if (const std::int32_t sell = record.sellPrice(); sell > 0) {
        lines.addFormatted(messageText(kTextPrice), {formatThousands(static_cast<std::uint32_t>(sell))},
                           kPriceColour);
    } else {
        lines.add(messageText(kTextNotSellable), kRequirementColour);
    }
    lines.addFormatted(messageText(kTextValue), {record.shopValue()}, kValueColour);
    const std::int32_t maxDurability = record.maxDurability();
    // With the option bit set, word / 100 would not be a durability, so the line is left out.
    if (maxDurability != 0 && (word & kOptionWordBit) == 0) {
        lines.addFormatted(messageText(kTextDurability), {word / 100, maxDurability / 100},
                           kDurabilityColour);
    }
    addLevelRows(index, lines);
    placeShortTooltip(renderer, x, y, lines);
}

void addItemNoteLine(int index, TooltipLines& lines) {
    struct Note {
        int first;
        unsigned text;
    };
    static constexpr Note kNotes[] = {{2980, 1098}, {3002, 1101}, {3013, 1099}, {3024, 1100},
                                      {3035, 1103}, {3046, 1102}, {3057, 1105}, {3068, 1104}};
    const int id = index + 1;
    for (const Note& note : kNotes) {
        // Each entry covers ten ids and the ranges do not overlap: 2980 to 2989 take text 1098,
        // while 2990 has no note.
        if (id >= note.first && id <= note.first + 9) {
            lines.add(messageText(note.text), kNoteColour);
            return;
        }
    }
}

void drawItemTooltip(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                     std::uint16_t word) {
    if (!validIndex(index)) return;
    const HostCallbacks& host = hostCallbacks();
    const ItemRecord record = recordOf(index);
    // Kind 1 prints the word as durability, kind 2 treats it as options, and any other kind adds
    // neither line.
    const int kind = durabilityKind(index, word);
    TooltipLines lines;
    addDescriptionAndName(index, lines);
    lines.addFormatted(messageText(kTextValue), {record.shopValue()}, kValueColour);
    std::int32_t lowest = 0;
    // Stays -1 when there is no level line, so the drawing loop below never matches it.
    int levelLine = -1;
    const int m = optionCount(word);
    if (kind == 1) {
        lines.addFormatted(messageText(kTextDurability), {word / 100, record.maxDurability() / 100},
                           kDurabilityColour);
    } else if (kind == 2) {
        lowest = requestItemService(host, kServiceLowestLevel, index + 1);
        const std::int32_t highest = requestItemService(host, kServiceHighestLevel, index + 1);
        levelLine = lowest == highest
                        ? lines.addFormatted("(Lv%d)", {lowest}, kDurabilityColour)
                        : lines.addFormatted("(Lv%d~%d)", {lowest, highest}, kDurabilityColour);
        // Room for the large marks drawn in front of the level text.
        lines.setLength(levelLine, lines.length(levelLine) + m);
    }
    addLevelRows(index, lines);
    addItemNoteLine(index, lines);

    // Half the text width at 6 pixels a character; the option rows below can only widen it.
    std::int64_t b = 3 * static_cast<std::int64_t>(lines.greatestLength());
    int optionIndices[3] = {};
    int present = 0;
    if (kind == 2) {
        for (int s = 1; s <= 3; ++s) {
            const OptionSlot option = optionSlot(word, s);
            if (option.level == 0) continue;
            // The variant is an offset from the item's lowest level: with lowest 40 and variant 2,
            // the host is asked about level 42. It answers with an item id, whose name,
            // description and icon then stand for the option.
            const std::int32_t id = requestItemServiceData(
                host, s, option.level, wrap32(static_cast<std::int64_t>(lowest) + option.variant));
            const int optionIndex = indexOfId(id);
            // Kept even when it is -1, so the row is still reserved. itemName and itemDescription
            // therefore have to return a real string for -1, because strlen reads it.
            optionIndices[present++] = optionIndex;
            // An option row starts 32 pixels in, after its icon, and half of that is the 16. A
            // name of 20 characters needs b = 76, so its text runs from cx - 44 to cx + 76.
            const std::int64_t nameWidth = 3 * static_cast<std::int64_t>(std::strlen(itemName(optionIndex))) + 16;
            const std::int64_t textWidth =
                3 * static_cast<std::int64_t>(std::strlen(itemDescription(optionIndex))) + 16;
            b = std::max({b, nameWidth, textWidth});
        }
    }
    // Each option takes two text rows plus a blank one between options, so 1, 2 or 3 options add
    // 2, 5 or 8 rows.
    const std::int64_t e = present > 0 ? 3 * present - 1 : 0;

    std::int64_t cx = static_cast<std::int64_t>(x) + 15;
    // Same clamping as in placeShortTooltip, with b as the half width. It has to come after the
    // option loop, which may still have widened b.
    if (cx + b + 14 > kScreenWidth) cx = kScreenWidth - 14 - b;
    if (cx - b < 0) cx = b + 14;
    const std::int64_t n = lines.count();
    const std::int64_t w = 2 * b + 25;
    const platform::Rect box{0, 0, screen(w), screen((n + e) * 15 + 9)};
    renderer.addBox(screen(cx - w / 2), screen(y - (n + e) * 13), &box, kBoxColour, kBoxAlpha);

    // Without options the last line lands at y - 5, as in the short tooltips; each extra row lifts
    // the text by 12.
    const std::int64_t y0 = static_cast<std::int64_t>(y) - (n + e) * 12 + 7;
    for (int k = 0; k < n; ++k) {
        const bool level = k == levelLine;
        // The level text starts just left of the centre and runs right, leaving the space on its
        // left to the marks.
        renderer.addText(screen(level ? cx - 9 : cx), screen(y0 + 12 * k), lines.text(k),
                         kFontHeight, lines.colour(k), level ? platform::kTaLeft : platform::kTaCenter);
    }
    if (kind != 2) return;

    const bool known = requestItemService(host, kServiceOptionsKnown, index + 1) != 0;
    const platform::ColorRef nameColour = known ? kOptionNameColour : kOptionUnknownColour;
    const platform::ColorRef textColour = known ? kOptionDescriptionColour : kOptionUnknownColour;
    const int f = filledOptions(word);
    for (int i = 0; i < m; ++i) {
        queueMark(renderer, cx - 10 * m - 10 + 10 * i, y0 + 37, i < f ? kLargeFilledMark : kLargeEmptyMark);
    }
    // Counts text rows up from the bottom. With two options e is 5, so the first name is drawn at
    // row 3 (y - 41) and the second at row 0 (y - 5), each with its description 12 pixels lower.
    std::int64_t row = e - 2;
    for (int p = 0; p < present; ++p, row -= 3) {
        const int optionIndex = optionIndices[p];
        drawItemIcon(renderer, screen(cx - b), screen(y - 12 * row - 8), optionIndex);
        renderer.addText(screen(cx - b + 32), screen(y - 12 * row - 5), itemName(optionIndex),
                         kFontHeight, nameColour, platform::kTaLeft);
        renderer.addText(screen(cx - b + 32), screen(y - 12 * row + 7), itemDescription(optionIndex),
                         kFontHeight, textColour, platform::kTaLeft);
    }
}

}  // namespace tolvaren
