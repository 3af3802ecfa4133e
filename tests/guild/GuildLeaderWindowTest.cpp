// The guild leader window over the host's guild records: the member list, the notice and the
// funds, and the notice and rate edits typed into its fields and sent to the host.
#include "guild/GuildTestSupport.h"
#include "support/CompositionLayout.h"

namespace tolvaren::test {
namespace {

// Opens the guild leader window over prepared guild records, works its buttons and edit fields as
// a player would, and checks three results: the draw entries of a pass, the guild record and the
// recorded host calls. The constants are the screen places where the tests look for the member
// names, the rate and the notice line. An edit starts with a button click, has the keyboard focus
// one frame later and ends by button or Enter, and the two ways of ending differ in what they
// send. Whether an edit is running is asked of the class, not of the window object, and it stays
// true when the window closes.
constexpr int kListX = GuildModuleTest::kX + 32;
constexpr int kRateX = GuildModuleTest::kX + 153;
constexpr int kRateY = GuildModuleTest::kY + 142;
constexpr int kLineX = GuildModuleTest::kX + 35;
constexpr int kLineY = GuildModuleTest::kY + 204;

// Keeps the window open on a guild whose rate may be edited. The helpers reach the fields by
// handle, so a test can type into one whether or not its edit is running.
class GuildLeaderWindowTest : public GuildModuleTest {
protected:
    void SetUp() override {
        GuildModuleTest::SetUp();
        // The records are filled before the window opens. With guild flags 0x00 instead of 0x10
        // the rate button refuses to start an edit.
        records.character(0).setGuildRole(1);
        records.setGuildFlags(0x10);
        records.setGuildRate(30);
        // Differs from the rate of 30 above, so a test can tell the host's answer to a sent rate,
        // 40, from the old value and from the typed one.
        records.setGuildListsRateOffer(40);
        open(leader);
    }

