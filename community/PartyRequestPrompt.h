// The prompt that answers a party request.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "community/NamePromptWindow.h"

namespace tolvaren {

// Only the window id and the answer are defined here; NamePromptWindow supplies the rest, with its
// constructors inherited, and sendAnswer carries this prompt's reply.
class PartyRequestPrompt final : public NamePromptWindow {
public:
    static constexpr std::uint32_t kWindowId = windowid::kPartyRequestPrompt;

    using NamePromptWindow::NamePromptWindow;

    std::uint32_t windowId() const override { return kWindowId; }

private:
    void sendAnswer(bool accepted) override;
};

}  // namespace tolvaren
