// The button records of the two bottom bars. One set exists for the whole module and both
// bars place it where they draw it, so the toggled flags (options, popups, chat tab) keep
// their state when the player swaps one bar for the other.
#pragma once

#include <array>

#include "toolkit/Button.h"

namespace tolvaren {

class BarButtons {
public:
    static constexpr int kWebLinks = 4;
    static constexpr int kActionModes = 6;
    static constexpr int kQuickSlots = 4;
    static constexpr int kCount = 44;

    BarButtons();
    ~BarButtons();
    BarButtons(const BarButtons&) = delete;
    BarButtons& operator=(const BarButtons&) = delete;

    // Every toggled flag back to 0, as each bar's construction leaves them.
    void resetBarToggles();
    // Every record, for the loops that treat them alike.
    const std::array<Button*, kCount>& all() const { return all_; }

    Button webLinks[kWebLinks];
    Button channelButton;
    Button channelHintButton;
    Button compactSwitchButton;
    Button statusStripButton;
    Button actionModeButtons[kActionModes];
    Button actionPopupButton;
    Button optionBit4Button;
    Button optionBit0Button;
    Button optionBit1Button;
    Button hostActionButton;
    Button chatTabButton;
    Button chatPopupButton;
    Button chatPopupPanel;
    Button nameListCheck;
    Button chatPauseCheck;
    Button gaugeTipA;
    Button gaugeTipB;
    Button gaugeTipC;
    Button gaugeTipD;
    Button gaugeTipE;
    Button quickSlotButtons[kQuickSlots];
    Button mapButton;
    Button guideTopicButton;
    Button optionsButton;
    Button questButton;
    Button guildButton;
    Button masteryButton;
    Button inventoryButton;
    Button characterButton;
    Button skillTreeButton;
    Button guideBookButton;
    Button helpButton;

private:
    std::array<Button*, kCount> all_{};
};

// The module's one set, built when the module is loaded and gone when it is unloaded.
BarButtons& barButtons();

}  // namespace tolvaren
