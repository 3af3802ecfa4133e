/*
 * Runs the dialog from one call per frame: drawFrame lays out the two buttons at the window's
 * current position, refreshes the text, then tracks the close button and after it the revive
 * button. A click on either closes the dialog; a revive click also calls the host and then answers
 * the death notice, if the message box is showing it. Past the background call, a null renderer
 * skips the drawing but not the clicks.
 */
#include "hud/ReviveDialog.h"

#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr int kButtonSlot = 101;  // w101
constexpr std::int32_t kButtonWidth = 49;
constexpr std::int32_t kButtonHeight = 18;
// Each row of the sheet is one button, with the pressed cell 49 pixels to the right of the resting
// one.
constexpr platform::Rect kReviveCell{0, 0, 49, 18};
constexpr platform::Rect kRevivePressedCell{49, 0, 98, 18};
constexpr platform::Rect kCloseCell{0, 18, 49, 36};
constexpr platform::Rect kClosePressedCell{49, 18, 98, 36};

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr std::int32_t kTextHeight = 12;
constexpr std::uint32_t kAlignCentre = 6;

}  // namespace

ReviveDialog::ReviveDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                           std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

ReviveDialog::~ReviveDialog() = default;

void ReviveDialog::closeDeathNotice() const {
    WindowBase* found =
        windowManager_ != nullptr ? windowManager_->findWindow(MessageBoxWindow::kWindowId) : nullptr;
    if (found == nullptr || found->windowId() != MessageBoxWindow::kWindowId) return;
    auto* box = static_cast<MessageBoxWindow*>(found);
    // The message box also carries other questions, so the sub kind is tested first; without it a
    // revive could answer an unrelated one.
    if (box->subKind() != MessageBoxWindow::kSubKindDeathNotice) return;
    // The answered notice lets itself be closed.
    box->setValue(1, 1);
    box->setShown(kClosed, 0);
}

std::int32_t ReviveDialog::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t wx = x();
    const std::int32_t wy = y();
    // Placed again each frame because the window slides. Revive spans x 66 to 115, so the two
    // buttons touch without overlapping.
    closeButton_.setRect(wx + 115, wy + 55, kButtonWidth, kButtonHeight);
    reviveButton_.setRect(wx + 66, wy + 55, kButtonWidth, kButtonHeight);
    closeButton_.enabled = frontRequest() != 0 ? 1 : 0;
    reviveButton_.enabled = closeButton_.enabled;

    // A longer text is cut to the line, on a character boundary.
    copyTextBounded(line_, sizeof line_, messageText(kLineText));
    if (renderer != nullptr) {
        renderer->addText(wx + 115, wy + 27, line_, kTextHeight, kWhite, kAlignCentre);
    }

    const InputState& input = inputState();
    std::int32_t result = trackButton(closeButton_, input.mouseX, input.mouseY, input.leftDown);
    if (result == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
    bool held = result == Button::kPressed || result == Button::kClicked;
    // A press on a button must not drag the window as well.
    if (held) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kButtonSlot),
                            held ? &kClosePressedCell : &kCloseCell);
    }

    result = trackButton(reviveButton_, input.mouseX, input.mouseY, input.leftDown);
    if (result == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
        hostcall::hostRevive();
        closeDeathNotice();
    }
    held = result == Button::kPressed || result == Button::kClicked;
    if (held) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(reviveButton_.x, reviveButton_.y, renderer->imageSlot(kButtonSlot),
                            held ? &kRevivePressedCell : &kReviveCell);
    }
    return 1;
}

}  // namespace tolvaren
