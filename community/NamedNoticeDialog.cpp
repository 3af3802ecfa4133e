/*
 * Shows a fixed message and the selected character's name, and closes on a click on either button.
 * drawFrame places the buttons, queues the texts and then has trackButtonFace track each button in
 * turn. No answer is kept or sent, so the two buttons differ only in their place and face.
 */
#include "community/NamedNoticeDialog.h"

#include <string_view>

#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr int kFrontMarkSlot = 176;
constexpr int kButtonSlot = 101;
constexpr Rect kCloseFace{49, 72, 98, 90};
constexpr Rect kOkFace{49, 0, 98, 18};
constexpr unsigned kNoticeText = 687;
constexpr ColorRef kNoticeColour = 0x48D8F8;
constexpr ColorRef kNameColour = 0x00FF00;
constexpr ColorRef kBlack = 0x000000;
constexpr std::uint32_t kAlignCentre = 6;

}  // namespace

NamedNoticeDialog::NamedNoticeDialog(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

NamedNoticeDialog::~NamedNoticeDialog() = default;

std::int32_t NamedNoticeDialog::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    closeButton_.setRect(x_ + 121, y_ + 206, 48, 18);
    okButton_.setRect(x_ + 67, y_ + 206, 48, 18);
    // Both buttons work whether or not the window is in front; frontRequest_ decides only about
    // the front mark below.
    closeButton_.enabled = 1;
    okButton_.enabled = 1;
    if (renderer != nullptr) {
        if (frontRequest_ != 0)
            renderer->addSprite(x_ + 84, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
        renderer->addOutlinedText(x_ + 115, y_ + 37, messageText(kNoticeText), 12, kNoticeColour,
                                  kBlack, kAlignCentre);
        // Read in every frame: the name of the character selected now.
        const GameStateBlock state(hostBindings().gameState);
        const std::string_view name = state.character(state.selectedCharacter()).name();
        // The name comes as a view, so it is copied into a buffer with one byte more for the
        // terminator.
        char copy[CharacterRecord::kNameSize + 1];
        copyTextBounded(copy, sizeof copy, name);
        renderer->addOutlinedText(x_ + 115, y_ + 110, copy, 12, kNameColour, kBlack, kAlignCentre);
    }
    trackButtonFace(renderer, closeButton_, kCloseFace);
    trackButtonFace(renderer, okButton_, kOkFace);
    return 1;
}

void NamedNoticeDialog::trackButtonFace(Renderer* renderer, Button& button, const Rect& face) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    // The face is drawn on the click as well as during the press, so the button still looks held
    // in the frame that closes the dialog.
    if (state != Button::kPressed && state != Button::kClicked) return;
    if (renderer != nullptr)
        renderer->addSprite(button.x, button.y, renderer->imageSlot(kButtonSlot), &face);
    // Holding a button must not drag the dialog.
    dragging_ = 0;
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
}

}  // namespace tolvaren
