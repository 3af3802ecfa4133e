// Through the reference host with the module loaded as a library: the items written into the
// host's records, the inventory opened with its hotkey, a right click on the item opening its
// dialog, mouse clicks on the dialog, and the recorded host calls and the screen checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "platform/PlatformTypes.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "tools/kit/SkinSizes.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
using Point = std::pair<int, int>;

constexpr std::uint16_t kScene = 0x29EA;
constexpr std::uint16_t kRed = 0xF800;  // COLORREF 0x0000FF

// The inventory's shown place and its bag cells.
constexpr int kInventoryX = 543;
constexpr int kInventoryY = 43;
Point cell(int k) {
    return {kInventoryX + 38 + 35 * (k % 5) + 16, kInventoryY + 193 + 35 * (k / 5) + 16};
}
Point centreOf(int x, int y, int w, int h) { return {x + w / 2, y + h / 2}; }

// The attribute dialog, centred on its skin at y 270.
int attributeX() { return 400 - kit::SkinSizes::sizeOf("w348").width / 2; }
constexpr int kAttributeY = 270;
Point attributePosition(int i) { return centreOf(attributeX() + 35 + 56 * i, kAttributeY + 25, 28, 37); }
Point attributeOk() { return centreOf(attributeX() + 54, kAttributeY + 162, 65, 22); }
Point attributeInside() { return {attributeX() + 150, kAttributeY + 140}; }

// The two-choice dialog at (64, 105).
constexpr int kTwoX = 64;
constexpr int kTwoY = 105;
constexpr Point kSecondPicture{kTwoX + 16 + 80, kTwoY + 136 + 40};
constexpr Point kTwoOk{kTwoX + 34 + 24, kTwoY + 224 + 9};
constexpr Point kTwoInside{kTwoX + 190, kTwoY + 20};

// The seven-choice dialog, placed by the option dialog's skin width, at y 270.
int sevenX() { return 400 - kit::SkinSizes::sizeOf("w352").width / 2; }
constexpr int kSevenY = 270;
Point sevenRow(int i) { return centreOf(sevenX() + 51, kSevenY + 42 + 24 * i, 17, 17); }
Point sevenOk() { return centreOf(sevenX() + 30, kSevenY + 213, 65, 22); }

class DialogsThroughHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        player().setLevel(70);
        session.frames(1);
        tap(pf::kVkTab);
        session.frames(25);
    }

    void putItem(int slot, int id) {
        player().setItemAt(slot, static_cast<std::uint16_t>(id), 0, 1);
        loadItems();
        session.frames(1);
    }
    void kinds(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const std::uint8_t bytes[4] = {a, b, c, d};
        for (int g = 0; g < 4; ++g) session.records().extended(0).setMasteryGroupKind(g, bytes[g]);
    }
    // Clicks away from the dialogs, then parks the mouse where it hovers nothing.
    void park() { moveTo({20, 590}); }

    // Red pixels of the centre notice area.
    int redNoticePixels() { return count(250, 420, 550, 472, kRed); }

};

TEST_F(DialogsThroughHostTest, AttributeItemOpensTheDialogAndTheChosenKindGoesToTheHost) {
    kinds(2, 3, 0, 5);
    putItem(15, 3393);
    EXPECT_EQ(pixel(attributeInside()), kScene);
    rightClick(cell(0));
    park();
    EXPECT_NE(pixel(attributeInside()), kScene);
    session.recorder().clear();

    // The fixed first kind: a red notice.
    const int redBefore = redNoticePixels();
    click(attributePosition(0));
    park();
    EXPECT_GT(redNoticePixels(), redBefore + 10);

    // Position 2 follows a kind of 0: not usable, so OK still has nothing to send.
    click(attributePosition(2));
    click(attributeOk());
    EXPECT_TRUE(callsNamed("hostItemAction").empty());

    click(attributePosition(1));
    click(attributeOk());
    EXPECT_EQ(callsNamed("hostItemAction"), std::vector<std::string>{"hostItemAction 0 15 1 3"});
    park();
    session.frames(2);
    EXPECT_EQ(pixel(attributeInside()), kScene);
}

TEST_F(DialogsThroughHostTest, KindBytesWithoutAnIconFromTheHostAreSkipped) {
    kinds(200, 9, 255, 4);
    putItem(15, 3393);
    rightClick(cell(0));
    session.recorder().clear();
    click(attributePosition(1));
    click(attributePosition(2));
    click(attributeOk());
    EXPECT_TRUE(callsNamed("hostItemAction").empty());
    click(attributePosition(3));
    click(attributeOk());
    EXPECT_EQ(callsNamed("hostItemAction"), std::vector<std::string>{"hostItemAction 0 15 3 4"});
}

TEST_F(DialogsThroughHostTest, PressingAnotherWindowClosesTheDialogWithoutAnAnswer) {
    kinds(4, 4, 4, 4);
    putItem(15, 3393);
    rightClick(cell(0));
    click(attributePosition(2));
    click(cell(6));  // the inventory takes the front
    park();
    session.frames(2);
    EXPECT_EQ(pixel(attributeInside()), kScene);
    session.recorder().clear();
    click(attributeOk());
    EXPECT_TRUE(callsNamed("hostItemAction").empty());
}

TEST_F(DialogsThroughHostTest, TwoFormMaskSendsTheChosenForm) {
    putItem(15, 2815);
    EXPECT_EQ(pixel(kTwoInside), kScene);
    rightClick(cell(0));
    park();
    EXPECT_NE(pixel(kTwoInside), kScene);
    session.recorder().clear();

    click(kTwoOk);  // nothing chosen yet
    EXPECT_TRUE(callsNamed("hostItemAction").empty());
    click(kSecondPicture);
    click(kTwoOk);
    EXPECT_EQ(callsNamed("hostItemAction"), std::vector<std::string>{"hostItemAction 0 15 2 0"});
    park();
    session.frames(2);
    EXPECT_EQ(pixel(kTwoInside), kScene);
    EXPECT_EQ(callsNamed("hostItemAction").size(), 1u);
}

TEST_F(DialogsThroughHostTest, QuestScrollSendsTheChosenAllowedQuest) {
    session.recorder().answerRequest(23, 47, 1);
    session.recorder().answerRequest(23, 49, 1);
    putItem(15, 3532);
    rightClick(cell(0));
    park();
    const std::uint16_t markLook = pixel(sevenRow(2));
    EXPECT_EQ(pixel(sevenRow(0)), markLook);
    session.recorder().clear();
    session.frames(1);
    // Seven rows asked every frame, for this item.
    const std::vector<std::string> asked = callsNamed("hostRequest", 23);
    ASSERT_EQ(asked.size() % 7, 0u);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0], "hostRequest 23 47 3532 0 0");
    EXPECT_EQ(asked[6], "hostRequest 23 53 3532 0 0");

    click(sevenRow(1));  // refused by the host
    click(sevenOk());
    EXPECT_TRUE(callsNamed("hostRequest", 17).empty());

    click(sevenRow(2));
    park();
    // The chosen row loses its mark.
    EXPECT_NE(pixel(sevenRow(2)), markLook);
    EXPECT_EQ(pixel(sevenRow(0)), markLook);
    click(sevenOk());
    EXPECT_EQ(callsNamed("hostRequest", 17), std::vector<std::string>{"hostRequest 17 3 15 0 0"});
}

}  // namespace
}  // namespace tolvaren::host
