// The exit confirmation dialog and the notices drawn at the bottom of the screen.
#pragma once

#include <cstdint>

#include "bridge/PingPong.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatNameList;
class DisplaySurface;
class Renderer;
class WindowManager;

// The item notice of the bottom line.
constexpr int kItemNoticeBytes = 256;
extern char itemNoticeText[kItemNoticeBytes];

class ExitConfirmDialog final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kExitConfirmDialog;
    static constexpr std::int32_t kNoticeX = 400;
    static constexpr std::int32_t kNoticeY = 474;

    ExitConfirmDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ExitConfirmDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void setShown(std::int32_t state, std::int32_t immediate) override;
    // In front, an Enter alone confirms while the Enter-alone latch is open.
    bool takesEnter() const override;

    // set 1 stores a notice, 0 draws it. Layer 0: the countdown (a: text choice, b: seconds);
    // any other layer: the item notice (a: 70 or 71, b: item id, layer: the count).
    void drawBottomNotice(Renderer* renderer, std::int32_t set, std::int32_t a, std::int32_t b,
                          std::int32_t layer);

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setChatNameList(ChatNameList* chatNameList) { nameList_ = chatNameList; }
    ChatNameList* chatNameList() const { return nameList_; }

    std::uint32_t noticeTime() const { return noticeTime_; }
    std::uint32_t countdown() const { return countdown_; }
    std::uint32_t countdownText() const { return countdownText_; }
    std::int32_t countdownSet() const { return countdownSet_; }

private:
    // Saves the settings and tells the host to leave.
    void confirmExit();

    WindowManager* windowManager_ = nullptr;
    ChatNameList* nameList_ = nullptr;
    Button yesButton_;
    Button noButton_;
    std::uint32_t noticeTime_ = 0;
    std::uint32_t countdown_ = 0;
    PingPong starPosition_{};
    std::uint32_t countdownText_ = 0;
    std::int32_t countdownSet_ = 0;
};

}  // namespace tolvaren
