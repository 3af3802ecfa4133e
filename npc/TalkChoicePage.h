// The page whose Talk offers a choice: the travel window, the NPC's production page or
// leaving. Its quest follow-ups are those of the exchange pages.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class TalkChoicePage {
public:
    static constexpr std::int32_t kChoicePage = 1;
    // In this zone the NPC speaks of the way on.
    static constexpr std::int32_t kFarZone = 13;
    static constexpr unsigned kFarZoneText = 1070;
    static constexpr unsigned kChoiceText = 577;
    static constexpr std::int32_t kProductionMode = static_cast<std::int32_t>(0xfff1000du);

    explicit TalkChoicePage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    void drawChoice(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
