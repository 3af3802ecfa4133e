// The dialog of the quest scrolls: seven quests by title, of which the host allows some for the
// item; the player picks one and the host is told which.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "items/ChoiceDialogBase.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;

class ChooseOneOfSevenDialog final : public ChoiceDialogBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kChooseOneOfSevenDialog;
    static constexpr int kRows = 7;
    static constexpr int kFirstQuest = 47;
    static constexpr std::size_t kLabelBytes = 32;

    ChooseOneOfSevenDialog(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                           std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~ChooseOneOfSevenDialog() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    // The title field of a quest as the quest script holds it (not necessarily terminated);
    // no data when the quest cannot be read. The quests live above the item windows, so the
    // reader is handed over at creation; without it every title reads as unreadable.
    using QuestTitleReader = std::string_view (*)(std::int32_t quest);
    void setQuestTitleReader(QuestTitleReader reader) { questTitles_ = reader; }

    // Nothing chosen, the item kept and the labels filled with the titles of quests 47 to 53
    // (cut to 31 bytes on a character boundary; empty when a title cannot be read). Does not
    // open the dialog.
    void openForItem(std::int32_t itemId, std::int32_t bagSlot);

    std::int32_t selected() const { return selected_; }
    std::int32_t itemId() const { return itemId_; }
    std::int32_t bagSlot() const { return bagSlot_; }
    // Row i's label; "" outside 0..6.
    const char* label(int i) const { return i >= 0 && i < kRows ? labels_[i] : ""; }
    const Button& rowButton(int i) const { return rows_[i < 0 || i >= kRows ? 0 : i]; }

private:
    void forgetChoice() override;
    void drawRow(Renderer* renderer, int i);
    void drawOkButton(Renderer* renderer);
    void drawCancelButton(Renderer* renderer);

    Button rows_[kRows];
    char labels_[kRows][kLabelBytes] = {};
    std::int32_t selected_ = kNone;
    std::int32_t itemId_ = 0;
    std::int32_t bagSlot_ = 0;
    QuestTitleReader questTitles_ = nullptr;
};

}  // namespace tolvaren
