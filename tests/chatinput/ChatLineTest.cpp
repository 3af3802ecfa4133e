// Keys typed into the chat line's edit control, and what reaches the host on Enter: plain chat
// filtered and prefixed by channel, the chat commands, the history and the line's limits.
#include <string>
#include <vector>

#include "chatinput/ChatInputTestSupport.h"
#include "items/AutoHealth.h"
#include "bridge/RequestPost.h"
#include "bridge/WordFilter.h"

namespace tolvaren::test {
namespace {

// Checks in-process what each typed line turns into: a host call, a notice, a queued request, a
// changed list or an answer left in the line. Tests type into the edit control, press Enter and
// compare the recorder's formatted calls exactly, so an extra or missing call fails as well. The
// channel, the player's role and the guild flags are set before the line is typed, because they
// decide how it is handled. History and some switches are static or shared, so tests either build
// up the state they need or compare with the value found first.
struct ChannelCase {
    std::uint16_t channel;
    const char* line;
    const char* sent;
};

TEST_F(ChatModuleTest, PlainChatIsPrefixedByChannel) {
    // Every line gets ": " in front, and channels 1 to 4 add their own mark after it. A line
    // already starting with /, #, ! or @ keeps its own mark: on channel 1 "hello" becomes ":
    // !hello", but "@x" stays ": @x".
    const ChannelCase cases[] = {
        {0, "hello", ": hello"},   {1, "hello", ": !hello"}, {1, "/w bob hi", ": /w bob hi"},
        {1, "#all", ": #all"},     {1, "!x", ": !x"},        {1, "@x", ": @x"},
        {2, "hi", ": $hi"},        {3, "hi", ": #hi"},       {4, "hi", ": @hi"},
        {4, "a b  c", ": @a b  c"},
    };
    // The channel 2 row expects this mark, so a changed message text fails here rather than as a
    // puzzling chat line.
    ASSERT_EQ(text(799), "$");
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.line);
        moduleValues().chatChannel = c.channel;
        recorder.clear();
        say(c.line);
        EXPECT_EQ(sent(), std::vector<std::string>{std::string("hostSendChat \"") + c.sent + "\""});
        EXPECT_EQ(line(), "");
    }
}

TEST_F(ChatModuleTest, FilteredWordIsReplacedAndSeparatorsGo) {
    // The list of the game folder: "badword" becomes "nice".
    say("a badword b");
    // Separators are skipped while matching: without the dot and the space this is "badword!",
    // hence "nice!". Once a word is replaced, the line's separators are gone too; the next line
    // has no match and keeps its own.
    say("bad.wo rd!");
    say("no bad. stuff");
    EXPECT_EQ(sent(), (std::vector<std::string>{"hostSendChat \": aniceb\"",
                                                "hostSendChat \": nice!\"",
                                                "hostSendChat \": no bad. stuff\""}));
}

TEST_F(ChatModuleTest, TheLinesOwnLengthIsTheRoomOfItsReplacements) {
    // A replacement fits when the line with it is at most the line's length less one byte;
    // otherwise the word goes without it.
    const char list[] = "abc\txyz\nlong\tlonger\nq\t\nmid\tm\n";
    // One tab-separated pair to a line, "q" having an empty replacement. The size leaves out the
    // terminating zero, which is not part of the list.
    loadWordListFromBytes(reinterpret_cast<const unsigned char*>(list), sizeof list - 1, "test");
    const struct {
        const char* line;
        const char* sent;
    } cases[] = {
        {"abc", ": "},          // as long as the line itself: removed
        {"long", ": "},
        {"abc de", ": xyzde"},  // the space gave the room, and goes as every separator does
        {"a.b.c", ": xyz"},
        {"mid", ": m"},         // shorter than its word
        {"zq y", ": "},         // an empty replacement empties the line
    };
    // The room comes from the typed length, separators included. "abc" has room for 2 bytes, too
    // few for "xyz"; "abc de" has room for 5, just enough for "xyzde". In "zq y" the match takes
    // the whole line with it, not only the "q".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        recorder.clear();
        say(c.line);
        EXPECT_EQ(sent(), std::vector<std::string>{std::string("hostSendChat \"") + c.sent + "\""});
    }
}

TEST_F(ChatModuleTest, EmptyLineSendsNothingButIsRecorded) {
    say("first");
    // Enter on an empty line makes no call, so the count stays at 1, yet the history gains an
    // empty newest entry at index 0 and "first" moves to index 1.
    enter();
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(ChatInputLine::historyEntry(0), std::string());
    EXPECT_EQ(ChatInputLine::historyEntry(1), std::string("first"));
}

