/*
 * Turns numeric results and reports into coloured centre notices in the chat log. A public method
 * maps its code or type to a message text number, by table or by offset from a first number, and
 * hands the text to post, or to postFormatted when values go into it; postFormatted ends in post
 * too. Codes without a text get a fallback line showing the number, while several typed reports
 * ignore a type out of range. The guild name and the player's class are read from the host's
 * records during the call, and the tables are constant, so no notice depends on an earlier one.
 */
#include "shell/HostNotices.h"

#include <cstring>

#include "hud/SkillNodeTables.h"
#include "chat/ChatLog.h"
#include "npc/QuestWindow.h"
#include "bridge/HostBindings.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GuildRecord.h"

namespace tolvaren {

namespace {

struct CodeText {
    std::int32_t code;
    unsigned text;
};

// Codes may share a text, as 2, 3 and 4 do with 314. No row may use text 0, which findCode returns
// for a missing code.
constexpr CodeText kGuildResults[] = {
    {0, 273},  {1, 274},  {2, 314},  {3, 314},  {4, 314},  {5, 271},  {6, 294},  {7, 308},
    {8, 309},  {20, 296}, {21, 297}, {22, 317}, {23, 318}, {30, 295}, {31, 298}, {32, 313},
    {40, 299}, {50, 300}, {51, 312}, {60, 306}, {61, 301}, {62, 302}, {70, 311}, {73, 305},
    {74, 304}, {75, 307}, {76, 370}, {77, 371}, {78, 372}, {79, 373}, {80, 303}, {81, 387},
    {82, 394}, {83, 395}, {84, 369}, {91, 400}, {92, 401}, {93, 402}, {94, 403}, {95, 404},
    {96, 403}, {97, 411},
};

constexpr CodeText kNoticeCodes[] = {
    {100, 410}, {113, 427}, {114, 428}, {115, 429}, {116, 430}, {118, 431}, {119, 432},
    {120, 433}, {121, 391}, {122, 392}, {123, 439}, {124, 440}, {125, 437}, {126, 438},
    {127, 441}, {128, 442}, {129, 443},
};
// Codes 101 to 111 take the texts 416 to 426 in order.
constexpr std::int32_t kNoticeRunFirst = 101;
constexpr std::int32_t kNoticeRunLast = 111;
constexpr unsigned kNoticeRunText = 416;

// Only code 0 leads to this text, the one guild result that takes the guild's name.
constexpr unsigned kGuildNamedResult = 273;
constexpr const char* kGuildFallback = "Munpa error code : %d";
constexpr const char* kNoticeFallback = "CastleWar Notice code : %d";
constexpr const char* kCastleWarFallback = "CastleWarResult code : %d";
constexpr unsigned kSiegeLabel = 244;

// Indexed by the quest index less one: index 1 takes 187 and index 8 takes 180. The numbers do not
// fall evenly, so the table cannot become a subtraction.
constexpr unsigned kQuestKindTexts[8] = {187, 185, 186, 184, 183, 182, 181, 180};
constexpr unsigned kQuestNoticeOne = 673;
constexpr unsigned kQuestNoticeTwo = 674;

// Indexed by idx. Type 0 adds 2 for its kinds 1 and 3, so 859 becomes 861 and 858 becomes 860.
constexpr unsigned kSkillBaseTexts[4] = {859, 858, 861, 860};
// The last two are swapped against plain counting: kind 2 takes 260 and kind 3 takes 259.
constexpr unsigned kSkillType2Names[4] = {257, 258, 260, 259};
constexpr unsigned kSkillType3Names = 1046;
constexpr unsigned kSkillType3Texts[2] = {1055, 1054};
constexpr unsigned kSkillOtherNames = 851;

unsigned findCode(const CodeText* table, std::size_t count, std::int32_t code) {
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].code == code) return table[i].text;
    }
    return 0;
}

// The text of id, cut to a line.
struct OwnText {
    // A copy of its own keeps the name apart from the second text that noticeSkillText fetches
    // through messageText.
    explicit OwnText(unsigned id) { copyTextBounded(text, sizeof text, messageText(id)); }
    char text[kTextLineBytes];
};

}  // namespace

unsigned HostNotices::guildResultText(std::int32_t code) {
    return findCode(kGuildResults, std::size(kGuildResults), code);
}

unsigned HostNotices::noticeCodeText(std::int32_t code) {
    // The run is tested before the table, which holds none of its codes: 105 gives 416 + 4 = 420.
    if (code >= kNoticeRunFirst && code <= kNoticeRunLast)
        return kNoticeRunText + static_cast<unsigned>(code - kNoticeRunFirst);
    return findCode(kNoticeCodes, std::size(kNoticeCodes), code);
}

void HostNotices::post(const char* text, platform::ColorRef colour) {
    if (chatLog_ != nullptr) chatLog_->addCentreNotice(text, colour);
}

void HostNotices::postFormatted(const char* format, std::initializer_list<FormatArg> args,
                                platform::ColorRef colour) {
    // The text lives on the stack and is valid only until this call returns; formatting is bounded
    // by the buffer's size.
    char text[kTextLineBytes];
    formatText(text, sizeof text, format, args);
    post(text, colour);
}

void HostNotices::noticeGuildResult(std::int32_t code) {
    const unsigned id = guildResultText(code);
    if (id == 0) {
        postFormatted(kGuildFallback, {code}, kRed);
    } else if (id == kGuildNamedResult) {
        // Room for 17 bytes and the terminator; a longer name is cut.
        char name[18];
        copyTextBounded(name, sizeof name, GuildRecord(hostBindings().guild).name());
        postFormatted(messageText(id), {name}, kRed);
    } else {
        post(messageText(id), kRed);
    }
}

