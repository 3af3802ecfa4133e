#include "shell/WindowRegistry.h"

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
#include "hud/CompanionFrameA.h"
#include "hud/CompanionFrameB.h"
#include "hud/CompanionFrameC.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/CompanionTrainingWindow.h"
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
#include "hud/CompanionEquipWindow.h"
#include "items/InventoryWindow.h"
#include "items/ItemOptionChoiceDialog.h"
#include "npc/NpcShopWindow.h"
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
#include "npc/NpcTravelWindow.h"
#include "npc/QuestWindow.h"
#include "npc/TravelDialog.h"
#include "chat/ChatInputLine.h"
#include "chat/ChatNameListWindow.h"
#include "hud/ExitConfirmDialog.h"
#include "shell/FolderLinks.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/NoticeBox.h"
#include "npc/NoticePageOpener.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

// The image slot of every window, by registry index; windows sharing a skin share its slot.
constexpr int kCreationSlots[WindowRegistry::kWindowCount] = {
    260, 234, 259, 258, 257, 256, 255, 253, 252, 251, 250, 248, 247, 246, 245, 244, 243,
    242, 240, 255, 255, 239, 238, 237, 236, 237, 235, 237, 237, 237, 232, 232, 231, 237,
    237, 255, 229, 228, 226, 225, 224, 223, 221, 218, 217, 216, 215, 213, 211, 210, 206,
    205, 204, 203, 202, 201, 198, 197, 196, 111, 191, 192, 190, 194, 195, 189, 237};

constexpr std::int32_t kFieldFontHeight = 12;
constexpr std::int32_t kCharWidth = 6;
constexpr std::int32_t kCharHeight = 12;

}  // namespace

int WindowRegistry::creationSlot(int index) {
    return index >= 0 && index < kWindowCount ? kCreationSlots[index] : 0;
}

WindowBase* WindowRegistry::window(int index) const {
    return index >= 0 && index < kWindowCount ? byIndex_[index] : nullptr;
}

void WindowRegistry::createWindows(Renderer& renderer, const SharedObjects& shared,
                                   WindowManager*& manager, NoticePageOpener*& opener) {
    deleteWindows(manager, opener);
    manager = new WindowManager();
    buildWindows(renderer);
    opener = new NoticePageOpener();
    fillIndex();

    companionFrameC->setDragRect(3, 3, 76, 52, 1);
    helpCommandWindow->setDragRect(23, 16, 304, 197, 1);
    companionFrameA->setDragRect(0, 0, 83, 56, 1);
    companionFrameB->setDragRect(0, 0, 83, 56, 1);
    chatNameListWindow->setDragRect(25, 16, 129, 169, 1);
    areaMapWindow->setDragRect(2, 2, 202, 202, 1);
    hpMpOrbs->setDragRect(21, 21, 84, 84, 1);

    createTextFields(shared.mainWindow, renderer);

    for (WindowBase* w : byIndex_) manager->addWindow(w);
    manager->setFirstMovable(kFirstMovable);

    handOutSharedObjects(shared, *manager);
    linkAcrossFolders(*messageBoxWindow, *chooseOneOfSevenDialog);
    manager->openFixedWindows();
}

