// The main menu bar along the bottom of the screen: quick slots, gauges and the menu buttons.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class ChatLog;
class ChatNameList;
class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class MainMenuBar final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kMainMenuBar;

    MainMenuBar(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~MainMenuBar() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setInventoryModel(InventoryModel* inventoryModel) { inventoryModel_ = inventoryModel; }
    InventoryModel* inventoryModel() const { return inventoryModel_; }
    void setChatNameList(ChatNameList* chatNameList) { chatNameList_ = chatNameList; }
    ChatNameList* chatNameList() const { return chatNameList_; }
    void setChatLog(ChatLog* chatLog) { chatLog_ = chatLog; }
    ChatLog* chatLog() const { return chatLog_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

private:
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventoryModel_ = nullptr;
    ChatNameList* chatNameList_ = nullptr;
    ChatLog* chatLog_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
};

}  // namespace tolvaren
