/*
 * Holds the constant table that describes the interface's windows: skin slot, places, slide time,
 * drag area and the functions that build, store and wire each one. A row starts from a pointer to
 * a WindowRegistry member, from which templates derive the window class, its id and those
 * functions, so a row cannot pair one window's class with another's member. window and dialog
 * start a row, and drag and fields add to it by returning changed copies. The static_asserts check
 * slots, ids and field ranks at compile time, which lets WindowRegistry walk the rows without
 * checking them again.
 */
#include "shell/WindowTable.h"

#include <cstddef>
#include <iterator>

#include "chat/ChatNameListWindow.h"
#include "community/ConfirmPrompt.h"
#include "community/CountdownTimerWindow.h"
#include "community/GroupCreateDialog.h"
#include "community/GroupListWindow.h"
#include "community/GuildLeaderWindow.h"
#include "community/GuildMemberWindow.h"
#include "community/HostChoiceWindow.h"
#include "community/InvitationPrompt.h"
#include "community/ListBoardWindow.h"
#include "community/NamedNoticeDialog.h"
#include "community/PartyRequestPrompt.h"
#include "community/PartyWindow.h"
#include "community/QuizWindow.h"
#include "community/RankingWindow.h"
#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "community/RequestQueueWindow.h"
#include "community/ServiceOfferWindow.h"
#include "community/TimedEventWindow.h"
#include "crafting/CombinationWindow.h"
#include "crafting/CraftResultDialog.h"
#include "crafting/ProductionWindow.h"
#include "crafting/RecipeBookWindow.h"
#include "hud/AreaMapWindow.h"
#include "hud/CharacterWindow.h"
#include "hud/CompactMainBar.h"
#include "hud/CompanionEquipWindow.h"
#include "hud/CompanionFrameA.h"
#include "hud/CompanionFrameB.h"
#include "hud/CompanionFrameC.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/CompanionTrainingWindow.h"
#include "hud/ExitConfirmDialog.h"
#include "hud/HpMpOrbs.h"
#include "hud/MainMenuBar.h"
#include "hud/MasteryWindow.h"
#include "hud/OptionsWindow.h"
#include "hud/ReviveDialog.h"
#include "hud/SkillPointWindow.h"
#include "hud/SkillTreeWindow.h"
#include "hud/TopStatusBar.h"
#include "items/AttributeChoiceDialog.h"
#include "items/ChooseOneOfSevenDialog.h"
#include "items/InventoryWindow.h"
#include "items/ItemOptionChoiceDialog.h"
#include "items/PersonalShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "items/ShopPurchaseWindow.h"
#include "items/StorageWindow.h"
#include "items/TradeRequestDialog.h"
#include "items/TradeWindow.h"
#include "items/TwoChoiceDialog.h"
#include "npc/DestinationMapWindow.h"
#include "npc/GuideBookWindow.h"
#include "npc/GuidePagesWindow.h"
#include "npc/GuideTopicMenu.h"
#include "npc/GuideTopicPage.h"
#include "npc/HelpCommandWindow.h"
#include "npc/NpcDialogWindow.h"
#include "npc/NpcShopWindow.h"
#include "npc/NpcTravelWindow.h"
#include "npc/QuestWindow.h"
#include "npc/TravelDialog.h"
#include "shell/WindowRegistry.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/ImageBank.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/NoticeBox.h"

