#include "community/InvitationPrompt.h"

#include "bridge/HostCalls.h"

namespace tolvaren {

// The invitation's answer: 0 accepts, 1 refuses.
void InvitationPrompt::sendAnswer(bool accepted) {
    hostcall::hostAnswerInvitation(accepted ? 0 : 1);
}

}  // namespace tolvaren
