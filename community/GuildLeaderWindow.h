// The guild leader's window: members, notice and rate.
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

class GuildLeaderWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGuildLeaderWindow;
    // The input-capture flags its text fields set while they have the keyboard.
    static constexpr int kFirstInputFlag = 1;
    static constexpr int kInputFlagCount = 2;

    GuildLeaderWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuildLeaderWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }

    // The notice field (noticeLimit characters) and the rate field (3 characters), children of
    // parent; false when one could not be made.
    bool createGuildEdits(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight,
                          std::int32_t noticeLimit);
    const HiddenTextField& noticeField() const { return noticeField_; }
    const HiddenTextField& rateField() const { return rateField_; }

    // Empties the notice field with its caret at 0, and the window's copy of the notice line.
    void clearGuildNoticeEdit();
    // The notice line as the window last copied and showed it.
    const char* noticeCopy() const { return noticeCopy_; }
    const char* noticeShownPart() const { return noticeShownPart_; }
    std::int32_t noticeCaret() const { return noticeCaret_; }
    std::int32_t noticeCaretX() const { return noticeCaretX_; }

private:
    WindowManager* windowManager_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField noticeField_;
    HiddenTextField rateField_;
    std::int32_t noticeCaret_ = 0;
    std::int32_t noticeCaretX_ = 0;
    char noticeCopy_[260] = {};
    char noticeShownPart_[42] = {};
};

}  // namespace tolvaren
