// The travel NPC's page: a travel button while the NPC offers travel, whose choice names the
// destination by the zone the player stands in. Its quest follow-ups are the unlock steps of
// the travel NPC number.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class TravelChoicePage {
public:
    static constexpr std::int32_t kChoicePage = 2;
    static constexpr std::int32_t kTravelRow = 1058;
    static constexpr int kTextBytes = 2048;
    static constexpr std::int32_t kWrapWidth = 190;

    explicit TravelChoicePage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    void drawTravelButton(Renderer* renderer);
    void drawChoice(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
