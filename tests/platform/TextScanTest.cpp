// Scanning GBK text for ASCII characters a character at a time.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/TextScan.h"
#include "support/GbkNames.h"

namespace tolvaren::test {
namespace {

using pf = platform::TextScan;

TEST(TextScan, NoSecondByteIsTakenForAnAsciiCharacter) {
    for (const std::string& code : asciiSecondByteCodes()) {
        SCOPED_TRACE(hexBytes(code));
        const std::string text = "1" + code + code;
        ASSERT_EQ(pf::characterBytes(text, 1), 2u);
        ASSERT_EQ(pf::find(text, code[1]), pf::npos);
        // The same byte standing alone is found.
        ASSERT_EQ(pf::find(text + code[1], code[1]), text.size());
        ASSERT_EQ(pf::findText(text, std::string(1, code[1])), pf::npos);
        ASSERT_EQ(pf::findText(text, code), 1u);
    }
    for (char c : std::string_view(kNeverSecondBytes)) EXPECT_FALSE(pf::isTrailByte(static_cast<unsigned char>(c))) << c;
}

TEST(TextScan, AFirstByteWithoutItsSecondStandsAlone) {
    const struct {
        std::string text;
        std::size_t backslash;  // where the first real '\' is
    } cases[] = {
        {"\x80\\", 1},       // 0x80 starts no character
        {"\xFF\\", 1},       // nor does 0xFF
        {"\x81\\\\", 2},     // a character, then a real '\'
        {"\x81", pf::npos},  // a first byte at the end
        {"\x81/\\", 2},      // '/' cannot be a second byte: 0x81 stands alone, then '/', '\'
        {"\x81\x7F\\", 2},   // nor can 0x7F
        {"a\\", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hexBytes(c.text));
        EXPECT_EQ(pf::find(c.text, '\\'), c.backslash);
    }
    EXPECT_EQ(pf::findAny("\x81/\x81|", "|/"), 1u);
}

TEST(TextScan, WordsStandOnCharacterBoundaries) {
    EXPECT_EQ(pf::findText("x\xB0\xA1\xB0\xA1", "\xA1\xB0"), pf::npos);  // across two characters
    EXPECT_EQ(pf::findText("x\xB0\xA1\xB0\xA1", "\xB0\xA1"), 1u);
    EXPECT_EQ(pf::findText("x\xB0\xA1\xB0\xA1", "\xB0\xA1", 2), 3u);
    EXPECT_EQ(pf::findText("ab\x81", "b\x81"), 1u);       // the last first byte is whole
    EXPECT_EQ(pf::findText("ab\x81@", "b\x81"), pf::npos);  // it would cut "\x81@"
    EXPECT_EQ(pf::findText("abc", ""), pf::npos);
    EXPECT_EQ(pf::findText("/w name", "/w"), 0u);
}

TEST(TextScan, LettersFoldOnlyAsCharacters) {
    const struct {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"/AutoHP", "/autohp", true},
        {"\xB0\x61" "x", "\xB0\x61" "X", true},
        {"\xB0\x61", "\xB0\x41", false},  // two GBK characters
        {"\x80" "A", "\x80" "a", true},   // 0x80 stands alone: 'A' is a letter
        {"ab", "abc", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hexBytes(c.a) + " " + hexBytes(c.b));
        EXPECT_EQ(pf::equalsIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(pf::equalsIgnoringAsciiCase(c.b, c.a), c.equal);
    }
}

}  // namespace
}  // namespace tolvaren::test
