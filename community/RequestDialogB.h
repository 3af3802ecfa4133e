// Request dialog B: a request the player accepts or refuses.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class RequestDialogB final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kRequestDialogB;

    RequestDialogB(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                   std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~RequestDialogB() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Names of up to 15 bytes and their terminator; a longer one is cut on a character boundary.
    static constexpr int kNameBytes = 16;

    // Keeps kind and the name (when not null, cut to 16 bytes) and opens the dialog.
    void showRequestB(std::int32_t kind, const char* name);
    std::int32_t kind() const { return kind_; }
    const char* requestName() const { return name_; }

private:
    void keepRequest(std::int32_t kind, const char* name);

    WindowManager* windowManager_ = nullptr;
    Button secondButton_;
    Button firstButton_;
    Button okButton_;
    char name_[kNameBytes] = "No Name";
    std::int32_t kind_ = 0;
};

}  // namespace tolvaren
