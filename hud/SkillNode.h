// One learnable level of one skill, as the skill tree, the skill point window and the
// character window share it.
#pragma once

#include <cstdint>

namespace tolvaren {

class SkillNode {
public:
    // Groups 0..7 are the class skills, 8..10 the attribute nodes, 11..14 the common skills.
    static constexpr int kClassSkillGroups = 8;
    static constexpr int kFirstAttributeGroup = 8;
    static constexpr int kFirstCommonGroup = 11;
    static constexpr int kLastGroup = 14;
    static constexpr int kCommonKinds = 4;

    // The requirement texts: a chain's first node names no skill, the others name one.
    static constexpr std::uint16_t kClassFirstRequirement = 827;
    static constexpr std::uint16_t kClassRequirement = 828;
    static constexpr std::uint16_t kCommonFirstRequirement = 845;
    static constexpr std::uint16_t kCommonRequirement = 846;

    SkillNode() = default;
    virtual ~SkillNode();

    static bool isClassSkillGroup(int group) { return group >= 0 && group < kClassSkillGroups; }
    static bool isAttributeGroup(int group) {
        return group >= kFirstAttributeGroup && group < kFirstCommonGroup;
    }
    static bool isCommonGroup(int group) { return group >= kFirstCommonGroup && group <= kLastGroup; }

    std::uint8_t group = 0;
    std::uint8_t level = 0;
    float valueA = 0.0f;
    float valueB = 0.0f;
    std::int32_t requiredLevel = 0;
    std::int32_t requiredGroup = 0;
    std::int32_t requiredGroupLevel = 0;
    std::int32_t requiredPoints = 0;
    std::int32_t requiredMoney = 0;
    std::uint16_t effectTextId = 0;
    std::uint16_t requirementTextId = 0;
};

}  // namespace tolvaren
