// Queueing into the draw list: clipping, keys, depth rules, capacity and text bounds.
#include <gtest/gtest.h>

#include <string>

#include "ToolkitTestSupport.h"
#include "toolkit/Renderer.h"

namespace tolvaren {
namespace {

using namespace test;

// These tests look at the draw list before anything is drawn: they queue entries and read them
// back through entry(i), checking clipped rectangles, keys, text and limits. The renderer has no
// owner, and flushDrawList(nullptr) serves as a reset that empties the list without a device.
// Sprites come from one surface of 100 x 40 pixels, which sets the bounds in the clipping table,
// while the screen limits there are 800 x 600. A call that is refused leaves the entry count
// unchanged, and that is how refusals are detected.
class RendererQueue : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a sprite
    // surface that could not be created.
    void SetUp() override {
        soft::useBuiltinFont(true);
        makeFilledSurface(display.device, sprite, 100, 40, 0x1111);
        ASSERT_FALSE(sprite.empty());
    }
    TestDisplay display;
    DisplaySurface sprite;
    Renderer renderer{nullptr};
};

// One addSprite call and its outcome. The expected position and rectangle are read only when
// queued is true, and rect only when hasRect is true; otherwise a null rectangle asks for the
// whole surface.
struct ClipCase {
    const char* name;
    int x, y;
    bool hasRect;
    pf::Rect rect;
    bool queued;
    int ex, ey;
    pf::Rect expect;
};

// The source rectangle is first limited to the surface without moving the sprite: left -5 becomes
// 0 and x stays 3. Then the screen edges cut it: at x -10 the source left moves to 10 and x
// becomes 0; at x 790 only 10 columns fit, so source 20 to 70 becomes 20 to 30. Right and bottom
// are exclusive, so a sprite ending exactly at 0 or starting at 800 is dropped. The huge values
// guard the arithmetic: 2147483647 plus a width of 10 does not fit an int.
const ClipCase kClipCases[] = {
    {"whole surface", 5, 6, false, {}, true, 5, 6, {0, 0, 100, 40}},
    {"left edge", -10, 0, true, {0, 0, 50, 10}, true, 0, 0, {10, 0, 50, 10}},
    {"right edge", 790, 0, true, {0, 0, 50, 10}, true, 790, 0, {0, 0, 10, 10}},
    {"right edge offset rect", 790, 0, true, {20, 0, 70, 10}, true, 790, 0, {20, 0, 30, 10}},
    {"top edge", 0, -4, true, {0, 0, 10, 10}, true, 0, 0, {0, 4, 10, 10}},
    {"bottom edge", 0, 595, true, {0, 0, 10, 10}, true, 0, 595, {0, 0, 10, 5}},
    {"wholly right", 800, 0, true, {0, 0, 10, 10}, false, 0, 0, {}},
    {"wholly left", -10, 0, true, {0, 0, 10, 10}, false, 0, 0, {}},
    {"wholly above", 0, -10, true, {0, 0, 10, 10}, false, 0, 0, {}},
    {"wholly below", 0, 600, true, {0, 0, 10, 10}, false, 0, 0, {}},
    {"empty rect", 0, 0, true, {5, 5, 5, 9}, false, 0, 0, {}},
    {"inverted rect", 0, 0, true, {30, 0, 10, 10}, false, 0, 0, {}},
    {"left beyond the surface", 0, 0, true, {150, 0, 200, 10}, false, 0, 0, {}},
    {"negative left and top", 3, 4, true, {-5, -6, 20, 10}, true, 3, 4, {0, 0, 20, 10}},
    {"beyond the surface", 1, 2, true, {90, 30, 500, 500}, true, 1, 2, {90, 30, 100, 40}},
    {"huge negative x", -2147483647, 0, true, {0, 0, 10, 10}, false, 0, 0, {}},
    {"huge x", 2147483647, 0, true, {0, 0, 10, 10}, false, 0, 0, {}},
};

TEST_F(RendererQueue, SpriteClampingAndClipping) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        // Removes the entry of the previous case, so that entry 0 belongs to this one.
        renderer.flushDrawList(nullptr);
        renderer.addSprite(c.x, c.y, &sprite, c.hasRect ? &c.rect : nullptr);
        if (!c.queued) {
            EXPECT_EQ(renderer.entryCount(), 0);
            continue;
        }
        ASSERT_EQ(renderer.entryCount(), 1);
        const DrawEntry* e = renderer.entry(0);
        EXPECT_EQ(e->x, c.ex);
        EXPECT_EQ(e->y, c.ey);
        EXPECT_EQ(e->sourceRect.left, c.expect.left);
        EXPECT_EQ(e->sourceRect.top, c.expect.top);
        EXPECT_EQ(e->sourceRect.right, c.expect.right);
        EXPECT_EQ(e->sourceRect.bottom, c.expect.bottom);
        // The entry refers to the surface by address, so the surface has to stay alive until the
        // flush.
        EXPECT_EQ(e->surface, &sprite);
    }
}

