// Replacing a word everywhere in a text: each search resumes after the last replacement,
// matches start on character boundaries, and the result stays within its bound.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/TextReplace.h"

namespace tolvaren::test {
namespace {

TEST(TextReplace, ReplacesEveryOccurrenceOnce) {
    const struct Case {
        const char* name;
        std::string text;
        std::string word;
        std::string replacement;
        std::string expected;
    } kCases[] = {
        {"two", "a strq b strq", "strq", "X", "a X b X"},
        {"adjacent", "strqstrq", "strq", "Y", "YY"},
        {"removed", "take strq home", "strq", "", "take  home"},
        {"none", "nothing here", "strq", "X", "nothing here"},
        {"empty text", "", "strq", "X", ""},
        {"empty word changes nothing", "a strq", "", "X", "a strq"},
        {"replacement holds the word", "strq strq", "strq", "strqstrq", "strqstrq strqstrq"},
        {"replacement completes the word", "strstrqq", "strq", "str", "strstrq"},
        {"overlapping", "aaa", "aa", "b", "ba"},
        {"longer replacement", "x-y", "-", " and ", "x and y"},
        {"after a two-byte character", "\xb0\xa1strq", "strq", "X", "\xb0\xa1X"},
        // 0x81 0x73 is one character: its trail byte is an 's' that starts no word.
        {"trail byte is no start", "\x81strq strq", "strq", "X", "\x81strq X"},
        {"two-byte word", "a\xb0\xa1" "b", "\xb0\xa1", "-", "a-b"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaceAll(c.text, c.word, c.replacement), c.expected);
    }
}

TEST(TextReplace, ResultEndsOnAWholeCharacterWithinItsBound) {
    const struct Case {
        const char* name;
        std::string text;
        std::string replacement;
        std::size_t maxBytes;
        std::string expected;
    } kCases[] = {
        {"text cut", "abcdefgh", "-", 5, "abcde"},
        {"replacement cut", "ab#cd", "CCCCCC", 5, "abCCC"},
        {"fits exactly", "ab#", "CCC", 5, "abCCC"},
        {"two-byte character not split", "a\xb0\xa1\xb0\xa2", "-", 4, "a\xb0\xa1"},
        {"two-byte replacement not split", "a#", "\xb0\xa1\xb0\xa2", 4, "a\xb0\xa1"},
        {"nothing fits", "abc", "-", 0, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(replaceAll(c.text, "#", c.replacement, c.maxBytes), c.expected);
    }
    // Growing texts stop at the default bound.
    const std::string many(3000, '#');
    const std::string grown = replaceAll(many, "#", "ab");
    EXPECT_EQ(grown.size(), kReplaceResultBytes);
    EXPECT_EQ(grown.substr(0, 4), "abab");
}

}  // namespace
}  // namespace tolvaren::test
