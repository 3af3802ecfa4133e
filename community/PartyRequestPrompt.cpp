#include "community/PartyRequestPrompt.h"

#include <cstring>

#include "community/PromptDrawing.h"
#include "bridge/HostCalls.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

PartyRequestPrompt::PartyRequestPrompt(DisplaySurface* background, std::int32_t hiddenX,
                                       std::int32_t hiddenY, std::int32_t shownX,
                                       std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

PartyRequestPrompt::~PartyRequestPrompt() = default;

const char* PartyRequestPrompt::setRequesterName(const char* name) {
    if (name == nullptr) return nullptr;
    copyTextBounded(name_, sizeof name_, name);
    return name + std::strlen(name) + 1;
}

// The party's answer goes through request 12: 1 accepts, 0 refuses.
std::int32_t PartyRequestPrompt::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const PromptAnswer answer =
        drawNamePrompt(renderer, *this, acceptButton_, refuseButton_, name_);
    if (answer != PromptAnswer::kNoAnswer) {
        hostcall::hostRequest(12, answer == PromptAnswer::kAccepted ? 1 : 0, 0, 0, 0);
        closeAnswered(*this);
    }
    return 1;
}

}  // namespace tolvaren
