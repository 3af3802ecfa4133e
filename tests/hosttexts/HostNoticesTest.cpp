// Every notice operation of the host: code in, centre notice text and colour out.
#include <functional>
#include <string>

#include "host/CharacterFields.h"
#include "shell/HostNotices.h"
#include "HostTextsTestSupport.h"

namespace tolvaren::test {
namespace {

// Colours have red in the low byte, as in a COLORREF, so 0x0000FF is red and 0x00FFFF is yellow.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kYellow = 0x00FFFF;
constexpr std::uint32_t kSilver = 0xC0C0C0;

// Runs one operation and hands back the newest centre notice, which lets a test state code and
// text in one line.
class HostNoticesTest : public HostTextsModuleTest {
protected:
    // The text of the notice the operation posted, "<none>" when it posted none; a posted
    // notice must have the colour given.
    std::string post(const std::function<void()>& operation, std::uint32_t expectColour) {
        // This marker stays newest when the operation posts nothing. It can't be an empty string,
        // because an operation may post an empty notice, and the two outcomes must stay apart.
        log->addCentreNotice("<none>", 0);
        operation();
        const ChatLine line = centre();
        if (std::string(line.text) != "<none>") {
            EXPECT_EQ(line.colour, expectColour) << line.text;
        }
        return line.text;
    }
};

// The test catalogue's text for an id begins with "T" and the id, so t(274) is "T274". Texts that
// take values have these appended in the expectations.
std::string t(unsigned id) { return "T" + std::to_string(id); }

// The table is not one to one: codes 2, 3 and 4 share text 314, and 94 and 96 share 403.
TEST_F(HostNoticesTest, GuildResultsByCode) {
    const std::pair<std::int32_t, unsigned> table[] = {
        {1, 274},  {2, 314},  {3, 314},  {4, 314},  {5, 271},  {6, 294},  {7, 308},  {8, 309},
        {20, 296}, {21, 297}, {22, 317}, {23, 318}, {30, 295}, {31, 298}, {32, 313}, {40, 299},
        {50, 300}, {51, 312}, {60, 306}, {61, 301}, {62, 302}, {70, 311}, {73, 305}, {74, 304},
        {75, 307}, {76, 370}, {77, 371}, {78, 372}, {79, 373}, {80, 303}, {81, 387}, {82, 394},
        {83, 395}, {84, 369}, {91, 400}, {92, 401}, {93, 402}, {94, 403}, {95, 404}, {96, 403},
        {97, 411},
    };
    for (const auto& [code, id] : table) {
        EXPECT_EQ(post([&] { api().noticeGuildResult(code); }, kRed), t(id)) << code;
    }
    // Codes in the gaps of the table, past its end, negative and large. They still post a notice,
    // with a fixed text that carries the number.
    for (std::int32_t code : {9, 24, 33, 71, 72, 85, 90, 98, -1, 100000}) {
        EXPECT_EQ(post([&] { api().noticeGuildResult(code); }, kRed),
                  "Munpa error code : " + std::to_string(code));
    }
}

// Code 0 is the one result whose text takes a value, the name from the bound guild record.
TEST_F(HostNoticesTest, GuildResultZeroNamesTheGuildOfTheRecord) {
    records.setGuildName("Wolves");
    EXPECT_EQ(post([&] { api().noticeGuildResult(0); }, kRed), "T273 Wolves");
    // A name filling all 17 bytes, without terminator: the record's field bounds it.
    const std::string full(17, 'g');
    // The name field starts at offset 4 and is 17 bytes long, so it ends at offset 20.
    records.guild().setBytes(4, full.data(), full.size());
    // Offset 21 is the first byte behind the field. An 'X' in the notice would show that the read
    // went on past the name.
    records.guild().setU8(21, 'X');
    EXPECT_EQ(post([&] { api().noticeGuildResult(0); }, kRed), "T273 " + std::string(17, 'g'));
    // No guild record bound: an empty name.
    mi.bindGuildRecord(nullptr);
    EXPECT_EQ(post([&] { api().noticeGuildResult(0); }, kRed), "T273 ");
}

TEST_F(HostNoticesTest, GuildResultZeroLeavesOutAHalfCharacterAtTheNameEnd) {
    // Text follows the name, so a half character left at its end would pair with it.
    kit::MessageTexts texts = hostTextCatalogue();
    texts[273] = "T273 %s!";
    // The replaced text has to be in use before the first post, since the stock one has nothing
    // after the name.
    useOwnTexts(texts, "hosttexts");
    records.guild().setBytes(4, std::string(16, 'g').data(), 16);
    // Offset 20 is the field's last byte, so the lead byte 0xB0 has its partner outside. Left in,
    // it would swallow the "!" that follows the name in the text.
    records.guild().setU8(20, 0xB0);
    records.guild().setU8(21, 'X');
    EXPECT_EQ(post([&] { api().noticeGuildResult(0); }, kRed), "T273 " + std::string(16, 'g') + "!");
    // A whole character in the last two bytes stays.
    records.guild().setBytes(4, std::string(15, 'h').data(), 15);
    // 15 bytes from offset 4 reach 18, so this character takes 19 and 20 and ends exactly with the
    // field.
    records.guild().setBytes(19, "\xC4\xE3", 2);
    EXPECT_EQ(post([&] { api().noticeGuildResult(0); }, kRed),
              "T273 " + std::string(15, 'h') + "\xC4\xE3!");
}

// Just the low 16 bits of the type count: 0x10001 is taken as 1 and gives text 347. The value is
// printed as a signed number.
TEST_F(HostNoticesTest, ValueByTypeComparesTheTypeAsSixteenBits) {
    EXPECT_EQ(post([&] { api().noticeValueByType(0, 5); }, kRed), "T346 5");
    EXPECT_EQ(post([&] { api().noticeValueByType(1, -7); }, kRed), "T347 -7");
    EXPECT_EQ(post([&] { api().noticeValueByType(2, 9); }, kRed), "T348 9");
    EXPECT_EQ(post([&] { api().noticeValueByType(0x10001, 3); }, kRed), "T347 3");
    // -1 and 0xFFFF have the same low 16 bits, and neither they nor 0x8000 may match one of the
    // types 0 to 2.
    for (std::int32_t type : {3, -1, 0x8000, 0xFFFF}) {
        EXPECT_EQ(post([&] { api().noticeValueByType(type, 1); }, kRed), "<none>") << type;
    }
}

// The flag is tested against zero, not against 1, so -5 picks text 390 as 1 does.
TEST_F(HostNoticesTest, TwoValuesByFlag) {
    EXPECT_EQ(post([&] { api().noticeTwoValues(3, 4, 0); }, kRed), "T389 3 4");
    EXPECT_EQ(post([&] { api().noticeTwoValues(3, 4, 1); }, kRed), "T390 3 4");
    EXPECT_EQ(post([&] { api().noticeTwoValues(-1, 8, -5); }, kRed), "T390 -1 8");
}

TEST_F(HostNoticesTest, NoticesByCode) {
    std::vector<std::pair<std::int32_t, unsigned>> table = {
        {100, 410}, {113, 427}, {114, 428}, {115, 429}, {116, 430}, {118, 431},
        {119, 432}, {120, 433}, {121, 391}, {122, 392}, {123, 439}, {124, 440},
        {125, 437}, {126, 438}, {127, 441}, {128, 442}, {129, 443},
    };
    // Codes 101 to 111 run in step with their texts, from 416 up to 101 + 10 giving 426. The other
    // codes follow no such rule and are listed.
    for (std::int32_t code = 101; code <= 111; ++code)
        table.emplace_back(code, 416 + static_cast<unsigned>(code - 101));
    for (const auto& [code, id] : table) {
        EXPECT_EQ(post([&] { api().noticeByCode(code); }, kRed), t(id)) << code;
    }
    // 112 and 117 are holes inside the range, 99 and 130 its neighbours. They post the fallback
    // with the number in it.
    for (std::int32_t code : {112, 117, 99, 130, 0, -100}) {
        EXPECT_EQ(post([&] { api().noticeByCode(code); }, kRed),
                  "CastleWar Notice code : " + std::to_string(code));
    }
}

// The label is cut to 19 bytes, "SiegeLabelOfMoreTha". Code 202 adds the first two values behind
// it; the third value appears in none of the texts.
TEST_F(HostNoticesTest, CastleWarResultsUseTheCutSiegeLabel) {
    const std::string label = std::string("SiegeLabelOfMoreThanNineteenBytes").substr(0, 19);
    EXPECT_EQ(post([&] { api().noticeCastleWarResult(200, 1, 2, 3); }, kRed), "T434 " + label);
    EXPECT_EQ(post([&] { api().noticeCastleWarResult(201, 1, 2, 3); }, kRed), "T435 " + label);
    EXPECT_EQ(post([&] { api().noticeCastleWarResult(202, 11, 22, 3); }, kRed),
              "T436 " + label + " 11 22");
    for (std::int32_t code : {199, 203, 0}) {
        EXPECT_EQ(post([&] { api().noticeCastleWarResult(code, 1, 2, 3); }, kRed),
                  "CastleWarResult code : " + std::to_string(code));
    }
}

TEST_F(HostNoticesTest, TypedSilverNotices) {
    struct Case {
        std::function<void()> call;
        std::string text;
    };
    // Type 2 of noticeType519 breaks the run and gives 157 instead of 521. Types outside an
    // operation's range post nothing, without a fallback text.
    const Case cases[] = {
        {[&] { api().noticeType516(0); }, t(516)}, {[&] { api().noticeType516(1); }, t(517)},
        {[&] { api().noticeType516(2); }, t(518)}, {[&] { api().noticeType516(3); }, "<none>"},
        {[&] { api().noticeType516(-1); }, "<none>"},
        {[&] { api().noticeType519(0); }, t(519)}, {[&] { api().noticeType519(1); }, t(520)},
        {[&] { api().noticeType519(2); }, t(157)}, {[&] { api().noticeType519(3); }, "<none>"},
        {[&] { api().noticeType525(0); }, t(525)}, {[&] { api().noticeType525(1); }, t(526)},
        {[&] { api().noticeType525(2); }, "<none>"},
        {[&] { api().noticeNumber529(1234); }, "T529 1234"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(post(c.call, kSilver), c.text);
    }
}

// The index counts from 1 and picks the kind's text, in an order that is not sorted: 1 gives 187,
// 2 gives 185, 3 gives 186.
TEST_F(HostNoticesTest, QuestTextsByIndexAndFlag) {
    const unsigned kinds[8] = {187, 185, 186, 184, 183, 182, 181, 180};
    for (int index = 1; index <= 8; ++index) {
        // The kind's text is filled with 7 first and then put into the outer one. Flag 0 uses 673
        // and drops the 9; flag 2 uses 674 and appends it, so index 3 gives "T674 T186 7 9".
        const std::string kind = t(kinds[index - 1]) + " 7";
        EXPECT_EQ(post([&] { api().noticeQuestText(0, index, 7, 9); }, kYellow), "T673 " + kind);
        EXPECT_EQ(post([&] { api().noticeQuestText(2, index, 7, 9); }, kYellow),
                  "T674 " + kind + " 9");
    }
    for (int index : {0, 9, -1}) {
        EXPECT_EQ(post([&] { api().noticeQuestText(0, index, 7, 9); }, kYellow), "<none>");
    }
}

// The type chooses the list of names, kind the name in it, and idx the base text around it and the
// colour: red for 0, yellow for the others. Type 3 knows idx 0 and 1, the other types here 0 to 3.
TEST_F(HostNoticesTest, SkillTextsByTypeAndKind) {
    struct Case {
        std::int32_t idx, type, kind, value;
        std::string text;
        std::uint32_t colour;
    };
    const Case cases[] = {
        // Type 3: names 1046 + kind; idx 0 takes 1055, idx 1 takes 1054.
        {1, 3, 2, 7, "T1054 T1048 7", kYellow},
        {0, 3, 0, 5, "T1055 T1046 5", kRed},
        {2, 3, 0, 5, "<none>", 0},
        {3, 3, 1, 5, "<none>", 0},
        // Type 2: names 257, 258, 260, 259; the base text of idx.
        {0, 2, 0, 1, "T859 T257 1", kRed},
        {1, 2, 1, 2, "T858 T258 2", kYellow},
        {2, 2, 2, 3, "T861 T260 3", kYellow},
        {3, 2, 3, 4, "T860 T259 4", kYellow},
        // Any other type: names 851 + kind.
        {0, 1, 0, 6, "T859 T851 6", kRed},
        {1, 5, 3, 6, "T858 T854 6", kYellow},
        {4, 1, 0, 6, "<none>", 0},
        {-1, 2, 0, 6, "<none>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.idx << "," << c.type << "," << c.kind);
        EXPECT_EQ(post([&] { api().noticeSkillText(c.idx, c.type, c.kind, c.value); }, c.colour),
                  c.text);
    }
}

// Type 0 looks the name up through the class of the character. Kinds 0 and 2 name the first skill
// of rows 0 and 1, where the ids fit 258 + group: group 2 gives 260. Kinds 1 and 3 name a skill of
// row 2, where they fit 823 + group: group 10 gives 833. Those two kinds also change the base
// text, from 859 or 858 to 861 or 860.
TEST_F(HostNoticesTest, SkillTextsOfTypeZeroNameTheClassRows) {
    // Class 102: main group 2, second group 3, attribute groups 10, 10, 8.
    records.character(0).setClassCode(102);
    struct Case {
        std::int32_t idx, kind, value;
        std::string text;
    };
    // For kind 1 the value is both the number printed and the skill's place counted from 1, so
    // value 3 means skill 2. Kind 3 takes the third skill whatever the value, as 9 shows.
    const Case cases[] = {
        {0, 0, 4, "T859 T260 4"},   // first skill of row 0: group 2
        {1, 2, 4, "T858 T261 4"},   // first skill of row 1: group 3
        {0, 1, 1, "T861 T833 1"},   // skill 0 of row 2: group 10
        {1, 1, 3, "T860 T831 3"},   // skill 2 of row 2: group 8
        {0, 3, 9, "T861 T831 9"},   // third skill of row 2: group 8
        {0, 1, 0, "<none>"},        // no skill -1
        {0, 1, 4, "<none>"},        // row 2 has three
        {0, 4, 1, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.idx << "," << c.kind << "," << c.value);
        EXPECT_EQ(post([&] { api().noticeSkillText(c.idx, 0, c.kind, c.value); },
                       c.idx == 0 ? kRed : kYellow),
                  c.text);
    }
    // A class without skill rows names nothing.
    records.character(0).setClassCode(100);
    // The same arguments found a name for class 102, so the missing notice is down to the class.
    EXPECT_EQ(post([&] { api().noticeSkillText(0, 0, 0, 1); }, kRed), "<none>");
}

TEST_F(HostNoticesTest, NoticesWithoutTheirTextsComeOutEmptyOrAsTheirFallback) {
    // The handle is fetched and freed before the setting is cleared; clearing first would lose it.
    // After both steps no lookup can go through the freed library.
    if (platform::ModuleHandle library = messageLibrary()) platform::freeLibrary(library);
    setMessageLibrary(nullptr);
    EXPECT_EQ(post([&] { api().noticeGuildResult(1); }, kRed), "");
    EXPECT_EQ(post([&] { api().noticeByCode(117); }, kRed), "CastleWar Notice code : 117");
    EXPECT_EQ(post([&] { api().noticeNumber529(3); }, kSilver), "");
}

}  // namespace
}  // namespace tolvaren::test
