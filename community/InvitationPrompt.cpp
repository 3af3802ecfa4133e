#include "community/InvitationPrompt.h"

#include <cstring>

#include "community/PromptDrawing.h"
#include "bridge/HostCalls.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

InvitationPrompt::InvitationPrompt(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

InvitationPrompt::~InvitationPrompt() = default;

const char* InvitationPrompt::setRequesterName(const char* name) {
    if (name == nullptr) return nullptr;
    copyTextBounded(name_, sizeof name_, name);
    return name + std::strlen(name) + 1;
}

// The invitation's answer: 0 accepts, 1 refuses.
std::int32_t InvitationPrompt::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const PromptAnswer answer =
        drawNamePrompt(renderer, *this, acceptButton_, refuseButton_, name_);
    if (answer != PromptAnswer::kNoAnswer) {
        hostcall::hostAnswerInvitation(answer == PromptAnswer::kAccepted ? 0 : 1);
        closeAnswered(*this);
    }
    return 1;
}

}  // namespace tolvaren
