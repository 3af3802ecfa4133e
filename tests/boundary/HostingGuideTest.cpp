// The hosting guide (docs/HOSTING.md) against the interface it describes: a row for every
// operation and every callback with the slot and arguments of the interface's lists, the bound
// of every text an operation reads, and the minimal hosts as the install's and the Windows
// archive's checks build them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TextBounds.h"
#include "tolvaren/ApiOperations.def"
#include "tolvaren/HostCallbackList.def"

namespace tolvaren::test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string& guide() {
    static const std::string text = readFile(std::string(TOLVAREN_SOURCE_DIR) + "/docs/HOSTING.md");
    return text;
}

// The part of the guide from a heading to the next heading of that level or above.
std::string section(const std::string& heading) {
    const std::string& text = guide();
    const std::size_t at = text.find("\n" + heading + "\n");
    if (at == std::string::npos) return {};
    const std::size_t end = text.find("\n## ", at + 1);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct Row {
    int slot = -1;
    std::string arguments;
    std::vector<std::string> rest;
};

// Rows "| slot | `name` | arguments | ... |" of a part of the guide, by name.
std::multimap<std::string, Row> rows(const std::string& part) {
    std::multimap<std::string, Row> out;
    static const std::regex row(R"(^\| (\d+) \| `(\w+)` \| ([^|]*) \|(.*)\|$)");
    std::istringstream lines(part);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        Row r;
        r.slot = std::stoi(m[1]);
        r.arguments = m[3];
        std::istringstream cells(m[4].str());
        std::string cell;
        while (std::getline(cells, cell, '|')) r.rest.push_back(cell);
        out.emplace(m[2], r);
    }
    return out;
}

struct Entry {
    int slot;
    const char* name;
    const char* arguments;  // "(a, b)" as the list gives them
};

// "(a, b)" as a row writes it: "a, b", or "none".
std::string listed(const char* arguments) {
    std::string a(arguments);
    a = a.substr(1, a.size() - 2);
    return a.empty() ? "none" : a;
}

#define GUIDE_ENTRY_(slot, name, Ret, params, args) {slot, #name, #args},
const Entry kOperations[] = {TOLVAREN_API_OPERATIONS(GUIDE_ENTRY_)};
const Entry kCallbacks[] = {TOLVAREN_HOST_CALLBACKS(GUIDE_ENTRY_)};
#undef GUIDE_ENTRY_

void expectOneRowEach(const std::multimap<std::string, Row>& found, const Entry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        SCOPED_TRACE(e.name);
        ASSERT_EQ(found.count(e.name), 1u) << "the guide needs one row for it";
        const Row& r = found.find(e.name)->second;
        EXPECT_EQ(r.slot, e.slot);
        EXPECT_EQ(r.arguments, listed(e.arguments));
        for (const std::string& cell : r.rest) EXPECT_NE(cell.find_first_not_of(' '), std::string::npos);
    }
    EXPECT_EQ(found.size(), count) << "rows for what the interface does not have";
}

TEST(HostingGuide, HasARowForEveryOperation) {
    const auto found = rows(section("## Operations"));
    expectOneRowEach(found, kOperations, std::size(kOperations));
}

TEST(HostingGuide, HasARowForEveryCallbackSayingWhatANullOneDoes) {
    const auto found = rows(section("## Callbacks"));
    expectOneRowEach(found, kCallbacks, std::size(kCallbacks));
    for (const auto& [name, row] : found) EXPECT_EQ(row.rest.size(), 2u) << name << ": when, and if null";
}

TEST(HostingGuide, GivesTheBoundOfEveryTextAnOperationReads) {
    const auto found = rows(section("## Operations"));
    for (const TextBound& b : kBounds) {
        SCOPED_TRACE(b.name);
        ASSERT_EQ(found.count(b.name), 1u);
        const std::string& what = found.find(b.name)->second.rest.at(0);
        EXPECT_NE(what.find("at most " + std::to_string(b.bytes) + " bytes"), std::string::npos) << what;
    }
}

TEST(HostingGuide, PrintsTheMinimalHostThatTheInstallBuilds) {
    const std::string code = readFile(std::string(TOLVAREN_SOURCE_DIR) + "/tests/package/MinimalHost.cpp");
    ASSERT_FALSE(code.empty());
    const std::string part = section("## A minimal host");
    EXPECT_NE(part.find("```cpp\n" + code + "```\n"), std::string::npos);
}

// The Windows archive's read-me prints the minimal host the archive holds and its check builds.
TEST(WindowsKit, TheReadMePrintsTheMinimalHostTheArchiveHolds) {
    const std::string kit = std::string(TOLVAREN_SOURCE_DIR) + "/host/windows-kit/";
    const std::string code = readFile(kit + "MinimalHost.cpp");
    ASSERT_FALSE(code.empty());
    EXPECT_NE(readFile(kit + "README.md").find("```cpp\n" + code + "```\n"), std::string::npos);
}

// What a host gets is the install: a header's comments point at no file the install lacks.
TEST(InstalledHeaders, NameOnlyWhatIsInstalled) {
    namespace fs = std::filesystem;
    const fs::path root = TOLVAREN_SOURCE_DIR;
    std::vector<fs::path> installed = {root / "platform/DisplayDevice.h", root / "platform/PlatformTypes.h",
                                       root / "platform/soft/SoftDisplay.h"};
    for (const auto& entry : fs::directory_iterator(root / "include/tolvaren")) installed.push_back(entry.path());
    std::set<std::string> names;
    for (const fs::path& p : installed) names.insert(p.filename().string());
    // A file name, or a path into a folder of the source tree.
    static const std::regex named(R"(([A-Za-z_][\w/]*\.(h|def|cpp|txt|cmake|sh))\b|\b((bridge|toolkit|shell|items|hud|crafting|npc|community|chat|host|tests|tools|data|module|docs)/\w+))");
    for (const fs::path& p : installed) {
        std::istringstream lines(readFile(p.string()));
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            const std::size_t comment = line.find("//");
            if (comment == std::string::npos) continue;
            const std::string text = line.substr(comment);
            for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it) {
                const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[3].str();
                const std::string file = name.substr(name.rfind('/') + 1);
                EXPECT_TRUE((*it)[1].matched && names.count(file) == 1)
                    << p.filename().string() << ":" << number << " names " << name;
            }
        }
    }
}

TEST(HostingGuide, TheReadMeLinksIt) {
    const std::string readme = readFile(std::string(TOLVAREN_SOURCE_DIR) + "/README.md");
    EXPECT_NE(readme.find("(docs/HOSTING.md)"), std::string::npos);
}

}  // namespace
}  // namespace tolvaren::test
