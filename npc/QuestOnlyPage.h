// The NPCs that only answer a finished quest step: they draw no skin and no page of their own.
// The quest check of the first frame decides; without a step to hand in the window hides at
// once. The keeper (0x59) also takes the items of quest 34 back after it is done.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class QuestOnlyPage {
public:
    static constexpr std::int32_t kKeeperQuest = 34;
    static constexpr std::int32_t kKeeperStep = 1;

    explicit QuestOnlyPage(NpcDialogWindow& window) : w_(window) {}

    // Kinds 0x57, 0x5a and 0x80.
    std::int32_t drawPage57(Renderer* renderer);
    // Kind 0x59.
    std::int32_t drawPage59(Renderer* renderer);

private:
    // The Quest button's check; the window hides at once unless it led to the quest list.
    void checkOrHide(Renderer* renderer);
    // Quest 34's step text while its flag is set, else the picked quest's; 0 when OK was clicked.
    std::int32_t drawKeeperText(Renderer* renderer, bool questDone);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
