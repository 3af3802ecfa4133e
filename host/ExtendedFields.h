// Writers of a character's extended record (512 bytes) at its own offsets.
#pragma once

#include <cstdint>

#include "host/FieldView.h"

namespace tolvaren::host {

class ExtendedFields : public FieldView {
public:
    static constexpr std::size_t kSize = 512;

    using FieldView::FieldView;

    void setNpcUnlockBits(int n, std::uint8_t bits);            // bytes 0 and 1
    void setActiveQuest(int slot, std::uint32_t quest);          // slots 0..9
    void setFinishedQuest(int quest, bool on);                   // bits from 72, quests 0..319
    void setSecondQuestBit(int quest, bool on);                  // bits from 112, quests 0..159
    void setMasteryGrade(int group, int level, std::uint8_t grade);  // group 0..3, level 1..10
    void setMasteryGroupKind(int group, std::uint8_t kindPlusOne);
    void setMasteryProgress(int group, int level, std::uint32_t progress);
    // Quick icon i (0..7): entry kind, effect kind and value.
    void setQuickIcon(int icon, std::uint8_t entryKind, std::uint8_t effectKind, std::uint32_t value);
    void setFlags(std::uint32_t v) { setU32(385, v); }
    void setNpcChoiceByte(std::uint8_t v) { setU8(481, v); }
    void setGuideNotice(std::uint8_t page, std::uint8_t entry) { setU8(482, page); setU8(483, entry); }
    void setSkillPoints(std::uint8_t v) { setU8(484, v); }
    void setMainSkillLevel(std::uint8_t v) { setU8(486, v); }
    void setSecondSkillLevel(std::uint8_t v) { setU8(487, v); }
    void setAttributeNodes(std::uint8_t v) { setU8(488, v); }
    void setCommonSkillLevel(int kind, std::uint8_t v);         // 489 + kind, kind 0..3
    void setCrossClassKind(std::uint8_t v) { setU8(507, v); }
    void setCrossClassLevel(std::uint8_t v) { setU8(508, v); }
    void setQuestListByte(std::uint8_t v) { setU8(510, v); }
    void setBonusCode(std::uint8_t v) { setU8(511, v); }
};

}  // namespace tolvaren::host