namespace tolvaren {

namespace {

using R = WindowRegistry;
using Place = WindowTable::Place;
using Row = WindowTable::Row;

// For a fixed place the value is the coordinate itself and may be negative, as in at(-256), which
// lies left of the screen.
constexpr Place at(std::int32_t value) { return {Place::Kind::kFixed, value}; }
// Here the value is an image slot, not a coordinate. The position is worked out when the windows
// are built, because the image's size is not known at compile time.
constexpr Place centreX(int slot) { return {Place::Kind::kCentreX, slot}; }
constexpr Place centreY(int slot) { return {Place::Kind::kCentreY, slot}; }

// The window class a registry member holds.
template <class>
struct MemberWindow;
// Takes the class out of the type of a pointer to a registry member. The general template above
// has no body, so passing anything other than a pointer to such a member fails to compile.
template <class W>
struct MemberWindow<W* WindowRegistry::*> {
    using Type = W;
};
// For example, WindowOf<&R::tradeWindow> is TradeWindow, because the member is declared as
// TradeWindow*.
template <auto Member>
using WindowOf = typename MemberWindow<decltype(Member)>::Type;

// One instance exists per window class used this way, all with the same signature, so a row can
// hold it as a plain function pointer. The caller owns the new window; the registry keeps it in
// byIndex_.
template <auto Member>
WindowBase* buildPlaced(DisplaySurface* skin, std::int32_t hiddenX, std::int32_t hiddenY,
                        std::int32_t shownX, std::int32_t shownY, float slideTime) {
    return new WindowOf<Member>(skin, hiddenX, hiddenY, shownX, shownY, slideTime);
}

// Has the signature of buildPlaced so that both fit Row::build, but drops the places and the slide
// time because these classes take just the skin in their constructor.
template <auto Member>
WindowBase* buildOnSkin(DisplaySurface* skin, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t, float) {
    return new WindowOf<Member>(skin);
}

template <auto Member>
void store(WindowRegistry& registry, WindowBase* window) {
    // The downcast is unchecked. It holds because buildWindows passes the window that the same
    // row's build function has just made, of this very class. Null stays null, which is how
    // deleteWindows resets the member.
    registry.*Member = static_cast<WindowOf<Member>*>(window);
}

// True when the class has a setWindowManager that accepts a manager pointer. The classes use two
// names for this setter, so both are probed and a new window gets wired without any mark in its
// row.
template <class W>
constexpr bool kTakesWindowManager = requires(W* w, WindowManager* m) { w->setWindowManager(m); };
template <class W>
constexpr bool kTakesManager = requires(W* w, WindowManager* m) { w->setManager(m); };

template <auto Member>
void giveManager(WindowRegistry& registry, WindowManager& manager) {
    WindowOf<Member>* window = registry.*Member;
    // The branch not taken is not instantiated, so a class needs just one of the two setters. A
    // class with both gets setWindowManager. The window pointer is not tested, so the windows have
    // to be built first.
    if constexpr (kTakesWindowManager<WindowOf<Member>>)
        window->setWindowManager(&manager);
    else
        window->setManager(&manager);
}

// Binds a window's own creation method into a plain function pointer for the row. It calls through
// the registry member without a null check, so store must have run for that window.
template <auto Member, auto Create>
void createFields(WindowRegistry& registry, platform::WindowHandle parent, platform::Font* font,
                  std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit) {
    ((registry.*Member)->*Create)(parent, font, charWidth, charHeight, limit);
}

// A row under construction; the member fixes the class, its id and how it is wired.
template <auto Member>
struct Entry : Row {
    constexpr Entry drag(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) const {
        // Works on a copy, so the calls can be chained inside a constant expression. The copy is
        // still an Entry, which keeps the member known for a following fields call.
        Entry e = *this;
        e.hasDragArea = true;
        e.dragArea = {left, top, right, bottom};
        return e;
    }
    // Create is a method of the member's class; one from another window's class does not compile.
    // On the character window, (12, 9) passes 12 as the limit and gives the last of the ten ranks,
    // while (30, 0) on the group create dialog makes its fields the first to be created.
    template <auto Create>
    constexpr Entry fields(std::int32_t limit, int rank) const {
        Entry e = *this;
        e.makeFields = &createFields<Member, Create>;
        e.fieldLimit = limit;
        // A rank of 0 or more is also what tells the checks below that this row has fields, so it
        // must be set together with makeFields.
        e.fieldRank = rank;
        return e;
    }
};

template <auto Member>
constexpr Entry<Member> entry(int slot) {
    using W = WindowOf<Member>;
    Entry<Member> e;
    // The id comes from the class and is not typed into the row, so the table cannot disagree with
    // the window about it.
    e.id = W::kWindowId;
    e.slot = slot;
    e.store = &store<Member>;
    // A class with neither setter keeps the row's default here, and handOutSharedObjects skips it
    // when it finds null.
    if constexpr (kTakesWindowManager<W> || kTakesManager<W>) e.giveManager = &giveManager<Member>;
    return e;
}

// A window placed by its row.
template <auto Member>
constexpr Entry<Member> window(int slot, Place hiddenX, Place hiddenY, Place shownX, Place shownY,
                               std::int32_t slideMs) {
    // In the mastery window's row, slot 251 is followed by the hidden place (-256, 43), the shown
    // place (8, 43) and 300 ms. Equal hidden and shown places, as for the party window at (16,
    // 32), mean that the window does not change position.
    Entry<Member> e = entry<Member>(slot);
    e.hiddenX = hiddenX;
    e.hiddenY = hiddenY;
    e.shownX = shownX;
    e.shownY = shownY;
    e.slideMs = slideMs;
    e.build = &buildPlaced<Member>;
    // The array below stores this as a plain Row. Entry adds functions but no data, so nothing is
    // lost when it is cut down to its base.
    return e;
}

// A dialog that keeps its places and slide time in its class.
template <auto Member>
constexpr Entry<Member> dialog(int slot) {
    Entry<Member> e = entry<Member>(slot);
    // The four places stay at their defaults. buildWindows still resolves them, but buildOnSkin
    // discards the results.
    e.ownPlaces = true;
    e.build = &buildOnSkin<Member>;
    return e;
}

// window<member>(skin slot, hidden x, hidden y, shown x, shown y, slide ms); dialog<member>(skin
// slot) for a dialog with places of its own; .fields<create>(limit, rank) for hidden text fields;
// .drag(left, top, right, bottom) for a drag area.
// Registry order is the stack order: the first four are the fixed bars, the last is on top.
// Windows sharing a skin share its slot; the choose-one-of-seven and quiz dialogs centre on the
// option dialog's image (slot 192), not their own.
constexpr Row kRows[] = {
    window<&R::mainMenuBar>(260, at(0), at(600), at(0), at(471), 300),
    window<&R::compactMainBar>(234, at(0), at(600), at(0), at(495), 300),
    window<&R::topStatusBar>(259, at(0), at(-22), at(0), at(0), 300),
    window<&R::hpMpOrbs>(258, at(347), at(-106), at(347), at(0), 300).drag(21, 21, 84, 84),
    window<&R::npcShopWindow>(257, at(-256), at(43), at(8), at(43), 300),
    window<&R::tradeWindow>(256, at(-256), at(43), at(8), at(43), 300),
    window<&R::tradeRequestDialog>(255, at(329), at(600), at(329), at(350), 300),
    window<&R::guideTopicPage>(253, at(-256), at(43), at(8), at(43), 300),
    window<&R::guideTopicMenu>(252, at(-256), at(43), at(8), at(43), 300),
    window<&R::masteryWindow>(251, at(-256), at(43), at(8), at(43), 300),
    window<&R::areaMapWindow>(250, at(800), at(23), at(594), at(23), 300).drag(2, 2, 202, 202),
    window<&R::optionsWindow>(248, at(800), at(43), at(543), at(43), 300),
    window<&R::inventoryWindow>(247, at(800), at(43), at(543), at(43), 300),
    window<&R::productionWindow>(246, at(-256), at(43), at(8), at(43), 300),
    window<&R::storageWindow>(245, at(-256), at(43), at(8), at(43), 300),
    window<&R::characterWindow>(244, at(-256), at(43), at(8), at(43), 300)
        .fields<&CharacterWindow::createCompanionNameEdit>(12, 9),
    window<&R::guidePagesWindow>(243, at(-256), at(43), at(8), at(43), 300),
    window<&R::npcDialogWindow>(242, at(800), at(43), at(543), at(43), 300)
        .fields<&NpcDialogWindow::createNameEdit>(12, 8),
    dialog<&R::amountEntryDialog>(240).fields<&AmountEntryDialog::createAmountEdit>(10, 7),
    window<&R::exitConfirmDialog>(255, at(329), at(600), at(329), at(350), 300),
    dialog<&R::noticeBox>(255),
    window<&R::combinationWindow>(239, at(-256), at(43), at(8), at(43), 300),
    window<&R::chatNameListWindow>(238, at(0), at(-174), at(0), at(22), 0)
        .drag(25, 16, 129, 169),
    window<&R::craftResultDialog>(237, at(285), at(600), at(285), at(350), 300),
    window<&R::guildLeaderWindow>(236, at(-256), at(43), at(8), at(43), 300)
        .fields<&GuildLeaderWindow::createGuildEdits>(192, 6),
    window<&R::requestQueueWindow>(237, at(285), at(600), at(285), at(350), 300),
    window<&R::guildMemberWindow>(235, at(-256), at(43), at(8), at(43), 300),
    window<&R::reviveDialog>(237, at(285), at(600), at(285), at(350), 300),
    window<&R::requestDialogA>(237, at(285), at(600), at(285), at(350), 0),
    window<&R::requestDialogB>(237, at(285), at(600), at(285), at(350), 0),
    window<&R::companionFrameA>(232, at(-256), at(30), at(2), at(30), 300).drag(0, 0, 83, 56),
    window<&R::companionFrameB>(232, at(-256), at(86), at(2), at(86), 300).drag(0, 0, 83, 56),
    window<&R::companionEquipWindow>(231, at(800), at(43), at(543), at(43), 300),
    window<&R::invitationPrompt>(237, at(285), at(600), at(285), at(350), 0),
    window<&R::confirmPrompt>(237, at(285), at(600), at(285), at(350), 0),
    dialog<&R::messageBoxWindow>(255).fields<&MessageBoxWindow::createNumberEdit>(9, 5),
    window<&R::npcTravelWindow>(229, at(-256), at(43), at(8), at(43), 300),
    window<&R::questWindow>(228, at(-256), at(43), at(8), at(43), 300),
    window<&R::destinationMapWindow>(226, centreX(226), at(600), centreX(226), centreY(226), 0),
    window<&R::namedNoticeDialog>(225, centreX(225), at(600), centreX(225), centreY(225), 0),
    window<&R::travelDialog>(224, centreX(224), at(600), centreX(224), centreY(224), 0),
    window<&R::personalShopWindow>(223, at(-256), at(43), at(8), at(43), 300)
        .fields<&PersonalShopWindow::createAdvertEdit>(40, 4),
    window<&R::shopPurchaseWindow>(221, at(-256), at(43), at(8), at(43), 300),
    window<&R::listBoardWindow>(218, centreX(218), at(-256), centreX(218), at(100), 100),
    window<&R::helpCommandWindow>(217, at(-256), at(43), at(8), at(43), 0)
        .drag(23, 16, 304, 197),
    window<&R::guideBookWindow>(216, at(-256), at(43), at(8), at(43), 300),
    window<&R::skillTreeWindow>(215, at(-256), at(43), at(8), at(43), 300),
    window<&R::skillPointWindow>(213, at(-256), at(43), at(8), at(43), 300),
    window<&R::recipeBookWindow>(211, at(-498), at(43), at(8), at(43), 300)
        .fields<&RecipeBookWindow::createRecipeSearchBox>(40, 3),
    window<&R::secondPasswordWindow>(210, at(-498), at(43), at(8), at(43), 0)
        .fields<&SecondPasswordWindow::createPasswordBox>(21, 2),
    window<&R::hostChoiceWindow>(206, centreX(206), at(310), centreX(206), at(310), 0),
    window<&R::serviceOfferWindow>(205, at(-256), at(43), at(8), at(43), 300),
    window<&R::twoChoiceDialog>(204, at(64), at(105), at(64), at(105), 0),
    window<&R::companionFrameC>(203, at(-256), at(94), at(2), at(94), 300).drag(3, 3, 76, 52),
    window<&R::companionStatusWindow>(202, at(800), at(43), at(556), at(43), 300)
        .fields<&CompanionStatusWindow::createRenameEdit>(12, 1),
    window<&R::companionTrainingWindow>(201, at(-256), at(43), at(8), at(43), 300),
    window<&R::countdownTimerWindow>(198, at(332), at(110), at(332), at(110), 0),
    window<&R::timedEventWindow>(197, at(543), at(43), at(543), at(43), 0),
    window<&R::groupListWindow>(196, centreX(196), at(-256), centreX(196), at(100), 100),
    window<&R::groupCreateDialog>(111, centreX(111), at(-256), centreX(111), centreY(111), 0)
        .fields<&GroupCreateDialog::createGroupEdits>(30, 0),
    window<&R::attributeChoiceDialog>(191, centreX(191), at(270), centreX(191), at(270), 0),
    window<&R::itemOptionChoiceDialog>(192, centreX(192), at(270), centreX(192), at(270), 0),
    window<&R::partyWindow>(190, at(16), at(32), at(16), at(32), 0),
    window<&R::chooseOneOfSevenDialog>(194, centreX(192), at(270), centreX(192), at(270), 0),
    window<&R::quizWindow>(195, centreX(192), at(270), centreX(192), at(270), 0),
    window<&R::rankingWindow>(189, centreX(189), at(-256), centreX(189), at(100), 100),
    window<&R::partyRequestPrompt>(237, at(285), at(600), at(285), at(350), 0),
};
// The array takes its size from its rows, so adding or removing one fails here until kRowCount is
// changed as well. That constant also sizes the registry's byIndex_ and bounds its loops.
static_assert(std::size(kRows) == WindowTable::kRowCount);

// Accepts the bank's slots except those above kChatBackgroundSlot and below 36. The test looks at
// the number alone; whether an image is loaded there shows only at run time, in resolvePlace.
constexpr bool isSkinSlot(int slot) {
    return slot >= ImageBank::kFirstSlot && slot <= ImageBank::kLastSlot &&
           (slot <= ImageBank::kChatBackgroundSlot || slot >= 36);
}
constexpr bool placeReadsASkin(const Place& p) {
    // A fixed value is a coordinate and is not tested as a slot; otherwise at(-256) would be
    // refused. For centreX(226), the 226 has to be a skin slot.
    return p.kind == Place::Kind::kFixed || isSkinSlot(p.value);
}

constexpr bool everySlotHoldsASkin() {
    for (const Row& row : kRows) {
        if (!isSkinSlot(row.slot)) return false;
        // Places are checked apart from the row's own slot because the two can differ: the quiz
        // window's skin is slot 195, but it centres on slot 192.
        if (!placeReadsASkin(row.hiddenX) || !placeReadsASkin(row.hiddenY) ||
            !placeReadsASkin(row.shownX) || !placeReadsASkin(row.shownY))
            return false;
    }
    return true;
}
static_assert(everySlotHoldsASkin());

// Windows are looked up by id, as openWindow does through findWindow, so two rows with one id
// would make that lookup ambiguous. Starting j at i + 1 tests each pair once, which is 2211
// comparisons for 67 rows.
constexpr bool idsAreDistinct() {
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        for (std::size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[i].id == kRows[j].id) return false;
    return true;
}
static_assert(idsAreDistinct());

// Each rank 0..kFieldWindowCount-1 names exactly one window with fields. (A function's address
// is no constant to compare under the sanitizers, so the rank tells which rows have fields.)
constexpr bool fieldRanksAreComplete() {
    int withFields = 0;
    for (const Row& row : kRows)
        if (row.fieldRank >= 0) ++withFields;
    // The count alone is not enough: with two rows at rank 3 and none at rank 4 it would still be
    // ten, and the loop below catches that. Together they also rule out a rank of 10 or more,
    // since ranks 0 to 9 already use up the ten rows; such a row would never get its fields from
    // createTextFields.
    if (withFields != WindowTable::kFieldWindowCount) return false;
    for (int rank = 0; rank < WindowTable::kFieldWindowCount; ++rank) {
        int holders = 0;
        for (const Row& row : kRows)
            if (row.fieldRank == rank) ++holders;
        if (holders != 1) return false;
    }
    return true;
}
static_assert(fieldRanksAreComplete());

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and must not be
// deleted. Callers looping from 0 to kRowCount - 1 may dereference it directly; others, such as
// creationSlot, have to test for null.
const WindowTable::Row* WindowTable::row(int index) {
    return index >= 0 && index < kRowCount ? &kRows[index] : nullptr;
}

}  // namespace tolvaren
