// Through the reference host: the host's answer to digits sent from the second password keypad
// counts only for the keypad they were typed on. Once the player has cancelled it and a keypad
// has been opened again, for the storage or for the bag, a late answer leaves that one waiting
// for its own digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "platform/VirtualKeys.h"
#include "support/SessionFixture.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

constexpr int kBagKey = 2808;
constexpr int kBagKeySlot = 20;
constexpr std::int64_t kStorageKeeperService = 121;
constexpr std::uint32_t kStorageLocked = 0x10000;
constexpr std::uint32_t kBagLocked = 1u << 20;
constexpr std::uint16_t kScene = 0x29EA;

// The storage keeper's storage button, on the NPC window at (543, 43).
constexpr test::SessionPoint kStorageButton{659, 218};
// The keypad, centred on the screen at (251, 251): its first four keys, OK and Cancel.
constexpr int kKeypadX = 251;
constexpr int kKeypadY = 251;
constexpr test::SessionPoint kKeys[] = {{kKeypadX + 56, kKeypadY + 89}, {kKeypadX + 87, kKeypadY + 89},
                                        {kKeypadX + 118, kKeypadY + 89}, {kKeypadX + 56, kKeypadY + 115}};
constexpr test::SessionPoint kOk{kKeypadX + 177 + 24, kKeypadY + 172 + 9};
constexpr test::SessionPoint kCancel{kKeypadX + 246 + 24, kKeypadY + 172 + 9};
// Inside the storage window's grid, at its shown place (8, 43).
constexpr test::SessionPoint kStorageInside{108, 193};
// The bag key's cell in the inventory at (543, 43).
constexpr test::SessionPoint kBagKeyCell{543 + 38 + 16, 43 + 193 + 35 + 16};

class PasswordAnswerHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(30);
        player().setMoney(1000);
        player().setItemAt(kBagKeySlot, kBagKey, 0, 1);
        extended().setFlags(kBagLocked);
        session.records().setSecondPasswordFlags(kStorageLocked);
        loadItems();
        session.frames(2);
    }

    void openStorageKeypad() {
        callNumbers("openNpcService", {kStorageKeeperService, 4321});
        session.frames(25);
        click(kStorageButton);
        session.frames(25);
    }
    void openBagKeypad() {
        callNumbers("closeNpcWindows", {0});
        tap(pf::kVkTab);
        session.frames(25);
        rightClick(kBagKeyCell);
        session.frames(25);
    }
    void sendDigits() {
        for (const test::SessionPoint& key : kKeys) click(key);
        click(kOk);
    }
};

TEST_F(PasswordAnswerHostTest, ALateAnswerLeavesTheNextKeypadWaiting) {
    struct Case {
        const char* next;
        bool bag;
        const char* itsRequest;
    };
    const Case cases[] = {
        {"the storage again", false, "hostSecondPasswordMode5"},
        {"the bag key", true, "hostSecondPasswordItem4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        openStorageKeypad();
        sendDigits();
        ASSERT_EQ(callsOf("hostSecondPasswordMode5").size(), 1u);
        click(kCancel);
        session.frames(25);

        if (c.bag) {
            openBagKeypad();
        } else {
            openStorageKeypad();
        }
        // The answer to the cancelled keypad's digits: the storage would open.
        callNumbers("reportSecondPasswordResult", {0});
        session.frames(30);
        EXPECT_EQ(pixel(kStorageInside), kScene);

        // The keypad is still there for its own digits.
        const std::size_t before = callsOf(c.itsRequest).size();
        sendDigits();
        EXPECT_EQ(callsOf(c.itsRequest).size(), before + 1);

        click(kCancel);
        session.frames(25);
        callNumbers("closeNpcWindows", {0});
        if (c.bag) tap(pf::kVkTab);
        session.frames(25);
        session.recorder().clear();
    }
}

}  // namespace
}  // namespace tolvaren::host
