// The one-line chat entry at the bottom of the screen.
#pragma once

#include <cstdint>

namespace tolvaren {

class Renderer;

class ChatInputLine {
public:
    ChatInputLine();
    ~ChatInputLine();
    ChatInputLine(const ChatInputLine&) = delete;
    ChatInputLine& operator=(const ChatInputLine&) = delete;

    // Drawn by whichever main bar is open.
    void drawChatInput(Renderer* renderer);
};

}  // namespace tolvaren
