// The item table changes the host asks for through patchItemTable: every row of changes, the
// changes adding up over two calls, and the table's address handed back.
#include <cstring>
#include <string>

#include "NpcServicesTestSupport.h"
#include "items/ItemRecord.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "items/ItemTablePatch.h"

namespace tolvaren::test {
namespace {

using F = ItemRecord::Field;

// Reads the table at the moment of the call, so a value taken before a patch can be compared with
// one taken after it.
std::int32_t valueOf(int id, F field) { return ItemTable::instance().record(id).field(field); }

// The table is one instance shared by the whole process and its gains add up, so a patch left
// behind would shift the values the next test reads. Both hooks therefore restore it, SetUp before
// the module starts and TearDown after the base fixture is done.
class ItemTablePatchTest : public NpcServicesFixture {
protected:
    void SetUp() override {
        ItemTable::instance().restore();
        NpcServicesFixture::SetUp();
    }
    void TearDown() override {
        NpcServicesFixture::TearDown();
        ItemTable::instance().restore();
    }
    void* patch() { return callSlot<void*>("patchItemTable"); }
};

// A field set to a fixed value.
struct SetCase {
    int id;
    F field;
    std::int32_t value;
};
// A defence that grows by gain on each call.
struct GainCase {
    int id;
    std::int32_t gain;
};

TEST_F(ItemTablePatchTest, EveryRowOfChangesAndTheTableAddressTwice) {
    const SetCase sets[] = {
        {3534, F::ShopValue, 999999}, {3535, F::ShopValue, 999999}, {3439, F::ShopValue, 0},
        {2805, F::BuyPrice, 10000},   {2808, F::BuyPrice, 10000},   {2805, F::SellPrice, 0},
        {2808, F::SellPrice, 0},      {2840, F::RepairPrice, 0},    {2849, F::RepairPrice, 0},
        {71, F::SellPrice, 1000},     {77, F::SellPrice, 1000},     {119, F::SellPrice, 1000},
        {364, F::SellPrice, 1000},    {72, F::SellPrice, 1000},     {120, F::SellPrice, 1000},
        {365, F::SellPrice, 1000},    {164, F::ShopValue, 1},       {165, F::ShopValue, 1},
        {167, F::ShopValue, 1},       {371, F::ShopValue, 1},       {373, F::ShopValue, 1},
        {381, F::ShopValue, 1},
    };
    // The ids include both ends of a range, such as 2841 and 2849, and the zero rows include its
    // neighbours, such as 2840 and 1832, so a bound that is off by one shows up.
    const GainCase gains[] = {
        {2980, 20}, {3046, 20}, {3078, 20}, {2841, 20}, {2849, 20}, {843, 20}, {941, 20},
        {1706, 30}, {1804, 30}, {3166, 30}, {3264, 30}, {1823, 30}, {1831, 30},
        {1908, 20}, {1967, 20}, {1848, 20}, {1969, 20},
        // Outside every row.
        {2840, 0}, {2979, 0}, {3079, 0}, {842, 0}, {1705, 0}, {1832, 0}, {1, 0}, {3580, 0},
    };
    // Fields no row names, and the records just beside the rows.
    const SetCase untouched[] = {
        {372, F::ShopValue, valueOf(372, F::ShopValue)},
        {166, F::ShopValue, valueOf(166, F::ShopValue)},
        {73, F::SellPrice, valueOf(73, F::SellPrice)},
        {2804, F::BuyPrice, valueOf(2804, F::BuyPrice)},
        {2839, F::RepairPrice, valueOf(2839, F::RepairPrice)},
        {2850, F::RepairPrice, valueOf(2850, F::RepairPrice)},
        {3534, F::Defence, valueOf(3534, F::Defence)},
        {2841, F::ShopValue, valueOf(2841, F::ShopValue)},
    };
    // Among these ids only 1848, 1908, 1967 and 1969 may be in category 52 or 53. That ties their
    // gain of 20 to the category and not to a range of ids.
    for (const GainCase& g : gains) {
        EXPECT_EQ(itemCategory(g.id) == 52 || itemCategory(g.id) == 53,
                  g.id >= 1848 && g.id <= 1969) << g.id;
    }
    std::int32_t before[std::size(gains)];
    for (std::size_t i = 0; i < std::size(gains); ++i) before[i] = valueOf(gains[i].id, F::Defence);
    std::uint8_t lastRecord[ItemRecord::kSize];
    // Id 1 lies at offset 0, so this is the record of id 3581, one past the highest id listed
    // above. The bytes are copied before patching, while last keeps pointing into the live table.
    const std::uint8_t* last = ItemTable::instance().data() + 3580 * ItemRecord::kSize;
    std::memcpy(lastRecord, last, sizeof lastRecord);

    // The fixed values must come out the same twice while the gains add up: item 1706 stands 30
    // above its first defence after call 1 and 60 above it after call 2.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        EXPECT_EQ(patch(), static_cast<void*>(ItemTable::instance().data()));
        for (const SetCase& c : sets) EXPECT_EQ(valueOf(c.id, c.field), c.value) << c.id;
        for (std::size_t i = 0; i < std::size(gains); ++i) {
            EXPECT_EQ(valueOf(gains[i].id, F::Defence), before[i] + call * gains[i].gain)
                << gains[i].id;
        }
        for (const SetCase& c : untouched) EXPECT_EQ(valueOf(c.id, c.field), c.value) << c.id;
        EXPECT_EQ(std::memcmp(lastRecord, last, sizeof lastRecord), 0);
    }
}

// The built-in series put no item of the range 2980..3078, 843..941 or 1706..1804 into series
// 52 or 53; a series table that does shows how the rows combine.
int seriesForTest(int itemId) {
    switch (itemId) {
    case 3000:
    case 900:
    case 1750:
    case 2845:
        return 52;
    case 3001:
    case 10:
        return 53;
    default:
        return 0;
    }
}

TEST(ItemTablePatchRows, SeriesRowSkipsTheFiveRangesAndAddsToTheOthers) {
    ItemTable& table = ItemTable::instance();
    table.restore();
    // Item 3000 gets 20 from its range and 20 from series 52. Items 900, 1750 and 2845 are in
    // series 52 too but keep just their range's gain. Item 10 has the series gain alone, 3002 the
    // range gain alone, and 1908 nothing, because seriesForTest gives it series 0.
    const GainCase gains[] = {
        {3000, 40}, {3001, 40}, {900, 20}, {1750, 30}, {2845, 20}, {10, 20}, {1908, 0}, {3002, 20},
    };
    std::int32_t before[std::size(gains)];
    for (std::size_t i = 0; i < std::size(gains); ++i) before[i] = valueOf(gains[i].id, F::Defence);
    EXPECT_EQ(ItemTablePatch::apply(table, seriesForTest), table.data());
    for (std::size_t i = 0; i < std::size(gains); ++i) {
        EXPECT_EQ(valueOf(gains[i].id, F::Defence), before[i] + gains[i].gain) << gains[i].id;
    }
    table.restore();
}

TEST(ItemTablePatchRows, DefenceWrapsInsteadOfOverflowing) {
    ItemTable& table = ItemTable::instance();
    table.restore();
    // setField takes the position counted from 0, while valueOf takes the id counted from 1, hence
    // 2841 - 1. Adding the gain of 20 to 0x7FFFFFF0 gives 0x80000004, which reads as -2147483644;
    // a plain signed addition would be undefined here.
    ASSERT_TRUE(table.setField(2841 - 1, F::Defence, 0x7FFFFFF0));
    ItemTablePatch::apply(table);
    EXPECT_EQ(valueOf(2841, F::Defence), static_cast<std::int32_t>(0x80000004u));
    table.restore();
}

}  // namespace
}  // namespace tolvaren::test