TEST_F(ChatModuleTest, SelectedPartIsCutBeforeTheLineIsTaken) {
    type("hello world");
    // Marks " world", from byte 5 up to but not including 11. Enter removes the marked part first,
    // so only "hello" is left to send.
    pf::sendMessage(edit, pf::kEmSetSel, 5, 11);
    enter();
    EXPECT_EQ(sent(), std::vector<std::string>{"hostSendChat \": hello\""});
}

// One typed line with the role and guild flags written just before it, the exact guild calls
// expected, and the number of the message text shown as a notice.
struct CommandCase {
    const char* line;
    std::uint8_t role;
    std::uint8_t guildFlags;
    std::vector<std::string> calls;
    unsigned notice;  // 0: none
};

TEST_F(ChatModuleTest, GuildCommandsByRoleAndRights) {
    // The two notice switches need flag 0x10 and ignore the role: 0x0F is refused even for role 1,
    // with text 410. /gapply is refused to role 2, while the other commands tried with several
    // roles need role 1, with text 316. Names may have 12 characters; 13 give text 308. A missing
    // argument does nothing at all. Command words match in any case, as "/GNOTICEON" shows.
    const std::vector<CommandCase> cases = {
        {"/gnoticeon", 0, 0x10, {"hostGuildFeatureOn"}, 0},
        {"/GNOTICEON", 2, 0x10, {"hostGuildFeatureOn"}, 0},
        {"/gnoticeon", 1, 0x00, {}, 410},
        {"/gnoticeoff", 0, 0x10, {"hostGuildFeatureOff"}, 0},
        {"/gnoticeoff", 1, 0x0F, {}, 410},
        {"/gdisband", 1, 0, {"hostGuildChatCommand288 \"Lanterns\""}, 0},
        {"/gdisband", 0, 0, {}, 316},
        {"/gdisband", 2, 0, {}, 316},
        {"/ginvite bob", 1, 0, {"hostGuildChatCommand290 \"bob\""}, 0},
        {"  /ginvite   bob  ", 1, 0, {"hostGuildChatCommand290 \"bob\""}, 0},
        {"/ginvite", 1, 0, {}, 0},
        {"/ginvite bob", 2, 0, {}, 316},
        {"/gapply Lanterns", 0, 0, {"hostGuildChatCommand291 \"Lanterns\""}, 0},
        {"/gapply Lanterns", 2, 0, {}, 316},
        {"/grank bob 3", 1, 0, {"hostGuildChatCommand292 \"bob\" \"3\""}, 0},
        {"/grank bob", 1, 0, {}, 0},
        {"/grank bob 3", 0, 0, {}, 316},
        {"/gdeputy abcdefghijkl", 1, 0, {"hostGuildChatCommand366 \"abcdefghijkl\""}, 0},
        {"/gdeputy abcdefghijklm", 1, 0, {}, 308},
        {"/gdeputy", 1, 0, {}, 0},
        {"/gdeputy bob", 2, 0, {}, 316},
        {"/gundeputy bob", 1, 0, {"hostGuildChatCommand367 \"bob\""}, 0},
        {"/gexpel bob", 1, 0, {"hostGuildChatCommand368 \"bob\""}, 0},
        {"/gexpel abcdefghijklm", 1, 0, {}, 308},
        {"/gemblem", 1, 0, {}, 0},
        {"/gemblem e.bmp", 0, 0, {}, 316},
        {"/gemblem missing.bmp", 1, 0, {}, 315},
        {"/gemblem ..\\msg.dll", 1, 0, {}, 315},
        {"/gemblem rz2\\w014.vz", 1, 0, {}, 315},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.line);
        player().setGuildRole(c.role);
        records.setGuildFlags(c.guildFlags);
        recorder.clear();
        // Gives the silent cases something to check: if the command adds no notice, the marker is
        // still the last one. It also hides the notice of the case before.
        chatLogInstance()->addCentreNotice("marker", 0);
        say(c.line);
        EXPECT_EQ(guildCalls(), c.calls);
        EXPECT_EQ(line(), "");
        if (c.notice != 0) {
            pf::ColorRef colour = 0;
            EXPECT_EQ(lastNotice(&colour), text(c.notice));
            // A ColorRef holds red in its lowest byte, so this is pure red.
            EXPECT_EQ(colour, 0x0000FFu);
        } else {
            EXPECT_EQ(lastNotice(), "marker");
        }
    }
    EXPECT_TRUE(queue->requests().empty());
}

