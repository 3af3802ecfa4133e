/*
 * Draws companion A's gauge, effect icons and three buttons, and measures how far the player is
 * from the companion. The distance is computed before the buttons are handled, since the equipment
 * button works only within range, and it is kept for other windows to read. Clicks open or close
 * the character and equipment windows through the window manager, while the switch is read from
 * and changed through host calls.
 */
#include "hud/CompanionFrameA.h"

#include <cmath>

#include "hud/CharacterWindow.h"
#include "hud/CompanionGauge.h"
#include "hud/EffectIconBar.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/CompanionRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::Rect;

constexpr int kButtonSheetSlot = 103;
constexpr Rect kSwitchOnCell{25, 50, 50, 75};
constexpr Rect kEquipPressedCell{50, 50, 75, 75};
constexpr unsigned kEquipmentText = 891;
constexpr unsigned kSwitchOnText = 888;
constexpr unsigned kSwitchOffText = 889;

}  // namespace

CompanionFrameA::CompanionFrameA(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CompanionFrameA::~CompanionFrameA() = default;

// Returns 0 while the frame is not visible and 1 otherwise. A null renderer suppresses the button
// sprites, but the buttons are still tracked and their clicks still act.
std::int32_t CompanionFrameA::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) {
        if (effectIconBar_ != nullptr) {
            // The effect icons belong to a separate bar, so their row must be moved away here or
            // it would keep its last place after the frame is gone.
            effectIconBar_->setRowPosition(EffectIconBar::kRowA, EffectIconBar::kHiddenPosition,
                                           EffectIconBar::kHiddenPosition);
        }
        return 0;
    }
    if (effectIconBar_ != nullptr) {
        // The row is placed before it is drawn, so the icons keep up with a moving frame.
        effectIconBar_->setRowPosition(EffectIconBar::kRowA, x_, y_);
        effectIconBar_->drawEffectIcons(renderer);
    }
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    equipmentButton_.setRect(x_ + 54, y_ + 3, 25, 25);
    switchButton_.setRect(x_ + 54, y_ + 28, 25, 25);
    portraitButton_.setRect(x_ + 3, y_ + 3, 48, 50);
    equipmentButton_.enabled = front;
    switchButton_.enabled = front;
    portraitButton_.enabled = front;

    const CompanionRecord companion(hostBindings().companionA);
    drawCompanionGauge(renderer, x_, y_, true, companion);
    const CharacterRecord player(hostBindings().player);
    // World coordinates are host numbers: their differences are taken wide.
    const double dx = static_cast<double>(player.worldX()) - companion.worldX();
    const double dz = static_cast<double>(player.worldZ()) - companion.worldZ();
    // Height is ignored. With differences of 1080 and 1440 the result is exactly 1800, which
    // already counts as out of range.
    distance_ = static_cast<float>(std::sqrt(dx * dx + dz * dz));

    DisplaySurface* sheet = renderer != nullptr ? renderer->imageSlot(kButtonSheetSlot) : nullptr;
    // Read once, before the buttons: the sprite and the choice between on and off both use this
    // value. Nothing extra is drawn for the off state.
    const std::int32_t state = hostcall::hostCompanionASwitchState();
    if (state != 0 && renderer != nullptr) {
        renderer->addSprite(switchButton_.x, switchButton_.y, sheet, &kSwitchOnCell);
    }

    const InputState& in = inputState();
    // The portrait answers to the right mouse button, the two small buttons below to the left one.
    if (trackButton(portraitButton_, in.mouseX, in.mouseY, in.rightDown) == Button::kClicked &&
        windowManager_ != nullptr) {
        windowManager_->clearFrontRequests();
        if (auto* character = static_cast<CharacterWindow*>(
                windowManager_->findWindow(windowid::kCharacterWindow))) {
            // The page is chosen before the window is toggled, so the character window opens on
            // companion A's page.
            character->setPageId(CharacterWindow::kCompanionAPage);
        }
        windowManager_->toggleWindow(windowid::kCharacterWindow);
    }

    const std::int32_t equip = trackButton(equipmentButton_, in.mouseX, in.mouseY, in.leftDown);
    if (equip == Button::kPressed) {
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(equipmentButton_.x, equipmentButton_.y, sheet, &kEquipPressedCell);
        }
    } else if (equip == Button::kClicked) {
        // Out of range the click does nothing but play its sound.
        if (distance_ < kEquipRange && windowManager_ != nullptr) {
            windowManager_->toggleWindow(windowid::kCompanionEquipWindow);
        }
        playClickSound();
    }
    if (equip == Button::kHover || equip == Button::kClicked) {
        drawCompanionHint(renderer, equipmentButton_.x + 10, equipmentButton_.y - 8,
                          kEquipmentText, platform::kTaCenter);
    }

    const std::int32_t toggle = trackButton(switchButton_, in.mouseX, in.mouseY, in.leftDown);
    if (toggle == Button::kPressed) {
        setDragging(0);
        // Leaving here also skips the hint, so none is shown while the switch is held down.
        return 1;
    }
    std::int32_t shownState = state;
    if (toggle == Button::kClicked) {
        if (state != 0) {
            hostcall::hostCompanionASwitchOff();
        } else {
            hostcall::hostCompanionASwitchOn();
        }
        playClickSound();
        // Asked again after the call, so the hint tells the state the host reports now; the sprite
        // drawn above follows in the next frame.
        shownState = hostcall::hostCompanionASwitchState();
    }
    if (toggle == Button::kHover || toggle == Button::kClicked) {
        drawCompanionHint(renderer, switchButton_.x + 10, switchButton_.y - 8,
                          shownState != 0 ? kSwitchOnText : kSwitchOffText, platform::kTaCenter);
    }
    return 1;
}

}  // namespace tolvaren
