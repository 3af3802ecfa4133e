// The repair page through the host: costs and marks of worn items and bag masks, the owner
// tabs, and repairs one by one and all at once with the money checks.
#include <gtest/gtest.h>

#include "production/ProductionTestSupport.h"

namespace tolvaren::test {
namespace {

constexpr int kSword = 1;  // worn in slot 5 for the test
constexpr int kMask = 1338;
constexpr int kMaskB = 2701;

class RepairPageTest : public ProductionModuleTest {
protected:
    void SetUp() override {
        ProductionModuleTest::SetUp();
        setDurability(kSword, 10000, 20);
        setDurability(kMask, 5000, 3);
        setDurability(kMaskB, 5000, 3);
    }
    static void setDurability(int id, std::int32_t maxHundredths, std::int32_t price) {
        std::uint8_t* record = ItemTable::instance().data() + (id - 1) * ItemTable::kRecordSize;
        std::memcpy(record + ItemRecord::MaxDurability, &maxHundredths, 4);
        std::memcpy(record + ItemRecord::RepairPrice, &price, 4);
    }
    const DrawEntry* single(const std::vector<DrawEntry>& list) {
        return findAt(list, window->x() + 127, window->y() + 275);
    }
    const DrawEntry* total(const std::vector<DrawEntry>& list) {
        return findAt(list, window->x() + 127, window->y() + 322);
    }
    // Selects worn entry k (worn slot 4 + k).
    void select(int k) { press(window->slotButton(k)); }
};

TEST_F(RepairPageTest, CostsMarksAndTheMultiplier) {
    player().setItemAt(5, kSword, 50, 1);
    player().setItemAt(6, kSword, 150, 1);
    loadItems();
    open(0x0c, 2);
    select(1);
    auto list = pass();
    ASSERT_NE(single(list), nullptr);
    EXPECT_STREQ(single(list)->text, "4,000");
    // 2000 for the worn-out sword and 99 x 20 for the other, twice.
    EXPECT_STREQ(total(list)->text, "7,960");
    // Only the worn-out one is marked.
    int marks = 0;
    for (const DrawEntry& e : list)
        marks += e.alpha == 64 && e.colour == 0x0000FFu && e.sourceRect.right == 30 ? 1 : 0;
    EXPECT_EQ(marks, 1);

    window->setProductionMode(modeCode(0x0c), 0);
    activate();
    select(1);
    list = pass();
    EXPECT_STREQ(single(list)->text, "2,000");
}

TEST_F(RepairPageTest, RepairOneChecksTheUnscaledCost) {
    player().setItemAt(5, kSword, 50, 1);
    loadItems();
    open(0x0c, 2);
    select(1);
    player().setMoney(1999);
    recorder.clear();
    press(window->nextButton());
    EXPECT_EQ(recorder.countOf("hostRepairItem"), 0u);
    EXPECT_EQ(std::string(messageBox()->title()), text(418));
    EXPECT_EQ(messageBox()->kind(), 0);

    // Money between u and 2u is enough: the test uses the unscaled cost.
    player().setMoney(2000);
    messageBox()->setShown(WindowBase::kClosed, 1);
    activate();
    recorder.clear();
    press(window->nextButton());
    EXPECT_EQ(argsOf("hostRepairItem"), std::vector<std::int32_t>{0});
    EXPECT_EQ(argsOf("hostRepairItem", 1), std::vector<std::int32_t>{5});
    EXPECT_EQ(clickSounds(), 1);

    // An empty entry costs nothing and sends nothing.
    select(0);
    recorder.clear();
    press(window->nextButton());
    EXPECT_EQ(recorder.countOf("hostRepairItem"), 0u);
}

TEST_F(RepairPageTest, RepairAllAsksOnceAndAClickElsewhereCancels) {
    player().setItemAt(5, kSword, 50, 1);
    player().setMoney(100000);
    loadItems();
    open(0x0c);
    press(window->prevButton());
    MessageBoxWindow* box = messageBox();
    EXPECT_EQ(box->kind(), 2);
    EXPECT_EQ(box->subKind(), RepairPage::kQuestionSubKind);
    EXPECT_EQ(std::string(box->title()), text(563));
    EXPECT_EQ(recorder.countOf("hostRepairAll"), 0u);
    frames(25);
    // The question's first button is Yes.
    press(box->firstButton());
    frames(30);
    EXPECT_EQ(argsOf("hostRepairAll"), std::vector<std::int32_t>{0});

    recorder.clear();
    activate();
    press(window->prevButton());
    frames(25);
    ASSERT_EQ(box->visible(), 1);
    activate();
    frames(30);
    EXPECT_EQ(box->visible(), 0);
    EXPECT_EQ(recorder.countOf("hostRepairAll"), 0u);
}

TEST_F(RepairPageTest, BagMasksAreTheOnlyBagEntriesAndFollowTheOwner) {
    player().setItemAt(20, kMask, 0, 1);
    player().setItemAt(21, kSword, 0, 1);  // not a mask: not listed
    player().setItemAt(22, kMaskB, 0, 1);
    player().setItemAt(30, kMask, 0, 1);
    companion().setItemAt(17, kMask, 0, 1);
    loadItems();
    open(0x0c);
    auto list = pass();
    EXPECT_EQ(window->repairSlot(10).itemId(), kMask);
    EXPECT_EQ(window->repairSlot(10).index(), 20);
    EXPECT_EQ(window->repairSlot(11).itemId(), kMaskB);
    EXPECT_EQ(window->repairSlot(12).index(), 30);
    EXPECT_EQ(window->repairSlot(13).itemId(), 0);
    EXPECT_STREQ(total(list)->text, "450");

    // The companion tab does nothing while the companion is not active.
    press(window->tabButton(1));
    EXPECT_EQ(window->tabIndex(), 0);
    companion().setActive(1);
    press(window->tabButton(1));
    EXPECT_EQ(window->tabIndex(), 1);
    list = pass();
    EXPECT_EQ(window->repairSlot(10).index(), 17);
    EXPECT_EQ(window->repairSlot(11).itemId(), 0);
    EXPECT_STREQ(total(list)->text, "150");

    // A mask that leaves the bag leaves the row at once.
    press(window->tabButton(0));
    player().setItemAt(22, 0, 0, 0);
    loadItems();
    list = pass();
    EXPECT_EQ(window->repairSlot(12).itemId(), 0);
    EXPECT_STREQ(total(list)->text, "300");
}

TEST_F(RepairPageTest, ManyMasksAndOddWordsStaySound) {
    for (int s = 15; s <= 64; ++s) player().setItemAt(s, kMask, static_cast<std::uint16_t>(s == 15 ? 9000 : 0), 1);
    // An option word costs nothing, worn or not.
    player().setItemAt(5, kSword, 0x8000, 1);
    loadItems();
    open(0x0c);
    const Button& thumbArea = window->descriptionList()->trackArea;
    press(thumbArea);
    for (int i = 0; i < 12; ++i) press(window->descriptionList()->downArrow);
    const auto list = pass();
    // 49 masks of 50 points x 3; the one above its maximum adds nothing.
    EXPECT_STREQ(total(list)->text, "7,350");
    EXPECT_EQ(RepairPage::repairCost(window->repairSlot(1)), 0);
}

}  // namespace
}  // namespace tolvaren::test