TEST_F(ChatModuleTest, MemberLeavingQueuesAGuildConfirmation) {
    // Role 2 may leave, but only after a confirmation: the command fills the queue and opens its
    // window without calling the host.
    player().setGuildRole(2);
    say("/gleave");
    ASSERT_EQ(queue->requests().size(), 1u);
    EXPECT_EQ(queue->requests().front().kind, 3);
    EXPECT_STREQ(queue->requests().front().name, "Lanterns");
    EXPECT_STREQ(queue->requests().front().secondName, "");
    EXPECT_EQ(queue->openState(), WindowBase::kOpen);
    EXPECT_EQ(line(), "");
    EXPECT_TRUE(guildCalls().empty());

    // Role 1 is refused, so the queue still holds just the first request.
    player().setGuildRole(1);
    say("/gleave");
    EXPECT_EQ(queue->requests().size(), 1u);
    EXPECT_EQ(lastNotice(), text(316));
}

TEST_F(ChatModuleTest, AGuildLeaveAfterAnotherInitReachesTheNewQueue) {
    // The post is the queue seen through its base class. It must be null between the two runs, or
    // a request could reach a window that is gone.
    EXPECT_EQ(requestPost(), static_cast<RequestPost*>(queue));
    mi.shutdown(0);
    EXPECT_EQ(requestPost(), nullptr);
    ASSERT_EQ(mi.init(&host), 0);
    // Both handles are fetched again because the old windows ended with the shutdown. The guild
    // record is not bound again, so the name expected below also shows that the binding lasts
    // across a restart.
    queue = mi.windows().requestQueueWindow;
    ASSERT_NE(queue, nullptr);
    edit = mi.windows().chatNameListWindow->chatInput()->editWindow();
    player().setGuildRole(2);
    say("/gleave");
    ASSERT_EQ(queue->requests().size(), 1u);
    EXPECT_EQ(queue->requests().front().kind, 3);
    EXPECT_STREQ(queue->requests().front().name, "Lanterns");
}

TEST_F(ChatModuleTest, NameListCommandsShowTheListsAnswerSelected) {
    ChatNameList* names = chatNameListInstance;
    ASSERT_NE(names, nullptr);
    say("/addname bob");
    EXPECT_EQ(line(), text(214));
    // The whole answer is selected, from 0 to its length, so that the next typed character takes
    // its place.
    EXPECT_EQ(selection(), std::make_pair(0u, static_cast<std::uint32_t>(text(214).size())));
    ASSERT_EQ(names->names.size(), 1u);
    EXPECT_STREQ(names->names.front().data(), "bob");

    // A following character replaces the selected answer.
    type("x");
    EXPECT_EQ(line(), "x");
    pf::setWindowText(edit, "");

    say("/addname abcdefghijklm");
    EXPECT_EQ(lastNotice(), text(308));
    EXPECT_EQ(line(), "");
    // Without a name the command is swallowed: the line empties and the list keeps its one entry.
    say("/addname");
    EXPECT_EQ(line(), "");
    EXPECT_EQ(names->names.size(), 1u);

    say("/delname bob");
    EXPECT_EQ(line(), text(215));
    EXPECT_TRUE(names->names.empty());

    // Byte for byte only: in capitals it is chat.
    recorder.clear();
    // The answer to /delname is still in the line; it is cleared so that the next command starts
    // from nothing.
    pf::setWindowText(edit, "");
    say("/ADDNAME bob");
    EXPECT_EQ(sent(), std::vector<std::string>{"hostSendChat \": /ADDNAME bob\""});
    EXPECT_TRUE(names->names.empty());
}

TEST_F(ChatModuleTest, ParticleAndAutoHealthCommands) {
    say("/effecton");
    // Starts from the 0 set before init. On gives 1 and off brings it to 3, so the second request
    // is added to the first and does not replace it.
    EXPECT_EQ(moduleValues().particleRequests, 1u);
    say("/EffectOff");
    EXPECT_EQ(moduleValues().particleRequests, 3u);
    EXPECT_EQ(line(), "");

    // The switch may be on or off when the test begins, so the checks are relative to it. The
    // second /autohp puts it back.
    const bool before = autoHealthState().on();
    say("/AUTOHP");
    EXPECT_NE(autoHealthState().on(), before);
    const std::string first = autoHealthState().on() ? "Start Auto Health" : "End Auto Health";
    EXPECT_EQ(line(), first);
    EXPECT_EQ(selection(), std::make_pair(0u, static_cast<std::uint32_t>(first.size())));
    type("z");
    EXPECT_EQ(line(), "z");
    pf::setWindowText(edit, "");
    say("/autohp");
    EXPECT_EQ(autoHealthState().on(), before);
    EXPECT_TRUE(sent().empty());
}

