// The NPC dialogue window: the pages an NPC offers.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class DisplaySurface;
class Renderer;
class WindowManager;

class NpcDialogWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kNpcDialogWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 5;

    NpcDialogWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~NpcDialogWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The name field, a child of parent; false when it could not be made.
    bool createNameEdit(platform::WindowHandle parent, platform::Font* font, std::int32_t charWidth,
                        std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& nameField() const { return nameField_; }

    // The page shown (0xffed0001 and up).
    std::uint32_t dialogKind() const { return dialogKind_; }
    // Empties the name field and the name buffers; 0.
    std::int32_t clearNameEdit();

private:
    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField nameField_;
    std::uint32_t dialogKind_ = 0;
};

}  // namespace tolvaren
