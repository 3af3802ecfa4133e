// Through the reference host in the soft back end's default face: where the chat line's caret
// and an item tooltip at the screen's right edge land, against the layout's own arithmetic of
// 6 pixels a byte in the 12 font (a full-width character two bytes, 12 pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "items/ItemDisplay.h"
#include "items/ItemTable.h"
#include "chat/ChatInputLine.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "support/SessionFixture.h"
#include "toolkit/TextFormatter.h"
#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;
namespace soft = platform::soft;

constexpr const char* kFace = "WenQuanYi Zen Hei Mono";
constexpr int kByteWidth = 6;

constexpr std::uint16_t rgb565(pf::ColorRef c) {
    return static_cast<std::uint16_t>((c & 0xF8) << 8 | (c >> 8 & 0xFC) << 3 | (c >> 19 & 0x1F));
}

// The ink of one colour in a band of rows: its first and last column (-1 when none).
struct Ink {
    int first = -1;
    int last = -1;
};

class TextLayoutHostTest : public test::SessionFixture {
protected:
    void SetUp() override {
        if (soft::fontFamilyFor("") != kFace) GTEST_SKIP() << "no " << kFace;
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        ASSERT_FALSE(soft::builtinFontInUse());
        session.frames(1);
    }

    std::vector<std::uint16_t> screen() {
        std::vector<std::uint16_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(session.copyBackBuffer(&pixels, &width, &height));
        EXPECT_EQ(width, 800);
        return pixels;
    }
    // In columns [left, right); with before, only the pixels that changed since.
    static Ink inkOf(const std::vector<std::uint16_t>& pixels, int top, int bottom, std::uint16_t colour,
                     const std::vector<std::uint16_t>* before, int left = 0, int right = 800) {
        Ink ink;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 800 + x;
                if (pixels[i] != colour || (before != nullptr && (*before)[i] == colour)) continue;
                ink.first = ink.first < 0 ? x : std::min(ink.first, x);
                ink.last = std::max(ink.last, x);
            }
        return ink;
    }
};

// The caret's column is its pixel position over 6 and it is drawn 3 pixels left of it: after
// "hello" and two Chinese characters it stands past the last one, touching none of them.
TEST_F(TextLayoutHostTest, CaretStandsAfterTheLastCharacter) {
    // The chat line takes the keyboard once the main bar has slid in.
    session.frames(30);
    session.keyPress(pf::kVkReturn);
    const std::string typed = "hello \xD6\xD0\xCE\xC4";
    ASSERT_TRUE(session.type(typed));
    constexpr int kTextX = ChatInputLine::kTextX;
    constexpr int kTextY = ChatInputLine::kTextY;
    constexpr int kLineLeft = kTextX - 24;  // the bar's own white lies further left
    constexpr std::uint16_t kText = rgb565(0xFFFFFF);
    constexpr std::uint16_t kCaret = rgb565(0xFFF8FF);
    // The caret blinks: the frame it is shown in.
    std::vector<std::uint16_t> pixels;
    Ink caret;
    for (int frame = 0; frame < 100 && caret.first < 0; ++frame) {
        session.frames(1);
        pixels = screen();
        caret = inkOf(pixels, kTextY, kTextY + 12, kCaret, nullptr, kLineLeft, 800);
    }
    ASSERT_GE(caret.first, 0) << "no caret";
    const int end = kTextX + static_cast<int>(typed.size()) * kByteWidth;
    const Ink text = inkOf(pixels, kTextY, kTextY + 12, kText, nullptr, kLineLeft, 800);
    ASSERT_GE(text.first, 0);
    // Each character in its cells: the text from its place to 6 pixels a byte.
    EXPECT_GE(text.first, kTextX);
    EXPECT_LE(text.first, kTextX + 1);
    EXPECT_LT(text.last, end);
    EXPECT_GE(text.last, end - kByteWidth);
    // The "|" in its cell, which begins 3 pixels left of the caret's column.
    EXPECT_GE(caret.first, end - 3);
    EXPECT_LT(caret.last, end + 3);
    EXPECT_GT(caret.first, text.last);
}

