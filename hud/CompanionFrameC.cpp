/*
 * Draws a companion's health gauge with a short flash after a loss of health, its row of effect
 * icons and three working buttons with hover hints. drawFrame reads the health once, passes it
 * through stepDamageFlash and lets the resulting counter choose the gauge art. The buttons are
 * tracked after the gauge and icons are drawn: two toggle other windows through the window
 * manager, and the third switches a state held by the host. The flash state is shared by all
 * instances, while the last value and the empty height belong to the frame object.
 */
#include "hud/CompanionFrameC.h"

#include "hud/CompanionGauge.h"
#include "hud/EffectIconBar.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CompanionRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::Rect;

constexpr int kButtonSheetSlot = 103;
constexpr int kGaugeSheetSlot = 119;
constexpr Rect kSwitchOnCell{27, 51, 48, 72};
constexpr Rect kStatusPressedCell{52, 51, 73, 72};
constexpr Rect kTrainingPressedCell{27, 76, 48, 97};
constexpr std::int32_t kGaugeWidth = 74;
constexpr std::int32_t kGaugeHeight = 50;
constexpr std::uint32_t kShadeAlpha = 144;
constexpr std::uint32_t kFlashStepMs = 100;
constexpr std::int32_t kFlashSteps = 3;

constexpr unsigned kStatusText = 1010;
constexpr unsigned kTrainingText = 1011;
constexpr unsigned kSwitchOnText = 888;
constexpr unsigned kSwitchOffText = 1033;

}  // namespace

