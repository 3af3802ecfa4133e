// Where a text field's open composition and its caret are drawn: the box a pixel left of the
// caret and 15 above the text line (6 pixels a byte and 2 more wide, 14 high, 0x6B2408 opaque),
// the composition on the caret and its cursor "|", 14 above the line, both white outlined in
// black, and the blinking caret "|" 3 pixels left of the caret.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "toolkit/DrawEntry.h"

namespace tolvaren::test {

struct CompositionLayout {
    std::string composition;
    // The input method's cursor, in bytes.
    int cursor = 0;
    int caretX = 0;
    // The text line the composition sits above.
    int lineY = 0;
    // Where the caret "|" is drawn.
    int caretY = 0;
    platform::ColorRef caretColour = 0xFFFFFF;
};

// Draws frames (one a call, at most 80) until the caret shows, and checks that frame's list.
inline void expectCompositionLayout(const std::function<std::vector<DrawEntry>()>& draw,
                                    const CompositionLayout& want) {
    constexpr platform::ColorRef kBoxColour = 0x6B2408;
    auto isCaret = [&want](const DrawEntry& e) {
        return std::string(e.text) == "|" && e.outlined == 0 && e.y == want.caretY;
    };
    std::vector<DrawEntry> list;
    bool caretShown = false;
    for (int i = 0; i < 80 && !caretShown; ++i) {
        list = draw();
        for (const DrawEntry& e : list) caretShown = caretShown || isCaret(e);
    }
    ASSERT_TRUE(caretShown) << "no caret at y " << want.caretY;

    int boxes = 0;
    int texts = 0;
    int cursors = 0;
    int carets = 0;
    for (const DrawEntry& e : list) {
        const std::string t = e.text;
        // Selection boxes share the colour but sit on the text line.
        if (e.surface == nullptr && e.hostDrawn == 0 && t.empty() && e.colour == kBoxColour &&
            e.y != want.lineY - 1) {
            ++boxes;
            EXPECT_EQ(e.x, want.caretX - 1) << "box x";
            EXPECT_EQ(e.y, want.lineY - 15) << "box y";
            EXPECT_EQ(e.sourceRect.right, 6 * static_cast<int>(want.composition.size()) + 2)
                << "box width";
            EXPECT_EQ(e.sourceRect.bottom, 14) << "box height";
            EXPECT_EQ(e.alpha, 255u) << "box alpha";
        } else if (t == want.composition) {
            ++texts;
            EXPECT_EQ(e.x, want.caretX) << "composition x";
            EXPECT_EQ(e.y, want.lineY - 14) << "composition y";
            EXPECT_EQ(e.outlined, 1);
            EXPECT_EQ(e.fontHeight, 12);
            EXPECT_EQ(e.mainColour, 0xFFFFFFu);
            EXPECT_EQ(e.colour, 0x000000u) << "outline";
        } else if (t == "|" && e.outlined == 1) {
            ++cursors;
            EXPECT_EQ(e.x, want.caretX + 6 * want.cursor - 3) << "cursor x";
            EXPECT_EQ(e.y, want.lineY - 14) << "cursor y";
            EXPECT_EQ(e.mainColour, 0xFFFFFFu);
            EXPECT_EQ(e.colour, 0x000000u) << "cursor outline";
        } else if (t == "|") {
            ++carets;
            EXPECT_EQ(e.x, want.caretX - 3) << "caret x";
            EXPECT_EQ(e.y, want.caretY) << "caret y";
            EXPECT_EQ(e.colour, want.caretColour) << "caret colour";
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(cursors, 1);
    EXPECT_EQ(carets, 1);
}

}  // namespace tolvaren::test
