// The numbered choices that end some quests of the NPC pages: the choices the character's class
// and its earlier choices leave open, listed as clickable rows; a click sends the choice.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/Button.h"

namespace tolvaren {

class Renderer;
class WindowManager;

class NpcChoicePanel {
public:
    static constexpr int kRows = 6;
    static constexpr int kChoices = 8;
    static constexpr int kTextBytes = 256;
    static constexpr unsigned kHeaderText = 658;
    static constexpr unsigned kTrailerText = 659;

    // Lists the offered choices at the window position (x, y); 1 in the frame a row is clicked
    // (after its choice went to the host), else 0.
    std::int32_t drawChoiceList(Renderer* renderer, WindowManager* windowManager,
                                std::int32_t questId, std::int32_t x, std::int32_t y);

    // 1 when the class code does not see choice (1..8).
    static bool isWithheld(std::int32_t classCode, int choice);
    // The value the choice texts are formatted with.
    static std::int32_t choiceValue(std::int32_t questId);
    // The text of choice (1..8) for a quest, cut to fit out.
    static void choiceText(int choice, std::int32_t questId, char (&out)[kTextBytes]);
    // 1 while a choice quest's choice is still open (quests 29 to 31 and 36, 37, 39, 40).
    static std::int32_t hasPendingChoice(std::int32_t questId);

    // The rows listed in the last frame, top first.
    int rowCount() const { return rowCount_; }
    std::uint8_t rowChoice(int row) const;
    const Button& rowButton(int row) const;

private:
    // The choices to list now, in order; returns how many (at most kRows).
    int collectRows();

    std::array<Button, kRows> buttons_{};
    std::array<std::uint8_t, kRows> rows_{};
    int rowCount_ = 0;
};

}  // namespace tolvaren
