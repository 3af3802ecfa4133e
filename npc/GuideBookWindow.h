// The guide book: its pages and entries.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class GuideBookWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kGuideBookWindow;

    GuideBookWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~GuideBookWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Loads a page (1..100, or the nearest lower page with entries) or, with page 0, entry
    // number entry; 0 when there is nothing to load. Does not open the window.
    std::int32_t loadGuide(std::int32_t entry, std::int32_t page);

private:
    WindowManager* windowManager_ = nullptr;
};

}  // namespace tolvaren
