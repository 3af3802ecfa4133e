// The build step that compiles the item data file: a malformed escape fails on its own line
// instead of turning into some other byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct EscapeCase {
    const char* label;
    const char* name;  // the name column as written in the file
    bool refused;
};

class ItemTableCompilerTest : public ::testing::TestWithParam<EscapeCase> {};

// Runs the compiler over one data line and gives what it printed.
std::string compileOneLine(const std::string& nameColumn) {
    const fs::path tool = fs::path(TOLVAREN_BINARY_DIR) / "module" / "tolvaren_itemc";
    const fs::path dir = fs::temp_directory_path() /
                         ("tolvaren_itemc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                          "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    {
        std::ofstream tsv(dir / "items.tsv", std::ios::binary);
        tsv << "1\tID_Sword\t0\t" << nameColumn << "\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t-\tx\n";
    }
    const std::string command = "\"" + tool.string() + "\" \"" + (dir / "items.tsv").string() + "\" \"" +
                                (dir / "out.cpp").string() + "\" > \"" + (dir / "log.txt").string() +
                                "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream log(dir / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    fs::remove_all(dir);
    // Every one-line file is short of records, so the run always fails; it must do so by exiting.
    EXPECT_NE(status, 0);
    return text.str();
}

TEST_P(ItemTableCompilerTest, AnEscapeNeedsTwoHexadecimalDigits) {
    const fs::path tool = fs::path(TOLVAREN_BINARY_DIR) / "module" / "tolvaren_itemc";
    if (!fs::exists(tool)) GTEST_SKIP() << "the item compiler is built for another machine";
    const EscapeCase& c = GetParam();
    const std::string log = compileOneLine(c.name);
    const bool badEscape = log.find("items.tsv:1: bad escape") != std::string::npos;
    EXPECT_EQ(badEscape, c.refused) << log;
    if (!c.refused) {
        EXPECT_NE(log.find("1 records, expected"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Escapes, ItemTableCompilerTest,
                         ::testing::Values(EscapeCase{"TwoDigits", "A\\x41B", false},
                                           EscapeCase{"SecondDigitNotHex", "A\\x4gB", true},
                                           EscapeCase{"NoDigits", "A\\xzzB", true},
                                           EscapeCase{"Sign", "A\\x-1B", true}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.label; });

// The icon table for the asset kit is C++ source with the tags written in: a tag that is not
// letters, digits and _ is refused on its line rather than written.
TEST(ItemIconTagTable, ATagThatWouldBreakTheSourceIsRefused) {
    const fs::path tool = fs::path(TOLVAREN_BINARY_DIR) / "module" / "tolvaren_itemc";
    if (!fs::exists(tool)) GTEST_SKIP() << "the item compiler is built for another machine";
    const fs::path dir = fs::temp_directory_path() /
                         ("tolvaren_itemc_icons_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    for (const char* tag : {"ID_Sword", "ID_\"};x"}) {
        SCOPED_TRACE(tag);
        {
            std::ofstream tsv(dir / "items.tsv", std::ios::binary);
            tsv << "1\t" << tag << "\t0\tname\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t-\tx\n";
        }
        const std::string command = "\"" + tool.string() + "\" --icons \"" + (dir / "items.tsv").string() + "\" \"" +
                                    (dir / "out.cpp").string() + "\" > \"" + (dir / "log.txt").string() + "\" 2>&1";
        EXPECT_NE(std::system(command.c_str()), 0);  // one record is short of the table
        std::ifstream log(dir / "log.txt");
        std::stringstream text;
        text << log.rdbuf();
        const bool refused = text.str().find("items.tsv:1: a tag is letters") != std::string::npos;
        EXPECT_EQ(refused, std::string(tag) != "ID_Sword") << text.str();
    }
    fs::remove_all(dir);
}

}  // namespace
