// The kit's message catalogue against the code that reads it: every text number the sources
// read is in both catalogues, each with the placeholders its callers pass, and the scan itself
// on a small fixture of every form of read it follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <iconv.h>

#include "platform/soft/PeStringTable.h"
#include "tools/TextIdScan.h"
#include "tools/kit/ChineseCatalogue.h"
#include "tools/kit/MessageCatalogue.h"
#include "tools/kit/MsgDllWriter.h"
#include "tools/kit/SkinSizes.h"

namespace tolvaren::test {
namespace {

// The module's folders, bottom to top.
const std::vector<std::string> kModuleFolders = {"bridge", "toolkit", "items", "chat", "hud",
                                                 "crafting", "community", "npc", "shell"};

// Reads of base + offset: how many ids from the base the code lets the offset reach.
const std::vector<TextIdRange> kRanges = {
    {"community/TimedEventWindow.cpp", "static_cast < std :: int64_t > ( kTitleText ) + statusIndex", 5},
    {"crafting/WornItemVariants.cpp", "546 + k", 8},                     // classes 101..108
    {"crafting/WornItemVariants.cpp", "554 + k", 8},
    {"hud/CompactMainBar.cpp", "kFirstChannelText + moduleValues ( ) . chatChannel", 5},  // channels 0..4
    {"hud/MainMenuBar.cpp", "kFirstChannelText + moduleValues ( ) . chatChannel", 5},
    {"hud/CompanionTrainingWindow.cpp", "kFirstLevelTexts + static_cast < unsigned > ( row )", 8},
    {"hud/CompanionTrainingWindow.cpp", "kHigherLevelTexts + static_cast < unsigned > ( row )", 8},
    {"hud/EffectIconBar.cpp", "kQuickEffectTexts + static_cast < unsigned > ( kind )", 3},
    {"hud/HudOverlay.cpp", "1244 + static_cast < unsigned > ( kind )", 3},
    {"hud/SkillNodeTables.cpp", "kClassSkillNames + static_cast < unsigned > ( group )", 8},
    {"hud/SkillNodeTables.cpp",
     "kAttributeNames + static_cast < unsigned > ( group - SkillNode :: kFirstAttributeGroup )", 3},
    {"hud/SkillNodeTables.cpp", "kCommonNames + static_cast < unsigned > ( group - SkillNode :: kFirstCommonGroup )",
     4},
    {"npc/GuildServicePage.cpp", "379 + page", 3},                       // choices A..C
    {"npc/GuildServicePage.cpp", "382 + page", 3},
    {"npc/QuestFollowUpPage.cpp", "rule . text + w_ . stepNumber ( )", 7},  // travel NPCs 0..6
    {"npc/TopicOfferPage.cpp", "kFirstTopicText + static_cast < unsigned > ( topic )", 5},
    {"shell/HostDialogOpeners.cpp", "873 + static_cast < unsigned > ( value - 9 )", 3},
    {"shell/HostDialogOpeners.cpp", "975 + static_cast < unsigned > ( value - 14 )", 3},
    {"shell/HostNotices.cpp", "346 + static_cast < unsigned > ( t )", 3},
    {"shell/SystemNotices.cpp", "1248 + static_cast < unsigned > ( a )", 3},
    {"shell/HostNotices.cpp", "516 + static_cast < unsigned > ( type )", 3},
    {"shell/HostNotices.cpp", "kNoticeRunText + static_cast < unsigned > ( code - kNoticeRunFirst )", 11},
};

// The brace groups of the table name in path, at every depth, each split at its top-level
// commas into its values as written.
std::vector<std::vector<std::string>> tableGroups(const std::vector<TextIdSource>& sources, const std::string& path,
                                                  const std::string& name) {
    std::vector<std::vector<std::string>> groups;
    for (const TextIdSource& src : sources) {
        if (src.path != path) continue;
        const std::vector<TextIdToken>& t = src.tokens;
        std::size_t i = 0;
        while (i < t.size() && !(t[i].text == name && i + 1 < t.size() && t[i + 1].text == "[")) ++i;
        while (i < t.size() && t[i].text != "{") ++i;
        std::vector<std::vector<std::string>> open;  // the groups being read, innermost last
        for (; i < t.size(); ++i) {
            const std::string& x = t[i].text;
            if (x == "{") {
                open.emplace_back(1);
            } else if (x == "}") {
                groups.push_back(open.back());
                open.pop_back();
                if (open.empty()) break;
                open.back().back() += "{}";
            } else if (x == "," && !open.empty()) {
                open.back().emplace_back();
            } else if (!open.empty()) {
                open.back().back() += x;
            }
        }
    }
    return groups;
}

bool isNumber(const std::string& v) { return !v.empty() && std::isdigit(static_cast<unsigned char>(v[0])); }

// Reads the scan cannot follow, with the ids they reach, read from the code's own tables.
struct IndirectRead {
    const char* path;
    const char* argument;
    std::vector<unsigned> ids;
};

std::vector<unsigned> joinedRuns(std::initializer_list<std::pair<unsigned, unsigned>> runs) {
    std::vector<unsigned> out;
    for (const auto& [a, b] : runs)
        for (unsigned id = a; id <= b; ++id) out.push_back(id);
    return out;
}

std::vector<IndirectRead> indirectReads(const std::vector<TextIdSource>& sources) {
    std::vector<IndirectRead> reads;
    // Help sections {title, first child, pairs}: 2 * pairs rows from the first child.
    IndirectRead help{"npc/HelpCommandWindow.cpp", "s . firstChild + static_cast < unsigned > ( i )", {}};
    for (const auto& g : tableGroups(sources, "npc/HelpCommandWindow.cpp", "kHelpSections"))
        if (g.size() == 3 && isNumber(g[1]) && isNumber(g[2]))
            for (unsigned k = 0; k < 2 * std::stoul(g[2]); ++k) help.ids.push_back(static_cast<unsigned>(std::stoul(g[1]) + k));
    reads.push_back(help);
    // The travel offers' entries {name, picture row, code, description, fill, wrapped, ...}.
    IndirectRead description{"npc/NpcTravelWindow.cpp", "entry . descriptionText", {}};
    IndirectRead fill{"npc/NpcTravelWindow.cpp", "entry . fillText", {}};
    for (const auto& g : tableGroups(sources, "npc/NpcTravelOffers.cpp", "kOffers")) {
        if (g.size() < 6 || (g[5] != "true" && g[5] != "false") || !isNumber(g[3]) || !isNumber(g[4])) continue;
        description.ids.push_back(static_cast<unsigned>(std::stoul(g[3])));
        if (g[4] != "0") fill.ids.push_back(static_cast<unsigned>(std::stoul(g[4])));
    }
    reads.push_back(description);
    reads.push_back(fill);
    // A skill name by the host's type and kind: 257 + kind, 1046 + kind (companion rows),
    // 851 + kind (the common skills).
    reads.push_back({"shell/HostNotices.cpp", "nameId", joinedRuns({{257, 260}, {851, 854}, {1046, 1053}})});
    // The system notices: their rows, read by the test from the macro rows.
    reads.push_back({"shell/SystemNotices.cpp", "id", {}});
    reads.push_back({"shell/SystemNotices.cpp", "row . extra", {}});
    return reads;
}

// The placeholders of a text, one letter each: d (an integer, '*' too), f (a real), s (a text).
std::string placeholders(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        ++i;
        if (i < text.size() && text[i] == '%') continue;
        while (i < text.size() && std::string("-+ #0").find(text[i]) != std::string::npos) ++i;
        auto number = [&] {
            if (i < text.size() && text[i] == '*') {
                out += 'd';
                ++i;
            }
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        };
        number();
        if (i < text.size() && text[i] == '.') {
            ++i;
            number();
        }
        while (i < text.size() && std::string("hlLzjtI0123456789").find(text[i]) != std::string::npos) ++i;
        if (i >= text.size()) break;
        const char c = text[i];
        if (std::string("diuoxXc").find(c) != std::string::npos) out += 'd';
        else if (std::string("feEgGaA").find(c) != std::string::npos) out += 'f';
        else if (c == 's') out += 's';
        else out += '?';
    }
    return out;
}

// What kind an argument as written is, where its form tells: 's', 'd' or 0.
char argumentKind(const std::string& arg) {
    auto has = [&](const char* part) { return arg.find(part) != std::string::npos; };
    if (arg.rfind("\"", 0) == 0 || has("itemName") || has("formatThousands") || has("c_str") || has(". text") ||
        has("-> name"))
        return 's';
    std::string last = arg.substr(arg.find_last_of(' ') == std::string::npos ? 0 : arg.find_last_of(' ') + 1);
    for (char& c : last) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!last.empty() && last.back() == '_') last.pop_back();
    if (last.size() >= 4 && (last.ends_with("name") || last.ends_with("text") || last.ends_with("title"))) return 's';
    if (std::isdigit(static_cast<unsigned char>(arg[0])) && arg.find(' ') == std::string::npos) return 'd';
    if (arg.rfind("static_cast < int", 0) == 0 || arg.rfind("static_cast < std :: int32_t", 0) == 0 ||
        has(" / ") || has(" % ") || has(" + 1"))
        return 'd';
    return 0;
}

