/*
 * Supplies the start of a choice dialog's frame and the tracking of its buttons. A derived dialog
 * calls beginChoiceFrame first, goes on only when it gets Active, and then passes its buttons
 * through trackAt. Both copy frontRequest_ into the enabled flags, so the buttons follow the front
 * request within the same frame.
 */
#include "items/ChoiceDialogBase.h"

#include "bridge/ChatPost.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

// The low byte of a colour reference is red.
constexpr platform::ColorRef kRed = 0x0000FF;

}  // namespace

ChoiceDialogBase::ChoiceDialogBase(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX,
                                   std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

ChoiceDialogBase::~ChoiceDialogBase() = default;

ChoiceDialogBase::FrameStart ChoiceDialogBase::beginChoiceFrame(Renderer* renderer) {
    // This exit comes before the front request is looked at, so a hidden dialog does not run
    // forgetChoice.
    if (drawBackground(renderer, 1) == 0) return FrameStart::Hidden;
    ok_.enabled = frontRequest_;
    cancel_.enabled = frontRequest_;
    if (frontRequest_ != 0) return FrameStart::Active;
    setShown(kClosed, 0);
    forgetChoice();
    return FrameStart::Forgotten;
}

std::int32_t ChoiceDialogBase::trackAt(Button& button, std::int32_t left, std::int32_t top,
                                       std::int32_t width, std::int32_t height) {
    // Set again on every call, because callers work the rectangle out from the window's current
    // position.
    button.setRect(left, top, width, height);
    button.enabled = frontRequest_;
    const InputState& in = inputState();
    return trackButton(button, in.mouseX, in.mouseY, in.leftDown);
}

void ChoiceDialogBase::clearFrontRequests() const {
    if (windowManager_ != nullptr) windowManager_->clearFrontRequests();
}

void ChoiceDialogBase::playClick() { playClickSound(); }

void ChoiceDialogBase::redNotice(const char* text) {
    postCentreNotice(text, kRed);
}

void ChoiceDialogBase::redNotice(unsigned textId) { redNotice(messageText(textId)); }

}  // namespace tolvaren
