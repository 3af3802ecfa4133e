// The common NPC page: portrait and title, Talk, Quest, a column of service buttons and Close.
// Each kind that uses it is one row of a table; the page keeps nothing between frames.
#pragma once

#include <cstdint>

namespace tolvaren {

class NpcDialogWindow;
class Renderer;

class StandardServicePage {
public:
    enum class Action : std::uint8_t {
        None,         // drawn and tracked, nothing else
        Shop,         // arg: shop code
        Make,         // arg: production mode
        Storage,
        Skills,
        Companion,    // arg: 0 first, 1 second service
        Exchange,
        Travel,
        ItemService,  // arg: request value of code 5999
    };

    struct Service {
        std::int16_t dx;
        std::int16_t dy;
        std::int16_t row;
        Action action;
        std::uint32_t arg;
    };

    static constexpr int kMaxServices = 4;

    struct Layout {
        std::uint32_t kind;
        std::uint16_t title;
        std::uint8_t column;
        std::uint8_t row;
        std::int16_t portraitDx;
        std::uint16_t talk;      // 0: no Talk button
        std::uint16_t talkWidth; // nonzero: the talk text is formatted and broken at this width
        std::int16_t questDy;    // 0: no Quest button
        std::int16_t closeDy;
        std::uint8_t serviceCount;
        Service services[kMaxServices];
    };

    // The first companion service calls the host only above this level on kind 0x0f.
    static constexpr std::int32_t kCompanionMinLevel = 24;
    static constexpr std::uint32_t kExchangeShopCode = 0xfffc1001u;
    static constexpr std::int32_t kExchangeQuestFlag = 28;
    static constexpr std::int32_t kItemServiceCode = 5999;

    explicit StandardServicePage(NpcDialogWindow& window) : w_(window) {}

    // Null for a kind this page does not draw.
    static const Layout* find(std::uint32_t kind);

    // 1 when drawn; 0 for a kind without a layout.
    std::int32_t draw(Renderer* renderer);
    // One more button of a page's own on the main page: standard slot `slot` at (82, y) of the
    // window, row `row` of the button sheet; a click opens page state `opens`.
    struct PageButton {
        int slot;
        std::int32_t y;
        std::int32_t row;
        std::int32_t opens;
        // Asked after the main page is drawn; null shows the button always.
        bool (*shown)();
    };
    // The sub-pages or the main page with that button; as draw.
    std::int32_t drawWithPageButton(Renderer* renderer, const PageButton& button);

    // The pieces a page with logic of its own reuses.
    // The talk page and the quest pages; false when the main page is due.
    bool drawSubPage(Renderer* renderer, const Layout& layout);
    // talkState: the sub-page the Talk button opens.
    void drawMain(Renderer* renderer, const Layout& layout, std::int32_t talkState = 1);
    void drawTalkPage(Renderer* renderer, const Layout& layout);
    void drawService(Renderer* renderer, int slot, const Service& service);
    void runService(Renderer* renderer, const Service& service);
    bool exchangeShown() const;

    static constexpr std::uint32_t kExchangeNpcKind = 0xffed0051u;
    static constexpr std::uint16_t kExchangeNpc = 9759;

private:
    void firstCompanionService();

    NpcDialogWindow& w_;
};

}  // namespace tolvaren
