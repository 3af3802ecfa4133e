/*
 * Works out the state of the choice quests from single bytes of the character's record, read
 * through byteAt, so an offset outside the record counts as 0, that is, as not reached.
 */
#include "npc/ChoiceProgress.h"

namespace tolvaren {

int ChoiceProgress::choiceQuestClass(int quest) {
    if (quest >= 29 && quest <= 31) return 1;
    if (quest == 36 || quest == 37 || quest == 39 || quest == 40) return 2;
    return 0;
}

std::uint8_t ChoiceProgress::byteAt(int offset) const {
    if (offset < 0 || static_cast<std::size_t>(offset) >= CharacterExtendedRecord::kSize) return 0;
    return field<std::uint8_t>(static_cast<std::size_t>(offset));
}

std::uint8_t ChoiceProgress::currentChoice(int quest) const {
    switch (choiceQuestClass(quest)) {
    case 1: return byteAt(194 + byteAt(153));
    case 2: return byteAt(194 + byteAt(481));
    default: return 0;
    }
}

int ChoiceProgress::hasPendingChoice(int quest) const {
    if (choiceQuestClass(quest) == 0 || choiceIndex() == 0) return 0;
    return currentChoice(quest) == 0 ? 1 : 0;
}

int ChoiceProgress::isChoiceStageComplete() const {
    return byteAt(156) >= 1 && byteAt(157) >= 1 && byteAt(158) >= 1 && byteAt(159) >= 3 ? 1 : 0;
}

int ChoiceProgress::nextChoiceStage() const {
    static constexpr std::uint8_t kThresholds[5] = {4, 1, 4, 1, 4};
    // All four groups must meet all five thresholds before any stage is offered.
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < 5; ++i)
            if (byteAt(157 + 10 * g + i) < kThresholds[i]) return 0;
    if (byteAt(162) == 0) return 1;
    // The first zero byte among 172, 182 and 192 decides: with byte 172 at 0, byte 162 at 3 gives
    // stage 2, but at 2 gives 0.
    for (int k = 1; k <= 3; ++k)
        if (byteAt(162 + 10 * k) == 0) return byteAt(152 + 10 * k) >= 3 ? k + 1 : 0;
    return 0;
}

}  // namespace tolvaren