// A system notice row: its type run, its first text and what it passes.
struct NoticeRow {
    unsigned first, last, text;
    std::string arg;
    unsigned extra;
};

std::vector<NoticeRow> systemNoticeRows(const std::vector<TextIdSource>& sources) {
    std::vector<NoticeRow> rows;
    for (const TextIdSource& src : sources) {
        if (src.path != "shell/SystemNotices.cpp") continue;
        const std::vector<TextIdToken>& t = src.tokens;
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            const std::string& m = t[i].text;
            if ((m != "PLAIN_" && m != "ONE_" && m != "LINES_" && m != "TOLVAREN_ROW_") || t[i + 1].text != "(") continue;
            std::vector<std::string> args(1);
            int depth = 0;
            std::size_t k = i + 2;
            for (; k < t.size(); ++k) {
                if (t[k].text == "(") ++depth;
                if (t[k].text == ")" && depth-- == 0) break;
                if (t[k].text == "," && depth == 0) {
                    args.emplace_back();
                } else {
                    args.back() += t[k].text;
                }
            }
            i = k;
            if (args.size() < 4 || !std::isdigit(static_cast<unsigned char>(args[0][0]))) continue;  // the macros' own lines
            NoticeRow row{static_cast<unsigned>(std::stoul(args[0])), static_cast<unsigned>(std::stoul(args[1])),
                          static_cast<unsigned>(std::stoul(args[2])), "None", 0};
            if (m == "ONE_" || m == "LINES_") row.arg = args[3];
            if (m == "TOLVAREN_ROW_") {
                row.arg = args[3];
                row.extra = static_cast<unsigned>(std::stoul(args[4]));
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The placeholders a row's argument kind passes (SystemNotices::postRow).
std::string rowPlaceholders(const std::string& arg) {
    if (arg == "A" || arg == "Number") return "d";
    if (arg == "Text" || arg == "ItemOfA" || arg == "Topic" || arg == "Gauge" || arg == "Pair") return "s";
    if (arg == "Reward") return "sd";
    return "";  // None, Raw, Joined
}

struct CodeTexts {
    std::vector<TextIdSource> sources;
    TextIdScanResult scan;
    std::map<unsigned, std::string> origins;  // every id the code reads, and where
};

const CodeTexts& codeTexts() {
    static const CodeTexts texts = [] {
        CodeTexts c;
        c.sources = TextIdScan::load(TOLVAREN_SOURCE_DIR, kModuleFolders);
        c.scan = TextIdScan::scan(c.sources, kRanges);
        c.origins = c.scan.origins;
        for (const IndirectRead& r : indirectReads(c.sources))
            for (unsigned id : r.ids) c.origins.emplace(id, std::string(r.path) + ": " + r.argument);
        for (const NoticeRow& row : systemNoticeRows(c.sources)) {
            for (unsigned id = row.text; id <= row.text + (row.last - row.first); ++id)
                c.origins.emplace(id, "shell/SystemNotices.cpp: row " + std::to_string(row.first));
            if (row.arg == "Text" || row.arg == "Joined")
                c.origins.emplace(row.extra, "shell/SystemNotices.cpp: row " + std::to_string(row.first));
        }
        return c;
    }();
    return texts;
}

const std::map<std::string, const kit::MessageTexts*>& catalogues() {
    static const std::map<std::string, const kit::MessageTexts*> all = {
        {"English", &kit::MessageCatalogue::texts()},
        {"Chinese", &kit::ChineseCatalogue::texts()},
    };
    return all;
}

TEST(MessageCatalogue, EveryReadOfTheCodeIsFollowedOrListed) {
    const CodeTexts& code = codeTexts();
    ASSERT_GT(code.scan.calls, 300u) << "the sources were not found";
    std::set<std::pair<std::string, std::string>> listed, seen;
    for (const IndirectRead& r : indirectReads(code.sources)) {
        listed.insert({r.path, r.argument});
        EXPECT_TRUE(r.path == std::string("shell/SystemNotices.cpp") || !r.ids.empty()) << r.path << ": " << r.argument;
    }
    for (const UnresolvedTextCall& u : code.scan.unresolved) {
        seen.insert({u.path, u.argument});
        EXPECT_TRUE(listed.count({u.path, u.argument}) != 0)
            << u.path << ": messageText(" << u.argument << ") reads ids the scan cannot follow; list them";
    }
    for (const auto& [path, argument] : listed)
        EXPECT_TRUE(seen.count({path, argument}) != 0) << path << ": no read of " << argument << " is left";
    for (const std::string& unused : code.scan.unusedRanges) ADD_FAILURE() << "no read matches the range " << unused;
    EXPECT_GT(systemNoticeRows(code.sources).size(), 80u);
}

TEST(MessageCatalogue, HoldsEveryTextTheCodeReads) {
    const CodeTexts& code = codeTexts();
    ASSERT_GT(code.origins.size(), 800u);
    for (const auto& [language, texts] : catalogues()) {
        SCOPED_TRACE(language);
        for (const auto& [id, origin] : code.origins) {
            const auto it = texts->find(id);
            EXPECT_TRUE(it != texts->end() && !it->second.empty()) << "text " << id << " is missing (" << origin << ")";
        }
    }
}

TEST(MessageCatalogue, PlaceholdersMatchWhatTheCallersPass) {
    const CodeTexts& code = codeTexts();
    ASSERT_GT(code.scan.formatted.size(), 60u);
    for (const auto& [language, texts] : catalogues()) {
        SCOPED_TRACE(language);
        for (const FormattedTextCall& call : code.scan.formatted) {
            for (unsigned id : call.ids) {
                const auto it = texts->find(id);
                if (it == texts->end()) continue;  // reported by HoldsEveryTextTheCodeReads
                const std::string wanted = placeholders(it->second);
                EXPECT_LE(wanted.size(), call.arguments.size())
                    << "text " << id << " \"" << it->second << "\" asks more than " << call.path << " passes";
                for (std::size_t k = 0; k < wanted.size() && k < call.arguments.size(); ++k) {
                    const char kind = argumentKind(call.arguments[k]);
                    if (kind == 0) continue;
                    EXPECT_EQ(wanted[k] == 's' ? 's' : 'd', kind)
                        << "text " << id << " placeholder " << k + 1 << " against " << call.arguments[k] << " ("
                        << call.path << ")";
                }
            }
        }
        for (const NoticeRow& row : systemNoticeRows(code.sources)) {
            for (unsigned id = row.text; id <= row.text + (row.last - row.first); ++id) {
                const auto it = texts->find(id);
                if (it == texts->end()) continue;
                // A plain row posts its text as it is, so a placeholder would show as written; a
                // text that other windows post plain too may leave the row's argument unused.
                const std::string wanted = placeholders(it->second);
                EXPECT_EQ(wanted, rowPlaceholders(row.arg).substr(0, wanted.size()))
                    << "text " << id << " \"" << it->second << "\" of the system notice row " << row.first;
            }
        }
    }
}

// The scan on code of every form it follows; a form it misses leaves its ids out.
TEST(MessageCatalogue, ScanFollowsConstantsBranchesParametersTablesAndRanges) {
    const std::vector<TextIdSource> sources = {
        TextIdScan::tokenize("a/Window.h", R"(
            struct Row { int x; unsigned text; };
            class Window { static constexpr unsigned kTitle = 11; };
        )"),
        TextIdScan::tokenize("a/Window.cpp", R"(
            #include "a/Window.h"
            namespace {
            constexpr unsigned kNotice = 12;
            constexpr unsigned kPair[] = {13, 14};
            constexpr unsigned kFirstKind = 30;
            constexpr char kHello[] = "not an id 99";
            constexpr Row kRows[] = {{1, 15}, {2, 16}};
            void notice(unsigned textId) { post(messageText(textId)); }  // 99 in a comment
            void notice(const char* text) { post(text); }
            unsigned pick(bool a) { if (a) return 17; return kPair[1]; }
            }
            void Window::draw() {
                draw(messageText(Window::kTitle));
                notice(kNotice);
                notice(kHello);
                notice(messageText(kPair[0]));
                unsigned id = 0;
                if (x) id = 18; else id = 19;
                draw(messageText(id));
                draw(messageText(flag ? 20 : 21), {name});
                for (const Row& r : kRows) draw(messageText(r.text));
                draw(messageText(pick(true)));
                draw(messageText(kFirstKind + static_cast<unsigned>(kind)));
                draw(messageText(other.value));
            }
            // A holder's constructor, a loop over a run, a table picked by an argument, a lambda
            // and a name declared again in a later block.
            struct Held { explicit Held(unsigned id) { copy(messageText(id)); } };
            constexpr unsigned kFirstRow = 40, kLastRow = 42;
            constexpr unsigned kLeft[2] = {50, 51};
            constexpr unsigned kRight[2] = {52, 53};
            template <typename T, std::size_t N> T at(const T (&table)[N], int k) { return table[k]; }
            unsigned leftText(int k) { return at(kLeft, k); }
            void Window::more() {
                const Held held(33);
                for (unsigned id = kFirstRow; id <= kLastRow; ++id) draw(messageText(id));
                draw(messageText(leftText(1)));
                auto tip = [&](unsigned textId) { draw(messageText(textId)); };
                tip(34);
                if (a) {
                    const unsigned id = 60;
                    draw(messageText(id));
                }
                if (b) {
                    const unsigned id = 61;
                    draw(messageText(id));
                }
            }
        )"),
    };
    const TextIdScanResult r =
        TextIdScan::scan(sources, {{"a/Window.cpp", "kFirstKind + static_cast < unsigned > ( kind )", 3}});
    EXPECT_EQ(r.ids, (std::set<unsigned>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 30, 31, 32, 33, 34, 40, 41,
                                         42, 50, 51, 60, 61}));
    // Each read reaches its own ids, not every id a name of the same spelling was given.
    auto readsExactly = [&](const std::set<unsigned>& ids) {
        return std::any_of(r.resolved.begin(), r.resolved.end(), [&](const auto& c) { return c.ids == ids; });
    };
    for (const std::set<unsigned>& ids : std::vector<std::set<unsigned>>{{60}, {61}, {40, 41, 42}, {18, 19}, {50, 51}})
        EXPECT_TRUE(readsExactly(ids)) << *ids.begin();
    ASSERT_EQ(r.unresolved.size(), 1u);
    EXPECT_EQ(r.unresolved[0].argument, "other . value");
    EXPECT_TRUE(r.unusedRanges.empty());
    ASSERT_EQ(r.formatted.size(), 1u);
    EXPECT_EQ(r.formatted[0].ids, (std::set<unsigned>{20, 21}));
    EXPECT_EQ(r.formatted[0].arguments, (std::vector<std::string>{"name"}));
}

TEST(MessageCatalogue, PlaceholderLettersFollowTheFormatter) {
    EXPECT_EQ(placeholders("%d%% of %s, %5.1f and %-*d, %I64u %hhx %c"), "dsfddddd");
    EXPECT_EQ(placeholders("100%% sure"), "");
    EXPECT_EQ(placeholders("%02d:%02d"), "dd");
}

TEST(MessageCatalogue, FontFaceIsTheLayoutsMonospacedFace) {
    for (const auto& [language, texts] : catalogues())
        EXPECT_EQ(texts->at(kit::kFontFaceTextId), "WenQuanYi Zen Hei Mono") << language;
}

// The boxes texts are drawn in, by the call a text goes to: its width in pixels of the layout
// font (6 a byte), a line break starting a new line.
struct TextBox {
    const char* callee;
    const char* path;  // null: wherever the call is
    int width;
    const char* what;
};
constexpr TextBox kBoxes[] = {
    {"drawPagedLines", nullptr, 180, "an NPC page's text list"},
    {"openWith", nullptr, 142, "the message box"},
    {"openWithLines", nullptr, 142, "the message box"},
    {"setMessageTexts", nullptr, 142, "the message box"},
    {"setMessageTitleText", nullptr, 142, "the message box"},
    // The region and place fields, centred 101 pixels apart.
    {"addText", "hud/TopStatusBar.cpp", 100, "a field of the top status bar"},
    {"copyTextBounded", "hud/TopStatusBar.cpp", 100, "a field of the top status bar"},
    // Centred under the 80-pixel portrait, 61 pixels left of the service buttons.
    {"addText", "npc/NpcDialogWindow.cpp", 120, "an NPC's title"},
    // Headings centred on their windows, inside the frames (248 pixels wide, the travel
    // dialogs 300, the help window's dark box 283).
    {"addText", "npc/GuideTopicPage.cpp", 200, "a guide topic's heading"},
    {"addText", "npc/GuidePagesWindow.cpp", 200, "a guide page's heading"},
    {"addOutlinedText", "npc/QuestWindow.cpp", 200, "a quest window heading"},
    {"addText", "npc/QuestWindow.cpp", 200, "a quest window heading"},
    {"addOutlinedText", "npc/NpcTravelWindow.cpp", 210, "a travel window heading"},
    {"addOutlinedText", "npc/TravelDialog.cpp", 220, "a travel dialog heading"},
    {"addOutlinedText", "npc/DestinationMapWindow.cpp", 220, "the destination map's heading"},
    {"addOutlinedText", "npc/HelpCommandWindow.cpp", 270, "the help window's title"},
    // Centred over the number frame of the 140-pixel dialog.
    {"setAmountCaption", nullptr, 128, "the amount dialog's caption"},
    // The chat panel's width: a notice is read there as well as over the screen.
    {"postCentreNotice", nullptr, 480, "a notice"},
    {"addCentreNotice", nullptr, 480, "a notice"},
    {"notice", nullptr, 480, "a notice"},
    {"postSilver", nullptr, 480, "a notice"},
    {"post", "shell/HostNotices.cpp", 480, "a notice"},
    {"postFormatted", "shell/HostNotices.cpp", 480, "a notice"},
    // Dialogs whose lines are centred on them, inside their frames: the 142-wide trade request and
    // exit question, the 230-wide named notice, request and revive dialogs.
    {"addText", "items/TradeRequestDialog.cpp", 136, "the trade request dialog"},
    {"addText", "hud/ExitConfirmDialog.cpp", 136, "the exit question"},
    {"addOutlinedText", "community/NamedNoticeDialog.cpp", 224, "the named notice dialog"},
    {"addText", "community/RequestQueueWindow.cpp", 224, "the request queue's question"},
    {"formatText", "community/RequestQueueWindow.cpp", 224, "the request queue's question"},
    {"copyTextBounded", "community/RequestQueueWindow.cpp", 224, "the request queue's question"},
    {"addText", "community/RequestDialogA.cpp", 224, "the request dialog"},
    {"addOutlinedText", "community/RequestDialogA.cpp", 224, "the request dialog"},
    {"formatText", "community/RequestDialogA.cpp", 224, "the request dialog"},
    {"copyTextBounded", "community/RequestDialogA.cpp", 224, "the request dialog"},
    {"copyTextBounded", "hud/ReviveDialog.cpp", 224, "the revive dialog"},
    // The prompts' lines from x 24 of the 230-wide dialog, the craft result's from 25.
    {"addText", "community/PromptDrawing.cpp", 203, "a prompt's line"},
    {"formatText", "community/PromptDrawing.cpp", 203, "a prompt's line"},
    {"copyTextBounded", "community/PromptDrawing.cpp", 203, "a prompt's line"},
    {"copyTextBounded", "crafting/CraftResultDialog.cpp", 202, "the craft result's line"},
    // Headings and lines centred on their windows, inside the frames: the guild window's flag
    // line (centred at 145 of 248), the party window's line (at 114 of 216), the timed event's
    // title (at 73), the combination's (at 130), the production titles (at 115), the stall's
    // headline and time (at 117), the attribute dialog's choice (at 134 of 300), the password
    // window's lines (at 170 of 300), the guide book's page (at 123), the NPC choice panel's header
    // (at 110 of 257).
    {"addOutlinedText", "community/GuildMemberWindow.cpp", 200, "the guild window's flag line"},
    {"addOutlinedText", "community/PartyWindow.cpp", 198, "the party window's line"},
    {"addOutlinedText", "community/TimedEventWindow.cpp", 140, "the timed event's title"},
    {"addOutlinedText", "crafting/CombinationWindow.cpp", 230, "the combination's title"},
    {"addOutlinedText", "crafting/ProductionWindow.cpp", 224, "a production title"},
    {"addOutlinedText", "items/PersonalShopWindow.cpp", 228, "the stall's headline"},
    {"formatText", "items/PersonalShopWindow.cpp", 228, "the stall's time"},
    {"formatText", "items/AttributeChoiceDialog.cpp", 262, "the attribute dialog's choice"},
    {"formatText", "items/SecondPasswordWindow.cpp", 254, "the password window's line"},
    {"copyTextBounded", "items/SecondPasswordWindow.cpp", 254, "the password window's line"},
    {"showResultBox", "items/SecondPasswordWindow.cpp", 142, "the message box"},
    {"formatText", "npc/GuideBookWindow.cpp", 240, "the guide book's page"},
    {"addText", "chat/ChatNameListWindow.cpp", 110, "the name list's title (right-aligned at 113)"},
    {"addText", "npc/NpcChoicePanel.cpp", 214, "the NPC choice panel's header"},
    // The guild leader's notice line, centred at 100, left of its Write button at 166.
    {"addText", "community/GuildLeaderWindow.cpp", 132, "the guild leader's notice line"},
    // The production descriptions, from x 27 to the list's bar at 198.
    {"copyTextBounded", "crafting/ProductionWindow.cpp", 171, "a production description"},
    {"drawConfirmPanel", nullptr, 190, "the production confirmation panel (200 wide, from 10)"},
    // The trade window's overflow lines, from x 63 of 248.
    {"addOutlinedTextLines", "items/TradeWindow.cpp", 182, "the trade window's overflow lines"},
    // The main bar's chat popup: its check labels from x 560 to the popup's edge at 662.
    {"addText", "hud/MainMenuBar.cpp", 99, "a chat popup label"},
    // The countdown's label, centred at 46 in its well from 14 to 76.
    {"formatText", "community/CountdownTimerWindow.cpp", 60, "the countdown's label"},
    // The message box's option title and its two text buttons.
    {"addText", "toolkit/MessageBoxWindow.cpp", 142, "the message box"},
    {"runTextButton", "toolkit/MessageBoxWindow.cpp", 32, "a message box text button (32 wide)"},
    // The mastery page's level cells, centred in their 47-wide columns, and its heads, 54 apart.
    {"formatText", "hud/MasteryWindow.cpp", 47, "a mastery level cell"},
    {"addOutlinedText", "hud/MasteryWindow.cpp", 54, "a mastery column head"},
};

// Texts whose box is fixed by the window that draws them, by their numbers: the widest line
// and the most lines.
struct TextRun {
    unsigned first, last;
    int width, lines;
    const char* what;
};
constexpr TextRun kRuns[] = {
    {192, 197, 170, 200, "a guide topic's rows (the list to its scroll bar)"},
    {333, 334, 172, 200, "a guide page's rows (the list to its scroll bar)"},
    {750, 797, 35 * 6, 1, "a help tree row (35 bytes of it are shown)"},
    {258, 265, 70, 1, "a skill row's name, centred 70 pixels from the next"},
    {984, 984, 180, 8, "the gauge offer list"},
    {355, 356, 129 * 6, 1, "a tooltip line (the box is 6 a byte and 25 wider, at most the screen)"},
    {1098, 1105, 129 * 6, 1, "a tooltip line"},
    {1141, 1141, 129 * 6, 1, "a tooltip line"},
    {543, 543, 129 * 6, 1, "a tooltip line"},
    {562, 562, 129 * 6, 1, "a tooltip line"},
    {190, 190, 129 * 6, 1, "a tooltip line"},
    {219, 219, 129 * 6, 1, "a tooltip line"},
    {722, 722, 129 * 6, 1, "a tooltip line"},
    // The service offer window: its header from x 45 of 252, its rows' two lines from 35 to the
    // row's end at 222, the confirmation (the message box).
    {986, 986, 204, 1, "the service offer's header"},
    {990, 991, 187, 2, "a service offer row"},
    {992, 992, 142, 2, "the message box"},
    // The stall purchase's title after the seller's name (16 bytes), centred at 117 of 248; its
    // confirmation lines (the message box).
    {721, 721, 228 - 96, 1, "the stall purchase's title"},
    {733, 735, 142, 1, "the message box"},
    // The guild feature page's title on its 91-wide plate, its two labels from x 98 of 257.
    {405, 405, 91, 1, "the guild feature page's title plate"},
    {406, 407, 156, 1, "a guild feature label"},
    // The guild page's title from x 44 of 257, its lists' titles centred at 116.
    {240, 240, 210, 1, "the guild page's title"},
    {377, 378, 226, 1, "a guild list's title"},
    // The name entry pages: the field's caption right-aligned at 66, the rename captions from 26
    // to the names at 69.
    {225, 225, 63, 1, "the name field's caption"},
    {477, 478, 43, 1, "a rename caption"},
};

// The widest line of a text in pixels once its placeholders are filled with nothing.
int widestLine(const std::string& text) {
    int widest = 0, line = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] != '%') {
            while (i + 1 < text.size() && !std::isalpha(static_cast<unsigned char>(text[i + 1]))) ++i;
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // UTF-8 here: a character of two or more bytes is one full-width glyph, 12 pixels.
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
            line += 12;
        } else {
            line += 6;
        }
    }
    return widest;
}

