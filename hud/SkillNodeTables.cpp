/*
 * Holds the fixed skill numbers as constant tables and turns them into nodes. buildClassNodes
 * looks up the class's choices, then fills the main, second and attribute rows and the four common
 * rows: makeNode copies the requirements out of a row's rule, and setEffect adds the values and
 * the effect text. The lookups answer a class, group or level outside the tables with null, zero
 * or an empty effect.
 */
#include "hud/SkillNodeTables.h"

namespace tolvaren {

namespace {

using Choices = SkillNodeTables::ClassChoices;
using Effect = SkillNodeTables::Effect;

// Indexed by class code minus 101. Classes come in pairs that swap main and second group: 101 has
// 0 and 1, 103 has 1 and 0. An attribute group may appear twice for a class; the level then tells
// its two nodes apart.
constexpr Choices kClasses[SkillNodeTables::kClassCount] = {
    {0, 1, {8, 8, 9}, 11},   {2, 3, {10, 10, 8}, 12}, {1, 0, {9, 9, 8}, 11},
    {3, 2, {8, 8, 10}, 12},  {4, 5, {8, 8, 9}, 13},   {5, 4, {9, 9, 8}, 13},
    {6, 7, {10, 10, 9}, 14}, {7, 6, {9, 9, 10}, 14},
};

// The row is the group and the column the level minus 1: group 6 at level 3 gives 3, 30 and text
// 882. Texts do not follow the level in order, so each cell carries its own.
constexpr Effect kEffects[SkillNode::kClassSkillGroups][SkillNodeTables::kClassSkillLevels] = {
    {{1.2f, 10, 826}, {1.3f, 15, 826}, {1.3f, 20, 826}, {1.3f, 25, 826}, {1.4f, 30, 826}, {1.4f, 35, 826}},
    {{16, 0, 829}, {24, 35, 830}, {32, 45, 834}, {40, 50, 834}, {44, 55, 834}, {48, 60, 834}},
    {{4, 15, 835}, {7, 15, 835}, {10, 20, 835}, {12, 25, 835}, {13, 25, 835}, {14, 30, 835}},
    {{5, 5, 836}, {10, 10, 836}, {10, 15, 837}, {15, 20, 837}, {20, 25, 837}, {20, 30, 837}},
    {{6, 10, 838}, {8, 15, 838}, {10, 20, 838}, {12, 25, 838}, {13, 25, 838}, {14, 30, 838}},
    {{20, 15, 839}, {30, 15, 839}, {35, 20, 839}, {40, 25, 839}, {45, 25, 839}, {50, 30, 839}},
    {{2, 30, 840}, {3, 30, 841}, {3, 30, 882}, {2, 30, 842}, {2, 30, 883}, {2, 30, 843}},
    {{20, 2, 844}, {23, 3, 844}, {26, 5, 844}, {32, 7, 844}, {34, 8, 844}, {40, 9, 844}},
};

constexpr int kExtra838[SkillNodeTables::kClassSkillLevels] = {1, 2, 3, 4, 6, 10};
constexpr int kExtra839[SkillNodeTables::kClassSkillLevels] = {3, 5, 7, 10, 15, 20};

// Per row: the required level, the required group level and the points of each node.
struct RowRule {
    int requiredLevel[6];
    int requiredGroupLevel[6];
    int points[6];
    int money[6];
};
// The empty money list makes every price zero, here and in the next two rows, so class tab nodes
// cost points only.
constexpr RowRule kMainRow = {{20, 40, 60, 70, 80, 90}, {0, 1, 2, 3, 4, 5}, {3, 5, 7, 10, 12, 20}, {}};
// The group levels are read against the groups chosen in buildClassNodes: the main skill at 3,
// then the second skill itself at 1 and 2. Columns past the third are zero and are not used.
constexpr RowRule kSecondRow = {{65, 75, 88}, {3, 1, 2}, {5, 7, 10}, {}};
// Main skill at 2, main skill at 4, then second skill at 2.
constexpr RowRule kAttributeRow = {{50, 77, 85}, {2, 4, 2}, {6, 10, 8}, {}};
constexpr RowRule kMainCommonRow = {{10, 20, 30, 40, 50, 60},
                                    {0, 1, 2, 3, 4, 5},
                                    {1, 2, 3, 4, 5, 6},
                                    {10000, 50000, 100000, 200000, 300000, 500000}};
// The first node needs the main common skill at 1; the next two need their own skill at 1 and 2.
constexpr RowRule kCommonRow = {{15, 25, 35}, {1, 1, 2}, {2, 4, 6}, {100000, 200000, 300000}};

// Added to the whole group number, so groups 8..10 give 831..833, the same ids as their names.
constexpr std::uint16_t kAttributeEffectBase = 823;
// Also added to the whole group number: 11..14 give 847..850, just below the common names.
constexpr std::uint16_t kCommonEffectBase = 836;
constexpr unsigned kClassSkillNames = 258;
constexpr unsigned kAttributeNames = 831;
constexpr unsigned kCommonNames = 851;

// index picks the column of rule, and callers pass level minus 1. The values and the effect text
// stay zero until setEffect fills them.
std::unique_ptr<SkillNode> makeNode(int group, int level, const RowRule& rule, int index,
                                    int requiredGroup, std::uint16_t requirementText) {
    auto node = std::make_unique<SkillNode>();
    node->group = static_cast<std::uint8_t>(group);
    node->level = static_cast<std::uint8_t>(level);
    node->requiredLevel = rule.requiredLevel[index];
    node->requiredGroup = requiredGroup;
    node->requiredGroupLevel = rule.requiredGroupLevel[index];
    node->requiredPoints = rule.points[index];
    node->requiredMoney = rule.money[index];
    node->requirementTextId = requirementText;
    return node;
}

void setEffect(SkillNode& node, const Effect& e) {
    node.valueA = e.valueA;
    node.valueB = e.valueB;
    node.effectTextId = e.textId;
}

}  // namespace

const SkillNodeTables::ClassChoices* SkillNodeTables::classChoices(int classCode) {
    const int i = classCode - kFirstClass;
    return i >= 0 && i < kClassCount ? &kClasses[i] : nullptr;
}

SkillNodeTables::Effect SkillNodeTables::classSkillEffect(int group, int level) {
    if (!SkillNode::isClassSkillGroup(group) || level < 1 || level > kClassSkillLevels) return {};
    return kEffects[group][level - 1];
}

SkillNodeTables::Effect SkillNodeTables::crossClassEffect(int group, int levelIndex) {
    // The cross-class texts are the first three of each effect sequence.
    if (levelIndex < 0 || levelIndex >= kCrossLevels) return {};
    return classSkillEffect(group, levelIndex + 1);
}

int SkillNodeTables::effectExtraNumber(unsigned effectTextId, int levelIndex) {
    if (levelIndex < 0 || levelIndex >= kClassSkillLevels) return 0;
    if (effectTextId == 838) return kExtra838[levelIndex];
    if (effectTextId == 839) return kExtra839[levelIndex];
    return 0;
}

void SkillNodeTables::commonRowGroups(const ClassChoices& choices, int (&groups)[kCommonRows]) {
    groups[0] = choices.mainCommonGroup;
    int n = 1;
    // The test on n keeps the writes inside groups even for a main group outside 11..14. Main
    // group 13 gives 13, 11, 12, 14.
    for (int g = SkillNode::kFirstCommonGroup; g <= SkillNode::kLastGroup && n < kCommonRows; ++g) {
        if (g != choices.mainCommonGroup) groups[n++] = g;
    }
}

int SkillNodeTables::crossClassGroups(int classCode, int (&groups)[kCrossRows]) {
    const ClassChoices* c = classChoices(classCode);
    if (c == nullptr) return 0;
    int n = 0;
    // Eight groups less the class's own two fill all six rows: class 103 gets 2 to 7.
    for (int g = 0; g < SkillNode::kClassSkillGroups && n < kCrossRows; ++g) {
        if (g != c->mainGroup && g != c->secondGroup) groups[n++] = g;
    }
    return n;
}

unsigned SkillNodeTables::requirementSkillNameId(int group) {
    if (SkillNode::isClassSkillGroup(group)) return kClassSkillNames + static_cast<unsigned>(group);
    if (SkillNode::isAttributeGroup(group)) {
        return kAttributeNames + static_cast<unsigned>(group - SkillNode::kFirstAttributeGroup);
    }
    if (SkillNode::isCommonGroup(group)) {
        return kCommonNames + static_cast<unsigned>(group - SkillNode::kFirstCommonGroup);
    }
    return 0;
}

unsigned SkillNodeTables::classSkillNameId(int group) {
    return SkillNode::isClassSkillGroup(group) ? kClassSkillNames + static_cast<unsigned>(group) : 0;
}

bool SkillNodeTables::buildClassNodes(int classCode, Nodes& rows) {
    const ClassChoices* c = classChoices(classCode);
    // Leaves before any slot is touched, so nodes already in rows survive an unknown class code.
    if (c == nullptr) return false;
    const int m = c->mainGroup;
    const int s = c->secondGroup;
    // Filling a slot destroys the node it held, so plain pointers taken from rows before a rebuild
    // must be fetched again. Slots past a row's length are left as they were.
    for (int i = 0; i < 6; ++i) {
        // The first node requires its own group at level 0, which is no real prerequisite, so it
        // takes the text that names no skill.
        rows[0][i] = makeNode(m, i + 1, kMainRow, i, m,
                              i == 0 ? SkillNode::kClassFirstRequirement : SkillNode::kClassRequirement);
        setEffect(*rows[0][i], classSkillEffect(m, i + 1));
    }
    // The second skill opens from the main skill and then continues from itself. Both arrays pair
    // up by index with requiredGroupLevel in kSecondRow and kAttributeRow, so change them
    // together.
    const int secondRequired[3] = {m, s, s};
    const int attributeRequired[3] = {m, m, s};
    for (int i = 0; i < 3; ++i) {
        rows[1][i] = makeNode(s, i + 1, kSecondRow, i, secondRequired[i], SkillNode::kClassRequirement);
        setEffect(*rows[1][i], classSkillEffect(s, i + 1));
        const int a = c->attributeGroups[i];
        rows[2][i] = makeNode(a, i + 1, kAttributeRow, i, attributeRequired[i],
                              SkillNode::kClassRequirement);
        setEffect(*rows[2][i], {0, 0, static_cast<std::uint16_t>(kAttributeEffectBase + a)});
    }
    int common[kCommonRows];
    commonRowGroups(*c, common);
    for (int r = 0; r < kCommonRows; ++r) {
        const int g = common[r];
        const int length = rowLength(kFirstCommonRow + r);
        for (int i = 0; i < length; ++i) {
            const int level = i + 1;
            std::unique_ptr<SkillNode>& slot = rows[kFirstCommonRow + r][i];
            if (r == 0) {
                slot = makeNode(g, level, kMainCommonRow, i, g,
                                i == 0 ? SkillNode::kCommonFirstRequirement
                                       : SkillNode::kCommonRequirement);
            } else {
                // Unlike the main common row, the first node here names a skill too: the main
                // common one.
                slot = makeNode(g, level, kCommonRow, i, i == 0 ? common[0] : g,
                                SkillNode::kCommonRequirement);
            }
            // Both effect values of a common skill are its level, so level 3 stores 3 and 3.
            const auto n = static_cast<float>(level);
            setEffect(*slot, {n, n, static_cast<std::uint16_t>(kCommonEffectBase + g)});
        }
    }
    return true;
}

}  // namespace tolvaren
