// The NPC shop through the module on the reference host: the goods the host lists, clicks on
// the cells, the amount typed into the dialog and the answers to the questions go in; the
// recorded purchases, sales and exchanges, notices and draw entries come out.
#include <string>
#include <vector>

#include "npc/NpcShopWindow.h"
#include "npc/QuestWindow.h"
#include "tests/shoptrade/ShopTradeSupport.h"

namespace tolvaren::test {
namespace {

constexpr std::uint32_t kSmithCode = 0xfffc0003u;  // shop number 1
constexpr std::int32_t kSmithShop = 1;

bool sellableNoStack(int id, const ItemRecord& r, int loSeries, int hiSeries) {
    const int s = itemCategory(id);
    return !r.stackable() && s >= loSeries && s <= hiSeries && NpcShopWindow::isSellable(id) &&
           r.buyPrice() > 0 && r.equipCode() != 8;
}

class NpcShopTest : public ShopTradeTest {
protected:
    void SetUp() override {
        ShopTradeTest::SetUp();
        shop = mi.windows().npcShopWindow;
        ASSERT_NE(shop, nullptr);
        stackItem = findItemId([](int id, const ItemRecord& r) {
            return r.stackable() && r.buyPrice() >= 7 && r.buyPrice() <= 50 && r.equipCode() != 8 &&
                   NpcShopWindow::isSellable(id);
        });
        plainItem = findItemId([](int id, const ItemRecord& r) {
            return sellableNoStack(id, r, 0, 41) && itemCategory(id) != 0;
        });
        askAgainItem = findItemId([](int id, const ItemRecord& r) {
            return sellableNoStack(id, r, 42, 55);
        });
        token = findItemId([](int id, const ItemRecord& r) {
            return r.equipCode() == 8 && r.stackable() && NpcShopWindow::isSellable(id);
        });
        ASSERT_NE(stackItem, 0);
        ASSERT_NE(plainItem, 0);
        ASSERT_NE(askAgainItem, 0);
        ASSERT_NE(token, 0);
        hostAnswers().shop = kSmithShop;
    }

    // Opened the way an NPC page opens it: shown, in front, then its code.
    void openShop(std::uint32_t code) {
        shop->setShown(WindowBase::kOpen, 0);
        shop->setFrontRequest(1);
        shop->setShopCode(code);
        frames(25);
        ASSERT_EQ(shop->visible(), 1);
        recorder.clear();
    }
    Point cell(int i) const { return centre(shop->cellButton(i)); }
    std::vector<std::string> trades() const {
        return callsOf({"hostBuyItem", "hostSellItem", "hostExchangeItem"});
    }

