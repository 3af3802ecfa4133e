/*
 * Draws one companion's frame and handles its three buttons in the same pass. drawFrame first
 * places the buttons from the window's current position, then draws the gauge, then tracks the
 * buttons one after another against the shared mouse state and acts on each result at once. Two
 * buttons lead to openCharacterPageB, which picks a page of the character window and toggles that
 * window. The third flips a switch whose state is held by the host, so it is asked for by a call
 * and not stored here.
 */
#include "hud/CompanionFrameB.h"

#include "hud/CharacterWindow.h"
#include "hud/CompanionGauge.h"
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
constexpr Rect kSwitchOnCell{0, 50, 25, 75};
constexpr Rect kPagePressedCell{50, 50, 75, 75};

}  // namespace

CompanionFrameB::CompanionFrameB(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

CompanionFrameB::~CompanionFrameB() = default;

void CompanionFrameB::openCharacterPageB() {
    if (windowManager_ == nullptr) return;
    windowManager_->clearFrontRequests();
    // The page is set before the toggle, so a window that opens now already has it. If the window
    // is not found, only this step is skipped. The cast is unchecked and relies on this id
    // belonging to a CharacterWindow.
    if (auto* character = static_cast<CharacterWindow*>(
            windowManager_->findWindow(windowid::kCharacterWindow))) {
        character->setPageId(CharacterWindow::kCompanionBPage);
    }
    windowManager_->toggleWindow(windowid::kCharacterWindow);
}

std::int32_t CompanionFrameB::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    characterPageButton_.setRect(x_ + 54, y_ + 3, 25, 25);
    switchButton_.setRect(x_ + 54, y_ + 28, 25, 25);
    portraitButton_.setRect(x_ + 3, y_ + 3, 48, 50);
    // The buttons are enabled only while the frame holds a front request.
    characterPageButton_.enabled = front;
    switchButton_.enabled = front;
    portraitButton_.enabled = front;

    drawCompanionGauge(renderer, x_, y_, false, CompanionRecord(hostBindings().companionB));
    DisplaySurface* sheet = renderer != nullptr ? renderer->imageSlot(kButtonSheetSlot) : nullptr;
    const InputState& in = inputState();

    const std::int32_t page = trackButton(characterPageButton_, in.mouseX, in.mouseY, in.leftDown);
    if (page == Button::kPressed) {
        setDragging(0);
        if (renderer != nullptr) {
            renderer->addSprite(characterPageButton_.x, characterPageButton_.y, sheet,
                                &kPagePressedCell);
        }
    } else if (page == Button::kClicked) {
        openCharacterPageB();
        playClickSound();
    }

    const std::int32_t toggle = trackButton(switchButton_, in.mouseX, in.mouseY, in.leftDown);
    if (toggle == Button::kPressed) {
        setDragging(0);
    } else if (toggle == Button::kClicked) {
        if (hostcall::hostCompanionBSwitchState() != 0) {
            hostcall::hostCompanionBSwitchOff();
        } else {
            hostcall::hostCompanionBSwitchOn();
        }
        playClickSound();
    }
    // The state is asked for again after the click is handled, so the lit cell follows what the
    // host now reports.
    if (hostcall::hostCompanionBSwitchState() != 0 && renderer != nullptr) {
        renderer->addSprite(switchButton_.x, switchButton_.y, sheet, &kSwitchOnCell);
    }

    // The portrait is tracked with the right mouse button, the other two with the left.
    if (trackButton(portraitButton_, in.mouseX, in.mouseY, in.rightDown) == Button::kClicked) {
        openCharacterPageB();
    }
    return 1;
}

}  // namespace tolvaren
