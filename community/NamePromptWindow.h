// The yes/no prompt that names a requester: the invitation prompt and the party request prompt,
// which differ only in where the answer goes.
#pragma once

#include <cstdint>

#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class NamePromptWindow : public WindowBase {
public:
    NamePromptWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                     std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~NamePromptWindow() override;

    std::int32_t drawFrame(Renderer* renderer) final;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Names of up to 15 bytes and their terminator; a longer one is cut on a character boundary.
    static constexpr int kNameBytes = 16;

    // Keeps the requester's name, cut to 16 bytes; null changes nothing and gives null. Otherwise
    // the position just behind the terminator of name.
    const char* setRequesterName(const char* name);
    const char* requesterName() const { return name_; }

private:
    // Tells the host the player's answer, before the prompt closes.
    virtual void sendAnswer(bool accepted) = 0;

    WindowManager* windowManager_ = nullptr;
    Button refuseButton_;
    Button acceptButton_;
    char name_[kNameBytes] = "No Name";
};

}  // namespace tolvaren
