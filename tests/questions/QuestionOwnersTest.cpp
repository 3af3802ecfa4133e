// Every window that asks the player something through a shared dialog (the message box, the
// amount dialog, an item choice dialog), each asked the way the player meets it on the reference
// host. Left open, the window takes the answer; closed first (by the host's command or by the
// player), it takes the question with it: the dialog is gone from the next frame on and the
// same answer does nothing. Questions no window asked stay through the same closes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "crafting/ProductionWindow.h"
#include "crafting/RepairPage.h"
#include "community/PartyWindow.h"
#include "community/ServiceOfferWindow.h"
#include "hud/CompanionEquipWindow.h"
#include "hud/CompanionTrainingWindow.h"
#include "hud/BarButtons.h"
#include "hud/MainMenuBar.h"
#include "hud/SkillPointWindow.h"
#include "hud/SkillTreeWindow.h"
#include "items/AttributeChoiceDialog.h"
#include "items/ChooseOneOfSevenDialog.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemDrag.h"
#include "items/ItemOptionChoiceDialog.h"
#include "items/ItemRecord.h"
#include "items/ItemTable.h"
#include "items/PersonalShopWindow.h"
#include "items/ShopPurchaseWindow.h"
#include "items/StorageWindow.h"
#include "items/TradeWindow.h"
#include "items/TwoChoiceDialog.h"
#include "npc/NpcDialogWindow.h"
#include "npc/NpcShopWindow.h"
#include "npc/QuestWindow.h"
#include "npc/RequiredItemsPage.h"
#include "support/ModuleFixture.h"
#include "tolvaren/TradeRecord.h"
#include "bridge/WindowIds.h"

namespace tolvaren::test {
namespace {

// The item numbers decide which dialog comes up: in the same stall the sword leads to a
// confirmation and a stack of potions to the amount dialog.
constexpr int kSword = 2;         // does not stack; an NPC buys it
constexpr int kPotion = 386;      // stacks; an NPC sells and buys it
constexpr int kMaskA = 1338;
constexpr int kMaskB = 1346;
constexpr int kReturnCharm = 262;
constexpr int kTwoFormMask = 2815;
constexpr int kAttributeItem = 3393;
constexpr int kQuestScroll = 3532;
constexpr int kFirstCharm = 3117;
constexpr std::uint32_t kSmithCode = 0xfffc0003u;  // shop number 1
// Must stay the shop number carried by kSmithCode, because answerGoods() registers the host's
// answers under it.
constexpr std::int32_t kSmithShop = 1;

using Companion = host::HostRecords::Companion;

// Holds the questions, closes and effects as methods without parameters, so that a table row can
// name them by member pointer; they are public because the table stands outside the class. The
// test asks, perhaps closes, answers and then looks at the effect. The ASSERTs in the methods end
// just the method they stand in, so the test has to look for a fatal failure itself after asking.
class QuestionOwners : public ModuleFixture {
public:
    // Names the dialog a question appears in. It selects the window in questionWindow() and the
    // clicks in answer(), so a row with the wrong value would have its dialog cast to the wrong
    // type.
    enum class Asks { Box, Amount, TwoChoice, AttributeChoice, SevenChoice, OptionChoice };

    // --- The questions, each asked as the player meets it ---

