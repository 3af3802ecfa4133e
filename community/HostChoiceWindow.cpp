/*
 * Draws the picker of eight gauges and turns a click on OK into one call to the host. Each frame
 * places the buttons from the window's position, tracks the eight cells, marks the picked one and
 * then handles OK and Close. The pick lives in chosen_ between frames: a cell click sets it,
 * trackOk reads it, and each path that closes the window here puts it back to kNone. The game
 * state block is consulted only on OK, so a gauge that will be refused can still be picked.
 */
#include "community/HostChoiceWindow.h"

#include "hud/MasteryWindow.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/GameStateBlock.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/ButtonPress.h"

namespace tolvaren {

namespace {

using platform::Rect;

constexpr int kChoiceSheetSlot = 50;
constexpr int kChoiceMarkSlot = 49;
constexpr int kOkFaceSlot = 46;
constexpr int kCloseFaceSlot = 53;
constexpr Rect kChoiceMark{0, 0, 27, 34};
constexpr Rect kOkPressed{65, 0, 130, 22};
constexpr Rect kClosePressed{0, 0, 39, 20};
constexpr std::int32_t kCellWidth = 28;
constexpr std::int32_t kCellHeight = 37;
constexpr unsigned kNoLevelText = 987;
constexpr unsigned kNothingChosenText = 988;
constexpr unsigned kFullText = 989;
constexpr platform::ColorRef kRed = 0x0000FF;

void redNotice(unsigned textId) {
    postCentreNotice(messageText(textId), kRed);
}

}  // namespace

HostChoiceWindow::HostChoiceWindow(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

HostChoiceWindow::~HostChoiceWindow() = default;

std::int32_t HostChoiceWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    // Taken once per frame: the same value enables the buttons and decides below whether the
    // window closes itself.
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    for (int k = 0; k < kPositions; ++k) {
        choiceButtons_[k].setRect(x_ + 19 + kCellWidth * k, y_ + 25, kCellWidth, kCellHeight);
        choiceButtons_[k].enabled = front;
    }
    okButton_.setRect(x_ + 54, y_ + 119, 65, 22);
    closeButton_.setRect(x_ + 178, y_ + 121, 39, 20);
    okButton_.enabled = front;
    closeButton_.enabled = front;

    const InputState& in = inputState();
    for (int k = 0; k < kPositions; ++k) {
        Button& b = choiceButtons_[k];
        const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.leftDown);
        if (state == Button::kPressed) {
            // The sheet holds the eight pressed cells side by side, 28 pixels each, so position 2
            // is cut from 56 to 84.
            const Rect cell{kCellWidth * k, 0, kCellWidth * k + kCellWidth, kCellHeight};
            if (renderer != nullptr)
                renderer->addSprite(b.x, b.y, renderer->imageSlot(kChoiceSheetSlot), &cell);
            // A press on a cell must not move the window along with the mouse.
            dragging_ = 0;
        } else if (state == Button::kClicked) {
            playClickSound();
            chosen_ = k;
        }
    }
    // Runs after the tracking loop, so a cell clicked in this frame gets its mark at once.
    if (chosen_ >= 0 && chosen_ < kPositions && renderer != nullptr) {
        const Button& b = choiceButtons_[chosen_];
        renderer->addSprite(b.x + 1, b.y + 1, renderer->imageSlot(kChoiceMarkSlot), &kChoiceMark);
    }
    // A window that is no longer in front closes and forgets its pick. This comes before trackOk,
    // which then finds kNone and cannot send a choice.
    if (front == 0) {
        setShown(kClosed, 0);
        chosen_ = kNone;
    }
    trackOk(renderer);
    trackClose(renderer);
    return 1;
}

void HostChoiceWindow::trackOk(Renderer* renderer) {
    const std::int32_t state = drawHeldCell(renderer, this, okButton_, kOkFaceSlot, kOkPressed);
    if (state != Button::kClicked) return;
    if (chosen_ < 0 || chosen_ >= kPositions) {
        redNotice(kNothingChosenText);
        return;
    }
    const int gauge = MasteryWindow::gaugeOfRow(chosen_);
    const GameStateBlock game(hostBindings().gameState);
    // Level 0 is tested before the full check, because a gauge with level 0 and 0 points would
    // also satisfy points == level * 100 and give the wrong notice.
    const std::int32_t level = game.masteryLevel(gauge);
    if (level == 0) {
        redNotice(kNoLevelText);
    } else if (game.masteryPoints(gauge) == level * 100) {
        // Full is exactly level * 100 points: at level 3 that is 300, while 299 goes on to the
        // host.
        redNotice(kFullText);
    } else {
        // Only an accepted choice closes the window; the refusals above leave it open with the
        // pick kept.
        setShown(kClosed, 0);
        playClickSound();
        // The host counts gauges from 1, so gauge 0 is sent as 1.
        hostcall::hostChooseHostRow(gauge + 1);
        chosen_ = kNone;
    }
}

void HostChoiceWindow::trackClose(Renderer* renderer) {
    const std::int32_t state =
        drawHeldCell(renderer, this, closeButton_, kCloseFaceSlot, kClosePressed);
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
        chosen_ = kNone;
    }
}

}  // namespace tolvaren