void WindowRegistry::buildWindows(Renderer& renderer) {
    auto skin = [&renderer](int slot) { return renderer.imageSlot(slot); };
    // Image sizes for centring; a missing image counts as 0 by 0.
    auto w = [&renderer](int slot) {
        const DisplaySurface* s = renderer.imageSlot(slot);
        return s != nullptr && !s->empty() ? s->width() : 0;
    };
    auto h = [&renderer](int slot) {
        const DisplaySurface* s = renderer.imageSlot(slot);
        return s != nullptr && !s->empty() ? s->height() : 0;
    };
    mainMenuBar = new MainMenuBar(skin(260), 0, 600, 0, 471, 300);
    compactMainBar = new CompactMainBar(skin(234), 0, 600, 0, 495, 300);
    topStatusBar = new TopStatusBar(skin(259), 0, -22, 0, 0, 300);
    hpMpOrbs = new HpMpOrbs(skin(258), 347, -106, 347, 0, 300);
    npcShopWindow = new NpcShopWindow(skin(257), -256, 43, 8, 43, 300);
    tradeWindow = new TradeWindow(skin(256), -256, 43, 8, 43, 300);
    tradeRequestDialog = new TradeRequestDialog(skin(255), 329, 600, 329, 350, 300);
    guideTopicPage = new GuideTopicPage(skin(253), -256, 43, 8, 43, 300);
    guideTopicMenu = new GuideTopicMenu(skin(252), -256, 43, 8, 43, 300);
    masteryWindow = new MasteryWindow(skin(251), -256, 43, 8, 43, 300);
    areaMapWindow = new AreaMapWindow(skin(250), 800, 23, 594, 23, 300);
    optionsWindow = new OptionsWindow(skin(248), 800, 43, 543, 43, 300);
    inventoryWindow = new InventoryWindow(skin(247), 800, 43, 543, 43, 300);
    productionWindow = new ProductionWindow(skin(246), -256, 43, 8, 43, 300);
    storageWindow = new StorageWindow(skin(245), -256, 43, 8, 43, 300);
    characterWindow = new CharacterWindow(skin(244), -256, 43, 8, 43, 300);
    guidePagesWindow = new GuidePagesWindow(skin(243), -256, 43, 8, 43, 300);
    npcDialogWindow = new NpcDialogWindow(skin(242), 800, 43, 543, 43, 300);
    amountEntryDialog = new AmountEntryDialog(skin(240));
    exitConfirmDialog = new ExitConfirmDialog(skin(255), 329, 600, 329, 350, 300);
    noticeBox = new NoticeBox(skin(255));
    combinationWindow = new CombinationWindow(skin(239), -256, 43, 8, 43, 300);
    chatNameListWindow = new ChatNameListWindow(skin(238), 0, -174, 0, 22, 0);
    craftResultDialog = new CraftResultDialog(skin(237), 285, 600, 285, 350, 300);
    guildLeaderWindow = new GuildLeaderWindow(skin(236), -256, 43, 8, 43, 300);
    requestQueueWindow = new RequestQueueWindow(skin(237), 285, 600, 285, 350, 300);
    guildMemberWindow = new GuildMemberWindow(skin(235), -256, 43, 8, 43, 300);
    reviveDialog = new ReviveDialog(skin(237), 285, 600, 285, 350, 300);
    requestDialogA = new RequestDialogA(skin(237), 285, 600, 285, 350, 0);
    requestDialogB = new RequestDialogB(skin(237), 285, 600, 285, 350, 0);
    companionFrameA = new CompanionFrameA(skin(232), -256, 30, 2, 30, 300);
    companionFrameB = new CompanionFrameB(skin(232), -256, 86, 2, 86, 300);
    companionEquipWindow = new CompanionEquipWindow(skin(231), 800, 43, 543, 43, 300);
    invitationPrompt = new InvitationPrompt(skin(237), 285, 600, 285, 350, 0);
    confirmPrompt = new ConfirmPrompt(skin(237), 285, 600, 285, 350, 0);
    messageBoxWindow = new MessageBoxWindow(skin(255));
    npcTravelWindow = new NpcTravelWindow(skin(229), -256, 43, 8, 43, 300);
    questWindow = new QuestWindow(skin(228), -256, 43, 8, 43, 300);
    destinationMapWindow = new DestinationMapWindow(skin(226), 400 - w(226) / 2, 600,
                                                    400 - w(226) / 2, 300 - h(226) / 2, 0);
    namedNoticeDialog = new NamedNoticeDialog(skin(225), 400 - w(225) / 2, 600, 400 - w(225) / 2,
                                              300 - h(225) / 2, 0);
    travelDialog =
        new TravelDialog(skin(224), 400 - w(224) / 2, 600, 400 - w(224) / 2, 300 - h(224) / 2, 0);
    personalShopWindow = new PersonalShopWindow(skin(223), -256, 43, 8, 43, 300);
    shopPurchaseWindow = new ShopPurchaseWindow(skin(221), -256, 43, 8, 43, 300);
    listBoardWindow =
        new ListBoardWindow(skin(218), 400 - w(218) / 2, -256, 400 - w(218) / 2, 100, 100);
    helpCommandWindow = new HelpCommandWindow(skin(217), -256, 43, 8, 43, 0);
    guideBookWindow = new GuideBookWindow(skin(216), -256, 43, 8, 43, 300);
    skillTreeWindow = new SkillTreeWindow(skin(215), -256, 43, 8, 43, 300);
    skillPointWindow = new SkillPointWindow(skin(213), -256, 43, 8, 43, 300);
    recipeBookWindow = new RecipeBookWindow(skin(211), -498, 43, 8, 43, 300);
    secondPasswordWindow = new SecondPasswordWindow(skin(210), -498, 43, 8, 43, 0);
    hostChoiceWindow =
        new HostChoiceWindow(skin(206), 400 - w(206) / 2, 310, 400 - w(206) / 2, 310, 0);
    serviceOfferWindow = new ServiceOfferWindow(skin(205), -256, 43, 8, 43, 300);
    twoChoiceDialog = new TwoChoiceDialog(skin(204), 64, 105, 64, 105, 0);
    companionFrameC = new CompanionFrameC(skin(203), -256, 94, 2, 94, 300);
    companionStatusWindow = new CompanionStatusWindow(skin(202), 800, 43, 556, 43, 300);
    companionTrainingWindow = new CompanionTrainingWindow(skin(201), -256, 43, 8, 43, 300);
    countdownTimerWindow = new CountdownTimerWindow(skin(198), 332, 110, 332, 110, 0);
    timedEventWindow = new TimedEventWindow(skin(197), 543, 43, 543, 43, 0);
    groupListWindow =
        new GroupListWindow(skin(196), 400 - w(196) / 2, -256, 400 - w(196) / 2, 100, 100);
    groupCreateDialog = new GroupCreateDialog(skin(111), 400 - w(111) / 2, -256, 400 - w(111) / 2,
                                              300 - h(111) / 2, 0);
    attributeChoiceDialog =
        new AttributeChoiceDialog(skin(191), 400 - w(191) / 2, 270, 400 - w(191) / 2, 270, 0);
    itemOptionChoiceDialog =
        new ItemOptionChoiceDialog(skin(192), 400 - w(192) / 2, 270, 400 - w(192) / 2, 270, 0);
    partyWindow = new PartyWindow(skin(190), 16, 32, 16, 32, 0);
    chooseOneOfSevenDialog =
        new ChooseOneOfSevenDialog(skin(194), 400 - w(192) / 2, 270, 400 - w(192) / 2, 270, 0);
    quizWindow = new QuizWindow(skin(195), 400 - w(192) / 2, 270, 400 - w(192) / 2, 270, 0);
    rankingWindow =
        new RankingWindow(skin(189), 400 - w(189) / 2, -256, 400 - w(189) / 2, 100, 100);
    partyRequestPrompt = new PartyRequestPrompt(skin(237), 285, 600, 285, 350, 0);
}

