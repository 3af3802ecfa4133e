// The inventory's locks and keys, the locked bag's picture and hint, the stall button and its
// centre notices, as the player meets them on the reference host.
#include "InventoryTestSupport.h"
#include "items/PersonalShopWindow.h"
#include "items/SecondPasswordWindow.h"
#include "chat/ChatLog.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren::test {
namespace {

// The bag and stall bits go into the extended record's flags, while the storage bit goes into the
// separate second-password flags. A test must set each bit in its own record to reach the state it
// means.
constexpr std::uint32_t kBagLockedBit = 1u << 20;
constexpr std::uint32_t kStorageLockedBit = 0x10000u;
constexpr std::uint32_t kStallAllowedBit = 0x2u;

class InventoryLocksTest : public InventoryModuleTest {
protected:
    SecondPasswordWindow* password() {
        return static_cast<SecondPasswordWindow*>(manager->findWindow(windowid::kSecondPasswordWindow));
    }
    // A point five pixels inside the button's top left corner, so that hovering there hits it
    // wherever the window stands.
    std::pair<int, int> lockInfo() const {
        return {window->lockInfoButton().x + 5, window->lockInfoButton().y + 5};
    }
};

TEST_F(InventoryLocksTest, LocksAndKeysOpenTheKeypadOrSayWhyNot) {
    // Kind 1 is the storage and kind 0 the bag. Rows with a notice leave mode and kind at 0,
    // because those two are compared only when the keypad opens.
    struct Row {
        const char* what;
        int id;
        std::uint32_t bagFlags;
        std::uint32_t storageFlags;
        std::int16_t standing;
        unsigned notice;  // 0: the keypad opens
        std::int32_t mode;  // what the keypad is for
        std::int32_t kind;
    } rows[] = {
        {"storage lock, no password yet", 2805, 0, 0, 0, 0, SecondPasswordWindow::kModeNew, 1},
        {"storage lock, already locked", 2805, 0, kStorageLockedBit, 0, 930, 0, 0},
        {"bag lock, no password yet", 2806, 0, 0, 0, 0, SecondPasswordWindow::kModeNew, 0},
        {"bag lock, already locked", 2806, kBagLockedBit, 0, 0, 930, 0, 0},
        {"bag lock at standing -1250", 2806, 0, 0, -1250, 974, 0, 0},
        {"storage key, locked", 2807, 0, kStorageLockedBit, 0, 0, SecondPasswordWindow::kModeRemove, 1},
        {"storage key, nothing to unlock", 2807, 0, 0, 0, 929, 0, 0},
        {"bag key, locked", 2808, kBagLockedBit, 0, 0, 0, SecondPasswordWindow::kModeRemove, 0},
        {"bag key, nothing to unlock", 2808, 0, 0, 0, 929, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A keypad left open by the row before would pass for one opened by this row's click.
        password()->setShown(WindowBase::kClosed, 1);
        extended().setFlags(r.bagFlags);
        records.setSecondPasswordFlags(r.storageFlags);
        player().setStanding(r.standing);
        // Bag cells start at slot 15, so slot 20 is cell 5, the one clicked below.
        put(20, r.id, 1);
        recorder.clear();
        // Notices of earlier rows are still counted, so a row is judged by the difference: one
        // more for a refusal, none when the keypad opens.
        const std::size_t before = centreCount();
        rightClick(cell(5));
        settle();
        if (r.notice != 0) {
            EXPECT_EQ(password()->visible(), 0);
            EXPECT_EQ(centreCount(), before + 1);
            EXPECT_EQ(lastCentreNotice(), messageText(r.notice));
            // Notice 930, for what is already locked, has its own colour; 929 and 974 share the
            // other one.
            EXPECT_EQ(lastCentreColour(), r.notice == 930 ? 0x00FFFFu : 0x0000FFu);
        } else {
            EXPECT_EQ(password()->visible(), 1);
            EXPECT_EQ(password()->frontRequest(), 1);
            EXPECT_EQ(password()->mode(), r.mode);
            EXPECT_EQ(password()->kind(), r.kind);
            EXPECT_EQ(password()->itemSlot(), 20);
            EXPECT_EQ(centreCount(), before);
        }
    }
}

TEST_F(InventoryLocksTest, ALockedBagShowsItsPictureAndItsHint) {
    // The picture is recognised by its surface pointer, so each drawn entry with that surface
    // counts as one showing of it.
    const DisplaySurface* lockedPicture = mi.renderer()->imageSlot(130);
    const auto pictures = [&] {
        int n = 0;
        for (const DrawEntry& e : pass()) n += e.surface == lockedPicture ? 1 : 0;
        return n;
    };
    moveTo(lockInfo());
    EXPECT_EQ(pictures(), 0);
    const std::string unlocked = messageText(952);
    // The unlocked hint has several lines, and only the part before the first line break is looked
    // for. Without a break, find gives npos and substr keeps the whole text.
    const std::string firstLine = unlocked.substr(0, unlocked.find('\n'));
    EXPECT_TRUE(hasText(pass(), firstLine));
    // The pointer still rests on the button, so the change of the flag alone must swap hint 952
    // for 953 and add the picture.
    extended().setFlags(kBagLockedBit);
    EXPECT_EQ(pictures(), 1);
    EXPECT_TRUE(hasText(pass(), messageText(953)));
}

TEST_F(InventoryLocksTest, TheStallButtonWorksOnlyWhenAllowed) {
    const std::pair<int, int> stall{window->personalShopButton().x + 20, window->personalShopButton().y + 8};
    // Without the allowing bit the click must not reach the host, and hovering shows hint 898
    // instead.
    extended().setFlags(0);
    recorder.clear();
    click(stall);
    EXPECT_TRUE(callsOf({"hostOpenPersonalShop"}).empty());
    moveTo(stall);
    EXPECT_TRUE(hasText(pass(), messageText(898)));

    extended().setFlags(kStallAllowedBit);
    ASSERT_EQ(PersonalShopWindow::isShopButtonEnabled(0), 1);
    recorder.clear();
    click(stall);
    EXPECT_EQ(callsOf({"hostOpenPersonalShop"}), (std::vector<std::string>{call("hostOpenPersonalShop", {0})}));
    // The pointer has not left the button since the click, so the hint is gone because of the flag
    // and not because hovering ended.
    EXPECT_FALSE(hasText(pass(), messageText(898)));
}

}  // namespace
}  // namespace tolvaren::test
