// The page whose own Quest button leads either to the NPC's quests or to the first unlock
// stage, which the host grants after the NPC's talk.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class QuestUnlockPage {
public:
    static constexpr std::int32_t kUnlockTalkPage = 2;
    static constexpr std::int32_t kStage = 1;
    static constexpr unsigned kUnlockText = 629;

    explicit QuestUnlockPage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    void drawMain(Renderer* renderer);
    void drawUnlockTalk(Renderer* renderer);
    void drawDetails(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
