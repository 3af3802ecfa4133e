/*
 * Sends one fixed sound to the host; with no callback registered, nothing is played.
 */
#include "bridge/Sounds.h"

#include "bridge/HostCalls.h"

namespace tolvaren {

namespace {
constexpr std::int32_t kSoundCategory = 2;
constexpr std::int32_t kClickSound = 9;
}  // namespace

void playClickSound() { hostcall::hostPlaySound(kSoundCategory, kClickSound); }

}  // namespace tolvaren
