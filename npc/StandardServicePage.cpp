/*
 * Draws one frame of an NPC page from the table row that matches the window's dialog kind, and
 * acts on clicks in that same frame. The entry points look up the row, offer the frame to the talk
 * and quest sub-pages, and draw the main page when those decline it. There, service records become
 * buttons in numbered standard slots, and a click hands the record to runService, which turns its
 * action and argument into a window or host call. The current page is kept in the window's page
 * state, so a page change shows on a later draw.
 */
#include "npc/StandardServicePage.h"

#include "items/InventoryModel.h"
#include "items/ItemSlot.h"
#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/CompanionRecord.h"

namespace tolvaren {

namespace {

using A = StandardServicePage::Action;
using S = StandardServicePage::Service;

// Services and Close share this x offset from the window. Their y offsets step by 23: three
// services stand at 118, 141 and 164 with Close at 187, and the row with a fourth service at 187
// moves Close to 210.
constexpr std::int16_t kColumn = 82;
constexpr std::int16_t kMakeRow = 46;
constexpr std::int16_t kShopRow = 23;

// These helpers keep the table rows short: each fixes the action and whatever never varies for it,
// leaving the y offset and the argument to the row.
constexpr S shop(std::int16_t dy, std::uint32_t code) { return {kColumn, dy, kShopRow, A::Shop, code}; }
// The sheet row is a parameter here because production buttons come with different pictures:
// kMakeRow in many rows of the table, but also 184, 344 and 368.
constexpr S make(std::int16_t dy, std::int16_t row, std::uint32_t mode) { return {kColumn, dy, row, A::Make, mode}; }
constexpr S storage(std::int16_t dy) { return {kColumn, dy, 391, A::Storage, 0}; }
constexpr S skills(std::int16_t dy) { return {kColumn, dy, 1012, A::Skills, 0}; }
// The argument picks both the picture and the service, so the two cannot drift apart: 0 gives
// sheet row 759, anything else 782.
constexpr S companion(std::int16_t dy, std::uint32_t which) {
    return {kColumn, dy, static_cast<std::int16_t>(which == 0 ? 759 : 782), A::Companion, which};
}
// Stands at (125, 73), the place where other rows put the Quest button. A row using it therefore
// moves Quest down one step to 96, as kinds 0xffed0014 and 0xffed0016 do.
constexpr S itemService(std::int16_t row, std::uint32_t value) { return {125, 73, row, A::ItemService, value}; }

// Whether this button appears is decided per frame by exchangeShown, not by the table.
constexpr S exchange(std::int16_t dy) { return {kColumn, dy, 897, A::Exchange, 0}; }
constexpr S travel(std::int16_t dy) { return {kColumn, dy, 828, A::Travel, 0}; }

// kind, title, portrait cell, portrait dx, talk, talk width, quest dy, close dy, services
constexpr StandardServicePage::Layout kLayouts[] = {
    {0xffed0001u, 179, 0, 0, 24, 198, 0, 73, 187, 3,
     {{kColumn, 118, 207, A::None, 0}, shop(141, 0xfffc0009u), make(164, kMakeRow, 0xfff10001u)}},
    {0xffed0003u, 177, 0, 2, 24, 200, 0, 73, 187, 2, {shop(141, 0xfffc0001u), make(164, kMakeRow, 0xfff10004u)}},
    {0xffed0004u, 176, 0, 3, 24, 201, 0, 73, 187, 3,
     {make(118, 184, 0xfff1000cu), make(141, 368, 0xfff10002u), make(164, 344, 0xfff1000bu)}},
    {0xffed0006u, 174, 0, 5, 24, 203, 0, 73, 187, 2, {shop(141, 0xfffc0002u), make(164, kMakeRow, 0xfff10003u)}},
    {0xffed0007u, 173, 0, 6, 24, 204, 0, 73, 187, 1, {shop(164, 0xfffc0003u)}},
    {0xffed0009u, 169, 0, 7, 24, 0, 0, 73, 187, 1, {shop(164, 0xfffc0004u)}},
    {0xffed000bu, 226, 0, 10, 24, 227, 0, 73, 187, 1, {shop(164, 0xfffc0005u)}},
    {0xffed000cu, 245, 2, 1, 24, 0, 0, 73, 187, 1, {shop(164, 0xfffc0006u)}},
    {0xffed000du, 257, 2, 0, 24, 0, 0, 73, 187, 1, {shop(164, 0xfffc0007u)}},
    {0xffed000fu, 479, 2, 5, 24, 480, 0, 73, 187, 2, {companion(141, 0), companion(164, 1)}},
    {0xffed0012u, 514, 2, 2, 24, 515, 0, 73, 187, 0, {}},
    {0xffed0013u, 512, 3, 9, 24, 513, 0, 73, 187, 0, {}},
    {0xffed0014u, 625, 2, 4, 26, 626, 0, 96, 187, 1, {itemService(1103, 201)}},
    {0xffed0015u, 623, 2, 10, 24, 624, 0, 73, 187, 0, {}},
    {0xffed0016u, 621, 4, 0, 24, 622, 0, 96, 187, 1, {itemService(1080, 200)}},
    {0xffed0018u, 617, 2, 9, 24, 618, 0, 73, 187, 0, {}},
    {0xffed0023u, 230, 1, 2, 24, 231, 0, 73, 187, 2, {shop(141, 0xfffc0021u), make(164, kMakeRow, 0xfff10006u)}},
    {0xffed0024u, 232, 1, 3, 24, 233, 0, 73, 210, 4,
     {shop(118, 0xfffc0024u), make(141, 184, 0xfff1000cu), make(164, 368, 0xfff10008u),
      make(187, 344, 0xfff10005u)}},
    {0xffed0026u, 236, 1, 5, 24, 237, 0, 73, 187, 2, {shop(141, 0xfffc0026u), make(164, 344, 0xfff10007u)}},
    {0xffed0027u, 361, 1, 0, 24, 364, 0, 73, 187, 2, {shop(141, 0xfffc0027u), storage(164)}},
    {0xffed0032u, 448, 3, 2, 24, 449, 0, 73, 187, 3,
     {shop(118, 0xfffc0031u), make(141, kMakeRow, 0xfff10009u), make(164, 184, 0xfff1000cu)}},
    {0xffed0033u, 450, 3, 4, 24, 451, 0, 73, 187, 1, {storage(164)}},
    {0xffed0041u, 481, 1, 7, 24, 482, 0, 73, 187, 0, {}},
    {0xffed0053u, 582, 3, 8, 24, 585, 0, 73, 187, 2, {shop(141, 0xfffc0051u), make(164, kMakeRow, 0xfff1000eu)}},
    {0xffed0054u, 583, 3, 7, 24, 586, 0, 73, 187, 1, {storage(164)}},
    {0xffed0055u, 597, 3, 3, 24, 596, 0, 73, 187, 2, {make(141, 184, 0xfff1000cu), make(164, kMakeRow, 0xfff1000fu)}},
    {0xffed0092u, 1279, 0, 1, 24, 1277, 0, 73, 187, 0, {}},
    {0xffed0093u, 1279, 0, 1, 24, 1278, 0, 73, 187, 0, {}},
    // Pages whose own logic lives in their own classes; these rows are what they share.
    {0xffed0002u, 178, 0, 1, 24, 199, 0, 73, 187, 0, {}},
    {0xffed0005u, 175, 0, 4, 24, 202, 0, 73, 187, 1, {storage(164)}},
    {0xffed0010u, 505, 3, 10, 24, 0, 0, 0, 187, 0, {}},
    {0xffed0011u, 510, 2, 3, 24, 511, 0, 73, 187, 1, {shop(164, 0xfffc0008u)}},
    {0xffed0017u, 619, 2, 8, 24, 620, 0, 73, 187, 0, {}},
    {0xffed0019u, 615, 2, 7, 24, 616, 0, 73, 187, 1, {exchange(164)}},
    {0xffed0022u, 228, 1, 1, 24, 229, 0, 73, 187, 0, {}},
    {0xffed0025u, 234, 1, 4, 24, 235, 0, 73, 187, 1, {storage(164)}},
    {0xffed0029u, 238, 1, 8, 24, 239, 0, 73, 187, 3, {skills(118), companion(141, 0), companion(164, 1)}},
    {0xffed002bu, 242, 1, 10, 24, 243, 0, 73, 187, 2, {exchange(141), shop(164, 0xfffc0025u)}},
    {0xffed0031u, 446, 3, 0, 24, 447, 0, 73, 187, 3, {skills(118), companion(141, 0), companion(164, 1)}},
    {0xffed0034u, 452, 3, 1, 24, 453, 0, 73, 187, 2, {exchange(141), shop(164, 0xfffc0032u)}},
    {0xffed0042u, 483, 1, 6, 24, 484, 0, 73, 187, 2, {shop(141, 0xfffc0041u), make(164, kMakeRow, 0xfff1000au)}},
    {0xffed0051u, 576, 3, 6, 24, 577, 0, 73, 187, 3, {exchange(118), travel(141), make(164, kMakeRow, 0xfff1000du)}},
    {0xffed0052u, 581, 3, 5, 24, 595, 0, 73, 187, 3, {skills(118), companion(141, 0), companion(164, 1)}},
    {0xffed0081u, 1257, 0, 1, 24, 199, 0, 73, 187, 0, {}},
    // The later kinds: a formatted talk text and no Quest button.
    {0xffed0097u, 1336, 2, 11, 24, 1187, 190, 0, 187, 3, {skills(118), companion(141, 0), companion(164, 1)}},
    {0xffed0078u, 1190, 4, 9, 24, 1187, 190, 0, 187, 3, {skills(118), companion(141, 0), companion(164, 1)}},
    {0xffed0096u, 1337, 3, 11, 24, 1186, 190, 0, 187, 2, {shop(141, 0xfffc0082u), make(164, kMakeRow, 0xfff10016u)}},
    {0xffed0077u, 1189, 1, 11, 24, 1186, 190, 0, 187, 2, {shop(141, 0xfffc0081u), make(164, kMakeRow, 0xfff10014u)}},
    {0xffed0074u, 1074, 4, 8, 24, 1069, 188, 0, 187, 2, {shop(141, 0xfffc0074u), make(164, kMakeRow, 0xfff10012u)}},
    {0xffed0095u, 1338, 4, 11, 24, 1185, 190, 0, 187, 1, {storage(164)}},
    {0xffed0076u, 1188, 0, 11, 24, 1185, 190, 0, 187, 1, {storage(164)}},
    {0xffed0072u, 1072, 4, 6, 24, 1067, 190, 0, 187, 1, {storage(164)}},
    {0xffed0094u, 1339, 0, 12, 24, 1068, 188, 0, 187, 1, {make(164, 184, 0xfff1000cu)}},
    {0xffed0073u, 1073, 4, 7, 24, 1068, 188, 0, 187, 1, {make(164, 184, 0xfff1000cu)}},
    {0xffed005cu, 972, 4, 4, 24, 973, 180, 0, 187, 1, {shop(164, 0xfffc0033u)}},
};

// The one kind whose first companion button goes through firstCompanionService. The other kinds
// with that button call the window's companion service directly.
constexpr std::uint32_t kCompanionPageKind = 0xffed000fu;

}  // namespace

// A linear search in which the first match wins, so a second row for the same kind would never be
// used. The pointer refers to the constant table, stays valid for the whole run and must not be
// freed.
const StandardServicePage::Layout* StandardServicePage::find(std::uint32_t kind) {
    for (const Layout& layout : kLayouts)
        if (layout.kind == kind) return &layout;
    return nullptr;
}

// An unknown kind returns before anything is drawn or changed, so the caller can tell from the 0
// that the frame is still free.
std::int32_t StandardServicePage::draw(Renderer* renderer) {
    const Layout* layout = find(w_.dialogKind());
    if (layout == nullptr) return 0;
    // The order matters: drawSubPage reports true once it has used the frame, and the main page
    // must not be drawn over it.
    if (!drawSubPage(renderer, *layout)) drawMain(renderer, *layout);
    return 1;
}

// The extra button belongs to the main page alone, so a sub-page ends the call before it is
// placed. Its slot must differ from those drawMain uses, where services take 1 up to the service
// count and Talk and Close have their own; a shared slot would be placed twice in one frame.
std::int32_t StandardServicePage::drawWithPageButton(Renderer* renderer, const PageButton& button) {
    const Layout* layout = find(w_.dialogKind());
    if (layout == nullptr) return 0;
    if (drawSubPage(renderer, *layout)) return 1;
    drawMain(renderer, *layout);
    // A hidden button still gives 1, because the page itself has been drawn.
    if (button.shown != nullptr && !button.shown()) return 1;
    Button& own = w_.standardButton(button.slot);
    w_.placeButton(own, 82, button.y);
    if (w_.drawButton(renderer, own, NpcDialogWindow::kButtonSheet, button.row) == Button::kClicked)
        w_.setPageState(button.opens);
    return 1;
}

// Tries the talk page first and leaves every other state to the window's quest pages, whose answer
// is passed on. False means nobody took the frame and the caller owes the main page.
bool StandardServicePage::drawSubPage(Renderer* renderer, const Layout& layout) {
    // A page without Talk has no talk page either: its state 1 is the main page.
    if (w_.pageState() == NpcDialogWindow::kTalkPage && layout.talk != 0) {
        drawTalkPage(renderer, layout);
        return true;
    }
    return w_.drawQuestPages(renderer);
}

void StandardServicePage::drawTalkPage(Renderer* renderer, const Layout& layout) {
    w_.drawTextFrame(renderer);
    // The width selects the text routine. Kind 0xffed0097 has text 1187 and width 190 and goes to
    // the formatted talk; kind 0xffed0001 has text 198 and width 0 and goes to the plain message
    // page.
    const std::int32_t open = layout.talkWidth != 0 ? w_.showFormattedTalk(renderer, layout.talk, layout.talkWidth)
                                                    : w_.showMessagePage(renderer, layout.talk);
    // A result of 0 means the reader has left the text. Only the state changes here; the main page
    // appears on the next draw.
    if (open == 0) w_.setPageState(NpcDialogWindow::kMainPage);
}

// Zeros in the layout switch parts off: kind 0xffed0010 has no talk text and no Quest offset, so
// just its portrait and Close remain. A click on a service does not cut the frame short; the later
// services and Close are still drawn.
void StandardServicePage::drawMain(Renderer* renderer, const Layout& layout, std::int32_t talkState) {
    w_.drawNpcPortrait(renderer, w_.x() + layout.portraitDx, w_.y() + 22, layout.title, layout.column, layout.row);
    if (layout.questDy != 0) {
        w_.placeButton(w_.questButton(), 125, layout.questDy);
        w_.drawQuestButton(w_.questWindow(), renderer);
    }
    if (layout.talk != 0) w_.drawTalkButton(renderer, talkState);
    // Keeps the loop inside the services array even if a table row states a count above four.
    const int count = layout.serviceCount <= kMaxServices ? layout.serviceCount : kMaxServices;
    // Slots follow the position in the row, starting at 1, so a service keeps its slot, and with
    // it its button state, when an earlier one is hidden.
    for (int i = 0; i < count; ++i) drawService(renderer, i + 1, layout.services[i]);
    Button& close = w_.standardButton(NpcDialogWindow::kCloseSlot);
    w_.placeButton(close, kColumn, layout.closeDy);
    if (w_.drawButton(renderer, close, NpcDialogWindow::kButtonSheet, NpcDialogWindow::kCloseRow) == Button::kClicked)
        w_.closeWindow();
}

// Kind 0xffed0051 must also be NPC 9759; other kinds skip that test and depend on quest flag 28
// alone. Without a quest window the flag can't be read, and the exchange stays hidden.
bool StandardServicePage::exchangeShown() const {
    if (w_.dialogKind() == kExchangeNpcKind && w_.npcId() != kExchangeNpc) return false;
    const QuestWindow* quests = w_.questWindow();
    return quests != nullptr && quests->isQuestFlagSet(kExchangeQuestFlag) != 0;
}

void StandardServicePage::drawService(Renderer* renderer, int slot, const Service& service) {
    // Returns before the button is placed, so a hidden exchange can't be clicked. Its place stays
    // empty: on kind 0xffed0051 the gap is at 118 while travel remains at 141.
    if (service.action == Action::Exchange && !exchangeShown()) return;
    Button& button = w_.standardButton(slot);
    w_.placeButton(button, service.dx, service.dy);
    if (w_.drawButton(renderer, button, NpcDialogWindow::kButtonSheet, service.row) == Button::kClicked)
        runService(renderer, service);
}

// The comparison is strict: level 25 reaches the service, level 24 does not.
void StandardServicePage::firstCompanionService() {
    if (CharacterRecord(hostBindings().player).levelSigned() > kCompanionMinLevel) {
        w_.companionService(0);
        return;
    }
    // Too low for the service itself, yet the cells the companion held are freed all the same.
    if (CompanionRecord(hostBindings().companionA).active() != 0) return;
    if (InventoryModel* model = w_.inventory()) {
        // Covers the first five bag cells of companion A. A missing inventory or cell is skipped
        // without any message.
        for (int i = InventoryModel::kFirstBagSlot; i < InventoryModel::kFirstBagSlot + 5; ++i) {
            if (ItemSlot* cell = model->slot(InventoryModel::SlotArray::CompanionA, i))
                cell->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked | ItemSlot::kBusy);
        }
    }
}

