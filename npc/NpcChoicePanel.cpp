/*
 * Lists the choices a quest still offers as numbered rows and sends the clicked one to the host.
 * On each call drawChoiceList rebuilds the rows from the player's class and the choices already
 * recorded, makes their texts from the quest id and tracks one button per row. The row arrays and
 * rowCount_ keep that list afterwards for the row accessors. hasPendingChoice asks the same player
 * record whether a quest still waits for its choice.
 */
#include "npc/NpcChoicePanel.h"

#include <cstring>

#include "npc/ChoiceProgress.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "bridge/Sounds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kBlue = 0xFF0000;
constexpr std::uint32_t kLeft = 0;
constexpr std::uint32_t kCentred = 6;
constexpr std::int32_t kFontHeight = 12;
// A row's click width is its byte count times this: a row text of 6 bytes is 36 pixels wide.
constexpr std::int32_t kByteWidth = 6;
constexpr std::int32_t kRowHeight = 14;
constexpr std::int32_t kRowStep = 20;
// Message text of choice i at index i - 1.
constexpr unsigned kChoiceTexts[NpcChoicePanel::kChoices] = {187, 185, 186, 184, 183, 182, 181, 180};
// The bytes that hold the choices already made.
constexpr int kMadeChoices[] = {195, 196, 197};

}  // namespace

// Each listed class code loses two of the eight choices, which leaves six, as many as kRows. An
// unlisted code loses none, and collectRows then stops at the sixth open choice.
bool NpcChoicePanel::isWithheld(std::int32_t classCode, int choice) {
    switch (classCode) {
    case 101:
    case 107: return choice == 1 || choice == 7;
    case 102:
    case 106: return choice == 2 || choice == 6;
    case 103:
    case 104: return choice == 3 || choice == 4;
    case 105:
    case 108: return choice == 5 || choice == 8;
    default: return false;
    }
}

std::int32_t NpcChoicePanel::choiceValue(std::int32_t questId) {
    switch (questId) {
    case 29: return 4;
    case 30: return 5;
    case 31: return 6;
    case 36: return 7;
    case 37: return 8;
    default: return 0;
    }
}

void NpcChoicePanel::choiceText(int choice, std::int32_t questId, char (&out)[kTextBytes]) {
    out[0] = '\0';
    // A choice out of range leaves the text empty, since choice - 1 would index outside
    // kChoiceTexts.
    if (choice < 1 || choice > kChoices) return;
    char head[kTextBytes];
    formatText(head, messageText(kChoiceTexts[choice - 1]), {choiceValue(questId)});
    char trailer[kTextBytes];
    copyTextBounded(trailer, sizeof trailer, messageText(kTrailerText));
    formatText(out, "%s %s", {head, trailer});
}

std::int32_t NpcChoicePanel::hasPendingChoice(std::int32_t questId) {
    return ChoiceProgress(CharacterExtendedRecord(hostBindings().playerExt)).hasPendingChoice(questId);
}

std::uint8_t NpcChoicePanel::rowChoice(int row) const {
    return row >= 0 && row < rowCount_ ? rows_[static_cast<std::size_t>(row)] : 0;
}

const Button& NpcChoicePanel::rowButton(int row) const {
    return buttons_[static_cast<std::size_t>(row >= 0 && row < kRows ? row : 0)];
}

// Walks the choices in ascending order, so a row's position is not its choice number: class 101
// with 2 and 3 already made gets the rows 4, 5, 6, 8 and the result 4.
int NpcChoicePanel::collectRows() {
    const ChoiceProgress bytes(CharacterExtendedRecord(hostBindings().playerExt));
    const std::int32_t classCode = CharacterRecord(hostBindings().player).classCode();
    int n = 0;
    for (int choice = 1; choice <= kChoices && n < kRows; ++choice) {
        if (isWithheld(classCode, choice)) continue;
        bool made = false;
        for (int offset : kMadeChoices) made = made || bytes.byteAt(offset) == choice;
        if (made) continue;
        rows_[static_cast<std::size_t>(n++)] = static_cast<std::uint8_t>(choice);
    }
    return n;
}

std::int32_t NpcChoicePanel::drawChoiceList(Renderer* renderer, WindowManager* windowManager,
                                            std::int32_t questId, std::int32_t x, std::int32_t y) {
    rowCount_ = collectRows();
    if (renderer != nullptr)
        renderer->addText(x + 110, y + 30, messageText(kHeaderText), kFontHeight, kWhite, kCentred);
    const InputState& input = inputState();
    for (int k = 0; k < rowCount_; ++k) {
        char text[kTextBytes];
        choiceText(rows_[static_cast<std::size_t>(k)], questId, text);
        char row[kTextBytes];
        formatText(row, "%d. %s", {k + 1, text});
        const std::int32_t rowX = x + 44;
        const std::int32_t rowY = y + 60 + kRowStep * k;
        if (renderer != nullptr) renderer->addText(rowX, rowY, row, kFontHeight, kWhite, kLeft);
        Button& button = buttons_[static_cast<std::size_t>(k)];
        // The rectangle follows the text and the window, so it is set before trackButton takes the
        // mouse. Rows are 14 high but 20 apart, so the six pixels between two rows belong to
        // neither.
        button.setRect(rowX, rowY, kByteWidth * static_cast<std::int32_t>(std::strlen(row)), kRowHeight);
        const std::int32_t state = trackButton(button, input.mouseX, input.mouseY, input.leftDown);
        if (state == Button::kPressed && windowManager != nullptr) {
            // A press on a row must not drag the dialog window along.
            if (WindowBase* dialog = windowManager->findWindow(windowid::kNpcDialogWindow))
                dialog->setDragging(0);
        }
        if ((state == Button::kHover || state == Button::kPressed) && renderer != nullptr)
            renderer->addText(rowX, rowY, row, kFontHeight, kBlue, kLeft);
        if (state == Button::kClicked) {
            playClickSound();
            hostcall::hostNpcChoice(rows_[static_cast<std::size_t>(k)]);
            // Ends the list for this frame: rows below the clicked one are neither drawn nor
            // tracked.
            return 1;
        }
    }
    return 0;
}

}  // namespace tolvaren
