// Whether a skill node is learned or may be learned, against the host's skill bytes; the host
// makes every change.
#pragma once

#include <cstdint>

#include "hud/SkillNode.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

class SkillChecks {
public:
    enum Result : std::int32_t {
        kLearnable = 0,
        kLearned = 1,
        kLevelTooLow = 2,
        kPrerequisiteMissing = 3,
        kTooFewPoints = 4,
        kTooLittleMoney = 5,
    };

    // The attribute node bit of a node level: 1 0x01, 2 0x02, 3 0x10; 0 for any other.
    static std::uint8_t attributeNodeBit(int level);
    // pos: the common kind for groups 11..14; otherwise 0 the main skill, 1 the second skill,
    // 2 the attribute row, and any other pos counts as learned.
    static bool isNodeLearned(const SkillNode& node, int pos, const CharacterExtendedRecord& ext);
    // 0 when the learned level equals level, 1 when it is lower, 2 when it is higher.
    static std::int32_t compareSkillLevel(int tab, int kind, int level,
                                          const CharacterExtendedRecord& ext);
    static std::int32_t checkNodeLearnable(const SkillNode& node, const CharacterRecord& player,
                                           const CharacterExtendedRecord& ext);
    // The centre notice of a failed check; nothing for 0 and 1.
    static void reportSkillCheck(std::int32_t code);
    static unsigned reportText(std::int32_t code);
};

}  // namespace tolvaren
