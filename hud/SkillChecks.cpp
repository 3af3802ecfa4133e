/*
 * Compares skill nodes with the levels and attribute bits in the character's extended record and
 * turns the outcome into a result code. checkNodeLearnable first looks for the node among what is
 * learned, then tests prerequisite, character level, skill points and money in that order, so the
 * code names only the first obstacle. reportSkillCheck maps such a code to a message text and
 * posts it. No record is changed here.
 */
#include "hud/SkillChecks.h"

#include "hud/SkillNodeTables.h"
#include "bridge/ChatPost.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

namespace {

constexpr platform::ColorRef kRed = 0x0000FF;
constexpr int kAnyClass = 0;
constexpr int kSecondSkillRow = 1;
constexpr int kSecondSkillMainLevel = 3;

// The skills that can be a node's group or prerequisite, with the class and row they belong
// to: each class skill as one class's main skill (row 0) and another's second skill (row 1),
// then the attribute nodes and the common skills by kind.
struct CheckEntry {
    int group;
    int classCode;
    // For class skills 0 is the main and 1 the second skill; for common skills it is the kind,
    // handed straight to commonSkillLevel.
    int row;
};
// The class and row pairs must agree with kClasses in hud/SkillNodeTables.cpp: both give class 103
// main group 1 and second group 0.
constexpr CheckEntry kEntries[] = {
    {0, 101, 0}, {0, 103, 1}, {1, 103, 0}, {1, 101, 1}, {2, 102, 0}, {2, 104, 1},
    {3, 104, 0}, {3, 102, 1}, {4, 105, 0}, {4, 106, 1}, {5, 106, 0}, {5, 105, 1},
    {6, 107, 0}, {6, 108, 1}, {7, 108, 0}, {7, 107, 1}, {8, kAnyClass, 0},
    {9, kAnyClass, 0}, {10, kAnyClass, 0}, {11, kAnyClass, 0}, {12, kAnyClass, 1},
    {13, kAnyClass, 2}, {14, kAnyClass, 3},
};

std::int32_t learnedOfRow(int row, const CharacterExtendedRecord& ext) {
    return row == 0 ? ext.mainSkillLevel() : ext.secondSkillLevel();
}

}  // namespace

std::uint8_t SkillChecks::attributeNodeBit(int level) {
    switch (level) {
        case 1: return 0x01;
        case 2: return 0x02;
        case 3: return 0x10;
        default: return 0;
    }
}

bool SkillChecks::isNodeLearned(const SkillNode& node, int pos, const CharacterExtendedRecord& ext) {
    if (SkillNode::isCommonGroup(node.group)) return ext.commonSkillLevel(pos) >= node.level;
    switch (pos) {
        case 0: return ext.mainSkillLevel() >= node.level;
        case 1: return ext.secondSkillLevel() >= node.level;
        // Attribute nodes are separate bits rather than a running level, so holding level 3 says
        // nothing about level 1.
        case 2: return (ext.attributeNodeBits() & attributeNodeBit(node.level)) != 0;
        default: return true;
    }
}

std::int32_t SkillChecks::compareSkillLevel(int tab, int kind, int level,
                                            const CharacterExtendedRecord& ext) {
    std::int32_t c = 0;
    if (tab != 0) {
        c = ext.commonSkillLevel(kind);
    } else {
        // These kinds differ from the pos values of isNodeLearned: 2 is the second skill, while 1
        // and 3 are attribute checks that give only 0 or 1.
        switch (kind) {
            case 0: c = ext.mainSkillLevel(); break;
            case 2: c = ext.secondSkillLevel(); break;
            // level serves as a bit mask here: 1 and 2 equal their own attribute bits, while bit
            // 0x10 has kind 3 to itself.
            case 1: return (ext.attributeNodeBits() & level) != 0 ? 0 : 1;
            case 3: return (ext.attributeNodeBits() & 0x10) != 0 ? 0 : 1;
            default: return 0;
        }
    }
    if (c < level) return 1;
    if (c > level) return 2;
    return 0;
}

std::int32_t SkillChecks::checkNodeLearnable(const SkillNode& node, const CharacterRecord& player,
                                             const CharacterExtendedRecord& ext) {
    const int classCode = player.classCode();
    for (const CheckEntry& e : kEntries) {
        if (e.group != node.group) continue;
        bool learned = false;
        if (SkillNode::isClassSkillGroup(e.group)) {
            learned = classCode == e.classCode && isNodeLearned(node, e.row, ext);
        } else if (SkillNode::isAttributeGroup(e.group)) {
            learned = (ext.attributeNodeBits() & attributeNodeBit(node.level)) != 0;
        } else {
            // The group less 11 is the common kind, so group 13 is kind 2.
            learned = isNodeLearned(node, e.group - SkillNode::kFirstCommonGroup, ext);
        }
        if (learned) return kLearned;
    }
    const SkillNodeTables::ClassChoices* choices = SkillNodeTables::classChoices(classCode);
    const int mainCommon = choices != nullptr ? choices->mainCommonGroup : -1;
    for (const CheckEntry& e : kEntries) {
        if (e.group != node.requiredGroup) continue;
        if (SkillNode::isClassSkillGroup(e.group)) {
            if (classCode != e.classCode) continue;
            if (learnedOfRow(e.row, ext) < node.requiredGroupLevel) return kPrerequisiteMissing;
            // Any requirement on the second skill also needs the main skill at 3. For class 101,
            // group 1 level 3 takes second skill 2 and main skill 3.
            if (e.row == kSecondSkillRow && ext.mainSkillLevel() < kSecondSkillMainLevel) {
                return kPrerequisiteMissing;
            }
        } else {
            if (ext.commonSkillLevel(e.row) < node.requiredGroupLevel) return kPrerequisiteMissing;
            // A requirement on a side common skill also needs the class's main common skill to be
            // started; for class 105 that is group 13.
            if (e.group != mainCommon &&
                ext.commonSkillLevel(mainCommon - SkillNode::kFirstCommonGroup) == 0) {
                return kPrerequisiteMissing;
            }
        }
    }
    if (player.levelSigned() < node.requiredLevel) return kLevelTooLow;
    if (ext.skillPoints() < node.requiredPoints) return kTooFewPoints;
    if (static_cast<std::int64_t>(player.money()) < node.requiredMoney) return kTooLittleMoney;
    return kLearnable;
}

unsigned SkillChecks::reportText(std::int32_t code) {
    switch (code) {
        case kLevelTooLow: return 357;
        case kPrerequisiteMissing: return 855;
        case kTooFewPoints: return 856;
        case kTooLittleMoney: return 418;
        default: return 0;
    }
}

void SkillChecks::reportSkillCheck(std::int32_t code) {
    const unsigned text = reportText(code);
    if (text == 0) return;
    postCentreNotice(messageText(text), kRed);
}

}  // namespace tolvaren
