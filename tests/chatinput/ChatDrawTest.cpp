// What the chat line draws each frame: its text, selection, caret and the input method's
// composition, queued at their places and landing in the host's back buffer.
#include <string>
#include <vector>

#include "chatinput/ChatInputTestSupport.h"
#include "chat/ChatLine.h"
#include "support/CompositionLayout.h"

namespace tolvaren::test {
namespace {

// Types into the chat edit control, draws frames and checks the queued draw entries and the
// resulting pixels. Places follow one grid: the text starts at x 229, y 579 and a byte is 6 pixels
// wide, so column n begins at 229 + 6 * n. A frame also moves state along: it can take the
// keyboard focus, reads the text that the next frame shades, and advances the blink and colour
// timers. That is why several tests draw once before they type or look.
constexpr std::uint16_t kWhitePixel = 0xFFFF;
// 0x6B2408 (blue 0x6B, green 0x24, red 0x08) in RGB565.
constexpr std::uint16_t kSelectionPixel = (0x08 >> 3) << 11 | (0x24 >> 2) << 5 | (0x6B >> 3);

TEST_F(ChatModuleTest, TextAndCaretAreDrawnAtTheBottomLine) {
    chat->drawChatInput(mi.renderer());
    EXPECT_EQ(pf::getFocus(), edit);
    // The first frame has moved the focus to the edit control; its entries are flushed so that
    // they do not mix with those of the next frame.
    mi.renderer()->flushDrawList(host.displayDevice());
    type("hello");

    clearBackBuffer();
    const std::vector<DrawEntry> entries = drawLine();
    const DrawEntry* t = findText(entries, "hello");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 229);
    EXPECT_EQ(t->y, 579);
    EXPECT_EQ(t->fontHeight, 12);
    EXPECT_EQ(t->colour, 0xFFFFFFu);
    EXPECT_EQ(t->align, 0u);
    EXPECT_GT(countPixels(229, 579, 229 + 5 * 6, 579 + 12, kWhitePixel), 20);
    EXPECT_EQ(countPixels(0, 0, 800, 560, kWhitePixel), 0);

    // The caret behind the fifth character, blinking every 500 ms.
    const DrawEntry* caret = findText(entries, "|");
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->x, 229 + 5 * 6 - 3);
    EXPECT_EQ(caret->y, 579);
    EXPECT_EQ(caret->colour, 0xFFF8FFu);
    // The caret flips once more than 500 ms have passed since the last flip: 400 keep it, 101 more
    // make 501 and hide it, and the same two waits bring it back.
    EXPECT_NE(findText(drawLine(400), "|"), nullptr);
    EXPECT_EQ(findText(drawLine(101), "|"), nullptr);
    EXPECT_EQ(findText(drawLine(400), "|"), nullptr);
    EXPECT_NE(findText(drawLine(101), "|"), nullptr);
}

TEST_F(ChatModuleTest, SelectionAndLongLineShade) {
    type(std::string(58, 'w').c_str());
    pf::sendMessage(edit, pf::kEmSetSel, 2, 5);
    clearBackBuffer();
    drawLine();  // reads the text that the next frame shades
    std::vector<DrawEntry> b = boxes(drawLine());
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].x, 572);
    EXPECT_EQ(b[0].y, 572);
    // 58 bytes are 348 pixels wide, and 348 - 332 leaves a shade of 16. It is queued ahead of the
    // selection box.
    EXPECT_EQ(b[0].sourceRect.right, 6 * 58 - 332);
    EXPECT_EQ(b[0].sourceRect.bottom, 24);
    EXPECT_EQ(b[0].colour, 0u);
    EXPECT_EQ(b[0].alpha, 160u);
    // Bytes 2 to 4 are selected, which gives x 229 + 12 = 241 and a width of 18, starting one
    // pixel above the text.
    EXPECT_EQ(b[1].x, 229 + 2 * 6);
    EXPECT_EQ(b[1].y, 578);
    EXPECT_EQ(b[1].sourceRect.right, 3 * 6);
    EXPECT_EQ(b[1].sourceRect.bottom, 12);
    EXPECT_EQ(b[1].colour, 0x6B2408u);
    EXPECT_GT(countPixels(229 + 12, 578, 229 + 30, 590, kSelectionPixel), 50);

    // 56 bytes or fewer: no shade.
    pf::setWindowText(edit, std::string(56, 'w').c_str());
    // This frame picks up the shorter text; the next one is the frame that would shade by it.
    drawLine();
    EXPECT_TRUE(boxes(drawLine()).empty());
}

TEST_F(ChatModuleTest, TextCyclesColoursWhileTheOptionIsOn) {
    type("hi");
    extended().setFlags(0x1);
    std::vector<pf::ColorRef> seen;
    for (int i = 0; i < 7; ++i) {
        const std::vector<DrawEntry> line = drawLine(401);
        const DrawEntry* t = findText(line, "hi");
        ASSERT_NE(t, nullptr);
        seen.push_back(t->colour);
    }
    // The first wait already steps from entry 0 to entry 1, and after entry 4 the index wraps to
    // 0.
    EXPECT_EQ(seen, (std::vector<pf::ColorRef>{chatColourCycle[1], chatColourCycle[2],
                                                chatColourCycle[3], chatColourCycle[4],
                                                chatColourCycle[0], chatColourCycle[1],
                                                chatColourCycle[2]}));
    // Within 400 ms the colour stays.
    EXPECT_EQ(findText(drawLine(100), "hi")->colour, chatColourCycle[2]);
    extended().setFlags(0);
    EXPECT_EQ(findText(drawLine(), "hi")->colour, 0xFFFFFFu);
}

