#include "community/PartyRequestPrompt.h"

#include "bridge/HostCalls.h"

namespace tolvaren {

// The party's answer goes through request 12: 1 accepts, 0 refuses.
void PartyRequestPrompt::sendAnswer(bool accepted) {
    hostcall::hostRequest(12, accepted ? 1 : 0, 0, 0, 0);
}

}  // namespace tolvaren
