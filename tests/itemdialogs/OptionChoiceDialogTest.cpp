// The option dialog, opened as the system notice opens it, through the window manager: the
// options an option word carries, the choice, the answer request, Cancel, the front rule and
// the bounds on what the host passes.
#include <climits>

#include "itemdialogs/ItemDialogTestSupport.h"

namespace tolvaren::test {
namespace {

using Dialog = ItemOptionChoiceDialog;

// Drives the option dialog with packed option words and checks the draw list, the dialog's own
// state and the 5999 requests to the host. The dialog tests share one path: an item with a word
// goes into bag slot 20, the dialog opens, a pass asks the host for a base (3) and then for one
// item per option (8), and OK sends the chosen group (300). The opening helper clears the
// recorder, so request lists hold only what follows the opening. The last test unpacks words
// directly, without a dialog.
constexpr int kGear = 1;           // any item; the host decides what its options are
constexpr int kOptionItem = 170;   // the item whose name and icon stand for an option
// The host's answer to request 3. An option's variant is added to it for request 8, so variant 2
// asks with 42.
constexpr std::int32_t kBase = 40;
constexpr std::int32_t kReference = 77;
constexpr int kBagSlot = 20;

// Level and variant of group 1, 2 and 3 in an option word.
constexpr std::uint16_t group1(int level, int variant) {
    // Level sits in bits 12 to 14 and variant in bits 10 and 11, so level 7 with variant 3 gives
    // 0x7C00. Nothing is masked: a level above 7 or a variant above 3 would spill into other bits.
    return static_cast<std::uint16_t>(level << 12 | variant << 10);
}
constexpr std::uint16_t group2(int level, int variant) {
    // Level in bits 7 to 9, variant in bits 5 and 6; level 7 with variant 3 gives 0x3E0.
    return static_cast<std::uint16_t>(level << 7 | variant << 5);
}
constexpr std::uint16_t group3(int level, int variant) {
    // Level in bits 2 to 4, variant in bits 0 and 1; level 3 with variant 2 gives 14.
    return static_cast<std::uint16_t>(level << 2 | variant);
}

class OptionChoiceDialogTest : public ItemDialogTest {
protected:
    void SetUp() override {
        ItemDialogTest::SetUp();
        if (HasFatalFailure()) return;
        // Both answers stay in force after recorder.clear(), so a test sets them again only when
        // it needs other values.
        recorder.answerRequest(5999, 3, kBase);
        recorder.answerRequest(5999, 8, kOptionItem);
    }
    void openWith(std::uint16_t word, int bagSlot = kBagSlot) {
        // The item goes to slot 20 even when bagSlot names another one; the bounds test needs a
        // full item there to show that a bad slot is not read as this one.
        put(kBagSlot, kGear, 1, word);
        option->openForNotice(kReference, bagSlot);
        frames(2);
        ASSERT_EQ(option->visible(), 1);
        recorder.clear();
    }
    const Button& ok() const { return option->okButton(); }
};

TEST_F(OptionChoiceDialogTest, OnlyGroupThreeShowsOneOptionAtTheFirstPlaceAndAnswersGroupThree) {
    openWith(group3(3, 2));
    EXPECT_EQ(option->reference(), kReference);
    EXPECT_EQ(option->bagSlot(), kBagSlot);
    EXPECT_EQ(option->frontRequest(), 1);

    const std::vector<DrawEntry> idle = passAt(5, 5);
    EXPECT_EQ(option->optionCount(), 1);
    // One pass makes both requests, the base first because the second is built from it: level 3
    // and 40 + 2 = 42.
    EXPECT_EQ(requests(5999),
              (std::vector<std::string>{call("hostRequest", {5999, 3, kGear, 0, 0}),
                                        call("hostRequest", {5999, 8, 3, 3, kBase + 2})}));
    const int x = option->x();
    const int y = option->y();
    const std::vector<Sprite> icons = spritesIn(idle, 7, *option);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].x, x + 46);
    EXPECT_EQ(icons[0].y, y + 27);
    EXPECT_TRUE(spritesOf(idle, 193).empty());
    EXPECT_EQ(textAt(idle, x + 61, y + 7), nullptr);

