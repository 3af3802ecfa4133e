// A release over a window that lies under another at the mouse point: every window whose slots
// take drops by their own place, covered by the options window (which takes no items), leaves
// the drop to it; uncovered, the same drop is taken.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "companions/CompanionTestSupport.h"
#include "hud/CompanionEquipWindow.h"
#include "hud/CompanionStatusWindow.h"
#include "hud/OptionsWindow.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemDrag.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"

namespace tolvaren::test {
namespace {

constexpr int kPotion = 170;     // stacks
constexpr int kWornTool = 266;   // stacks; acts on the worn item it is dropped on
constexpr int kFrameAX = 2, kFrameAY = 30;
constexpr int kFrameCX = 2, kFrameCY = 94;

class CoveredDropTest : public CompanionModuleTest {
protected:
    void SetUp() override {
        CompanionModuleTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        ASSERT_TRUE(ItemTable::instance().record(kWornTool).stackable());
        bringOut(Companion::kCompanionA);
        bringOut(Companion::kCompanionC);
        frames(25);
    }

    InventoryWindow* inventory() { return mi.windows().inventoryWindow; }
    CompanionEquipWindow* equip() { return mi.windows().companionEquipWindow; }
    CompanionStatusWindow* status() { return mi.windows().companionStatusWindow; }
    OptionsWindow* options() { return mi.windows().optionsWindow; }
    ItemSlot* bagSlot(int s) {
        return inventory()->inventoryModel()->slot(InventoryModel::SlotArray::Player, s);
    }

    void openOptionsOver() {
        ctrl('Z');
        settle();
        ASSERT_EQ(options()->visible(), 1);
    }
    // The press a bag cell turns into a drag of slot 15, where the inventory would be; then the
    // release at the target.
    void dropFromTheBag(Point at) {
        message(kMouseMove, 0, 300, 300);
        frames(1);
        message(kLeftDown, 1, 300, 300);
        ItemDrag::beginItemDrag(*manager, bagSlot(15), InventoryModel::kPlayerKind);
        frames(1);
        release(at);
        frames(2);
    }
    // A host call or the amount question: the drop was taken.
    bool taken() const {
        return !callsOf({"hostMoveItem", "hostMoveItemAmount"}).empty() ||
               dialog->openState() == WindowBase::kOpen;
    }
};

TEST_F(CoveredDropTest, ADropUnderTheOptionsWindowIsNoSlotsDrop) {
    struct Case {
        const char* what;
        int item;
        std::function<void()> open;
        std::function<Point()> where;
    };
    const Case cases[] = {
        {"inventory bag cell", kPotion, [&] { inventory()->openInFront(); },
         [&] { return Point{inventory()->bagCellX(7) + 16, inventory()->bagCellY(7) + 16}; }},
        {"companion equipment bag cell", kPotion, [&] { click(kFrameAX + 54 + 12, kFrameAY + 3 + 12); },
         [&] { return Point{equip()->bagCellX(2) + 16, equip()->bagCellY() + 16}; }},
        {"companion equipment worn slot", kWornTool, [&] { click(kFrameAX + 54 + 12, kFrameAY + 3 + 12); },
         [&] { return Point{equip()->wornSlotX(1) + 14, equip()->wornSlotY(1) + 15}; }},
        {"companion status cell", kPotion, [&] { click(kFrameCX + 4 + 10, kFrameCY + 57 + 10); },
         [&] { return centreOf(status()->cell(2)); }},
    };
    for (const bool covered : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (covered ? ", covered" : ", uncovered"));
            for (WindowBase* w : std::initializer_list<WindowBase*>{inventory(), equip(), status(), options()})
                w->setShown(WindowBase::kClosed, 0);
            settle();
            put(15, c.item, 20);
            c.open();
            settle();
            if (covered) {
                ASSERT_NO_FATAL_FAILURE(openOptionsOver());
            }
            const Point at = c.where();
            recorder.clear();
            dropFromTheBag(at);
            const std::int32_t top = manager->topWindowAtMouse();
            ASSERT_GE(top, 0);
            EXPECT_EQ(manager->windowAt(static_cast<std::uint32_t>(top)) == options(), covered);
            EXPECT_EQ(taken(), !covered);
            EXPECT_EQ(manager->itemDrag().dragging, 0);
            EXPECT_EQ(bagSlot(15)->dragged(), 0);
            if (dialog->openState() == WindowBase::kOpen) dialog->setShown(WindowBase::kClosed, 1);
        }
    }
}

}  // namespace
}  // namespace tolvaren::test
