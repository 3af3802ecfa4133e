// The frame of companion C at the left edge.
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

class CompanionFrameC final : public WindowBase {
public:
    // The same id is returned by windowId(), so code can name this window without having an
    // object.
    static constexpr std::uint32_t kWindowId = windowid::kCompanionFrameC;

    CompanionFrameC(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                    std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompanionFrameC() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }
    // Null is accepted: drawFrame checks the pointer before each use and simply draws no effect
    // icons. The bar is not owned and is not deleted here.
    void setEffectIconBar(EffectIconBar* effectIconBar) { effectIconBar_ = effectIconBar; }
    EffectIconBar* effectIconBar() const { return effectIconBar_; }

    const Button& switchButton() const { return switchButton_; }
    const Button& trainingButton() const { return trainingButton_; }
    const Button& statusButton() const { return statusButton_; }
    float emptyHeight() const { return emptyHeight_; }
    // The health read on the last drawn frame; it does not change while the background is not
    // drawn.
    std::int16_t lastValue() const { return lastValue_; }

    // The damage flash, one for the module (there is one frame C).
    struct DamageFlash {
        // 0 until the first step, which keeps the initial previousValue of 0 from being compared
        // with a real value.
        std::int32_t recorded = 0;
        std::int16_t previousValue = 0;
        // Steps left, from 3 down to 0; anything but 0 selects the flash art.
        std::int32_t counter = 0;
        // Time of the last start or countdown step, in milliseconds.
        std::uint32_t stepTick = 0;
    };
    static DamageFlash& damageFlash();
    // One frame of the flash for the current value at time now.
    static void stepDamageFlash(DamageFlash& flash, std::int16_t value, std::uint32_t now);

private:
    WindowManager* windowManager_ = nullptr;
    Button switchButton_;
    Button trainingButton_;
    Button statusButton_;
    Button gaugeButton_;
    // Height of the empty part in pixels of 50, kept with its fraction.
    float emptyHeight_ = 0.0f;
    std::int16_t lastValue_ = 0;
    EffectIconBar* effectIconBar_ = nullptr;
};

}  // namespace tolvaren