TEST_F(ChatModuleTest, CompositionIsDrawnAboveTheCaret) {
    drawLine();
    type("ab");
    ASSERT_TRUE(soft::startComposition(edit, "\xC4\xE3\xBA\xC3", 2));
    clearBackBuffer();
    const std::vector<DrawEntry> entries = drawLine();
    const int caretX = 229 + 2 * 6;
    const std::vector<DrawEntry> b = boxes(entries);
    ASSERT_EQ(b.size(), 1u);
    // The box leaves one pixel on either side of the text: four bytes of 6 pixels plus 2 make 26.
    // From y 564 its 14 rows end at 578, just above the line at 579.
    EXPECT_EQ(b[0].x, caretX - 1);
    EXPECT_EQ(b[0].y, 564);
    EXPECT_EQ(b[0].sourceRect.right, 6 * 4 + 2);
    EXPECT_EQ(b[0].sourceRect.bottom, 14);
    const DrawEntry* c = findText(entries, "\xC4\xE3\xBA\xC3");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, caretX);
    EXPECT_EQ(c->y, 565);
    EXPECT_EQ(c->outlined, 1);
    int cursors = 0;
    // The outline tells the composition's cursor from the caret, which uses the same character.
    // The cursor position counts bytes, so 2 lies after the first character: 241 + 12 - 3 = 250.
    for (const DrawEntry& e : entries)
        if (std::string(e.text) == "|" && e.outlined == 1) {
            ++cursors;
            EXPECT_EQ(e.x, caretX + 6 * 2 - 3);
            EXPECT_EQ(e.y, 565);
        }
    EXPECT_EQ(cursors, 1);
    EXPECT_GT(countPixels(caretX - 1, 564, caretX + 25, 578, kSelectionPixel), 26 * 14 / 3);

    // The committed result goes into the line; the composition is gone.
    ASSERT_TRUE(soft::commitComposition(edit, "\xC4\xE3\xBA\xC3"));
    EXPECT_EQ(line(), "ab\xC4\xE3\xBA\xC3");
    EXPECT_TRUE(boxes(drawLine()).empty());
}

TEST_F(ChatModuleTest, CompositionBoxTextCursorAndCaretFollowTheCaretColumn) {
    const struct {
        const char* typed;
        int caret;
        const char* composition;
        int cursor;
    } cases[] = {
        {"ab", 2, "\xC4\xE3\xBA\xC3", 2},
        {"hello", 1, "\xC4\xE3", 0},
        {"", 0, "xyz", 3},
        {"abcdefghij", 10, "\xC4\xE3\xBA\xC3", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        pf::setWindowText(edit, c.typed);
        // Equal bounds place the caret without a selection, whose box would otherwise join the
        // composition's.
        pf::sendMessage(edit, pf::kEmSetSel, static_cast<pf::WParam>(c.caret), c.caret);
        drawLine();
        ASSERT_TRUE(soft::startComposition(edit, c.composition, c.cursor));
        CompositionLayout want;
        want.composition = c.composition;
        want.cursor = c.cursor;
        want.caretX = 229 + 6 * c.caret;
        want.lineY = 579;
        want.caretY = 579;
        want.caretColour = 0xFFF8FF;
        expectCompositionLayout([this] { return drawLine(); }, want);
        // Committing an empty result ends the composition without adding text, so the next case
        // starts with none open.
        ASSERT_TRUE(soft::commitComposition(edit, ""));
    }
}

TEST_F(ChatModuleTest, AnotherFieldWithTheKeyboardStopsCaretFocusAndComposition) {
    drawLine();
    type("ab");
    ASSERT_TRUE(soft::startComposition(edit, "\xC4\xE3", 2));
    inputState().setInputFlag(4, 1);
    pf::setFocus(nullptr);
    // Four frames of 300 ms span 1200 ms, longer than two blink phases, so a caret that was still
    // drawn would show up in one of them.
    for (int i = 0; i < 4; ++i) {
        // Only the composition's cursor: no caret.
        for (const DrawEntry& e : drawLine(300))
            if (std::string(e.text) == "|") {
                EXPECT_EQ(e.outlined, 1);
            }
    }
    EXPECT_EQ(pf::getFocus(), nullptr);
    EXPECT_EQ(soft::compositionOf(edit), "\xC4\xE3");

    // Back with the keyboard, the half-typed composition is dropped.
    inputState().setInputFlag(4, 0);
    drawLine();
    EXPECT_EQ(pf::getFocus(), edit);
    EXPECT_EQ(soft::compositionOf(edit), "");
    EXPECT_EQ(TextFieldFamily::of(TextFieldFamily::Id::ChatInput).compositionLength(), 0);
    EXPECT_TRUE(boxes(drawLine()).empty());
    EXPECT_EQ(line(), "ab");
}

TEST_F(ChatModuleTest, ApostropheLineTellsTheHostEveryFrame) {
    drawLine();
    EXPECT_EQ(recorder.countOf("hostChatApostrophe"), 0u);
    type("'hi");
    drawLine();
    drawLine();
    // The count follows drawn frames, not typing: two frames after the text was entered give two
    // calls.
    EXPECT_EQ(recorder.countOf("hostChatApostrophe"), 2u);
}

}  // namespace
}  // namespace tolvaren::test