CompanionFrameC::CompanionFrameC(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CompanionFrameC::~CompanionFrameC() = default;

CompanionFrameC::DamageFlash& CompanionFrameC::damageFlash() {
    // A function static keeps the flash between frames. Two frame objects would share it and
    // disturb each other's previousValue.
    static DamageFlash flash;
    return flash;
}

// Runs the old flash down before looking for a new loss. For values 90, 90, 70 the first call only
// records 90, the second changes nothing and the third sets the counter to 3. The counter then
// drops by one whenever more than 100 ms have passed since stepTick, so the flash lasts a little
// over 300 ms.
void CompanionFrameC::stepDamageFlash(DamageFlash& flash, std::int16_t value, std::uint32_t now) {
    // The unsigned difference stays right when the tick count wraps round to 0.
    if (flash.counter != 0 && now - flash.stepTick > kFlashStepMs) {
        --flash.counter;
        flash.stepTick = now;
    }
    // A further loss during a flash restarts it at full length. A gain or an equal value leaves
    // the counter alone.
    if (flash.recorded != 0 && value < flash.previousValue) {
        flash.counter = kFlashSteps;
        flash.stepTick = now;
    }
    flash.recorded = 1;
    flash.previousValue = value;
}

std::int32_t CompanionFrameC::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) {
        // The icon row has its own position, so it must be moved away when the frame is not drawn.
        if (effectIconBar_ != nullptr) {
            effectIconBar_->setRowPosition(EffectIconBar::kRowC, EffectIconBar::kHiddenPosition,
                                           EffectIconBar::kHiddenPosition);
        }
        return 0;
    }
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    gaugeButton_.setRect(x_ + 3, y_ + 3, kGaugeWidth, kGaugeHeight);
    statusButton_.setRect(x_ + 4, y_ + 57, 21, 21);
    trainingButton_.setRect(x_ + 29, y_ + 57, 21, 21);
    switchButton_.setRect(x_ + 54, y_ + 57, 21, 21);
    for (Button* b : {&gaugeButton_, &statusButton_, &trainingButton_, &switchButton_}) {
        b->enabled = front;
    }
    DisplaySurface* sheet = renderer != nullptr ? renderer->imageSlot(kButtonSheetSlot) : nullptr;
    // Read once, before the buttons are tracked. The lit cell, the choice between on and off and
    // the hint all use this value, so on the frame of a click they still show the state before it.
    const std::int32_t state = hostcall::hostCompanionCSwitchState();
    if (state != 0 && renderer != nullptr) {
        renderer->addSprite(switchButton_.x, switchButton_.y, sheet, &kSwitchOnCell);
    }

    const CompanionRecord companion(hostBindings().companionC);
    lastValue_ = companion.hp();
    const std::int16_t maximum = companion.maxHp();
    // With a maximum of 0 the division is skipped and emptyHeight_ keeps its earlier value.
    // Otherwise 30 of 120 gives 50 - 12.5 = 37.5, which is cut to 37 whole pixels for drawing.
    if (maximum != 0) {
        emptyHeight_ = 50.0f - static_cast<float>(lastValue_) / static_cast<float>(maximum) * 50.0f;
    }
    DamageFlash& flash = damageFlash();
    stepDamageFlash(flash, lastValue_, platform::tickCount());
    if (renderer != nullptr) {
        const Rect shade{0, 0, kGaugeWidth, kGaugeHeight};
        renderer->addBox(x_ + 3, y_ + 3, &shade, 0x000000, kShadeAlpha);
        DisplaySurface* gauge = renderer->imageSlot(kGaugeSheetSlot);
        const auto empty = static_cast<std::int32_t>(emptyHeight_);
        // The flash art lies below the normal art on the same sheet, so a running flash only moves
        // the source rectangles down.
        const std::int32_t top = flash.counter != 0 ? 51 : 0;
        const Rect full{0, top, kGaugeWidth, flash.counter != 0 ? 100 : kGaugeHeight};
        const Rect emptyPart{kGaugeWidth, top, 2 * kGaugeWidth,
                             (flash.counter != 0 ? 50 : 0) + empty};
        // The full gauge is drawn whole and the empty art then covers its top part, so these two
        // calls must keep their order.
        renderer->addSprite(x_ + 3, y_ + 3, gauge, &full);
        renderer->addSprite(x_ + 3, y_ + 3, gauge, &emptyPart);
    }
    drawCompanionGaugeValue(renderer, x_, y_, lastValue_);

    if (effectIconBar_ != nullptr) {
        effectIconBar_->setRowPosition(EffectIconBar::kRowC, x_, y_);
        effectIconBar_->drawEffectIcons(renderer);
    }

    const InputState& in = inputState();
    const std::int32_t status = trackButton(statusButton_, in.mouseX, in.mouseY, in.leftDown);
    if (status == Button::kClicked) {
        // The sound does not depend on the window manager; without one the click is heard but
        // toggles nothing.
        playClickSound();
        if (windowManager_ != nullptr) {
            windowManager_->clearFrontRequests();
            windowManager_->toggleWindow(windowid::kCompanionStatusWindow);
        }
    }
    // A click counts as hovering too, so the hint does not vanish for the frame in which the
    // button is released.
    if (status == Button::kHover || status == Button::kClicked) {
        const std::int32_t bx = statusButton_.x;
        const std::int32_t ty = statusButton_.y - 8;
        // Near the screen's left edge the hint starts at the button instead of centring on it.
        if (bx < 7) {
            drawCompanionHint(renderer, bx - 6, ty, kStatusText, platform::kTaLeft);
        } else if (bx < 37) {
            // A button at 20 gets left-aligned text from 11, while one at 40 gets text centred on
            // 50, close to the middle of its 21 pixels.
            drawCompanionHint(renderer, bx - 9, ty, kStatusText, platform::kTaLeft);
        } else {
            drawCompanionHint(renderer, bx + 10, ty, kStatusText, platform::kTaCenter);
        }
    }
    if (status == Button::kPressed) {
        // Clearing the drag state keeps a press on the button from also moving the frame.
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(statusButton_.x, statusButton_.y, sheet, &kStatusPressedCell);
        }
    }

    const std::int32_t training = trackButton(trainingButton_, in.mouseX, in.mouseY, in.leftDown);
    if (training == Button::kClicked) {
        playClickSound();
        if (windowManager_ != nullptr) {
            windowManager_->clearFrontRequests();
            windowManager_->toggleWindow(windowid::kCompanionTrainingWindow);
        }
    }
    if (training == Button::kHover || training == Button::kClicked) {
        drawCompanionHint(renderer, trainingButton_.x + 10, trainingButton_.y - 8, kTrainingText,
                          platform::kTaCenter);
    }
    if (training == Button::kPressed) {
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(trainingButton_.x, trainingButton_.y, sheet, &kTrainingPressedCell);
        }
    }

    const std::int32_t toggle = trackButton(switchButton_, in.mouseX, in.mouseY, in.leftDown);
    if (toggle == Button::kClicked) {
        if (state != 0) {
            hostcall::hostCompanionCSwitchOff();
        } else {
            hostcall::hostCompanionCSwitchOn();
        }
        playClickSound();
    }
    if (toggle == Button::kHover || toggle == Button::kClicked) {
        drawCompanionHint(renderer, switchButton_.x + 10, switchButton_.y - 8,
                          state != 0 ? kSwitchOnText : kSwitchOffText, platform::kTaCenter);
    }
    if (toggle == Button::kPressed) setDragging(0);
    return 1;
}

}  // namespace tolvaren