    void sellQuestion() {
        put(15, kSword);
        openShop();
        click(shop()->sellTab());
        click(shop()->cellButton(0));
    }
    void buyAmount() {
        // The answers about the goods are registered before the shop opens, so that they are there
        // when it asks for them.
        answerGoods(kPotion);
        openShop();
        click(shop()->cellButton(0));
    }
    void storageDeposit() {
        put(15, kPotion, 40);
        openWindow(storage());
        storage()->setStoragePage(StorageWindow::kPageDepositItems);
        frames(2);
        click(storage()->cellButton(0));
    }
    void stallConfirmation() {
        stallGoods(kSword, 1);
        openStallPurchase();
        click(purchase()->cellButton(0));
    }
    void stallAmount() {
        // With five potions on offer the amount is asked first. Answering that does not buy yet
        // but brings up the confirmation, which is why this row's effect is confirmationAsked().
        stallGoods(kPotion, 5);
        openStallPurchase();
        click(purchase()->cellButton(0));
    }
    void stallPrice() {
        records.setPersonalShopItem(0, kSword, 0, 1);
        openOwnStall();
        click(ownStall()->priceButton(0));
    }
    void stallCloseQuestion() {
        openOwnStall();
        click(ownStall()->closeButton());
    }
    void tradeMoney() {
        mi.updateTrade(TradeWindow::kTradeStart);
        frames(25);
        // Brings the trade window to the front and gives the request a frame to take effect before
        // the click.
        tradeWindow()->setFrontRequest(1);
        frames(1);
        click(tradeWindow()->moneyButton());
    }
    void maskQuestion() {
        // Player slot 15 is the first cell of the bag, so slot 16 is bagCell(1) and slot 17 is
        // bagCell(2).
        put(15, kMaskA);
        openWindow(inventory());
        rightClick(bagCell(0));
    }
    void maskInUseQuestion() {
        put(15, kMaskA);
        put(16, kMaskB);
        put(17, kReturnCharm);
        // The lock goes on the first mask, but the right click below lands on the charm in slot
        // 17: using the charm while a mask is locked is what raises the question.
        slot(15)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
        openWindow(inventory());
        rightClick(bagCell(2));
    }
    void twoFormMask() {
        put(15, kTwoFormMask);
        openWindow(inventory());
        rightClick(bagCell(0));
    }
    void attributeItem() {
        const std::uint8_t kinds[4] = {2, 3, 4, 5};
        for (int g = 0; g < 4; ++g) extended().setMasteryGroupKind(g, kinds[g]);
        put(15, kAttributeItem);
        openWindow(inventory());
        rightClick(bagCell(0));
    }
    void questScroll() {
        recorder.answerRequest(23, 47, 1);  // the first quest is open to the scroll
        put(15, kQuestScroll);
        openWindow(inventory());
        rightClick(bagCell(0));
    }
    void dragIntoStall() {
        put(15, kPotion, 30);
        // The stall opens before the inventory, so both are up for the drag. The question belongs
        // to the stall in either direction of dragging: closing the shops takes it away, even
        // though this drag starts in the bag.
        openOwnStall();
        openWindow(inventory());
        drag(bagCell(0), centreOf(ownStall()->cellButton(0)));
    }
    void dragOutOfStall() {
        records.setPersonalShopItem(0, kPotion, 0, 30);
        openOwnStall();
        openWindow(inventory());
        drag(centreOf(ownStall()->cellButton(0)), bagCell(4));
    }
    void discardQuestion() {
        put(15, kPotion, 30);
        openWindow(inventory());
        // The drop point lies inside the inventory window, measured from its corner. The drop
        // first asks for an amount; 4 of the 30 potions are given here, and the question under
        // test is the box that follows.
        drag(bagCell(0), Point{inventory()->x() + 221, inventory()->y() + 371});
        answerAmount("4");
    }
    void barMaskInUse() {
        // Slot 0 is the first quick slot, so the charm is used from the bar while the locked mask
        // lies in the bag. The bar is then the window that asked, and switching bars takes the
        // question away.
        put(0, kReturnCharm);
        put(15, kMaskA);
        put(16, kMaskB);
        slot(15)->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
        rightClick(centreOf(barButtons().quickSlotButtons[0]));
    }
    void companionMaskQuestion() { companionMask(kMaskA, true); }
    void companionTwoFormMask() { companionMask(kTwoFormMask, false); }
    // Uses a mask from the companion's own bag: a locked kMaskA leads to the message box, an
    // unlocked kTwoFormMask to the dialog with two choices.
    void companionMask(int id, bool locked) {
        bringOut(Companion::kCompanionA);
        click(Point{2 + 54 + 12, 30 + 3 + 12});  // frame A's equipment button
        frames(25);
        ASSERT_EQ(companionEquip()->visible(), 1);
        // The item is written to the host's record and then loaded into the model. The lock is set
        // on the model's slot, so it has to come after the loading.
        companion(Companion::kCompanionA).setItemAt(15, id, 0, 1);
        mi.loadCompanionAItems(0);
        if (locked) {
            mi.inventory()
                ->slot(InventoryModel::SlotArray::CompanionA, 15)
                ->changeSlotFlags(ItemSlot::kSetFlags, ItemSlot::kLocked);
        }
        rightClick(Point{companionEquip()->bagCellX(0) + 16, companionEquip()->bagCellY() + 16});
    }
    void companionTraining() {
        bringOut(Companion::kCompanionC);
        // Must follow bringOut(), which sets the level to 70.
        companion(Companion::kCompanionC).setLevel(19);
        records.setCompanionCPointsSpent(3);
        frames(25);
        click(Point{2 + 29 + 10, 94 + 57 + 10});  // frame C's training button
        frames(25);
        WindowBase* training = window(windowid::kCompanionTrainingWindow);
        ASSERT_EQ(training->visible(), 1);
        click(Point{training->x() + 124 + 19, training->y() + 385 + 10});
    }
    void collectorChoice() {
        // Pairs of item number and amount, laid into slots 15 to 21 before the service opens; the
        // last item is held twice.
        const int held[7][2] = {{674, 1}, {169, 1}, {137, 1}, {382, 1}, {368, 1}, {254, 1}, {989, 2}};
        for (int i = 0; i < 7; ++i) put(15 + i, held[i][0], held[i][1]);
        put(40, RequiredItemsPage::kChoiceItem);
        mi.openNpcService(23, 4321);
        settle();
        const WindowBase* npc = window(windowid::kNpcDialogWindow);
        click(Point{npc->x() + 82 + 34, npc->y() + 164 + 11});
    }
    void repairAll() {
        // A worn sword that can be repaired, at half its durability.
        std::uint8_t* record = ItemTable::instance().data();
        // The maximum is in hundredths, so 10,000 means 100, and the sword put on below with 50 is
        // half worn. These values go into the shared item table itself, which TearDown() restores.
        const std::int32_t maxHundredths = 10000;
        const std::int32_t price = 20;
        std::memcpy(record + ItemRecord::MaxDurability, &maxHundredths, 4);
        std::memcpy(record + ItemRecord::RepairPrice, &price, 4);
        player().setItemAt(5, 1, 50, 1);
        refresh();
        ASSERT_TRUE(ProductionWindow::openProduction(*manager, ProductionWindow::kModeBase + 0x0c, 0));
        frames(25);
        // In this mode the window's prev button is the one that raises the repair question.
        click(mi.windows().productionWindow->prevButton());
    }
    void serviceOffer() {
        records.setMasteryLevel(0, 0);
        // Replaces the 100,000 that beforeInit() gave the player.
        player().setMoney(300000);
        ServiceOfferWindow* offer = mi.windows().serviceOfferWindow;
        offer->openOffer(0);
        frames(25);
        click(offer->buyButton());
    }
    void skillPointLearn() {
        player().setClassCode(105);
        player().setLevel(40);
        player().setMoney(400000);
        extended().setSkillPoints(10);
        extended().setCommonSkillLevel(1, 2);
        extended().setCommonSkillLevel(2, 1);
        SkillPointWindow* points = mi.windows().skillPointWindow;
        openWindow(points);
        // The front request is renewed before each click so that the click reaches this window.
        // The clicks build on one another: the page, then the row on it, then the learn button for
        // the chosen row.
        points->setFrontRequest(1);
        click(points->pageButton(1));
        points->setFrontRequest(1);
        click(points->rowButton(2));
        points->setFrontRequest(1);
        click(points->learnButton());
    }
    void skillTreeLearn() {
        player().setLevel(30);
        extended().setSkillPoints(3);
        SkillTreeWindow* tree = mi.windows().skillTreeWindow;
        openWindow(tree);
        click(tree->learnButton());
    }
    void questGiveUp() {
        // Quest 1 of the game folder's script may be given up.
        extended().setActiveQuest(0, 1);
        extended().setU32(12 + 4, 1);
        mi.refreshQuestWindow(0, 0, 0);
        QuestWindow* quests = mi.windows().questWindow;
        openWindow(quests);
        click(quests->giveUpButton(0));
    }
    // A member's action in the party window; the host answers with the charm question.
    void partyCharmQuestion() {
        mi.bindGroupRecords(records.party().data());
        put(15, kFirstCharm);
        // Row 0 carries the name beforeInit() gives the player, so the click goes to the other
        // member, in row 4.
        records.setPartyMember(0, 1, "Player", 11, 0, 0);
        records.setPartyMember(4, 1, "Mate", 104, 0, 0);
        mi.postSystemNotice(9907, 0, 0);  // the host opens the party window
        frames(25);
        ASSERT_EQ(party()->visible(), 1);
        click(*party()->actionButton(4));
        // Nothing answers the click by itself in a test, so the host's reply is posted by hand.
        // The question still counts as the party window's and goes when that is closed.
        mi.postSystemNotice(9904, 0, 0);
    }
    void hostYesNo() { mi.showMessage603(); }
    // The host's notice asks which option of the item in bag cell 20 (one, of group 3) to keep.
    void hostOptionChoice() {
        recorder.answerRequest(5999, 3, 40);
        recorder.answerRequest(5999, 8, kPotion);
        // The option value is 14: group 3 shifted left past the two low bits, which hold 2.
        put(20, kSword, 1, static_cast<std::uint16_t>(3 << 2 | 2));
        // The inventory did not ask this question. It is opened so that the Tab key in the close
        // step closes a window, and the dialog is seen to stay.
        openWindow(inventory());
        mi.postSystemNotice(150, 77, 20);
    }
    void deathQuestion() { mi.postSystemNotice(9905, 0, 0); }