// Runs in the frame of the click. The meaning of arg depends on the action, and Storage, Skills,
// Exchange and Travel ignore it.
void StandardServicePage::runService(Renderer* renderer, const Service& service) {
    switch (service.action) {
    // The button reacts to the mouse but leads nowhere, as the first one of kind 0xffed0001 does.
    case Action::None: break;
    case Action::Shop: w_.openShopCode(service.arg); break;
    // Mode codes are stored unsigned and passed signed with the same bits: 0xfff10001 arrives as
    // -983039.
    case Action::Make: w_.openProduction(static_cast<std::int32_t>(service.arg), 0); break;
    case Action::Storage: w_.openStorage(renderer); break;
    case Action::Skills: w_.openSkillPoints(); break;
    case Action::Companion:
        // Both conditions are needed: the second service, and the first one on any other kind,
        // have no level check here.
        if (service.arg == 0 && w_.dialogKind() == kCompanionPageKind)
            firstCompanionService();
        else
            w_.companionService(service.arg == 0 ? 0 : 1);
        break;
    case Action::Exchange: w_.openShopCode(kExchangeShopCode); break;
    case Action::Travel: w_.handOverTo(windowid::kNpcTravelWindow); break;
    case Action::ItemService:
        // The table passes 200 or 201 as the request value, which is all that tells the two item
        // services apart.
        hostcall::hostRequest(kItemServiceCode, static_cast<std::int32_t>(service.arg), 0, 0, 0);
        break;
    }
}

}  // namespace tolvaren