void WindowRegistry::fillIndex() {
    WindowBase* const windows[kWindowCount] = {
        mainMenuBar,
        compactMainBar,
        topStatusBar,
        hpMpOrbs,
        npcShopWindow,
        tradeWindow,
        tradeRequestDialog,
        guideTopicPage,
        guideTopicMenu,
        masteryWindow,
        areaMapWindow,
        optionsWindow,
        inventoryWindow,
        productionWindow,
        storageWindow,
        characterWindow,
        guidePagesWindow,
        npcDialogWindow,
        amountEntryDialog,
        exitConfirmDialog,
        noticeBox,
        combinationWindow,
        chatNameListWindow,
        craftResultDialog,
        guildLeaderWindow,
        requestQueueWindow,
        guildMemberWindow,
        reviveDialog,
        requestDialogA,
        requestDialogB,
        companionFrameA,
        companionFrameB,
        companionEquipWindow,
        invitationPrompt,
        confirmPrompt,
        messageBoxWindow,
        npcTravelWindow,
        questWindow,
        destinationMapWindow,
        namedNoticeDialog,
        travelDialog,
        personalShopWindow,
        shopPurchaseWindow,
        listBoardWindow,
        helpCommandWindow,
        guideBookWindow,
        skillTreeWindow,
        skillPointWindow,
        recipeBookWindow,
        secondPasswordWindow,
        hostChoiceWindow,
        serviceOfferWindow,
        twoChoiceDialog,
        companionFrameC,
        companionStatusWindow,
        companionTrainingWindow,
        countdownTimerWindow,
        timedEventWindow,
        groupListWindow,
        groupCreateDialog,
        attributeChoiceDialog,
        itemOptionChoiceDialog,
        partyWindow,
        chooseOneOfSevenDialog,
        quizWindow,
        rankingWindow,
        partyRequestPrompt,
    };
    for (int i = 0; i < kWindowCount; ++i) byIndex_[i] = windows[i];
}