    // --- The closes ---

    void hostClosesNpcWindows() { mi.closeNpcWindows(0); }
    void hostClosesShops() { mi.closeShops(); }
    void hostEndsTrade() { mi.updateTrade(TradeWindow::kTradeEnd); }
    void playerClosesInventory() { tapKey(platform::kVkTab); }
    void playerSwitchesBars() { ctrl('U'); }
    // The host's record of where the companion stands: its frame measures the distance in
    // one frame, the equipment window closes on it in the next.
    void companionWalksAway() {
        companion(Companion::kCompanionA).setWorldX(1800);
        frames(2);
    }
    void companionGoesIn() { companion(Companion::kCompanionC).setActive(0); }
    void playerClosesSkillTree() { ctrl('K'); }
    void playerClosesQuests() { ctrl('Q'); }
    void playerClosesParty() { ctrl('P'); }

    // --- What the answer did ---

    bool called(const char* name) const { return !callsOf(std::string_view(name)).empty(); }
    bool sold() { return called("hostSellItem"); }
    bool bought() { return called("hostBuyItem"); }
    bool stored() { return called("hostStorageItemRequest"); }
    bool purchased() { return called("hostConfirmShopPurchase"); }
    // Kind 9 is the box that wants a number typed in, which answer() takes from the box's own
    // value 3.
    bool confirmationAsked() { return box->visible() != 0 && box->kind() == 9; }
    bool priced() { return called("hostSetShopPrice"); }
    bool stallClosed() { return called("hostClosePersonalShop"); }
    // Read from the game state, not from the recorded calls; the answer types 3, so an accepted
    // one leaves an amount above 0.
    bool moneyOffered() { return TradeRecord(records.gameState().data() + 2683).ownMoney() > 0; }
    bool itemUsed() { return called("hostItemAction"); }
    bool questChosen() { return !requests(17).empty(); }
    bool addedToStall() { return called("hostAddShopItem"); }
    bool takenFromStall() { return called("hostTakeShopItem"); }
    bool thrownAway() { return called("hostInventoryItemActionB"); }
    bool hostAnswered() { return called("hostMessageBoxYesNo"); }
    bool companionUsed() { return called("hostItemAction"); }
    bool trained() { return called("hostTrainCompanionC"); }
    bool optionChosen() { return called("hostChooseOption"); }
    bool repaired() { return called("hostRepairAll"); }
    bool serviceBought() { return called("hostBuyService"); }
    bool learnt() { return called("hostLearnSkill"); }
    bool givenUp() { return called("hostQuestStepQuery"); }
    bool deathAnswered() { return !requests(11).empty(); }
    bool charmSent() {
        // hostRequest serves many purposes, so the request number and the charm are both compared;
        // the size check comes first because some calls carry fewer arguments.
        for (const host::RecordedCall& c : recorder.callsOf("hostRequest")) {
            if (c.args.size() > 3 && c.args[0].value == 9 && c.args[3].value == kFirstCharm) return true;
        }
        return false;
    }
    bool optionKept() {
        for (const host::RecordedCall& c : recorder.callsOf("hostRequest")) {
            // The request number is the one the dialog also uses to look up its options, so the
            // second argument, 300, tells the choice from those lookups.
            if (c.args.size() > 1 && c.args[0].value == 5999 && c.args[1].value == 300) return true;
        }
        return false;
    }

