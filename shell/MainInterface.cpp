/*
 * Connects the host to the interface: it builds and frees the shared objects, runs the frame and
 * takes the host's calls. init creates the renderer, item model, chat objects and windows,
 * updateFrame updates and draws them, and release frees them; a null host_ makes frames and mouse
 * messages do nothing. Bind operations keep pointers to host memory, and many other operations
 * pass their arguments to a helper built for that call or to a window. A ModuleCall shows whether
 * an entry runs inside another one, in which case init, shutdown and quest table freeing wait
 * until the outermost call ends.
 */
#include "shell/MainInterface.h"

#include "crafting/CombinationWindow.h"
#include "hud/CompactMainBar.h"
#include "hud/CompanionEquipWindow.h"
#include "hud/CompanionFrameA.h"
#include "hud/CompanionFrameB.h"
#include "hud/CompanionFrameC.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/CompanionTrainingWindow.h"
#include "hud/EffectIconBar.h"
#include "hud/HudOverlay.h"
#include "hud/MainMenuBar.h"
#include "hud/OptionsWindow.h"
#include "items/InventoryModel.h"
#include "items/ItemDrag.h"
#include "items/ItemTable.h"
#include "items/ItemTablePatch.h"
#include "items/PersonalShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "items/ShopPurchaseWindow.h"
#include "items/TradeWindow.h"
#include "npc/GuideBookWindow.h"
#include "npc/QuestDatabase.h"
#include "npc/QuestQueries.h"
#include "npc/QuestWindow.h"
#include "platform/Diagnostics.h"
#include "platform/User.h"
#include "chat/ChatInputLine.h"
#include "chat/ChatLine.h"
#include "community/InvitationPrompt.h"
#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "chat/ChatLog.h"
#include "chat/ChatNameList.h"
#include "hud/ExitConfirmDialog.h"
#include "shell/ConfigFile.h"
#include "bridge/HostBindings.h"
#include "items/AutoHealth.h"
#include "bridge/HostCalls.h"
#include "shell/HostDialogOpeners.h"
#include "shell/HostNotices.h"
#include "shell/HostTexts.h"
#include "shell/Hotkeys.h"
#include "toolkit/HostCommandScope.h"
#include "toolkit/KeyPolling.h"
#include "shell/MouseMessages.h"
#include "npc/NpcServices.h"
#include "toolkit/InputState.h"
#include "bridge/ModuleCall.h"
#include "bridge/ModuleValues.h"
#include "bridge/RequestPost.h"
#include "shell/OperationTrace.h"
#include "shell/SystemNotices.h"
#include "bridge/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/HostText.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/CompanionRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "tolvaren/GuildRecord.h"

namespace tolvaren {

MainInterface mainInterfaceInstance;

namespace {

// Set to null as a constant before any constructor runs. The instance above, although defined
// first, can therefore store itself here in its constructor without the value being overwritten
// later.
MainInterface* currentInterface = nullptr;

template <int Slot>
void traceOperation() {
    // The slot is a template argument, so an index outside 0 to kApiSlotCount - 1 stops the build
    // instead of reaching the trace.
    static_assert(Slot >= 0 && Slot < kApiSlotCount, "no such operation");
    operationTrace().record(Slot);
}

// The twenty stall slots shown from the GameStateBlock's shop item records, read in place: the
// stall's items change on the host's side without a refresh call.
void bindPersonalShopSlots(InventoryModel* inventory) {
    // The game state can be bound before init has made a model. Nothing is done then, and init
    // binds the slots itself once the model exists.
    if (inventory == nullptr) {
        return;
    }
    const GameStateBlock state(hostBindings().gameState);
    for (int i = 0; i < InventoryModel::kPersonalShopCount; ++i) {
        inventory->slot(InventoryModel::SlotArray::PersonalShop, i)
            ->bindSlotItem(state.personalShopItem(i), i);
    }
}

// An item refresh: the record's items from firstItem on, one per slot of the array, as own
// copies numbered from firstIndex. An unbound record reads as empty cells, so the slots show
// nothing rather than the items of a record the host no longer selects.
void copyHostItems(InventoryModel* inventory, const CharacterRecord& record, int firstItem,
                   InventoryModel::SlotArray array, int firstIndex) {
    if (inventory == nullptr) {
        return;
    }
    // The size of the slot array decides how many cells are read, so the record needs that many
    // cells from firstItem on.
    const std::span<ItemSlot> slots = inventory->slots(array);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int k = static_cast<int>(i);
        const ItemInstance item = record.item(firstItem + k);
        // The id takes the low 16 bits and the durability word the high 16: id 0x0010 with
        // durability 0x0020 gives 0x00200010.
        const std::uint32_t word = static_cast<std::uint32_t>(item.itemId()) |
                                   static_cast<std::uint32_t>(item.durabilityWord()) << 16;
        slots[i].setSlotItem(word, item.amount(), firstIndex + k);
    }
}

}  // namespace

