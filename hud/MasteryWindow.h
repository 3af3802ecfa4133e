// The mastery window: the character's mastery groups and grades.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatNameList;
class DisplaySurface;
class Renderer;
class WindowManager;

class MasteryWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kMasteryWindow;

    MasteryWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                  std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~MasteryWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatNameList(ChatNameList* chatNameList) { chatNameList_ = chatNameList; }
    ChatNameList* chatNameList() const { return chatNameList_; }

private:
    WindowManager* windowManager_ = nullptr;
    ChatNameList* chatNameList_ = nullptr;
};

}  // namespace tolvaren
