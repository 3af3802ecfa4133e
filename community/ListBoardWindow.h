// The list board: the rows of a host list, page by page.
#pragma once

#include <cstdint>

#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class ListBoardWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kListBoardWindow;

    ListBoardWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ListBoardWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

private:
    WindowManager* windowManager_ = nullptr;
};

}  // namespace tolvaren
