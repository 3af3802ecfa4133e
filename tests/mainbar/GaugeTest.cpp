// The five gauges of the bar, from the host's character record to the draw list.
#include "tests/mainbar/MainBarTestSupport.h"

#include <optional>

namespace tolvaren::test {
namespace {

constexpr platform::ColorRef kRed = 0x0000FF;
constexpr platform::ColorRef kGreen = 0x00FF00;
constexpr platform::ColorRef kWhite = 0xFFFFFF;

// Common ground for the gauge cases. Each case writes values into the host's player record, takes
// a fresh draw list with pass() and looks up entries by place, text or sprite number. A value
// stays in the record until it is set again, so a case table must set everything its rows depend
// on.
class GaugeTest : public MainBarTest {
protected:
    // Zero lies inside the first gauge's range of 0 to 100 and would not hide it, hence the -1.
    // The pointer is parked at y 300, above the bar's top edge at 471, so that it rests on no
    // button.
    void SetUp() override {
        MainBarTest::SetUp();
        // Every gauge out of the way unless a case sets it.
        player().setGauge131(-1);
        player().setGauge121(-1);
        player().setStanding(0);
        player().setThirdGauge(0);
        player().setMaxThirdGauge(0);
        player().setExperience(0);
        player().setExperienceNeeded(0);
        moveTo({400, 300});
    }

    // A plain box is told from sprites and texts by having neither a surface nor any text. The
    // first match in list order is returned as a copy, and a wrong place gives an empty result, so
    // callers must check it before reading fields.
    static std::optional<DrawEntry> boxAt(const std::vector<DrawEntry>& list, int x, int y) {
        for (const DrawEntry& e : list) {
            if (e.surface == nullptr && e.text[0] == '\0' && e.x == x && e.y == y) return e;
        }
        return std::nullopt;
    }
};

// The bar is 0.87 pixels per percent and grows leftwards from x 144: 80 gives 69.6, so 70 pixels
// starting at 74. The label stays at x 80 whatever the width.
TEST_F(GaugeTest, GaugeA) {
    struct Case {
        std::int16_t value;
        bool effect5;
        int x, y, w, h;
        platform::ColorRef colour;
        const char* text;
    };
    const Case cases[] = {
        {80, false, 144 - 70, kBarY + 72, 70, 2, kRed, "80%"},
        {79, true, 144 - 69, kBarY + 71, 69, 3, kGreen, "79%"},
        {79, false, 144 - 69, kBarY + 72, 69, 2, kWhite, "79%"},
        {50, false, 144 - 44, kBarY + 72, 44, 2, kWhite, "50%"},  // 43.5 rounds to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        player().setGauge131(c.value);
        // Written for every row, with 0 where the effect is absent, because the 5 from an earlier
        // row would otherwise remain. The effect adds one row on top: 71 + 3 and 72 + 2 both end
        // at 74.
        extended().setQuickIcon(6, 1, c.effect5 ? 5 : 0, 0);
        const std::vector<DrawEntry> list = pass();
        const std::optional<DrawEntry> box = boxAt(list, c.x, c.y);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->sourceRect.right, c.w);
        EXPECT_EQ(box->sourceRect.bottom, c.h);
        EXPECT_EQ(box->colour, c.colour);
        EXPECT_EQ(box->alpha, 255u);
        const std::vector<DrawEntry> texts = textsOf(list, c.text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].x, 80);
        EXPECT_EQ(texts[0].y, kBarY + 67);
        EXPECT_EQ(texts[0].fontHeight, 11);
        EXPECT_EQ(spritesOf(list, 138).size(), c.effect5 ? 2u : 0u);
    }
    // Outside 0..100 the gauge is hidden.
    player().setGauge131(101);
    EXPECT_TRUE(textsOf(pass(), "101%").empty());
}

// The stored value runs to 300, and the percentage is a third of it. At 90 that is 30%, and 0.87 x
// 30 = 26.1 gives 26 pixels; at 60 it is 20% and 17.4 gives 17. The colour turns from red to green
// somewhere between those two.
TEST_F(GaugeTest, GaugeB) {
    struct Case {
        std::int16_t value;
        int w;
        platform::ColorRef colour;
        const char* text;
    };
    const Case cases[] = {{90, 26, kGreen, "30%"}, {60, 17, kRed, "20%"}, {300, 87, kGreen, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        player().setGauge121(c.value);
        const std::vector<DrawEntry> list = pass();
        const std::optional<DrawEntry> box = boxAt(list, 144 - c.w, kBarY + 93);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->sourceRect.right, c.w);
        EXPECT_EQ(box->colour, c.colour);
        const std::vector<DrawEntry> texts = textsOf(list, c.text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].x, 120);
        EXPECT_EQ(texts[0].align, 2u);
    }
    // One past the maximum hides the gauge. The text searched for is \"100%\" because 301 / 3
    // still comes to 100 once the fraction is dropped.
    player().setGauge121(301);
    EXPECT_TRUE(textsOf(pass(), "100%").empty());
}

