// The message box's skins and places, its layouts, the bounded texts and lines, the front
// request and the death notice's close refusal.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/DialogTestSupport.h"
#include "items/ItemTable.h"
#include "tools/kit/MsgDllWriter.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {
namespace {

// ---- Skin and place by kind ----

struct SkinCase {
    // One kind and sub-kind with the image slot and the place they must lead to.
    std::int32_t kind;
    std::int32_t subKind;
    int slot;
    bool deathNoticePlace;
};

class MessageBoxSkins : public DialogFixture, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(MessageBoxSkins, KindChoosesSkinAndPlace) {
    const SkinCase& c = GetParam();
    ask(c.kind, c.subKind);
    const DisplaySurface* skin = renderer.imageSlot(c.slot);
    // The expected place is worked out from the skin's size, so an empty skin has to stop the test
    // here.
    ASSERT_FALSE(skin->empty());
    EXPECT_EQ(box->background(), skin);
    if (c.deathNoticePlace) {
        EXPECT_EQ(box->x(), 285);
        EXPECT_EQ(box->y(), 390);
    } else {
        // The box is centred on x 400 and its lower edge sits at y 450. A skin of 230 by 100, for
        // example, would stand at 400 - 115 = 285 and 450 - 100 = 350.
        EXPECT_EQ(box->x(), 400 - skin->width() / 2);
        EXPECT_EQ(box->y(), 450 - skin->height());
    }
    EXPECT_EQ(box->visible(), 1);
    EXPECT_EQ(box->needsSetup(), 0);
    // The skin is drawn at the new place.
    EXPECT_NE(spriteAt(box->x(), box->y(), c.slot), nullptr);
}

// Kind -1 still gets skin 255, the one kinds 0, 2, 13 and 15 use. Kind 4 shares skin 237 with
// kinds 1, 3 and 10, yet sub-kind 22 does not move it. Sub-kind 8 overrides the kind: 0, 5 and 9
// would otherwise take 255, 227 and 220.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, MessageBoxSkins,
    ::testing::Values(SkinCase{0, 3, 255, false}, SkinCase{1, 3, 237, false},
                      SkinCase{2, 3, 255, false}, SkinCase{3, 3, 237, false},
                      SkinCase{4, 3, 237, false}, SkinCase{5, 3, 227, false},
                      SkinCase{6, 3, 237, false}, SkinCase{7, 3, 237, false},
                      SkinCase{8, 3, 237, false}, SkinCase{9, 3, 220, false},
                      SkinCase{10, 3, 237, false}, SkinCase{11, 3, 237, false},
                      SkinCase{12, 3, 227, false}, SkinCase{13, 3, 255, false},
                      SkinCase{14, 3, 220, false}, SkinCase{15, 3, 255, false},
                      SkinCase{-1, 3, 255, false},
                      // The death notice sits at its own place on the question skins only.
                      SkinCase{1, 22, 237, true}, SkinCase{3, 22, 237, true},
                      SkinCase{10, 22, 237, true}, SkinCase{4, 22, 237, false},
                      SkinCase{0, 22, 255, false},
                      // Sub-kind 8 always takes the centred question skin.
                      SkinCase{0, 8, 237, false}, SkinCase{9, 8, 237, false},
                      SkinCase{5, 8, 237, false}));

// ---- Texts of each layout ----

struct Placed {
    // True measures dx from the box's centre line, false from its left edge.
    bool fromCentre;
    std::int32_t dx, dy;
    std::string text;  // "#n": message text n
    // In the tables 6 goes with places on the centre line and 0 with places measured from the left
    // edge.
    std::uint32_t align;
    pf::ColorRef colour;
};

