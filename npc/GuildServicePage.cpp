/*
 * Runs the dialog of a guild NPC as a tree of menus drawn and handled frame by frame. draw picks
 * by page state between the talk text, the quest pages and the menus, and drawMenus then picks one
 * menu or sub-page by sub-state. Clicks write a new sub-state into the window, which takes effect
 * with the next draw. The window also holds the two toggles and the scroll list, which the
 * sub-pages share, so menus reset them on the way in. Requests go to the request queue window,
 * purchases and choices straight to the host.
 */
#include "npc/GuildServicePage.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "community/RequestQueueWindow.h"
#include "npc/NpcDialogWindow.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GuildListsRecord.h"
#include "tolvaren/GuildRecord.h"

namespace tolvaren {

namespace pf = platform;

namespace {

constexpr pf::ColorRef kRed = 0x0000FF;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr pf::ColorRef kYellow = 0x00FFFF;

constexpr unsigned kTitleText = 240;
constexpr unsigned kTalkText = 241;
constexpr unsigned kNoRoleText = 300;
constexpr unsigned kNoRightsText = 410;
constexpr unsigned kNotEnoughMoneyText = 418;
constexpr unsigned kNotAvailableText = 442;

// The small buttons of the sub-pages, by their place in the pool's group of 15.
constexpr int kToggleAButton = 0;
constexpr int kToggleBButton = 1;
// The sub-pages share these buttons and set the rectangle again when they draw, so a position
// holds just for the page on show.
constexpr int kBackButton = 2;
constexpr int kActionButton = 3;

// Request kinds the page puts into the queue.
constexpr std::int32_t kListARequest = 7;
constexpr std::int32_t kListBRequest = 8;
// On the option form toggle B picks the on request.
constexpr std::int32_t kOptionOnRequest = 9;
constexpr std::int32_t kOptionOffRequest = 10;

// The two guild lists: a count byte, then five entries.
constexpr std::size_t kListOffsets[2] = {27, 143};

}  // namespace

// Read from the guild record at each call, so a change of rights counts from the next click on.
bool GuildServicePage::hasRights() {
    return (GuildRecord(hostBindings().guild).flags() & kRightsBit) != 0;
}

bool GuildServicePage::hasRole() { return CharacterRecord(hostBindings().player).guildRole() != 0; }

// The player's own money: the money in a trade is not taken off here.
std::uint32_t GuildServicePage::money() { return CharacterRecord(hostBindings().player).money(); }

void GuildServicePage::drawPortrait(Renderer* renderer) {
    if (renderer == nullptr) return;
    const pf::Rect cell{80, 720, 160, 800};
    renderer->addSprite(w_.x() + 24, w_.y() + 22, renderer->imageSlot(NpcDialogWindow::kPortraitSheet), &cell);
    renderer->addText(w_.x() + 44, w_.y() + 104, messageText(kTitleText), 12, kYellow, 0);
}

// Places a menu button at a fixed x of 82 and reports a click. The slot must differ from those of
// the other buttons of the same menu, while row chooses its picture.
bool GuildServicePage::menuButton(Renderer* renderer, int slot, std::int32_t dy, std::int32_t row) {
    Button& button = w_.standardButton(slot);
    w_.placeButton(button, 82, dy);
    return w_.drawButton(renderer, button, NpcDialogWindow::kButtonSheet, row) == Button::kClicked;
}

// Uses the close button's slot with the back picture, so a menu must not draw both a back and a
// close button.
void GuildServicePage::menuBack(Renderer* renderer, std::int32_t subState) {
    if (menuButton(renderer, NpcDialogWindow::kCloseSlot, 187, NpcDialogWindow::kBackRow))
        w_.setSubState(subState);
}

bool GuildServicePage::smallButton(Renderer* renderer, int index, std::int32_t dx, std::int32_t dy,
                                   std::int32_t top, std::int32_t height, bool on) {
    Button& button = w_.smallButton(index);
    // The width is fixed at 49. The height serves both the hit area and the picture, so it must
    // suit the picture row given by top.
    w_.placeButton(button, dx, dy, 49, height);
    return w_.drawSmallButton(renderer, button, top, height, on) == Button::kClicked;
}

void GuildServicePage::drawToggles(Renderer* renderer, std::int32_t topA, std::int32_t heightA,
                                   std::int32_t topB, std::int32_t heightB) {
    // Works on copies and writes both back once at the end. Switching one toggle on clears the
    // other, and clicking a lit one leaves both off: from a = 1, b = 0 a click on B gives 0, 1 and
    // a second one 0, 0.
    std::int32_t a = w_.toggleA();
    std::int32_t b = w_.toggleB();
    if (smallButton(renderer, kToggleAButton, 114, 168, topA, heightA, a != 0)) {
        a = a != 0 ? 0 : 1;
        if (a != 0) b = 0;
    }
    // Toggle A is already drawn by now, so when B clears it, its picture changes in the next
    // frame.
    if (smallButton(renderer, kToggleBButton, 65, 168, topB, heightB, b != 0)) {
        b = b != 0 ? 0 : 1;
        if (b != 0) a = 0;
    }
    w_.setToggles(a, b);
}

std::int32_t GuildServicePage::draw(Renderer* renderer) {
    switch (w_.pageState()) {
    case NpcDialogWindow::kTalkPage:
        w_.drawTextFrame(renderer);
        // The talk text stays up until showMessagePage returns 0.
        if (w_.showMessagePage(renderer, kTalkText) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
        break;
    case NpcDialogWindow::kQuestListPage:
    case NpcDialogWindow::kQuestTextPage: w_.drawQuestPages(renderer); break;
    default: drawMenus(renderer); break;
    }
    return 1;
}

void GuildServicePage::drawMenus(Renderer* renderer) {
    // Read once, so a click that changes the sub-state does not draw a second menu in the same
    // frame.
    const std::int32_t sub = w_.subState();
    switch (sub) {
    case kMainMenu: drawMainMenu(renderer); break;
    case kApplicationMenu: drawApplicationMenu(renderer); break;
    case kChoiceMenu: drawChoiceMenu(renderer); break;
    case kPurchaseMenu: drawPurchaseMenu(renderer); break;
    case kOptionPage: drawOptionPage(renderer); break;
    case kListA:
    // The subtraction gives the list index 0 or 1, so kListB must directly follow kListA. The
    // purchase and choice pages rely on consecutive values in the same way.
    case kListB: drawList(renderer, sub - kListA); break;
    case kPurchaseA:
    case kPurchaseB: drawPurchasePage(renderer, sub - kPurchaseA); break;
    default:
        // Sub-states outside the three choice pages draw nothing here.
        if (sub >= kChoiceA && sub <= kChoiceC) drawChoicePage(renderer, sub - kChoiceA);
        break;
    }
}

void GuildServicePage::drawMainMenu(Renderer* renderer) {
    drawPortrait(renderer);
    w_.drawTalkButton(renderer, NpcDialogWindow::kTalkPage);
    // No role or rights are tested at this level; the submenus do it when one of their entries is
    // clicked.
    if (menuButton(renderer, 1, 118, 413)) w_.setSubState(kApplicationMenu);
    if (menuButton(renderer, 2, 141, 482)) w_.setSubState(kChoiceMenu);
    if (menuButton(renderer, 3, 164, 505)) w_.setSubState(kPurchaseMenu);
    w_.drawCloseButton(renderer);
    w_.placeButton(w_.questButton(), 125, 73);
    w_.drawQuestButton(w_.questWindow(), renderer);
}

void GuildServicePage::drawApplicationMenu(Renderer* renderer) {
    drawPortrait(renderer);
    struct Item {
        int slot;
        std::int32_t dy;
        std::int32_t row;
        std::int32_t target;
    };
    static constexpr Item kItems[] = {{1, 118, 574, kOptionPage}, {2, 141, 436, kListA}, {3, 164, 459, kListB}};
    for (const Item& item : kItems) {
        if (!menuButton(renderer, item.slot, item.dy, item.row)) continue;
        // A player without a guild role gets a notice and goes back to the main menu. The loop
        // still runs on, so the remaining buttons are drawn in this frame.
        if (!hasRole()) {
            NpcDialogWindow::notice(kNoRoleText, kRed);
            w_.setSubState(kMainMenu);
            continue;
        }
        if (item.target == kOptionPage) {
            // The option form starts with neither toggle set.
            w_.setToggles(0, 0);
        } else {
            // Toggle B is cleared because drawList uses it to remember that a request was queued.
            // Toggle A has no part in that and is kept.
            w_.setToggles(w_.toggleA(), 0);
            // Both lists use the same grid, so a scroll position left from one would otherwise
            // carry over to the other.
            w_.textList().firstRow = 0;
        }
        w_.setSubState(item.target);
    }
    menuBack(renderer, kMainMenu);
}

void GuildServicePage::drawChoiceMenu(Renderer* renderer) {
    drawPortrait(renderer);
    static constexpr std::int32_t kRows[3] = {597, 620, 643};
    for (int i = 0; i < 3; ++i) {
        // Entry i uses slot i + 1 and leads to kChoiceA + i; the three buttons lie at 118, 141 and
        // 164.
        if (!menuButton(renderer, i + 1, 118 + 23 * i, kRows[i])) continue;
        if (hasRights()) {
            w_.setSubState(kChoiceA + i);
        } else {
            NpcDialogWindow::notice(kNoRightsText, kRed);
            w_.setSubState(kMainMenu);
        }
    }
    menuBack(renderer, kMainMenu);
}

void GuildServicePage::drawPurchaseMenu(Renderer* renderer) {
    drawPortrait(renderer);
    struct Item {
        int slot;
        std::int32_t dy;
        std::int32_t row;
        std::uint8_t mask;
        std::int32_t target;
    };
    // Each mask covers two bits of the guild lists byte, and one set bit is enough to close the
    // page: 0x02 closes the first (mask 3), 0x04 the second (mask 12).
    static constexpr Item kItems[] = {{2, 141, 551, 3, kPurchaseA}, {3, 164, 528, 12, kPurchaseB}};
    for (const Item& item : kItems) {
        if (!menuButton(renderer, item.slot, item.dy, item.row)) continue;
        if (!hasRights()) {
            NpcDialogWindow::notice(kNoRightsText, kRed);
            w_.setSubState(kMainMenu);
        } else if ((GuildListsRecord(hostBindings().guildLists).npcPageByte() & item.mask) != 0) {
            // Unlike missing rights, this keeps the player in the purchase menu.
            NpcDialogWindow::notice(kNotAvailableText, kRed);
        } else {
            w_.setSubState(item.target);
            // Clears a choice left over from an earlier visit, as the toggles decide what is
            // bought.
            w_.setToggles(0, 0);
        }
    }
    menuBack(renderer, kMainMenu);
}

void GuildServicePage::drawOptionPage(Renderer* renderer) {
    // Rights are tested first, so a player who has them gets the form whatever the option bit
    // says. Without rights the bit chooses between a fixed message and the read-only page.
    if (hasRights()) {
        drawOptionPageA(renderer);
    } else if ((GuildRecord(hostBindings().guild).flags() & kOptionBit) != 0) {
        w_.drawFormattedMessageText(renderer, 444, 395, w_.x() + 25, w_.y() + 50);
        if (smallButton(renderer, kBackButton, 90, 150, 72)) w_.setSubState(kApplicationMenu);
    } else {
        drawOptionPageB(renderer);
    }
}

void GuildServicePage::drawOptionPageA(Renderer* renderer) {
    const std::uint8_t flags = GuildListsRecord(hostBindings().guildLists).optionFlags();
    // With an option already set, the form gives way to a message naming it and a back button. Bit
    // 0x10 gives name 395, another non-zero value such as 0x20 gives 396.
    if (flags != 0) {
        w_.drawFormattedMessageText(renderer, 444, (flags & 0x10) != 0 ? 395 : 396, w_.x() + 25, w_.y() + 50);
        if (smallButton(renderer, kBackButton, 90, 150, 72)) w_.setSubState(kApplicationMenu);
        return;
    }
    w_.drawMessageText(renderer, 397, w_.x() + 25, w_.y() + 10);
    drawToggles(renderer, 162, 17, 143, 18);
    if (smallButton(renderer, kBackButton, 114, 190, 72)) w_.setSubState(kApplicationMenu);
    if (smallButton(renderer, kActionButton, 65, 190, 0)) {
        WindowManager* manager = w_.windowManager();
        auto* queue = manager != nullptr
                          ? static_cast<RequestQueueWindow*>(manager->findWindow(windowid::kRequestQueueWindow))
                          : nullptr;
        // Without a window manager or queue window the click has no effect. Otherwise the request
        // is queued and the queue window opened, while this page stays on show.
        if (queue != nullptr) {
            queue->enqueueRequest(nullptr, w_.toggleB() != 0 ? kOptionOnRequest : kOptionOffRequest, nullptr);
            queue->setShown(NpcDialogWindow::kOpen, 0);
        }
    }
}

void GuildServicePage::drawOptionPageB(Renderer* renderer) {
    const std::uint8_t flags = GuildListsRecord(hostBindings().guildLists).optionFlags();
    // Tells the state without changing it: no toggles and no action button are drawn, so back is
    // the one way to act here.
    if (flags != 0)
        w_.drawFormattedMessageText(renderer, 398, (flags & 0x10) != 0 ? 395 : 396, w_.x() + 25, w_.y() + 10);
    else
        w_.drawMessageText(renderer, 445, w_.x() + 25, w_.y() + 50);
    if (smallButton(renderer, kBackButton, 90, 190, 0)) w_.setSubState(kApplicationMenu);
}

void GuildServicePage::drawList(Renderer* renderer, int list) {
    w_.drawTextFrame(renderer);
    if (renderer != nullptr)
        renderer->addText(w_.x() + 116, w_.y() + 32, messageText(list == 0 ? 377 : 378), 12, kWhite, 6);
    const GuildListsRecord lists(hostBindings().guildLists);
    // The grid belongs to the window and is shared, so its layout is set in full for each draw of
    // a list.
    ScrollGrid& grid = w_.textList();
    grid.cellWidth = 6;
    grid.rowHeight = 14;
    grid.columns = 1;
    grid.visibleRows = 9;
    grid.x = w_.x() + 25;
    grid.y = w_.y() + 64;
    grid.setBarPosition(w_.x() + 202, w_.y() + 28, w_.x() + 202, w_.y() + 167);
    // The count byte is the host's: the record holds five entries a list.
    grid.setItemCount(std::min<std::int32_t>(lists.listCount(list), GuildListsRecord::kListEntries));
    grid.arrowsOn = w_.frontRequest() != 0 ? 1 : 0;
    const std::uint8_t* base = hostBindings().guildLists;
    // Steps over the count byte: the entries of list 0 start at 28, those of list 1 at 144.
    // Without a record the pointer stays null instead of becoming a small offset.
    const std::uint8_t* entries = base != nullptr ? base + kListOffsets[list] + 1 : nullptr;
    // A non-zero result from the list ends the window's drag.
    if (grid.drawNameRows(renderer, entries, GuildListsRecord::kListEntries) != 0) w_.setDragging(0);

    const std::int32_t kind = list == 0 ? kListARequest : kListBRequest;
    if (smallButton(renderer, kActionButton, 65, 190, 126, 17)) {
        // Stricter than the menu, which lets in any role but 0: a player with role 2 can read the
        // list but gets the notice here.
        if (CharacterRecord(hostBindings().player).guildRole() != 1) {
            NpcDialogWindow::notice(kNoRoleText, kRed);
        } else if (w_.toggleB() == 0) {
            WindowManager* manager = w_.windowManager();
            auto* queue = manager != nullptr
                              ? static_cast<RequestQueueWindow*>(manager->findWindow(windowid::kRequestQueueWindow))
                              : nullptr;
            const std::string_view guildName = GuildRecord(hostBindings().guild).name();
            const char* shownName = queue != nullptr ? queue->currentRequestName() : nullptr;
            // A request counts as already shown when both its kind and the guild's name match the
            // queue's current one. The name pointer is tested first because a string_view must not
            // be built from null. Requests waiting behind the current one are not compared.
            const bool alreadyShown = queue != nullptr && queue->currentRequestKind() == kind &&
                                      shownName != nullptr && guildName == std::string_view(shownName);
            if (queue != nullptr && !alreadyShown) {
                queue->enqueueRequest(nullptr, kind, nullptr);
                queue->setShown(NpcDialogWindow::kOpen, 0);
                // Toggle B is set only after the request was queued, and blocks further clicks
                // until the list is opened again from the menu. If nothing was queued, the next
                // click tries again.
                w_.setToggles(w_.toggleA(), 1);
            }
        }
    }
    if (smallButton(renderer, kBackButton, 114, 190, list == 0 ? 72 : 18)) w_.setSubState(kApplicationMenu);
}

void GuildServicePage::drawChoicePage(Renderer* renderer, int page) {
    drawPortrait(renderer);
    // The texts are consecutive, so pages 0 to 2 use messages 379 to 381.
    w_.drawMessageText(renderer, static_cast<unsigned>(379 + page), w_.x() + 25, w_.y() + 107);
    if (smallButton(renderer, kBackButton, 114, 180, 72)) w_.setSubState(kChoiceMenu);
    if (smallButton(renderer, kActionButton, 65, 180, 0)) {
        const std::uint32_t price = page == 2 ? kThirdChoicePrice : kChoicePrice;
        // Rights are tested again at the click, as they may have changed since the menu let the
        // player in. Money equal to the price is enough. The price is only compared here, not
        // taken off.
        if (!hasRights())
            NpcDialogWindow::notice(kNoRightsText, kRed);
        else if (money() >= price)
            hostcall::hostGuildNpcChoice(page);
        else
            NpcDialogWindow::notice(kNotEnoughMoneyText, kRed);
        // Returns to the choice menu whatever the outcome, so a notice also ends the page.
        w_.setSubState(kChoiceMenu);
    }
}

void GuildServicePage::drawPurchasePage(Renderer* renderer, int page) {
    drawPortrait(renderer);
    w_.drawMessageText(renderer, static_cast<unsigned>(382 + page), w_.x() + 25, w_.y() + 107);
    // The toggles pick which of two purchases the action button asks for.
    drawToggles(renderer, 198, 18, 180, 17);
    if (smallButton(renderer, kBackButton, 114, 190, 72)) w_.setSubState(kPurchaseMenu);
    if (smallButton(renderer, kActionButton, 65, 190, 0)) {
        if (!hasRights()) {
            NpcDialogWindow::notice(kNoRightsText, kRed);
        } else {
            // The toggles exclude each other, so the cost is one of the two prices, or 0 when
            // neither is set. A cost of 0 passes the money test, but then no branch matches and
            // the host is not called.
            const std::uint32_t cost = (w_.toggleA() != 0 ? kFirstPurchasePrice : 0) +
                                       (w_.toggleB() != 0 ? kSecondPurchasePrice : 0);
            // The host's number joins page and toggle: page 0 sends 0 for B and 1 for A, page 1
            // sends 2 for B and 3 for A.
            if (money() < cost)
                NpcDialogWindow::notice(kNotEnoughMoneyText, kRed);
            else if (w_.toggleB() != 0)
                hostcall::hostGuildNpcPurchase(page == 0 ? 0 : 2);
            else if (w_.toggleA() != 0)
                hostcall::hostGuildNpcPurchase(page == 0 ? 1 : 3);
        }
        w_.setSubState(kPurchaseMenu);
    }
}

}  // namespace tolvaren