void HostNotices::noticeValueByType(std::int32_t type, std::int32_t value) {
    // Only the low 16 bits of the type count: 65537 becomes 1 and selects text 347. The check
    // after it leaves 346 to 348 as the possible texts.
    const std::int16_t t = static_cast<std::int16_t>(type);
    if (t < 0 || t > 2) return;
    postFormatted(messageText(346 + static_cast<unsigned>(t)), {value}, kRed);
}

void HostNotices::noticeTwoValues(std::int32_t a, std::int32_t b, std::int32_t flag) {
    // Any flag other than 0 selects text 390.
    postFormatted(messageText(flag != 0 ? 390 : 389), {a, b}, kRed);
}

void HostNotices::noticeByCode(std::int32_t code) {
    const unsigned id = noticeCodeText(code);
    if (id == 0) {
        postFormatted(kNoticeFallback, {code}, kRed);
    } else {
        post(messageText(id), kRed);
    }
}

void HostNotices::noticeCastleWarResult(std::int32_t code, std::int32_t a, std::int32_t b) {
    // The label is cut to its 19 bytes before it goes into texts 434 to 436. Only code 202 also
    // uses a and b.
    char label[kSiegeLabelBytes];
    copyTextBounded(label, sizeof label, messageText(kSiegeLabel));
    switch (code) {
        case 200:
            postFormatted(messageText(434), {label}, kRed);
            break;
        case 201:
            postFormatted(messageText(435), {label}, kRed);
            break;
        case 202:
            postFormatted(messageText(436), {label, a, b}, kRed);
            break;
        default:
            postFormatted(kCastleWarFallback, {code}, kRed);
            break;
    }
}

void HostNotices::noticeType516(std::int32_t type) {
    if (type < 0 || type > 2) return;
    post(messageText(516 + static_cast<unsigned>(type)), kSilver);
}

void HostNotices::noticeType519(std::int32_t type) {
    // A table rather than an offset, because the third text does not follow the other two.
    static constexpr unsigned kTexts[3] = {519, 520, 157};
    if (type < 0 || type > 2) return;
    post(messageText(kTexts[type]), kSilver);
}

void HostNotices::noticeType525(std::int32_t flag) {
    if (flag != 0 && flag != 1) return;
    post(messageText(flag == 0 ? 525 : 526), kSilver);
}

void HostNotices::noticeNumber529(std::int32_t value) {
    postFormatted(messageText(529), {value}, kSilver);
}

// Formats in two steps: a goes into the text of the quest kind, and the result goes into the
// notice. Index 3 with flag 0 puts a into text 186 and that line into text 673. Any other flag
// uses text 674, which is also given b.
void HostNotices::noticeQuestText(std::int32_t flag, std::int32_t index, std::int32_t a,
                                  std::int32_t b, QuestWindow* questWindow) {
    if (questWindow != nullptr) questWindow->refreshQuestList(0, 0, 0);
    // An index outside the table has no text: the list is refreshed, nothing is posted.
    if (index < 1 || index > 8) return;
    char kindText[kTextLineBytes];
    formatText(kindText, messageText(kQuestKindTexts[index - 1]), {a});
    if (flag == 0) {
        postFormatted(messageText(kQuestNoticeOne), {kindText}, kYellow);
    } else {
        postFormatted(messageText(kQuestNoticeTwo), {kindText, b}, kYellow);
    }
}

// Picks two texts, the skill's name by type and kind and the sentence by idx, then formats the
// sentence with the name and the value. With idx 0, type 0, kind 1 and value 2 the name comes from
// attributeGroups[1] and the sentence is 859 + 2 = 861.
void HostNotices::noticeSkillText(std::int32_t idx, std::int32_t type, std::int32_t kind,
                                  std::int32_t value) {
    if (idx < 0 || idx > 3) return;
    unsigned nameId = 0;
    unsigned textId = kSkillBaseTexts[idx];
    switch (type) {
        case 0: {
            const SkillNodeTables::ClassChoices* rows =
                SkillNodeTables::classChoices(CharacterRecord(hostBindings().player).classCode());
            if (rows == nullptr) return;
            // Stays negative for an unknown kind or an attribute value outside 1 to 3, and the
            // check after the switch then ends the call without a notice.
            std::int32_t group = -1;
            switch (kind) {
                case 0:
                    group = rows->mainGroup;
                    break;
                case 1:
                    // Skill value - 1 of the attribute row, which has three.
                    if (value >= 1 && value <= 3) group = rows->attributeGroups[value - 1];
                    textId += 2;
                    break;
                case 2:
                    group = rows->secondGroup;
                    break;
                case 3:
                    // Takes the third attribute group whatever the value is; the value only
                    // appears in the sentence.
                    group = rows->attributeGroups[2];
                    textId += 2;
                    break;
                default:
                    break;
            }
            if (group < 0) return;
            nameId = SkillNodeTables::requirementSkillNameId(group);
            break;
        }
        case 2:
            nameId = kind >= 0 && kind <= 3 ? kSkillType2Names[kind]
                                            : 257 + static_cast<unsigned>(kind);
            break;
        case 3:
            // Type 3 has sentences for idx 0 and 1 only, so this check also keeps the array index
            // in range.
            if (idx > 1) return;
            nameId = kSkillType3Names + static_cast<unsigned>(kind);
            textId = kSkillType3Texts[idx];
            break;
        default:
            // Every remaining type counts on from 851, so kind 2 takes 853.
            nameId = kSkillOtherNames + static_cast<unsigned>(kind);
            break;
    }
    const OwnText name(nameId);
    // Red for the first index, yellow for the others.
    postFormatted(messageText(textId), {name.text, value}, idx == 0 ? kRed : kYellow);
}

}  // namespace tolvaren