    // --- Helpers ---

    int framesAfterClick() const override { return 2; }
    // Starting values for the questions. Those that need another class, level or amount of money
    // overwrite them, as skillPointLearn() does with class 105, level 40 and 400,000.
    void beforeInit() override {
        records.setSelectedCharacter(0);
        player().setClassCode(101);
        player().setLevel(70);
        player().setName("Player");
        player().setMoney(100000);
    }
    void SetUp() override {
        // An ASSERT that fails in the base set-up would only leave that function; this wrapper
        // stops here as well, before records are bound to a module that did not start.
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        bindCompanionRecords();
        mi.setShopItem(records.shopGoods().data(), records.listBoard().data(),
                       reinterpret_cast<std::uint32_t*>(records.shopTime().data()));
        inFront();
        refresh();
        settle();  // the bars slide in
        // Comes last, so that calls made while starting and settling are not taken for the effect
        // of an answer.
        recorder.clear();
    }
    void TearDown() override {
        // The item table, the drag partners and the foreground window outlive the fixture, so they
        // are put back here; otherwise the sword changed by repairAll() would reach later tests.
        ItemTable::instance().restore();
        ItemDrag::partners() = ItemDrag::Partners{};
        soft::setForegroundWindow(nullptr);
        ModuleFixture::TearDown();
    }

