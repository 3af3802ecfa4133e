// Script lines become commands, and bad lines are refused with their line number.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/HostScript.h"

namespace tolvaren::host {
namespace {

// Script text goes in, and the ScriptCommand entries or the error that come out are compared; no
// command is run. parseLine handles one line, is told its number and appends to the output vector,
// while parse splits a whole script, counts the lines itself and reports through a ScriptError.
// Tables of good and bad lines cover the grammar, and separate tests check the fields a table row
// has no room for, such as argument lists, offsets and window ids. Because parseLine appends,
// tests that reuse a vector either clear it or index the later entries.
struct GoodLine {
    const char* line;
    ScriptCommand::Kind kind;
    // a and b are the command's numbers, and what they hold depends on the kind. "move 400 300"
    // fills both in order, while "answer hostGuildFeatureState 5" leaves a at 0 and puts the value
    // in b. Kinds without numbers are expected to leave both at 0.
    std::int64_t a;
    std::int64_t b;
    // Compared only for key, press and release commands. In the other rows the false is filler.
    bool flag;        // right button, or key down
    // The word as it was written, so "enter" and "Ctrl" keep their case. For file names the
    // surrounding quotes are gone.
    const char* name;
};

// Makes GoogleTest name a failing case by its script line instead of by the bytes of the struct.
void PrintTo(const GoodLine& g, std::ostream* os) { *os << g.line; }

class ScriptGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

// The number 7 is arbitrary: parseLine cannot know where its line came from, so it has to hand the
// caller's number on to the command.
TEST_P(ScriptGoodLineTest, Parses) {
    const GoodLine& g = GetParam();
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(HostScript::parseLine(g.line, 7, &out, &error)) << g.line << ": " << error;
    // Must stop the test on failure, since out[0] is read next. It also shows that one line yields
    // one command and not several.
    ASSERT_EQ(out.size(), 1u) << g.line;
    const ScriptCommand& c = out[0];
    EXPECT_EQ(c.kind, g.kind) << g.line;
    EXPECT_EQ(c.line, 7);
    EXPECT_EQ(c.a, g.a) << g.line;
    EXPECT_EQ(c.b, g.b) << g.line;
    // down and right belong to particular kinds, so each is checked only where the line can set
    // it.
    if (c.kind == ScriptCommand::kKey) {
        EXPECT_EQ(c.down, g.flag) << g.line;
    }
    if (c.kind == ScriptCommand::kPress || c.kind == ScriptCommand::kRelease) {
        EXPECT_EQ(c.right, g.flag) << g.line;
    }
    EXPECT_EQ(c.name, g.name) << g.line;
}

// Numbers may be decimal, negative or hexadecimal: 0x10 arrives as 16. Key names are matched
// without regard to case and become Windows virtual-key codes, F5 as 0x74, Enter as 0x0D, and a
// letter as its capital, so q gives 'Q'. Leading blanks and a trailing comment disappear. An
// expect window line leaves a and b at 0, because its ids go into a list of their own, which the
// next test looks at.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptGoodLineTest,
    ::testing::Values(GoodLine{"frame 30", ScriptCommand::kFrame, 30, 0, false, ""},
                      GoodLine{"  frame 0   # nothing", ScriptCommand::kFrame, 0, 0, false, ""},
                      GoodLine{"move 400 300", ScriptCommand::kMove, 400, 300, false, ""},
                      GoodLine{"press left 10 20", ScriptCommand::kPress, 10, 20, false, ""},
                      GoodLine{"press right 0x10 -5", ScriptCommand::kPress, 16, -5, true, ""},
                      GoodLine{"release right 1 2", ScriptCommand::kRelease, 1, 2, true, ""},
                      GoodLine{"wheel -1", ScriptCommand::kWheel, -1, 0, false, ""},
                      GoodLine{"key F5 down", ScriptCommand::kKey, 0x74, 0, true, "F5"},
                      GoodLine{"key enter up", ScriptCommand::kKey, 0x0D, 0, false, "enter"},
                      GoodLine{"key q down", ScriptCommand::kKey, 'Q', 0, true, "q"},
                      GoodLine{"key Ctrl down", ScriptCommand::kKey, 0x11, 0, true, "Ctrl"},
                      GoodLine{"shot out.png", ScriptCommand::kShot, 0, 0, false, "out.png"},
                      GoodLine{"shot \"with space.png\"", ScriptCommand::kShot, 0, 0, false, "with space.png"},
                      GoodLine{"log calls.txt", ScriptCommand::kLog, 0, 0, false, "calls.txt"},
                      GoodLine{"scene scene.bmp", ScriptCommand::kScene, 0, 0, false, "scene.bmp"},
                      GoodLine{"scene off", ScriptCommand::kScene, 0, 0, false, "off"},
                      GoodLine{"answer request 6 3", ScriptCommand::kAnswerRequest, 6, 3, false, ""},
                      GoodLine{"answer hostGuildFeatureState 5", ScriptCommand::kAnswer, 0, 5, false,
                               "hostGuildFeatureState"},
                      GoodLine{"call showExitConfirm", ScriptCommand::kCall, 0, 0, false, "showExitConfirm"},
                      GoodLine{"call init", ScriptCommand::kCall, 0, 0, false, "init"},
                      GoodLine{"mark", ScriptCommand::kMark, 0, 0, false, ""},
                      GoodLine{"foreground", ScriptCommand::kForeground, 0, 0, false, ""},
                      GoodLine{"expect window 0xfff20000 open", ScriptCommand::kExpectWindow, 0, 0, false, "open"},
                      GoodLine{"expect windows settled", ScriptCommand::kExpectWindow, 0, 0, false, "settled"}));

// The windows an expect window line names, any of which will do; none for every window.
TEST(HostScriptTest, ExpectWindowKeepsItsIds) {
    std::vector<ScriptCommand> out;
    std::string error;
    // A bar separates alternative window ids, and the state word ends up in name.
    ASSERT_TRUE(HostScript::parseLine("expect window 0xffff0000|0xffe20000 closed", 1, &out, &error)) << error;
    ASSERT_TRUE(HostScript::parseLine("expect windows settled", 2, &out, &error)) << error;
    // Both lines went into the same vector, so the second command stands behind the first instead
    // of replacing it.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].windows, (std::vector<std::uint32_t>{0xffff0000u, 0xffe20000u}));
    EXPECT_EQ(out[0].name, "closed");
    EXPECT_TRUE(out[1].windows.empty());
}

TEST(HostScriptTest, CallArgumentsKeepTheirKinds) {
    std::vector<ScriptCommand> out;
    std::string error;
    // A raw string literal, so the backslash escapes reach the parser as typed and it is the
    // parser that has to decode them. In an ordinary literal the compiler would already have
    // turned \xb0 into a byte.
    ASSERT_TRUE(HostScript::parseLine(R"(call drawNameTag 10 -20 "a # b" "\xb0\xa1\"" 0xFFFFFFFF 0 1 2)", 1, &out,
                                      &error))
        << error;
    const ScriptCommand& c = out[0];
    ASSERT_EQ(c.args.size(), 8u);
    EXPECT_EQ(c.args[0].kind, CallArgument::kInt);
    EXPECT_EQ(c.args[1].number, -20);
    EXPECT_EQ(c.args[2].kind, CallArgument::kText);
    EXPECT_EQ(c.args[2].text, "a # b") << "a # inside quotes is text";
    // The escaped quote becomes part of the text and does not end it. The three decoded characters
    // are two high bytes and the quote.
    EXPECT_EQ(c.args[3].text, "\xb0\xa1\"");
    // Stays 4294967295 and does not turn into -1, so the number is held in more than 32 bits.
    EXPECT_EQ(c.args[4].number, 0xFFFFFFFFll);

    // Needed before each further line, because parseLine appends and the checks read out[0].
    out.clear();
    ASSERT_TRUE(HostScript::parseLine("call bindGameState gameState", 1, &out, &error)) << error;
    // An unquoted word in the place of a record is kept as a name, distinct from quoted text.
    EXPECT_EQ(out[0].args[0].kind, CallArgument::kName);
    EXPECT_EQ(out[0].args[0].text, "gameState");

    out.clear();
    ASSERT_TRUE(HostScript::parseLine("call showItemListBox [1, 2,0x10] 3", 1, &out, &error)) << error;
    EXPECT_EQ(out[0].args[0].kind, CallArgument::kList);
    // Blanks inside the brackets do not split the list into several arguments, and entries may be
    // hexadecimal: 0x10 is stored as 16.
    EXPECT_EQ(out[0].args[0].list, (std::vector<std::int32_t>{1, 2, 16}));

    out.clear();
    ASSERT_TRUE(HostScript::parseLine("answer request 4989 1 12", 1, &out, &error)) << error;
    // With three numbers the middle one is a sub-code kept in c, and hasSub tells it from a line
    // that has none. The value is in b in both forms: "answer request 6 3" gives b = 3, this line
    // gives b = 12.
    EXPECT_TRUE(out[0].hasSub);
    EXPECT_EQ(out[0].a, 4989);
    EXPECT_EQ(out[0].c, 1);
    EXPECT_EQ(out[0].b, 12);
}

struct BadLine {
    const char* line;
    const char* message;   // part of the error
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << b.line; }

// Both the Errors and the RecordErrors tables run through this fixture. The record rows are
// checked against real record sizes while parsing: "set player+754 u16 1" needs bytes 754 and 755,
// but a 755-byte record ends at 754, so it is refused, although the same offset would do for a u8.
class ScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

// A refused line has to do three things: return false, explain itself, and leave the output empty,
// so that no half-built command can be run by a caller.
TEST_P(ScriptBadLineTest, IsRefused) {
    const BadLine& b = GetParam();
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(HostScript::parseLine(b.line, 1, &out, &error)) << b.line;
    // Searches for a fragment, so a row may name just the part of the message that identifies its
    // error.
    EXPECT_NE(error.find(b.message), std::string::npos) << b.line << " gave: " << error;
    EXPECT_TRUE(out.empty());
}

// Call lines are checked against the operation they name: argument count first seen in "call
// leaveGame", then the kind of each argument, so a number is refused where a quoted text or a
// record name belongs. Quoting matters for the first word too: "frame" in quotes is text and no
// command. In an expect window line a bar must be followed by another id, and the plural form
// accepts settled alone.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptBadLineTest,
    ::testing::Values(BadLine{"jump 3", "unknown command"}, BadLine{"frame", "usage: frame N"},
                      BadLine{"frame -1", "outside"}, BadLine{"frame ten", "must be an integer"},
                      BadLine{"frame 1 2", "usage"}, BadLine{"frame 99999999", "outside"},
                      BadLine{"move 1", "usage: move X Y"}, BadLine{"move 1 70000", "outside"},
                      BadLine{"press up 1 2", "left, right or middle"}, BadLine{"release left 1", "usage"},
                      BadLine{"wheel 300", "outside"}, BadLine{"key F13 down", "unknown key"},
                      BadLine{"key A pressed", "down or up"}, BadLine{"shot", "usage: shot"},
                      BadLine{"log a b", "usage: log"}, BadLine{"call", "usage: call"},
                      BadLine{"call noSuchOperation", "no host operation"},
                      BadLine{"call leaveGame", "takes 1 argument"},
                      BadLine{"call leaveGame \"x\"", "must be an integer"},
                      BadLine{"call setChatInput 5", "quoted text"},
                      BadLine{"call bindGameState 5", "record name"},
                      BadLine{"call setChatInput \"open", "closing quote"},
                      BadLine{"call showItemListBox [1,2 3", "closing ]"},
                      BadLine{"call showItemListBox [1,x] 2", "list entry"},
                      BadLine{"call setChatInput \"\\x00\"", "zero byte"},
                      BadLine{"call setChatInput \"\\q\"", "unknown escape"},
                      BadLine{"call init 1", "no arguments"},
                      BadLine{"answer hostNothing 1", "no host function"},
                      BadLine{"answer request 6", "usage: answer request"},
                      BadLine{"\"frame\" 1", "starts with a command"},
                      BadLine{"mark 1", "usage: mark"}, BadLine{"foreground game", "usage: foreground"},
                      BadLine{"expect window open", "usage: expect window"},
                      BadLine{"expect window inventory open", "a window id such as 0xfff20000, not inventory"},
                      BadLine{"expect window 0xfff20000| open", "a window id"},
                      BadLine{"expect window 0xfff20000 shut", "open, closed or settled, not shut"},
                      BadLine{"expect windows open", "the only one for every window"},
                      BadLine{"expect windows", "usage: expect windows settled"}));

