// The three small predicates other windows share.
#include <gtest/gtest.h>

#include <cstdint>

#include "items/ItemDrag.h"
#include "npc/NpcServices.h"

namespace tolvaren {
namespace {

// The table pins the 16-bit narrowing: 65536 + 103 has the low half 103 and is refused with 0,
// while 0x7FFFFFFF narrows to -1 and passes. Codes that must give 0 are 103, 104, 106 and 108.
TEST(PredicatesTest, ClassCodesRefusedBySomeNpcPagesAreComparedAsSigned16Bit) {
    struct Case {
        std::int32_t code;
        std::int32_t unrestricted;
    };
    const Case cases[] = {
        {103, 0}, {104, 0}, {106, 0}, {108, 0}, {101, 1}, {102, 1}, {105, 1}, {107, 1},
        {109, 1}, {0, 1},   {-103, 1}, {65536 + 103, 0}, {65536 + 108, 0}, {65536 + 105, 1},
        {-65536 + 104, 0}, {0x7FFFFFFF, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(isUnrestrictedClass(c.code), c.unrestricted) << c.code;
}

TEST(PredicatesTest, WholeMoveItemsAndPlayerGearCodes) {
    for (int id = -1; id <= 3581; ++id) {
        const bool whole = id == 742 || id == 743 || id == 744 || id == 985 || id == 986;
        EXPECT_EQ(skipsAmountEntry(id), whole ? 1 : 0) << id;
    }
    // The range runs past both ends of 101 to 109, so 110 shows up as a gap before 111.
    for (int code = 90; code <= 120; ++code) {
        const bool gear = (code >= 101 && code <= 109) || code == 111;
        EXPECT_EQ(isPlayerGearCode(code), gear ? 1 : 0) << code;
    }
    EXPECT_EQ(isPlayerGearCode(110), 0);
}

}  // namespace
}  // namespace tolvaren