    // Hovering names the option's item, with its description below.
    const std::vector<DrawEntry> hover = passAt(option->optionButton(0));
    const DrawEntry* name = textAt(hover, x + 61, y + 7);
    const DrawEntry* text = textAt(hover, x + 61, y + 23);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(text, nullptr);
    // The host's answer counts items from one while the name and description lookups count from
    // zero, so 170 names entry 169.
    EXPECT_STREQ(name->text, getItemName(kOptionItem - 1));
    EXPECT_EQ(name->mainColour, 0xFBBD7Au);
    EXPECT_EQ(name->colour, 0x000000u);
    EXPECT_EQ(name->align, 6u);
    EXPECT_STREQ(text->text, getItemDescription(kOptionItem - 1));
    EXPECT_EQ(text->mainColour, 0x9ED82Eu);

    // OK before a choice only tells the player.
    click(ok());
    EXPECT_EQ(lastCentreNotice(), messageText(1303));
    EXPECT_EQ(lastCentreColour(), 0x0000FFu);
    EXPECT_EQ(option->openState(), WindowBase::kOpen);

    click(option->optionButton(0));
    EXPECT_EQ(option->selected(), 0);
    // The mark of a chosen option lies 3 pixels left of and above its icon: 43, 24 against 46, 27.
    EXPECT_TRUE(hasSprite(passAt(5, 5), 193, x + 43, y + 24, {0, 0, 35, 35}));

    recorder.clear();
    click(ok());
    // Drawing passes send 5999 requests as well, so the answer is looked for as the last one.
    EXPECT_EQ(requests(5999).back(), call("hostRequest", {5999, 300, kReference, kBagSlot, 3}));
    EXPECT_EQ(clickSounds(), 1u);
    // The state is reset as soon as OK is handled; the frames below are needed only for the dialog
    // to disappear.
    EXPECT_EQ(option->selected(), -1);
    EXPECT_EQ(option->reference(), 0);
    EXPECT_EQ(option->bagSlot(), 0);
    frames(2);
    EXPECT_EQ(option->visible(), 0);
}

// The place of an option is not its group. With groups one and three present, place 1 is group 3,
// and OK must send 3. A group whose level is 0 takes no place, whatever its variant.
TEST_F(OptionChoiceDialogTest, OptionsFollowTheGroupOrderAndTheChosenOneSendsItsGroup) {
    struct Row {
        const char* what;
        std::uint16_t word;
        std::vector<std::vector<long long>> asked;  // (group, level, base + variant)
        int choose;
        int group;
    };
    const Row rows[] = {
        {"all three groups", group1(7, 3) | group2(1, 0) | group3(4, 1),
         {{1, 7, kBase + 3}, {2, 1, kBase}, {3, 4, kBase + 1}}, 2, 3},
        {"groups one and three", group1(2, 1) | group3(5, 3),
         {{1, 2, kBase + 1}, {3, 5, kBase + 3}}, 1, 3},
        {"group two alone", group2(6, 2), {{2, 6, kBase + 2}}, 0, 2},
        {"variants without levels are no options", group1(0, 3) | group2(0, 2) | group3(1, 0),
         {{3, 1, kBase}}, 0, 3},
    };
    // One dialog serves all rows, so each round has to end with it closed and its choice reset by
    // OK.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        openWith(r.word);
        const std::vector<DrawEntry> list = passAt(5, 5);
        std::vector<std::string> expected{call("hostRequest", {5999, 3, kGear, 0, 0})};
        for (const auto& a : r.asked) expected.push_back(call("hostRequest", {5999, 8, a[0], a[1], a[2]}));
        EXPECT_EQ(requests(5999), expected);
        const std::vector<Sprite> icons = spritesIn(list, 7, *option);
        ASSERT_EQ(icons.size(), r.asked.size());
        for (std::size_t n = 0; n < icons.size(); ++n) {
            // Places are 59 pixels apart, so three icons stand at 46, 105 and 164 from the
            // dialog's left edge.
            EXPECT_EQ(icons[n].x, option->x() + 46 + 59 * static_cast<int>(n));
        }
        click(option->optionButton(r.choose));
        recorder.clear();
        click(ok());
        EXPECT_EQ(requests(5999).back(),
                  call("hostRequest", {5999, 300, kReference, kBagSlot, r.group}));
        frames(2);
        ASSERT_EQ(option->visible(), 0);
    }
}

