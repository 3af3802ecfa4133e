/*
 * Gathers pointers to the separate button records into one table, so that a loop can reach each of
 * them whether it is a single member or part of an array. resetBarToggles is such a loop.
 */
#include "hud/BarButtons.h"

namespace tolvaren {

namespace {

// A namespace-scope object: constructed as the library loads, destroyed as it unloads.
BarButtons barButtonsInstance;

}  // namespace

BarButtons::BarButtons() {
    std::size_t n = 0;
    // A record beyond kCount is dropped without notice, so a new button needs kCount raised as
    // well as a call here. The present calls fill the table exactly: 14 records from three arrays
    // and 30 single ones make 44.
    auto add = [this, &n](Button& b) {
        if (n < all_.size()) all_[n++] = &b;
    };
    for (Button& b : webLinks) add(b);
    add(channelButton);
    add(channelHintButton);
    add(compactSwitchButton);
    add(statusStripButton);
    for (Button& b : actionModeButtons) add(b);
    add(actionPopupButton);
    add(optionBit4Button);
    add(optionBit0Button);
    add(optionBit1Button);
    add(hostActionButton);
    add(chatTabButton);
    add(chatPopupButton);
    add(chatPopupPanel);
    add(nameListCheck);
    add(chatPauseCheck);
    add(gaugeTipA);
    add(gaugeTipB);
    add(gaugeTipC);
    add(gaugeTipD);
    add(gaugeTipE);
    for (Button& b : quickSlotButtons) add(b);
    add(mapButton);
    add(guideTopicButton);
    add(optionsButton);
    add(questButton);
    add(guildButton);
    add(masteryButton);
    add(inventoryButton);
    add(characterButton);
    add(skillTreeButton);
    add(guideBookButton);
    add(helpButton);
}

BarButtons::~BarButtons() = default;

void BarButtons::resetBarToggles() {
    for (Button* b : all_) {
        if (b != nullptr) b->toggled = 0;
    }
}

BarButtons& barButtons() { return barButtonsInstance; }

}  // namespace tolvaren