// The commands that write host records, type and check.
INSTANTIATE_TEST_SUITE_P(
    RecordErrors, ScriptBadLineTest,
    ::testing::Values(BadLine{"set nowhere+4 u8 1", "no record named nowhere"},
                      BadLine{"set player+755 u8 1", "past the end of player (755 bytes)"},
                      BadLine{"set player+754 u16 1", "past the end of player"},
                      BadLine{"set guild+2912 u32 1", "past the end of guild (2915 bytes)"},
                      BadLine{"set trade+220 u8 1", "past the end of trade"},
                      BadLine{"set player+x u8 1", "must be a number"},
                      BadLine{"set player+41 u64 1", "type must be u8, i8, u16, i16, u32 or i32"},
                      BadLine{"set player+41 u8 256", "outside 0..255"},
                      BadLine{"set player+41 i8 -129", "outside -128..127"},
                      BadLine{"set player+41 i16 40000", "outside -32768..32767"},
                      BadLine{"set player+41 u32 -1", "outside 0..4294967295"},
                      BadLine{"set player+41 u16", "usage: set RECORD+OFFSET TYPE VALUE"},
                      BadLine{"settext guild+4 \"Lanterns", "closing quote"},
                      BadLine{"settext guild+4 Lanterns", "quoted text"},
                      BadLine{"settext nowhere \"a\"", "no record named"},
                      BadLine{"settext shopTime+1 \"abc\"", "past the end of shopTime (4 bytes)"},
                      BadLine{"settext guild+4 \"\\x4\"", "two hexadecimal digits"},
                      BadLine{"item guild 0 1 1", "no item slots in a record named guild"},
                      BadLine{"item player 65 1 1", "slot 65 is outside 0..64"},
                      BadLine{"item storage1 50 1 1", "outside 0..49"},
                      BadLine{"item trade 24 1 1", "outside 0..23"},
                      BadLine{"item player 15 70000 1", "item id 70000 is outside"},
                      BadLine{"item player 15 1", "usage: item RECORD SLOT ID AMOUNT [WORD]"},
                      BadLine{"type hello", "quoted text"},
                      BadLine{"type \"open", "closing quote"},
                      BadLine{"expect", "usage: expect"},
                      BadLine{"expect calls hostSendChat", "expect call, nocall, value, pixel or window"},
                      BadLine{"expect call hostNothing", "no host function named hostNothing"},
                      BadLine{"expect nocall", "usage: expect nocall NAME ARGS..."},
                      BadLine{"expect nocall hostNothing 1", "no host function named hostNothing"},
                      BadLine{"expect value player+753 u32 1", "past the end of player"},
                      BadLine{"expect value player+41 u8 300", "outside 0..255"},
                      BadLine{"expect pixel 800 0 FFFFFF", "x 800 is outside 0..799"},
                      BadLine{"expect pixel 0 0 FFF", "six hexadecimal digits"},
                      BadLine{"expect pixel 0 0 GGGGGG", "six hexadecimal digits"},
                      BadLine{"expect pixel 0 0 FFFFFF bold", "usage: expect pixel X Y RRGGBB [text]"},
                      BadLine{"answer request 4989 1 = ", "usage: answer request CODE ARG... = VALUE"},
                      BadLine{"answer request = 5", "usage: answer request CODE ARG... = VALUE"},
                      BadLine{"answer request 4989 1 2 3 4 5 = 1", "at most 4 arguments"},
                      BadLine{"answer request 4989 x = 1", "argument must be an integer"},
                      BadLine{"overview", "usage: overview FILE.png"},
                      BadLine{"scene", "usage: scene FILE.bmp | scene off"},
                      BadLine{"scene a.bmp b.bmp", "usage: scene FILE.bmp | scene off"}));