void WindowRegistry::createTextFields(platform::WindowHandle mainWindow, Renderer& renderer) {
    // Every field: a child of the game's main window, the 12-pixel font, 6 by 12 pixel cells.
    platform::Font* const font = renderer.fontFor(kFieldFontHeight);
    groupCreateDialog->createGroupEdits(mainWindow, font, kCharWidth, kCharHeight, 30);
    companionStatusWindow->createRenameEdit(mainWindow, font, kCharWidth, kCharHeight, 12);
    secondPasswordWindow->createPasswordBox(mainWindow, font, kCharWidth, kCharHeight, 21);
    recipeBookWindow->createRecipeSearchBox(mainWindow, font, kCharWidth, kCharHeight, 40);
    personalShopWindow->createAdvertEdit(mainWindow, font, kCharWidth, kCharHeight, 40);
    messageBoxWindow->createNumberEdit(mainWindow, font, kCharWidth, kCharHeight, 9);
    guildLeaderWindow->createGuildEdits(mainWindow, font, kCharWidth, kCharHeight, 192);
    amountEntryDialog->createAmountEdit(mainWindow, font, kCharWidth, kCharHeight, 10);
    npcDialogWindow->createNameEdit(mainWindow, font, kCharWidth, kCharHeight, 12);
    characterWindow->createCompanionNameEdit(mainWindow, font, kCharWidth, kCharHeight, 12);
}

void WindowRegistry::handOutSharedObjects(const SharedObjects& shared, WindowManager& manager) {
    mainMenuBar->setWindowManager(&manager);
    compactMainBar->setWindowManager(&manager);
    topStatusBar->setWindowManager(&manager);
    hpMpOrbs->setWindowManager(&manager);
    npcShopWindow->setWindowManager(&manager);
    tradeWindow->setWindowManager(&manager);
    tradeRequestDialog->setWindowManager(&manager);
    guideTopicPage->setWindowManager(&manager);
    guideTopicMenu->setWindowManager(&manager);
    masteryWindow->setWindowManager(&manager);
    areaMapWindow->setWindowManager(&manager);
    optionsWindow->setWindowManager(&manager);
    inventoryWindow->setWindowManager(&manager);
    productionWindow->setWindowManager(&manager);
    storageWindow->setWindowManager(&manager);
    characterWindow->setWindowManager(&manager);
    guidePagesWindow->setWindowManager(&manager);
    npcDialogWindow->setWindowManager(&manager);
    exitConfirmDialog->setWindowManager(&manager);
    combinationWindow->setWindowManager(&manager);
    chatNameListWindow->setWindowManager(&manager);
    craftResultDialog->setWindowManager(&manager);
    guildLeaderWindow->setWindowManager(&manager);
    requestQueueWindow->setWindowManager(&manager);
    guildMemberWindow->setWindowManager(&manager);
    reviveDialog->setWindowManager(&manager);
    requestDialogA->setWindowManager(&manager);
    requestDialogB->setWindowManager(&manager);
    companionFrameA->setWindowManager(&manager);
    companionFrameB->setWindowManager(&manager);
    companionEquipWindow->setWindowManager(&manager);
    invitationPrompt->setWindowManager(&manager);
    confirmPrompt->setWindowManager(&manager);
    npcTravelWindow->setWindowManager(&manager);
    questWindow->setWindowManager(&manager);
    destinationMapWindow->setWindowManager(&manager);
    namedNoticeDialog->setWindowManager(&manager);
    travelDialog->setWindowManager(&manager);
    personalShopWindow->setWindowManager(&manager);
    shopPurchaseWindow->setWindowManager(&manager);
    listBoardWindow->setWindowManager(&manager);
    helpCommandWindow->setWindowManager(&manager);
    guideBookWindow->setWindowManager(&manager);
    skillTreeWindow->setWindowManager(&manager);
    skillPointWindow->setWindowManager(&manager);
    recipeBookWindow->setWindowManager(&manager);
    secondPasswordWindow->setWindowManager(&manager);
    hostChoiceWindow->setWindowManager(&manager);
    serviceOfferWindow->setWindowManager(&manager);
    twoChoiceDialog->setWindowManager(&manager);
    companionFrameC->setWindowManager(&manager);
    companionStatusWindow->setWindowManager(&manager);
    companionTrainingWindow->setWindowManager(&manager);
    countdownTimerWindow->setWindowManager(&manager);
    timedEventWindow->setWindowManager(&manager);
    groupListWindow->setWindowManager(&manager);
    groupCreateDialog->setWindowManager(&manager);
    attributeChoiceDialog->setWindowManager(&manager);
    itemOptionChoiceDialog->setWindowManager(&manager);
    partyWindow->setWindowManager(&manager);
    chooseOneOfSevenDialog->setWindowManager(&manager);
    quizWindow->setWindowManager(&manager);
    rankingWindow->setWindowManager(&manager);
    partyRequestPrompt->setWindowManager(&manager);
    messageBoxWindow->setManager(&manager);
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
    if (shared.chatInput != nullptr) shared.chatInput->setWindowManager(&manager);

    companionFrameA->setEffectIconBar(shared.effectIconBar);
    companionFrameC->setEffectIconBar(shared.effectIconBar);
}