    pf::WindowHandle noticeField() const { return leader->noticeField().handle(); }
    pf::WindowHandle rateField() const { return leader->rateField().handle(); }
    std::string fieldText(pf::WindowHandle h) const { return soft::editText(h); }
    // Reads the rate byte straight from the guild record, past anything the window keeps for
    // itself.
    std::uint8_t recordRate() { return records.guild().data()[3]; }
    ChatInputLine* chat() const { return leader->chatInput(); }
    // Editing is on as soon as the click is handled, but the focus is checked only after a frame.
    // The assertions leave just this helper when they fail.
    void startNoticeEdit() {
        click(centreOf(leader->noticeButton()));
        ASSERT_TRUE(GuildLeaderWindow::noticeEditing());
        frames(1);
        ASSERT_EQ(pf::getFocus(), noticeField());
    }
    void startRateEdit() {
        click(centreOf(leader->rateButton()));
        ASSERT_TRUE(GuildLeaderWindow::rateEditing());
        frames(1);
        ASSERT_EQ(pf::getFocus(), rateField());
    }
    // The notice line as the window drew it in one pass.
    std::string noticeLine() {
        // The list is kept in a local because textAt gives a pointer to one of its entries. The
        // text is copied out on return, and a line that was not drawn reads as empty.
        const std::vector<DrawEntry> drawn = pass();
        const DrawEntry* e = textAt(drawn, kLineX, kLineY);
        return e != nullptr ? e->text : "";
    }
};

TEST_F(GuildLeaderWindowTest, ListShowsSevenEntriesAndOneStepReachesTheLast) {
    // The first record is not listed, so nine members give eight names. Seven fit, which leaves
    // exactly one scroll step.
    setMembers(9);
    click(centreOf(leader->memberListTab()));
    ASSERT_EQ(leader->memberListShown(), 1);
    std::vector<DrawEntry> list = pass();
    EXPECT_EQ(namesAt(list, kListX), memberNames(1, 7));
    EXPECT_EQ(findText(list, "member1")->y, kY + 227);
    click({kX + 191 + 5, kY + 341 + 6});
    EXPECT_EQ(namesAt(pass(), kListX), memberNames(2, 8));
    // The second step has nowhere to go and the list stays at members 2 to 8.
    click({kX + 191 + 5, kY + 341 + 6});
    EXPECT_EQ(namesAt(pass(), kListX), memberNames(2, 8));
    // Only the unlisted first record is left, and the list is still scrolled by one: nothing may
    // be drawn.
    setMembers(1);
    EXPECT_TRUE(namesAt(pass(), kListX).empty());
}

TEST_F(GuildLeaderWindowTest, NoticeLinesFundsAndTheHostsRateAreDrawn) {
    const std::string thirty(30, 'n');
    records.setGuildNotice(thirty);
    records.setGuildFunds(1234567);
    const std::vector<DrawEntry> list = pass();
    const std::vector<const DrawEntry*> lines = textsAt(list, kX + 36);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::string(lines[0]->text), std::string(24, 'n'));
    EXPECT_EQ(lines[0]->y, kY + 228);
    EXPECT_EQ(std::string(lines[1]->text), std::string(6, 'n'));
    EXPECT_EQ(lines[1]->y, kY + 242);
    const DrawEntry* funds = textAt(list, kX + 118, kY + 369);
    ASSERT_NE(funds, nullptr);
    EXPECT_STREQ(funds->text, "1,234,567");
    EXPECT_EQ(funds->align, 2u);
    const DrawEntry* rate = textAt(list, kRateX, kRateY);
    ASSERT_NE(rate, nullptr);
    EXPECT_STREQ(rate->text, "30");
    // The outline marks a rate that is not being edited; during an edit the same place is drawn
    // without it.
    EXPECT_EQ(rate->outlined, 1);
    // The emblem is the host's to draw, at its place.
    frames(1);
    const std::vector<std::string> emblems = callsOf("hostDrawGuildEmblem");
    ASSERT_FALSE(emblems.empty());
    // A search pinned to position 0 makes this a prefix test: the name and the position 86, 102
    // must match, the remaining arguments are not compared.
    EXPECT_EQ(emblems.back().rfind("hostDrawGuildEmblem 86 102 ", 0), 0u);
}

TEST(GuildFundsTest, CommasGroupThreeDigitsFromTheRight) {
    struct Case {
        std::int32_t funds;
        const char* shown;
    };
    // The lowest value is the edge case: it has no positive counterpart in 32 bits. It is also the
    // longest result, 14 characters and the terminator, which fits the 16 bytes below. In -4500
    // the sign does not count as a digit of the group.
    const Case cases[] = {{0, "0"},           {999, "999"},
                          {1000, "1,000"},    {1234567, "1,234,567"},
                          {-4500, "-4,500"},  {INT32_MIN, "-2,147,483,648"},
                          {INT32_MAX, "2,147,483,647"}};
    for (const Case& c : cases) {
        char out[16];
        EXPECT_STREQ(GuildLeaderWindow::formatFunds(c.funds, out), c.shown) << c.funds;
    }
}

TEST_F(GuildLeaderWindowTest, TypedRateIsCorrectedAndSentAndTheHostsRateShown) {
    startRateEdit();
    // The field starts with the record's rate, which is why two backspaces empty it.
    EXPECT_EQ(fieldText(rateField()), "30");
    // Flag 1 is held during a rate edit and flag 2 during a notice edit. The chat line's mode is 0
    // for as long as either has the keyboard.
    EXPECT_EQ(inputState().inputFlag(1), 1);
    EXPECT_EQ(chat()->mode(), 0);
    soft::pressKey(rateField(), pf::kVkBack);
    soft::pressKey(rateField(), pf::kVkBack);
    type(rateField(), "150");
    // Drawing the pass corrects the rate: 150 becomes 100 both on screen and in the field.
    const std::vector<DrawEntry> drawn = pass();
    const DrawEntry* shown = textAt(drawn, kRateX, kRateY);
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->text, "100");
    EXPECT_EQ(shown->outlined, 0);
    EXPECT_EQ(fieldText(rateField()), "100");

    // The second click on the same button ends the edit and sends the corrected 100.
    click(centreOf(leader->rateButton()));
    EXPECT_FALSE(GuildLeaderWindow::rateEditing());
    EXPECT_EQ(callsOf("hostSetGuildRate"), std::vector<std::string>{"hostSetGuildRate 100"});
    // The host's own rate stands in the record until the host writes it again.
    EXPECT_EQ(recordRate(), 40);
    EXPECT_EQ(inputState().inputFlag(1), 0);
    // With the edit over, the window draws the record's rate again and not the typed one.
    EXPECT_STREQ(textAt(pass(), kRateX, kRateY)->text, "40");
}

