// The help command window: the chat commands and their explanations as a tree; clicking a row
// that mentions a command word puts the word into the chat line.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/TreeListControl.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class Renderer;
class WindowManager;

class HelpCommandWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kHelpCommandWindow;
    static constexpr int kSections = 4;

    // Builds the help tree from the message texts.
    HelpCommandWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~HelpCommandWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    // Opening closes every section first.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    TreeListControl& tree() { return tree_; }
    const Button& closeButton() const { return closeButton_; }
    // The last command word the row's text mentions; null when it mentions none.
    static const char* commandWordIn(const char* rowText);

private:
    void buildTree();

    TreeListControl tree_;
    Button closeButton_;
    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
};

}  // namespace tolvaren
