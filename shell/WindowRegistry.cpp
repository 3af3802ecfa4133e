/*
 * Builds the interface's windows from the rows of WindowTable, wires them to the manager and to
 * the objects they share, and takes them down again. Each window is reachable two ways: byIndex_
 * owns it and drives the loops, while a typed member points to the same object for wiring by name.
 * createWindows fixes the order: old windows go first, then come construction, drag areas, text
 * fields, registration, the shared objects and last the opening of the fixed windows. The steps
 * after construction dereference those pointers without a check, so buildWindows has to run before
 * them.
 */
#include "shell/WindowRegistry.h"

#include "chat/ChatInputLine.h"
#include "chat/ChatNameListWindow.h"
#include "community/GroupCreateDialog.h"
#include "community/GuildLeaderWindow.h"
#include "community/RequestDialogA.h"
#include "community/ServiceOfferWindow.h"
#include "crafting/CombinationWindow.h"
#include "crafting/ProductionWindow.h"
#include "crafting/RecipeBookWindow.h"
#include "hud/CharacterWindow.h"
#include "hud/CompactMainBar.h"
#include "hud/CompanionEquipWindow.h"
#include "hud/CompanionFrameA.h"
#include "hud/CompanionFrameC.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/ExitConfirmDialog.h"
#include "hud/MainMenuBar.h"
#include "hud/MasteryWindow.h"
#include "hud/OptionsWindow.h"
#include "hud/TopStatusBar.h"
#include "items/InventoryWindow.h"
#include "items/PersonalShopWindow.h"
#include "items/ShopPurchaseWindow.h"
#include "items/StorageWindow.h"
#include "items/TradeWindow.h"
#include "npc/GuidePagesWindow.h"
#include "npc/HelpCommandWindow.h"
#include "npc/NoticePageOpener.h"
#include "npc/NpcDialogWindow.h"
#include "npc/NpcShopWindow.h"
#include "shell/FolderLinks.h"
#include "shell/WindowTable.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kFieldFontHeight = 12;
constexpr std::int32_t kCharWidth = 6;
constexpr std::int32_t kCharHeight = 12;

// A row's coordinate on this renderer's images; a missing image counts as 0 by 0.
std::int32_t resolvePlace(Renderer& renderer, const WindowTable::Place& place) {
    if (place.kind == WindowTable::Place::Kind::kFixed) return place.value;
    const DisplaySurface* s = renderer.imageSlot(place.value);
    const bool has = s != nullptr && !s->empty();
    // Centres on an 800 by 600 screen, with integer halving: an image 257 wide gives 400 - 128 =
    // 272. Without an image the result is 400, which puts the window's left edge on the centre
    // line.
    if (place.kind == WindowTable::Place::Kind::kCentreX) return 400 - (has ? s->width() : 0) / 2;
    return 300 - (has ? s->height() : 0) / 2;
}

}  // namespace

// Reads the constant table and not the built windows, so it answers before createWindows too.
int WindowRegistry::creationSlot(int index) {
    const WindowTable::Row* row = WindowTable::row(index);
    return row != nullptr ? row->slot : 0;
}

WindowBase* WindowRegistry::window(int index) const {
    return index >= 0 && index < kWindowCount ? byIndex_[index] : nullptr;
}

void WindowRegistry::createWindows(Renderer& renderer, const SharedObjects& shared,
                                   WindowManager*& manager, NoticePageOpener*& opener) {
    // Must come before anything is built: buildWindows overwrites byIndex_, and windows still held
    // there would leak. Since this deletes what manager and opener point to, the caller has to
    // pass them in as null or as pointers from an earlier call.
    deleteWindows(manager, opener);
    manager = new WindowManager();
    buildWindows(renderer);
    opener = new NoticePageOpener();

    for (int i = 0; i < kWindowCount; ++i) {
        const WindowTable::Row& row = *WindowTable::row(i);
        if (row.hasDragArea)
            byIndex_[i]->setDragRect(row.dragArea.left, row.dragArea.top, row.dragArea.right,
                                     row.dragArea.bottom, 1);
    }

    createTextFields(shared.mainWindow, renderer);

    // The order of adding is the stack order, so the table's first four rows land in positions 0
    // to 3. kFirstMovable = 4 depends on that; moving a bar's row means changing both.
    for (WindowBase* w : byIndex_) manager->addWindow(w);
    manager->setFirstMovable(kFirstMovable);

    handOutSharedObjects(shared, *manager);
    linkAcrossFolders(*messageBoxWindow, *chooseOneOfSevenDialog);
    // Comes last so that the bars open with their manager, inventory and chat pointers already
    // handed out.
    manager->openFixedWindows();
}

void WindowRegistry::buildWindows(Renderer& renderer) {
    for (int i = 0; i < kWindowCount; ++i) {
        const WindowTable::Row& row = *WindowTable::row(i);
        // All four places are resolved for every row, even for dialogs that keep their own; their
        // build function ignores the values. A place may name a different image slot from the
        // window's skin.
        WindowBase* w = row.build(renderer.imageSlot(row.slot), resolvePlace(renderer, row.hiddenX),
                                  resolvePlace(renderer, row.hiddenY),
                                  resolvePlace(renderer, row.shownX),
                                  resolvePlace(renderer, row.shownY),
                                  static_cast<float>(row.slideMs));
        // Sets the typed member; the line after it sets the owning pointer. Both must name the
        // same object, because deleteWindows deletes through byIndex_ alone.
        row.store(*this, w);
        byIndex_[i] = w;
    }
}

