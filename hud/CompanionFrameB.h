// The frame of companion B at the left edge.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class CompanionFrameB final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompanionFrameB;

    CompanionFrameB(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionFrameB() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    // The pointer is only stored. The defaulted destructor does not delete it, so the manager must
    // outlive its use here.
    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // Companion B's page of the character window.
    void openCharacterPageB();
    const Button& characterPageButton() const { return characterPageButton_; }
    const Button& switchButton() const { return switchButton_; }
    const Button& portraitButton() const { return portraitButton_; }

private:
    // Null until setWindowManager is called; openCharacterPageB then returns without doing
    // anything.
    WindowManager* windowManager_ = nullptr;
    // drawFrame rewrites the rectangles and enabled flags of all three buttons whenever the
    // background is drawn, so values set from elsewhere would not last.
    Button characterPageButton_;
    Button switchButton_;
    Button portraitButton_;
};

}  // namespace tolvaren
