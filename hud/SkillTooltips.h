// The texts of the skill nodes: the tooltip of a node, the requirement text of the skill point
// rows and the tooltip of a cross-class level, and the box they are shown in.
#pragma once

#include <cstdint>

#include "hud/SkillNode.h"

namespace tolvaren {

class Renderer;

class SkillTooltips {
public:
    static constexpr int kBufferBytes = 512;

    // Each returns its own buffer, valid until its next call. A missing message text gives an
    // empty line. outWidth may be null.
    static const char* skillNodeTooltip(const SkillNode& node, int* outWidth);
    static const char* skillNodeRequirementText(const SkillNode& node, int* outWidth);
    static const char* skillLevelTooltip(int group, int levelIndex);

    // The text's lines in a shaded box (longest line x 6 + 20 wide, lines x 15 + 18 high),
    // centred on centreX and kept on the 800-pixel screen, its bottom at bottomY; the last line
    // in 0x1EFF and the others in 0xE1FF.
    static void drawTooltipBox(Renderer* renderer, const char* text, std::int32_t centreX,
                               std::int32_t bottomY);
};

}  // namespace tolvaren