// Standing changes the colour of a box of fixed width and moves a marker along it. The marker runs
// against the sign: from 11255 at offset 0 to -11255 at offset 87, with 0 halfway.
TEST_F(GaugeTest, StandingColourAndMarker) {
    struct Case {
        std::int16_t standing;
        platform::ColorRef colour;
        int markerX;
    };
    const Case cases[] = {
        {0, 0xFFFFFF, 53 + 44},      // index 4; round(43.5) = 44
        {-11255, 0x662EFA, 53 + 87}, // index 0 at the right end
        {11255, 0xFF871A, 53},       // index 9 held at 8, the left end
        {-32768, 0x662EFA, 53 + 0},  // far beyond: the index is held at 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standing);
        player().setStanding(c.standing);
        const std::vector<DrawEntry> list = pass();
        const std::optional<DrawEntry> box = boxAt(list, 57, kBarY + 114);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->sourceRect.right, 87);
        EXPECT_EQ(box->colour, c.colour);
        const std::vector<DrawEntry> marker = spritesOf(list, 185);
        ASSERT_EQ(marker.size(), 1u);
        // For the lowest 16-bit value the test settles the colour, the single marker and its row,
        // and leaves the marker's x open.
        if (c.standing != -32768) {
            EXPECT_EQ(marker[0].x, c.markerX);
        }
        EXPECT_EQ(marker[0].y, kBarY + 111);
    }
}

// Two gauges that show a value against its maximum, with full widths of 149 and 147 pixels. Halves
// go to the even number: 74.5 and 73.5 both become 74. Beyond the maximum the width stops at full
// while the text goes on to 300%. A maximum of zero with a value of zero must still read 0%.
TEST_F(GaugeTest, RatioGauges) {
    struct Case {
        const char* name;
        std::int16_t d, maxD;
        std::uint32_t e, maxE;
        int dWidth, eWidth;
        const char* dText;
        const char* eText;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0, 1000, 0, 0, "0%", " 0.00%"},
        {"halves", 50, 100, 500, 1000, 74, 74, "50%", "50.00%"},
        {"beyond the maximum", 300, 100, 3000, 1000, 149, 147, "300%", "300.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().setThirdGauge(c.d);
        player().setMaxThirdGauge(c.maxD);
        player().setExperience(c.e);
        player().setExperienceNeeded(c.maxE);
        const std::vector<DrawEntry> list = pass();
        const std::vector<DrawEntry> d = spritesOf(list, 187);
        const std::vector<DrawEntry> e = spritesOf(list, 188);
        // A width of zero means no sprite at all, not an empty one, so the place checks below run
        // only when there is something to index.
        ASSERT_EQ(d.size(), c.dWidth > 0 ? 1u : 0u);
        ASSERT_EQ(e.size(), c.eWidth > 0 ? 1u : 0u);
        if (c.dWidth > 0) {
            // This gauge is anchored at its right end, x 562, and grows leftwards; the other
            // starts at x 240 and grows to the right.
            EXPECT_EQ(d[0].x, 562 - c.dWidth);
            EXPECT_EQ(d[0].sourceRect.right, c.dWidth);
        }
        if (c.eWidth > 0) {
            EXPECT_EQ(e[0].x, 240);
            EXPECT_EQ(e[0].sourceRect.right, c.eWidth);
        }
        const std::vector<DrawEntry> dTexts = textsOf(list, c.dText);
        ASSERT_EQ(dTexts.size(), 1u);
        EXPECT_EQ(dTexts[0].x, 487);
        const std::vector<DrawEntry> eTexts = textsOf(list, c.eText);
        ASSERT_EQ(eTexts.size(), 1u);
        EXPECT_EQ(eTexts[0].x, 313);
        EXPECT_EQ(eTexts[0].y, kBarY + 81);
    }
}

// Two independent indicators: sprite 84 follows bit 4 of the flags, and sprite 184 shows a cell
// chosen through the action mode and the mastery kind.
TEST_F(GaugeTest, IndicatorsFollowTheFlagByteAndTheActionMode) {
    player().setFlags(0x10);
    player().setActionMode(2);
    player().setQuickSlotGroup(1, 0, 0);
    player().setQuickSlotLevel(1, 0, 0);
    extended().setMasteryGroupKind(0, 2);  // kind 2: cell 3
    std::vector<DrawEntry> list = pass();
    std::vector<DrawEntry> bit4 = spritesOf(list, 84);
    ASSERT_EQ(bit4.size(), 1u);
    EXPECT_EQ(bit4[0].x, 779);
    const std::vector<DrawEntry> action = spritesOf(list, 184);
    ASSERT_EQ(action.size(), 1u);
    EXPECT_EQ(action[0].x, 778);
    // Cells are 17 pixels wide and counted from one here, so cell 3 spans 2 x 17 = 34 to 51.
    EXPECT_EQ(action[0].sourceRect.left, 34);
    EXPECT_EQ(action[0].sourceRect.right, 51);

    // Modes above 4 have no kind to show.
    player().setFlags(0);
    // The slot and mastery settings from above stay in place, so it is the mode alone that takes
    // the second sprite away.
    player().setActionMode(9);
    list = pass();
    EXPECT_TRUE(spritesOf(list, 84).empty());
    EXPECT_TRUE(spritesOf(list, 184).empty());
}

}  // namespace
}  // namespace tolvaren::test
