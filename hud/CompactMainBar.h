// The compact main bar, the smaller bar the player can swap the main menu bar for: the quick
// slots, the chat channel, the display toggles, the action popup, the chat tab and popup, the
// help button and four web links, on the module-wide button records of the main bar.
#pragma once

#include <cstdint>

#include "hud/MainMenuBar.h"
#include "bridge/WindowIds.h"

namespace tolvaren {

class CompactMainBar final : public MainMenuBar {
public:
    static constexpr std::uint32_t kWindowId = windowid::kCompactMainBar;

    CompactMainBar(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                   std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~CompactMainBar() override;

    std::uint32_t windowId() const override { return kWindowId; }
    // 0 while the bar is not visible, else 1.
    std::int32_t drawFrame(Renderer* renderer) override;
    void drawTooltips(Renderer* renderer) override;

    // 1 while the chat popup is open and the mouse is over its place on the shown bar, or
    // while the mouse is over the action popup's first two entries and one of them is hovered.
    // The bar's visibility is not asked: the main bar's popup shares the popup's button.
    std::int32_t isMouseOverCompactBar() const;
    void layoutMainBarButtons();
    void handleCompactShortcuts();
};

}  // namespace tolvaren
