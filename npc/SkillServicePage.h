// The two pages that offer skill points beside their services and whose quests may end in the
// choice list: the companion trainer (Talk, skill points and both companion services) and the
// watcher (skill points in Talk's place, a shop and production column that grows once quest
// flag 34 is set).
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class SkillServicePage {
public:
    static constexpr std::uint32_t kTrainerKind = 0xffed0071u;
    static constexpr std::uint32_t kWatcherKind = 0xffed0058u;
    // The trainer's talk page; its state 1 is the main page.
    static constexpr std::int32_t kTrainerTalkPage = 2;
    static constexpr std::int32_t kChoiceList = 93;
    static constexpr std::int32_t kWideColumnFlag = 34;

    explicit SkillServicePage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t drawPage71(Renderer* renderer);
    std::int32_t drawPage58(Renderer* renderer);

private:
    // Sub-pages 91, 92 and 93; false when the frame is the main page's.
    bool drawQuestStates(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
