// The host's notices that show texts: every type with the text it takes, its arguments, its
// colour and its form, the lookups by a and b, values outside the tables, and the types that
// show nothing.
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "systemnotices/SystemNoticesTestSupport.h"

namespace tolvaren::test {
namespace {

// Plays tables of host calls against the centre notice area and compares the lines that appear.
// Each row goes through posted() of the fixture, which posts a marker, makes the call and hands
// back what came in after the marker, oldest first; check() then compares texts and colours. The
// expected strings rest on the fixture's catalogue, where a notice text starts with T and its own
// number, so a wrong lookup shows its id in the failure. textCases() also feeds the coverage test,
// which joins it with the list of silent types.
constexpr platform::ColorRef kRed = 0x0000FF;
// Red sits in the lowest byte and green in the next one, as in a Win32 COLORREF, so red plus green
// gives 0x00FFFF.
constexpr platform::ColorRef kYellow = 0x00FFFF;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
constexpr platform::ColorRef kGreen = 0xA3DC19;
// Stands in for a where the row needs no special value. It still shows in texts with a
// placeholder: Ta(605) is "T605 7".
constexpr std::int32_t kA = 7;

// One host call and what it must leave behind: texts holds the lines oldest first. An empty list
// means the call posts nothing; colour is then 0 and is not compared, as there is no line to read
// it from.
struct TextCase {
    std::int32_t type;
    std::int32_t a;
    std::int32_t b;
    std::vector<std::string> texts;
    platform::ColorRef colour;
};

// Rebuilds a catalogue text after formatting. "T544 %s" filled with text 246 becomes T(544,
// "T246"), which is "T544 T246". An empty rest leaves the blank after the number, so T(1218, "")
// is not the same as T(1218).
std::string T(unsigned id) { return "T" + std::to_string(id); }
std::string T(unsigned id, const std::string& rest) { return T(id) + " " + rest; }
std::string Ta(unsigned id) { return T(id, std::to_string(kA)); }
// Item ids count from 1 while getItemName takes an index from 0, so name(170) reads index 169.
std::string name(int id) { return getItemName(id - 1); }

// Types first..last onto texts from firstText, each the text alone or with a.
void addRun(std::vector<TextCase>& cases, int first, int last, unsigned firstText, bool withA,
            platform::ColorRef colour) {
    for (int type = first; type <= last; ++type) {
        // Type and text id move in step: the run 135 to 149 from text 1280 pairs 135 with 1280 and
        // 149 with 1294.
        const unsigned id = firstText + static_cast<unsigned>(type - first);
        cases.push_back({type, kA, 0, {withA ? Ta(id) : T(id)}, colour});
    }
}

// Holds the rows with special arguments first, then the plain runs. A type may have several rows,
// one for each branch its values can take.
std::vector<TextCase> textCases() {
    // Some rows pin down arithmetic. Type 98 with 3725 splits into 1 hour, 2 minutes and 5
    // seconds; hours and minutes of 0 are left out but seconds stay, so 7200 for type 99 ends in
    // "T1130 0". Type 97 shows the hour count at exactly 3600 and 7200, nothing at 5000 or 10799,
    // and switches texts at 10800, 12000 and 18000.
    std::vector<TextCase> c = {
        // Plain texts stand as they are; "one" and "lines" texts are formatted.
        {1, kA, 0, {"T220 %d"}, kRed},
        {4, kA, 0, {T(321, "9")}, kRed},
        {5, kA, 0, {T(544, "T246")}, kYellow},
        {6, kA, 0, {T(544, "T465")}, kYellow},
        {7, kA, 0, {T(321, "3")}, kRed},
        {8, kA, 0, {T(604)}, kYellow},
        {9, kA, 0, {Ta(605)}, kYellow},
        {9, -3, 0, {T(605, "-3")}, kYellow},
        {9, INT_MIN, 0, {T(605, "-2147483648")}, kYellow},
        {10, kA, 0, {Ta(610)}, kYellow},
        {11, kA, 0, {Ta(611)}, kRed},
        {12, kA, 0, {Ta(612)}, kRed},
        {12, kA, 1, {}, 0},
        {13, kA, 0, {Ta(612)}, kRed},
        {13, kA, -1, {}, 0},
        {14, kA, 0, {"T613 T614"}, kRed},
        {21, kA, 0, {"T538 T539"}, kRed},
        {23, 1, 0, {T(707, "T710")}, kYellow},
        {23, 8, 0, {T(707, "T717")}, kYellow},
        {24, 9, 0, {T(708, "T1134")}, kYellow},
        {24, 10, 0, {T(708, "T1243")}, kYellow},
        {25, 12, 0, {T(709, "T108")}, kYellow},
        {25, 14, 0, {T(709, "T1403")}, kYellow},
        {34, 170, 0, {T(732, name(170))}, kYellow},
        {38, kA, 0, {"T825 100%", "T825b"}, kRed},
        {41, kA, 0, {Ta(876), "T876b"}, kYellow},
        {60, 1, 0, {T(960, "T679, T966")}, kRed},
        {60, 3, 0, {T(960, "T679, T968")}, kRed},
        {61, 5, 0, {T(961, "T146, T456")}, kRed},
        {61, 6, 0, {T(961, "T146, T968")}, kRed},
        {67, kA, 0, {"T970 %"}, kYellow},
        {84, kA, 1, {T(1059, name(3099) + " 7")}, kRed},
        {84, kA, 11, {T(1059, name(3417) + " 7")}, kRed},
        {84, kA, 12, {T(1059, name(2904) + " 7")}, kRed},
        {84, kA, 0, {T(1059, name(2904) + " 7")}, kRed},
        {89, kA, 0, {Ta(726)}, kRed},
        {97, 3600, 0, {T(1122, "1")}, kRed},
        {97, 7200, 0, {T(1122, "2")}, kRed},
        {97, 10800, 0, {T(1123)}, kRed},
        {97, 12000, 0, {T(1124)}, kRed},
        {97, 17999, 0, {T(1124)}, kRed},
        {97, 18000, 0, {T(1125)}, kRed},
        {97, INT_MAX, 0, {T(1125)}, kRed},
        {97, 5000, 0, {}, 0},
        {97, 10799, 0, {}, 0},
        {97, -3600, 0, {}, 0},
        {98, 3725, 0, {T(1126, "T1128 1T1129 2T1130 5")}, kWhite},
        {98, 59, 0, {T(1126, "T1130 59")}, kWhite},
        {98, 0, 0, {T(1126, "T1130 0")}, kWhite},
        {99, 7200, 0, {T(1127, "T1128 2T1130 0")}, kGreen},
        {99, 3660, 0, {T(1127, "T1128 1T1129 1T1130 0")}, kGreen},
        {100, 170, 0, {T(1136, name(170))}, kRed},
        {115, 1, 0, {T(1159, "T165")}, kYellow},
        {115, 3, 0, {T(1159, "T454")}, kYellow},
        {115, 2, 0, {T(1159, "T244")}, kYellow},
        {120, 2, 0, {T(1165, "2")}, kRed},
        {120, 1, 0, {T(1166)}, kRed},
        {120, -5, 0, {T(1166)}, kRed},
        {123, 2, 0, {T(1204)}, kRed},
        {123, 1, 0, {T(1203)}, kYellow},
        {125, 0, 0, {T(1218, "T1215")}, kWhite},
        {125, 1, 0, {T(1218, "T1216")}, kWhite},
        {125, 2, 0, {T(1218, "T1217")}, kWhite},
        {125, 3, 0, {T(1218, "T1213")}, kWhite},
        {125, 4, 0, {T(1218, "T1214")}, kWhite},
        {125, 5, 0, {T(1218, "")}, kWhite},
        {125, -1, 0, {T(1218, "")}, kWhite},
        {126, 1, 0, {T(1224, "T667")}, kYellow},
        {126, 8, 0, {T(1224, "T660")}, kYellow},
        {128, kA, 0, {T(1232)}, kWhite},
        {130, 0, 0, {T(1248)}, kYellow},
        {130, 1, 0, {T(1249)}, kYellow},
        {130, 2, 0, {T(1250)}, kYellow},
        {130, 3, 0, {}, 0},
        {131, kA, 0, {T(1254)}, kWhite},
        {134, 261, 0, {T(1271, "5")}, kYellow},
        {134, 1, 0, {T(1271, "1")}, kYellow},
        {134, 20, 0, {T(1272, "20")}, kYellow},
        {134, 26, 0, {T(1272, "50")}, kYellow},
        {134, 11, 0, {}, 0},
        {134, 0, 0, {}, 0},
        {169, 0, 0, {T(1306)}, kRed},
        {169, 1, 0, {T(1307)}, kRed},
        {169, 2, 0, {}, 0},
        {171, kA, 0, {T(1310)}, kRed},
        {172, kA, 0, {T(1309)}, kRed},
        {194, kA, 0, {T(1311)}, kRed},
    };
    // A run needs consecutive text ids, one colour and one form over its whole length, so a change
    // in any of them starts a new row.
    addRun(c, 2, 2, 221, false, kRed);
    addRun(c, 3, 3, 270, false, kRed);
    addRun(c, 15, 16, 670, false, kRed);
    addRun(c, 17, 18, 690, false, kYellow);
    addRun(c, 19, 19, 698, false, kYellow);
    addRun(c, 20, 20, 704, false, kRed);
    addRun(c, 22, 22, 701, false, kRed);
    addRun(c, 26, 28, 718, true, kRed);
    addRun(c, 29, 32, 724, true, kRed);
    addRun(c, 33, 33, 731, true, kRed);
    addRun(c, 35, 36, 741, false, kRed);
    addRun(c, 37, 37, 743, false, kYellow);
    addRun(c, 39, 40, 862, false, kYellow);
    addRun(c, 42, 44, 877, true, kYellow);
    addRun(c, 45, 46, 884, true, kYellow);
    addRun(c, 47, 47, 886, true, kRed);
    addRun(c, 48, 49, 894, true, kYellow);
    addRun(c, 50, 50, 896, true, kRed);
    addRun(c, 51, 51, 357, true, kRed);
    addRun(c, 53, 53, 933, true, kRed);
    addRun(c, 54, 54, 934, true, kYellow);
    addRun(c, 56, 56, 956, true, kYellow);
    addRun(c, 57, 59, 957, true, kRed);
    // Types 62 to 65 take texts 962 to 965 in order, yet need two rows because the colour turns
    // from red to yellow after 63.
    addRun(c, 62, 63, 962, true, kRed);
    addRun(c, 64, 65, 964, true, kYellow);
    addRun(c, 66, 66, 969, true, kYellow);
    addRun(c, 68, 68, 971, false, kYellow);
    addRun(c, 69, 69, 974, true, kRed);
    addRun(c, 72, 73, 996, true, kRed);
    addRun(c, 74, 74, 998, false, kRed);
    addRun(c, 75, 75, 999, true, kRed);
    // The step from 999 to 1001 is intended: the fixture's catalogue keeps a font family under
    // 1000, not a notice.
    addRun(c, 76, 76, 1001, false, kRed);
    addRun(c, 77, 77, 1025, false, kRed);
    addRun(c, 78, 78, 1026, true, kRed);
    addRun(c, 79, 83, 1027, false, kRed);
    addRun(c, 85, 85, 1060, false, kRed);
    addRun(c, 86, 86, 855, false, kRed);
    addRun(c, 87, 87, 857, false, kRed);
    addRun(c, 88, 88, 1063, false, kRed);
    addRun(c, 90, 90, 418, false, kRed);
    addRun(c, 91, 91, 1064, false, kRed);
    addRun(c, 92, 92, 1106, true, kYellow);
    addRun(c, 93, 95, 1107, false, kRed);
    addRun(c, 96, 96, 1112, false, kRed);
    addRun(c, 101, 101, 1142, true, kYellow);
    addRun(c, 102, 102, 1143, false, kRed);
    addRun(c, 103, 103, 1144, true, kYellow);
    addRun(c, 104, 104, 1121, false, kRed);
    addRun(c, 105, 105, 1146, false, kRed);
    addRun(c, 106, 106, 1148, false, kYellow);
    addRun(c, 107, 107, 1149, false, kRed);
    addRun(c, 108, 108, 1150, true, kRed);
    addRun(c, 109, 112, 1152, false, kRed);
    addRun(c, 113, 113, 993, false, kRed);
    addRun(c, 116, 117, 1160, false, kYellow);
    addRun(c, 118, 119, 1162, false, kRed);
    addRun(c, 122, 122, 1184, true, kRed);
    addRun(c, 124, 124, 1206, true, kRed);
    addRun(c, 127, 127, 1230, false, kYellow);
    addRun(c, 129, 129, 1247, false, kRed);
    addRun(c, 132, 133, 1255, false, kYellow);
    addRun(c, 135, 149, 1280, false, kRed);
    // Type 150 is left out between these runs because it opens a dialog and posts no text; it
    // stands in the silent list instead.
    addRun(c, 151, 154, 1296, false, kRed);
    addRun(c, 155, 157, 1300, false, kRed);
    addRun(c, 158, 158, 1304, false, kRed);
    return c;
}

// Values outside the lookup tables and item ids outside the item table.
std::vector<TextCase> outOfRangeCases() {
    // Three outcomes meet here: no line at all (23 to 25, 60, 61, 126), a line with an empty name
    // (34, 100, 125), and a fallback value (84, 115). The empty names are spelled out as ""
    // because name(INT_MIN) would overflow when it takes 1 from the id.
    return {
        {23, 0, 0, {}, 0},
        {24, 15, 0, {}, 0},
        {25, -1, 0, {}, 0},
        {23, INT_MIN, 0, {}, 0},
        {60, 0, 0, {}, 0},
        {60, 7, 0, {}, 0},
        {61, INT_MAX, 0, {}, 0},
        {126, 0, 0, {}, 0},
        {126, 9, 0, {}, 0},
        {34, 0, 0, {T(732, "")}, kYellow},
        {34, -5, 0, {T(732, "")}, kYellow},
        {34, 3581, 0, {T(732, "")}, kYellow},
        {34, INT_MIN, 0, {T(732, "")}, kYellow},
        {100, INT_MAX, 0, {T(1136, "")}, kRed},
        {84, kA, INT_MIN, {T(1059, name(2904) + " 7")}, kRed},
        {84, kA, -1, {T(1059, name(2904) + " 7")}, kRed},
        {125, INT_MAX, 0, {T(1218, "")}, kWhite},
        {115, INT_MIN, 0, {T(1159, "T244")}, kYellow},
    };
}

class SystemNoticeTextsTest : public SystemNoticesTest {
protected:
    // The rows share one running module, so window state left by a row carries over to the next.
    // Only the notice area is separated, by the marker in posted().
    void check(const std::vector<TextCase>& cases) {
        for (const TextCase& c : cases) {
            SCOPED_TRACE("type " + std::to_string(c.type) + " a " + std::to_string(c.a) +
                         " b " + std::to_string(c.b));
            // Called once per row, since it performs the host call. The area keeps five entries
            // and one of them is the marker, so a row can expect four lines at most.
            const std::vector<ChatLine> lines = posted(c.type, c.a, c.b);
            // Comparing the whole list catches missing, surplus and swapped lines, and covers the
            // rows that expect nothing.
            EXPECT_EQ(textsOf(lines), c.texts);
            for (const ChatLine& line : lines) EXPECT_EQ(line.colour, c.colour);
        }
    }
};

TEST_F(SystemNoticeTextsTest, EveryTextTypeShowsItsTextWithItsArgumentsColourAndForm) {
    check(textCases());
}

TEST_F(SystemNoticeTextsTest, ValuesOutsideTheTablesShowNothingOrAnEmptyName) {
    check(outOfRangeCases());
}

// These replies do not come from the message catalogue, so no T number appears and the bytes
// themselves are expected. Writing them as hex escapes keeps them independent of the encoding of
// this source file.
TEST_F(SystemNoticeTextsTest, PremiumRepliesAreBuiltInTexts) {
    const std::string fault =
        "\xcd\xf8\xc2\xe7\xb9\xca\xd5\xcf\xa3\xac\xc7\xeb\xc7\xf3\xca\xa7\xb0\xdc\xa3\xac\xc8"
        "\xe7\xd3\xd0\xd2\xc9\xce\xca\xc7\xeb\xc1\xaa\xcf\xb5\xbf\xcd\xb7\xfe\xa1\xa3";
    const std::string timeout = "\xcd\xf8\xc2\xe7\xb3\xac\xca\xb1\xa3\xac\xc7\xeb\xc7\xf3\xca"
                                "\xa7\xb0\xdc";
    const std::string ok = "\xbb\xf1\xc8\xa1\xd5\xcb\xbb\xa7\xd3\xe0\xb6\xee\xb3\xc9\xb9\xa6"
                           "\xa3\xa1";
    const std::string failed = "\xbb\xf1\xc8\xa1\xd5\xcb\xbb\xa7\xd3\xe0\xb6\xee\xca\xa7\xb0"
                               "\xdc\xa3\xac\xc7\xeb\xc9\xd4\xba\xf2\xd4\xd9\xca\xd4\xa3\xa1";
    // Codes 1 and 2 share one text, 4 is the one yellow reply, and 0 and 9 lie outside the known
    // codes and post nothing.
    check({
        {191, 1, 0, {fault}, kRed},
        {191, 2, 0, {fault}, kRed},
        {191, 3, 0, {timeout}, kRed},
        {191, 4, 0, {ok}, kYellow},
        {191, 5, 0, {failed}, kRed},
        {191, 9, 0, {}, 0},
        {191, 0, 0, {}, 0},
    });
}

// Result 2 is not in this table because its text depends on the try count held by the timed event
// window; the window tests cover it. Result 1 yields two lines, as the empty line in the middle of
// its text is dropped.
TEST_F(SystemNoticeTextsTest, EventResultsShowTheirTextsUnformatted) {
    check({
        {9902, 3, kA, {T(1168)}, kYellow},
        {9902, 6, kA, {T(1179)}, kYellow},
        {9902, 7, kA, {T(1180)}, kRed},
        {9902, 1, kA, {T(1169), "T1169b"}, kYellow},
        {9902, 5, kA, {T(1178)}, kRed},
        {9902, 4, kA, {}, 0},
        {9902, 8, kA, {}, 0},
        {9902, 0, kA, {}, 0},
    });
}

// Types that post no centre notice: those without an entry, and those whose effect lies
// elsewhere (checked by the window tests).
TEST_F(SystemNoticeTextsTest, TypesWithoutATextShowNothing) {
    // The types from 52 on do have an effect, such as opening a window or setting a bottom notice;
    // the point here is that none of it reaches the centre area.
    std::vector<std::int32_t> silent = {0,    -1,   INT_MIN, 121,  192,  193,  195,
                                        196,  1000, 7889,    7891, 9899, 9908, INT_MAX,
                                        52,   55,   70,      71,   114,  150,  170,
                                        7890, 9900, 9901,    9903, 9905, 9906, 9907};
    for (std::int32_t type = 159; type <= 168; ++type) silent.push_back(type);
    for (std::int32_t type = 173; type <= 190; ++type) silent.push_back(type);
    for (std::int32_t type : silent) {
        SCOPED_TRACE("type " + std::to_string(type));
        EXPECT_TRUE(posted(type, 3, 2).empty());
    }

    // Every type from 1 to 194 is covered by a text case or by a silent one.
    std::set<std::int32_t> covered(silent.begin(), silent.end());
    // Taking the types from the table itself means that removing the last row of a type makes the
    // loop below fail.
    for (const TextCase& c : textCases()) covered.insert(c.type);
    // These two have tests of their own, so they are in neither list.
    for (std::int32_t type : {191, 9904}) covered.insert(type);
    // A set merges repeats, so this proves that a type is present, not that it is in one list
    // only. The streamed number names the gap.
    for (std::int32_t type = 1; type <= 194; ++type) EXPECT_EQ(covered.count(type), 1u) << type;
}

TEST_F(SystemNoticeTextsTest, LinesFormSkipsEmptyLinesAndTheAreaKeepsTheNewestFive) {
    // One call turns "T876 %d", an empty line and "T876b" into two notices, and posted() adds its
    // marker before them.
    for (int i = 0; i < 3; ++i) posted(41, i, 0);
    // Six lines in all: the area keeps the five newest, the newest at the front.
    ASSERT_EQ(log->centreNotices().size(), 5u);
    // From the front the area now reads T876b, T876 2, #mark, T876b, T876 1. The last line of a
    // text is posted last and so comes first.
    EXPECT_EQ(std::string(log->centreNotices().front().text), "T876b");
    EXPECT_EQ(std::string(log->centreNotices()[1].text), "T876 2");
}

}  // namespace
}  // namespace tolvaren::test