// Title, text and lines are handed to the box for every kind, while expected lists just what that
// kind draws of them.
struct LayoutCase {
    const char* name;
    std::int32_t kind;
    const char* title;
    const char* text;
    std::vector<const char*> lines;
    std::vector<Placed> expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

constexpr pf::ColorRef kTitleColour = 0x00E1FF;
constexpr pf::ColorRef lineColour(int i) { return 0x101010u * static_cast<pf::ColorRef>(i + 1); }

// Rows of text are 14 pixels apart. A title alone in kind 0 sits at 34, halfway between the 27 and
// 41 that kinds 1 and 2 use for two texts, while kind 6 leaves it at 27. The line layouts get more
// lines than they show: kinds 4 and 11 draw three of four, kind 5 four of five. Kind 10 draws
// message texts and ignores the caller's, and kind 13 draws nothing.
const LayoutCase kLayouts[] = {
    {"kind0_title_alone", 0, "Only", "", {}, {{true, 0, 34, "Only", 6, kTitleColour}}},
    {"kind1_two_texts", 1, "T", "U", {}, {{true, 0, 27, "T", 6, kTitleColour}, {true, 0, 41, "U", 6, kTitleColour}}},
    {"kind2_two_texts", 2, "T", "U", {}, {{true, 0, 27, "T", 6, kTitleColour}, {true, 0, 41, "U", 6, kTitleColour}}},
    {"kind3_title_alone", 3, "T", "", {}, {{true, 0, 30, "T", 6, kTitleColour}}},
    {"kind8_two_texts", 8, "T", "U", {}, {{true, 0, 23, "T", 6, kTitleColour}, {true, 0, 37, "U", 6, kTitleColour}}},
    {"kind6_title_alone_stays", 6, "T", "", {}, {{true, 0, 27, "T", 6, kTitleColour}}},
    {"kind6_two_texts", 6, "T", "U", {}, {{true, 0, 27, "T", 6, kTitleColour}, {true, 0, 41, "U", 6, kTitleColour}}},
    {"kind7_two_texts", 7, "T", "U", {}, {{true, 0, 23, "T", 6, kTitleColour}, {true, 0, 37, "U", 6, kTitleColour}}},
    {"kind4_lines", 4, "T", "U", {"a", "b", "c", "d"},
     {{true, 0, 20, "a", 6, lineColour(0)}, {true, 0, 34, "b", 6, lineColour(1)}, {true, 0, 48, "c", 6, lineColour(2)}}},
    {"kind5_lines_left", 5, "T", "U", {"a", "b", "c", "d", "e"},
     {{false, 30, 20, "a", 0, lineColour(0)}, {false, 30, 34, "b", 0, lineColour(1)},
      {false, 30, 48, "c", 0, lineColour(2)}, {false, 30, 62, "d", 0, lineColour(3)}}},
    {"kind11_lines", 11, "T", "U", {"a", "b", "c", "d"},
     {{true, 0, 19, "a", 6, lineColour(0)}, {true, 0, 33, "b", 6, lineColour(1)}, {true, 0, 47, "c", 6, lineColour(2)}}},
    {"kind12_lines", 12, "T", "U", {"a", "b", "c"},
     {{true, 0, 19, "a", 6, lineColour(0)}, {true, 0, 33, "b", 6, lineColour(1)}, {true, 0, 47, "c", 6, lineColour(2)}}},
    {"kind10_options", 10, "T", "U", {"a"},
     {{true, 0, 27, "#736", 6, 0x00BE00}, {false, 80, 50, "#737", 0, 0x00D8FF}, {false, 120, 50, "#738", 0, 0x00D8FF}}},
    {"kind13_nothing", 13, "T", "U", {"a"}, {}},
};

using TextKey = std::tuple<std::int32_t, std::int32_t, std::string, std::uint32_t, pf::ColorRef>;

class MessageBoxLayouts : public DialogFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MessageBoxLayouts, DrawsExactlyItsTexts) {
    const LayoutCase& c = GetParam();
    ask(c.kind);
    // The texts come after ask because ask puts its own title in the box, and choosing a kind
    // empties the line list.
    box->setMessageTexts(c.title, c.text, kTitleColour);
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        box->addMessageLine(static_cast<std::int32_t>(i), c.lines[i], lineColour(static_cast<int>(i)));
    idle();