// The texts the module wraps to a width before drawing them: the wrap rule's own ids and the
// NPC talk texts whose page layout gives a talk width.
std::set<unsigned> wrappedTexts(const std::vector<TextIdSource>& sources) {
    std::set<unsigned> ids;
    for (const TextIdSource& src : sources) {
        const std::vector<TextIdToken>& t = src.tokens;
        if (src.path == "toolkit/TextWrap.cpp") {
            for (std::size_t i = 0; i + 2 < t.size(); ++i)
                if (t[i].text == "case" && t[i + 1].kind == TextIdToken::Kind::Number && t[i + 2].text == ":")
                    ids.insert(static_cast<unsigned>(std::stoul(t[i + 1].text)));
        }
        if (src.path == "npc/StandardServicePage.cpp") {
            // {kind, title, cell, cell, dx, talk, talk width, ...}
            for (std::size_t i = 0; i + 14 < t.size(); ++i) {
                if (t[i].text != "{" || t[i + 1].text.rfind("0xffed", 0) != 0) continue;
                const std::string& talk = t[i + 11].text;
                const std::string& width = t[i + 13].text;
                if (t[i + 12].text == "," && std::isdigit(static_cast<unsigned char>(talk[0])) && width != "0")
                    ids.insert(static_cast<unsigned>(std::stoul(talk)));
            }
        }
    }
    return ids;
}

