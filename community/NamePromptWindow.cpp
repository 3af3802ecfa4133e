/*
 * Shows the requester's name with two buttons and hands the player's answer to the derived class.
 * setRequesterName fills name_, which drawFrame passes to drawNamePrompt in each frame. An answer
 * goes to sendAnswer first, and only then is the prompt closed.
 */
#include "community/NamePromptWindow.h"

#include <cstring>

#include "community/PromptDrawing.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

NamePromptWindow::NamePromptWindow(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

NamePromptWindow::~NamePromptWindow() = default;

const char* NamePromptWindow::setRequesterName(const char* name) {
    if (name == nullptr) return nullptr;
    copyTextBounded(name_, sizeof name_, name);
    // Measured on the full name, not the cut copy, so strings packed back to back can be read in
    // turn: "Ann" gives name + 4.
    return name + std::strlen(name) + 1;
}

std::int32_t NamePromptWindow::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const PromptAnswer answer =
        drawNamePrompt(renderer, *this, acceptButton_, refuseButton_, name_);
    if (answer != PromptAnswer::kNoAnswer) {
        sendAnswer(answer == PromptAnswer::kAccepted);
        closeAnswered(*this);
    }
    return 1;
}

}  // namespace tolvaren
