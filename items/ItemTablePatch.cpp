/*
 * Walks the item table once, writing fixed prices and shop values to listed item ids and adding a
 * defence gain worked out per item. The written values are absolute, so on a repeated run only the
 * defence changes: its gain goes on top of whatever the record holds by then. Items outside the
 * fixed lists of gains may get one through the category callback.
 */
#include "items/ItemTablePatch.h"

#include "items/ItemRecord.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"

namespace tolvaren {

namespace {

bool within(int id, int first, int last) { return id >= first && id <= last; }

bool soldForThousand(int id) {
    if (id == 364 || id == 365) {
        return true;
    }
    // 71, 77, ... 119 and 72, 78, ... 120.
    return within(id, 71, 120) && ((id - 71) % 6 == 0 || (id - 72) % 6 == 0);
}

bool shopValueOne(int id) {
    return id == 164 || id == 165 || id == 167 || id == 371 || within(id, 373, 381);
}

bool gainsTwenty(int id) { return within(id, 2841, 2849) || within(id, 843, 941); }

bool gainsThirty(int id) {
    return within(id, 1706, 1804) || within(id, 3166, 3264) || within(id, 1823, 1831);
}

// The host may have written any value into the table: the sum wraps instead of overflowing.
std::int32_t added(std::int32_t value, std::int32_t amount) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(amount));
}

}  // namespace

std::uint8_t* ItemTablePatch::apply(ItemTable& table, CategoryOf categoryOf) {
    if (categoryOf == nullptr) {
        categoryOf = itemCategory;
    }
    using F = ItemRecord::Field;
    for (int i = 0; i < ItemTable::kRecordCount; ++i) {
        // Record 0 holds item 1: the rules are written in ids, while setField and recordAt take
        // the index.
        const int id = i + 1;
        if (id == 3534 || id == 3535) {
            table.setField(i, F::ShopValue, 999999);
        }
        if (id == 3439) {
            table.setField(i, F::ShopValue, 0);
        }
        if (within(id, 2805, 2808)) {
            table.setField(i, F::BuyPrice, 10000);
            table.setField(i, F::SellPrice, 0);
        }
        if (within(id, 2840, 2849)) {
            table.setField(i, F::RepairPrice, 0);
        }
        if (soldForThousand(id)) {
            table.setField(i, F::SellPrice, 1000);
        }
        if (shopValueOne(id)) {
            table.setField(i, F::ShopValue, 1);
        }
        std::int32_t gain = 0;
        if (within(id, 2980, 3078)) {
            gain += 20;
        }
        if (gainsTwenty(id)) {
            gain += 20;
        }
        if (gainsThirty(id)) {
            gain += 30;
        }
        // The two lists shut out the category gain, but the range 2980 to 3078 does not: item 2980
        // in category 52 gains 20 + 20 = 40, while item 843 gains 20 whatever its category.
        if (!gainsTwenty(id) && !gainsThirty(id)) {
            const int category = categoryOf(id);
            if (category == 52 || category == 53) {
                gain += 20;
            }
        }
        // The last record stands for no item: setField leaves it alone.
        if (gain != 0) {
            table.setField(i, F::Defence, added(table.recordAt(i).defence(), gain));
        }
    }
    return table.data();
}

}  // namespace tolvaren