TEST_F(RendererQueue, EmptySurfacesQueueNothing) {
    DisplaySurface empty;
    renderer.addSprite(0, 0, nullptr, nullptr);
    renderer.addSprite(0, 0, &empty, nullptr);
    // The slot exists although no images were loaded; its empty surface is refused like the
    // others.
    renderer.addSprite(0, 0, renderer.imageSlot(101), nullptr);
    EXPECT_EQ(renderer.entryCount(), 0);
}

TEST_F(RendererQueue, KeysCarryDepthAndInsertionIndex) {
    renderer.setDrawDepth(3);
    renderer.addText(0, 0, "a", 12, 0, 0);
    // A refused box uses up no insertion index: the next entry still gets 1.
    renderer.addBox(0, 0, nullptr, 0, 0);  // no rectangle: nothing
    pf::Rect box{0, 0, 5, 6};
    // The alpha argument exceeds one byte and is stored as 0xFF.
    renderer.addBox(1, 2, &box, 0x00332211, 0x1FF);
    renderer.setDrawDepth(0x1234);
    renderer.addHostDrawnKind(7, 8, 1);
    ASSERT_EQ(renderer.entryCount(), 3);
    // The key holds the depth in its upper 16 bits and the insertion index in the lower 16. Depth
    // 0x1234 at index 2 gives 0x12340002, so comparing keys as numbers orders by depth and then by
    // age.
    EXPECT_EQ(renderer.entry(0)->key, 0x30000u);
    EXPECT_EQ(renderer.entry(1)->key, 0x30001u);
    EXPECT_EQ(renderer.entry(1)->alpha, 0xFFu);
    EXPECT_EQ(renderer.entry(1)->sourceRect.right, 5);
    EXPECT_EQ(renderer.entry(1)->colour, 0x00332211u);
    EXPECT_EQ(renderer.entry(2)->key, 0x12340002u);
    EXPECT_EQ(renderer.entry(2)->hostDrawn, 1);
    // For a host-drawn entry the align field carries the kind that was passed to addHostDrawnKind.
    EXPECT_EQ(renderer.entry(2)->align, 1u);
    EXPECT_EQ(renderer.entry(3), nullptr);
}

TEST_F(RendererQueue, DepthRaiseAndLowerRules) {
    renderer.setDrawDepth(0xfff0);
    // 0xfff0 + 67 would pass 0xffff, so the whole step is ignored rather than cut short. The 14
    // that follows lands exactly on 0xfffe, the highest depth that raising can reach.
    renderer.raiseDepth(67);
    EXPECT_EQ(renderer.drawDepth(), 0xfff0);
    renderer.raiseDepth(14);
    EXPECT_EQ(renderer.drawDepth(), 0xfffe);
    renderer.raiseDepth(1);
    EXPECT_EQ(renderer.drawDepth(), 0xfffe) << "0xffff is never reached";
    renderer.setDrawDepth(3);
    renderer.lowerDepth(1);
    renderer.lowerDepth(1);
    EXPECT_EQ(renderer.drawDepth(), 1);
    renderer.lowerDepth(1);
    EXPECT_EQ(renderer.drawDepth(), 1) << "never from 1 to 0";
    renderer.setDrawDepth(5);
    // 5 - 68 is negative; the depth stays as it was instead of stopping at 1.
    renderer.lowerDepth(68);
    EXPECT_EQ(renderer.drawDepth(), 5) << "a lowering below 1 is skipped";
    renderer.addText(0, 0, "x", 12, 0, 0);
    renderer.flushDrawList(&display.device);
    // Lowering never gets to 0, but the flush does return the depth there.
    EXPECT_EQ(renderer.drawDepth(), 0);
    EXPECT_EQ(renderer.entryCount(), 0);
}

