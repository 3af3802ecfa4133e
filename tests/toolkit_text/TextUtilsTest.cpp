/*
 * Checks text and number helpers and the code page conversion, mostly by making the same call for
 * each table row and comparing the result. Several rows place a two-byte character across a limit
 * to see that it is kept or dropped whole. Name checking also consults the shared word list, which
 * its fixture loads before each case. Some destinations are filled with a marker beforehand, so
 * that an untouched element can be told from a written one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "platform/CodePages.h"
#include "bridge/WordFilter.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextUtils.h"

namespace tolvaren {
namespace {

struct TruncateCase {
    const char* name;
    std::string text;
    int n;
    std::string expected;
};

class Truncate : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(Truncate, Cases) {
    const TruncateCase& c = GetParam();
    EXPECT_EQ(std::string(truncateText(c.text.c_str(), c.n)), c.expected);
}

// A text longer than n keeps its first n - 2 bytes and gets three dots, n + 1 bytes in all: n = 12
// gives 10 letters and "...". If the cut splits a two-byte character, its first byte becomes a
// fourth dot, as in "ab...." for n = 5. Below 2 there is room just for n + 1 dots. n counts modulo
// 256, so 268 acts as 12 and -1 as 255.
INSTANTIATE_TEST_SUITE_P(
    Table, Truncate,
    ::testing::Values(
        TruncateCase{"SixteenLetters", "abcdefghijklmnop", 12, "abcdefghij..."},
        TruncateCase{"CharacterBeforeTheCut", "ab\xB0\xA1" "cdef", 5, "ab...."},
        TruncateCase{"WholeCharacterFits", "a\xB0\xA1" "cdef", 5, "a\xB0\xA1..."},
        // A second byte below 0x80 must not make the character look cut.
        TruncateCase{"LowSecondByte", "a\x81\x40" "cdef", 5, "a\x81\x40..."},
        TruncateCase{"LowSecondByteCut", "ab\x81\x40" "cdef", 5, "ab...."},
        TruncateCase{"ExactlyN", "abcde", 5, "abcde"},
        TruncateCase{"Shorter", "abc", 19, "abc"},
        TruncateCase{"ModuloOf256", "abcdefghijklmnop", 268, "abcdefghij..."},
        TruncateCase{"TwoIsAllDots", "abcdef", 2, "..."},
        TruncateCase{"OneIsAllDots", "abcdef", 1, ".."},
        TruncateCase{"ZeroIsOneDot", "abcdef", 0, "."},
        TruncateCase{"LongText", std::string(1000, 'q'), 255, std::string(253, 'q') + "..."},
        TruncateCase{"MinusOneIs255", std::string(300, 'q'), -1, std::string(253, 'q') + "..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TruncateTextNull, ReadsAsEmpty) { EXPECT_STREQ(truncateText(nullptr, 19), ""); }

struct ThousandsCase {
    std::uint32_t n;
    const char* expected;
};

class Thousands : public ::testing::TestWithParam<ThousandsCase> {};

TEST_P(Thousands, Cases) { EXPECT_STREQ(formatThousands(GetParam().n), GetParam().expected); }

// The rows cover both sides of a new group (999 and 1,000), zeros inside groups, and the largest
// 32-bit value, which -1 converts to.
INSTANTIATE_TEST_SUITE_P(Table, Thousands,
                         ::testing::Values(ThousandsCase{1234567, "1,234,567"},
                                           ThousandsCase{999, "999"},
                                           ThousandsCase{static_cast<std::uint32_t>(-1), "4,294,967,295"},
                                           ThousandsCase{0, "0"}, ThousandsCase{1000, "1,000"},
                                           ThousandsCase{100000, "100,000"},
                                           ThousandsCase{1000000, "1,000,000"},
                                           ThousandsCase{1000000000, "1,000,000,000"}));

struct NameCase {
    const char* name;
    const char* text;
    int expected;
};

class InvalidName : public ::testing::TestWithParam<NameCase> {
protected:
    // The list is shared state that other tests may have replaced, so it is loaded afresh for each
    // case. The tab parts the word from its replacement, and sizeof list - 1 keeps the terminator
    // out of the bytes.
    void SetUp() override {
        const char list[] = "bad\tgood\n";
        loadWordListFromBytes(reinterpret_cast<const unsigned char*>(list), sizeof list - 1, "list");
    }
};

TEST_P(InvalidName, Cases) { EXPECT_EQ(isInvalidNameText(GetParam().text), GetParam().expected); }

// A result of 1 means the name is refused. A listed word refuses it even in the middle of other
// letters, and so does a first byte with no second byte after it. Empty and null give 0, so a
// caller that needs a name to be present has to check that separately.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidName,
    ::testing::Values(NameCase{"Space", "ab cd", 1}, NameCase{"Underscore", "ab_cd", 1},
                      NameCase{"FullWidthComma", "ab\xA3\xAC", 1},
                      NameCase{"IdeographicFullStop", "\xA1\xA3", 1},
                      NameCase{"FullWidthLetter", "\xA3\xC1", 1},
                      NameCase{"IdeographicZero", "\xA9\x96", 1},
                      NameCase{"UndefinedBytes", "ab\xFF\xFF", 1},
                      NameCase{"CutCharacter", "ab\xD6", 1},
                      NameCase{"FilteredWord", "xbadx", 1},
                      NameCase{"AsciiDigitsCjk", "Abc123\xD6\xD0\xCE\xC4z", 0},
                      NameCase{"CjkOnly", "\xD6\xD0", 0}, NameCase{"Empty", "", 0},
                      NameCase{"Null", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Ten different draws from ten numbers must hold each of them once in some order, so sorting makes
// the result comparable.
TEST(PickRandomNumbers, DistinctDrawIsAPermutation) {
    int out[10] = {};
    EXPECT_EQ(pickRandomNumbers(10, 0, 9, false, out), 10);
    std::vector<int> sorted(out, out + 10);
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
}

TEST(PickRandomNumbers, RepeatsStayInRange) {
    int out[200];
    EXPECT_EQ(pickRandomNumbers(200, 5, 7, true, out), 200);
    for (int v : out) {
        EXPECT_GE(v, 5);
        EXPECT_LE(v, 7);
    }
    // 200 draws from three numbers show each of them.
    for (int v = 5; v <= 7; ++v) EXPECT_NE(std::find(out, out + 200, v), out + 200);
}

// Six different numbers can't come from a range of three, so the draw stops at 3 and out[3] keeps
// its -1. An empty range (5 to 4) and a null destination both give 0.
TEST(PickRandomNumbers, ImpossibleRequestsFinish) {
    int out[6] = {-1, -1, -1, -1, -1, -1};
    EXPECT_EQ(pickRandomNumbers(6, 0, 2, false, out), 3);
    std::vector<int> drawn(out, out + 3);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(out[3], -1);
    EXPECT_EQ(pickRandomNumbers(3, 5, 4, true, out), 0);
    EXPECT_EQ(pickRandomNumbers(3, 0, 9, true, nullptr), 0);
}

struct SplitCase {
    const char* name;
    std::string text;
    int capacity;
    std::vector<std::string> lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, Cases) {
    const SplitCase& c = GetParam();
    char lines[10][kTextLineBytes];
    std::memset(lines, 'G', sizeof lines);
    const int count = splitLines(c.text.c_str(), lines, c.capacity);
    // A mismatch has to end the test here, since the next loop indexes c.lines up to count.
    ASSERT_EQ(count, static_cast<int>(c.lines.size()));
    for (int i = 0; i < count; ++i) EXPECT_EQ(std::string(lines[i]), c.lines[i]) << i;
    // Starts at count rather than at the capacity: rows that were offered but not needed must stay
    // untouched too.
    for (int i = count; i < 10; ++i) EXPECT_EQ(lines[i][0], 'G') << "line " << i << " written";
}

// A line holds at most 259 bytes, and the rest of a longer one is dropped, not moved to the next
// row. After 258 letters a two-byte character would end at byte 260, so it goes whole, along with
// the 'y' behind it.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitLines,
    ::testing::Values(
        SplitCase{"TwoLines", "ab\ncd", 8, {"ab", "cd"}},
        SplitCase{"EmptiesProduceNoLine", "\n\nab\n\ncd\n", 8, {"ab", "cd"}},
        SplitCase{"Empty", "", 8, {}},
        SplitCase{"OnlyNewlines", "\n\n\n", 8, {}},
        SplitCase{"CapacityHolds", "a\nb\nc\nd\ne", 3, {"a", "b", "c"}},
        SplitCase{"ZeroCapacity", "a\nb", 0, {}},
        SplitCase{"LongLineCut", std::string(300, 'x'), 8, {std::string(259, 'x')}},
        SplitCase{"CutKeepsCharactersWhole", std::string(258, 'x') + "\xB0\xA1" + "y", 8,
                  {std::string(258, 'x')}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WideCase {
    const char* name;
    unsigned codePage;
    std::string bytes;
    std::u16string expected;
};

class CodePages : public ::testing::TestWithParam<WideCase> {};

TEST_P(CodePages, Converts) {
    const WideCase& c = GetParam();
    const int inLen = static_cast<int>(c.bytes.size());
    // A null destination of size 0 asks how many char16_t units the result needs.
    EXPECT_EQ(platform::multiByteToWideChar(c.codePage, c.bytes.data(), inLen, nullptr, 0),
              static_cast<int>(c.expected.size()));
    char16_t out[16] = {};
    const int n = platform::multiByteToWideChar(c.codePage, c.bytes.data(), inLen, out, 16);
    EXPECT_EQ(std::u16string(out, out + std::max(n, 0)), c.expected);
    // Skipped for a single unit, because one less would be 0, the size used for the length query
    // above.
    if (c.expected.size() > 1) {
        // Too little room: nothing counts as converted.
        EXPECT_EQ(platform::multiByteToWideChar(c.codePage, c.bytes.data(), inLen, out,
                                                static_cast<int>(c.expected.size()) - 1),
                  0);
    }
}

// An undefined byte, or a first byte with nothing after it, becomes U+FFFD and still counts as one
// unit. An unknown code page converts nothing and returns 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CodePages,
    ::testing::Values(WideCase{"Gbk", 936, "a\xD6\xD0", u"a\u4E2D"},
                      WideCase{"GbkEuro", 936, "\x80", u"\u20AC"},
                      WideCase{"GbkUndefined", 936, "a\xFF", u"a\uFFFD"},
                      WideCase{"GbkCutAtTheEnd", 936, "a\xD6", u"a\uFFFD"},
                      WideCase{"Korean", 949, "\xB0\xA1", u"\uAC00"},
                      WideCase{"Utf8", 65001, "\xE4\xB8\xAD", u"\u4E2D"},
                      WideCase{"UnknownCodePage", 1234, "abc", u""},
                      WideCase{"Empty", 936, "", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// A length of -1 means up to and including the terminator, hence 3 for "ab". The 'x' fill proves
// that out[2] was really written.
TEST(CodePagesTerminator, MinusOneConvertsTheTerminatorToo) {
    char16_t out[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(platform::multiByteToWideChar(936, "ab", -1, out, 4), 3);
    EXPECT_EQ(out[2], u'\0');
}

}  // namespace
}  // namespace tolvaren