// holdOn releases the button at (5, 5), off the control, so each pressed look can be checked
// without setting off a click.
TEST_F(OptionChoiceDialogTest, CancelClosesWithoutAnAnswerAndThePressedLooks) {
    openWith(group1(1, 0) | group2(2, 0));
    const int x = option->x();
    const int y = option->y();
    const std::vector<DrawEntry> pressedOption = holdOn(option->optionButton(1));
    EXPECT_TRUE(hasSprite(pressedOption, 193, x + 43 + 59, y + 24, {0, 0, 35, 35}));
    EXPECT_EQ(option->selected(), -1);  // a press alone chooses nothing
    EXPECT_TRUE(hasSprite(holdOn(ok()), 74, x + 45, y + 126, {65, 22, 130, 44}));
    EXPECT_EQ(lastCentreNotice(), "");  // the press was released away from OK
    EXPECT_TRUE(hasSprite(holdOn(option->cancelButton()), 74, x + 130, y + 126, {65, 0, 130, 22}));
    EXPECT_EQ(option->openState(), WindowBase::kOpen);

    recorder.clear();
    click(option->cancelButton());
    EXPECT_EQ(clickSounds(), 1u);
    EXPECT_EQ(option->selected(), -1);
    frames(2);
    EXPECT_EQ(option->visible(), 0);
    // Other 5999 requests may be recorded here, so each one is searched for the answer's leading
    // numbers instead of expecting an empty list.
    for (const std::string& r : requests(5999)) EXPECT_EQ(r.find("hostRequest 5999 300"), std::string::npos);
}