TEST_F(GuildLeaderWindowTest, WheelStepsTurnTheRateAndBelowZeroGiveTheHighest) {
    records.setGuildRate(1);
    startRateEdit();
    // One wheel notch is 120. Going down from 1 gives 0, and the next notch wraps to 100. Each
    // turn shows in the field after a frame.
    soft::turnWheel(rateField(), -120);
    frames(1);
    EXPECT_EQ(fieldText(rateField()), "0");
    soft::turnWheel(rateField(), -120);
    frames(1);
    EXPECT_EQ(fieldText(rateField()), "100");
    EXPECT_STREQ(textAt(pass(), kRateX, kRateY)->text, "100");
    // Two steps up within one frame count two.
    soft::pressKey(rateField(), pf::kVkBack);
    soft::pressKey(rateField(), pf::kVkBack);
    soft::pressKey(rateField(), pf::kVkBack);
    type(rateField(), "5");
    frames(1);
    // Both notches come before the frame, so they must add up: 5 becomes 7, not 6.
    soft::turnWheel(rateField(), 120);
    soft::turnWheel(rateField(), 120);
    frames(1);
    EXPECT_EQ(fieldText(rateField()), "7");
}

TEST_F(GuildLeaderWindowTest, RateEnterStoresTheCorrectedRateAndSendsNothing) {
    startRateEdit();
    soft::pressKey(rateField(), pf::kVkBack);
    soft::pressKey(rateField(), pf::kVkBack);
    type(rateField(), "999");  // typed between two frames: no frame corrected it yet
    // Enter has to correct the value itself, 999 to 100, as no pass has run. It writes the rate
    // into the record and makes no host call, whereas the button sends the rate.
    enter(rateField());
    EXPECT_FALSE(GuildLeaderWindow::rateEditing());
    EXPECT_EQ(recordRate(), 100);
    EXPECT_EQ(GuildLeaderWindow::editedRate(), 100);
    EXPECT_TRUE(callsOf("hostSetGuildRate").empty());
    EXPECT_EQ(inputState().inputFlag(1), 0);
    EXPECT_EQ(chat()->mode(), 1);
    // Outside editing a key leaves only its digit, or 0.
    type(rateField(), "7");
    EXPECT_EQ(fieldText(rateField()), "7");
    // The field held "7": the letter neither joins it nor is ignored, it replaces it with 0.
    type(rateField(), "x");
    EXPECT_EQ(fieldText(rateField()), "0");
}

TEST_F(GuildLeaderWindowTest, RateWithoutTheRightShowsTheRefusalAndLeavesTheFieldAlone) {
    records.setGuildFlags(0x00);
    // A value other than the record's 30: had an edit begun, the field would have been loaded with
    // the record's rate.
    pf::setWindowText(rateField(), "55");
    click(centreOf(leader->rateButton()));
    EXPECT_FALSE(GuildLeaderWindow::rateEditing());
    EXPECT_EQ(fieldText(rateField()), "55");
    ASSERT_FALSE(centreNotices().empty());
    EXPECT_EQ(centreNotices().front(), text(410));
    EXPECT_TRUE(callsOf("hostSetGuildRate").empty());
    EXPECT_EQ(recordRate(), 30);
    // The refused click makes exactly this one sound.
    EXPECT_EQ(callsOf("hostPlaySound"), std::vector<std::string>{"hostPlaySound 2 9"});
}

TEST_F(GuildLeaderWindowTest, EnterSendsTheNoticeAtOnceEvenWhenEmpty) {
    startNoticeEdit();
    EXPECT_EQ(inputState().inputFlag(2), 1);
    EXPECT_EQ(chat()->mode(), 0);
    type(noticeField(), "Meet at dawn");
    // The typed text is visible in the notice line before anything is sent.
    EXPECT_EQ(noticeLine(), "Meet at dawn");
    enter(noticeField());
    // Enter sends, ends the edit, empties the field and returns the keyboard to the chat line.
    EXPECT_EQ(textArgsOf("hostSetGuildNotice"), std::vector<std::string>{"Meet at dawn"});
    EXPECT_FALSE(GuildLeaderWindow::noticeEditing());
    EXPECT_EQ(fieldText(noticeField()), "");
    EXPECT_EQ(inputState().inputFlag(2), 0);
    EXPECT_EQ(chat()->mode(), 1);
    EXPECT_NE(findText(pass(), text(285)), nullptr);

    // Drops the first notice from the record of calls, so the list below can hold only the empty
    // one.
    recorder.clear();
    startNoticeEdit();
    enter(noticeField());
    EXPECT_EQ(textArgsOf("hostSetGuildNotice"), std::vector<std::string>{""});
}

