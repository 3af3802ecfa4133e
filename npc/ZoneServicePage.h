// The herbalist's page, which changes with where the character stands: in the far zone she
// talks of the road on (a paid journey for those who carry the four tokens), inside the
// garden rectangle she adds a production mode; her shop and repair work everywhere.
#pragma once

#include <cstdint>

namespace tolvaren {

class InventoryModel;
class NpcDialogWindow;
class Renderer;

class ZoneServicePage {
public:
    static constexpr std::int32_t kFarZone = 13;
    // The garden rectangle, bounds included.
    static constexpr std::int32_t kGardenLeft = 2944;
    static constexpr std::int32_t kGardenRight = 10368;
    static constexpr std::int32_t kGardenTop = 96864;
    static constexpr std::int32_t kGardenBottom = 101920;
    static constexpr std::uint32_t kJourneyMoney = 100000;
    static constexpr std::int32_t kJourneyCode = 8;
    static constexpr int kJourneyItems[] = {2964, 2965, 2966, 1624};

    enum class Place : std::uint8_t { Elsewhere, FarZone, Garden };

    explicit ZoneServicePage(NpcDialogWindow& window) : w_(window) {}

    // The far zone first; the garden only counts outside it.
    static Place placeOf(std::int32_t worldX, std::int32_t worldZ);
    // The money and every token in the bag; the host takes the tokens, so a cell bag holds for a
    // window (busy or locked) does not count.
    static bool canAffordJourney(const InventoryModel* bag);

    std::int32_t drawPage75(Renderer* renderer);

private:
    void drawMain(Renderer* renderer, Place place);
    void drawJourneyChoice(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
