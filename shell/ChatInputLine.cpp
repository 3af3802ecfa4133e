/*
 * Defines a chat entry that holds no state and draws nothing.
 */
#include "shell/ChatInputLine.h"

namespace tolvaren {

ChatInputLine::ChatInputLine() = default;
ChatInputLine::~ChatInputLine() = default;

void ChatInputLine::drawChatInput([[maybe_unused]] Renderer* renderer) {}

}  // namespace tolvaren