// A tooltip asked for near the right edge moves left by the layout's widths (3 pixels a byte
// either side of its centre): its box ends inside the screen and every line lies in the box,
// centred where the box is.
TEST_F(TextLayoutHostTest, RightEdgeTooltipKeepsItsLinesInsideItsBox) {
    // A stackable material: three lines (description, name, value), no durability, no level
    // rows, no note; its description longer than the room right of the cell.
    constexpr int kItem = 3568;
    constexpr int kIndex = kItem - 1;
    const ItemRecord record = ItemTable::instance().record(kItem);
    ASSERT_TRUE(record.stackable());
    ASSERT_EQ(record.maxDurability(), 0);
    ASSERT_EQ(levelRowA(kIndex), 0);
    ASSERT_EQ(levelRowB(kIndex), 0);
    const std::string description = getItemDescription(kIndex);
    const std::string name = getItemName(kIndex);
    ASSERT_EQ(description.find('\n'), std::string::npos);
    const auto& texts = kit::MessageCatalogue::texts();
    ASSERT_EQ(texts.count(219), 1u);
    const std::string& valueText = texts.at(219);
    ASSERT_TRUE(std::all_of(valueText.begin(), valueText.end(), [](char c) { return (c & 0x80) == 0; }));
    char value[260];
    formatText(value, valueText.c_str(), {record.shopValue()});

    // The bag's top right cell (slot 19) of the inventory at its shown place (543, 43).
    constexpr int kCellX = 543 + 38 + 35 * 4;
    constexpr int kCellY = 43 + 193;
    player().setItemAt(19, kItem, 0, 5);
    loadItems();
    tap(pf::kVkTab);
    session.frames(25);
    moveTo({300, 300});
    const std::vector<std::uint16_t> before = screen();
    moveTo({kCellX + 16, kCellY + 16});
    session.frames(1);
    const std::vector<std::uint16_t> shown = screen();

    const struct Line {
        std::size_t bytes;
        pf::ColorRef colour;
    } lines[] = {{description.size(), 0x48D8F8}, {name.size(), 0xFFFFFF}, {std::strlen(value), 0x7CF8}};
    const int n = 3;
    std::size_t longest = 0;
    for (const Line& line : lines) longest = std::max(longest, line.bytes);
    const int b = 3 * static_cast<int>(longest);
    int cx = kCellX + 15;
    ASSERT_GT(cx + b + 14, 800) << "the tooltip must be one that moves";
    cx = 800 - 14 - b;
    const int w = 2 * b + 25;
    const int boxLeft = cx - w / 2;
    const int boxTop = kCellY - 13 * n;
    ASSERT_LE(boxLeft + w, 800);

    // The box: what the tooltip changed above the cell is the box and nothing outside it.
    int left = 800, right = -1, top = 600;
    for (int y = 0; y < kCellY; ++y)
        for (int x = 0; x < 800; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 800 + x;
            if (before[i] == shown[i]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
        }
    EXPECT_EQ(left, boxLeft);
    EXPECT_EQ(right, boxLeft + w - 1);
    EXPECT_EQ(top, boxTop);

    // Each line centred at cx, 12 pixels a full-width character and 6 a half-width one.
    const int y0 = kCellY - 12 * n + 7;
    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        const int half = 3 * static_cast<int>(lines[k].bytes);
        const Ink ink = inkOf(shown, y0 + 12 * k, y0 + 12 * k + 12, rgb565(lines[k].colour), &before);
        ASSERT_GE(ink.first, 0);
        EXPECT_GE(ink.first, cx - half);
        EXPECT_LE(ink.first, cx - half + 2);
        EXPECT_LT(ink.last, cx + half);
        EXPECT_GE(ink.last, cx + half - kByteWidth * 2);
    }
}

}  // namespace
}  // namespace tolvaren::host