TEST_F(GuildLeaderWindowTest, NoticeButtonSendsOnlyANonEmptyText) {
    startNoticeEdit();
    // Nothing was typed: the button ends the edit without a host call, where Enter would send the
    // empty text.
    click(centreOf(leader->noticeButton()));
    EXPECT_FALSE(GuildLeaderWindow::noticeEditing());
    EXPECT_TRUE(callsOf("hostSetGuildNotice").empty());

    startNoticeEdit();
    type(noticeField(), "Tax day");
    // Tab, Esc, paste and Ctrl characters never reach the field.
    soft::pressKey(noticeField(), pf::kVkTab);
    soft::pressKey(noticeField(), pf::kVkEscape);
    // The clipboard needs a text, or the two pastes would leave the field unchanged even if they
    // were let through.
    soft::setClipboardText("pasted");
    soft::pressPasteShortcut(noticeField());
    soft::pasteFromMenu(noticeField());
    click(centreOf(leader->noticeButton()));
    EXPECT_EQ(textArgsOf("hostSetGuildNotice"), std::vector<std::string>{"Tax day"});
    EXPECT_EQ(fieldText(noticeField()), "");
}

TEST_F(GuildLeaderWindowTest, NoticeLongerThanTheLineScrollsToKeepTheCaretInView) {
    startNoticeEdit();
    const std::string text30 = "abcdefghijklmnopqrstuvwxyz0123";
    // Fifteen characters fit the line, so it is drawn from its start.
    type(noticeField(), text30.substr(0, 15).c_str());
    EXPECT_EQ(noticeLine(), text30.substr(0, 15));
    type(noticeField(), text30.substr(15).c_str());
    // The caret at the end: the twenty characters before it.
    EXPECT_EQ(noticeLine(), text30.substr(10));
    EXPECT_EQ(leader->noticeCaret(), 30);
    // The caret inside: the text 114 pixels left of it up to it.
    pf::sendMessage(noticeField(), pf::kEmSetSel, 25, 25);
    // At 6 pixels a character, 114 pixels hold 19 characters. With the caret at 25 the line starts
    // at 25 - 19 = 6 and ends just before the caret.
    EXPECT_EQ(noticeLine(), text30.substr(6, 19));
    // Back within the first twenty: the start, cut at twenty bytes.
    pf::sendMessage(noticeField(), pf::kEmSetSel, 5, 5);
    EXPECT_EQ(noticeLine(), text30.substr(0, 20));
}

TEST_F(GuildLeaderWindowTest, CompositionIsDrawnAtTheCaretAndDroppedWhenTheFrontIsLost) {
    startNoticeEdit();
    type(noticeField(), "ab");
    ASSERT_TRUE(soft::startComposition(noticeField(), "\xC4\xE3\xBA\xC3", 4));
    // Two characters of 6 pixels stand before the caret. The composition is drawn at that x, 14
    // pixels above the notice line.
    const int caretX = kLineX + 2 * 6;
    const std::vector<DrawEntry> list = pass();
    const DrawEntry* composed = textAt(list, caretX, kY + 190);
    ASSERT_NE(composed, nullptr);
    EXPECT_STREQ(composed->text, "\xC4\xE3\xBA\xC3");
    bool box = false;
    // The box is an entry with neither picture nor text, one pixel left of and above the
    // composition. Its width is four bytes of 6 pixels and a pixel on each side, 26.
    for (const DrawEntry& e : list)
        box = box || (e.surface == nullptr && e.text[0] == '\0' && e.x == caretX - 1 &&
                      e.y == kY + 189 && e.sourceRect.right == 4 * 6 + 2);
    EXPECT_TRUE(box);

    // A click elsewhere takes the front: the composition goes, the chat line is given back.
    click({600, 300});
    frames(1);
    EXPECT_EQ(leader->frontRequest(), 0);
    EXPECT_EQ(soft::compositionOf(noticeField()), "");
    EXPECT_EQ(textAt(pass(), caretX, kY + 190), nullptr);
    EXPECT_EQ(chat()->mode(), 1);
    EXPECT_EQ(inputState().inputFlag(2), 0);
    // Losing the front gives back the keyboard but does not end the edit.
    EXPECT_TRUE(GuildLeaderWindow::noticeEditing());
}