TEST(MessageCatalogue, TextsFitTheBoxesTheyAreDrawnIn) {
    const CodeTexts& code = codeTexts();
    const std::set<unsigned> wrapped = wrappedTexts(code.sources);
    ASSERT_TRUE(wrapped.count(740) != 0 && wrapped.count(1185) != 0 && wrapped.count(198) == 0);
    std::map<const TextBox*, std::size_t> checked;
    for (const auto& [language, texts] : catalogues()) {
        SCOPED_TRACE(language);
        for (const ResolvedTextCall& call : code.scan.resolved) {
            for (const TextBox& box : kBoxes) {
                if (call.callee != box.callee || (box.path != nullptr && call.path != box.path)) continue;
                for (unsigned id : call.ids) {
                    const auto it = texts->find(id);
                    if (it == texts->end() || wrapped.count(id) != 0) continue;
                    const int width = widestLine(it->second);
                    EXPECT_LE(width, box.width) << "text " << id << " \"" << it->second << "\" runs past "
                                                << box.what << " (" << call.path << ")";
                    ++checked[&box];
                }
            }
        }
    }
    for (const TextBox& box : kBoxes) EXPECT_GT(checked[&box], 0u) << box.callee << ": no text reaches it";
    // The system notices are posted to the notice areas and the chat log alike.
    for (const auto& [language, texts] : catalogues()) {
        SCOPED_TRACE(language);
        for (const NoticeRow& row : systemNoticeRows(code.sources)) {
            for (unsigned id = row.text; id <= row.text + (row.last - row.first); ++id) {
                const auto it = texts->find(id);
                if (it == texts->end() || wrapped.count(id) != 0) continue;
                EXPECT_LE(widestLine(it->second), 480)
                    << "text " << id << " \"" << it->second << "\" runs past a notice (system notice row " << row.first << ")";
            }
        }
        for (const TextRun& run : kRuns) {
            for (unsigned id = run.first; id <= run.last; ++id) {
                const auto it = texts->find(id);
                if (it == texts->end()) continue;
                EXPECT_LE(widestLine(it->second), run.width)
                    << "text " << id << " \"" << it->second << "\" runs past " << run.what;
                EXPECT_LE(std::count(it->second.begin(), it->second.end(), '\n') + 1, run.lines)
                    << "text " << id << " has more lines than " << run.what;
            }
        }
    }
}

