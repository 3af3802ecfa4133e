// The page where a player registers a personal shop: one button that opens a new stall, takes
// the player to the kind-5 stall, or closes the stall already set up, by what the host holds.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class ShopRegistrationPage {
public:
    enum class Mode : std::uint8_t { KindFive, SetUp, Open };

    static constexpr std::uint32_t kKindFiveFlag = 0x10000u;
    static constexpr std::uint8_t kNpcWindowBit = 0x80;
    static constexpr unsigned kTitle = 739;
    static constexpr unsigned kTalkText = 740;

    explicit ShopRegistrationPage(NpcDialogWindow& window) : w_(window) {}

    // The first of: the extended flag, a stall already set up, else a new one.
    static Mode modeOf();
    static std::int32_t sheetRowOf(Mode mode);

    std::int32_t drawPageFFFE(Renderer* renderer);

private:
    void drawShopButton(Renderer* renderer);
    // The window leaves before the host takes over: front request, window and NPC bit.
    void leaveForShop();

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
