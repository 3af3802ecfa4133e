// The guild leader's window: members, notice and rate.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/ScrollGrid.h"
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
    static constexpr int kRateInputFlag = 1;
    static constexpr int kNoticeInputFlag = 2;
    static constexpr std::int32_t kListRows = 8;
    static constexpr std::int32_t kHighestRate = 100;
    // The notice line shows the text up to the caret; this many characters stay in view
    // before it scrolls.
    static constexpr std::int32_t kNoticeLineColumns = 20;
    static constexpr std::int32_t kNoticeScrollPixels = 114;

    GuildLeaderWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuildLeaderWindow() override;

    // Closing drops a half-typed composition of the notice field first.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void onClosed() override;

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

    void drawGuildMemberList(Renderer* renderer);
    void drawGuildNotice(Renderer* renderer);
    void drawGuildFunds(Renderer* renderer);
    void editGuildRate(Renderer* renderer);
    void editGuildNotice(Renderer* renderer);

    std::int32_t memberListShown() const { return memberListShown_; }
    std::int32_t noticeShown() const { return noticeShown_; }
    std::int32_t chatInputHeld() const { return chatInputHeld_; }
    std::int32_t imeActive() const { return imeActive_; }
    const ScrollGrid& memberList() const { return memberList_; }
    const Button& memberListTab() const { return memberListTab_; }
    const Button& noticeTab() const { return noticeTab_; }
    const Button& rateButton() const { return rateButton_; }
    const Button& noticeButton() const { return noticeButton_; }
    const Button& closeButton() const { return closeButton_; }

    // Module-wide: there is one window, and its fields' procedures reach this without it.
    static bool rateEditing();
    static bool noticeEditing();
    static std::int32_t editedRate();
    // The rule of every rate the leader enters: above 100 or below 0 gives 100.
    static std::int32_t correctedRate(std::int64_t value);
    // The funds with a comma between each group of three digits from the right.
    static const char* formatFunds(std::int32_t funds, char (&out)[16]);

private:
    void trackRateButton(Renderer* renderer);
    void trackNoticeButton(Renderer* renderer);
    void holdChatInput(Renderer* renderer);

    WindowManager* windowManager_ = nullptr;
    ScrollGrid memberList_;
    Button memberListTab_;
    Button noticeTab_;
    Button rateButton_;
    Button noticeButton_;
    std::int32_t memberListShown_ = 0;
    std::int32_t noticeShown_ = 1;
    std::int32_t chatInputHeld_ = 0;
    ChatInputLine* chatInput_ = nullptr;
    HiddenTextField noticeField_;
    HiddenTextField rateField_;
    std::int32_t noticeCaret_ = 0;
    std::int32_t noticeCaretX_ = 0;
    char noticeCopy_[260] = {};
    char noticeShownPart_[42] = {};
    std::int32_t noticeLength_ = 0;
    std::int32_t noticeFirstShown_ = 0;
    Button closeButton_;
    std::int32_t imeActive_ = 0;
};

}  // namespace tolvaren
