// Every answer button of every message box kind: which host call, window or result it reaches,
// and nothing else.
#include <string>
#include <vector>

#include "dialogs/DialogTestSupport.h"

namespace tolvaren::test {
namespace {

// Fills the cell columns of rows whose slot is 0 or -1. The rectangles are compared only for slots
// above 0, so these values are never used.
constexpr pf::Rect kNoCell{-1, -1, -1, -1};

// One row describes one button: where it is, how it looks while held and after the click, and
// everything the answer may cause.
struct AnswerCase {
    const char* name;
    std::int32_t kind;
    std::int32_t subKind;
    std::int32_t value1;
    // The button: from the box's centre line (cx) or its left edge, and its size.
    bool fromCentre;
    // The click goes to the middle of this rectangle. For kind2_first that is cx - 49 + 24 = cx -
    // 25 and y + 55 + 9 = y + 64.
    std::int32_t dx, dy, w, h;
    // Image slot of its cells; 0: a text button; -1: no button there.
    int slot;
    // Source rectangles on the slot's sheet. On slot 101 the pressed cell lies 49 pixels to the
    // right of the normal one, on slot 98 it lies 18 pixels below.
    pf::Rect normal;
    pf::Rect pressed;
    // Tells which cell is drawn in the frame of the release: true where the button still shows its
    // pressed cell, false where it is already back to normal.
    bool pressedOnClick;
    std::vector<std::string> after;  // host calls after the two click sounds
    std::int32_t result;
    bool opensCharacterWindow;
};

// Must stay above kCases. Objects in one source file are initialised in the order they are
// defined, and kCases copies this vector while it is built.
const std::vector<std::string> kNothing;

// GoogleTest finds this by the argument's type and prints the row's name instead of its raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Kinds 9 and 14 have no row, since their OK depends on typed amounts and is tested in
// MessageBoxAmountTest. Sub-kind 16 moves the buttons of kind 4 apart: they span -52 to -13 and 13
// to 52, where other rows have them touching at the centre. Kind 8 reports value1 to the host, and
// value1 2 also opens the character window with one more sound.
const AnswerCase kCases[] = {
    {"kind0_ok", 0, 3, 0, true, -24, 55, 49, 18, 101, {0, 0, 49, 18}, {49, 0, 98, 18}, true, kNothing, 1, false},
    {"kind1_ok", 1, 3, 0, true, -24, 55, 49, 18, 101, {0, 0, 49, 18}, {49, 0, 98, 18}, true, kNothing, 1, false},
    {"kind2_first", 2, 3, 0, true, -49, 55, 49, 18, 101, {0, 0, 49, 18}, {49, 0, 98, 18}, false, kNothing, 1, false},
    {"kind2_second", 2, 3, 0, true, 0, 55, 49, 18, 101, {0, 18, 49, 36}, {49, 18, 98, 36}, false, kNothing, 2, false},
    {"kind3_first", 3, 3, 0, true, -39, 55, 39, 18, 98, {0, 0, 39, 18}, {0, 18, 39, 36}, false, kNothing, 1, false},
    {"kind3_second", 3, 3, 0, true, 0, 55, 39, 18, 98, {78, 0, 117, 18}, {78, 18, 117, 36}, false, kNothing, 2, false},
    {"kind4_first", 4, 3, 0, true, -39, 62, 39, 18, 98, {0, 0, 39, 18}, {0, 18, 39, 36}, false, kNothing, 1, false},
    {"kind4_second", 4, 3, 0, true, 0, 62, 39, 18, 98, {78, 0, 117, 18}, {78, 18, 117, 36}, false, kNothing, 2, false},
    {"kind4_item_first", 4, 16, 0, true, -52, 59, 39, 18, 98, {0, 0, 39, 18}, {0, 18, 39, 36}, false, kNothing, 1, false},
    {"kind4_item_second", 4, 16, 0, true, 13, 59, 39, 18, 98, {78, 0, 117, 18}, {78, 18, 117, 36}, false, kNothing, 2, false},
    {"kind5_first", 5, 3, 0, true, 31, 61, 39, 18, 98, {0, 0, 39, 18}, {0, 18, 39, 36}, false, kNothing, 1, false},
    {"kind5_second", 5, 3, 0, true, 70, 61, 39, 18, 98, {78, 0, 117, 18}, {78, 18, 117, 36}, false, kNothing, 2, false},
    {"kind6_first", 6, 3, 0, true, -49, 55, 49, 18, 101, {0, 252, 49, 270}, {49, 252, 98, 270}, false, {"hostMessageBoxYesNo 0"}, 1, false},
    {"kind6_second", 6, 3, 0, true, 0, 55, 49, 18, 101, {0, 72, 49, 90}, {49, 72, 98, 90}, false, {"hostMessageBoxYesNo 1"}, 2, false},
    {"kind7_first", 7, 3, 0, true, -39, 55, 39, 18, 98, {0, 0, 39, 18}, {0, 18, 39, 36}, false, {"hostMessageBoxKind7"}, 1, false},
    {"kind7_second", 7, 3, 0, true, 0, 55, 39, 18, 98, {78, 0, 117, 18}, {78, 18, 117, 36}, false, kNothing, 2, false},
    {"kind8_first", 8, 3, 5, true, 1, 55, 39, 18, 98, {0, 0, 39, 18}, {0, 18, 39, 36}, true, {"hostMessageBoxValue 5"}, 1, false},
    {"kind8_first_value2", 8, 3, 2, true, 1, 55, 39, 18, 98, {0, 0, 39, 18}, {0, 18, 39, 36}, true, {"hostMessageBoxValue 2", "hostPlaySound 2 12"}, 1, true},
    {"kind8_second", 8, 3, 2, true, 40, 55, 39, 18, 98, {78, 0, 117, 18}, {78, 18, 117, 36}, true, kNothing, 2, false},
    {"kind10_first", 10, 3, 0, false, 80, 50, 32, 11, 0, kNoCell, kNoCell, false, {"hostChooseOption 1"}, 1, false},
    {"kind10_second", 10, 3, 0, false, 120, 50, 32, 11, 0, kNoCell, kNoCell, false, {"hostChooseOption 2"}, 2, false},
    {"kind11_ok", 11, 3, 0, true, -24, 61, 49, 18, 101, {0, 0, 49, 18}, {49, 0, 98, 18}, true, kNothing, 1, false},
    {"kind12_ok", 12, 3, 0, true, -24, 61, 49, 18, 101, {0, 0, 49, 18}, {49, 0, 98, 18}, true, kNothing, 1, false},
    {"kind13_nothing", 13, 3, 0, true, -24, 55, 49, 18, -1, kNoCell, kNoCell, false, kNothing, 0, false},
    {"kind15_nothing", 15, 3, 0, true, -24, 55, 49, 18, -1, kNoCell, kNoCell, false, kNothing, 0, false},
};

bool sameRect(const pf::Rect& a, const pf::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class MessageBoxAnswers : public DialogFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswers, ButtonReachesExactlyItsTarget) {
    const AnswerCase& c = GetParam();
    ask(c.kind, c.subKind, c.value1);
    ASSERT_EQ(box->visible(), 1);
    const std::int32_t x = box->x();
    const std::int32_t y = box->y();
    const std::int32_t bx = (c.fromCentre ? x + box->width() / 2 : x) + c.dx;
    const std::int32_t by = y + c.dy;
    const std::int32_t px = bx + c.w / 2;
    const std::int32_t py = by + c.h / 2;

    recorder.clear();
    // The pointer rests on the button for a frame before the press, and press and release then
    // happen at the same point.
    step(px, py, 0);
    step(px, py, 1);
    // A held button stops the drag that the press on the box began.
    EXPECT_EQ(box->dragging(), c.slot >= 0 ? 0 : 1);
    if (c.slot > 0) {
        const DrawEntry* cell = spriteAt(bx, by, c.slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(sameRect(cell->sourceRect, c.pressed));
    }
    step(px, py, 0);  // the click
    if (c.slot > 0) {
        const DrawEntry* cell = spriteAt(bx, by, c.slot);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(sameRect(cell->sourceRect, c.pressedOnClick ? c.pressed : c.normal));
    } else if (c.slot == 0) {
        // Kind 10's options are plain text with no cell to compare, so the change of colour from
        // 0x00D8FF to 0x0000FF shows that the button is hot.
        const auto hot = textsAt(bx, by);
        ASSERT_EQ(hot.size(), 1u);
        EXPECT_EQ(hot[0]->colour, 0x0000FFu);
    }
    // The answer can be read in the frame of the click, before the box has closed.
    EXPECT_EQ(box->result(), c.result);
    idle();
    idle();

    std::vector<std::string> expected;
    // A hit gives these two sounds before any host call. Kinds 13 and 15 have no button, so for
    // them the whole list must be empty.
    if (c.slot >= 0) expected = {"hostPlaySound 2 12", "hostPlaySound 2 9"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    // The full list is compared in order, so a surplus call fails the row just as a missing one
    // does.
    EXPECT_EQ(calls(), expected);
    // The answer outlives the close.
    EXPECT_EQ(box->result(), c.result);
    EXPECT_EQ(box->openState(), c.slot >= 0 ? WindowBase::kClosed : WindowBase::kOpen);
    EXPECT_EQ(characterWindow->openState(),
              c.opensCharacterWindow ? WindowBase::kOpen : WindowBase::kClosed);
    // No answer in the table may open the shop window.
    EXPECT_EQ(shopWindow->openState(), WindowBase::kClosed);
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, MessageBoxAnswers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvaren::test
