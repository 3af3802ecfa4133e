// A kept text follows every change of what it was made from, and matches the formatter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/CachedText.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {
namespace {

const char* const kNumber = "%d";
const char* const kSigned = "%+d";
const char* const kNameRow = "%d %s";
const char* const kPercent = "%5.2f%c";
const char* const kOwnKind = "%s";

TEST(CachedText, EachChangedInputIsFormattedAgain) {
    CachedText kept;
    char name[32] = "Arden";
    EXPECT_STREQ(kept.text(32, kNameRow, {1, static_cast<const char*>(name)}), "1 Arden");
    // The same buffer renamed in place: the address alone must not keep the old text.
    std::strcpy(name, "Brisk");
    EXPECT_STREQ(kept.text(32, kNameRow, {1, static_cast<const char*>(name)}), "1 Brisk");
    std::strcpy(name, "Bri");
    EXPECT_STREQ(kept.text(32, kNameRow, {1, static_cast<const char*>(name)}), "1 Bri");
    EXPECT_STREQ(kept.text(32, kNameRow, {2, static_cast<const char*>(name)}), "2 Bri");
    EXPECT_STREQ(kept.text(32, kNameRow, {2, static_cast<const char*>(nullptr)}), "2 ");
    EXPECT_STREQ(kept.text(32, kNameRow, {2, static_cast<const char*>(name)}), "2 Bri");

    struct Step {
        const char* format;
        std::size_t size;
        FormatArg arg;
        const char* expected;
    };
    const Step steps[] = {
        {kNumber, 16, 5, "5"},
        {kNumber, 16, 5, "5"},
        {kNumber, 16, -5, "-5"},
        {kSigned, 16, -5, "-5"},
        {kSigned, 16, 5, "+5"},
        // The same 64 bits as another kind, which a placeholder of no kind prints by its own.
        {kOwnKind, 32, 18446744073709551615ull, "18446744073709551615"},
        {kOwnKind, 32, -1ll, "-1"},
        {kNumber, 3, 12345, "12"},                 // a smaller destination cuts
        {kNumber, 16, 12345, "12345"},
    };
    CachedText numbers;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.expected);
        EXPECT_STREQ(numbers.text(s.size, s.format, {s.arg}), s.expected);
    }
}

TEST(CachedText, RealNumbersAndLongTextsMatchTheFormatter) {
    CachedText kept;
    for (double v : {0.0, -0.0, 25.0, 25.004, 25.006, 1e12, 25.0}) {
        SCOPED_TRACE(v);
        char expected[64];
        formatText(expected, kPercent, {v, '%'});
        EXPECT_STREQ(kept.text(64, kPercent, {v, '%'}), expected);
    }
    // A text argument longer than the kept copy is formatted every time.
    std::string longName(40, 'a');
    EXPECT_EQ(std::string(kept.text(64, kNameRow, {1, longName.c_str()})), "1 " + longName);
    longName[39] = 'b';
    EXPECT_EQ(std::string(kept.text(64, kNameRow, {1, longName.c_str()})), "1 " + longName);
    // Past its own bytes the destination is cut as a 64-byte buffer would be.
    std::string veryLong(100, 'c');
    EXPECT_EQ(std::strlen(kept.text(260, kNameRow, {1, veryLong.c_str()})), 63u);
    // Forgotten, the same inputs are formatted again.
    kept.clear();
    EXPECT_STREQ(kept.text(16, kNumber, {7}), "7");
}

}  // namespace
}  // namespace tolvaren