// What the new commands hold once parsed.
TEST(HostScriptTest, RecordCommandsKeepTheirFields) {
    std::vector<ScriptCommand> out;
    std::string error;
    // Offsets may be hexadecimal; 0x29 is 41. The value 65535 is the largest a u16 takes.
    ASSERT_TRUE(HostScript::parseLine("set player+0x29 u16 65535", 1, &out, &error)) << error;
    ASSERT_TRUE(HostScript::parseLine("set gameState+17 i8 -1", 2, &out, &error)) << error;
    ASSERT_TRUE(HostScript::parseLine("settext guild+4 \"\\xb0\\xa1ab\"", 3, &out, &error)) << error;
    // Starts at byte 1 of a 4-byte record: two characters and the terminator use bytes 1 to 3. A
    // third character would need byte 4, which is why the error table refuses "abc" at the same
    // place.
    ASSERT_TRUE(HostScript::parseLine("settext shopTime+1 \"ab\"", 4, &out, &error)) << "two bytes and the zero fit";
    ASSERT_TRUE(HostScript::parseLine("item trade 12 640 7 3", 5, &out, &error)) << error;
    // Everything between the code and the equals sign goes into leading, and the value behind the
    // sign into b. The next line has no sign, so its last number is the value and the one before
    // it the only leading entry.
    ASSERT_TRUE(HostScript::parseLine("answer request 4989 1 2 0 = 640", 6, &out, &error)) << error;
    ASSERT_TRUE(HostScript::parseLine("answer request 4989 1 7", 7, &out, &error)) << error;
    // One argument of each form an expectation can hold: number, wildcard, list, bytes in braces,
    // record with offset, and text. That makes the six counted below.
    ASSERT_TRUE(HostScript::parseLine("expect call hostCraftFromGrid 5 * [15,16] {00ff} guild+4 \"a\"", 8, &out, &error))
        << error;
    // A press is a command kind of its own, not a kKey with a down flag.
    ASSERT_TRUE(HostScript::parseLine("key Enter press", 9, &out, &error)) << error;
    ASSERT_EQ(out.size(), 9u);
    EXPECT_EQ(out[0].kind, ScriptCommand::kSet);
    EXPECT_EQ(out[0].name, "player");
    EXPECT_EQ(out[0].offset, 0x29u);
    // Width is in bytes, so u16 gives 2; the sign is kept apart in isSigned.
    EXPECT_EQ(out[0].width, 2);
    EXPECT_EQ(out[0].b, 65535);
    EXPECT_TRUE(out[1].isSigned);
    EXPECT_EQ(out[1].b, -1);
    EXPECT_EQ(out[2].kind, ScriptCommand::kSetText);
    // The literal is split because a hexadecimal escape in C++ takes every hex digit that follows:
    // "\xa1ab" would be read as one oversized escape.
    EXPECT_EQ(out[2].text, "\xb0\xa1" "ab");
    EXPECT_EQ(out[4].kind, ScriptCommand::kItem);
    // 28 + 8 * 12 = 124, eight bytes per item. Slots 12 to 23 on the script's side are thus the
    // partner's 0 to 11.
    EXPECT_EQ(out[4].offset, 28u + 8 * 12) << "partner slot 0 follows the player's twelve";
    EXPECT_EQ(out[4].a, 640);
    EXPECT_EQ(out[4].b, 7);
    EXPECT_EQ(out[4].c, 3);
    EXPECT_EQ(out[5].leading, (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_EQ(out[5].b, 640);
    EXPECT_EQ(out[6].leading, (std::vector<std::int32_t>{1})) << "the old form: code, sub-code, value";
    EXPECT_EQ(out[7].kind, ScriptCommand::kExpectCall);
    ASSERT_EQ(out[7].args.size(), 6u);
    EXPECT_TRUE(isWildcard(out[7].args[1]));
    EXPECT_EQ(out[7].args[2].list, (std::vector<std::int32_t>{15, 16}));
    // The braces stay in the stored text; the parser does not turn their content into bytes.
    EXPECT_EQ(out[7].args[3].text, "{00ff}");
    EXPECT_EQ(out[8].kind, ScriptCommand::kKeyPress);
    EXPECT_EQ(out[8].a, 0x0D);
}

// The text field commands: a bad line is refused before anything runs, with its line number.
struct BadScript {
    const char* lines;   // a script whose last line is the bad one
    int line;
    // The whole message, compared for equality, unlike the fragment in BadLine.
    const char* message;
};

void PrintTo(const BadScript& b, std::ostream* os) { *os << b.lines; }

class TextFieldCommandErrorTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(TextFieldCommandErrorTest, NamesTheLineAndTheFault) {
    const BadScript& b = GetParam();
    std::vector<ScriptCommand> out;
    ScriptError error;
    // A valid line is added behind the bad one, so the reported number cannot simply be that of
    // the last line. It also shows that a missing closing quote is reported on its own line and
    // does not swallow the next.
    ASSERT_FALSE(HostScript::parse(std::string(b.lines) + "\nframe 1\n", &out, &error)) << b.lines;
    EXPECT_EQ(error.line, b.line) << b.lines;
    EXPECT_EQ(error.message, b.message) << b.lines;
}

// Texts must be complete GBK. A lead byte is 0x81 to 0xFE and needs a second byte of at least
// 0x40, so C4 E3 BA ends inside its second character, 0x30 cannot follow C4, and 0x80 or 0xFF
// cannot start anything. Positions in the messages count decoded bytes from 1: in "a\xC4\x30" the
// 0x30 is byte 3. For select, -1 is allowed as the end but not as the start, and any other end
// must not lie before the start.
INSTANTIATE_TEST_SUITE_P(
    TextFields, TextFieldCommandErrorTest,
    ::testing::Values(
        BadScript{"compose", 1, "usage: compose \"text\" [open] | compose cancel"},
        BadScript{"frame 1\ncompose nihao", 2, "usage: compose \"text\" [open] | compose cancel"},
        BadScript{"frame 1\n\ncompose cancel now", 3, "usage: compose \"text\" [open] | compose cancel"},
        BadScript{"# chat\ncompose \"a\" \"b\" \"c\"", 2, "usage: compose \"text\" [open] | compose cancel"},
        BadScript{"compose \"\\xC4\\xE3\" shut", 1, "compose \"text\" is followed by open or by nothing, not shut"},
        BadScript{"frame 2\ncompose \"\"", 2, "compose takes a text of at least one character"},
        BadScript{"compose [1,2]", 1, "compose takes a \"quoted text\""},
        BadScript{"frame 1\nframe 1\ncompose \"\\xC4\\xE3\\xBA\" open", 3,
                  "compose: the text ends inside a two-byte GBK character"},
        BadScript{"compose \"a\\xC4\\x30\"", 1, "compose: byte 3 (0x30) cannot follow a GBK lead byte"},
        BadScript{"compose \"\\x80\"", 1, "compose: byte 1 (0x80) is no GBK character"},
        BadScript{"compose \"\\xC4", 1, "text without its closing quote"},
        BadScript{"paste", 1, "usage: paste \"text\""},
        BadScript{"frame 1\npaste hello", 2, "paste takes a \"quoted text\""},
        BadScript{"paste \"a\" \"b\"", 1, "usage: paste \"text\""},
        BadScript{"paste \"\"", 1, "paste takes a text of at least one character"},
        BadScript{"frame 1\npaste \"\\xFFa\"", 2, "paste: byte 1 (0xFF) is no GBK character"},
        BadScript{"select 1", 1, "usage: select FROM TO"},
        BadScript{"frame 1\nselect 0 2 4", 2, "usage: select FROM TO"},
        BadScript{"select -1 2", 1, "selection start -1 is outside 0..1024"},
        BadScript{"select 0 1025", 1, "selection end 1025 is outside -1..1024"},
        BadScript{"select a 2", 1, "selection start must be an integer, not a"},
        BadScript{"frame 1\nselect 4 2", 2, "selection end 2 is before its start 4"},
        BadScript{"expect nocall", 1, "usage: expect nocall NAME ARGS..."},
        BadScript{"frame 1\nexpect nocall hostBuyItem 262 x,y", 2,
                  "argument x,y is neither an integer, a \"text\", a record name nor a [list]"},
        BadScript{"expect nocall hostBuyItem [1,x]", 1, "list entry x is not a 32-bit integer"}));

TEST(HostScriptTest, LongTextsAreRefusedWithTheirLength) {
    std::vector<ScriptCommand> out;
    ScriptError error;
    std::string gbk;
    // The <= adds one character beyond the limit: 256 / 2 + 1 = 129 characters of two bytes, 258
    // bytes in all. Each is spelled with eight script characters, since the escapes are decoded by
    // the parser.
    for (std::size_t i = 0; i <= HostScript::kMaxComposeBytes / 2; ++i) gbk += "\\xC4\\xE3";
    ASSERT_FALSE(HostScript::parse("frame 1\ncompose \"" + gbk + "\"\n", &out, &error));
    EXPECT_EQ(error.line, 2);
    // The limit applies to decoded bytes. Counted as typed, the text would be 129 * 8 = 1032
    // characters long.
    EXPECT_EQ(error.message, "compose takes at most 256 bytes, not 258");
    // Cutting off eight script characters removes one whole GBK character and leaves 256 bytes, so
    // a text exactly at the limit is accepted.
    ASSERT_TRUE(HostScript::parse("compose \"" + gbk.substr(8) + "\" open\n", &out, &error)) << error.message;
    const std::string paste(HostScript::kMaxPasteBytes + 1, 'p');
    ASSERT_FALSE(HostScript::parse("paste \"" + paste + "\"\n", &out, &error));
    EXPECT_EQ(error.message, "paste takes at most 1024 bytes, not 1025");
}

TEST(HostScriptTest, TextFieldCommandsKeepTheirFields) {
    std::vector<ScriptCommand> out;
    ScriptError error;
    // The commands go through parse in one script, so the index in out is also the order of the
    // lines.
    ASSERT_TRUE(HostScript::parse("compose \"\\xC4\\xE3\\xBA\\xC3\"\n"
                                  "compose \"\\xD6\\xD0a\" open\n"
                                  "compose cancel\n"
                                  "paste \"x\\xB9\\xFA\"\n"
                                  "select 2 -1\n"
                                  "select 0 0\n"
                                  "expect nocall hostBuyItem 262 *\n",
                                  &out, &error))
        << error.line << ": " << error.message;
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[0].kind, ScriptCommand::kCompose);
    EXPECT_EQ(out[0].text, "\xC4\xE3\xBA\xC3");
    // Without the word open the flag stays false; the second line sets it.
    EXPECT_FALSE(out[0].open);
    // Single-byte and two-byte characters may be mixed. The literal is split again, as "\xD0a"
    // would be read as one escape.
    EXPECT_EQ(out[1].text, "\xD6\xD0" "a");
    EXPECT_TRUE(out[1].open);
    EXPECT_EQ(out[2].kind, ScriptCommand::kComposeCancel);
    EXPECT_EQ(out[3].kind, ScriptCommand::kPaste);
    EXPECT_EQ(out[3].text, "x\xB9\xFA");
    EXPECT_EQ(out[4].kind, ScriptCommand::kSelect);
    EXPECT_EQ(out[4].a, 2);
    // The parser hands -1 on as it is and exempts it from the rule that the end may not come
    // before the start.
    EXPECT_EQ(out[4].b, -1);
    // An empty selection is valid: the end may equal the start.
    EXPECT_EQ(out[5].b, 0);
    EXPECT_EQ(out[6].kind, ScriptCommand::kExpectNoCall);
    // The function name is not among the arguments, so 262 and the wildcard are the two that
    // count.
    ASSERT_EQ(out[6].args.size(), 2u);
    EXPECT_EQ(out[6].args[0].number, 262);
    EXPECT_TRUE(isWildcard(out[6].args[1]));
}

// Looks only for each usage text somewhere in the help, without regard to order or layout, so a
// reworded usage has to be changed here as well.
TEST(HostScriptTest, HelpListsEveryCommand) {
    const std::string help = HostScript::help();
    for (const char* usage : {"compose \"text\" ", "compose \"text\" open", "compose cancel", "paste \"text\"",
                              "select FROM TO", "expect nocall NAME ARGS...", "type \"text\"", "frame N"})
        EXPECT_NE(help.find(usage), std::string::npos) << usage;
}

TEST(HostScriptTest, ErrorsNameTheirLine) {
    std::vector<ScriptCommand> out;
    ScriptError error;
    EXPECT_FALSE(HostScript::parse("# start\nframe 2\n\nmove 1\nframe 3\n", &out, &error));
    EXPECT_EQ(error.line, 4);
    EXPECT_NE(error.message.find("move"), std::string::npos);
}

TEST(HostScriptTest, WholeScript) {
    std::vector<ScriptCommand> out;
    ScriptError error;
    // Mixes line endings on purpose: the carriage return after "frame 2" must not become part of
    // the number, and the last line has to be parsed without a newline behind it.
    ASSERT_TRUE(HostScript::parse("frame 2\r\n# comment\n\nmove 1 2\nshot a.png", &out, &error)) << error.message;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].line, 1);
    EXPECT_EQ(out[1].line, 4);
    EXPECT_EQ(out[2].kind, ScriptCommand::kShot);
    EXPECT_EQ(out[2].line, 5);
}

}  // namespace
}  // namespace tolvaren::host
