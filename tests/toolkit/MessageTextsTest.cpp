// The message-text lookup and the line helpers the renderer relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ToolkitTestSupport.h"
#include "host/GuardedText.h"
#include "platform/User.h"
#include "tools/kit/MsgDllWriter.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextWrap.h"

namespace tolvaren {
namespace {

using namespace test;

TEST(MessageTexts, LookupFromTheLibrary) {
    setMessageLibrary(nullptr);
    ASSERT_NE(messageText(1000), nullptr);
    EXPECT_STREQ(messageText(1000), "") << "no library: every text empty";

    GameFolder folder;
    folder.write("msg.dll", kit::writeMsgDll({{1000, "Face Name"}, {7, "seven %d"}}));
    pf::ModuleHandle lib = pf::loadLibrary("msg.dll");
    ASSERT_NE(lib, nullptr);
    setMessageLibrary(lib);
    EXPECT_STREQ(messageText(1000), "Face Name");
    EXPECT_STREQ(messageText(7), "seven %d");
    ASSERT_NE(messageText(8), nullptr);
    EXPECT_STREQ(messageText(8), "");
    setMessageLibrary(nullptr);
    pf::freeLibrary(lib);
}

TEST(MessageTexts, WrappedIdsComeBackBrokenAndAbsentOnesLeaveTheWrapBufferAlone) {
    GameFolder folder;
    const std::string thirty(30, 'a');
    folder.write("msg.dll", kit::writeMsgDll({{881, thirty}, {882, thirty}}));
    pf::ModuleHandle lib = pf::loadLibrary("msg.dll");
    ASSERT_NE(lib, nullptr);
    setMessageLibrary(lib);
    const char* wrapped = messageText(881);  // 170 px: the 25th letter passes the width
    EXPECT_EQ(std::string(wrapped), std::string(25, 'a') + "\n" + std::string(5, 'a'));
    const std::string kept(wrapped);
    EXPECT_EQ(std::string(messageText(882)), thirty) << "882 is not a wrapped id";
    EXPECT_STREQ(messageText(883), "");
    EXPECT_EQ(std::string(wrapped), kept) << "an absent text must not clear the wrap buffer";
    // The text and a wrap of the caller's do not share a buffer, either way round.
    const char* own = wrapText("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", -1, 70, nullptr);
    EXPECT_EQ(std::string(wrapped), kept);
    const std::string ownKept(own);
    setMessageLibrary(lib);  // everything read again
    const char* again = messageText(881);
    EXPECT_EQ(std::string(again), kept);
    EXPECT_EQ(std::string(own), ownKept) << "reading a wrapped text leaves the caller's wrap alone";
    EXPECT_STREQ(messageText(0x10000u + 881u), "");
    setMessageLibrary(nullptr);
    pf::freeLibrary(lib);
}

TEST(MessageTexts, TextsAskedAgainReadAsTheLibraryHoldsThemUntilItChanges) {
    GameFolder folder;
    const std::string longText(900, 'L');
    kit::MessageTexts first;
    // More ids than are kept, so that some share a place; one text longer than a line.
    for (unsigned id = 1; id <= 600; ++id) first[id] = "first " + std::to_string(id);
    first[700] = longText;
    folder.write("msg.dll", kit::writeMsgDll(first));
    pf::ModuleHandle lib = pf::loadLibrary("msg.dll");
    ASSERT_NE(lib, nullptr);
    setMessageLibrary(lib);
    for (int pass = 0; pass < 3; ++pass) {
        for (unsigned id = 1; id <= 600; ++id)
            ASSERT_EQ(std::string(messageText(id)), "first " + std::to_string(id)) << id;
        EXPECT_EQ(std::string(messageText(700)), longText);
        EXPECT_STREQ(messageText(601), "");
    }
    // Every text given stays as it was whatever is asked next, the wrapped and the long ones too.
    const char* five = messageText(5);
    const char* six = messageText(6);
    const char* longOne = messageText(700);
    for (unsigned id = 1; id <= 601; ++id) messageText(id);
    EXPECT_STREQ(five, "first 5");
    EXPECT_STREQ(six, "first 6");
    EXPECT_EQ(std::string(longOne), longText);
    EXPECT_EQ(messageText(5), five) << "asked again, the same kept text";
    setMessageLibrary(nullptr);
    EXPECT_STREQ(messageText(5), "") << "no library: nothing kept is given";
    pf::freeLibrary(lib);

    folder.write("msg.dll", kit::writeMsgDll({{5, "second five"}, {601, "second 601"}}));
    lib = pf::loadLibrary("msg.dll");
    ASSERT_NE(lib, nullptr);
    setMessageLibrary(lib);
    EXPECT_STREQ(messageText(5), "second five");
    EXPECT_STREQ(messageText(6), "");
    EXPECT_STREQ(messageText(601), "second 601");
    setMessageLibrary(nullptr);
    pf::freeLibrary(lib);
}

// A host kept in a static, made before the first text is read, shuts the module down from its
// destructor at exit, after the module's own statics are gone.
struct HostShutDownAtExit {
    ~HostShutDownAtExit() { setMessageLibrary(nullptr); }
};

[[noreturn]] void readTextsThenExit() {
    static HostShutDownAtExit host;
    GameFolder folder;
    folder.write("msg.dll", kit::writeMsgDll({{7, "seven"}, {8, "eight"}}));
    pf::ModuleHandle lib = pf::loadLibrary("msg.dll");
    if (lib == nullptr) std::_Exit(3);
    setMessageLibrary(lib);
    if (std::strcmp(messageText(7), "seven") != 0 || std::strcmp(messageText(8), "eight") != 0) std::_Exit(4);
    std::exit(0);
}

TEST(MessageTextsExitTest, KeptTextsSurviveAHostThatShutsDownAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(readTextsThenExit(), ::testing::ExitedWithCode(0), "");
}

TEST(MessageTexts, PrefixLengthKeepsCharactersWhole) {
    struct Case {
        const char* text;
        std::size_t max, expected;
    } cases[] = {
        {"abcdef", 4, 4},
        {"ab\xC4\xE3", 3, 2},    // the character would be split: left out
        {"ab\xC4\xE3", 4, 4},
        {"\xC4\xE3\xC4\xE3", 3, 2},
        {"ab\xC4", 10, 3},       // a lone lead byte at the end counts as one byte
        {"", 5, 0},
        {nullptr, 5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(gbkPrefixLength(c.text, c.max), c.expected) << c.max;

    char small[4];
    EXPECT_EQ(copyTextBounded(small, sizeof small, "a\xC4\xE3z"), 3u);
    EXPECT_STREQ(small, "a\xC4\xE3");
    EXPECT_EQ(copyTextBounded(small, sizeof small, "ab\xC4\xE3"), 2u);
    EXPECT_STREQ(small, "ab");
}

TEST(MessageTexts, PrefixLengthReadsNoFurtherThanItsBound) {
    // Texts that end where readable memory ends: a lead byte in the last place is left out,
    // and the byte behind it is not read.
    host::GuardedText guarded;
    ASSERT_TRUE(guarded.ready());
    EXPECT_EQ(gbkPrefixLength(guarded.place("ab\xC4", 3), 3), 2u);
    EXPECT_EQ(gbkPrefixLength(guarded.place("a\xC4\xE3", 3), 3), 3u);
    EXPECT_EQ(gbkPrefixLength(guarded.place("abc", 3), 3), 3u);
}

TEST(MessageTexts, BoundedCopyLeavesOutALeadByteWithoutItsTrail) {
    struct Case {
        std::string_view text;
        std::size_t size;
        const char* copied;
    } cases[] = {
        {"ab\xC4", 10, "ab"},                     // the text ends after a lead byte
        {std::string_view("ab\xC4\0\xE3", 5), 10, "ab"},  // its NUL ends it
        {std::string_view("ab\xC4\xE3", 3), 10, "ab"},     // the view ends before the trail
        {"ab\xC4\xE3", 10, "ab\xC4\xE3"},
        {"ab\xC4\xE3", 4, "ab"},                 // no room for the whole character
        {"ab\xC4\xE3", 5, "ab\xC4\xE3"},
        {"\xB0", 10, ""},
        {"abc", 1, ""},
        {"", 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char out[16];
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(copyTextBounded(out, c.size, c.text), std::strlen(c.copied));
        EXPECT_STREQ(out, c.copied);
        // The terminated text reads the same way.
        const std::string terminated(c.text.substr(0, c.text.find('\0')));
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(copyTextBounded(out, c.size, terminated.c_str()), std::strlen(c.copied));
        EXPECT_STREQ(out, c.copied);
    }
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(copyTextBounded(out, sizeof out, static_cast<const char*>(nullptr)), 0u);
    EXPECT_STREQ(out, "");
}

// The terminated form reads no further than its size and copies what the view form copies,
// over random texts of single bytes, lead bytes and NULs.
TEST(MessageTexts, BoundedCopyOfATerminatedTextAgreesWithTheViewForm) {
    std::mt19937 random(260);
    const char bytes[] = {'a', 'b', '\xC4', '\xE3', '\x80', '\xFF', '\0'};
    for (int round = 0; round < 20000; ++round) {
        const std::size_t size = 1 + random() % 12;
        // Exactly size readable bytes, so that a read past them shows under the sanitizer.
        std::vector<char> text(size);
        for (char& c : text) c = bytes[random() % sizeof bytes];
        char viewOut[16], textOut[16];
        const std::size_t fromView = copyTextBounded(viewOut, size, std::string_view(text.data(), size));
        const std::size_t fromText = copyTextBounded(textOut, size, text.data());
        ASSERT_EQ(fromText, fromView) << round;
        ASSERT_STREQ(textOut, viewOut) << round;
    }
}

TEST(MessageTexts, SplitLinesSkipsEmptyLinesAndStaysBounded) {
    char lines[3][kTextLineBytes];
    EXPECT_EQ(splitLines("\n\none\n\ntwo\n", lines, 3), 2);
    EXPECT_STREQ(lines[0], "one");
    EXPECT_STREQ(lines[1], "two");
    EXPECT_EQ(splitLines("a\nb\nc\nd\ne", lines, 3), 3);
    EXPECT_STREQ(lines[2], "c");
    EXPECT_EQ(splitLines("", lines, 3), 0);
    EXPECT_EQ(splitLines("\n\n", lines, 3), 0);
    EXPECT_EQ(splitLines(nullptr, lines, 3), 0);

    std::string gbk = "x";
    for (int i = 0; i < 200; ++i) gbk += "\xC4\xE3";
    EXPECT_EQ(splitLines(gbk.c_str(), lines, 3), 1);
    EXPECT_EQ(std::string(lines[0]), gbk.substr(0, 259));
    std::string even;
    for (int i = 0; i < 200; ++i) even += "\xC4\xE3";
    EXPECT_EQ(splitLines((even + "\nz").c_str(), lines, 3), 2);
    EXPECT_EQ(std::string(lines[0]).size(), 258u);
    EXPECT_STREQ(lines[1], "z");
}

}  // namespace
}  // namespace tolvaren