// Each operation is a module call of its own, runs as a host command for as long as it lasts
// and records its slot (found by its name in the table) when tests ask.
#define TOLVAREN_ENTER_OPERATION(name)             \
    const ModuleCall operationCall_;               \
    const HostCommandScope hostCommandScope_{};    \
    traceOperation<apiSlotOfName(#name)>()

// The object constructed last becomes the current one, which is how the static runPendingRequests
// finds it.
MainInterface::MainInterface() { currentInterface = this; }

MainInterface::~MainInterface() {
    // Only the object that is still current clears the pointer; the end of an older one leaves a
    // newer one registered.
    if (currentInterface == this) {
        currentInterface = nullptr;
    }
}

MainInterface* MainInterface::current() { return currentInterface; }

void MainInterface::deferLifeCycle(PendingRequests::LifeCycle request, HostContext* host) {
    // Either one starts by freeing everything, so the last one asked is what the calls come to.
    pending_.lifeCycle = request;
    // A shutdown request passes null here, which also drops the host of an init asked for earlier
    // in the same call.
    pending_.host = host;
    ModuleCall::deferUntilOutermostEnds(&MainInterface::runPendingRequests);
}

// Notes the address of the host's table variable, not the table it points to. The variable is read
// again when the free is carried out, so it has to exist until the outermost call has ended.
void MainInterface::deferQuestTableFree(std::uint8_t** table) {
    PendingRequests& p = pending_;
    for (int i = 0; i < p.questTableCount; ++i) {
        // One entry for each variable: asking twice for the same one neither uses up a second
        // place nor frees it a second time.
        if (p.questTables[static_cast<std::size_t>(i)] == table) return;
    }
    // More variables than a host keeps: that one stays as it is.
    if (p.questTableCount >= PendingRequests::kQuestTables) return;
    p.questTables[static_cast<std::size_t>(p.questTableCount++)] = table;
    ModuleCall::deferUntilOutermostEnds(&MainInterface::runPendingRequests);
}

// Takes no object, since it is handed over as a plain function; it works on the current interface
// and drops out if there is none.
void MainInterface::runPendingRequests() {
    MainInterface* self = currentInterface;
    if (self == nullptr) return;
    // The requests are copied and the list is emptied before the first one runs. A request that
    // comes in while these are carried out then lands in a fresh list and is not wiped with the
    // old ones.
    const PendingRequests p = self->pending_;
    self->pending_ = PendingRequests{};
    for (int i = 0; i < p.questTableCount; ++i) {
        // Gives each free a module call of its own, as if the host had just made it, so that calls
        // coming back during the free count as nested.
        const ModuleCall call;
        QuestDatabase::instance().freeQuestDatabase(p.questTables[static_cast<std::size_t>(i)]);
    }
    // Tables go first, the life cycle last. No ModuleCall is opened here because shutdown and init
    // each open their own: one around them would make them count as nested and they would be put
    // off again.
    if (p.lifeCycle == PendingRequests::LifeCycle::Shutdown) {
        self->shutdown(0);
    } else if (p.lifeCycle == PendingRequests::LifeCycle::Init) {
        self->init(p.host);
    }
}

// The object is the module's static instance and lives until the library is unloaded, so
// the host's deleting destructor neither destroys nor frees it.
void* MainInterface::deletingDestructor([[maybe_unused]] std::uint32_t flags) {
    return static_cast<PluginObject*>(this);
}

std::int32_t MainInterface::init(HostContext* host) {
    // Opened before nested() is asked, which then tells whether another module call was already
    // running around this one.
    const ModuleCall call;
    // Asked for from a callback: the calls still running use what init would rebuild.
    if (ModuleCall::nested()) {
        // The host gets 0 at once although nothing has been rebuilt yet; the work follows when the
        // outermost call ends, so the host context has to stay valid until then.
        deferLifeCycle(PendingRequests::LifeCycle::Init, host);
        return 0;
    }
    // A second init without shutdown would leak everything the first one built.
    if (renderer_ != nullptr) {
        release();
    }
    // Stays false for the whole build and becomes true as the last step. The early return for a
    // null host leaves it false.
    hostcall::expectRegistered(false);
    // Comes after the release above, which sets host_ to null and would otherwise wipe the new
    // value.
    host_ = host;
    // Without a host nothing is built, and the null host_ makes updateFrame return 0 and
    // onMouseMessage return kEFail.
    if (host_ == nullptr) {
        return 0;
    }
    // Without the message library every text is empty; said once, as no box can say it.
    setMessageLibrary(platform::loadLibrary("msg.dll"));
    if (messageLibrary() == nullptr) {
        platform::reportOnce("msg.dll", "\"msg.dll\" is missing or cannot be read: every message text is empty");
    }
    if (hostBindings().gameState == nullptr) {
        platform::reportOnce("init:gameState",
                             "init without a bound game state (bindGameState comes first): the personal "
                             "shop's slots stay empty");
    }
    // The model and the chat log are built before the windows, which are handed them.
    chatNames_ = new ChatNameList();
    renderer_ = new Renderer(this);
    inventory_ = new InventoryModel();
    // Read now rather than by the first frame that shows an item.
    ItemTable::instance();
    chatLog_ = new ChatLog();
    chatInput_ = new ChatInputLine();
    // The host writes its whole text object into our buffer; only the first word is read.
    AccountNameText account;
    host_->accountName(&account);
    // The copy is bounded by the size of the account array, and a null text is stored as an empty
    // string, so accountName has something to return in either case.
    copyTextBounded(chatNames_->account, sizeof chatNames_->account,
                    account.text != nullptr ? account.text : "");
    // Needs the renderer for its font and the host for the main window, so both have to be in
    // place by now.
    chatInput_->createChatInput(host_->mainWindow(), renderer_->fontFor(12), 6, 12, 60);
    renderer_->images().loadGdiBitmaps(host_->mainWindow());
    renderer_->images().loadImages(host_->displayDevice());
    hudOverlay_ = new HudOverlay();
    effectIconBar_ = new EffectIconBar();
    // The windows are lent these pointers. The objects stay owned by the interface, which deletes
    // them itself in release.
    WindowRegistry::SharedObjects shared;
    shared.inventory = inventory_;
    shared.chatNames = chatNames_;
    shared.chatLog = chatLog_;
    shared.chatInput = chatInput_;
    shared.effectIconBar = effectIconBar_;
    shared.mainWindow = host_->mainWindow();
    // Comes after the renderer, the images and the shared objects, since the windows are built
    // from them. The window manager is handed out to its other users only after this call.
    windows_.createWindows(*renderer_, shared, windowManager_, noticePageOpener_);
    hudOverlay_->setWindowManager(windowManager_);
    ItemDrag::install(windowManager_);
    moduleValues().iconOverlayFlag = ConfigFile::readIconOverlayFlag();
    // Serves a game state bound before init; one bound later gets its slots through bindGameState.
    bindPersonalShopSlots(inventory_);
    inputState().clearInputFlags();
    moduleValues().gameWindow = host_->mainWindow();
    hostcall::expectRegistered(true);
    return 0;
}

// The argument has no effect. A shutdown without an earlier init goes through release with null
// pointers, which the deletes and tests there allow for.
std::int32_t MainInterface::shutdown([[maybe_unused]] std::int32_t ignored) {
    const ModuleCall call;
    // Asked for from a callback: the calls still running use what shutdown frees.
    if (ModuleCall::nested()) {
        // Returns 0 while all objects are still alive; they are freed once the outermost call has
        // ended.
        deferLifeCycle(PendingRequests::LifeCycle::Shutdown, nullptr);
        return 0;
    }
    release();
    return 0;
}

// Shared by shutdown and by an init that finds a renderer still there. Each object deleted here
// has its pointer set to null, so a later release does not delete it again and the operations that
// test their pointer skip it.
void MainInterface::release() {
    hostcall::expectRegistered(false);
    if (chatInput_ != nullptr) {
        chatInput_->destroyChatInput();
    }
    delete hudOverlay_;
    hudOverlay_ = nullptr;
    delete effectIconBar_;
    effectIconBar_ = nullptr;
    // The item model, chat log, chat input and name list are still alive at this point, because
    // the windows were handed pointers to them. Deleting those first would leave the windows with
    // dangling pointers during their own destruction.
    windows_.deleteWindows(windowManager_, noticePageOpener_);
    if (chatInput_ != nullptr) {
        chatInput_->destroyChatInput();
    }
    delete chatInput_;
    chatInput_ = nullptr;
    delete chatLog_;
    chatLog_ = nullptr;
    delete inventory_;
    inventory_ = nullptr;
    if (renderer_ != nullptr) {
        // The images are reached through the renderer, so they have to be released before it is
        // deleted.
        renderer_->images().releaseGdiBitmaps();
        renderer_->images().releaseImages();
        delete renderer_;
        renderer_ = nullptr;
    }
    // Not saved here: only leaving through the exit dialog or the options window saves.
    delete chatNames_;
    chatNames_ = nullptr;
    // Unloaded after the windows are gone. The handle is set to null along with it, so no text is
    // looked up in a library that is no longer loaded.
    if (platform::ModuleHandle library = messageLibrary(); library != nullptr) {
        platform::freeLibrary(library);
        setMessageLibrary(nullptr);
    }
    // The host may release its context now: frames and messages touch it no more.
    host_ = nullptr;
}

// Bit 7 of the player's flag byte tells the host an NPC-type window is open.
void MainInterface::updateNpcWindowFlag() const {
    static constexpr std::uint32_t kNpcWindows[] = {
        windowid::kNpcDialogWindow,  windowid::kNpcShopWindow,      windowid::kProductionWindow,
        windowid::kStorageWindow,    windowid::kNpcTravelWindow,    windowid::kPersonalShopWindow,
        windowid::kSkillPointWindow, windowid::kServiceOfferWindow,
    };
    const CharacterRecord player(hostBindings().player);
    // Without a window manager or a bound player the bit is not cleared but keeps its last value.
    if (windowManager_ == nullptr || !player.bound()) return;
    // A window sliding out no longer counts: a page that clears the bit before it hands over
    // to the host must not see it set again during the slide.
    bool shown = false;
    // One window that counts is enough, and a window that has not been created is passed over. The
    // loop has no early exit, as shown keeps its true once set.
    for (std::uint32_t id : kNpcWindows) {
        const WindowBase* w = windowManager_->findWindow(id);
        shown = shown || (w != nullptr && w->openState() == WindowBase::kOpen &&
                          (w->sliding() == 0 || w->opening() != 0));
    }
    constexpr std::uint8_t kNpcWindowBit = 0x80;
    const std::uint8_t flags = player.flags();
    // Only bit 7 changes: flags 0x05 become 0x85 while such a window is open and 0x05 again
    // afterwards.
    player.setFlags(shown ? static_cast<std::uint8_t>(flags | kNpcWindowBit)
                          : static_cast<std::uint8_t>(flags & ~kNpcWindowBit));
}

// Keys and state changes come before the drawing, so a window toggled by a key is drawn in its new
// state in the same frame. The drawing goes from the overlay through the chat panel and the
// windows to the notices, and the flush ends it.
std::int32_t MainInterface::updateFrame() {
    const ModuleCall call;
    // A frame inside a callback would run the windows' presses again from inside their own.
    if (host_ == nullptr || ModuleCall::nested()) {
        return 0;
    }
    autoHealth();
    // Has to run before handleHotkeys, which only reads what was polled.
    pollKeys();
    handleHotkeys(windowManager_, inventory_);
    applyHostToggle();
    // Bar swap: the other bar opens once the closing one's slide has ended.
    if (windowManager_ != nullptr) {
        ModuleValues& values = moduleValues();
        const WindowBase* mainBar = windows_.mainMenuBar;
        // The request stays pending while the main bar is visible, so it is tested again in each
        // frame until the slide is over. A missing bar counts as closed, or the request would wait
        // forever.
        if (values.pendingCompactBar != 0 && (mainBar == nullptr || mainBar->visible() == 0)) {
            // Cleared before the toggle, so that one request toggles the bar once.
            values.pendingCompactBar = 0;
            windowManager_->toggleWindow(windowid::kCompactMainBar);
        }
        const WindowBase* compactBar = windows_.compactMainBar;
        if (values.pendingMainBar != 0 && (compactBar == nullptr || compactBar->visible() == 0)) {
            values.pendingMainBar = 0;
            windowManager_->toggleWindow(windowid::kMainMenuBar);
        }
    }
    updateCompanionFrames();
    updateNpcWindowFlag();
    if (PersonalShopWindow* shop = windows_.personalShopWindow) shop->updateConflict();
    if (hudOverlay_ != nullptr) {
        const CharacterRecord player(hostBindings().player);
        // The 4 bit is not cleared after use, unlike 1 and 2 in applyHostToggle: the particles
        // stay hidden for as long as it is set. The player's position can hide them as well,
        // whatever the bit says.
        const bool hidden = (moduleValues().particleRequests & 4u) != 0 ||
                            HudOverlay::locationHidesParticles(player.worldX(), player.worldZ());
        hudOverlay_->setParticlesHidden(hidden ? 1 : 0);
        // The overlay lies under every window: a window at the mouse point takes its presses.
        InputState& input = inputState();
        // Set just for the overlay's drawing and reset right after it. Left at 1, it would make
        // the windows drawn next look covered too.
        input.coveredAtMouse =
            windowManager_ != nullptr && windowManager_->topWindowAtMouse() >= 0 ? 1 : 0;
        if (renderer_ != nullptr) hudOverlay_->drawOverlay(*renderer_);
        input.coveredAtMouse = 0;
    }
    if (chatLog_ != nullptr && renderer_ != nullptr) {
        chatLog_->drawChatPanel(*renderer_);
    }
    if (windowManager_ != nullptr && renderer_ != nullptr) {
        windowManager_->updateWindows(renderer_);
    }
    // Notices above every window, the left ones back at the windows' depth.
    if (chatLog_ != nullptr && renderer_ != nullptr) {
        // The step is the number of windows plus one: with 12 windows the notices are drawn 13
        // higher. lowerDepth has to take back the same amount, or the depth would drift from frame
        // to frame.
        const std::int32_t raise =
            static_cast<std::int32_t>(windowManager_ != nullptr ? windowManager_->count() : 0) + 1;
        renderer_->raiseDepth(raise);
        chatLog_->drawNotices(*renderer_);
        if (ExitConfirmDialog* exitDialog = windows_.exitConfirmDialog) {
            exitDialog->drawBottomNotice(renderer_, 0, 0, 0, 0);
            exitDialog->drawBottomNotice(renderer_, 0, 0, 0, 1);
        }
        renderer_->lowerDepth(raise);
        chatLog_->drawLeftNotices(*renderer_);
    }
    // The presses of this frame have to last until the overlay and the windows have seen them, so
    // the input frame ends after both.
    inputState().endFrame();
    if (renderer_ != nullptr) {
        // host_ was tested at the top and cannot have become null since: an init or shutdown asked
        // for by a callback during the frame is put off until this call has ended.
        renderer_->flushDrawList(host_->displayDevice());
    }
    return 0;
}

const char* MainInterface::accountName() const {
    // The returned pointer leads into the name list and is good until release deletes it. Without
    // a list the result is an empty string, not null.
    return chatNames_ != nullptr ? chatNames_->account : "";
}

void MainInterface::loadSavedSettings() {
    // The name list and the saved options, on the chat name list's first two loads only.
    if (chatNames_ == nullptr || chatNames_->loadCount >= 2) {
        return;
    }
    chatNames_->loadNameList();
    const CharacterRecord player(hostBindings().player);
    const auto optionBits = static_cast<std::uint8_t>(chatNames_->savedOptions & 0x0Fu);
    // The saved options fill the low four bits and the high four stay, among them the NPC window
    // bit: flags 0x93 with saved options 0x05 give 0x95.
    player.setFlags(static_cast<std::uint8_t>((player.flags() & 0xF0u) | optionBits));
    const GameStateBlock state(hostBindings().gameState);
    state.setOptionSlider1(chatNames_->sliderOne);
    state.setOptionSlider2(chatNames_->sliderTwo);
    if (OptionsWindow* options = windows_.optionsWindow) {
        // Read back from the flags just written, so the controls show what the record holds. Low
        // bits 0101 give check A 1, check B 0, toggle 1 on and toggle 2 off.
        options->setOptionCheckB((player.flags() >> 3) & 1);
        options->setOptionCheckA((player.flags() >> 2) & 1);
    }
    if (MainMenuBar* bar = windows_.mainMenuBar) {
        bar->setOptionToggle2((player.flags() >> 1) & 1);
        bar->setOptionToggle1(player.flags() & 1);
    }
}

void MainInterface::updateCompanionFrames() {
    // Each frame follows its companion's active word; a companion that is gone or at 0 takes
    // its dependent windows with it.
    auto follow = [](WindowBase* frame, const CompanionRecord& companion) {
        // Runs in each frame, so a companion frame closed in some other way is shown again while
        // the active word is not 0.
        if (frame != nullptr) frame->setShown(companion.active() != 0 ? WindowBase::kOpen : 0, 0);
    };
    auto close = [](WindowBase* window) {
        if (window != nullptr) window->setShown(0, 0);
    };
    const CompanionRecord c(hostBindings().companionC);
    follow(windows_.companionFrameC, c);
    // At 0 hp the two windows close, but the companion's frame stays as long as the active word is
    // set.
    if (c.active() == 0 || c.hp() == 0) {
        close(windows_.companionStatusWindow);
        close(windows_.companionTrainingWindow);
    }
    const CompanionRecord a(hostBindings().companionA);
    follow(windows_.companionFrameA, a);
    if (a.active() == 0 || a.hp() == 0) close(windows_.companionEquipWindow);
    // Companion B has no dependent windows here, so its hp is not looked at.
    follow(windows_.companionFrameB, CompanionRecord(hostBindings().companionB));
}

void MainInterface::applyHostToggle() {
    ModuleValues& values = moduleValues();
    if (const std::int32_t* particleSwitch = hostBindings().particleSwitch) {
        // A bound switch makes a request in each frame: 1 asks for on, any other value for off.
        // Without one, only requests set elsewhere count. An off request already waiting wins over
        // a switch at 1, as off is handled second.
        values.particleRequests |= HostBindings::readInteger(particleSwitch) == 1 ? 1u : 2u;
    }
    // On first, then off: both in one frame end off.
    if ((values.particleRequests & 1u) != 0) {
        values.particleRequests &= ~1u;
        if (hudOverlay_ != nullptr) hudOverlay_->setParticlesOn(1);
    }
    if ((values.particleRequests & 2u) != 0) {
        values.particleRequests &= ~2u;
        if (hudOverlay_ != nullptr) hudOverlay_->setParticlesOn(0);
    }
}

std::int32_t MainInterface::noOperation4() { return 0; }

std::int32_t MainInterface::noOperation5() { return 0; }

std::int32_t MainInterface::onMouseMessage() {
    const ModuleCall call;
    if (host_ == nullptr) {
        // Tells the host that there is no interface to take the message, in contrast to the 0
        // given for a nested one.
        return kEFail;
    }
    // The host's next message, not one of a message it is still handling.
    if (ModuleCall::nested()) {
        return 0;
    }
    return dispatchMouseMessage(*host_, windowManager_, hudOverlay_);
}

void MainInterface::reattachWindowSurfaces() {
    if (renderer_ != nullptr) {
        windows_.reattachWindowSurfaces(*renderer_);
    }
}

// Kind 0 draws the emblem of the bound guild, or nothing when no guild is bound. Kind 1 goes back
// to the host as request 1 with the position. Other kinds draw nothing.
void MainInterface::drawHostEntry(int kind, int x, int y) {
    if (kind == 0) {
        const GuildRecord guild(hostBindings().guild);
        if (guild.bound()) {
            hostcall::hostDrawGuildEmblem(x, y, guild.emblem());
        }
    } else if (kind == 1) {
        hostcall::hostRequest(1, x, y, 0, 0);
    }
}

void MainInterface::imagesReloaded() {
    reattachWindowSurfaces();
    // The rebuilt chat panel holds only its background: its lines are drawn again.
    if (chatLog_ != nullptr) chatLog_->dirty = 1;
}

// Registrations: each stores exactly its pointer.
#define TOLVAREN_MI_DEFINE_REG_(slot, name, Ret, params, args)                               \
    std::int32_t MainInterface::TOLVAREN_CALLBACK_SETTER(name)(hostfn::name function) {      \
        traceOperation<slot>();                                                              \
        hostCallbacks().name = function;                                                     \
        return 0;                                                                            \
    }
// Expands to one setter for each entry of the callback list. The setters trace their slot and
// store the pointer but open no ModuleCall and need nothing that init builds, so the host can
// register before init. A null pointer is stored like any other.
TOLVAREN_HOST_CALLBACKS(TOLVAREN_MI_DEFINE_REG_)
#undef TOLVAREN_MI_DEFINE_REG_

// Binding operations and the reserved one.

std::int32_t MainInterface::bindCompanionAEffects(std::uint8_t* record) {
    TOLVAREN_ENTER_OPERATION(bindCompanionAEffects);
    hostBindings().companionAStatus = record;
    return 0;
}

std::int32_t MainInterface::bindCompanionCExtra(std::uint8_t* record) {
    TOLVAREN_ENTER_OPERATION(bindCompanionCExtra);
    hostBindings().companionCStatus = record;
    return 0;
}

std::int32_t MainInterface::bindCompanionB(std::uint8_t* block) {
    TOLVAREN_ENTER_OPERATION(bindCompanionB);
    hostBindings().bindCompanionB(block);
    return 0;
}

std::int32_t MainInterface::bindCompanionA(std::uint8_t* block) {
    TOLVAREN_ENTER_OPERATION(bindCompanionA);
    hostBindings().bindCompanionA(block);
    return 0;
}

std::int32_t MainInterface::bindGameState(std::uint8_t* block) {
    TOLVAREN_ENTER_OPERATION(bindGameState);
    hostBindings().bindGameState(block);
    // A block bound after init replaces the one the stall's slots point into.
    bindPersonalShopSlots(inventory_);
    return 0;
}

// The frame and its windows follow the new block from the next updateCompanionFrames on. The item
// slots hold copies and change only with loadCompanionCItems.
std::int32_t MainInterface::bindCompanionC(std::uint8_t* block) {
    TOLVAREN_ENTER_OPERATION(bindCompanionC);
    hostBindings().bindCompanionC(block);
    return 0;
}

std::int32_t MainInterface::bindGroupRecords(std::uint8_t* block) {
    TOLVAREN_ENTER_OPERATION(bindGroupRecords);
    hostBindings().bindGroupRecords(block);
    return 0;
}

std::int32_t MainInterface::bindLocationNumber(std::int32_t* value) {
    TOLVAREN_ENTER_OPERATION(bindLocationNumber);
    hostBindings().locationNumber = value;
    return 0;
}

// The host switches the particles by writing to the bound integer, which applyHostToggle reads in
// each frame; no further call is needed. Binding null ends that.
std::int32_t MainInterface::bindParticleSwitch(std::int32_t* value) {
    TOLVAREN_ENTER_OPERATION(bindParticleSwitch);
    hostBindings().particleSwitch = value;
    return 0;
}

std::int32_t MainInterface::bindOrbStyleFlag(std::int32_t* value) {
    TOLVAREN_ENTER_OPERATION(bindOrbStyleFlag);
    hostBindings().orbStyleFlag = value;
    return 0;
}

std::int32_t MainInterface::bindSpecialEffectRecord(std::uint8_t* record) {
    TOLVAREN_ENTER_OPERATION(bindSpecialEffectRecord);
    hostBindings().specialEffect = record;
    return 0;
}

// The bindings get all three pointers, the purchase window just the goods. Before the window
// exists the bindings alone are set.
std::int32_t MainInterface::setShopItem(std::uint8_t* goods, std::uint8_t* board, std::uint32_t* timeWord) {
    TOLVAREN_ENTER_OPERATION(setShopItem);
    hostBindings().setShopItem(goods, board, timeWord);
    if (ShopPurchaseWindow* purchase = windows_.shopPurchaseWindow) purchase->bindShopGoods(goods);
    return 0;
}

// Keeps the slot callable: the call is traced and has no other effect.
std::int32_t MainInterface::reservedOperation([[maybe_unused]] std::int32_t ignored1, [[maybe_unused]] std::int32_t ignored2, [[maybe_unused]] std::int32_t ignored3, [[maybe_unused]] std::int32_t ignored4) {
    TOLVAREN_ENTER_OPERATION(reservedOperation);
    return 0;
}

// drawHostEntry takes the guild from the binding at each draw, so a newly bound record shows its
// emblem from the next draw on.
std::int32_t MainInterface::bindGuildRecord(std::uint8_t* record) {
    TOLVAREN_ENTER_OPERATION(bindGuildRecord);
    hostBindings().guild = record;
    return 0;
}

std::int32_t MainInterface::bindGuildListsRecord(std::uint8_t* record) {
    TOLVAREN_ENTER_OPERATION(bindGuildListsRecord);
    hostBindings().guildLists = record;
    return 0;
}

std::int32_t MainInterface::bindListBlock(std::uint8_t* block) {
    TOLVAREN_ENTER_OPERATION(bindListBlock);
    hostBindings().listBlock = block;
    return 0;
}

// Slots 80 to 83 are one handler.
std::int32_t MainInterface::reportSecondPasswordResult81(std::int32_t result) {
    // No operation is entered here or in the next two. The shared handler opens the module call
    // and records its own slot, so slots 81 to 83 show up in the trace as
    // reportSecondPasswordResult.
    return reportSecondPasswordResult(result);
}

std::int32_t MainInterface::reportSecondPasswordResult82(std::int32_t result) {
    return reportSecondPasswordResult(result);
}

std::int32_t MainInterface::reportSecondPasswordResult83(std::int32_t result) {
    return reportSecondPasswordResult(result);
}

// Operations whose work belongs to the windows, chat, items and quests: reachable at their
// slots and traced; each subsystem fills in its own.

std::int32_t MainInterface::loadCompanionCItems() {
    TOLVAREN_ENTER_OPERATION(loadCompanionCItems);
    copyHostItems(inventory_, CompanionRecord(hostBindings().companionC),
                  CompanionRecord::kCompanionCFirstCell, InventoryModel::SlotArray::CompanionC,
                  InventoryModel::kFirstCompanionCSlot);
    return 0;
}

std::int32_t MainInterface::openNpcService(std::int32_t serviceType, std::int32_t npcNumber) {
    TOLVAREN_ENTER_OPERATION(openNpcService);
    // The helper is built for this one call from the pointers as they are now, so it holds no
    // stale window manager or chat log after a second init.
    NpcServices(windowManager_, host_, noticePageOpener_, chatLog_).openNpcService(serviceType, npcNumber);
    return 0;
}

std::int32_t MainInterface::closeNpcWindows([[maybe_unused]] std::int32_t ignored) {
    TOLVAREN_ENTER_OPERATION(closeNpcWindows);
    NpcServices(windowManager_, host_, noticePageOpener_, chatLog_).closeNpcWindows();
    return 0;
}

// The slots hold copies, so a change in the player's record shows after another call. The saved
// settings are applied here because they are written into that record, which therefore has to be
// bound first.
std::int32_t MainInterface::loadPlayerItems([[maybe_unused]] std::int32_t ignored) {
    TOLVAREN_ENTER_OPERATION(loadPlayerItems);
    copyHostItems(inventory_, CharacterRecord(hostBindings().player), 0,
                  InventoryModel::SlotArray::Player, 0);
    loadSavedSettings();
    return 0;
}

std::int32_t MainInterface::loadCompanionAItems([[maybe_unused]] std::int32_t ignored) {
    TOLVAREN_ENTER_OPERATION(loadCompanionAItems);
    copyHostItems(inventory_, CompanionRecord(hostBindings().companionA), 0,
                  InventoryModel::SlotArray::CompanionA, 0);
    return 0;
}

std::int32_t MainInterface::loadCompanionBItems([[maybe_unused]] std::int32_t ignored) {
    TOLVAREN_ENTER_OPERATION(loadCompanionBItems);
    copyHostItems(inventory_, CompanionRecord(hostBindings().companionB), 0,
                  InventoryModel::SlotArray::CompanionB, 0);
    return 0;
}

std::int32_t MainInterface::leaveGame(std::int32_t mode) {
    TOLVAREN_ENTER_OPERATION(leaveGame);
    NpcServices(windowManager_, host_, noticePageOpener_, chatLog_).leaveGame(mode);
    return 0;
}

// The helper gets the window registry as well as the manager, chat log and item model, and the
// call returns 0 whatever comes of the notice.
std::int32_t MainInterface::postSystemNotice(std::int32_t code, std::int32_t valueA, std::int32_t valueB) {
    TOLVAREN_ENTER_OPERATION(postSystemNotice);
    SystemNotices(windows_, windowManager_, chatLog_, inventory_).postSystemNotice(code, valueA, valueB);
    return 0;
}

std::int32_t MainInterface::drawNameTag(std::int32_t x, std::int32_t y, const char* text1, const char* text2, std::uint32_t colour1, std::uint32_t outline1, std::uint32_t colour2, std::uint32_t outline2) {
    TOLVAREN_ENTER_OPERATION(drawNameTag);
    // Both HostText objects live until the operation returns, so the pointers from get() hold for
    // the whole drawing call.
    const HostText first(text1);
    const HostText second(text2);
    HostTexts(renderer_, chatLog_, windows_.topStatusBar).drawNameTag(x, y, first.get(), second.get(), colour1, outline1, colour2, outline2);
    return 0;
}

std::int32_t MainInterface::drawHostText(std::int32_t x, std::int32_t y, const char* text, std::uint32_t colour, std::uint32_t outline) {
    TOLVAREN_ENTER_OPERATION(drawHostText);
    const HostText line(text);
    HostTexts(renderer_, chatLog_, windows_.topStatusBar).drawHostText(x, y, line.get(), colour, outline);
    return 0;
}

std::int32_t MainInterface::drawSpeechBubble(std::int32_t x, std::int32_t y, const char* text, std::uint32_t colour) {
    TOLVAREN_ENTER_OPERATION(drawSpeechBubble);
    const HostText said(text);
    HostTexts(renderer_, chatLog_, windows_.topStatusBar).drawSpeechBubble(x, y, said.get(), colour);
    return 0;
}

std::int32_t MainInterface::showColouredText(const char* text, std::uint32_t colourWord) {
    TOLVAREN_ENTER_OPERATION(showColouredText);
    // One bound for every target: the server notice's data has no size of its own.
    const HostText line(text);
    HostTexts(renderer_, chatLog_, windows_.topStatusBar).showColouredText(line.get(), colourWord);
    return 0;
}

std::int32_t MainInterface::updateTrade(std::int32_t type) {
    TOLVAREN_ENTER_OPERATION(updateTrade);
    // A trade command that comes before the window exists is dropped, and the host still gets 0.
    if (windows_.tradeWindow != nullptr) windows_.tradeWindow->applyTradeCommand(type);
    return 0;
}

std::int32_t MainInterface::fillChatInputWithName(const char* name) {
    TOLVAREN_ENTER_OPERATION(fillChatInputWithName);
    // The bound is the size of the line that receives the name. The request, dialog and invitation
    // operations below likewise use their target's own size.
    const HostText kept(name, ChatInputLine::kTextBytes);
    if (chatInput_ != nullptr) chatInput_->putNameInChatInput(kept.get());
    return 0;
}

std::int32_t MainInterface::showCraftResult(std::int32_t itemId, std::int32_t success) {
    TOLVAREN_ENTER_OPERATION(showCraftResult);
    HostDialogOpeners(windows_, windowManager_).showCraftResult(itemId, success);
    return 0;
}

std::int32_t MainInterface::setTimedStatusIcon(std::int32_t entry, std::int32_t icon, std::int32_t ignored, std::int32_t minutes) {
    TOLVAREN_ENTER_OPERATION(setTimedStatusIcon);
    if (hudOverlay_ != nullptr) hudOverlay_->setTimedStatusIcon(entry, icon, ignored, minutes);
    return 0;
}

std::int32_t MainInterface::noticeGuildResult(std::int32_t code) {
    TOLVAREN_ENTER_OPERATION(noticeGuildResult);
    HostNotices(chatLog_).noticeGuildResult(code);
    return 0;
}

// Same path as pushRequest, with the kind fixed at 0.
std::int32_t MainInterface::pushNamedRequest(const char* name) {
    TOLVAREN_ENTER_OPERATION(pushNamedRequest);
    const HostText kept(name, RequestPost::kNameBytes);
    HostDialogOpeners(windows_, windowManager_).pushRequest(kept.get(), 0);
    return 0;
}

std::int32_t MainInterface::noticeValueByType(std::int32_t type, std::int32_t value) {
    TOLVAREN_ENTER_OPERATION(noticeValueByType);
    HostNotices(chatLog_).noticeValueByType(type, value);
    return 0;
}

// The text only enters the chat log here; updateFrame draws it later through drawLeftNotices.
// Without a chat log it is dropped.
std::int32_t MainInterface::postLeftNotice(const char* text, std::uint32_t colour) {
    TOLVAREN_ENTER_OPERATION(postLeftNotice);
    const HostText line(text, ChatLine::kTextBytes);
    if (chatLog_ != nullptr) chatLog_->addLeftNotice(line.get(), colour);
    return 0;
}

std::int32_t MainInterface::postItemNotice(std::int32_t itemId, std::int32_t number) {
    TOLVAREN_ENTER_OPERATION(postItemNotice);
    if (chatLog_ != nullptr) chatLog_->addItemNotice(itemId, number);
    return 0;
}

std::int32_t MainInterface::noticeTwoValues(std::int32_t valueA, std::int32_t valueB, std::int32_t flag) {
    TOLVAREN_ENTER_OPERATION(noticeTwoValues);
    HostNotices(chatLog_).noticeTwoValues(valueA, valueB, flag);
    return 0;
}

// The name is bounded by RequestPost::kNameBytes before the dialog openers see it, and the kind is
// passed on as the host gave it.
std::int32_t MainInterface::pushRequest(const char* name, std::int32_t kind) {
    TOLVAREN_ENTER_OPERATION(pushRequest);
    const HostText kept(name, RequestPost::kNameBytes);
    HostDialogOpeners(windows_, windowManager_).pushRequest(kept.get(), kind);
    return 0;
}

std::int32_t MainInterface::noticeByCode(std::int32_t code) {
    TOLVAREN_ENTER_OPERATION(noticeByCode);
    HostNotices(chatLog_).noticeByCode(code);
    return 0;
}

std::int32_t MainInterface::noticeCastleWarResult(std::int32_t code, std::int32_t valueA, std::int32_t valueB, [[maybe_unused]] std::int32_t ignored) {
    TOLVAREN_ENTER_OPERATION(noticeCastleWarResult);
    HostNotices(chatLog_).noticeCastleWarResult(code, valueA, valueB);
    return 0;
}

std::int32_t MainInterface::showRequestDialogA(const char* name, std::int32_t kind) {
    TOLVAREN_ENTER_OPERATION(showRequestDialogA);
    const HostText kept(name, RequestDialogA::kNameBytes);
    HostDialogOpeners(windows_, windowManager_).showRequestDialogA(kept.get(), kind);
    return 0;
}

std::int32_t MainInterface::showRequestDialogB(const char* name, std::int32_t kind) {
    TOLVAREN_ENTER_OPERATION(showRequestDialogB);
    const HostText kept(name, RequestDialogB::kNameBytes);
    HostDialogOpeners(windows_, windowManager_).showRequestDialogB(kept.get(), kind);
    return 0;
}

std::int32_t MainInterface::showInvitation(const char* name) {
    TOLVAREN_ENTER_OPERATION(showInvitation);
    const HostText kept(name, InvitationPrompt::kNameBytes);
    HostDialogOpeners(windows_, windowManager_).showInvitation(kept.get());
    return 0;
}

std::int32_t MainInterface::noticeType516(std::int32_t type) {
    TOLVAREN_ENTER_OPERATION(noticeType516);
    HostNotices(chatLog_).noticeType516(type);
    return 0;
}

std::int32_t MainInterface::noticeType519(std::int32_t type) {
    TOLVAREN_ENTER_OPERATION(noticeType519);
    HostNotices(chatLog_).noticeType519(type);
    return 0;
}

std::int32_t MainInterface::noticeType525(std::int32_t flag) {
    TOLVAREN_ENTER_OPERATION(noticeType525);
    HostNotices(chatLog_).noticeType525(flag);
    return 0;
}

// Prompts A and B are one handler told apart by its argument, 0 here and 1 for B, so a change to
// showConfirmPrompt affects both.
std::int32_t MainInterface::showConfirmPromptA() {
    TOLVAREN_ENTER_OPERATION(showConfirmPromptA);
    HostDialogOpeners(windows_, windowManager_).showConfirmPrompt(0);
    return 0;
}

std::int32_t MainInterface::showConfirmPromptB() {
    TOLVAREN_ENTER_OPERATION(showConfirmPromptB);
    HostDialogOpeners(windows_, windowManager_).showConfirmPrompt(1);
    return 0;
}

std::int32_t MainInterface::noticeNumber529(std::int32_t value) {
    TOLVAREN_ENTER_OPERATION(noticeNumber529);
    HostNotices(chatLog_).noticeNumber529(value);
    return 0;
}

// Gives the host the pointer that ItemTablePatch::apply returns instead of a status. The patch
// works on the shared item table, the same one init has read in advance.
void* MainInterface::patchItemTable() {
    TOLVAREN_ENTER_OPERATION(patchItemTable);
    return ItemTablePatch::apply(ItemTable::instance());
}

// count has to match the number of ids behind itemIds, since the two are handed on together.
std::int32_t MainInterface::showItemListBox(const std::int32_t* itemIds, std::int32_t count) {
    TOLVAREN_ENTER_OPERATION(showItemListBox);
    HostDialogOpeners(windows_, windowManager_).showItemListBox(itemIds, count);
    return 0;
}

std::int32_t MainInterface::showMessage573() {
    TOLVAREN_ENTER_OPERATION(showMessage573);
    HostDialogOpeners(windows_, windowManager_).showMessage573();
    return 0;
}

std::int32_t MainInterface::showMessage603() {
    TOLVAREN_ENTER_OPERATION(showMessage603);
    HostDialogOpeners(windows_, windowManager_).showMessage603();
    return 0;
}

std::int32_t MainInterface::setCombinationFields(std::int32_t a, std::int32_t value, std::int32_t b) {
    TOLVAREN_ENTER_OPERATION(setCombinationFields);
    if (CombinationWindow* window = windows_.combinationWindow) window->setCombinationFields(a, value, b);
    return 0;
}

// Takes the address of the host's table variable, the same one freeQuestScript expects later, and
// returns the database's own result rather than a fixed 0.
std::int32_t MainInterface::loadQuestScript(std::uint8_t** table) {
    TOLVAREN_ENTER_OPERATION(loadQuestScript);
    return QuestDatabase::instance().loadQuestDatabase(table);
}

std::int32_t MainInterface::freeQuestScript(std::uint8_t** table) {
    TOLVAREN_ENTER_OPERATION(freeQuestScript);
    // From a callback: a quest query may still be reading the table.
    if (ModuleCall::nested()) {
        deferQuestTableFree(table);
        // The 0 does not mean that the table is gone: it stays in place until the outermost call
        // has ended.
        return 0;
    }
    QuestDatabase::instance().freeQuestDatabase(table);
    return 0;
}

// The records come with the call and not from the bindings, so the question can be asked about a
// character other than the bound player.
std::int32_t MainInterface::checkQuestAvailable(std::uint8_t* character, std::uint8_t* extended, std::int32_t quest, std::int32_t step) {
    TOLVAREN_ENTER_OPERATION(checkQuestAvailable);
    return QuestQueries(QuestDatabase::instance()).isQuestAvailable(character, extended, quest, step);
}

// The names of the two layers differ: this operation is countQuestStepEntries in the queries, and
// countQuestStepKinds below is countQuestStepGoals.
std::int32_t MainInterface::countQuestStepsOfKindOne(std::int32_t quest, std::int32_t step) {
    TOLVAREN_ENTER_OPERATION(countQuestStepsOfKindOne);
    return QuestQueries(QuestDatabase::instance()).countQuestStepEntries(quest, step);
}

// Returns 0 whatever the query finds, so the host cannot tell from the result whether there was a
// target. lookUpQuestStepEntry, with the same parameters, returns the query's result.
std::int32_t MainInterface::getQuestStepTarget(std::int32_t quest, std::int32_t step, std::int32_t key, std::int32_t* record) {
    TOLVAREN_ENTER_OPERATION(getQuestStepTarget);
    QuestQueries(QuestDatabase::instance()).questStepTarget(quest, step, key, record);
    return 0;
}

std::int32_t MainInterface::countQuestStepKinds(std::int32_t quest, std::int32_t step) {
    TOLVAREN_ENTER_OPERATION(countQuestStepKinds);
    return QuestQueries(QuestDatabase::instance()).countQuestStepGoals(quest, step);
}

// The outcome travels through the result pointer; the returned 0 says nothing about the step.
std::int32_t MainInterface::runQuestStepEvaluation(std::uint8_t* character, std::uint8_t* extended, std::int32_t quest, std::int32_t step, std::int32_t value, std::int32_t* result) {
    TOLVAREN_ENTER_OPERATION(runQuestStepEvaluation);
    QuestQueries(QuestDatabase::instance()).evaluateQuestStep(character, extended, quest, step, value, result);
    return 0;
}

std::int32_t MainInterface::queryQuestState(std::int32_t a, std::int32_t b) {
    TOLVAREN_ENTER_OPERATION(queryQuestState);
    // The first argument picks the source: 0 asks the quest database, any other value the quest
    // window. If that window is missing the answer is 0, which the host cannot tell from a state
    // of 0.
    if (a == 0) return QuestDatabase::instance().questStateOf(a, b);
    QuestWindow* window = windowManager_ != nullptr ? static_cast<QuestWindow*>(windowManager_->findWindow(windowid::kQuestWindow)) : nullptr;
    return window != nullptr ? window->questStateOf(a, b) : 0;
}

std::int32_t MainInterface::getQuestSummaryValue(std::int32_t quest) {
    TOLVAREN_ENTER_OPERATION(getQuestSummaryValue);
    return QuestQueries(QuestDatabase::instance()).questHeaderValue(quest);
}

std::int32_t MainInterface::refreshQuestWindow(std::int32_t quest, std::int32_t step, std::int32_t announce) {
    TOLVAREN_ENTER_OPERATION(refreshQuestWindow);
    // The cast relies on this id belonging to a QuestWindow, as it does in the two query
    // operations.
    QuestWindow* window = windowManager_ != nullptr ? static_cast<QuestWindow*>(windowManager_->findWindow(windowid::kQuestWindow)) : nullptr;
    if (window != nullptr) window->refreshQuestList(quest, step, announce);
    return 0;
}

std::int32_t MainInterface::queryQuestStepValue(std::int32_t a, std::int32_t b, std::int32_t c) {
    TOLVAREN_ENTER_OPERATION(queryQuestStepValue);
    // Split like queryQuestState: a of 0 goes to the database and works without any window, other
    // values need the quest window and give 0 without it.
    if (a == 0) return QuestDatabase::instance().questStepValueOf(a, b, c);
    QuestWindow* window = windowManager_ != nullptr ? static_cast<QuestWindow*>(windowManager_->findWindow(windowid::kQuestWindow)) : nullptr;
    return window != nullptr ? window->questStepValueOf(a, b, c) : 0;
}

std::int32_t MainInterface::getQuestFlaggedValue(std::int32_t quest) {
    TOLVAREN_ENTER_OPERATION(getQuestFlaggedValue);
    return QuestQueries(QuestDatabase::instance()).questConditionValue(quest);
}

// Needs just the extended record, which the caller supplies, and returns the value the query finds
// for the quest.
std::int32_t MainInterface::findQuestSlotValue(std::uint8_t* extended, std::int32_t quest) {
    TOLVAREN_ENTER_OPERATION(findQuestSlotValue);
    return QuestQueries(QuestDatabase::instance()).activeQuestValue(extended, quest);
}

std::int32_t MainInterface::lookUpQuestStepEntry(std::int32_t quest, std::int32_t step, std::int32_t key, std::int32_t* record) {
    TOLVAREN_ENTER_OPERATION(lookUpQuestStepEntry);
    return QuestQueries(QuestDatabase::instance()).findQuestStepEntry(quest, step, key, record);
}

std::int32_t MainInterface::showMessage669() {
    TOLVAREN_ENTER_OPERATION(showMessage669);
    HostDialogOpeners(windows_, windowManager_).showMessage669();
    return 0;
}

std::int32_t MainInterface::noticeQuestText(std::int32_t flag, std::int32_t index, std::int32_t valueA, std::int32_t valueB) {
    TOLVAREN_ENTER_OPERATION(noticeQuestText);
    // The quest window comes from the registry here, not by id through the manager, and is passed
    // on even when it is null.
    HostNotices(chatLog_).noticeQuestText(flag, index, valueA, valueB, windows_.questWindow);
    return 0;
}

std::int32_t MainInterface::showDestinationMap(std::int32_t mapIndex) {
    TOLVAREN_ENTER_OPERATION(showDestinationMap);
    HostDialogOpeners(windows_, windowManager_).showDestinationMap(mapIndex);
    return 0;
}

std::int32_t MainInterface::showNamedNotice() {
    TOLVAREN_ENTER_OPERATION(showNamedNotice);
    WindowRegistry::openWindow(windowManager_, windowid::kNamedNoticeDialog, true, true);
    return 0;
}

std::int32_t MainInterface::showTravelDialog() {
    TOLVAREN_ENTER_OPERATION(showTravelDialog);
    WindowRegistry::openWindow(windowManager_, windowid::kTravelDialog, true, true);
    return 0;
}

std::int32_t MainInterface::showExitConfirm() {
    TOLVAREN_ENTER_OPERATION(showExitConfirm);
    WindowRegistry::openWindow(windowManager_, windowid::kExitConfirmDialog, true, true);
    return 0;
}

std::int32_t MainInterface::showMessageByType(std::int32_t a, std::int32_t type) {
    TOLVAREN_ENTER_OPERATION(showMessageByType);
    HostDialogOpeners(windows_, windowManager_).showMessageByType(a, type);
    return 0;
}

std::int32_t MainInterface::showMessage694Items(std::int32_t value) {
    TOLVAREN_ENTER_OPERATION(showMessage694Items);
    HostDialogOpeners(windows_, windowManager_).showMessage694Items(value);
    return 0;
}

std::int32_t MainInterface::openShop(std::int32_t flag, [[maybe_unused]] std::int32_t ignored) {
    TOLVAREN_ENTER_OPERATION(openShop);
    // The second argument is not used; the flag alone goes to the helper.
    NpcServices(windowManager_, host_, noticePageOpener_, chatLog_).openShop(flag);
    return 0;
}

std::int32_t MainInterface::closeShops() {
    TOLVAREN_ENTER_OPERATION(closeShops);
    NpcServices(windowManager_, host_, noticePageOpener_, chatLog_).closeShops();
    return 0;
}

std::int32_t MainInterface::showListBoard() {
    TOLVAREN_ENTER_OPERATION(showListBoard);
    WindowRegistry::openWindow(windowManager_, windowid::kListBoardWindow, false, false);
    return 0;
}

std::int32_t MainInterface::setChatInput(const char* text) {
    TOLVAREN_ENTER_OPERATION(setChatInput);
    // Uses the default bound of HostText, unlike fillChatInputWithName, which gives the input
    // line's size.
    const HostText line(text);
    if (chatInput_ != nullptr) chatInput_->setChatInputText(line.get());
    return 0;
}

std::int32_t MainInterface::setGuideBookPage(std::int32_t entry, std::int32_t position) {
    TOLVAREN_ENTER_OPERATION(setGuideBookPage);
    // In spite of the name no page is changed: the window is const here and is only asked whether
    // the target is valid. Without a guide book the answer is 0, the same as for an invalid
    // target.
    const GuideBookWindow* book = windows_.guideBookWindow;
    return book != nullptr ? book->isGuideTargetValid(entry, position) : 0;
}

std::int32_t MainInterface::noticeSkillText(std::int32_t index, std::int32_t type, std::int32_t kind, std::int32_t value) {
    TOLVAREN_ENTER_OPERATION(noticeSkillText);
    HostNotices(chatLog_).noticeSkillText(index, type, kind, value);
    return 0;
}

// Reached at slot 80 directly and at 81 to 83 through the forwarding operations. The result is
// dropped when there is no password window, and the host gets 0 either way.
std::int32_t MainInterface::reportSecondPasswordResult(std::int32_t result) {
    TOLVAREN_ENTER_OPERATION(reportSecondPasswordResult);
    if (SecondPasswordWindow* window = windows_.secondPasswordWindow) {
        window->reportSecondPasswordResult(result);
    }
    return 0;
}

std::int32_t MainInterface::showHostChoice() {
    TOLVAREN_ENTER_OPERATION(showHostChoice);
    WindowRegistry::openWindow(windowManager_, windowid::kHostChoiceWindow, true, false);
    return 0;
}

std::int32_t MainInterface::setTopBarName(const char* name, std::int32_t valueA, std::int32_t valueB, [[maybe_unused]] std::int32_t ignored) {
    TOLVAREN_ENTER_OPERATION(setTopBarName);
    const HostText kept(name);
    // The helper is handed the top status bar from the registry at each call, so it works with the
    // bar that exists now. The fourth argument of the operation goes unused.
    HostTexts(renderer_, chatLog_, windows_.topStatusBar).setTopBarName(kept.get(), valueA, valueB);
    return 0;
}

}  // namespace tolvaren
