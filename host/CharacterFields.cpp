/*
 * Writes the repeated fields of the record: each method checks its index, turns it into an offset
 * and leaves the window check and the write to FieldView.
 */
#include "host/CharacterFields.h"

namespace tolvaren::host {

void CharacterFields::setBaseAttribute(int n, std::int16_t v) {
    checkIndex("attribute", n, 3);
    setI16(43 + 2 * n, v);
}

void CharacterFields::setCompanionValue(int n, std::int16_t v) {
    checkIndex("companion value", n, 2);
    setI16(123 + 2 * n, v);
}

void CharacterFields::setAddedAttribute(int n, std::int16_t v) {
    checkIndex("added attribute", n, 3);
    setI16(161 + 2 * n, v);
}

void CharacterFields::setItemAt(int k, std::uint16_t id, std::uint16_t word, std::int32_t amount) {
    checkIndex("item", k, kItemCount);
    // Entries are 8 bytes: item 15 starts at 295, and item 64 ends at 694, right before the quick
    // slot groups.
    setItem(175 + 8 * k, id, word, amount);
}

void CharacterFields::setQuickSlotGroup(int slot, int part, std::int16_t group) {
    checkIndex("quick slot", slot, 4);
    checkIndex("assignment", part, 2);
    setI16(695 + 4 * slot + 2 * part, group);
}

void CharacterFields::setQuickSlotLevel(int slot, int part, std::int16_t level) {
    checkIndex("quick slot", slot, 4);
    checkIndex("assignment", part, 2);
    // Groups fill 695..710 and levels 711..726, so slot 2, part 1 has its group at 705 and its
    // level at 721.
    setI16(711 + 4 * slot + 2 * part, level);
}

}  // namespace tolvaren::host