    NpcShopWindow* shop() const { return mi.windows().npcShopWindow; }
    StorageWindow* storage() const { return mi.windows().storageWindow; }
    ShopPurchaseWindow* purchase() const { return mi.windows().shopPurchaseWindow; }
    PersonalShopWindow* ownStall() const { return mi.windows().personalShopWindow; }
    TradeWindow* tradeWindow() const { return mi.windows().tradeWindow; }
    InventoryWindow* inventory() const { return mi.windows().inventoryWindow; }
    MainMenuBar* mainBar() const { return mi.windows().mainMenuBar; }
    PartyWindow* party() const { return mi.windows().partyWindow; }
    CompanionEquipWindow* companionEquip() const { return mi.windows().companionEquipWindow; }
    host::CharacterFields companion(Companion which) { return records.companion(which, 0); }
    // A companion that is out, at half its life.
    void bringOut(Companion which) {
        companion(which).setActive(1);
        companion(which).setHp(50);
        companion(which).setMaxHp(100);
        companion(which).setLevel(70);
        frames(25);
    }
    ItemSlot* slot(int i) const {
        return inventory()->inventoryModel()->slot(InventoryModel::SlotArray::Player, i);
    }
    Point bagCell(int k) const { return {inventory()->bagCellX(k) + 16, inventory()->bagCellY(k) + 16}; }

