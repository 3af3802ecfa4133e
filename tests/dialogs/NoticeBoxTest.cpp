// The notice box: its two lines, its OK button and its close when it leaves the front.
#include <string>
#include <vector>

#include "dialogs/DialogTestSupport.h"

namespace tolvaren::test {
namespace {

// Runs the notice box frame by frame and checks what it drew, which sounds it asked for and
// whether it is still open. A test calls show() first, then feeds mouse states through step() or
// passes frames with idle(). After show() the recorded host calls start empty, while the texts and
// sprites of the opening frame can still be read.
class NoticeBoxTest : public DialogFixture {
protected:
    void show(const char* upper, const char* lower) {
        notice->setNoticeText(upper, lower);
        // A request left over from another window could take the front from the box, and a box
        // that loses the front closes.
        manager.clearFrontRequests();
        notice->setShown(WindowBase::kOpen, 0);
        idle();
        recorder.clear();
    }
    std::int32_t okX() const { return notice->x() + 47; }
    std::int32_t okY() const { return notice->y() + 55; }
    const DrawEntry* okCell() { return spriteAt(okX(), okY(), NoticeBox::kButtonImageSlot); }
};

TEST_F(NoticeBoxTest, DrawsBothLinesAtTheirPlaces) {
    show("upper line", "lower line");
    ASSERT_EQ(notice->visible(), 1);
    EXPECT_EQ(notice->x(), 329);
    EXPECT_EQ(notice->y(), 350);
    const auto all = texts();
    ASSERT_EQ(all.size(), 2u);
    const auto upper = textsAt(notice->x() + 20, notice->y() + 27);
    const auto lower = textsAt(notice->x() + 20, notice->y() + 41);
    ASSERT_EQ(upper.size(), 1u);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_STREQ(upper[0]->text, "upper line");
    EXPECT_STREQ(lower[0]->text, "lower line");
    for (const DrawEntry* e : all) {
        EXPECT_EQ(e->colour, 0xFFFFFFu);
        EXPECT_EQ(e->align, 0u);
        EXPECT_EQ(e->fontHeight, 12);
    }
    const DrawEntry* cell = okCell();
    ASSERT_NE(cell, nullptr);
    // The button's two images lie side by side, each 49 wide: 0 to 49 is the raised one, 49 to 98
    // the pressed one.
    EXPECT_EQ(cell->sourceRect.left, 0);
    EXPECT_EQ(cell->sourceRect.right, 49);
}

TEST_F(NoticeBoxTest, AnEmptyLowerLineDrawsOnlyTheUpperOne) {
    show("alone", "");
    const auto all = texts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_STREQ(all[0]->text, "alone");
    EXPECT_EQ(all[0]->y, notice->y() + 27);
}

TEST_F(NoticeBoxTest, OkPlaysTheClickOnceAndCloses) {
    show("a", "b");
    // With the box at 329, 350 the button starts at 376, 405, so this point is 400, 414, inside
    // the button.
    const std::int32_t px = okX() + 24, py = okY() + 9;
    step(px, py, 0);
    step(px, py, 1);
    const DrawEntry* pressed = okCell();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->sourceRect.left, 49);
    EXPECT_EQ(pressed->sourceRect.right, 98);
    EXPECT_EQ(notice->dragging(), 0);
    // The release frame draws the raised button again, so the box is still on screen here; the
    // close is seen one frame later.
    step(px, py, 0);
    const DrawEntry* clicked = okCell();
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->sourceRect.left, 0);
    idle();
    EXPECT_EQ(notice->openState(), WindowBase::kClosed);
    EXPECT_EQ(calls(), (std::vector<std::string>{"hostPlaySound 2 12", "hostPlaySound 2 9"}));
    idle();
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(NoticeBoxTest, APressOutsideClosesItInTheSameFrame) {
    show("a", "b");
    step(50, 50, 1);
    EXPECT_EQ(notice->frontRequest(), 0);
    // Still drawn in this frame, then gone.
    EXPECT_EQ(textsAt(notice->x() + 20, notice->y() + 27).size(), 1u);
    EXPECT_EQ(calls(), (std::vector<std::string>{"hostPlaySound 2 12"}));
    step(50, 50, 0);
    EXPECT_EQ(notice->openState(), WindowBase::kClosed);
    EXPECT_EQ(notice->visible(), 0);
    EXPECT_TRUE(texts().empty());
}

TEST_F(NoticeBoxTest, AnotherWindowTakingTheFrontClosesIt) {
    show("a", "b");
    other->setFrontRequest(1);
    notice->setFrontRequest(0);
    idle();
    idle();
    EXPECT_EQ(notice->openState(), WindowBase::kClosed);
}

TEST_F(NoticeBoxTest, SetNoticeTextCopiesBoundedAndReturnsTheNextText) {
    // The upper text starts at 0 and the lower at 3 with its terminator at 7, so the text after
    // them starts at 8.
    const char packed[] = "up\0down\0next";
    EXPECT_EQ(notice->setNoticeText(packed, packed + 3), packed + 8);
    EXPECT_STREQ(notice->upperLine(), "up");
    EXPECT_STREQ(notice->lowerLine(), "down");

    // 257 single bytes and two double-byte characters make 261 bytes, so the cut has to fall
    // between the characters.
    std::string longText(257, 'u');
    longText += "\xB0\xA1\xB0\xA1";
    notice->setNoticeText(longText.c_str(), longText.c_str());
    // 259 bytes hold one of the two characters.
    EXPECT_EQ(std::string(notice->upperLine()), std::string(257, 'u') + "\xB0\xA1");
    EXPECT_EQ(std::string(notice->lowerLine()), std::string(257, 'u') + "\xB0\xA1");

    // Null empties both lines, which still hold the long text at this point, and there is no next
    // text to return.
    EXPECT_EQ(notice->setNoticeText(nullptr, nullptr), nullptr);
    EXPECT_STREQ(notice->upperLine(), "");
}

}  // namespace
}  // namespace tolvaren::test
