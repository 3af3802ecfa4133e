// The timed effects of companions A and C: one row of up to eight icons under each of their
// frames, with a blinking border while little time is left and a tooltip with the time.
#pragma once

#include <cstdint>

#include "bridge/BlinkTimer.h"
#include "toolkit/Button.h"

namespace tolvaren {

class Renderer;

class EffectIconBar {
public:
    static constexpr int kRowA = 0;
    static constexpr int kRowC = 1;
    static constexpr int kRowCount = 2;
    static constexpr int kIconsPerRow = 8;
    static constexpr std::int32_t kHiddenPosition = -1000;
    static constexpr int kTooltipBytes = 256;
    static constexpr std::uint32_t kBlinkMs = 500;

    struct Row {
        Button buttons[kIconsPerRow];
        std::uint8_t effects[kIconsPerRow] = {};
        std::uint8_t kinds[kIconsPerRow] = {};
        std::uint32_t times[kIconsPerRow] = {};
        std::uint32_t minutes[kIconsPerRow] = {};
        BlinkTimer blink;
        std::int32_t x = kHiddenPosition;
        std::int32_t y = kHiddenPosition;
    };

    // Seeds the shared random generator with the time, as the HUD overlay does.
    EffectIconBar();
    virtual ~EffectIconBar();
    EffectIconBar(const EffectIconBar&) = delete;
    EffectIconBar& operator=(const EffectIconBar&) = delete;

    // Set by the owning frame every frame; kHiddenPosition while it is not shown.
    void setRowPosition(int row, std::int32_t x, std::int32_t y);
    // Both rows from the host's records, then their icons and the hovered icon's tooltip.
    void drawEffectIcons(Renderer* renderer);

    const Row& row(int index) const;
    const char* tooltip() const { return tooltip_; }

    // Remaining minutes of an effect, counting the started minute.
    static std::uint32_t remainingMinutes(std::uint32_t ms) { return ms / 60000u + 1u; }
    // The time line of a tooltip into out: hours and minutes for kinds 5 and 6.
    static void formatTimeText(char* out, int size, int kind, std::uint32_t minutes);

private:
    void copyRows();
    void drawRow(Renderer* renderer, int index);
    void drawTooltip(Renderer* renderer, int rowIndex, int i);

    Row rows_[kRowCount];
    char tooltip_[kTooltipBytes] = {};
};

}  // namespace tolvaren
