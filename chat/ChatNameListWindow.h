// The chat name list window: the names the player whispers to; a click puts one into the chat
// input line.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class ChatNameList;
class DisplaySurface;
class Renderer;
class WindowManager;

// Holds one button per visible row and reaches the name list, chat input and window manager
// through pointers handed in after construction.
class ChatNameListWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kChatNameListWindow;
    // Equal to ChatNameList::kMaxNames, so a full list fits; names past the tenth would not be
    // shown.
    static constexpr int kNameRows = 10;

    ChatNameListWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                       std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ChatNameListWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatNameList(ChatNameList* chatNameList) { chatNameList_ = chatNameList; }
    ChatNameList* chatNameList() const { return chatNameList_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // A row outside 0 to 9 yields row 0's button instead of reading past the array: nameButton(10)
    // is the same as nameButton(0).
    const Button& nameButton(int row) const { return nameButtons_[row >= 0 && row < kNameRows ? row : 0]; }
    const Button& closeButton() const { return closeButton_; }

private:
    void drawNameRows(Renderer* renderer);
    void drawCloseButton(Renderer* renderer);

    // These three pointers are not owned, so their targets must outlive their use here. Null is
    // allowed and turns off just the part that needs it.
    WindowManager* windowManager_ = nullptr;
    ChatNameList* chatNameList_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    Button nameButtons_[kNameRows];
    Button closeButton_;
};

}  // namespace tolvaren