    const std::int32_t x = box->x(), y = box->y(), cx = x + box->width() / 2;
    std::vector<TextKey> expected;
    for (const Placed& p : c.expected) {
        std::string text = p.text;
        // "#736" becomes message text 736, looked up at run time so the table does not depend on
        // the wording.
        if (text[0] == '#') text = messageText(static_cast<unsigned>(std::stoi(text.substr(1))));
        expected.emplace_back((p.fromCentre ? cx : x) + p.dx, y + p.dy, text, p.align, p.colour);
    }
    std::vector<TextKey> drawn;
    // Every text of the frame is collected, not just the expected ones, so anything extra on
    // screen fails the comparison.
    for (const DrawEntry* e : texts()) {
        EXPECT_EQ(e->fontHeight, 12);
        EXPECT_EQ(e->outlined, 0);
        drawn.emplace_back(e->x, e->y, std::string(e->text), e->align, e->colour);
    }
    // Both lists are sorted because the order of drawing is not under test.
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, MessageBoxLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class MessageBoxTest : public DialogFixture {
protected:
    // Collects the outlined texts of the frame, sorted. For these entries colour is the outline
    // and mainColour the letters, so the key takes mainColour.
    std::vector<TextKey> outlinedTexts() const {
        std::vector<TextKey> out;
        for (const DrawEntry* e : texts()) {
            if (e->outlined == 0) continue;
            EXPECT_EQ(e->colour, 0u) << "black outline";
            out.emplace_back(e->x, e->y, std::string(e->text), e->align, e->mainColour);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(MessageBoxTest, LayoutCPlacesTheLastTwoLinesCentred) {
    ask(14);
    const char* words[] = {"l0", "l1", "l2", "l3", "l4"};
    for (int i = 0; i < 5; ++i) box->addMessageLine(i, words[i], lineColour(i));
    idle();
    const std::int32_t x = box->x(), y = box->y(), cx = x + box->width() / 2;
    // With five lines, the first three run from the left at 23, 37 and 51. The last two are
    // centred at 14 * 5 + 4 = 74 and 14 * 5 + 18 = 88, so their place depends on the number of
    // lines.
    std::vector<TextKey> expected = {
        {x + 45, y + 23, "l0", 0, lineColour(0)},  {x + 45, y + 37, "l1", 0, lineColour(1)},
        {x + 45, y + 51, "l2", 0, lineColour(2)},  {cx, y + 14 * 5 + 4, "l3", 6, lineColour(3)},
        {cx, y + 14 * 5 + 18, "l4", 6, lineColour(4)},
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outlinedTexts(), expected);
}

TEST_F(MessageBoxTest, LayoutCWithFewLinesDrawsOnlyLinesThatExist) {
    ask(9);
    idle();
    // With no lines at all, the places of the last two must stay empty.
    EXPECT_TRUE(outlinedTexts().empty());

    box->addMessageLine(0, "only", lineColour(0));
    idle();
    const std::int32_t y = box->y(), cx = box->x() + box->width() / 2;
    // A single line takes the place of the last one, 14 * 1 + 18 = 32, and nothing is drawn for
    // the line before it.
    EXPECT_EQ(outlinedTexts(), (std::vector<TextKey>{{cx, y + 32, "only", 6, lineColour(0)}}));
}

TEST_F(MessageBoxTest, LinesBeyondTenAreIgnored) {
    ask(9);
    std::string words[12];
    // Twelve lines are offered to a box that holds ten; w10 and w11 must be dropped without
    // touching the others.
    for (int i = 0; i < 12; ++i) {
        words[i] = "w" + std::to_string(i);
        box->addMessageLine(i, words[i].c_str(), lineColour(i % 10));
    }
    EXPECT_EQ(box->lineCount(), 10);
    EXPECT_STREQ(box->line(9), "w9");
    EXPECT_STREQ(box->line(10), "");
    // Reading outside the list, above or below, gives an empty string.
    EXPECT_STREQ(box->line(-1), "");
    // A negative index is ignored and does not change the count.
    box->addMessageLine(-3, "neg", 0);
    EXPECT_EQ(box->lineCount(), 10);
    idle();
    const auto drawn = outlinedTexts();
    ASSERT_EQ(drawn.size(), 10u);
    const std::int32_t y = box->y(), cx = box->x() + box->width() / 2;
    // The last of ten lines follows the same rule as before: 14 * 10 + 18 = 158.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), TextKey{cx, y + 158, "w9", 6, lineColour(9)}),
              drawn.end());

    // Line 0 starts the list again.
    box->setLineCount(0);
    box->addMessageLine(0, "fresh", 0xFF);
    EXPECT_STREQ(box->line(0), "fresh");
    // Place 5 held w5 a moment ago. Lines past the count read as empty, so old text does not come
    // back when the list is started again.
    EXPECT_STREQ(box->line(5), "");
    EXPECT_EQ(box->lineCount(), 1);
}

TEST_F(MessageBoxTest, KindFourWithAnItemDrawsItsFrameAndIcon) {
    // An item with an icon on the sheet.
    int itemId = 1;
    // Looks for the first id whose icon number is at least 1, since a lower number has no cell on
    // the sheet. If the whole table has none, the id ends past kLastItemId and the ASSERT below
    // stops the test.
    while (itemId <= ItemTable::kLastItemId && ItemTable::instance().record(itemId).icon() < 1)
        ++itemId;
    ASSERT_LE(itemId, ItemTable::kLastItemId);
    const std::int32_t icon = ItemTable::instance().record(itemId).icon();

    ask(4, 16, 0, itemId, 7);
    const std::int32_t x = box->x(), y = box->y();
    // The frame cell is 33 pixels square (37 to 70, 192 to 225) and the icon cell 29, so placing
    // the icon 2 pixels further in leaves an even border.
    const DrawEntry* frameCell = spriteAt(x + 43, y + 22, 247);
    ASSERT_NE(frameCell, nullptr);
    EXPECT_EQ(frameCell->sourceRect.left, 37);
    EXPECT_EQ(frameCell->sourceRect.top, 192);
    EXPECT_EQ(frameCell->sourceRect.right, 70);
    EXPECT_EQ(frameCell->sourceRect.bottom, 225);
    // value2 is the item id: the icon drawn is that item's.
    const DrawEntry* iconCell = spriteAt(x + 45, y + 24, 7);
    ASSERT_NE(iconCell, nullptr);
    // Icon numbers start at 1 and the sheet has 17 cells of 29 pixels in a row. Icon 18 gives 17 %
    // 17 = 0 and 17 / 17 = 1, so left 0 and top 29.
    EXPECT_EQ(iconCell->sourceRect.left, (icon - 1) % 17 * 29);
    EXPECT_EQ(iconCell->sourceRect.top, (icon - 1) / 17 * 29);

    // Without the item sub-kind, or with an id outside the table, no icon.
    ask(4, 3, 0, itemId, 7);
    EXPECT_EQ(spriteAt(box->x() + 43, box->y() + 22, 247), nullptr);
    EXPECT_EQ(spriteAt(box->x() + 45, box->y() + 24, 7), nullptr);
    // Zero, negative ids and one past the table must leave the frame drawn and the icon out, with
    // no read outside the table.
    for (std::int32_t bad : {0, -5, 3581, INT32_MIN}) {
        ask(4, 16, 0, bad, 7);
        EXPECT_NE(spriteAt(box->x() + 43, box->y() + 22, 247), nullptr);
        EXPECT_EQ(spriteAt(box->x() + 45, box->y() + 24, 7), nullptr) << bad;
    }
}

TEST_F(MessageBoxTest, SetMessageKindClearsTheAnswerState) {
    // The box gets a result, a sub-kind and a line first, so that clearing each of them can be
    // seen.
    box->setResult(2);
    box->setSubKind(9);
    box->addMessageLine(0, "x", 0);
    box->setMessageKind(6);
    EXPECT_EQ(box->kind(), 6);
    EXPECT_EQ(box->result(), 0);
    EXPECT_EQ(box->subKind(), 0);
    EXPECT_EQ(box->lineCount(), 0);
}

TEST_F(MessageBoxTest, OpenWithSetsUpTheQuestionAndPutsTheBoxInFront) {
    // Leaves an old answer, sub-kind and line behind, all of which openWith has to replace or
    // clear.
    box->setResult(2);
    box->setSubKind(9);
    box->addMessageLine(0, "old", 0);
    manager.clearFrontRequests();
    EXPECT_TRUE(box->openWith(2, 5, "Title", "Text", 0x00FFFF, QuestionOwner::none()));
    EXPECT_EQ(box->kind(), 2);
    EXPECT_EQ(box->result(), 0);
    EXPECT_EQ(box->subKind(), 5);
    EXPECT_EQ(box->lineCount(), 0);
    EXPECT_STREQ(box->title(), "Title");
    EXPECT_STREQ(box->text(), "Text");
    EXPECT_EQ(box->textColour(), 0x00FFFFu);
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->frontRequest(), 1);
    // The box counts as open at once, but the first frame only sets it up; it becomes visible in
    // the second.
    idle();
    idle();
    EXPECT_EQ(box->visible(), 1);
    // The last window in the manager's order is the one in front.
    EXPECT_EQ(manager.windowAt(manager.count() - 1), box.get());

    // Asked again while open and out of front: the new question comes to the front.
    manager.clearFrontRequests();
    // A new question replaces the one on show without a close in between, and it asks for the
    // front again.
    EXPECT_TRUE(box->openWith(3, 6, "Again", "", 0xFFFFFF, QuestionOwner::none()));
    EXPECT_EQ(box->kind(), 3);
    EXPECT_EQ(box->subKind(), 6);
    EXPECT_EQ(box->frontRequest(), 1);
}

TEST_F(MessageBoxTest, TheDeathQuestionRefusesEveryOtherAskerUntilItIsAnswered) {
    // The death notice is open from here on, and each way of asking something else has to fail
    // without changing it.
    ask(3, MessageBoxWindow::kSubKindDeathNotice);
    manager.clearFrontRequests();
    EXPECT_FALSE(box->mayAsk(5));
    EXPECT_FALSE(box->prepare(2, 5, QuestionOwner::none()));
    EXPECT_FALSE(box->openWith(2, 5, "Other", "", 0x00FFFF, QuestionOwner::none()));
    EXPECT_FALSE(box->openWithLines(4, 16, "one\ntwo", 0x00FFFF, QuestionOwner::none()));
    // setMessageKind has no return value to check, so its refusal shows in the kind and sub-kind
    // that stay.
    box->setMessageKind(0);
    EXPECT_EQ(box->kind(), 3);
    EXPECT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
    EXPECT_STREQ(box->title(), "Title");
    EXPECT_EQ(box->lineCount(), 0);
    // A refused question must not pull the box to the front either; the requests were cleared
    // above, so 1 here would come from one of the refused calls.
    EXPECT_EQ(box->frontRequest(), 0);
    // The question itself may be asked again.
    EXPECT_TRUE(box->openWith(3, MessageBoxWindow::kSubKindDeathNotice, "Again", "", 0xFFFFFF,
                              QuestionOwner::none()));
    EXPECT_STREQ(box->title(), "Again");
    // Closed, the box takes the next question.
    box->setShown(WindowBase::kClosed, 1);
    EXPECT_TRUE(box->mayAsk(5));
    EXPECT_TRUE(box->openWith(2, 5, "Other", "", 0x00FFFF, QuestionOwner::none()));
    EXPECT_EQ(box->subKind(), 5);
}

TEST_F(MessageBoxTest, OpenWithLinesPutsEachLineOfTheTextInTheBox) {
    EXPECT_TRUE(box->openWithLines(4, 12, "one\ntwo\nthree", 0x0000FF, QuestionOwner::none()));
    EXPECT_EQ(box->kind(), 4);
    EXPECT_EQ(box->subKind(), 12);
    EXPECT_EQ(box->lineCount(), 3);
    EXPECT_STREQ(box->line(0), "one");
    EXPECT_STREQ(box->line(1), "two");
    EXPECT_STREQ(box->line(2), "three");
    // One colour is given for the whole text and every line takes it.
    EXPECT_EQ(box->lineColour(2), 0x0000FFu);
    EXPECT_EQ(box->frontRequest(), 1);

    // The box holds ten lines; a longer text is cut there.
    std::string many;
    // Builds twelve lines, "0" to "11", so "9" is the last one kept.
    for (int i = 0; i < 12; ++i) many += std::to_string(i) + "\n";
    EXPECT_TRUE(box->openWithLines(4, 12, many.c_str(), 0x0000FF, QuestionOwner::none()));
    EXPECT_EQ(box->lineCount(), MessageBoxWindow::kLineCount);
    EXPECT_STREQ(box->line(9), "9");
}

TEST_F(MessageBoxTest, ResultIsClearedInTheFirstDrawnFrameAfterReopening) {
    ask(2);
    const std::int32_t cx = box->x() + box->width() / 2, y = box->y();
    // This is the middle of kind 2's second button, which runs from cx to cx + 49 and from y + 55
    // to y + 73; it answers 2.
    click(cx + 24, y + 64);
    idle();
    ASSERT_EQ(box->openState(), WindowBase::kClosed);
    EXPECT_EQ(box->result(), 2);

    // Reopened without a new question: the set-up frame draws nothing and keeps the result.
    box->setShown(WindowBase::kOpen, 0);
    idle();
    EXPECT_EQ(box->visible(), 0);
    EXPECT_EQ(box->result(), 2);
    idle();
    EXPECT_EQ(box->visible(), 1);
    EXPECT_EQ(box->result(), 0);
}

TEST_F(MessageBoxTest, ButtonsAnswerOnlyWhileTheBoxIsInFront) {
    ask(0);
    const std::int32_t cx = box->x() + box->width() / 2, y = box->y();
    const std::int32_t px = cx, py = y + 64;
    step(px, py, 0);
    step(px, py, 1);
    // The button is now held down, so the coming change of front falls between press and release.
    ASSERT_EQ(box->firstButton().state, Button::kPressed);

    // Another window takes the front while the button is held.
    other->setFrontRequest(1);
    // Both requests have to change: the other window asks for the front and the box gives up its
    // own.
    box->setFrontRequest(0);
    recorder.clear();
    // The release falls on the button, but it is disabled while the box is behind, so neither an
    // answer nor a sound follows.
    step(px, py, 0);
    EXPECT_EQ(box->firstButton().enabled, 0);
    EXPECT_EQ(box->result(), 0);
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_TRUE(calls().empty());
    // Hovering does not bring it back either.
    step(px + 1, py, 0);
    EXPECT_EQ(box->firstButton().state, Button::kIdle);

    // A press on it brings it to the front; then it answers.
    click(px, py);
    EXPECT_EQ(box->result(), 1);
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
    EXPECT_EQ(calls(), (std::vector<std::string>{"hostPlaySound 2 12", "hostPlaySound 2 9"}));
}

TEST_F(MessageBoxTest, OpeningAsTheOwnerWindowOrderedShowsItInFront) {
    ask(3);
    EXPECT_EQ(box->frontRequest(), 1);
    EXPECT_EQ(manager.windowAt(manager.count() - 1), box.get());
    // Both buttons are ready as soon as the box is in front, without a click to wake it.
    EXPECT_EQ(box->firstButton().enabled, 1);
    EXPECT_EQ(box->secondButton().enabled, 1);
}

// ---- The death notice (sub-kind 22) ----

TEST_F(MessageBoxTest, DeathNoticeOutOfFrontSurvivesCloseAll) {
    // Sub-kind 22 with value1 0 is the state in which the notice holds on once it is out of front.
    ask(1, 22, 0);
    ASSERT_EQ(box->x(), 285);
    ASSERT_EQ(box->y(), 390);
    // A press elsewhere takes its front request.
    click(50, 50);
    ASSERT_EQ(box->frontRequest(), 0);
    // Both ways are tried, the manager's close of all windows and a direct immediate close, and
    // two frames follow so that a delayed close would show as well.
    manager.closeAllWindows();
    box->setShown(WindowBase::kClosed, 1);
    idle();
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kOpen);
    EXPECT_EQ(box->visible(), 1);

    // Revived: value1 1 lets it go.
    box->setValue(1, 1);
    manager.closeAllWindows();
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

TEST_F(MessageBoxTest, DeathNoticeInFrontCloses) {
    ask(1, 22, 0);
    // Being in front is enough to let the notice go, even with value1 still 0.
    ASSERT_EQ(box->frontRequest(), 1);
    manager.closeAllWindows();
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

TEST_F(MessageBoxTest, OtherSubKindsCloseOutOfFront) {
    // Takes the same steps as for the death notice but with sub-kind 21, which shows that the
    // refusal belongs to 22 and not to being out of front.
    ask(1, 21, 0);
    click(50, 50);
    ASSERT_EQ(box->frontRequest(), 0);
    manager.closeAllWindows();
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

TEST_F(MessageBoxTest, DeathNoticeAnswersItsButtonAndClosesAfterItsClick) {
    ask(1, 22, 0);
    // The middle of the OK button, worked out from the notice's fixed place 285, 390: 115 to the
    // right and 55 + 9 = 64 down.
    click(285 + 115, 390 + 64);
    EXPECT_EQ(box->result(), 1);
    idle();
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

// ---- Number field claims ----

TEST_F(MessageBoxTest, ClosingGivesBackInputFlagSeven) {
    ask(9);
    EXPECT_EQ(inputState().inputFlag(7), 1);
    // With 0 the close is carried out in a later frame, so the flag is checked after idle.
    box->setShown(WindowBase::kClosed, 0);
    idle();
    EXPECT_EQ(inputState().inputFlag(7), 0);

    ask(9);
    ASSERT_EQ(inputState().inputFlag(7), 1);
    // With 1 the flag must be back at once, with no frame in between.
    box->setShown(WindowBase::kClosed, 1);
    EXPECT_EQ(inputState().inputFlag(7), 0);
}

// ---- Texts: bounded copies, back-to-back texts, placeholders ----

TEST_F(MessageBoxTest, TextSettersCopyBoundedAndReturnTheNextText) {
    // Three texts stand back to back, each ended by its zero byte: "first" takes 6 bytes and
    // "second" 7, so "third" begins at 13 and its end is at 19.
    const char packed[] = "first\0second\0third";
    // The return value points just behind the zero of the second text, so a caller can walk
    // through packed texts by passing it on.
    const char* next = box->setMessageTitleText(packed, packed + 6);
    EXPECT_EQ(next, packed + 13);
    EXPECT_STREQ(box->title(), "first");
    EXPECT_STREQ(box->text(), "second");
    // setMessageTitleText takes no colour and sets white.
    EXPECT_EQ(box->textColour(), 0xFFFFFFu);
    EXPECT_EQ(box->addMessageLine(0, next, 0x123456), packed + 19);
    EXPECT_STREQ(box->line(0), "third");
    EXPECT_EQ(box->lineColour(0), 0x123456u);

    // 258 single bytes then a two-byte character: the character does not fit in 259.
    std::string longText(258, 'a');
    longText += "\xC4\xE3";
    longText += std::string(300, 'b');
    box->setMessageTexts(longText.c_str(), longText.c_str(), 0x00FF00);
    // Cutting at 259 bytes would keep the first half of the two-byte character. The copy drops it
    // whole and ends at 258.
    EXPECT_EQ(std::string(box->title()), std::string(258, 'a'));
    EXPECT_EQ(std::string(box->text()), std::string(258, 'a'));
    EXPECT_EQ(box->textColour(), 0x00FF00u);
    box->addMessageLine(1, longText.c_str(), 0);
    EXPECT_EQ(std::string(box->line(1)), std::string(258, 'a'));

    // Null gives an empty string and not the old title.
    box->setMessageTexts(nullptr, nullptr, 0);
    EXPECT_STREQ(box->title(), "");
    // With no second text there is no next one to point to, so null comes back.
    EXPECT_EQ(box->setMessageTitleText("t", nullptr), nullptr);
}

TEST_F(MessageBoxTest, PlaceholdersInTextsAreDrawnAsWritten) {
    GameFolder folder;
    // These are the three texts kind 10 draws: 736 as heading, 737 and 738 as options. All of them
    // hold format marks that must reach the screen unchanged.
    kit::MessageTexts texts = {{736, "%s%n%d%999999999s"},
                               {737, "%n%n" + std::string(400, 'x')},
                               {738, "%p %%"}};
    folder.write("msg.dll", kit::writeMsgDll(texts));
    pf::ModuleHandle library = pf::loadLibrary("msg.dll");
    ASSERT_NE(library, nullptr);
    setMessageLibrary(library);

    // A caller's formatted title with too few and surplus arguments.
    char title[kTextLineBytes];
    // The single argument fills the first mark, whatever its letter. Marks without an argument
    // stay as written, so the result itself still contains some.
    formatText(title, sizeof title, "%s %d %n %s", {FormatArg(42)});
    ASSERT_STREQ(title, "42 %d %n %s");
    ask(10);
    box->setMessageTexts(title, "%s%s%s", 0xFFFFFF);
    idle();
    const std::int32_t x = box->x(), y = box->y(), cx = x + box->width() / 2;
    const auto heading = textsAt(cx, y + 27);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_STREQ(heading[0]->text, "%s%n%d%999999999s");
    const auto first = textsAt(x + 80, y + 50);
    ASSERT_EQ(first.size(), 1u);
    // The 404 bytes of the message are cut to 259: four for "%n%n" and 255 for the x's.
    EXPECT_EQ(std::string(first[0]->text), "%n%n" + std::string(255, 'x'));
    const auto second = textsAt(x + 120, y + 50);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_STREQ(second[0]->text, "%p %%");

    // Kind 2 draws the caller's own title and text, which kind 10 leaves out, so the same strings
    // are now checked on that path.
    ask(2);
    box->setMessageTexts(title, "%s%s%s", 0xFFFFFF);
    idle();
    const std::int32_t cx2 = box->x() + box->width() / 2;
    const auto titleEntry = textsAt(cx2, box->y() + 27);
    ASSERT_EQ(titleEntry.size(), 1u);
    EXPECT_STREQ(titleEntry[0]->text, title);
    const auto textEntry = textsAt(cx2, box->y() + 41);
    ASSERT_EQ(textEntry.size(), 1u);
    EXPECT_STREQ(textEntry[0]->text, "%s%s%s");

    // The library is taken out of use before it is freed, so no later text lookup reads from an
    // unloaded module.
    setMessageLibrary(nullptr);
    pf::freeLibrary(library);
}

}  // namespace
}  // namespace tolvaren::test