    // Returns the dialog whether it is showing or not. The dialogs are shared, so the test checks
    // visible() to learn that the question was asked.
    WindowBase* questionWindow(Asks asks) const {
        switch (asks) {
            case Asks::Box: return box;
            case Asks::Amount: return dialog;
            case Asks::TwoChoice: return window(windowid::kTwoChoiceDialog);
            case Asks::AttributeChoice: return window(windowid::kAttributeChoiceDialog);
            case Asks::SevenChoice: return window(windowid::kChooseOneOfSevenDialog);
            case Asks::OptionChoice: return window(windowid::kItemOptionChoiceDialog);
        }
        return nullptr;
    }

    // The window opened as its openers open it, in front, its slide over.
    void openWindow(WindowBase* w) {
        ASSERT_NE(w, nullptr);
        // Drops the requests of other windows first, so that the one made below decides which
        // window is in front.
        manager->clearFrontRequests();
        w->setShown(WindowBase::kOpen, 0);
        w->setFrontRequest(1);
        frames(25);
        ASSERT_EQ(w->visible(), 1);
    }
    void answerGoods(int id) {
        // Three lookups of the same request are answered for this shop, told apart by their second
        // parameter; the item number goes out for parameter 2 at index 0.
        recorder.answerRequest(4989, {kSmithShop, 1}, 1);
        recorder.answerRequest(4989, {kSmithShop, 2, 0}, id);
        recorder.answerRequest(4989, {kSmithShop, 3}, 100);
    }
    void openShop() {
        openWindow(shop());
        // The code is set once the window is open, and the two frames let it take effect before a
        // question clicks on a cell.
        shop()->setShopCode(kSmithCode);
        frames(2);
    }
    void stallGoods(int id, std::int32_t amount) {
        records.setShopGoodsItem(0, static_cast<std::uint16_t>(id), 0, amount);
        records.setShopGoodsPrice(0, 100);
        records.setShopGoodsPremiumPrice(0, 0);
    }
    void openStallPurchase() {
        // A first argument of 1 opens another player's stall to buy from; openOwnStall() passes 0
        // for the player's own.
        mi.openShop(1, 0);
        frames(25);
        ASSERT_EQ(purchase()->visible(), 1);
    }
    void openOwnStall() {
        records.setPersonalShopKind(0);
        // The kind and mode are in the record before the window opens, so that it comes up ready
        // for setting goods and prices.
        records.setPersonalShopMode(PersonalShopWindow::kModeSetUp);
        mi.openShop(0, 0);
        frames(25);
        ASSERT_EQ(ownStall()->visible(), 1);
    }
    // The key is down for exactly one frame. No frame runs after the release, so the next one the
    // caller runs is the first to see the key up.
    void tapKey(int virtualKey) {
        soft::setKeyDown(virtualKey, true);
        frames(1);
        soft::setKeyDown(virtualKey, false);
    }