TEST_F(RendererQueue, FullListDropsAndRecoversAfterTheFlush) {
    EXPECT_EQ(renderer.capacity(), 5120);
    const pf::Rect box{0, 0, 1, 1};
    // One box more than fits. The last stored entry has x 5119, so it is the newcomer that is
    // dropped and nothing queued earlier is overwritten.
    for (int i = 0; i < 5121; ++i) renderer.addBox(i, 0, &box, 0, 0);
    EXPECT_EQ(renderer.entryCount(), 5120);
    EXPECT_EQ(renderer.entry(5119)->x, 5119);
    // The limit holds for sprites and texts as well as boxes.
    renderer.addSprite(0, 0, &sprite, nullptr);
    renderer.addText(0, 0, "late", 12, 0, 0);
    EXPECT_EQ(renderer.entryCount(), 5120);
    renderer.flushDrawList(nullptr);
    EXPECT_EQ(renderer.entryCount(), 0);
    renderer.addText(1, 2, "again", 12, 0, 0);
    ASSERT_EQ(renderer.entryCount(), 1);
    // After the flush both halves of the key start again from 0.
    EXPECT_EQ(renderer.entry(0)->key, 0u);
}

TEST_F(RendererQueue, TextAndNumbers) {
    renderer.addText(0, 0, "", 12, 0, 0);
    renderer.addText(0, 0, nullptr, 12, 0, 0);
    renderer.addOutlinedText(0, 0, "", 12, 0, 0, 0);
    EXPECT_EQ(renderer.entryCount(), 0);

    // Zero still has to give one digit; an empty text would be refused like those above.
    renderer.addNumber(1, 2, 0, 10, 0x00FFFFFF, 2);
    renderer.addNumber(1, 2, -42, 10, 0, 0);
    // Written as a subtraction because 2147483648 is not an int literal. This value has no
    // positive counterpart in an int, so a conversion that simply negates it would overflow.
    renderer.addNumber(1, 2, -2147483647 - 1, 10, 0, 0);
    renderer.addOutlinedNumber(3, 4, 1234, 18, 0x0000FF, 0x00FF00, 6);
    renderer.addOutlinedText(5, 6, "hi", 11, 0x0000FF, 0x00FF00, 0);
    ASSERT_EQ(renderer.entryCount(), 5);
    EXPECT_STREQ(renderer.entry(0)->text, "0");
    EXPECT_EQ(renderer.entry(0)->length, 1);
    EXPECT_EQ(renderer.entry(0)->align, 2u);
    EXPECT_EQ(renderer.entry(0)->colour, 0x00FFFFFFu);
    EXPECT_EQ(renderer.entry(0)->outlined, 0);
    EXPECT_STREQ(renderer.entry(1)->text, "-42");
    EXPECT_STREQ(renderer.entry(2)->text, "-2147483648");
    EXPECT_STREQ(renderer.entry(3)->text, "1234");
    EXPECT_EQ(renderer.entry(3)->outlined, 1);
    EXPECT_EQ(renderer.entry(3)->colour, 0x00FF00u) << "colour holds the outline";
    EXPECT_EQ(renderer.entry(3)->mainColour, 0x0000FFu);
    EXPECT_EQ(renderer.entry(4)->fontHeight, 11);
}

