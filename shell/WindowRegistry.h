// The registry of the interface's windows: builds the window manager and the 67 windows of
// WindowTable in the order of the window stack, wires them, and deletes them.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "shell/WindowTable.h"

namespace tolvaren {

class ChatInputLine;
class ChatLog;
class ChatNameList;
class EffectIconBar;
class InventoryModel;
class NoticePageOpener;
class Renderer;
class WindowBase;
class WindowManager;

class AmountEntryDialog;
class AreaMapWindow;
class AttributeChoiceDialog;
class CharacterWindow;
class ChatNameListWindow;
class ChooseOneOfSevenDialog;
class CombinationWindow;
class CompactMainBar;
class CompanionEquipWindow;
class CompanionFrameA;
class CompanionFrameB;
class CompanionFrameC;
class CompanionStatusWindow;
class CompanionTrainingWindow;
class ConfirmPrompt;
class CountdownTimerWindow;
class CraftResultDialog;
class DestinationMapWindow;
class ExitConfirmDialog;
class GroupCreateDialog;
class GroupListWindow;
class GuideBookWindow;
class GuidePagesWindow;
class GuideTopicMenu;
class GuideTopicPage;
class GuildLeaderWindow;
class GuildMemberWindow;
class HelpCommandWindow;
class HostChoiceWindow;
class HpMpOrbs;
class InventoryWindow;
class InvitationPrompt;
class ItemOptionChoiceDialog;
class ListBoardWindow;
class MainMenuBar;
class MasteryWindow;
class MessageBoxWindow;
class NamedNoticeDialog;
class NoticeBox;
class NpcDialogWindow;
class NpcShopWindow;
class NpcTravelWindow;
class OptionsWindow;
class PartyRequestPrompt;
class PartyWindow;
class PersonalShopWindow;
class ProductionWindow;
class QuestWindow;
class QuizWindow;
class RankingWindow;
class RecipeBookWindow;
class RequestDialogA;
class RequestDialogB;
class RequestQueueWindow;
class ReviveDialog;
class SecondPasswordWindow;
class ServiceOfferWindow;
class ShopPurchaseWindow;
class SkillPointWindow;
class SkillTreeWindow;
class StorageWindow;
class TimedEventWindow;
class TopStatusBar;
class TradeRequestDialog;
class TradeWindow;
class TravelDialog;
class TwoChoiceDialog;

class WindowRegistry {
public:
    static constexpr int kWindowCount = WindowTable::kRowCount;
    // The four fixed bars sit below every movable window.
    static constexpr std::int32_t kFirstMovable = 4;

    // What the windows work with; any may be null while its subsystem is missing.
    struct SharedObjects {
        InventoryModel* inventory = nullptr;
        ChatNameList* chatNames = nullptr;
        ChatLog* chatLog = nullptr;
        ChatInputLine* chatInput = nullptr;
        EffectIconBar* effectIconBar = nullptr;
        // The parent of every hidden text field.
        platform::WindowHandle mainWindow = nullptr;
    };

    WindowRegistry() = default;
    // Frees nothing: the module's object outlives the platform at unload, so the windows go
    // with deleteWindows (shutdown).
    ~WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Builds the window manager (stored in manager), every window, the notice page opener
    // (stored in opener) and the hidden text fields, registers the windows, hands out the
    // shared objects and opens the fixed windows. Windows already built are deleted first.
    void createWindows(Renderer& renderer, const SharedObjects& shared, WindowManager*& manager,
                       NoticePageOpener*& opener);
    // Deletes every window, then the manager and the opener; every pointer ends null.
    void deleteWindows(WindowManager*& manager, NoticePageOpener*& opener);
    // Gives every window the surface of the image slot it was built with, keeping its places.
    void reattachWindowSurfaces(Renderer& renderer);

    // Opens a window as the host's openers do: clearFront first clears every front request,
    // front sets the window's own. Nothing without a manager or such a window.
    static void openWindow(WindowManager* manager, std::uint32_t id, bool clearFront, bool front);

    // By registry index (the stack position at creation); null outside 0..66 or before
    // createWindows.
    WindowBase* window(int index) const;
    // The image slot window index was built with; 0 outside 0..66.
    static int creationSlot(int index);
    bool created() const { return mainMenuBar != nullptr; }