// The destination map's point labels, line k of a map's text over point k, centred 5 right of it:
// each stays inside the map window's frame.
TEST(MessageCatalogue, DestinationLabelsStayInsideTheMapWindow) {
    const CodeTexts& code = codeTexts();
    // kMapTable's rows {labels, {{dx, dy}, ...}, count}: the point pairs come before their row.
    struct MapRow {
        unsigned text;
        std::vector<int> pointX;
    };
    std::vector<MapRow> rows;
    std::vector<int> points;
    for (const auto& g : tableGroups(code.sources, "npc/DestinationMapWindow.cpp", "kMapTable")) {
        if (g.size() == 2 && isNumber(g[0]) && isNumber(g[1])) {
            points.push_back(std::stoi(g[0]));
        } else if (g.size() == 3 && isNumber(g[0]) && g[1].find("{}") != std::string::npos) {
            rows.push_back({static_cast<unsigned>(std::stoul(g[0])), points});
            points.clear();
        }
    }
    ASSERT_EQ(rows.size(), 10u);
    const int width = kit::SkinSizes::sizeOf("w246").width;
    for (const auto& [language, texts] : catalogues()) {
        SCOPED_TRACE(language);
        for (const MapRow& row : rows) {
            const std::string& text = texts->at(row.text);
            std::vector<std::string> lines(1);
            for (char c : text) {
                if (c == '\n')
                    lines.emplace_back();
                else
                    lines.back().push_back(c);
            }
            for (std::size_t k = 0; k < row.pointX.size() && k < lines.size(); ++k) {
                const int centre = row.pointX[k] + 5;
                const int room = 2 * std::min(centre - 3, width - 3 - centre);
                EXPECT_LE(widestLine(lines[k]), room)
                    << "text " << row.text << " line " << k << " \"" << lines[k] << "\" runs past the map window";
            }
        }
    }
}