void WindowRegistry::createTextFields(platform::WindowHandle mainWindow, Renderer& renderer) {
    // Every field: a child of the game's main window, the 12-pixel font, 6 by 12 pixel cells.
    platform::Font* const font = renderer.fontFor(kFieldFontHeight);
    // Creates the fields in rank order, which is not the stack order: rank 0 belongs to the group
    // create dialog, near the end of the table, and rank 9 to the character window, near its
    // start. The table's compile-time check guarantees one window per rank, so no window's fields
    // are made twice or left out.
    for (int rank = 0; rank < WindowTable::kFieldWindowCount; ++rank) {
        for (int i = 0; i < kWindowCount; ++i) {
            const WindowTable::Row& row = *WindowTable::row(i);
            if (row.makeFields != nullptr && row.fieldRank == rank)
                row.makeFields(*this, mainWindow, font, kCharWidth, kCharHeight, row.fieldLimit);
        }
    }
}

void WindowRegistry::handOutSharedObjects(const SharedObjects& shared, WindowManager& manager) {
    for (int i = 0; i < kWindowCount; ++i) {
        const WindowTable::Row& row = *WindowTable::row(i);
        // A null giveManager marks a class that has no setter for the manager.
        if (row.giveManager != nullptr) row.giveManager(*this, manager);
    }
    manager.itemDrag().inventory = shared.inventory;

    companionStatusWindow->setInventoryModel(shared.inventory);
    recipeBookWindow->setInventoryModel(shared.inventory);
    shopPurchaseWindow->setInventoryModel(shared.inventory);
    personalShopWindow->setInventoryModel(shared.inventory);
    messageBoxWindow->setInventoryModel(shared.inventory);
    companionEquipWindow->setInventoryModel(shared.inventory);
    requestDialogA->setInventoryModel(shared.inventory);
    compactMainBar->setInventoryModel(shared.inventory);
    combinationWindow->setInventoryModel(shared.inventory);
    guidePagesWindow->setInventoryModel(shared.inventory);
    characterWindow->setInventoryModel(shared.inventory);
    storageWindow->setInventoryModel(shared.inventory);
    npcShopWindow->setInventoryModel(shared.inventory);
    productionWindow->setInventoryModel(shared.inventory);
    inventoryWindow->setInventoryModel(shared.inventory);
    tradeWindow->setInventoryModel(shared.inventory);
    topStatusBar->setInventoryModel(shared.inventory);
    mainMenuBar->setInventoryModel(shared.inventory);
    serviceOfferWindow->setInventoryModel(shared.inventory);

    compactMainBar->setChatNameList(shared.chatNames);
    chatNameListWindow->setChatNameList(shared.chatNames);
    exitConfirmDialog->setChatNameList(shared.chatNames);
    optionsWindow->setChatNameList(shared.chatNames);
    masteryWindow->setChatNameList(shared.chatNames);
    mainMenuBar->setChatNameList(shared.chatNames);

    mainMenuBar->setChatLog(shared.chatLog);
    compactMainBar->setChatLog(shared.chatLog);
    // The status bar's location announcements are chat lines.
    topStatusBar->setChatLog(shared.chatLog);

    groupCreateDialog->setChatInput(shared.chatInput);
    helpCommandWindow->setChatInput(shared.chatInput);
    personalShopWindow->setChatInput(shared.chatInput);
    messageBoxWindow->setChatInput(shared.chatInput);
    compactMainBar->setChatInput(shared.chatInput);
    guildLeaderWindow->setChatInput(shared.chatInput);
    chatNameListWindow->setChatInput(shared.chatInput);
    amountEntryDialog->setChatInput(shared.chatInput);
    npcDialogWindow->setChatInput(shared.chatInput);
    characterWindow->setChatInput(shared.chatInput);
    mainMenuBar->setChatInput(shared.chatInput);
    // The other setters just receive the pointer, which may be null, but here the chat input
    // itself is called and so needs the check.
    if (shared.chatInput != nullptr) shared.chatInput->setWindowManager(&manager);

    companionFrameA->setEffectIconBar(shared.effectIconBar);
    companionFrameC->setEffectIconBar(shared.effectIconBar);
}

void WindowRegistry::openWindow(WindowManager* manager, std::uint32_t id, bool clearFront,
                                bool front) {
    if (manager == nullptr) return;
    WindowBase* window = manager->findWindow(id);
    if (window == nullptr) return;
    // Clearing has to precede the request below, or it would wipe the one this window makes. An
    // unknown id returns before this point and leaves the other windows' front requests as they
    // were.
    if (clearFront) manager->clearFrontRequests();
    window->setShown(WindowBase::kOpen, 0);
    if (front) window->setFrontRequest(1);
}

void WindowRegistry::reattachWindowSurfaces(Renderer& renderer) {
    for (int i = 0; i < kWindowCount; ++i) {
        // Windows not built yet are skipped, so this may run before createWindows. resolvePlace is
        // not run again here, so centred places are not recomputed from the new image.
        if (byIndex_[i] != nullptr)
            byIndex_[i]->setBackground(renderer.imageSlot(WindowTable::row(i)->slot), 0, 0, 0);
    }
}

void WindowRegistry::deleteWindows(WindowManager*& manager, NoticePageOpener*& opener) {
    for (WindowBase*& w : byIndex_) {
        // Deleting null does nothing, so this also works before the first build and when called
        // twice.
        delete w;
        w = nullptr;
    }
    // The typed members are second pointers to the windows just deleted, so they are only reset,
    // not deleted again. created() reads one of them and turns false here.
    for (int i = 0; i < kWindowCount; ++i) WindowTable::row(i)->store(*this, nullptr);
    delete manager;
    manager = nullptr;
    delete opener;
    opener = nullptr;
}

}  // namespace tolvaren