    // One member per window, in registry order; each row of WindowTable names its member.
    MainMenuBar* mainMenuBar = nullptr;
    CompactMainBar* compactMainBar = nullptr;
    TopStatusBar* topStatusBar = nullptr;
    HpMpOrbs* hpMpOrbs = nullptr;
    NpcShopWindow* npcShopWindow = nullptr;
    TradeWindow* tradeWindow = nullptr;
    TradeRequestDialog* tradeRequestDialog = nullptr;
    GuideTopicPage* guideTopicPage = nullptr;
    GuideTopicMenu* guideTopicMenu = nullptr;
    MasteryWindow* masteryWindow = nullptr;
    AreaMapWindow* areaMapWindow = nullptr;
    OptionsWindow* optionsWindow = nullptr;
    InventoryWindow* inventoryWindow = nullptr;
    ProductionWindow* productionWindow = nullptr;
    StorageWindow* storageWindow = nullptr;
    CharacterWindow* characterWindow = nullptr;
    GuidePagesWindow* guidePagesWindow = nullptr;
    NpcDialogWindow* npcDialogWindow = nullptr;
    AmountEntryDialog* amountEntryDialog = nullptr;
    ExitConfirmDialog* exitConfirmDialog = nullptr;
    NoticeBox* noticeBox = nullptr;
    CombinationWindow* combinationWindow = nullptr;
    ChatNameListWindow* chatNameListWindow = nullptr;
    CraftResultDialog* craftResultDialog = nullptr;
    GuildLeaderWindow* guildLeaderWindow = nullptr;
    RequestQueueWindow* requestQueueWindow = nullptr;
    GuildMemberWindow* guildMemberWindow = nullptr;
    ReviveDialog* reviveDialog = nullptr;
    RequestDialogA* requestDialogA = nullptr;
    RequestDialogB* requestDialogB = nullptr;
    CompanionFrameA* companionFrameA = nullptr;
    CompanionFrameB* companionFrameB = nullptr;
    CompanionEquipWindow* companionEquipWindow = nullptr;
    InvitationPrompt* invitationPrompt = nullptr;
    ConfirmPrompt* confirmPrompt = nullptr;
    MessageBoxWindow* messageBoxWindow = nullptr;
    NpcTravelWindow* npcTravelWindow = nullptr;
    QuestWindow* questWindow = nullptr;
    DestinationMapWindow* destinationMapWindow = nullptr;
    NamedNoticeDialog* namedNoticeDialog = nullptr;
    TravelDialog* travelDialog = nullptr;
    PersonalShopWindow* personalShopWindow = nullptr;
    ShopPurchaseWindow* shopPurchaseWindow = nullptr;
    ListBoardWindow* listBoardWindow = nullptr;
    HelpCommandWindow* helpCommandWindow = nullptr;
    GuideBookWindow* guideBookWindow = nullptr;
    SkillTreeWindow* skillTreeWindow = nullptr;
    SkillPointWindow* skillPointWindow = nullptr;
    RecipeBookWindow* recipeBookWindow = nullptr;
    SecondPasswordWindow* secondPasswordWindow = nullptr;
    HostChoiceWindow* hostChoiceWindow = nullptr;
    ServiceOfferWindow* serviceOfferWindow = nullptr;
    TwoChoiceDialog* twoChoiceDialog = nullptr;
    CompanionFrameC* companionFrameC = nullptr;
    CompanionStatusWindow* companionStatusWindow = nullptr;
    CompanionTrainingWindow* companionTrainingWindow = nullptr;
    CountdownTimerWindow* countdownTimerWindow = nullptr;
    TimedEventWindow* timedEventWindow = nullptr;
    GroupListWindow* groupListWindow = nullptr;
    GroupCreateDialog* groupCreateDialog = nullptr;
    AttributeChoiceDialog* attributeChoiceDialog = nullptr;
    ItemOptionChoiceDialog* itemOptionChoiceDialog = nullptr;
    PartyWindow* partyWindow = nullptr;
    ChooseOneOfSevenDialog* chooseOneOfSevenDialog = nullptr;
    QuizWindow* quizWindow = nullptr;
    RankingWindow* rankingWindow = nullptr;
    PartyRequestPrompt* partyRequestPrompt = nullptr;

private:
    void buildWindows(Renderer& renderer);
    void createTextFields(platform::WindowHandle mainWindow, Renderer& renderer);
    void handOutSharedObjects(const SharedObjects& shared, WindowManager& manager);

    WindowBase* byIndex_[kWindowCount] = {};
};

}  // namespace tolvaren
