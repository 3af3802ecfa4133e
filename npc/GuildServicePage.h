// The guild NPC's page of the dialogue window: a small menu tree of guild applications,
// options, paid choices and purchases, whose place is the window's sub-state.
#pragma once

#include <cstdint>

namespace tolvaren {

class Button;
class NpcDialogWindow;
class Renderer;

class GuildServicePage {
public:
    // Sub-states.
    static constexpr std::int32_t kMainMenu = 0;
    static constexpr std::int32_t kApplicationMenu = 1;
    static constexpr std::int32_t kChoiceMenu = 2;
    static constexpr std::int32_t kPurchaseMenu = 3;
    static constexpr std::int32_t kOptionPage = 101;
    static constexpr std::int32_t kListA = 102;
    static constexpr std::int32_t kListB = 103;
    static constexpr std::int32_t kChoiceA = 201;
    static constexpr std::int32_t kChoiceC = 203;
    static constexpr std::int32_t kPurchaseA = 301;
    static constexpr std::int32_t kPurchaseB = 302;

    static constexpr std::uint8_t kRightsBit = 0x10;
    static constexpr std::uint8_t kOptionBit = 0x20;
    static constexpr std::uint32_t kChoicePrice = 100000;
    static constexpr std::uint32_t kThirdChoicePrice = 200000;
    static constexpr std::uint32_t kFirstPurchasePrice = 120000;
    static constexpr std::uint32_t kSecondPurchasePrice = 60000;

    explicit GuildServicePage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    static bool hasRights();
    static bool hasRole();
    static std::uint32_t money();
    void drawPortrait(Renderer* renderer);
    // A standard 69 x 23 button at (x+82, y+dy); true when clicked.
    bool menuButton(Renderer* renderer, int slot, std::int32_t dy, std::int32_t row);
    // Back at the last slot: to subState.
    void menuBack(Renderer* renderer, std::int32_t subState);
    // A 49-pixel button of the small sheet; true when clicked.
    bool smallButton(Renderer* renderer, int index, std::int32_t dx, std::int32_t dy, std::int32_t top,
                     std::int32_t height = 18, bool on = false);
    // Two exclusive toggles: a click flips one and, turning it on, clears the other.
    void drawToggles(Renderer* renderer, std::int32_t topA, std::int32_t heightA, std::int32_t topB,
                     std::int32_t heightB);
    void drawMenus(Renderer* renderer);
    void drawMainMenu(Renderer* renderer);
    void drawApplicationMenu(Renderer* renderer);
    void drawChoiceMenu(Renderer* renderer);
    void drawPurchaseMenu(Renderer* renderer);
    void drawOptionPage(Renderer* renderer);
    void drawOptionPageA(Renderer* renderer);
    void drawOptionPageB(Renderer* renderer);
    void drawList(Renderer* renderer, int list);
    void drawChoicePage(Renderer* renderer, int page);
    void drawPurchasePage(Renderer* renderer, int page);

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