void WindowRegistry::openWindow(WindowManager* manager, std::uint32_t id, bool clearFront,
                                bool front) {
    if (manager == nullptr) return;
    WindowBase* window = manager->findWindow(id);
    if (window == nullptr) return;
    if (clearFront) manager->clearFrontRequests();
    window->setShown(WindowBase::kOpen, 0);
    if (front) window->setFrontRequest(1);
}

void WindowRegistry::reattachWindowSurfaces(Renderer& renderer) {
    for (int i = 0; i < kWindowCount; ++i) {
        if (byIndex_[i] != nullptr)
            byIndex_[i]->setBackground(renderer.imageSlot(kCreationSlots[i]), 0, 0, 0);
    }
}

void WindowRegistry::deleteWindows(WindowManager*& manager, NoticePageOpener*& opener) {
    for (WindowBase*& w : byIndex_) {
        delete w;
        w = nullptr;
    }
    mainMenuBar = nullptr;
    compactMainBar = nullptr;
    topStatusBar = nullptr;
    hpMpOrbs = nullptr;
    npcShopWindow = nullptr;
    tradeWindow = nullptr;
    tradeRequestDialog = nullptr;
    guideTopicPage = nullptr;
    guideTopicMenu = nullptr;
    masteryWindow = nullptr;
    areaMapWindow = nullptr;
    optionsWindow = nullptr;
    inventoryWindow = nullptr;
    productionWindow = nullptr;
    storageWindow = nullptr;
    characterWindow = nullptr;
    guidePagesWindow = nullptr;
    npcDialogWindow = nullptr;
    amountEntryDialog = nullptr;
    exitConfirmDialog = nullptr;
    noticeBox = nullptr;
    combinationWindow = nullptr;
    chatNameListWindow = nullptr;
    craftResultDialog = nullptr;
    guildLeaderWindow = nullptr;
    requestQueueWindow = nullptr;
    guildMemberWindow = nullptr;
    reviveDialog = nullptr;
    requestDialogA = nullptr;
    requestDialogB = nullptr;
    companionFrameA = nullptr;
    companionFrameB = nullptr;
    companionEquipWindow = nullptr;
    invitationPrompt = nullptr;
    confirmPrompt = nullptr;
    messageBoxWindow = nullptr;
    npcTravelWindow = nullptr;
    questWindow = nullptr;
    destinationMapWindow = nullptr;
    namedNoticeDialog = nullptr;
    travelDialog = nullptr;
    personalShopWindow = nullptr;
    shopPurchaseWindow = nullptr;
    listBoardWindow = nullptr;
    helpCommandWindow = nullptr;
    guideBookWindow = nullptr;
    skillTreeWindow = nullptr;
    skillPointWindow = nullptr;
    recipeBookWindow = nullptr;
    secondPasswordWindow = nullptr;
    hostChoiceWindow = nullptr;
    serviceOfferWindow = nullptr;
    twoChoiceDialog = nullptr;
    companionFrameC = nullptr;
    companionStatusWindow = nullptr;
    companionTrainingWindow = nullptr;
    countdownTimerWindow = nullptr;
    timedEventWindow = nullptr;
    groupListWindow = nullptr;
    groupCreateDialog = nullptr;
    attributeChoiceDialog = nullptr;
    itemOptionChoiceDialog = nullptr;
    partyWindow = nullptr;
    chooseOneOfSevenDialog = nullptr;
    quizWindow = nullptr;
    rankingWindow = nullptr;
    partyRequestPrompt = nullptr;
    delete manager;
    manager = nullptr;
    delete opener;
    opener = nullptr;
}

}  // namespace tolvaren
