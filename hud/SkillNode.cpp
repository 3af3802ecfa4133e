#include "hud/SkillNode.h"

namespace tolvaren {

SkillNode::~SkillNode() = default;

}  // namespace tolvaren