    // The question answered as the player would: its first answer, with an amount where one
    // is asked.
    void answer(Asks asks) {
        WindowBase* q = questionWindow(asks);
        switch (asks) {
            case Asks::Box:
                if (box->kind() == 9) typeChars(std::to_string(box->value(3)).c_str());
                click(box->firstButton());
                break;
            case Asks::Amount:
                // 3 is within each amount on offer: 5, 30 or 40 potions, or the player's 100,000
                // in the trade.
                typeChars("3");
                click(dialog->okButton());
                break;
            case Asks::TwoChoice: {
                auto* two = static_cast<TwoChoiceDialog*>(q);
                click(two->firstButton());
                click(two->okButton());
                break;
            }
            case Asks::AttributeChoice:
            case Asks::SevenChoice:
            case Asks::OptionChoice:
                chooseAndConfirm(asks);
                break;
        }
        frames(3);
    }
    void chooseAndConfirm(Asks asks);
};

using Ask = void (QuestionOwners::*)();
using Effect = bool (QuestionOwners::*)();

// One question with its dialog, the close that should end it and the sign that its answer arrived.
struct Row {
    const char* name;
    Ask ask;
    QuestionOwners::Asks asks;
    Ask close;
    Effect answered;
    // A question no window asked: it stays through the close.
    bool stays;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Row. Without it a
// failure would print the row as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

using Q = QuestionOwners;
using A = QuestionOwners::Asks;

// Each row runs twice, with the window left open and with it closed first. Where `stays` is false,
// the close must be one that shuts the window that asked. Names become part of test names, so they
// have to be unique and use just letters, digits and underscores.
const Row kRows[] = {
    {"smith_sell_question", &Q::sellQuestion, A::Box, &Q::hostClosesNpcWindows, &Q::sold, false},
    {"smith_buy_amount", &Q::buyAmount, A::Amount, &Q::hostClosesNpcWindows, &Q::bought, false},
    {"vault_deposit_amount", &Q::storageDeposit, A::Amount, &Q::hostClosesNpcWindows, &Q::stored, false},
    {"stall_confirmation", &Q::stallConfirmation, A::Box, &Q::hostClosesShops, &Q::purchased, false},
    {"stall_amount", &Q::stallAmount, A::Amount, &Q::hostClosesShops, &Q::confirmationAsked, false},
    {"own_stall_price", &Q::stallPrice, A::Amount, &Q::hostClosesShops, &Q::priced, false},
    {"own_stall_close_question", &Q::stallCloseQuestion, A::Box, &Q::hostClosesShops, &Q::stallClosed, false},
    {"trade_money", &Q::tradeMoney, A::Amount, &Q::hostEndsTrade, &Q::moneyOffered, false},
    {"inventory_mask_question", &Q::maskQuestion, A::Box, &Q::playerClosesInventory, &Q::itemUsed, false},
    {"inventory_mask_in_use", &Q::maskInUseQuestion, A::Box, &Q::playerClosesInventory, &Q::itemUsed, false},
    {"inventory_two_form_mask", &Q::twoFormMask, A::TwoChoice, &Q::playerClosesInventory, &Q::itemUsed, false},
    {"inventory_attribute_item", &Q::attributeItem, A::AttributeChoice, &Q::playerClosesInventory, &Q::itemUsed, false},
    {"inventory_quest_scroll", &Q::questScroll, A::SevenChoice, &Q::playerClosesInventory, &Q::questChosen, false},
    {"drag_into_own_stall", &Q::dragIntoStall, A::Amount, &Q::hostClosesShops, &Q::addedToStall, false},
    {"drag_out_of_own_stall", &Q::dragOutOfStall, A::Amount, &Q::hostClosesShops, &Q::takenFromStall, false},
    {"discard_question", &Q::discardQuestion, A::Box, &Q::playerClosesInventory, &Q::thrownAway, false},
    {"bar_mask_in_use", &Q::barMaskInUse, A::Box, &Q::playerSwitchesBars, &Q::itemUsed, false},
    {"companion_mask_question", &Q::companionMaskQuestion, A::Box, &Q::companionWalksAway, &Q::companionUsed, false},
    {"companion_two_form_mask", &Q::companionTwoFormMask, A::TwoChoice, &Q::companionWalksAway, &Q::companionUsed, false},
    {"companion_training", &Q::companionTraining, A::Box, &Q::companionGoesIn, &Q::trained, false},
    {"collector_choice", &Q::collectorChoice, A::Box, &Q::hostClosesNpcWindows, &Q::optionChosen, false},
    {"repair_all", &Q::repairAll, A::Box, &Q::hostClosesNpcWindows, &Q::repaired, false},
    {"service_offer", &Q::serviceOffer, A::Box, &Q::hostClosesNpcWindows, &Q::serviceBought, false},
    {"skill_point_learn", &Q::skillPointLearn, A::Box, &Q::hostClosesNpcWindows, &Q::learnt, false},
    {"skill_tree_learn", &Q::skillTreeLearn, A::Box, &Q::playerClosesSkillTree, &Q::learnt, false},
    {"quest_give_up", &Q::questGiveUp, A::Box, &Q::playerClosesQuests, &Q::givenUp, false},
    {"party_charm_question", &Q::partyCharmQuestion, A::Box, &Q::playerClosesParty, &Q::charmSent, false},
    {"host_yes_no", &Q::hostYesNo, A::Box, &Q::hostClosesNpcWindows, &Q::hostAnswered, true},
    {"death_question", &Q::deathQuestion, A::Box, &Q::hostClosesNpcWindows, &Q::deathAnswered, true},
    {"host_option_choice", &Q::hostOptionChoice, A::OptionChoice, &Q::playerClosesInventory, &Q::optionKept, true},
};

class QuestionOwnersTable : public QuestionOwners,
                            public ::testing::WithParamInterface<std::tuple<Row, bool>> {};

TEST_P(QuestionOwnersTable, AQuestionLivesAsLongAsTheWindowThatAskedIt) {
    const Row& row = std::get<0>(GetParam());
    const bool ownerCloses = std::get<1>(GetParam());
    (this->*row.ask)();
    // An ASSERT that failed while asking has ended only the ask method, so the test stops here
    // instead of judging a question that was never properly set up.
    ASSERT_FALSE(HasFatalFailure());
    frames(2);
    WindowBase* question = questionWindow(row.asks);
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->visible(), 1) << "the question is asked";
    // The dialog keeps track of the window that asked; a question from the host has none, and that
    // is why nothing takes it away.
    EXPECT_EQ(question->askedBy().bound(), !row.stays);
    // From here on, only calls caused by the close and the answer are on record.
    recorder.clear();

