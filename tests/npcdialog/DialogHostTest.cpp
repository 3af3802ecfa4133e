// Through the reference host with the module loaded as a library: talking to the guild founder
// shows the dialogue window on the screen, the founding button opens the name entry, the typed
// name goes to the host with Enter, and Close takes the window off the screen.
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
constexpr std::uint16_t kFounderItems[] = {164, 165, 373, 374, 375, 376, 377, 378, 379, 380, 381, 167, 371};

class DialogHostTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        player().setLevel(45);
        player().setMoney(500000);
        player().setClassCode(101);
        HostBag bag(15, 64);
        for (std::uint16_t id : kFounderItems) ASSERT_TRUE(bag.add(id, 10)) << id;
        bag.writeTo([this](int slot, std::uint16_t id, std::int32_t amount) { player().setItemAt(slot, id, 0, amount); });
        loadItems();
        session.frames(2);
        session.recorder().clear();
    }
    // The pixels of the window's place on the right.
    std::vector<std::uint16_t> windowArea() {
        std::vector<std::uint16_t> out;
        for (int y = kWindowY; y < kWindowY + 212; ++y)
            for (int x = kWindowX; x < kWindowX + 257; ++x) out.push_back(pixel(x, y));
        return out;
    }
    static int changed(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
        return n;
    }
    SessionPoint at(int dx, int dy) const { return {kWindowX + dx, kWindowY + dy}; }
};

TEST_F(DialogHostTest, FounderPageOnScreenTakesATypedGuildName) {
    const std::vector<std::uint16_t> before = windowArea();
    callNumbers("openNpcService", {12, 4321});
    session.frames(25);
    const std::vector<std::uint16_t> open = windowArea();
    EXPECT_GT(changed(before, open), 257 * 212 / 2) << "the skin is on the screen";
    EXPECT_EQ(callsOf("hostPlaySound"), std::vector<std::string>{"hostPlaySound 2 12"});

    click(at(82 + 34, 118 + 11));  // Found
    EXPECT_GT(changed(open, windowArea()), 1000) << "the entry page replaced the portrait";
    session.recorder().clear();
    typeChars("Oak7");
    platform::soft::typeChar(platform::getFocus(), 13);
    session.frames(1);
    EXPECT_EQ(callsOf("hostSubmitGuildName"), std::vector<std::string>{"hostSubmitGuildName \"Oak7\""});

    click(at(82 + 34, 187 + 11));  // Close
    session.frames(25);
    EXPECT_LT(changed(before, windowArea()), 100);
}

}  // namespace
}  // namespace tolvaren::test
