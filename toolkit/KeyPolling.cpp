/*
 * Turns the asynchronous key state into the frame masks of InputState. pollKeys walks the key
 * table into fresh held masks, derives the newly pressed bits from the masks of the previous poll,
 * then feeds the Enter latch. isGameKeyDown asks for a single key and bypasses the masks. Both
 * report keys as up while the game window is not in front.
 */
#include "toolkit/KeyPolling.h"

#include "platform/Keyboard.h"
#include "platform/VirtualKeys.h"
#include "bridge/ModuleValues.h"
#include "toolkit/InputState.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using In = InputState;

// Keep the row count equal to kPolledKeyCount: a row too few would compile and leave an all-zero
// entry that is still polled.
constexpr PolledKey kKeys[kPolledKeyCount] = {
    {0, In::kKeyEnter, pf::kVkReturn},
    {0, In::kKeyF1 << 0, pf::vkFunction(1)},
    {0, In::kKeyF1 << 1, pf::vkFunction(2)},
    {0, In::kKeyF1 << 2, pf::vkFunction(3)},
    {0, In::kKeyF1 << 3, pf::vkFunction(4)},
    {0, In::kKeyF1 << 4, pf::vkFunction(5)},
    {0, In::kKeyF1 << 5, pf::vkFunction(6)},
    {0, In::kKeyF1 << 6, pf::vkFunction(7)},
    {0, In::kKeyF1 << 7, pf::vkFunction(8)},
    {0, In::kKeyF1 << 8, pf::vkFunction(9)},
    {0, In::kKeyF1 << 9, pf::vkFunction(10)},
    {0, In::kKeyF1 << 10, pf::vkFunction(11)},
    {0, In::kKeyF1 << 11, pf::vkFunction(12)},
    {0, In::kKeyTab, pf::kVkTab},
    {0, In::kKeyEsc, pf::kVkEscape},
    {0, In::kKeyCtrl, pf::kVkControl},
    {0, In::kKeyAlt, pf::kVkMenu},
    {0, In::kKeyA, pf::vkLetter('A')},
    {0, In::kKeyC, pf::vkLetter('C')},
    {0, In::kKeyH, pf::vkLetter('H')},
    {0, In::kKeyM, pf::vkLetter('M')},
    {0, In::kKeyR, pf::vkLetter('R')},
    {0, In::kKeyQ, pf::vkLetter('Q')},
    {0, In::kKeyZ, pf::vkLetter('Z')},
    {0, In::kKeyPageUp, pf::kVkPrior},
    {0, In::kKeyPageDown, pf::kVkNext},
    {0, In::kKeyF, pf::vkLetter('F')},
    {0, In::kKeyS, pf::vkLetter('S')},
    {0, In::kKeyX, pf::vkLetter('X')},
    {0, In::kKeyV, pf::vkLetter('V')},
    {0, In::kKeyT, pf::vkLetter('T')},
    {0, In::kKeyU, pf::vkLetter('U')},
    {1, In::kKeyG, pf::vkLetter('G')},
    {1, In::kKeyW, pf::vkLetter('W')},
    {1, In::kKeyE, pf::vkLetter('E')},
    {1, In::kKeyK, pf::vkLetter('K')},
    {1, In::kKeyI, pf::vkLetter('I')},
    {1, In::kKeyD, pf::vkLetter('D')},
    {1, In::kKeyP, pf::vkLetter('P')},
    {1, In::kKeyHome, pf::kVkHome},
    {1, In::kKeyEnd, pf::kVkEnd},
};

// The high bit means the key is down at this moment.
constexpr std::uint16_t kDownBit = 0x8000;

// A null foreground (no window in front) is never the game's, also before init stored it.
bool gameInFront() {
    const pf::WindowHandle game = moduleValues().gameWindow;
    return game != nullptr && pf::getForegroundWindow() == game;
}

}  // namespace

std::span<const PolledKey, kPolledKeyCount> polledKeys() { return kKeys; }

void pollKeys() {
    InputState& input = inputState();
    // Stays zero behind another window, so held keys count as released there and as newly pressed
    // on return.
    std::uint32_t held[2] = {0, 0};
    // The foreground cannot change within one poll: ask once, not once per key.
    if (gameInFront()) {
        for (const PolledKey& key : kKeys) {
            const auto state = static_cast<std::uint16_t>(pf::getAsyncKeyState(key.virtualKey));
            if ((state & kDownBit) != 0) held[key.mask] |= key.bit;
        }
    }
    for (int k = 0; k < 2; ++k) {
        // Held 0x1 before and 0x3 now gives 0x2 pressed; a released key drops out in the final
        // AND. The old keysHeld is needed here, so it is overwritten afterwards.
        input.keysPressed[k] = (input.keysHeld[k] ^ held[k]) & held[k];
        input.keysHeld[k] = held[k];
    }
    // Looks at mask 1 alone. Enter together with Tab (0x2001) closes the latch just as Tab alone
    // does, and once closed this function leaves enterAlone untouched.
    if (input.enterLatchClosed == 0 && input.keysPressed[0] != 0) {
        if (input.keysPressed[0] == InputState::kKeyEnter) {
            input.enterAlone = 1;
        } else {
            input.enterAlone = 0;
            input.enterLatchClosed = 1;
        }
    }
}

std::int16_t isGameKeyDown(int virtualKey) {
    const std::int16_t state = pf::getAsyncKeyState(virtualKey);
    return state != 0 && gameInFront() ? state : std::int16_t{0};
}

}  // namespace tolvaren
