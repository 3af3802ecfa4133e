// The prompt that answers an invitation.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class InvitationPrompt final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kInvitationPrompt;

    InvitationPrompt(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~InvitationPrompt() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Names of up to 15 bytes and their terminator; a longer one is cut on a character boundary.
    static constexpr int kNameBytes = 16;

    // Keeps the requester's name, cut to 16 bytes; null changes nothing and gives null. Otherwise
    // the position just behind the terminator of name.
    const char* setRequesterName(const char* name);
    const char* requesterName() const { return name_; }

private:
    WindowManager* windowManager_ = nullptr;
    Button refuseButton_;
    Button acceptButton_;
    char name_[kNameBytes] = "No Name";
};

}  // namespace tolvaren
