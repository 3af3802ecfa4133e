/*
 * Fills message formats with the numbers of a node or level and draws the finished text in a box.
 * A tooltip joins an effect part, made by formatEffect, to a requirement part whose format is
 * chosen by the node's text id or by the level index. The builders return static buffers, so a
 * caller has to use a text before asking the same builder again. drawTooltipBox splits such a text
 * back into lines and sizes the box from them.
 */
#include "hud/SkillTooltips.h"

#include <cstring>

#include "hud/SkillNodeTables.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"

namespace tolvaren {

namespace {

constexpr int kBytes = SkillTooltips::kBufferBytes;
constexpr unsigned kDecimalEffect = 826;
constexpr unsigned kPlainRequirement = 864;
constexpr unsigned kNamedRequirement = 865;
constexpr unsigned kCommonPlainRequirement = 866;
constexpr unsigned kCommonNamedRequirement = 867;
constexpr unsigned kCrossFirstRequirement = 1061;
constexpr unsigned kCrossRequirement = 1062;
constexpr int kMaxLines = 16;

const char* skillName(int group) { return messageText(SkillNodeTables::requirementSkillNameId(group)); }

// Owns a copy of the money text, so get() stays valid for as long as the object lives. Callers
// keep it in a named local until formatText has read the pointer.
class HeldMoney {
public:
    explicit HeldMoney(std::int32_t money) {
        copyTextBounded(text_, sizeof text_, formatThousands(static_cast<std::uint32_t>(money)));
    }
    const char* get() const { return text_; }

private:
    char text_[kThousandsBufferBytes];
};

// The effect text with its numbers; levelIndex picks the middle number of 838 and 839.
void formatEffect(char (&out)[kBytes], unsigned textId, float valueA, float valueB, int levelIndex) {
    const char* const format = messageText(textId);
    // The cast drops the fraction, so 12.7 is shown as 12; for text 826 valueA goes in as a double
    // instead.
    const int a = static_cast<int>(valueA);
    const int b = static_cast<int>(valueB);
    if (textId == kDecimalEffect) {
        formatText(out, format, {static_cast<double>(valueA), b});
    } else if (textId == 838 || textId == 839) {
        formatText(out, format, {a, SkillNodeTables::effectExtraNumber(textId, levelIndex), b});
    } else {
        formatText(out, format, {a, b});
    }
}

int length(const char* text) { return static_cast<int>(std::strlen(text)); }

}  // namespace

const char* SkillTooltips::skillNodeTooltip(const SkillNode& node, int* outWidth) {
    static char result[kBytes];
    char effect[kBytes];
    // Starts empty, so a node with none of the four requirement ids gets a blank second part.
    char requirement[kBytes] = {};
    // Node levels count from 1 and the table index from 0: level 3 reads index 2.
    formatEffect(effect, node.effectTextId, node.valueA, node.valueB, node.level - 1);
    const unsigned id = node.requirementTextId;
    // These formats take just level, points and money; the later requirements also name a skill
    // and the level it must have.
    if (id == SkillNode::kClassFirstRequirement || id == SkillNode::kCommonFirstRequirement) {
        const char* const format = messageText(id);
        const HeldMoney money(node.requiredMoney);
        formatText(requirement, format, {node.requiredLevel, node.requiredPoints, money.get()});
    } else if (id == SkillNode::kClassRequirement || id == SkillNode::kCommonRequirement) {
        const char* const format = messageText(id);
        const char* const name = skillName(node.requiredGroup);
        const HeldMoney money(node.requiredMoney);
        formatText(requirement, format,
                   {node.requiredLevel, name, node.requiredGroupLevel, node.requiredPoints,
                    money.get()});
    }
    // The line break sets the requirement apart from the effect, so drawTooltipBox can give it the
    // last-line colour.
    formatText(result, "%s\n%s", {effect, requirement});
    if (outWidth != nullptr) {
        const int e = length(effect);
        const int r = length(requirement) + 1;
        *outWidth = e > r ? e : r;
    }
    return result;
}

const char* SkillTooltips::skillNodeRequirementText(const SkillNode& node, int* outWidth) {
    static char result[kBytes];
    // Cleared first because the default case writes nothing: the caller then gets an empty text
    // and width 0, not the text of an earlier node.
    result[0] = '\0';
    switch (node.requirementTextId) {
        case SkillNode::kClassFirstRequirement: {
            const char* const format = messageText(kPlainRequirement);
            formatText(result, format, {node.requiredLevel, node.requiredPoints, node.requiredMoney});
            break;
        }
        case SkillNode::kCommonFirstRequirement: {
            const char* const format = messageText(kCommonPlainRequirement);
            const HeldMoney money(node.requiredMoney);
            formatText(result, format, {node.requiredLevel, node.requiredPoints, money.get()});
            break;
        }
        case SkillNode::kClassRequirement:
        case SkillNode::kCommonRequirement: {
            const char* const format =
                messageText(node.requirementTextId == SkillNode::kClassRequirement ? kNamedRequirement
                                                                                   : kCommonNamedRequirement);
            const char* const name = skillName(node.requiredGroup);
            const HeldMoney money(node.requiredMoney);
            formatText(result, format,
                       {node.requiredLevel, name, node.requiredGroupLevel, node.requiredPoints,
                        money.get()});
            break;
        }
        default:
            break;
    }
    if (outWidth != nullptr) *outWidth = length(result);
    return result;
}

const char* SkillTooltips::skillLevelTooltip(int group, int levelIndex) {
    static char result[kBytes];
    result[0] = '\0';
    if (!SkillNode::isClassSkillGroup(group) || levelIndex < 0 ||
        levelIndex >= SkillNodeTables::kCrossLevels) {
        return result;
    }
    const SkillNodeTables::Effect e = SkillNodeTables::crossClassEffect(group, levelIndex);
    char effect[kBytes];
    formatEffect(effect, e.textId, e.valueA, e.valueB, levelIndex);
    char requirement[kBytes];
    // The numbers are fixed here by level index, not read from a table. Index 0 fills text 1061
    // with 68 and 1 and names no skill; index 1 gives 78, 1 and 2, and index 2 gives 90, 2 and 3.
    // A further level would fall into the last branch, so it needs a case of its own.
    if (levelIndex == 0) {
        const char* const format = messageText(kCrossFirstRequirement);
        formatText(requirement, format, {68, 1});
    } else {
        const char* const format = messageText(kCrossRequirement);
        const char* const name = skillName(group);
        if (levelIndex == 1) {
            formatText(requirement, format, {78, name, 1, 2});
        } else {
            formatText(requirement, format, {90, name, 2, 3});
        }
    }
    formatText(result, "%s%s", {effect, requirement});
    return result;
}

void SkillTooltips::drawTooltipBox(Renderer* renderer, const char* text, std::int32_t centreX,
                                   std::int32_t bottomY) {
    if (renderer == nullptr || text == nullptr) return;
    char lines[kMaxLines][kTextLineBytes];
    const int count = splitLines(text, lines, kMaxLines);
    if (count == 0) return;
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        const int n = length(lines[i]);
        if (n > longest) longest = n;
    }
    // With 3 lines, the longest of 30 characters, the box is 200 by 63. A centreX of 60 puts left
    // at -40, so it becomes 0; a centreX of 750 gives 650, which is moved back to 600.
    const std::int32_t width = longest * 6 + 20;
    const std::int32_t height = count * 15 + 18;
    std::int32_t left = centreX - width / 2;
    if (left < 0) left = 0;
    if (left + width > Renderer::kScreenWidth) left = Renderer::kScreenWidth - width;
    const std::int32_t top = bottomY - height;
    const platform::Rect box{0, 0, width, height};
    renderer->addBox(left, top, &box, 0x000000, 144);
    for (int i = 0; i < count; ++i) {
        const platform::ColorRef colour = i == count - 1 ? 0x1EFF : 0xE1FF;
        // Centred on the box rather than on centreX, since the box may have been moved at a screen
        // edge. Three lines sit 10, 25 and 40 below the top.
        renderer->addOutlinedText(left + width / 2, top + 10 + 15 * i, lines[i], 12, colour, 0x000000, 6);
    }
}

}  // namespace tolvaren