TEST_F(RendererQueue, LongTextsAreCutOnACharacterBoundary) {
    const std::string ascii(300, 'a');
    renderer.addText(0, 0, ascii.c_str(), 12, 0, 0);
    // Each character is the byte pair C4 E3, so a cut at an odd length would leave half a
    // character at the end.
    std::string gbk;
    for (int i = 0; i < 150; ++i) gbk += "\xC4\xE3";
    renderer.addText(0, 0, gbk.c_str(), 12, 0, 0);
    std::string mixed = "a" + gbk;
    // One single byte in front shifts the pairs: 1 + 129 x 2 is 259, so here the full length is
    // used and the last byte, at index 258, is the second half of a complete pair.
    renderer.addOutlinedText(0, 0, mixed.c_str(), 12, 0, 0, 0);
    ASSERT_EQ(renderer.entryCount(), 3);
    EXPECT_EQ(renderer.entry(0)->length, 259);
    EXPECT_EQ(std::string(renderer.entry(0)->text), ascii.substr(0, 259));
    // The limit of 259 bytes would split the 130th pair, so the text is cut after 129 pairs, at
    // 258.
    EXPECT_EQ(renderer.entry(1)->length, 258);
    EXPECT_EQ(std::string(renderer.entry(1)->text), gbk.substr(0, 258));
    EXPECT_EQ(renderer.entry(2)->length, 259);
    EXPECT_EQ(static_cast<unsigned char>(renderer.entry(2)->text[258]), 0xE3);
}

TEST_F(RendererQueue, OutlinedLines) {
    renderer.addOutlinedLines(10, 20, "one line", 12, 1, 2, 6, 2, 14);
    ASSERT_EQ(renderer.entryCount(), 1);
    EXPECT_STREQ(renderer.entry(0)->text, "one line");
    renderer.flushDrawList(nullptr);

    // Empty lines are skipped and take up no height: "second" follows "first" by one step of 14,
    // at 20 + 14 = 34. The limit of 2 counts the lines that were queued, so "third" is left out.
    renderer.addOutlinedLines(10, 20, "\nfirst\n\nsecond\nthird\n", 12, 1, 2, 6, 2, 14);
    ASSERT_EQ(renderer.entryCount(), 2);
    EXPECT_STREQ(renderer.entry(0)->text, "first");
    EXPECT_EQ(renderer.entry(0)->y, 20);
    EXPECT_STREQ(renderer.entry(1)->text, "second");
    EXPECT_EQ(renderer.entry(1)->y, 34);
    EXPECT_EQ(renderer.entry(1)->outlined, 1);
    EXPECT_EQ(renderer.entry(1)->align, 6u);
    renderer.flushDrawList(nullptr);

    // Every line, but never more than eight, each within an entry.
    std::string many;
    // The fourth line is 400 bytes long, to show that cutting one line to 259 bytes does not
    // disturb the lines after it.
    for (int i = 0; i < 12; ++i) many += std::string(i == 3 ? 400 : 3, static_cast<char>('a' + i)) + "\n";
    renderer.addOutlinedTextLines(0, 100, many.c_str(), 12, 1, 2, 0, 14);
    ASSERT_EQ(renderer.entryCount(), 8);
    EXPECT_EQ(renderer.entry(3)->length, 259);
    EXPECT_STREQ(renderer.entry(7)->text, "hhh");
    // The eighth line lies seven steps below the first, at 198, so the overlong line still counts
    // as a single step.
    EXPECT_EQ(renderer.entry(7)->y, 100 + 7 * 14);
    renderer.flushDrawList(nullptr);

    // A line limit of zero or below queues nothing, and neither does a null text.
    renderer.addOutlinedLines(0, 0, "a\nb", 12, 1, 2, 0, 0, 14);
    renderer.addOutlinedLines(0, 0, "a\nb", 12, 1, 2, 0, -3, 14);
    renderer.addOutlinedLines(0, 0, nullptr, 12, 1, 2, 0, 2, 14);
    EXPECT_EQ(renderer.entryCount(), 0);
}

}  // namespace
}  // namespace tolvaren
