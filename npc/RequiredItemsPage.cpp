/*
 * Shows an item-taking NPC's page and checks the player's bag before asking the host to go on. A
 * click on the request button, handled while drawing, leads to one of three results: a notice when
 * something is missing, a message box when the choice item is also held, or a direct host call.
 * The bag is read again for each request. The list of needed items appears only while the portrait
 * is hovered.
 */
#include "npc/RequiredItemsPage.h"

#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "npc/NpcDialogWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr unsigned kTitleText = 505;
constexpr unsigned kTalkText = 506;
constexpr unsigned kMissingText = 157;
constexpr std::int32_t kRequestRow = 805;
constexpr int kRequestSlot = 1;
constexpr std::int32_t kPortraitSize = 80;
constexpr std::int32_t kFontHeight = 12;
constexpr pf::ColorRef kTalkColour = 0x00AEFF;
constexpr pf::ColorRef kListColour = 0x48D8F8;
constexpr std::uint32_t kListAlpha = 144;
constexpr int kFirstBagCell = 15;
constexpr int kLastBagCell = 64;

}  // namespace

bool RequiredItemsPage::holds(const InventoryModel* bag, const Requirement& requirement) {
    const CharacterRecord player(hostBindings().player);
    // The count has to sit in a single cell: for item 989, which needs 2, two cells holding 1 each
    // do not pass. Both end cells, 15 and 64, are searched.
    for (int k = kFirstBagCell; k <= kLastBagCell; ++k) {
        const ItemInstance cell = player.item(k);
        if (cell.itemId() == requirement.itemId &&
            static_cast<std::uint32_t>(cell.amount()) >= requirement.count &&
            playerItemMayLeave(bag, k))
            return true;
    }
    return false;
}

// Returns an index, and 0 is a real one, so callers must test for >= 0 rather than for non-zero.
int RequiredItemsPage::firstMissing(const InventoryModel* bag) {
    for (int i = 0; i < kRequirementCount; ++i)
        if (!holds(bag, kRequirements[i])) return i;
    return -1;
}

std::int32_t RequiredItemsPage::draw(Renderer* renderer) {
    // Without Talk and Quest every state is the main page.
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kTitleText, 3, 10);
    w_.drawMessageLines(renderer, w_.x() + 110, w_.y() + 25, kTalkText, kTalkColour, 0);
    Button& requestButton = w_.standardButton(kRequestSlot);
    w_.placeButton(requestButton, 82, 164);
    if (w_.drawButton(renderer, requestButton, NpcDialogWindow::kButtonSheet, kRequestRow) == Button::kClicked)
        request();
    drawHoverList(renderer);
    w_.drawCloseButton(renderer);
    return 1;
}

// The set is checked before the choice item, so holding item 2702 without the full set still ends
// in the notice.
void RequiredItemsPage::request() {
    WindowManager* manager = w_.windowManager();
    const InventoryModel* model = w_.inventory();
    if (firstMissing(model) >= 0) {
        w_.setFrontRequest(0);
        auto* box = manager != nullptr ? static_cast<NoticeBox*>(manager->findWindow(windowid::kNoticeBox)) : nullptr;
        if (box == nullptr) return;
        box->setNoticeText(messageText(kMissingText), "");
        box->openInFront();
        return;
    }
    // Without an inventory model the choice is skipped and the request goes straight to the host.
    if (model != nullptr && model->findItem(0, kChoiceItem, 1) > 0) {
        MessageBoxWindow* box = MessageBoxWindow::find(manager);
        // The box is prepared before the front request is cleared, so if that fails the dialog
        // stays as it was and the host is not called.
        if (box == nullptr || !box->prepare(kChoiceBoxKind, 0, &w_)) return;
        w_.setFrontRequest(0);
        box->openInFront();
        return;
    }
    hostcall::hostChooseOption(0);
}

void RequiredItemsPage::drawHoverList(Renderer* renderer) {
    Button& area = w_.poolButton(NpcDialogWindow::kGroup8);
    // Uses the portrait's own offset, 24 and 22, so the hover area lies over the picture; moving
    // the portrait in draw means moving this too.
    w_.placeButton(area, 24, 22, kPortraitSize, kPortraitSize);
    const InputState& input = inputState();
    const std::int32_t state = trackButton(area, input.mouseX, input.mouseY, input.leftDown);
    // Pressing the portrait stops the window being dragged. Tracking comes before the renderer
    // check so that this works without a renderer as well.
    if (state == Button::kPressed) w_.setDragging(0);
    if (state != Button::kHover || renderer == nullptr) return;
    const pf::Rect box{0, 0, 100, 108};
    renderer->addBox(w_.x() + 95, w_.y() + 20, &box, 0, kListAlpha);
    for (int k = 0; k < kRequirementCount; ++k) {
        char line[kTextLineBytes];
        formatText(line, "%s(%d)",
                   {itemName(kRequirements[k].itemId - 1), static_cast<int>(kRequirements[k].count)});
        // Lines are 14 apart: the seventh starts at 25 + 84 = 109 and, 12 high, ends at 121,
        // inside the box that reaches from 20 to 128. More requirements would need a taller box.
        renderer->addText(w_.x() + 100, w_.y() + 25 + 14 * k, line, kFontHeight, kListColour, 0);
    }
}

}  // namespace tolvaren
