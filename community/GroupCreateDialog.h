// The group creation dialog: its title and three number fields.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class Renderer;
class WindowManager;

class GroupCreateDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGroupCreateDialog;

    GroupCreateDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GroupCreateDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

private:
    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
};

}  // namespace tolvaren
