// Through the reference host with the module loaded as a library, bags as a host stores them
// (one stack per item that stacks, one piece per slot otherwise): the guild founder takes ten
// of each of the thirteen founding items, and the weapon upgrade NPC takes recipe C's 25 of
// item 2680 from one slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/HostBag.h"
#include "support/SessionFixture.h"

namespace tolvaren::test {
namespace {

constexpr int kWindowX = 543;
constexpr int kWindowY = 43;
constexpr std::int32_t kGuildFoundingService = 12;
constexpr std::int32_t kUpgradeService = 150;
constexpr int kWeaponSlot = 5;

struct Held {
    int itemId;
    std::int32_t amount;
};

std::vector<Held> founderItems() {
    std::vector<Held> out;
    for (int id : {164, 165, 373, 374, 375, 376, 377, 378, 379, 380, 381, 167, 371}) out.push_back({id, 10});
    return out;
}

// Recipe C after its worn weapon: the materials and their counts.
std::vector<Held> recipeCMaterials() {
    return {{1808, 1}, {1809, 1}, {674, 1}, {1946, 1}, {506, 1}, {821, 1}, {1613, 1}, {1950, 1}, {2680, 25}};
}

class HeldAmountsHostTest : public SessionFixture {
protected:
    // The bag 15..64 emptied and filled as a host fills it.
    void hold(const std::vector<Held>& items) {
        for (int k = 15; k <= 64; ++k) player().setItemAt(k, 0, 0, 0);
        HostBag bag(15, 64);
        for (const Held& h : items) ASSERT_TRUE(bag.add(h.itemId, h.amount)) << "item " << h.itemId;
        bag.writeTo([this](int slot, std::uint16_t id, std::int32_t amount) { player().setItemAt(slot, id, 0, amount); });
        loadItems();
        session.frames(2);
    }
    void openService(std::int32_t service) {
        callNumbers("openNpcService", {service, 4321});
        session.frames(25);
        session.recorder().clear();
    }
    void closeDialogue() {
        click(at(82 + 34, 187 + 11));
        session.frames(25);
    }
    SessionPoint at(int dx, int dy) const { return {kWindowX + dx, kWindowY + dy}; }
};

TEST_F(HeldAmountsHostTest, GuildFoundingTakesTenOfEachItemAsTheHostHoldsThem) {
    player().setLevel(45);
    player().setMoney(500000);
    player().setClassCode(101);
    struct Case {
        const char* what;
        int shortItem;  // 0: all ten held
        bool submitted;
    };
    const Case kCases[] = {{"ten of each", 0, true}, {"nine of item 376", 376, false}, {"nine of item 164", 164, false}};
    int round = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<Held> items = founderItems();
        for (Held& h : items)
            if (h.itemId == c.shortItem) h.amount = 9;
        hold(items);
        openService(kGuildFoundingService);
        click(at(82 + 34, 118 + 11));  // Found
        const std::string name = "Oak" + std::to_string(++round);
        typeChars(name.c_str());
        platform::soft::typeChar(platform::getFocus(), 13);
        session.frames(1);
        const std::vector<std::string> expected =
            c.submitted ? std::vector<std::string>{"hostSubmitGuildName \"" + name + "\""} : std::vector<std::string>{};
        EXPECT_EQ(callsOf("hostSubmitGuildName"), expected);
        closeDialogue();
    }
}

TEST_F(HeldAmountsHostTest, RecipeCTakesItsTwentyFiveFromOneSlot) {
    player().setLevel(70);
    player().setMoney(1000000);
    player().setClassCode(101);
    player().setItemAt(kWeaponSlot, 1635, 0, 1);  // recipe C's weapon for class 101
    struct Case {
        const char* what;
        std::int32_t held2680;
        std::vector<std::string> choices;
    };
    const Case kCases[] = {
        {"25 in one slot", 25, {"hostNpcRecipeChoice 1"}},
        {"a stack of 40", 40, {"hostNpcRecipeChoice 1"}},
        {"24", 24, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<Held> items = recipeCMaterials();
        items.back().amount = c.held2680;
        hold(items);
        ASSERT_TRUE(HostBag::stacks(2680));
        openService(kUpgradeService);
        click(at(82 + 34, 164 + 11));  // Request
        session.frames(1);
        EXPECT_EQ(callsOf("hostNpcRecipeChoice"), c.choices);
        session.frames(25);  // a request closes the dialogue; the refusal comes last
    }
}

}  // namespace
}  // namespace tolvaren::test