// The GBK bytes of a UTF-8 text; nullopt when GBK cannot represent it.
std::optional<std::string> toGbk(const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t left = in.size(), room = out.size();
    const std::size_t r = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || left != 0) return std::nullopt;
    out.resize(out.size() - room);
    return out;
}

TEST(MessageCatalogue, ChineseHoldsTheEnglishIdsAndPlaceholdersInGbk) {
    const kit::MessageTexts& en = kit::MessageCatalogue::texts();
    const kit::MessageTexts& zh = kit::ChineseCatalogue::texts();
    ASSERT_EQ(zh.size(), en.size());
    std::size_t doubleByte = 0;
    for (const auto& [id, text] : en) {
        const auto it = zh.find(id);
        ASSERT_NE(it, zh.end()) << id;
        EXPECT_EQ(placeholders(it->second), placeholders(text)) << id << " \"" << it->second << "\"";
        EXPECT_EQ(std::count(it->second.begin(), it->second.end(), '\n'),
                  std::count(text.begin(), text.end(), '\n'))
            << id << ": the pages split texts at their line breaks";
        const std::optional<std::string> gbk = toGbk(it->second);
        ASSERT_TRUE(gbk.has_value()) << id << " \"" << it->second << "\" has a character GBK lacks";
        if (std::any_of(gbk->begin(), gbk->end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            ++doubleByte;
    }
    EXPECT_GT(doubleByte, en.size() * 3 / 4);
    // Typed commands stay as the chat line compares them.
    for (unsigned id : {103u, 104u, 217u, 288u, 332u, 798u, 799u, 800u, 819u}) EXPECT_EQ(zh.at(id), en.at(id)) << id;
}

TEST(MessageCatalogue, ChineseFolderLibraryHoldsTheChineseTexts) {
    platform::soft::PeStringTable table;
    ASSERT_TRUE(table.load(TOLVAREN_BINARY_DIR "/assets-zh/msg.dll"));
    const kit::MessageTexts& zh = kit::ChineseCatalogue::texts();
    EXPECT_EQ(table.size(), zh.size());
    for (const auto& [id, text] : zh) {
        const std::u16string* got = table.find(id);
        ASSERT_NE(got, nullptr) << id;
        EXPECT_EQ(*got, kit::utf8ToUtf16(text)) << id;
    }
}

}  // namespace
}  // namespace tolvaren::test