TEST_F(GuildLeaderWindowTest, NoticeCompositionBoxTextCursorAndCaretFollowTheShownCaret) {
    startNoticeEdit();
    const std::string text30 = "abcdefghijklmnopqrstuvwxyz0123";
    // The third number is how many characters are drawn left of the caret, which differs from the
    // caret's index once the line scrolls: caret 30 has 20 before it, caret 25 has 19.
    const struct {
        std::string typed;
        int caret;
        int shownBeforeCaret;
        const char* composition;
        int cursor;
    } cases[] = {
        {"ab", 2, 2, "\xC4\xE3\xBA\xC3", 2},
        {"notice", 0, 0, "\xC4\xE3", 0},
        {text30, 5, 5, "xyz", 3},
        // Past the twentieth character the line scrolls: the caret follows the shown part.
        {text30, 30, 20, "\xC4\xE3", 2},
        {text30, 25, 19, "\xC4\xE3\xBA\xC3", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " caret " + std::to_string(c.caret));
        pf::setWindowText(noticeField(), c.typed.c_str());
        // Equal start and end place the caret without selecting anything.
        pf::sendMessage(noticeField(), pf::kEmSetSel, static_cast<pf::WParam>(c.caret), c.caret);
        ASSERT_TRUE(soft::startComposition(noticeField(), c.composition, c.cursor));
        CompositionLayout want;
        want.composition = c.composition;
        want.cursor = c.cursor;
        // For caret 25 this is 6 * 19 = 114 pixels from the line's start, not 6 * 25.
        want.caretX = kLineX + 6 * c.shownBeforeCaret;
        want.lineY = kLineY;
        want.caretY = kLineY;
        // Handed over as a function, so the check draws its own passes while the composition is
        // running.
        expectCompositionLayout([this] { return pass(); }, want);
        // Committing an empty text ends the composition and adds nothing to the field, so the next
        // case starts without one.
        ASSERT_TRUE(soft::commitComposition(noticeField(), ""));
    }
}

TEST_F(GuildLeaderWindowTest, EditsExcludeEachOtherAndTakeTheOtherButtonsEndingBranch) {
    startNoticeEdit();
    type(noticeField(), "Hold");
    // Put in without a rate edit, to show below that the rate button sends what the field holds.
    pf::setWindowText(rateField(), "12");
    // The rate button while the notice is edited: no rate editing, the field's rate is sent.
    click(centreOf(leader->rateButton()));
    EXPECT_FALSE(GuildLeaderWindow::rateEditing());
    EXPECT_TRUE(GuildLeaderWindow::noticeEditing());
    EXPECT_EQ(callsOf("hostSetGuildRate"), std::vector<std::string>{"hostSetGuildRate 12"});
    // The notice edit was not disturbed by the rate button and ends normally with its own text.
    click(centreOf(leader->noticeButton()));
    EXPECT_EQ(textArgsOf("hostSetGuildNotice"), std::vector<std::string>{"Hold"});

    recorder.clear();
    startRateEdit();
    type(noticeField(), "x");  // the notice field is empty after sending; this goes in
    // The mirror case: during a rate edit the notice button sends the notice field's text at once
    // and starts no notice edit, while the rate edit goes on.
    click(centreOf(leader->noticeButton()));
    EXPECT_FALSE(GuildLeaderWindow::noticeEditing());
    EXPECT_TRUE(GuildLeaderWindow::rateEditing());
    EXPECT_EQ(textArgsOf("hostSetGuildNotice"), std::vector<std::string>{"x"});
}

TEST_F(GuildLeaderWindowTest, CloseEmptiesTheNoticeFieldAndTheEditingSurvives) {
    startNoticeEdit();
    type(noticeField(), "draft");
    click(centreOf(leader->closeButton()));
    // The closing begins with the click and the field is emptied at once. The window counts as
    // closed and invisible only after the frames below.
    EXPECT_EQ(leader->opening(), 0);
    EXPECT_EQ(fieldText(noticeField()), "");
    frames(30);
    EXPECT_EQ(leader->openState(), WindowBase::kClosed);
    EXPECT_EQ(leader->visible(), 0);
    EXPECT_EQ(inputState().inputFlag(2), 0);
    EXPECT_EQ(chat()->mode(), 1);
    // The unfinished edit stays on although its text is gone and was never sent.
    EXPECT_TRUE(GuildLeaderWindow::noticeEditing());
    EXPECT_TRUE(callsOf("hostSetGuildNotice").empty());

    // The NPC service closes it the same way.
    open(leader);
    // The edit is not started again: it survived the closing. This gives the field a text whose
    // loss can be seen.
    type(noticeField(), "again");
    mi.openNpcService(1, 100);
    EXPECT_EQ(leader->opening(), 0);
    EXPECT_EQ(fieldText(noticeField()), "");
}

}  // namespace
}  // namespace tolvaren::test
