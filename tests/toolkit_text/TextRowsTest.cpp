// Texts split into the 49-byte rows of a scroll grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/TextRows.h"

namespace tolvaren {
namespace {

std::vector<std::string> split(const char* text) {
    static TextRows rows;
    rows.split(text);
    std::vector<std::string> out;
    for (int i = 0; i < rows.count(); ++i) out.emplace_back(rows.row(i));
    return out;
}

TEST(TextRows, SplitsAtNewlinesAndDropsEmptyLines) {
    EXPECT_EQ(split("one\n\n\ntwo\nthree\n"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(split("\n\n"), std::vector<std::string>{});
    EXPECT_EQ(split(nullptr), std::vector<std::string>{});
}

TEST(TextRows, LinesAreCutTo48BytesOnACharacterBoundary) {
    const std::string ascii(60, 'a');
    EXPECT_EQ(split(ascii.c_str()), std::vector<std::string>{std::string(48, 'a')});
    // 47 bytes, then a two-byte character that would end at byte 49: it is left out whole.
    const std::string gbk = std::string(47, 'a') + "\xC4\xE3" + "z";
    EXPECT_EQ(split(gbk.c_str()), std::vector<std::string>{std::string(47, 'a')});
    // A lead byte that ends its line stands alone rather than taking the newline.
    EXPECT_EQ(split("ab\xC4\nc"), (std::vector<std::string>{"ab\xC4", "c"}));
}

TEST(TextRows, AtMost200Rows) {
    std::string text;
    for (int i = 0; i < 250; ++i) text += "r\n";
    const std::vector<std::string> rows = split(text.c_str());
    EXPECT_EQ(rows.size(), 200u);
    TextRows r;
    r.split(text.c_str());
    EXPECT_STREQ(r.row(200), "");
    EXPECT_STREQ(r.row(-1), "");
}

}  // namespace
}  // namespace tolvaren
