// The guild feature switch: two option boxes whose marker and colours follow the host's state.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class GuildFeaturePage {
public:
    // The host's state: 5 marks A chosen, 0 marks B chosen, 4 blocks both.
    static constexpr std::int32_t kChosenA = 5;
    static constexpr std::int32_t kBlocked = 4;
    static constexpr std::int32_t kChosenB = 0;

    explicit GuildFeaturePage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    // One option box at (x+73, y+dy); true when clicked.
    bool drawOption(Renderer* renderer, int index, std::int32_t dy, unsigned label, bool marked,
                    bool blocked);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
