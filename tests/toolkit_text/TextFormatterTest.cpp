/*
 * Feeds formats and arguments to formatText and compares both the text it writes and the length it
 * returns, which leaves out the terminator. One fixture serves two tables: one where the arguments
 * suit their placeholders and one where they don't. A second fixture repeats calls on destinations
 * that are often too small for the whole result. The last two tests take the C library's snprintf
 * as the reference instead of written-out texts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/TextFormatter.h"

namespace tolvaren {
namespace {

struct FormatCase {
    const char* name;
    const char* format;
    std::vector<FormatArg> args;
    std::string expected;
};

class Format : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Format, Cases) {
    const FormatCase& c = GetParam();
    // The longest expected text in these tables is 514 bytes (HugePrecision), so the destination
    // itself never cuts a result here.
    char out[1200];
    const int n = formatText(out, sizeof out, c.format, c.args.data(), c.args.size());
    EXPECT_EQ(std::string(out), c.expected);
    EXPECT_EQ(n, static_cast<int>(c.expected.size()));
}

// Typed as const char*, which a bare nullptr is not, so the argument built from it is a text that
// happens to be null.
const char* const kNullText = nullptr;

// Integers are narrowed to their length before they are written: 70000 under %hd is 70000 - 65536
// = 4464, 257 under %hhu is 1, and 1 << 32 under %ld is 0 because l means 32 bits here, whatever
// the platform's own long is. %c takes the low byte, so 0x141 gives 0x41, 'A', and a zero byte
// adds nothing rather than ending the text. A star takes its number from the arguments first, and
// a width of -3 means left-aligned in 3.
INSTANTIATE_TEST_SUITE_P(
    Matching, Format,
    ::testing::Values(
        FormatCase{"Integer", "%d gold", {5}, "5 gold"},
        FormatCase{"TextAndInteger", "%s has %d", {"Ann", 3}, "Ann has 3"},
        FormatCase{"Negative", "%i", {-42}, "-42"},
        FormatCase{"UnsignedOfMinusOne", "%u", {-1}, "4294967295"},
        FormatCase{"Hex", "%x/%08X", {255, 0xBEEF}, "ff/0000BEEF"},
        FormatCase{"Width", "[%5d][%-5d][%05d]", {42, 42, 42}, "[   42][42   ][00042]"},
        FormatCase{"Sign", "%+d % d", {7, 7}, "+7  7"},
        FormatCase{"Real", "%.2f%%", {3.14159}, "3.14%"},
        FormatCase{"Char", "%c%c", {65, 'b'}, "Ab"},
        FormatCase{"CharOfItsLowByte", "[%c|%c|%c|%3c]", {0x141, 0, 0xB0, 'z'}, "[A||\xB0|  z]"},
        FormatCase{"PercentSign", "%d%c", {80, '%'}, "80%"},
        FormatCase{"Percent", "100%%", {}, "100%"},
        FormatCase{"StarWidth", "[%*d][%*d]", {5, 42, -3, 1}, "[   42][1  ]"},
        FormatCase{"StarPrecision", "%.*s", {2, "abcdef"}, "ab"},
        FormatCase{"TextWidth", "[%4s][%-4s]", {"ab", "cd"}, "[  ab][cd  ]"},
        FormatCase{"NullText", "<%s>", {kNullText}, "<>"},
        FormatCase{"LongLong", "%lld %I64d", {1LL << 40, 1LL << 40}, "1099511627776 1099511627776"},
        FormatCase{"LongIs32Bits", "%ld %lu", {1LL << 32, -1}, "0 4294967295"},
        FormatCase{"Short", "%hd %hhu", {70000, 257}, "4464 1"},
        FormatCase{"TwoByteText", "\xB0\xA1%s\xB0\xA1", {"\xD6\xD0"}, "\xB0\xA1\xD6\xD0\xB0\xA1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A placeholder with no argument left is copied as it stands. An argument of the wrong kind is
// written by its own type, so 3 under %.1f stays "3". %n and %y are copied and use up no argument,
// which is why the 5 in "%n%d" still reaches %d. A text given for a star is used up but sets no
// width. Width and precision stop at 512: 511 spaces and "1", or 512 zeros after the point.
INSTANTIATE_TEST_SUITE_P(
    Mismatched, Format,
    ::testing::Values(
        FormatCase{"MissingArgument", "%d and %d", {7}, "7 and %d"},
        FormatCase{"NoArguments", "%s got %d", {}, "%s got %d"},
        FormatCase{"SurplusArguments", "%d", {1, 2, "x"}, "1"},
        FormatCase{"IntegerForText", "%s", {42}, "42"},
        FormatCase{"NegativeForText", "[%4s]", {-4}, "[  -4]"},
        FormatCase{"TextForInteger", "%d!", {"many"}, "many!"},
        FormatCase{"TextForChar", "%c", {"ab"}, "ab"},
        FormatCase{"RealForInteger", "%d", {2.5}, "2.5"},
        FormatCase{"IntegerForReal", "%.1f", {3}, "3"},
        FormatCase{"NeverWrites", "%n%d", {5}, "%n5"},
        FormatCase{"Pointer", "%p", {5}, "%p"},
        FormatCase{"UnknownConversion", "%y%d", {5}, "%y5"},
        FormatCase{"PercentAtTheEnd", "abc%", {1}, "abc%"},
        FormatCase{"FlagsAtTheEnd", "abc%-0", {1}, "abc%-0"},
        FormatCase{"StarWithoutArgument", "%*d", {}, "%*d"},
        FormatCase{"StarTakesAText", "[%*d]", {"x", 5}, "[5]"},
        FormatCase{"HugeWidth", "%999999999d", {1}, std::string(511, ' ') + "1"},
        FormatCase{"HugePrecision", "%.99999f", {1.0}, "1." + std::string(512, '0')},
        FormatCase{"NullFormat", nullptr, {1}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Destinations of exactly size bytes (ASan sees any write past them) followed by a guard.
struct SmallCase {
    const char* format;
    std::vector<FormatArg> args;
    std::size_t size;
    std::string expected;
};

class SmallDestination : public ::testing::TestWithParam<SmallCase> {};

TEST_P(SmallDestination, NeverOverflows) {
    const SmallCase& c = GetParam();
    constexpr std::size_t kGuard = 16;
    std::unique_ptr<char[]> exact(new char[c.size]);
    std::vector<char> guarded(c.size + kGuard, 'G');
    for (char* out : {exact.get(), guarded.data()}) {
        const int n = formatText(out, c.size, c.format, c.args.data(), c.args.size());
        // With no room even for a terminator, nothing is written and out can't be read as a
        // string.
        if (c.size == 0) {
            EXPECT_EQ(n, 0);
            continue;
        }
        EXPECT_EQ(std::string(out), c.expected);
        EXPECT_EQ(n, static_cast<int>(c.expected.size()));
    }
    for (std::size_t i = c.size; i < guarded.size(); ++i) ASSERT_EQ(guarded[i], 'G') << i;
    if (c.size == 0) {
        EXPECT_EQ(guarded[0], 'G');
    }
}

// The text is cut to size - 1 bytes, and a two-byte character that would straddle the end is
// dropped whole: "ab" and one such character need 5 bytes, so size 4 leaves "ab". A text precision
// counts bytes under the same rule, so %.2s of 'a' and a two-byte character gives just "a", while
// %.3s gives both.
INSTANTIATE_TEST_SUITE_P(
    Table, SmallDestination,
    ::testing::Values(
        SmallCase{"%s is %d", {"abcdef", 12345}, 0, ""},
        SmallCase{"%s is %d", {"abcdef", 12345}, 1, ""},
        SmallCase{"%s is %d", {"abcdef", 12345}, 2, "a"},
        SmallCase{"%s is %d", {"abcdef", 12345}, 10, "abcdef is"},
        SmallCase{"%s is %d", {"abcdef", 12345}, 13, "abcdef is 12"},
        SmallCase{"%s is %d", {"abcdef", 12345}, 16, "abcdef is 12345"},
        SmallCase{"%d %d %d", {1}, 5, "1 %d"},
        SmallCase{"%200d", {1}, 8, "       "},
        SmallCase{"%.300f", {2.0}, 6, "2.000"},
        SmallCase{"ab\xB0\xA1", {}, 4, "ab"},
        SmallCase{"ab\xB0\xA1", {}, 5, "ab\xB0\xA1"},
        SmallCase{"a%s", {"\xB0\xA1\xB0\xA1"}, 5, "a\xB0\xA1"},
        SmallCase{"%.3s|", {"a\xB0\xA1" "b"}, 16, "a\xB0\xA1|"},
        SmallCase{"%.2s|", {"a\xB0\xA1" "b"}, 16, "a|"},
        SmallCase{"%s%s%s%s", {"0123456789", "0123456789", "0123456789", "0123456789"}, 25,
                  "012345678901234567890123"}));

// The array form takes the size 8 from out itself: 7 bytes and the terminator fit, and the number
// is cut off.
TEST(FormatText, ArrayDestinationTakesItsSize) {
    char out[8];
    EXPECT_EQ(formatText(out, "%s:%d", {"abcdef", 99}), 7);
    EXPECT_STREQ(out, "abcdef:");
}

// Numbers are written by the formatter itself: they must read exactly as the C library's printf
// writes them, over every flag, width, precision, length and conversion.
TEST(FormatText, WholeNumbersReadAsTheLibrarysPrintf) {
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(18);
    const char flags[] = {'-', '+', ' ', '0', '#'};
    const char conversions[] = {'d', 'i', 'u', 'x', 'X', 'o'};
    const char* const lengths[] = {"", "hh", "h", "l", "ll"};
    const long long values[] = {0, 1, -1, 7, -7, 9, 10, 255, -255, 4096, 65535, -32768, 2147483647,
                                -2147483647 - 1, 4294967295LL, 9223372036854775807LL,
                                -9223372036854775807LL - 1};
    for (int round = 0; round < 20000; ++round) {
        std::string placeholder = "%";
        for (char f : flags)
            if (random() % 4 == 0) placeholder += f;
        if (random() % 2 == 0) placeholder += std::to_string(random() % 25);
        // Of the nine outcomes, 0 to 2 give a precision with a number, 3 a bare point, and the
        // other five none.
        const unsigned precision = random() % 9;
        if (precision < 3) placeholder += "." + std::to_string(random() % 22);
        if (precision == 3) placeholder += ".";  // precision 0
        const char* length = lengths[random() % 5];
        const char conversion = conversions[random() % 6];
        // One value in four is drawn from the signed 32-bit range (0 to 2^32 - 1, less 2^31); the
        // rest are edge values from the table.
        const long long value = random() % 4 == 0 ? static_cast<long long>(random()) - (1LL << 31)
                                                  : values[random() % (sizeof values / sizeof values[0])];
        const std::string format = "<" + placeholder + length + conversion + ">";
        // What printf reads for that length, from the 64 bits passed.
        const std::string library = placeholder + "ll" + conversion;
        // snprintf gets ll and an already narrowed value, because its own l may be 64 bits wide
        // where formatText reads 32. For example, 255 under %hhd becomes -1, and -1 under %x
        // becomes 4294967295, printed as ffffffff. Under ll the value stays as it is.
        long long read = value;
        const bool isSigned = conversion == 'd' || conversion == 'i';
        if (std::strcmp(length, "hh") == 0) read = isSigned ? static_cast<signed char>(value) : static_cast<unsigned char>(value);
        if (std::strcmp(length, "h") == 0) read = isSigned ? static_cast<short>(value) : static_cast<unsigned short>(value);
        if (length[0] == '\0' || std::strcmp(length, "l") == 0)
            read = isSigned ? static_cast<int>(value) : static_cast<long long>(static_cast<unsigned>(value));
        char expected[128];
        std::snprintf(expected, sizeof expected, ("<" + library + ">").c_str(), read);
        char out[128];
        formatText(out, sizeof out, format.c_str(), {value});
        ASSERT_STREQ(out, expected) << format << " of " << value;
    }
}

// A real number formatted again, alone or among others, reads as printf writes it each time.
TEST(FormatText, RealNumbersReadAsTheLibrarysPrintfWhenRepeated) {
    const char* const formats[] = {"%.2f", "%f", "%g", "%8.3e", "%-+9.1f|", "%.0f", "%G", "%a"};
    const double values[] = {0.0, 61.725, -0.5, 1e300, 2.5, 3.14159, -123456.789, 1.0 / 3};
    // Later passes repeat every pair of format and value, so anything wrongly kept from an earlier
    // call would show as a difference.
    for (int pass = 0; pass < 3; ++pass) {
        for (const char* f : formats) {
            for (double v : values) {
                char expected[512];
                std::snprintf(expected, sizeof expected, f, v);
                char out[512];
                formatText(out, sizeof out, f, {v});
                ASSERT_STREQ(out, expected) << f << " of " << v << " pass " << pass;
            }
        }
    }
}

}  // namespace
}  // namespace tolvaren
