/*
 * Runs wrapText and takes its output apart at the newlines to see where the lines were broken. The
 * id decides whether a text is wrapped and how wide; the negative ids here use the width argument
 * instead of a width of their own. Some tests vary the id, others hold it at 881 and vary the text
 * around a break, and the rest cover list indents, null and the end of the buffer. The reported
 * line count is the number of newlines, one less than the lines linesOf returns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "toolkit/TextWrap.h"

namespace tolvaren {
namespace {

// The last line is added even when it is empty, so "ab" and a newline give "ab" and "". That lets
// a test see a break at the very end.
std::vector<std::string> linesOf(const char* text) {
    std::vector<std::string> lines;
    std::string current;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += *p;
        }
    }
    lines.push_back(current);
    return lines;
}

int newlinesIn(const char* text) {
    int n = 0;
    for (const char* p = text; *p != '\0'; ++p) n += *p == '\n';
    return n;
}

struct IdCase {
    int id;
    int width;        // passed as the width argument
    bool wrapped;
    int firstLine;    // bytes before the first break, for 60 letters
    bool listMode;
};

class WrapById : public ::testing::TestWithParam<IdCase> {};

// An id that isn't wrapped gives back the caller's own pointer and leaves the count alone, which
// the unlikely start value -7 shows. Otherwise the lines joined without their newlines must give
// back all 60 letters.
TEST_P(WrapById, WidthFollowsTheId) {
    const IdCase c = GetParam();
    const std::string text(60, 'a');
    int lineCount = -7;
    const char* result = wrapText(text.c_str(), c.id, c.width, &lineCount);
    if (!c.wrapped) {
        EXPECT_EQ(result, text.c_str());
        EXPECT_EQ(lineCount, -7);
        return;
    }
    const auto lines = linesOf(result);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(static_cast<int>(lines[0].size()), c.firstLine);
    EXPECT_EQ(lineCount, newlinesIn(result));
    std::string joined;
    for (const auto& l : lines) joined += l;
    EXPECT_EQ(joined, text);
}

// A leading star turns list mode on for the ids that have it, and each line after the first then
// starts with two spaces. The final line is left out of the length check because it holds whatever
// remains.
TEST_P(WrapById, ListModeIndentsAfterAStar) {
    const IdCase c = GetParam();
    if (!c.wrapped) return;
    const std::string text = "* " + std::string(80, 'b');
    const auto lines = linesOf(wrapText(text.c_str(), c.id, c.width, nullptr));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(static_cast<int>(lines[0].size()), c.firstLine);
    if (c.listMode) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, 2), "  ") << i;
            if (i + 1 < lines.size()) {
                // The indent counts 14 px: two spaces and as many letters as the first line.
                EXPECT_EQ(static_cast<int>(lines[i].size()), c.firstLine) << i;
            }
        }
    } else {
        EXPECT_EQ(lines[1][0], 'b');
    }
}

// A letter counts 7 px and the break comes after the one that passes the width: 24 * 7 = 168 is
// the first past 165, 25 * 7 = 175 past 172, and 50 * 7 = 350 past 344.
INSTANTIATE_TEST_SUITE_P(
    Ids, WrapById,
    ::testing::Values(IdCase{740, 0, true, 26, false}, IdCase{955, 0, true, 26, false},
                      IdCase{746, 0, true, 25, true}, IdCase{747, 0, true, 25, true},
                      IdCase{748, 0, true, 25, true}, IdCase{899, 0, true, 25, true},
                      IdCase{880, 0, true, 49, false}, IdCase{881, 0, true, 25, false},
                      IdCase{-1, 165, true, 24, false}, IdCase{-1, 344, true, 50, false},
                      IdCase{-5, 172, true, 25, false}, IdCase{1000, 170, false, 0, false},
                      IdCase{0, 170, false, 0, false}, IdCase{741, 170, false, 0, false},
                      IdCase{745, 170, false, 0, false}));

struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class WrapBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(WrapBreaks, Id881) {
    const BreakCase& c = GetParam();
    int lineCount = -1;
    const char* result = wrapText(c.text.c_str(), 881, 0, &lineCount);
    EXPECT_EQ(linesOf(result), c.lines);
    EXPECT_EQ(lineCount, static_cast<int>(c.lines.size()) - 1);
}

// Under id 881, 24 letters still fit, and the 25th is the one that brings a break after it.
const std::string k24(24, 'x');
const std::string k25(25, 'x');

// A single '.', '!' or '?' after the break is pulled back onto the full line, but not if a dot
// follows it. One space after a break or newline is dropped, unless another space follows it or
// the newline opens the text. A two-byte character begun at the 25th byte stays whole, making a
// line of 26 bytes. Passing the width at the end of the text still adds a break, hence the empty
// last line.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapBreaks,
    ::testing::Values(
        BreakCase{"ThirtyLetters", std::string(30, 'x'), {k25, "xxxxx"}},
        BreakCase{"ExactlyWide", std::string(24, 'x'), {k24}},
        BreakCase{"PastWidthAtTheEnd", k25, {k25, ""}},
        BreakCase{"DotStaysOnTheLine", k25 + ".abcd", {k25 + ".", "abcd"}},
        BreakCase{"BangStaysOnTheLine", k25 + "!abcd", {k25 + "!", "abcd"}},
        BreakCase{"QuestionStaysOnTheLine", k25 + "?abcd", {k25 + "?", "abcd"}},
        BreakCase{"EllipsisMayStartALine", k25 + "..abc", {k25, "..abc"}},
        BreakCase{"QuestionBeforeDotMayStartALine", k25 + "?.ab", {k25, "?.ab"}},
        BreakCase{"TwoByteCharacterKeptWhole", k24 + "\xB0\xA1" + "abc",
                  {k24 + "\xB0\xA1", "abc"}},
        BreakCase{"LowSecondByteKeptWhole", k24 + "\x81\x40" + "abc", {k24 + "\x81\x40", "abc"}},
        BreakCase{"SpaceAfterABreakDropped", k25 + " bcd", {k25, "bcd"}},
        BreakCase{"SpaceBeforeSpaceKept", k25 + "  bc", {k25, "  bc"}},
        BreakCase{"NewlineResetsTheWidth", "ab\n" + std::string(30, 'y'),
                  {"ab", std::string(25, 'y'), "yyyyy"}},
        BreakCase{"SpaceAfterNewlineDropped", "ab\n cd", {"ab", "cd"}},
        BreakCase{"SpaceAfterLeadingNewlineKept", "\n cd", {"", " cd"}},
        BreakCase{"Empty", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// "1)" turns list mode on just as a star does, but "0)" does not, so its second line starts with a
// letter.
TEST(WrapText, ListModeStartsWithADigitAndParenthesis) {
    const std::string digit = "1) " + std::string(40, 'c');
    auto lines = linesOf(wrapText(digit.c_str(), 746, 0, nullptr));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 2), "  ");

    const std::string zero = "0) " + std::string(40, 'c');
    lines = linesOf(wrapText(zero.c_str(), 746, 0, nullptr));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1][0], 'c');

    // No list mode for 881: the star changes nothing.
    const std::string star = "* " + std::string(40, 'c');
    lines = linesOf(wrapText(star.c_str(), 881, 0, nullptr));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1][0], 'c');
}

// Unlike an id that isn't wrapped, null under 881 does set the count, to 0.
TEST(WrapText, NullReadsAsEmpty) {
    int lineCount = -1;
    EXPECT_STREQ(wrapText(nullptr, 881, 0, &lineCount), "");
    EXPECT_EQ(lineCount, 0);
}

// The second byte is stepped over without a test of its value, since it may be below 0x80. A first
// byte followed by the terminator means that a character was cut.
bool wholeCharacters(const char* text) {
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            if (text[i + 1] == '\0') return false;
            ++i;
        }
    }
    return true;
}

// Texts longer than the wrap buffer end at the last whole character that fits.
TEST(WrapText, StopsAtItsBuffer) {
    std::string gbk;
    // One letter and two two-byte characters make 5 bytes a round, 83,333 bytes in all, so the end
    // of the buffer can fall inside a character.
    for (int i = 0; i < 50000; ++i) gbk += i % 3 == 0 ? "a" : "\xB0\xA1";
    const std::string star = "*" + std::string(100000, 'z');
    struct {
        const std::string* text;
        int id;
        int width;
    } cases[] = {{&gbk, -1, 0}, {&gbk, -1, 7}, {&star, 746, 0}, {&star, 899, 170},
                 {&gbk, 880, 0}};
    for (const auto& c : cases) {
        int lineCount = -1;
        const char* result = wrapText(c.text->c_str(), c.id, c.width, &lineCount);
        const std::size_t length = std::strlen(result);
        EXPECT_LE(length, kWrapBufferBytes - 1);
        // Up to three bytes may stay free when the next piece would not fit whole; stopping any
        // sooner would lose text that had room.
        EXPECT_GE(length, kWrapBufferBytes - 4);
        EXPECT_TRUE(wholeCharacters(result));
        EXPECT_EQ(lineCount, newlinesIn(result));
    }
}

}  // namespace
}  // namespace tolvaren
