// The one-line chat entry at the bottom of the screen: a hidden text field of the chat input
// family whose text the module draws itself. Enter turns the line into a chat command or a
// filtered, channel-prefixed chat message for the host; the last 20 lines are kept for the
// arrow keys.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "platform/UserWindows.h"
#include "toolkit/HiddenTextField.h"

namespace tolvaren {

namespace platform {
class Font;
}

class Renderer;
class WindowManager;

class ChatInputLine {
public:
    static constexpr int kTextBytes = 260;
    static constexpr int kHistoryLimit = 20;
    static constexpr std::int32_t kControlX = 256;
    static constexpr std::int32_t kControlY = 10000;
    static constexpr std::int32_t kControlWidth = 400;
    static constexpr std::int32_t kControlHeight = 24;
    static constexpr std::int32_t kTextX = 229;
    static constexpr std::int32_t kTextY = 579;
    static constexpr std::int32_t kVisibleColumns = 60;
    // Names of the name list commands and the guild commands that take a name.
    static constexpr std::size_t kMaxCommandName = 12;
    static constexpr int kEmblemSide = 20;
    static constexpr int kEmblemBytes = kEmblemSide * kEmblemSide;

    ChatInputLine();
    ~ChatInputLine();
    ChatInputLine(const ChatInputLine&) = delete;
    ChatInputLine& operator=(const ChatInputLine&) = delete;

    // The edit control, child of parent, limited to limit characters; also reads the chat
    // word list. False when the control cannot be created (the line then stays empty).
    bool createChatInput(platform::WindowHandle parent, platform::Font* font,
                         std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    // Safe to call again and before any creation.
    void destroyChatInput();
    void resetChatInput(std::int32_t mode);
    // Message text 332 with the name, caret at its end; nothing for an empty name.
    void putNameInChatInput(const char* name);
    // Caret after character 50, or at the end of a shorter text.
    void setChatInputText(const char* text);

    // Drawn by whichever main bar is open.
    void drawChatInput(Renderer* renderer);

    // The control's window procedure: the history keys, then the chat input family's rules.
    static platform::LResult chatEditProc(platform::WindowHandle window, std::uint32_t message,
                                          platform::WParam wParam, platform::LParam lParam);

    // A 20 x 20 8-bit bitmap of the game folder handed to the host as 400 palette indices, top
    // row first; 1 on success, 0 when the file is missing, not such a bitmap, or short.
    static std::int32_t loadEmblemBmp(const char* path);

    // The window manager, handed over at creation.
    void setWindowManager(WindowManager* manager) { windowManager_ = manager; }
    WindowManager* windowManager() const { return windowManager_; }

    platform::WindowHandle editWindow() const { return field_.handle(); }
    const HiddenTextField& field() const { return field_; }
    std::int32_t mode() const { return mode_; }
    const char* formatted() const { return formatted_; }

    // The entered lines, newest first (index 0), and how far the arrow keys stepped back.
    static int historySize();
    static const char* historyEntry(int index);
    static std::int32_t historyCursor();

private:
    // A window open that answers Enter itself.
    bool enterTakenElsewhere() const;
    // The chat input family's character hook: Enter.
    static bool onCharacter(platform::WindowHandle field, std::uint32_t character);
    static void enterLine(platform::WindowHandle field);

    HiddenTextField field_;
    WindowManager* windowManager_ = nullptr;
    std::int32_t charWidth_ = 0;
    std::int32_t charHeight_ = 0;
    char formatted_[kTextBytes] = {};
    std::int32_t mode_ = 1;
    platform::Font* font_ = nullptr;
    char shownText_[kTextBytes] = {};
    std::uint8_t cycleIndex_ = 0;
    std::uint32_t cycleTime_ = 0;
    bool cancelComposition_ = false;
};

}  // namespace tolvaren
