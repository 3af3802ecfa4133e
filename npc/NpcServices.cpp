/*
 * Turns the service number of an NPC into a dialogue page, another window or a host call, and
 * opens or closes the windows that go with shops and with leaving play. openNpcService drives the
 * first part: it lowers the NPC number, closes the guild windows and an open shop purchase, has
 * actionOf translate the service type into an Action, then carries that out. Services that end in
 * the dialogue pass on to showDialog, which needs the page kind already selected because the quest
 * check depends on it. Windows are looked up by id through the manager at each use, and a missing
 * one is skipped.
 */
#include "npc/NpcServices.h"

#include "community/GuildLeaderWindow.h"
#include "items/StorageWindow.h"
#include "items/TradeWindow.h"
#include "npc/NoticePageOpener.h"
#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "platform/DisplayDevice.h"
#include "platform/UserWindows.h"
#include "chat/ChatLog.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GuildListsRecord.h"
#include "tolvaren/GuildRecord.h"
#include "tolvaren/HostContext.h"

namespace tolvaren {

namespace {

// A page number is OR-ed into the low bits of this base: page 0x04 becomes kind 0xffed0004.
constexpr std::uint32_t kKindBase = 0xffed0000u;
constexpr std::uint32_t kNoticeKind = 0xffedfffeu;
constexpr std::uint16_t kQuestOnlyNpcType = 602;
constexpr std::uint8_t kGuildListsNoPage = 0x02;
constexpr std::uint8_t kGuildRight = 0x10;
constexpr std::int32_t kStorageGuildPage = 3;
constexpr std::int32_t kLeaveSubKind = 22;
constexpr std::int32_t kTradeCancelled = 3;

using Service = NpcServices::Service;
using Action = NpcServices::Action;

// Both flags start false; a service that needs one sets it on the returned Action.
constexpr Action page(std::uint32_t number) {
    return {Service::Page, kKindBase | number, false, false};
}
// Number 0 means no page and leaves the kind 0, so page 0 cannot be asked for here.
constexpr Action of(Service service, std::uint32_t number = 0) {
    return {service, number != 0 ? (kKindBase | number) : 0, false, false};
}

}  // namespace

// Only the low 16 bits of the code count: 65639 (0x10067) is read as 103 and returns 0.
std::int32_t isUnrestrictedClass(std::int32_t classCode) {
    switch (static_cast<std::int16_t>(classCode)) {
    case 103:
    case 104:
    case 106:
    case 108:
        return 0;
    default:
        return 1;
    }
}

std::int32_t NpcServices::loweredNpcNumber(std::int32_t npcNumber) {
    return npcNumber >= kLoweredFrom ? npcNumber - kLoweredBy : npcNumber;
}

// Compares lowered NPC numbers, so the caller must pass the number through loweredNpcNumber first.
bool NpcServices::offersTravel(std::int32_t npcNumber) {
    return npcNumber == 9645 || npcNumber == 9659 || npcNumber == 9706 || npcNumber == 9708;
}

// A pure lookup that touches no window. The ranges are tested first and share no number with the
// switch, so their order does not matter; a new case inside a range would never be reached.
// npcNumber matters for type 151 alone.
NpcServices::Action NpcServices::actionOf(std::int32_t serviceType, std::int32_t npcNumber) {
    const std::int32_t t = serviceType;
    // Consecutive types map to consecutive pages by their distance from the start of the range:
    // type 16 gives 0x14 + 2 = 0x16.
    if (t >= 14 && t <= 19) return page(0x14 + static_cast<std::uint32_t>(t - 14));
    if (t >= 21 && t <= 26) return page(0x0E + static_cast<std::uint32_t>(t - 21));
    if (t >= 141 && t <= 144) return page(0x31 + static_cast<std::uint32_t>(t - 141));
    if (t >= 145 && t <= 150) return page(0x51 + static_cast<std::uint32_t>(t - 145));
    if (t >= 159 && t <= 162) return page(0x71 + static_cast<std::uint32_t>(t - 159));
    if (t >= 370 && t <= 372) return page(0x76 + static_cast<std::uint32_t>(t - 370));
    // This range runs downwards: 396 gives 0x97 and 399 gives 0x94.
    if (t >= 396 && t <= 399) return page(0x97 - static_cast<std::uint32_t>(t - 396));
    switch (t) {
    case 0: return page(0x04);
    case 1: return page(0x07);
    case 2: return page(0x01);
    case 3: return page(0x06);
    case 4: return page(0x03);
    case 5: return page(0x05);
    case 6: return page(0x09);
    // Same page as type 10007, but only this type makes openNpcService store the NPC number and
    // its travel offer in the dialogue.
    case 7: {
        Action a = page(0x02);
        a.keepsTravelNpc = true;
        return a;
    }
    case 9:
    case 10009: return page(0x08);
    case 10: return page(0x0C);
    case 11:
    case 10011: return page(0x0B);
    case 12: return page(0x0A);
    case 20:
    case 169: return page(0x0D);
    case 27: return page(0x41);
    case 28: return page(0x42);
    case 120: return page(0x24);
    case 121:
    case 10121: return page(0x27);
    case 122: return page(0x21);
    case 123: return page(0x26);
    case 124: return page(0x23);
    case 125: return page(0x25);
    case 126:
    case 10126: return page(0x29);
    // Opens the same page as 10127, but subject to the guild lists flag; 130 and 10130 differ in
    // the same way.
    case 127: return of(Service::GuildListsPage, 0x22);
    case 10127: return page(0x22);
    case 129: return page(0x28);
    case 130: return of(Service::GuildListsPage, 0x2A);
    case 10130: return page(0x2A);
    case 131:
    case 10131: return page(0x2B);
    case 132:
    // Page 0x21 is also reached by type 122, there without the guild right being asked for.
    case 10132: return of(Service::GuildRightPage, 0x21);
    case 133:
    case 10133: return of(Service::GuildStorage);
    // One service type, three pages: NPC 9678 gets 0x57, NPC 9781 gets 0x5A and the rest get 0x80.
    case 151: return page(npcNumber == 9678 ? 0x57 : npcNumber == 9781 ? 0x5A : 0x80);
    case 152: return page(0x58);
    case 153: return page(0x59);
    case 154: return of(Service::NoticePage);
    case 155: return {Service::Page, kNoticeKind, false, false};
    case 156: return of(Service::HostCall);
    case 157: {
        Action a = page(0x5B);
        // The lowered NPC number is handed to openDialogKind as the sub-page value, where the
        // other pages get 0.
        a.npcAsSubValue = true;
        return a;
    }
    case 158: return page(0x5C);
    case 164: return page(0x75);
    case 187: return of(Service::RankingWindow);
    case 188: return page(0x81);
    case 190: return page(0x91);
    case 373: return of(Service::GroupListWindow);
    case 902: return page(0x92);
    case 903: return page(0x93);
    case 10007: return page(0x02);
    default: return of(Service::Unknown);
    }
}

// Null without a manager or when no such window is found, so callers test the result. They also
// cast it to the concrete class unchecked, so id and class must match.
WindowBase* NpcServices::window(std::uint32_t id) const {
    return manager_ != nullptr ? manager_->findWindow(id) : nullptr;
}

NpcDialogWindow* NpcServices::dialog() const {
    return static_cast<NpcDialogWindow*>(window(windowid::kNpcDialogWindow));
}

bool NpcServices::hasGuildRight() {
    return (GuildRecord(hostBindings().guild).flags() & kGuildRight) != 0;
}

void NpcServices::redNotice(unsigned text) {
    if (chatLog_ != nullptr) {
        chatLog_->addCentreNotice(messageText(text), ChatLog::kRed);
    }
}

void NpcServices::closeGuildWindows() {
    if (auto* leader = static_cast<GuildLeaderWindow*>(window(windowid::kGuildLeaderWindow));
        leader != nullptr && leader->openState() == WindowBase::kOpen) {
        leader->setShown(WindowBase::kClosed, 0);
        leader->setFrontRequest(0);
        leader->clearGuildNoticeEdit();
    }
    if (WindowBase* member = window(windowid::kGuildMemberWindow);
        member != nullptr && member->openState() == WindowBase::kOpen) {
        member->setShown(WindowBase::kClosed, 0);
        member->setFrontRequest(0);
    }
}

// Works on the kind the dialogue currently holds, so openDialogKind has to run before this.
void NpcServices::showDialog(std::int32_t npcNumber) {
    NpcDialogWindow* npcWindow = dialog();
    if (npcWindow == nullptr) {
        return;
    }
    npcWindow->textList().setFirstRow(0);
    npcWindow->setQuestCheckPending(1);
    const std::uint16_t npcType = npcWindow->npcTypeOfKind();
    // Without a quest window the state is 0, which also keeps the Quest button off.
    auto* quests = static_cast<QuestWindow*>(window(windowid::kQuestWindow));
    const std::int32_t questState =
        quests != nullptr ? quests->checkNpcQuest(npcType, npcNumber, 0) : 0;
    npcWindow->setQuestButtonEnabled(questState);
    npcWindow->setNpcId(static_cast<std::uint16_t>(npcNumber));
    // This category is shown only when the quest check returns nonzero. The dialogue's members are
    // already updated by then, but the window is not brought up.
    if (npcType == kQuestOnlyNpcType && questState == 0) {
        return;
    }
    npcWindow->openInFront();
}

void NpcServices::openNoticePage() {
    // A non-null device implies a non-null host_, which is why host_ is used unchecked below.
    const platform::DisplayDevice* device = host_ != nullptr ? host_->displayDevice() : nullptr;
    // The browser would open behind a full-screen game window.
    if (device != nullptr && device->windowState == 0) {
        platform::showWindow(host_->mainWindow(), platform::kSwMinimize);
    }
    if (noticePageOpener_ != nullptr) {
        noticePageOpener_->openNoticePage();
    }
    // The page takes the mouse: a button held on a window is not let go on it.
    if (manager_ != nullptr) manager_->endPresses();
    inputState().leftDown = 0;
}

void NpcServices::openNpcService(std::int32_t serviceType, std::int32_t npcNumber) {
    if (manager_ == nullptr) {
        return;
    }
    // Everything below uses the lowered number: the page choice, the quest check and the travel
    // test all compare against it.
    const std::int32_t npc = loweredNpcNumber(npcNumber);
    closeGuildWindows();
    if (WindowBase* purchase = window(windowid::kShopPurchaseWindow);
        purchase != nullptr && purchase->openState() == WindowBase::kOpen) {
        hostcall::hostClosePersonalShop(1);
    }
    const Action action = actionOf(serviceType, npc);
    NpcDialogWindow* npcWindow = dialog();
    // A case that breaks goes on to showDialog after the switch; a case that returns is finished
    // and leaves the dialogue unshown.
    switch (action.service) {
    case Service::Page:
        if (npcWindow != nullptr) {
            npcWindow->openDialogKind(action.kind, action.npcAsSubValue ? npc : 0);
        }
        break;
    case Service::GuildListsPage:
        if ((GuildListsRecord(hostBindings().guildLists).flags() & kGuildListsNoPage) == 0 &&
            npcWindow != nullptr) {
            npcWindow->openDialogKind(action.kind, 0);
        }
        break;
    case Service::GuildRightPage:
        if (!hasGuildRight()) {
            redNotice(kNoGuildRightText);
            return;
        }
        if (npcWindow != nullptr) {
            npcWindow->openDialogKind(action.kind, 0);
        }
        break;
    case Service::GuildStorage:
        if (!hasGuildRight()) {
            redNotice(kNoGuildRightText);
            return;
        }
        if (auto* storage = static_cast<StorageWindow*>(window(windowid::kStorageWindow))) {
            storage->openInFront();
            storage->setStoragePage(kStorageGuildPage);
        }
        break;
    case Service::NoticePage:
        openNoticePage();
        return;
    case Service::HostCall:
        hostcall::hostNpcType156();
        return;
    case Service::RankingWindow:
    case Service::GroupListWindow:
        manager_->clearFrontRequests();
        if (WindowBase* list = window(action.service == Service::RankingWindow
                                          ? windowid::kRankingWindow
                                          : windowid::kGroupListWindow)) {
            list->setShown(WindowBase::kOpen, 0);
        }
        return;
    case Service::Unknown:
        redNotice(kUnknownServiceText);
        return;
    }
    showDialog(npc);
    // Other services leave both values as they were, so they describe the last NPC opened through
    // type 7.
    if (action.keepsTravelNpc && npcWindow != nullptr) {
        npcWindow->setStepNumber(static_cast<std::uint16_t>(npc));
        npcWindow->setTravelOffered(offersTravel(npc) ? 1 : 0);
    }
}

// Closes without asking whether a window is open. The shop windows are not in the list, which lets
// openShop call this after opening the purchase window.
void NpcServices::closeNpcWindows() {
    static constexpr std::uint32_t kNpcWindows[] = {
        windowid::kNpcDialogWindow,  windowid::kNpcShopWindow,   windowid::kProductionWindow,
        windowid::kStorageWindow,    windowid::kNpcTravelWindow, windowid::kListBoardWindow,
        windowid::kSkillPointWindow, windowid::kServiceOfferWindow,
    };
    for (std::uint32_t id : kNpcWindows) {
        if (WindowBase* w = window(id)) {
            w->setShown(WindowBase::kClosed, 0);
        }
    }
}

// Mode 0 brings the orbs back and removes the revive dialog. Any other mode resets the action mode
// and closes all windows; mode 1 then shows the revive dialog as well.
void NpcServices::leaveGame(std::int32_t mode) {
    if (manager_ == nullptr) {
        return;
    }
    WindowBase* revive = window(windowid::kReviveDialog);
    if (mode == 0) {
        if (WindowBase* orbs = window(windowid::kHpMpOrbs)) {
            orbs->setShown(WindowBase::kOpen, 0);
        }
        if (revive != nullptr) {
            revive->setShown(WindowBase::kClosed, 0);
        }
        // The message box is shared, so it is closed only while it holds this sub-kind; another
        // question stays up.
        if (auto* box = static_cast<MessageBoxWindow*>(window(windowid::kMessageBoxWindow));
            box != nullptr && box->subKind() == kLeaveSubKind) {
            box->setShown(WindowBase::kClosed, 0);
        }
        return;
    }
    // A repeated call while the revive dialog is up stops here, so it neither resets the action
    // mode again nor closes and reopens the dialog.
    if (revive != nullptr && revive->visible() != 0) {
        return;
    }
    CharacterRecord(hostBindings().player).setActionMode(0);
    hostcall::hostSetActionMode(0);
    // The host is told of the cancelled trade before closeAllWindows, while the trade window can
    // still report it as active.
    if (auto* trade = static_cast<TradeWindow*>(window(windowid::kTradeWindow));
        trade != nullptr && trade->tradeActive() != 0) {
        hostcall::hostTradeAnswer(kTradeCancelled);
    }
    manager_->closeAllWindows();
    // Has to follow closeAllWindows, which could otherwise close the dialog just opened.
    if (mode == 1 && revive != nullptr) {
        revive->setShown(WindowBase::kOpen, 0);
    }
}

// Flag 0 opens the personal shop window and leaves the NPC windows alone; any other value opens
// the purchase window and closes them.
void NpcServices::openShop(std::int32_t flag) {
    if (manager_ == nullptr) {
        return;
    }
    manager_->clearFrontRequests();
    if (flag == 0) {
        if (WindowBase* shop = window(windowid::kPersonalShopWindow)) {
            shop->setShown(WindowBase::kOpen, 0);
        }
        return;
    }
    // Hidden at once and opened again, so the purchase window slides in fresh.
    if (WindowBase* purchase = window(windowid::kShopPurchaseWindow)) {
        purchase->setShown(WindowBase::kClosed, 1);
        purchase->setShown(WindowBase::kOpen, 0);
    }
    closeNpcWindows();
}

// Needs no manager check of its own: without one, window returns null and both ids are skipped.
void NpcServices::closeShops() {
    for (std::uint32_t id : {windowid::kPersonalShopWindow, windowid::kShopPurchaseWindow}) {
        // Open, also when opened since the last frame and not yet drawn.
        if (WindowBase* w = window(id); w != nullptr && w->openState() == WindowBase::kOpen) {
            w->setShown(WindowBase::kClosed, 0);
        }
    }
}

}  // namespace tolvaren