TEST_F(OptionChoiceDialogTest, AnotherWindowInFrontClosesItAndTheChoiceIsForgotten) {
    struct Way {
        const char* what;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"a press on the inventory", [&] { click(cell(7).first, cell(7).second); }},
        {"a press on open ground", [&] { clickGround(); }},
        {"a window opened over it",
         [&] {
             manager->clearFrontRequests();
             box->setShown(WindowBase::kOpen, 0);
             frames(1);
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        openWith(group2(3, 1));
        click(option->optionButton(0));
        ASSERT_EQ(option->selected(), 0);
        // Copied, since ok() returns a reference into the dialog; the copy keeps the place OK had
        // while the dialog was open.
        const Button okThen = ok();
        w.act();
        frames(1);
        EXPECT_EQ(option->visible(), 0);
        EXPECT_EQ(option->selected(), -1);
        EXPECT_EQ(option->reference(), 0);
        EXPECT_EQ(option->bagSlot(), 0);
        // Closed before the click below, so that box cannot be what keeps a press on OK's old
        // place from sending anything.
        box->setShown(WindowBase::kClosed, 1);
        // Where OK was, nothing answers now.
        recorder.clear();
        click(okThen);
        EXPECT_TRUE(requests(5999).empty());
    }
}

// Feeds the dialog slots, item ids, a base and a changed item that do not fit, and expects it to
// fall back to no option, no icon, a wrapped sum or no choice.
TEST_F(OptionChoiceDialogTest, SlotsAndIdsFromTheHostAreBounded) {
    // A slot outside the player's 65 reads as an empty one: no options, nothing to send.
    for (const int bad : {-1, 65, 1000, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(bad);
        openWith(group1(3, 3) | group2(3, 3) | group3(3, 3), bad);
        passAt(5, 5);
        EXPECT_EQ(option->optionCount(), 0);
        // An empty slot is asked about as item 0, and no request 8 follows because there are no
        // options.
        EXPECT_EQ(requests(5999), (std::vector<std::string>{call("hostRequest", {5999, 3, 0, 0, 0})}));
        click(ok());
        EXPECT_EQ(lastCentreNotice(), messageText(1303));
        for (const std::string& r : requests(5999)) EXPECT_EQ(r.find("5999 300"), std::string::npos);
        // OK without a choice leaves the dialog open, so it is closed here for the next slot.
        option->setShown(WindowBase::kClosed, 1);
    }

    // Option ids outside the table draw no icon and name nothing; the choice still works.
    for (const std::int32_t id : {0, -5, 3581, 100000, INT_MIN}) {
        SCOPED_TRACE(id);
        // The lookup index is one less than the id: 0 would give -1, and INT_MIN less one does not
        // fit 32 bits.
        recorder.answerRequest(5999, 8, id);
        openWith(group3(2, 0));
        const std::vector<DrawEntry> hover = passAt(option->optionButton(0));
        EXPECT_TRUE(spritesIn(hover, 7, *option).empty());
        const DrawEntry* name = textAt(hover, option->x() + 61, option->y() + 7);
        // Either no text entry or an empty one will do.
        EXPECT_TRUE(name == nullptr || name->text[0] == '\0');
        click(option->optionButton(0));
        click(ok());
        EXPECT_EQ(requests(5999).back(), call("hostRequest", {5999, 300, kReference, kBagSlot, 3}));
        frames(2);
    }

    // A base at the top of the range wraps instead of overflowing.
    recorder.answerRequest(5999, 3, INT_MAX);
    openWith(group1(1, 2));
    passAt(5, 5);
    // INT_MAX + 2 wraps in 32 bits to INT_MIN + 1.
    EXPECT_EQ(requests(5999).back(), call("hostRequest", {5999, 8, 1, 1, INT_MIN + 1LL}));

    // The host changes the item under the open dialog: a choice past its options is none.
    option->setShown(WindowBase::kClosed, 1);
    // The base INT_MAX and the last bad id are still being answered here; the choice does not
    // depend on them, as places come from the word alone.
    openWith(group1(1, 0) | group2(1, 0) | group3(1, 0));
    click(option->optionButton(2));
    ASSERT_EQ(option->selected(), 2);
    put(kBagSlot, kGear, 1, group1(1, 0));
    recorder.clear();
    // The word now holds one option, so the remembered place 2 points past it. OK must read the
    // item again, drop the choice and show the notice.
    click(ok());
    EXPECT_EQ(option->selected(), -1);
    EXPECT_EQ(lastCentreNotice(), messageText(1303));
    for (const std::string& r : requests(5999)) EXPECT_EQ(r.find("5999 300"), std::string::npos);
}

// The unpacking by itself: options come out in group order, a group with level 0 is left out, and
// the return value is the number written. 0xFFFF gives three options of level 7 and variant 3.
TEST(OptionWord, OptionsOfAWord) {
    struct Row {
        std::uint16_t word;
        std::vector<Dialog::Option> options;
    };
    const Row rows[] = {
        {0, {}},
        {0xFFFF, {{1, 7, 3}, {2, 7, 3}, {3, 7, 3}}},
        {group3(7, 1), {{3, 7, 1}}},
        {group1(1, 0) | group2(0, 3) | group3(2, 2), {{1, 1, 0}, {3, 2, 2}}},
        {0x8000, {}},  // the top bit belongs to no group
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        Dialog::Option out[Dialog::kMaxOptions];
        const int n = Dialog::optionsOf(r.word, out);
        // Stops on a wrong count, as the loop would otherwise read past the expected options.
        ASSERT_EQ(n, static_cast<int>(r.options.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(out[i].group, r.options[i].group);
            EXPECT_EQ(out[i].level, r.options[i].level);
            EXPECT_EQ(out[i].variant, r.options[i].variant);
        }
    }
}

}  // namespace
}  // namespace tolvaren::test