TEST_F(ChatModuleTest, HistoryKeepsTwentyAndTheArrowsBrowseIt) {
    // These are 21 different lines for 20 places, so "line0" is pushed out.
    for (int i = 0; i <= 20; ++i) say(("line" + std::to_string(i)).c_str());
    ASSERT_EQ(ChatInputLine::historySize(), 20);
    EXPECT_STREQ(ChatInputLine::historyEntry(0), "line20");
    EXPECT_STREQ(ChatInputLine::historyEntry(19), "line1");
    // A repeated line of a full history pushes the oldest out and is not counted again.
    say("line20");
    // The drop comes before the comparison: the full 20 lose "line1", then the new line equals the
    // newest entry and is not added, which leaves 19.
    EXPECT_EQ(ChatInputLine::historySize(), 19);
    EXPECT_STREQ(ChatInputLine::historyEntry(0), "line20");
    EXPECT_STREQ(ChatInputLine::historyEntry(1), "line19");
    EXPECT_STREQ(ChatInputLine::historyEntry(18), "line2");
    // Below the limit a repeat changes nothing.
    say("line20");
    EXPECT_EQ(ChatInputLine::historySize(), 19);
    EXPECT_STREQ(ChatInputLine::historyEntry(18), "line2");
    EXPECT_EQ(ChatInputLine::historyCursor(), 0);

    // Up shows the entry at the cursor and then moves the cursor on; Down moves it back first and
    // then shows. Two Ups show entries 0 and 1 and leave the cursor at 2, so the first Down shows
    // entry 1 again and the second shows entry 0.
    soft::pressKey(edit, pf::kVkUp);
    EXPECT_EQ(line(), "line20");
    EXPECT_EQ(selection(), std::make_pair(0u, 0u));
    soft::pressKey(edit, pf::kVkUp);
    EXPECT_EQ(line(), "line19");
    soft::pressKey(edit, pf::kVkDown);
    EXPECT_EQ(line(), "line19");
    soft::pressKey(edit, pf::kVkDown);
    EXPECT_EQ(line(), "line20");
    EXPECT_EQ(ChatInputLine::historyCursor(), 0);
    // Down at the newest changes nothing.
    soft::pressKey(edit, pf::kVkDown);
    EXPECT_EQ(line(), "line20");

    // Up past the oldest stops there; Enter resets the cursor.
    for (int i = 0; i < 25; ++i) soft::pressKey(edit, pf::kVkUp);
    // The 25 presses exceed the 19 entries. The cursor rests one past the last index, while the
    // line shows the entry before it.
    EXPECT_EQ(ChatInputLine::historyCursor(), ChatInputLine::historySize());
    EXPECT_EQ(line(), ChatInputLine::historyEntry(ChatInputLine::historySize() - 1));
    enter();
    EXPECT_EQ(ChatInputLine::historyCursor(), 0);
    // The arrows never reach the control.
    for (const soft::EditMessage& m : soft::controlMessages(edit)) {
        if (m.message == pf::kWmKeyDown) {
            EXPECT_NE(m.wParam, static_cast<pf::WParam>(pf::kVkUp));
            EXPECT_NE(m.wParam, static_cast<pf::WParam>(pf::kVkDown));
        }
    }
}

TEST_F(ChatModuleTest, LineKeepsItsLimitsAndTypesNoControlKeys) {
    type(std::string(70, 'a').c_str());
    EXPECT_EQ(line(), std::string(60, 'a'));
    pf::setWindowText(edit, "");

    type("ab");
    soft::pressKey(edit, pf::kVkTab);
    soft::pressKey(edit, pf::kVkEscape);
    // With Ctrl held neither a letter nor Enter has an effect, so "ab" stays in the line and is
    // not sent.
    soft::setKeyDown(pf::kVkControl, true);
    type("v");
    soft::pressKey(edit, pf::kVkReturn);
    // Released before the paste attempts, so that each of the three ways is tried without a key
    // left down.
    soft::setKeyDown(pf::kVkControl, false);
    soft::setClipboardText("pasted");
    soft::pressPasteShortcut(edit);
    soft::pressShiftInsert(edit);
    soft::pasteFromMenu(edit);
    EXPECT_EQ(line(), "ab");
    EXPECT_TRUE(sent().empty());
    for (const soft::EditMessage& m : soft::controlMessages(edit)) {
        // The text alone would not show this: the paste and the swallowed keys must be stopped
        // before they reach the control's own procedure.
        EXPECT_NE(m.message, pf::kWmPaste);
        if (m.message == pf::kWmChar) {
            EXPECT_TRUE(m.wParam == 'a' || m.wParam == 'b') << m.wParam;
        }
    }
}

