// Which recipe id the host receives for an equipment upgrade, by the grade of the piece worn,
// and the texts of the class-dependent production pages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolvaren {

class WornItemVariants {
public:
    static constexpr int kFirstWornSlot = 4;
    static constexpr int kWornSlotCount = 10;
    // Item ids of worn slots 4..13, by slot - 4; 0 for an empty slot.
    using WornIds = std::array<std::int32_t, kWornSlotCount>;

    // The recipe id to send for recipeId, or -1 when the worn equipment does not match.
    static std::int32_t variantFor(std::int32_t recipeId, int classCode, const WornIds& worn);

    // Description text of entry index of the eight-recipe class page; 0 (no text) for the
    // class entries of a class without a row.
    static unsigned classUpgradeDescription(int index, int classCode);
    // The composed text of entry index of the 24-recipe class page, whose product is product
    // (after the class rewrite), into out (size bytes, always terminated).
    static void composeClassText(int index, int classCode, std::int32_t product, char* out,
                                 std::size_t size);
};

}  // namespace tolvaren
