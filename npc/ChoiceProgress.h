// The choice-progress and choice bytes of a character's extended record, as the choice quests
// read them: four groups of ten progress bytes from byte 152, the choice bytes from byte 194
// indexed by byte 153 (first class of choice quests) or by byte 481 (second class).
#pragma once

#include <cstdint>

#include "tolvaren/CharacterExtendedRecord.h"

namespace tolvaren {

class ChoiceProgress : public RecordView {
public:
    explicit ChoiceProgress(const CharacterExtendedRecord& extended)
        : RecordView(extended.data()) {}

    // 1 for quests 29 to 31, 2 for quests 36, 37, 39 and 40, else 0.
    static int choiceQuestClass(int quest);

    // Any byte of the record; 0 outside it or when unbound.
    std::uint8_t byteAt(int offset) const;
    std::uint8_t choiceIndex() const { return byteAt(153); }
    // The choice byte of a choice quest (by byte 153 or byte 481), 0 for other quests.
    std::uint8_t currentChoice(int quest) const;
    // 1 while a choice quest's choice is still open: byte 153 is set and the current choice
    // byte is 0; 0 for other quests.
    int hasPendingChoice(int quest) const;
    // Bytes 156 to 158 at least 1 and byte 159 at least 3.
    int isChoiceStageComplete() const;
    // The choice stage (1 to 4) that may start now, or 0.
    int nextChoiceStage() const;
};

}  // namespace tolvaren
