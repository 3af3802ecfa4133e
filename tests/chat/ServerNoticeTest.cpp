// The server's broadcast notices: reading the fields and filling the templates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ChatTestSupport.h"
#include "chat/ServerNotice.h"

namespace tolvaren::test {
namespace {

// Checks the path of a server broadcast from its raw text to a notice in the chat log. The text
// has the form number,field,field,field: parse splits it, the number picks one of sixteen
// templates, and format puts the fields in place of the template's %s marks, which this helper
// counts. parse accepts numbers that have no template; format then refuses them, and such a notice
// adds nothing to the right area. format works on what the latest parse left in the object.
int placeholders(const char* text) {
    int n = 0;
    for (const char* p = std::strstr(text, "%s"); p != nullptr; p = std::strstr(p + 2, "%s")) ++n;
    return n;
}

TEST(ServerNoticeTemplates, SixteenGbkTemplatesWithTheirPlaceholders) {
    EXPECT_EQ(ServerNotice::templateText(0), nullptr);
    EXPECT_EQ(ServerNotice::templateText(17), nullptr);
    EXPECT_EQ(ServerNotice::templateText(-1), nullptr);
    // Entry n - 1 belongs to template n: templates 11 and 16 take one field, the others three.
    const int expected[16] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 3, 3, 3, 1};
    for (int n = 1; n <= 16; ++n) {
        const char* t = ServerNotice::templateText(n);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(placeholders(t), expected[n - 1]) << n;
        // GBK: every byte of 0x80 and above leads a two-byte character.
        for (std::size_t i = 0; t[i] != '\0'; ++i) {
            // Both bytes are skipped together so that a second byte of 0x80 or more is not
            // mistaken for a first one. A lead byte right before the terminator fails too, since 0
            // is below 0x40.
            if (static_cast<unsigned char>(t[i]) >= 0x80) {
                ASSERT_GE(static_cast<unsigned char>(t[i + 1]), 0x40) << n;
                ++i;
            }
        }
    }
    // Template 3 begins with the GBK bytes of its first word and ends with "%s".
    const std::string three = ServerNotice::templateText(3);
    EXPECT_EQ(three.substr(0, 4), "\xBE\xAD\xB9\xFD");
    EXPECT_EQ(three.substr(three.size() - 2), "%s");
}

TEST(ServerNoticeParse, FieldsRunToTheNextCommaOrApostrophe) {
    struct Case {
        const char* data;
        bool read;
        int number;
        const char* f0;
        const char* f1;
        const char* f2;
    };
    const Case cases[] = {
        {"3,Boss,Hero,!", true, 3, "Boss", "Hero", "!"},
        {"5,A", true, 5, "A", "", ""},
        {"4,O'Neil,x,y", true, 4, "O", "", ""},
        {"17,a,b,c", true, 17, "a", "b", "c"},
        {"0,a,b,c", true, 0, "a", "b", "c"},
        {"  7,a,,c", true, 7, "a", "", ""},   // an empty field stops the reading
        {"8 a,b", true, 8, "", "", ""},       // no comma after the number
        {"9a,b", true, 9, "", "", ""},
        {"2", true, 2, "", "", ""},
        {"-3,a", true, -3, "a", "", ""},
        {"99999999999999999999,a", true, 2147483647, "a", "", ""},
        {"x,1,2,3", false, 0, "", "", ""},
        {"", false, 0, "", "", ""},
        {",1", false, 0, "", "", ""},
        {nullptr, false, 0, "", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps the fields of an earlier one out. In 4,O'Neil,x,y the
        // apostrophe ends field 0 after O and the reading with it, so x and y are not taken.
        ServerNotice n;
        const char* label = c.data != nullptr ? c.data : "(null)";
        EXPECT_EQ(n.parse(c.data), c.read) << label;
        EXPECT_EQ(n.number(), c.number) << label;
        EXPECT_STREQ(n.field(0), c.f0) << label;
        EXPECT_STREQ(n.field(1), c.f1) << label;
        EXPECT_STREQ(n.field(2), c.f2) << label;
    }
}

TEST(ServerNoticeParse, LongFieldsAreCutToThirtyOneBytesOnACharacterBoundary) {
    const std::string longAscii(200, 'a');
    // Thirty single bytes are followed by two-byte characters: a cut at 31 would split the first
    // of them, so the field must end at 30.
    const std::string gbk30 = std::string(30, 'b') + "\xC4\xE3\xC4\xE3";  // 31st byte leads
    const std::string data = "1," + longAscii + "," + gbk30 + ",z";
    ServerNotice n;
    ASSERT_TRUE(n.parse(data.c_str()));
    EXPECT_EQ(std::string(n.field(0)), std::string(31, 'a'));
    EXPECT_EQ(std::string(n.field(1)), std::string(30, 'b'));
    EXPECT_STREQ(n.field(2), "z");  // the rest of a long field is passed over
    EXPECT_STREQ(n.field(3), "");
    EXPECT_STREQ(n.field(-1), "");

    char out[ServerNotice::kTextBytes];
    ASSERT_TRUE(n.format(out, sizeof out));
    EXPECT_LT(std::strlen(out), sizeof out);
    EXPECT_NE(std::strstr(out, std::string(31, 'a').c_str()), nullptr);
}

TEST(ServerNoticeFormat, FillsTheTemplateAndLeavesNoPlaceholder) {
    ServerNotice n;
    ASSERT_TRUE(n.parse("15,Guild,x,y"));
    char out[ServerNotice::kTextBytes];
    ASSERT_TRUE(n.format(out, sizeof out));
    EXPECT_EQ(std::strstr(out, "%s"), nullptr);
    EXPECT_NE(std::strstr(out, "Guild"), nullptr);
    // The text ends with the two remaining fields.
    EXPECT_EQ(std::string(out).substr(std::strlen(out) - 2), "xy");

    ASSERT_TRUE(n.parse("17,a,b,c"));
    std::strcpy(out, "stale");
    // Number 17 has no template: format reports failure and also empties the destination, so a
    // caller does not go on showing the old text.
    EXPECT_FALSE(n.format(out, sizeof out));
    EXPECT_STREQ(out, "");
    // A small destination is cut, never overrun.
    ASSERT_TRUE(n.parse("3,Boss,Hero,!"));
    char small[8];
    // Seven characters and the terminator fit; a shortened text still counts as success.
    ASSERT_TRUE(n.format(small, sizeof small));
    EXPECT_LE(std::strlen(small), 7u);
}

using ServerNoticeAreaTest = ChatFixture;

TEST_F(ServerNoticeAreaTest, OnlyKnownTemplatesReachTheRightArea) {
    struct Case {
        const char* data;
        bool shown;
    };
    const Case cases[] = {{"3,Boss,Hero,!", true}, {"17,a,b,c", false}, {"0,a,b,c", false},
                          {"5,A", true},           {"abc", false},      {"16,Hero", true}};
    for (const Case& c : cases) {
        const std::size_t before = log->rightNotices().size();
        log->addServerNotice(c.data, 0x00FFFF);
        EXPECT_EQ(log->rightNotices().size(), before + (c.shown ? 1 : 0)) << c.data;
    }
    const std::string text = log->rightNotices().front().text;
    EXPECT_NE(text.find("Hero"), std::string::npos);
    EXPECT_EQ(log->rightNotices().front().colour, 0x00FFFFu);
    for (int i = 0; i < 6; ++i) log->addServerNotice("5,A", 1);
    // Three of the cases were shown and six more notices follow, nine in all, of which the area
    // keeps five.
    EXPECT_EQ(log->rightNotices().size(), 5u);
}

}  // namespace
}  // namespace tolvaren::test
