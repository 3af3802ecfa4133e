// The page of the guild NPC that tells which guild option is set.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class GuildOptionPage {
public:
    static constexpr std::int32_t kOptionPage = 2;
    // Flags byte bit that hides the option button.
    static constexpr std::uint8_t kNoOptionButton = 0x02;
    // Option byte bit that names the first option.
    static constexpr std::uint8_t kFirstOption = 0x10;

    explicit GuildOptionPage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    void drawOption(Renderer* renderer);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
