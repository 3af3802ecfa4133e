// The frame of companion A at the left edge.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class EffectIconBar;
class Renderer;
class WindowManager;

// Besides showing the companion, this window is the source of the player's distance to it:
// CompanionEquipWindow looks it up by window id and reads distance() to decide when to close.
class CompanionFrameA final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompanionFrameA;

    CompanionFrameA(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionFrameA() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    void setEffectIconBar(EffectIconBar* effectIconBar) { effectIconBar_ = effectIconBar; }
    EffectIconBar* effectIconBar() const { return effectIconBar_; }

    // Planar distance between the player and companion A, as of this frame's drawing.
    float distance() const { return distance_; }
    // The equipment button works only below this value. It equals
    // CompanionEquipWindow::kCloseDistance; a larger value here would let the window open and then
    // close again at once.
    static constexpr float kEquipRange = 1800.0f;
    const Button& equipmentButton() const { return equipmentButton_; }
    const Button& switchButton() const { return switchButton_; }
    const Button& portraitButton() const { return portraitButton_; }

private:
    WindowManager* windowManager_ = nullptr;
    // Updated only while the frame is drawn; a hidden frame keeps the last value, and 0 stands
    // until the first drawing.
    float distance_ = 0.0f;
    Button equipmentButton_;
    Button switchButton_;
    Button portraitButton_;
    // Not owned, and may be null, in which case no effect icons are placed or drawn.
    EffectIconBar* effectIconBar_ = nullptr;
};

}  // namespace tolvaren