    if (ownerCloses) {
        (this->*row.close)();
        // One frame is enough for the dialog to be closed and invisible, with no slide out to wait
        // for.
        frames(1);
        const bool gone = !row.stays;
        EXPECT_EQ(question->openState(), gone ? WindowBase::kClosed : WindowBase::kOpen);
        EXPECT_EQ(question->visible(), gone ? 0 : 1);
        // A question that stays gets time for the other windows to finish sliding before it is
        // answered.
        if (!gone) frames(25);
    }
    answer(row.asks);
    frames(30);
    // The answer must count unless the owner was closed and the question was its own. For
    // smith_sell_question that means a sale with the shop open and none once it is closed; for
    // host_yes_no the answer arrives both times.
    EXPECT_EQ((this->*row.answered)(), row.stays || !ownerCloses);
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, QuestionOwnersTable,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as smith_sell_question_owner_open and
                             // smith_sell_question_owner_closed, so one case can be picked with a
                             // test filter.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_owner_closed" : "_owner_open");
                         });

// These three dialogs need a choice before their OK button. Row 0 is the quest that questScroll()
// opened, and option 0 is the single one that hostOptionChoice() offers.
void QuestionOwners::chooseAndConfirm(Asks asks) {
    if (asks == Asks::AttributeChoice) {
        auto* d = static_cast<AttributeChoiceDialog*>(questionWindow(asks));
        click(d->attributeButton(2));
        click(d->okButton());
    } else if (asks == Asks::SevenChoice) {
        auto* d = static_cast<ChooseOneOfSevenDialog*>(questionWindow(asks));
        click(d->rowButton(0));
        click(d->okButton());
    } else if (asks == Asks::OptionChoice) {
        auto* d = static_cast<ItemOptionChoiceDialog*>(questionWindow(asks));
        click(d->optionButton(0));
        click(d->okButton());
    }
}

}  // namespace
}  // namespace tolvaren::test
