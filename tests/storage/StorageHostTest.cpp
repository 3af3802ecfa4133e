// Through the reference host with the module loaded as a library: the storage opened from the
// vault keeper's page, a stack withdrawn through the amount dialog, and the grid as the back
// buffer shows it once the host has emptied the storage.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "items/ItemTable.h"
#include "support/SessionFixture.h"

namespace tolvaren::host {
namespace {

constexpr int kPotion = 170;
constexpr int kSword = 1;
constexpr std::int64_t kVaultService = 143;

// The storage's shown place and its grid of 4 x 6 cells.
constexpr int kStorageX = 8;
constexpr int kStorageY = 43;
constexpr int kGridX = kStorageX + 33;
constexpr int kGridY = kStorageY + 57;
constexpr int kGridRight = kGridX + 4 * 39;
constexpr int kGridBottom = kGridY + 6 * 38;
constexpr test::SessionPoint kFirstCell{kGridX + 16, kGridY + 16};
constexpr test::SessionPoint kDepositPage{kStorageX + 121 + 27, kStorageY + 18 + 12};
constexpr test::SessionPoint kWithdrawPage{kStorageX + 43 + 27, kStorageY + 18 + 12};
// The vault keeper's storage button, on the NPC window at (543, 43).
constexpr test::SessionPoint kStorageButton{543 + 82 + 34, 43 + 164 + 11};
constexpr test::SessionPoint kAmountOk{330 + 21 + 24, 320 + 76 + 9};
constexpr test::SessionPoint kAway{420, 560};

class StorageHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(ItemTable::instance().record(kPotion).stackable());
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(50);
        player().setMoney(1000);
        player().setItemAt(15, kPotion, 0, 30);
        player().setItemAt(16, kSword, 0, 1);
        loadItems();
        session.frames(2);
        callNumbers("openNpcService", {kVaultService, 5});
        session.frames(25);
        click(kStorageButton);
        session.frames(25);
        session.recorder().clear();
    }

    std::vector<std::uint16_t> grid() {
        moveTo(kAway);
        session.frames(1);
        std::vector<std::uint16_t> out;
        for (int y = kGridY; y < kGridBottom; ++y)
            for (int x = kGridX; x < kGridRight; ++x) out.push_back(pixel(x, y));
        return out;
    }
    static int differing(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    }
};

TEST_F(StorageHostTest, TheEmptiedStorageShowsNoItemCell) {
    const std::vector<std::uint16_t> empty = grid();
    ASSERT_NE(empty.front(), 0xDEAD);

    session.records().setStorageItem(0, 0, kPotion, 0, 5);
    session.frames(1);
    ASSERT_GT(differing(grid(), empty), 100) << "the stored stack is drawn";
    // The bag's list on the deposit page, then back to the storage's.
    click(kDepositPage);
    click(kWithdrawPage);

    click(kFirstCell);
    typeChars("5");
    click(kAmountOk);
    ASSERT_EQ(callsOf("hostStorageItemRequest").size(), 1u);
    // The host answers by emptying the storage.
    session.records().setStorageItem(0, 0, 0, 0, 0);
    session.frames(2);
    EXPECT_EQ(differing(grid(), empty), 0);
}

}  // namespace
}  // namespace tolvaren::host