TEST_F(ChatModuleTest, LongTextsReachTheHostCutTo259Bytes) {
    // The host may set more than the typing limit.
    const std::string longText(300, 'q');
    mi.setChatInput(longText.c_str());
    // The caret goes to the end of the text but no further than 50; "short" below gets 5.
    EXPECT_EQ(selection(), std::make_pair(50u, 50u));
    moduleValues().chatChannel = 1;
    enter();
    const std::vector<host::RecordedCall> calls = recorder.callsOf("hostSendChat");
    ASSERT_EQ(calls.size(), 1u);
    const std::string& t = calls[0].args.at(0).text;
    // The prefix counts towards the limit: ": !" takes 3 bytes and leaves 256 for the text. The
    // history keeps the line without the prefix, so it holds 259 of the 300.
    EXPECT_EQ(t.size(), 259u);
    EXPECT_EQ(t.substr(0, 4), ": !q");
    EXPECT_EQ(ChatInputLine::historyEntry(0), std::string(259, 'q'));

    // A cut never splits a two-byte character.
    std::string wide;
    // Makes 300 bytes. A plain cut at 259 would halve the 130th character; after the 3 bytes of
    // prefix, 128 whole characters fill the limit and the last begins at byte 257.
    for (int i = 0; i < 150; ++i) wide += "\xC4\xE3";
    recorder.clear();
    mi.setChatInput(wide.c_str());
    enter();
    const std::string w = recorder.callsOf("hostSendChat").at(0).args.at(0).text;
    EXPECT_EQ(w.size(), 259u);
    EXPECT_EQ(w.substr(0, 3), ": !");
    EXPECT_EQ(w.substr(257), "\xC4\xE3");

    mi.setChatInput("short");
    EXPECT_EQ(selection(), std::make_pair(5u, 5u));
}

TEST_F(ChatModuleTest, HostNameGoesIntoTheLineWithTheCaretAtItsEnd) {
    ASSERT_EQ(text(332), "/w %s ");
    mi.fillChatInputWithName("bob");
    EXPECT_EQ(line(), "/w bob ");
    EXPECT_EQ(selection(), std::make_pair(7u, 7u));
    // An empty or null name leaves the line as it is.
    mi.fillChatInputWithName("");
    mi.fillChatInputWithName(nullptr);
    EXPECT_EQ(line(), "/w bob ");
    const std::string longName(400, 'n');
    mi.fillChatInputWithName(longName.c_str());
    // The expanded text is cut at 259: "/w " and 256 bytes of the name, with the closing space
    // lost.
    EXPECT_EQ(line().size(), 259u);
    EXPECT_EQ(selection(), std::make_pair(259u, 259u));
    type("x");
    EXPECT_EQ(line().size(), 259u);  // the limit holds against typing

    chat->resetChatInput(0);
    EXPECT_EQ(line(), "");
    EXPECT_EQ(chat->mode(), 0);
}

TEST_F(ChatModuleTest, ShutdownGivesTheControlBackAndDestroysItOnce) {
    // Kept apart from edit, which is later pointed at the control of the second run.
    const pf::WindowHandle handle = edit;
    // While the module runs, its own procedure stands in for the control's; this is how it sees
    // keys first.
    EXPECT_EQ(pf::procedureOf(pf::getWindowLongPtr(handle, pf::kGwlpWndProc)),
              &ChatInputLine::chatEditProc);
    // The visible bit is masked out, since this check concerns only the rest of the style.
    EXPECT_EQ(pf::getWindowLongPtr(handle, pf::kGwlStyle) & ~static_cast<pf::LParam>(pf::kWsVisible),
              0x40100080);
    mi.shutdown(0);
    EXPECT_FALSE(pf::isWindow(handle));
    ASSERT_EQ(mi.init(&host), 0);
    ChatInputLine* again = mi.windows().chatNameListWindow->chatInput();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->editWindow(), nullptr);
    // The typing helpers work on edit, so it must name the new control before say is used.
    edit = again->editWindow();
    say("again");
    EXPECT_EQ(sent(), std::vector<std::string>{"hostSendChat \": again\""});
}

}  // namespace
}  // namespace tolvaren::test
