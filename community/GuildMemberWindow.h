// The guild member's window: the bound guild's names, members and notice, read only.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class GuildMemberWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGuildMemberWindow;
    static constexpr std::int32_t kListRows = 11;
    // A notice line is drawn once it holds this many bytes (one more when it ends in a
    // two-byte character).
    static constexpr int kNoticeLineBytes = 24;
    static constexpr std::int32_t kNoticeLineStep = 14;
    // The guild role byte of a member, who sees the emblem.
    static constexpr std::uint8_t kMemberRole = 2;

    GuildMemberWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                      std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuildMemberWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void drawGuildMemberList(Renderer* renderer);
    void drawGuildNotice(Renderer* renderer);

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    std::int32_t memberListShown() const { return memberListShown_; }
    std::int32_t noticeShown() const { return noticeShown_; }
    const ScrollGrid& memberList() const { return memberList_; }
    const Button& memberListTab() const { return memberListTab_; }
    const Button& noticeTab() const { return noticeTab_; }
    const Button& closeButton() const { return closeButton_; }

    // Shared with the guild leader's window.
    // The guild's two names centred at (x+146, y+64) and (x+145, y+89), and the line of the
    // guild's flag 0x10 under them.
    static void drawGuildNames(Renderer* renderer, std::int32_t x, std::int32_t y);
    // The bound guild's notice cut into lines from (x, y) down, outlined and left-aligned.
    static void drawNoticeLines(Renderer* renderer, std::int32_t x, std::int32_t y);
    // A page tab: a click plays the click sound, toggles shown and clears other; while shown
    // is set the tab's cell of the tab sheet is drawn over it.
    static void trackPageTab(Renderer* renderer, Button& tab, std::int32_t& shown,
                             std::int32_t& other, const platform::Rect& cell);
    // The Close button's cell, held or at rest (held stops owner's drag); the tracking result.
    static std::int32_t trackCloseButton(Renderer* renderer, WindowBase& owner, Button& close);
    // The member list of the bound guild: rows - 1 names from entry first + 1, the bar at
    // barX from barTop to barBottom, the arrows on while inFront; a used bar stops owner's drag.
    static void drawMemberRows(Renderer* renderer, WindowBase& owner, ScrollGrid& grid,
                               std::int32_t rows, std::int32_t barX, std::int32_t barTop,
                               std::int32_t barBottom, std::int32_t originX,
                               std::int32_t originY);

private:
    WindowManager* windowManager_ = nullptr;
    ScrollGrid memberList_;
    Button memberListTab_;
    Button noticeTab_;
    std::int32_t memberListShown_ = 0;
    std::int32_t noticeShown_ = 1;
    Button closeButton_;
};

}  // namespace tolvaren
