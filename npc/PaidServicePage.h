// The page of the NPC whose service costs money: a page that explains the price with a link to
// pay and a link to leave.
#pragma once

#include <cstdint>

namespace tolvaren {

class Button;
class NpcDialogWindow;
class Renderer;

class PaidServicePage {
public:
    static constexpr std::int32_t kOfferPage = 2;
    static constexpr std::uint32_t kPrice = 100000;

    explicit PaidServicePage(NpcDialogWindow& window) : w_(window) {}

    std::int32_t draw(Renderer* renderer);

private:
    void drawOffer(Renderer* renderer);
    // A text link with a hit rectangle of 6 pixels a byte by 14; returns its tracking state.
    std::int32_t drawLink(Renderer* renderer, Button& button, std::int32_t dx, unsigned msgId);
    void pay();

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
