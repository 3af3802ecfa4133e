/*
 * Adds one page to the standard service page of an NPC dialog. The dialog's page state decides
 * whether draw shows the option text or the standard page with a button leading to it. The option
 * itself is read from the guild lists record.
 */
#include "npc/GuildOptionPage.h"

#include "npc/NpcDialogWindow.h"
#include "npc/StandardServicePage.h"
#include "bridge/HostBindings.h"
#include "toolkit/Button.h"
#include "tolvaren/GuildListsRecord.h"

namespace tolvaren {

namespace {

constexpr unsigned kOptionFormat = 399;
constexpr unsigned kFirstOptionName = 395;
constexpr unsigned kSecondOptionName = 396;
constexpr unsigned kNoOptionText = 445;
constexpr std::int32_t kOptionRow = 574;
constexpr int kOptionSlot = 1;

}  // namespace

std::int32_t GuildOptionPage::draw(Renderer* renderer) {
    const std::int32_t state = w_.pageState();
    if (state == kOptionPage) {
        drawOption(renderer);
        return 1;
    }
    // Tells the standard page whether to show the button. A flags byte of 0x01 shows it, 0x03
    // hides it because bit 0x02 is set.
    const auto shown = [] {
        return (GuildListsRecord(hostBindings().guildLists).flags() & kNoOptionButton) == 0;
    };
    return StandardServicePage(w_).drawWithPageButton(
        renderer, {kOptionSlot, 164, kOptionRow, kOptionPage, shown});
}

void GuildOptionPage::drawOption(Renderer* renderer) {
    const std::uint8_t option = GuildListsRecord(hostBindings().guildLists).optionFlags();
    if (option != 0) {
        // The first option's bit takes precedence, and other non-zero values get the second name:
        // 0x10 and 0x30 give 395, 0x20 gives 396.
        const unsigned name = (option & kFirstOption) != 0 ? kFirstOptionName : kSecondOptionName;
        w_.drawFormattedMessageText(renderer, kOptionFormat, name, w_.x() + 25, w_.y() + 10);
    } else {
        w_.drawMessageText(renderer, kNoOptionText, w_.x() + 25, w_.y() + 50);
    }
    Button& back = w_.standardButton(NpcDialogWindow::kOkSlot);
    w_.placeButton(back, 82, 187);
    // Changes just the page state; the standard page appears with the next draw.
    if (w_.drawButton(renderer, back, NpcDialogWindow::kButtonSheet, NpcDialogWindow::kBackRow) == Button::kClicked)
        w_.setPageState(NpcDialogWindow::kMainPage);
}

}  // namespace tolvaren
