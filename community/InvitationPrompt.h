// The prompt that answers an invitation.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "community/NamePromptWindow.h"

namespace tolvaren {

class InvitationPrompt final : public NamePromptWindow {
public:
    static constexpr std::uint32_t kWindowId = windowid::kInvitationPrompt;

    using NamePromptWindow::NamePromptWindow;

    std::uint32_t windowId() const override { return kWindowId; }

private:
    // Private, yet reached through the base class: NamePromptWindow::drawFrame, which is final,
    // makes this virtual call in the frame the player answers.
    void sendAnswer(bool accepted) override;
};

}  // namespace tolvaren
