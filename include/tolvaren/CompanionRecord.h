// A companion's record (760 bytes): the character layout, then the active word.
#pragma once

#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

class CompanionRecord : public CharacterRecord {
public:
    static constexpr std::size_t kSize = 760;
    // Companion C's five item cells are its items 15..19.
    static constexpr int kCompanionCFirstCell = 15;
    static constexpr int kCompanionCCellCount = 5;
    using CharacterRecord::CharacterRecord;

    // Non-zero while the companion is out.
    std::int32_t active() const { return field<std::int32_t>(756); }
    void setActive(std::int32_t value) const { setField<std::int32_t>(756, value); }
};

}  // namespace tolvaren
