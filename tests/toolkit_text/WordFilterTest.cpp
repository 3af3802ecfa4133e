/*
 * Loads small word lists and checks how text is searched, rewritten and stripped. The list is
 * shared state that stays until the next load, so each test that searches or replaces loads its
 * own first. A list line holds a word, a tab and its replacement. Searching looks past separators
 * such as spaces and dots, and replacing works in place within the size it is given. The loading
 * tests also read the messages on stderr, which report how many bytes were kept.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/soft/SoftPlatform.h"
#include "bridge/WordFilter.h"

namespace tolvaren {
namespace {

void useList(const std::string& bytes) {
    loadWordListFromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          "list");
}

// The buffer is at least size bytes, so a replacement may grow the text up to that limit, and at
// least as long as the text, so that a text longer than size can be passed too. The result is read
// up to its terminator, not to the buffer's end.
std::string replaced(const std::string& text, std::size_t size) {
    std::string buffer(std::max(size, text.size() + 1), '\0');
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    replaceFilteredWords(buffer.data(), size);
    return std::string(buffer.c_str());
}

struct FilterCase {
    const char* name;
    std::string list;
    std::string text;
    int found;
    std::string sent;  // after replaceFilteredWords(text, 260)
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, FindsAndReplaces) {
    const FilterCase& c = GetParam();
    useList(c.list);
    EXPECT_EQ(containsFilteredWord(c.text.c_str()), c.found);
    EXPECT_EQ(replaced(c.text, 260), c.sent);
}

const std::string kAbc = "abc\txyz\n";

// Separators are ignored while searching but stay in the text if nothing is found. Once a word is
// found they go from the whole text, so "abc def" becomes "xyzdef". An empty replacement empties
// the whole text, not just the word. In a list line, leading and repeated tabs are skipped and a
// third field is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, Filter,
    ::testing::Values(
        FilterCase{"SeparatorsInsideTheWord", kAbc, "a.b c", 1, "xyz"},
        FilterCase{"EverySeparator", kAbc, "a\t-b_:^c", 1, "xyz"},
        FilterCase{"SpacesKeptWithoutAWord", kAbc, "ab d-e", 0, "ab d-e"},
        FilterCase{"SpacesGoOnceAWordIsFound", kAbc, "abc def", 1, "xyzdef"},
        FilterCase{"WordAtTheVeryEnd", kAbc, "say abc", 1, "sayxyz"},
        FilterCase{"EveryOccurrence", kAbc, "abc abc", 1, "xyzxyz"},
        FilterCase{"OneByteWordAtTheEndNotFound", "z\tq\n", "abz", 0, "abz"},
        FilterCase{"OneByteWordInside", "z\tq\n", "azb", 1, "aqb"},
        FilterCase{"EmptyReplacementEmptiesTheLine", "abc\n", "say abc now", 1, ""},
        FilterCase{"EmptyReplacementAfterTab", "abc\t\n", "abc!", 1, ""},
        FilterCase{"LeadingTabs", "\t\tabc\t\txyz\tignored\n", "abc", 1, "xyz"},
        FilterCase{"LaterLine", "foo\tbar\n" + kAbc, "xxabc", 1, "xxxyz"},
        FilterCase{"CommentLinesIgnored", ";abc\txyz\n$abc\txyz\n", "abc", 0, "abc"},
        FilterCase{"EmptyLinesSkipped", "\n\n" + kAbc + "\n", "abc", 1, "xyz"},
        FilterCase{"TabsOnlyLineListsNothing", "\t\t\n" + kAbc, "hello", 0, "hello"},
        FilterCase{"TabsOnlyLineBeforeAWord", "\t\t\n" + kAbc, "abc", 1, "xyz"},
        FilterCase{"CarriageReturnLineEnds", "abc\txyz\r\nfoo\tbar\r\n", "abc foo", 1, "xyzbar"},
        // Character by character: the second byte of a two-byte character starts no match...
        FilterCase{"NoStartInsideACharacter", "@\t!\n", "\x81@cd", 0, "\x81@cd"},
        // ...and once something is found, the rewrite leaves the second bytes alone too.
        FilterCase{"NoRewriteInsideACharacter", "ab\tQ\n@\t!\n", "ab\x81@cd", 1, "Q\x81@cd"},
        FilterCase{"RewriteAfterACharacter", "ab\tQ\n@\t!\n", "ab\x81@@", 1, "Q\x81@!"},
        FilterCase{"EmptyList", "", "abc", 0, "abc"},
        FilterCase{"OnlySeparators", kAbc, " . ", 0, " . "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordFilter, NullText) {
    useList(kAbc);
    EXPECT_EQ(containsFilteredWord(nullptr), 0);
    EXPECT_EQ(replaceFilteredWords(nullptr, 260), nullptr);
}

struct SizeCase {
    std::string text;
    std::size_t size;
    std::string expected;
};

class ReplaceSize : public ::testing::TestWithParam<SizeCase> {};

// "ab" -> "XY" when the result fits size - 1 bytes, else the word is removed.
TEST_P(ReplaceSize, ReplacementFitsOrTheWordGoes) {
    const SizeCase& c = GetParam();
    useList("ab\tXY\ncd\tLONGER\n");
    EXPECT_EQ(replaced(c.text, c.size), c.expected);
}

// "zLONGER" is 7 bytes and needs size 8; at 7 the word "cd" is removed instead, leaving "z". In
// the fifth row, removing "ab" leaves 8 digits, which size 6 cuts to 5. With three bytes of room,
// 'x' and one two-byte character remain; with two, just 'x'. Sizes 0 and 32768 leave even the
// space in "a b" style texts alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceSize,
    ::testing::Values(SizeCase{"zzab", 5, "zzXY"}, SizeCase{"zzab", 4, "zz"},
                      SizeCase{"z cd", 8, "zLONGER"}, SizeCase{"z cd", 7, "z"},
                      // A text longer than its size: the word goes, the rest is cut to
                      // size - 1 bytes of whole characters.
                      SizeCase{"ab12345678", 6, "12345"},
                      SizeCase{"abx\xB0\xA1\xB0\xA1", 4, "x\xB0\xA1"},
                      SizeCase{"abx\xB0\xA1\xB0\xA1", 3, "x"},
                      // Not rewritten at all.
                      SizeCase{"ab", 0, "ab"}, SizeCase{"a b", 32768, "a b"}));

TEST(WordFilter, ReplacementHoldingItsWordEnds) {
    // The search must go on behind the inserted text: looking again inside "xaby" would find "ab"
    // forever.
    useList("ab\txaby\n");
    EXPECT_EQ(replaced("ab ab", 260), "xabyxaby");
    useList("ab\tab\n");
    EXPECT_EQ(replaced("a b", 260), "ab");
    useList("a\taa\n");
    // Ten letters that each want to double can't fit in 11 bytes, so just the bound and the
    // letters are checked, not an exact text.
    const std::string result = replaced(std::string(10, 'a'), 12);
    EXPECT_LE(result.size(), 11u);
    EXPECT_EQ(result.find_first_not_of('a'), std::string::npos);
}

TEST(WordFilter, RemovalJoinIsSearchedAgainFromTheStart) {
    useList("ab\tQ\n");
    // "aabb": "ab" does not fit and goes, which joins a new "ab" before where it stood.
    EXPECT_EQ(replaced("aabb", 3), "Q");
    // Here the replacement fits, so nothing is removed and no new word is joined: the middle "ab"
    // turns into Q and its neighbours stay. With size 3 above, "aQb" would need 4 bytes, so "ab"
    // was removed first and the "ab" left over then became Q.
    EXPECT_EQ(replaced("xaabb", 260), "xaQb");
}

struct StripCase {
    std::string source;
    std::string expected;
};

class Strip : public ::testing::TestWithParam<StripCase> {};

TEST_P(Strip, KeepsEveryTwoByteCharacterWhole) {
    char out[64];
    const std::size_t n = stripSeparators(GetParam().source.c_str(), out, sizeof out, kFilterSeparators);
    EXPECT_EQ(std::string(out), GetParam().expected);
    EXPECT_EQ(n, GetParam().expected.size());
}

// Bytes 0x81 to 0xFE start a character when the next byte is at least 0x40, as '^' (0x5E) and '_'
// (0x5F) are; they then belong to the character and stay. In "\x88\x88^" the first two bytes
// already form a pair, so '^' stands alone and goes.
INSTANTIATE_TEST_SUITE_P(
    Table, Strip,
    ::testing::Values(StripCase{"a b\tc.d:e-f_g^h", "abcdefgh"}, StripCase{"^abc", "abc"},
                      // '^' and '_' are the second bytes of GBK characters after every first byte.
                      StripCase{"\x82^\x82_", "\x82^\x82_"}, StripCase{"\x83^\x83_", "\x83^\x83_"},
                      StripCase{"\x81^", "\x81^"}, StripCase{"\x87^", "\x87^"},
                      StripCase{"\x88^", "\x88^"}, StripCase{"\x9F_", "\x9F_"},
                      StripCase{"\xA0^", "\xA0^"}, StripCase{"\xDF_", "\xDF_"},
                      StripCase{"\xE0^", "\xE0^"}, StripCase{"\xFC_", "\xFC_"},
                      StripCase{"\xFD_", "\xFD_"}, StripCase{"\xFE^", "\xFE^"},
                      // After a whole character, or after a byte that starts none, a separator goes.
                      StripCase{"\x88\x88^", "\x88\x88"}, StripCase{"\x80^\xFF_", "\x80\xFF"},
                      StripCase{"\x88 \x88-\x88.", "\x88\x88\x88"},  // below 0x40: no second byte
                      StripCase{"", ""}));

TEST(WordFilter, StripIsBounded) {
    // One byte more than the size passed below, so that a write past the limit shows in out[3].
    char out[4] = {'G', 'G', 'G', 'G'};
    EXPECT_EQ(stripSeparators("a b c d e", out, 3, kFilterSeparators), 2u);
    EXPECT_STREQ(out, "ab");
    EXPECT_EQ(out[3], 'G');
    // A character that would not fit whole is left out.
    EXPECT_EQ(stripSeparators("a\xB0\xA1", out, 3, kFilterSeparators), 1u);
    EXPECT_STREQ(out, "a");
}

TEST(WordFilter, NextToken) {
    char token[8];
    const char* source = "\t\tab\tcd";
    const char* rest = nextToken(source, '\t', token, sizeof token);
    EXPECT_STREQ(token, "ab");
    // Leading tabs are skipped, and the returned pointer stands on the tab that ended the token,
    // which the next call skips in turn.
    EXPECT_EQ(rest, source + 4);
    rest = nextToken(rest, '\t', token, sizeof token);
    EXPECT_STREQ(token, "cd");
    EXPECT_EQ(*rest, '\0');
    // A token too long for its buffer is cut to 3 bytes, yet the source is still read to its end,
    // so the remainder doesn't come back as another token.
    rest = nextToken("abcdefghijk", '\t', token, 4);
    EXPECT_STREQ(token, "abc");
    EXPECT_EQ(*rest, '\0');
}

// Lines come in pieces of 127 bytes, each kept or skipped by its own first byte.
TEST(WordListLoad, PiecesOf127Bytes) {
    const std::string longWord(127, 'L');
    testing::internal::CaptureStderr();
    // The first 127 letters fill a piece, so ";tail" starts the next one and is skipped as a
    // comment, taking the newline with it. The second long line splits before 'M', and both pieces
    // are kept. That leaves 127 + 8 + 127 + 5 = 267 bytes.
    useList(longWord + ";tail\n" + kAbc + longWord + "M\tok\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(wordListText()), longWord + kAbc + longWord + "M\tok\n");
    EXPECT_NE(err.find("* parsing [list]. 267 bytes read\n"), std::string::npos) << err;
    // The first long line swallowed the next one, and words are cut to 127 bytes.
    EXPECT_EQ(containsFilteredWord("abc"), 0);
    EXPECT_EQ(containsFilteredWord((longWord + "x").c_str()), 1);
}

// The list is cut at 32767 bytes even in the middle of a line, and what was read up to there stays
// in use despite the message.
TEST(WordListLoad, TooLongIsCut) {
    std::string list;
    for (int i = 0; list.size() < 40000; ++i) list += "w" + std::to_string(i) + "\tx\n";
    testing::internal::CaptureStderr();
    useList(list);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::strlen(wordListText()), kWordListBytes - 1);
    EXPECT_EQ(std::string(wordListText()), list.substr(0, kWordListBytes - 1));
    EXPECT_NE(err.find("! list is too long, pass.\n"), std::string::npos) << err;
    EXPECT_NE(err.find("* parsing [list]. 32767 bytes read\n"), std::string::npos) << err;
}

TEST(WordListLoad, NulAndCtrlZEndWhatIsRead) {
    // The lengths 8 and 7 are given because a string built from the bare literal would stop at the
    // NUL inside it.
    useList(std::string("abc\txyz\n", 8) + std::string("d\0ef\tq\n", 7) + "\x1A" + "ghi\tr\n");
    EXPECT_EQ(std::string(wordListText()), "abc\txyz\nd");
}

class WordListFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number and the test's name keep runs at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("wordlist-" + std::to_string(std::random_device{}()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "rz2");
        platform::soft::setGameRoot(dir_.string());
    }
    void TearDown() override {
        // The root is shared by the whole program, so it is reset before the folder it points to
        // is deleted.
        platform::soft::setGameRoot("");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(WordListFile, ReadsTheFile) {
    // Binary mode keeps the "\r\n" as written on every platform. The temporary stream closes at
    // the end of this statement, so the file is complete before it is loaded. The comment line
    // isn't counted in the 8 bytes reported.
    std::ofstream(dir_ / "rz2" / "icurse.spr", std::ios::binary) << "; comment\r\n" << kAbc;
    testing::internal::CaptureStderr();
    loadWordList("rz2\\icurse.spr");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(wordListText()), kAbc);
    EXPECT_EQ(err, "* parsing [rz2\\icurse.spr]. 8 bytes read\n");
    EXPECT_EQ(containsFilteredWord("a.b c"), 1);
}

TEST_F(WordListFile, MissingFileLeavesTheListEmpty) {
    // A list is loaded first so that the empty one afterwards proves the failed load cleared it.
    useList(kAbc);
    testing::internal::CaptureStderr();
    loadWordList("rz2\\icurse.spr");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "! can't open [rz2\\icurse.spr]\n");
    EXPECT_STREQ(wordListText(), "");
    EXPECT_EQ(containsFilteredWord("abc"), 0);
    EXPECT_EQ(replaced("abc", 260), "abc");
}

}  // namespace
}  // namespace tolvaren