    NpcShopWindow* shop = nullptr;
    int stackItem = 0;
    int plainItem = 0;
    int askAgainItem = 0;
    int token = 0;
};

TEST_F(NpcShopTest, BuysAStackUpToWhatTheFreeMoneyPays) {
    const std::int32_t buy = ItemTable::instance().record(stackItem).buyPrice();
    hostAnswers().goods = {plainItem, stackItem};
    hostAnswers().rates = {100, 150};
    player().setMoney(100000);
    records.setTradeOwnMoney(40000);  // the money in a trade is not free
    openShop(kSmithCode);

    click(cell(1));
    ASSERT_EQ(dialog->visible(), 1);
    EXPECT_EQ(dialog->ownerId(), NpcShopWindow::kWindowId);
    EXPECT_EQ(shop->frontRequest(), 0);
    const std::uint32_t unit = static_cast<std::uint32_t>(buy + buy * 50 / 100);
    EXPECT_EQ(dialog->maximum(), std::min<std::uint32_t>(60000u / unit, 30000u));
    EXPECT_EQ(clickSounds(), 1u);
    answerAmount("5");
    EXPECT_EQ(trades(), std::vector<std::string>{call("hostBuyItem", {stackItem, 5})});
    EXPECT_EQ(dialog->visible(), 0);

    // Cancel and OK with 0 buy nothing.
    recorder.clear();
    shop->setFrontRequest(1);
    frames(1);
    click(cell(1));
    answerAmount("0");
    shop->setFrontRequest(1);
    frames(1);
    click(cell(1));
    click(centre(dialog->cancelButton()));
    frames(1);
    EXPECT_TRUE(trades().empty());
}

TEST_F(NpcShopTest, GoodsThatDoNotStackAreConfirmedAndBoughtOne) {
    hostAnswers().goods = {plainItem};
    player().setMoney(0xFFFFFFFFu);
    openShop(kSmithCode);
    click(cell(0));
    ASSERT_EQ(box->visible(), 1);
    EXPECT_EQ(box->subKind(), NpcShopWindow::kSubKindBuy);
    EXPECT_EQ(std::string(box->title()), text(981));
    answerBox(true);
    EXPECT_EQ(trades(), std::vector<std::string>{call("hostBuyItem", {plainItem, 1})});

    // No closes it and buys nothing.
    recorder.clear();
    shop->setFrontRequest(1);
    frames(1);
    click(cell(0));
    answerBox(false);
    frames(2);
    EXPECT_TRUE(trades().empty());
    EXPECT_EQ(box->visible(), 0);
}

TEST_F(NpcShopTest, RefusalsOfThePurchase) {
    const std::int32_t buy = ItemTable::instance().record(plainItem).buyPrice();
    hostAnswers().goods = {plainItem};
    hostAnswers().rates = {200};
    player().setMoney(static_cast<std::uint32_t>(buy * 2 - 1));
    openShop(kSmithCode);

    // Too little money: the click sound, nothing else.
    click(cell(0));
    EXPECT_EQ(box->visible(), 0);
    EXPECT_EQ(clickSounds(), 1u);
    // A cell past the list: not even the sound.
    click(cell(5));
    EXPECT_EQ(clickSounds(), 1u);
    // A rate the host gives as negative would wrap a 32-bit price into nothing.
    hostAnswers().rates = {-1};
    click(cell(0));
    EXPECT_EQ(box->visible(), 0);

    // The purchase gate shut: the red notice.
    hostAnswers().rates = {100};
    player().setMoney(0xFFFFFFFFu);
    player().setGauge131(100);
    click(cell(0));
    platform::ColorRef colour = 0;
    EXPECT_EQ(lastCentreNotice(&colour), text(220));
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_EQ(box->visible(), 0);
    EXPECT_TRUE(trades().empty());
}

TEST_F(NpcShopTest, SellsStacksByAmountAndOtherItemsAfterTheQuestion) {
    put(15, stackItem, 40);
    put(16, plainItem);
    put(17, 10);  // never bought by an NPC
    openShop(kSmithCode);
    click(centre(shop->sellTab()));
    EXPECT_EQ(shop->tab(), NpcShopWindow::kSellPage);

    // The stack: the amount entry up to what the cell holds; the amount typed is sold.
    click(cell(0));
    ASSERT_EQ(dialog->visible(), 1);
    EXPECT_EQ(dialog->maximum(), 40u);
    answerAmount("12");
    EXPECT_EQ(trades(), std::vector<std::string>{call("hostSellItem", {15, 12})});

    // The single item: the question, Yes sells one.
    recorder.clear();
    shop->setFrontRequest(1);
    frames(1);
    click(cell(1));
    ASSERT_EQ(box->visible(), 1);
    EXPECT_EQ(box->subKind(), NpcShopWindow::kSubKindSell);
    EXPECT_EQ(std::string(box->title()), text(542));
    answerBox(true);
    EXPECT_EQ(trades(), std::vector<std::string>{call("hostSellItem", {16, 1})});

    // The unsellable item: only the click sound.
    recorder.clear();
    shop->setFrontRequest(1);
    frames(1);
    click(cell(2));
    EXPECT_EQ(box->visible(), 0);
    EXPECT_EQ(dialog->visible(), 0);
    EXPECT_EQ(clickSounds(), 1u);

    // setShopCode always returns to the buy page.
    shop->setShopCode(kSmithCode);
    EXPECT_EQ(shop->tab(), NpcShopWindow::kBuyPage);
    EXPECT_EQ(shop->selected(), -1);
}

// The death question keeps the box: a click that would ask refuses whole, and the shop keeps
// its front and what it had selected.
TEST_F(NpcShopTest, ACellThatWouldAskUnderTheDeathQuestionLeavesTheShopAsItWas) {
    put(16, plainItem);
    hostAnswers().goods = {plainItem};
    hostAnswers().rates = {100};
    player().setMoney(100000);
    openShop(kSmithCode);
    mi.postSystemNotice(9905, 0, 0);
    frames(2);
    ASSERT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
    for (const bool sell : {false, true}) {
        SCOPED_TRACE(sell ? "sell" : "buy");
        if (sell) click(centre(shop->sellTab()));
        shop->setFrontRequest(1);
        frames(1);
        click(cell(0));
        frames(2);
        EXPECT_EQ(shop->frontRequest(), 1);
        EXPECT_EQ(shop->selected(), -1);
        EXPECT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
        EXPECT_TRUE(trades().empty());
    }
}

TEST_F(NpcShopTest, SeriesThatAskTwiceAreSoldAfterTheSecondQuestion) {
    put(15, askAgainItem);
    openShop(kSmithCode);
    click(centre(shop->sellTab()));

    // Enter on the first question turns it into the second, with the item's name.
    click(cell(0));
    ASSERT_EQ(box->subKind(), NpcShopWindow::kSubKindSell);
    pressEnter();
    ASSERT_EQ(box->visible(), 1);
    EXPECT_EQ(box->subKind(), NpcShopWindow::kSubKindSellAgain);
    EXPECT_EQ(std::string(box->title()), "[" + std::string(itemName(askAgainItem - 1)) + "]");
    EXPECT_EQ(std::string(box->text()), text(542));
    EXPECT_EQ(box->textColour(), 0xFFFFu);
    EXPECT_TRUE(trades().empty());
    answerBox(true);
    EXPECT_EQ(trades(), std::vector<std::string>{call("hostSellItem", {15, 1})});

    // Yes on the first question does the same.
    recorder.clear();
    shop->setFrontRequest(1);
    frames(1);
    click(cell(0));
    answerBox(true);
    frames(2);
    ASSERT_EQ(box->visible(), 1);
    EXPECT_EQ(box->subKind(), NpcShopWindow::kSubKindSellAgain);
    EXPECT_TRUE(trades().empty());
    answerBox(false);
    frames(2);
    EXPECT_TRUE(trades().empty());
}

TEST_F(NpcShopTest, ASaleAnsweredAfterTheItemMovedSellsNothingElse) {
    put(15, plainItem);
    put(16, stackItem, 5);
    openShop(kSmithCode);
    click(centre(shop->sellTab()));
    click(cell(0));
    ASSERT_EQ(box->visible(), 1);
    // The host takes the item away while the question is open.
    put(15, 0, 0);
    answerBox(true);
    EXPECT_TRUE(trades().empty());
}

TEST_F(NpcShopTest, ExchangeTakesElevensAndReportsTheReward) {
    put(15, token, 10);
    put(16, token, 25);
    player().setLevel(60);
    openShop(NpcShopWindow::kExchangeCode);
    auto* quests = static_cast<QuestWindow*>(manager->findWindow(0xffd80000u));
    ASSERT_NE(quests, nullptr);

    // Ten tokens cannot be chosen; 25 allow at most 22.
    click(cell(0));
    EXPECT_EQ(dialog->visible(), 0);
    EXPECT_EQ(clickSounds(), 1u);
    click(cell(1));
    ASSERT_EQ(dialog->visible(), 1);
    EXPECT_EQ(dialog->maximum(), 22u);
    answerAmount("12");
    EXPECT_TRUE(trades().empty());
    EXPECT_EQ(shop->visible(), 1);

    shop->setFrontRequest(1);
    frames(1);
    click(cell(1));
    answerAmount("22");
    EXPECT_EQ(trades(), std::vector<std::string>{call("hostExchangeItem", {16, 22})});
    EXPECT_EQ(callsOf({"hostQuestStepQuery"}),
              std::vector<std::string>{call("hostQuestStepQuery", {28, 2, 0})});
    frames(25);
    EXPECT_EQ(shop->visible(), 0);

    // With quest 28 finished the exchange asks the quest window nothing and the shop stays.
    recorder.clear();
    records.extended(0).setFinishedQuest(28, true);
    openShop(NpcShopWindow::kExchangeCode);
    click(cell(1));
    answerAmount("11");
    EXPECT_EQ(trades(), std::vector<std::string>{call("hostExchangeItem", {16, 11})});
    EXPECT_TRUE(callsOf({"hostQuestStepQuery"}).empty());
    EXPECT_EQ(shop->visible(), 1);
}

TEST_F(NpcShopTest, CodesChooseThePageAndTheShopNumber) {
    hostAnswers().goods = {plainItem};
    hostAnswers().reportedCount = 100000;  // more than a page holds: taken as 256
    openShop(kSmithCode);
    frames(1);
    EXPECT_EQ(shop->scrollGrid().itemCount, 256);

    // A code of no shop asks the host nothing.
    openShop(0xfffc0010u);
    frames(3);
    EXPECT_EQ(requestsOf(4989), 0u);
    // The exchange page has no tabs.
    openShop(NpcShopWindow::kExchangeCode);
    const std::vector<DrawEntry> entries = pass();
    for (const DrawEntry& e : entries) {
        EXPECT_FALSE(e.x == shop->sellTab().x && e.y == shop->sellTab().y);
    }
}

// --- Rules without a window ---

TEST(NpcShopRules, ShopNumbersOfTheCodes) {
    const struct {
        std::uint32_t code;
        std::int32_t shop;
    } cases[] = {{0xfffc0001u, 4},  {0xfffc0009u, 2},   {0xfffc0021u, 124}, {0xfffc0033u, 158},
                 {0xfffc0082u, 397}, {0xfffc1001u, -1}, {0xfffc0000u, -1},  {0xfffc000au, -1}};
    for (const auto& c : cases) EXPECT_EQ(NpcShopWindow::shopNumber(c.code), c.shop) << c.code;
}

TEST(NpcShopRules, WhatAnNpcBuys) {
    int refused = 0;
    for (int id = 1; id <= ItemTable::kLastItemId; ++id) {
        const int s = itemCategory(id);
        const bool listed = NpcShopWindow::isSellable(id) == 0 && (s < 22 || s > 28) &&
                            ItemTable::instance().record(id).sellPrice() != 0;
        refused += listed;
    }
    // The ids refused by number alone, whatever their series and price.
    EXPECT_LE(refused, 145);
    for (int id : {10, 11, 391, 400, 675, 988, 1805, 1818, 1822}) {
        EXPECT_EQ(NpcShopWindow::isSellable(id), 0) << id;
    }
    const int series22 = findItemId([](int id, const ItemRecord&) { return itemCategory(id) == 22; });
    ASSERT_NE(series22, 0);
    EXPECT_EQ(NpcShopWindow::isSellable(series22), 0);
    const int free = findItemId([](int id, const ItemRecord& r) {
        return r.sellPrice() == 0 && itemCategory(id) == 1;
    });
    if (free != 0) {
        EXPECT_EQ(NpcShopWindow::isSellable(free), 0);
    }
    EXPECT_EQ(NpcShopWindow::isSellable(0), 0);
    EXPECT_EQ(NpcShopWindow::isSellable(4000), 0);
}

TEST(NpcShopRules, ExchangeRewardByAmountAndLevel) {
    const struct {
        std::int32_t n, price, level, reward;
    } cases[] = {
        {11, 100, 59, 11 * 100 * 20 / 100 + 1100},
        {55, 100, 59, 5500 * 40 / 100 + 5500},
        {22, 100, 60, 2200 * 25 / 100 + 2200 + 2200 * 20 / 100},
        {33, 100, 79, 3300 * 30 / 100 + 3300 + 3300 * 25 / 100},
        {44, 100, 99, 4400 * 35 / 100 + 4400 + 4400 * 35 / 100},
        {11, 100, 150, 1100 * 20 / 100 + 1100 + 1100 * 40 / 100},
        {12, 100, 60, 0},
        {66, 100, 60, 0},
        // A price whose 32-bit products would wrap pays the largest amount.
        {55, 0x7FFFFFFF, 100, 0x7FFFFFFF},
        {11, -5, 60, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NpcShopWindow::exchangeReward(c.n, c.price, c.level), c.reward)
            << c.n << " " << c.price << " " << c.level;
    }
}

}  // namespace
}  // namespace tolvaren::test
