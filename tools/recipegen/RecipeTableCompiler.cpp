// Build step: turns data/recipes.tsv into the C++ source of the built-in recipe tables.
//
//   tolvaren_recipec <recipes.tsv> <output.cpp>
//
// The layout is checked here (table sizes, positions in order, recipe-book places, the money
// pair last and only last); the rules of the recipes themselves are checked by the data test.
// Any malformed line fails the build.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>


#include "../TableText.h"

namespace {

constexpr int kTableSizes[8] = {116, 55, 77, 37, 24, 8, 59, 31};
constexpr int kBookSizes[8] = {0, 28, 75, 18, 70, 9, 41, 20};
constexpr int kRecords = 407;
constexpr int kMoneyItem = 352;

struct Record {
    int table, position, recipeId, product, bookList, bookPosition;
    std::vector<std::int32_t> values;
};

using tolvaren::tabletext::fail;
using tolvaren::tabletext::parseInt;
using tolvaren::tabletext::split;

Record parseLine(int line, const std::string& text) {
    const std::vector<std::string> c = split(text, '\t');
    if (c.size() != 7) {
        fail(line, "expected 7 columns");
    }
    Record r{};
    r.table = parseInt(line, c[0]);
    r.position = parseInt(line, c[1]);
    r.recipeId = parseInt(line, c[2]);
    r.product = parseInt(line, c[3]);
    if (c[4] == "-" && c[5] == "-") {
        r.bookList = 0;
        r.bookPosition = -1;
    } else {
        r.bookList = parseInt(line, c[4]);
        r.bookPosition = parseInt(line, c[5]);
    }
    for (const std::string& pair : split(c[6], ',')) {
        const std::vector<std::string> ic = split(pair, ':');
        if (ic.size() != 2) {
            fail(line, "bad pair '" + pair + "'");
        }
        r.values.push_back(parseInt(line, ic[0]));
        r.values.push_back(parseInt(line, ic[1]));
    }
    for (std::size_t i = 0; i < r.values.size(); i += 2) {
        const bool last = i + 2 == r.values.size();
        if ((r.values[i] == kMoneyItem) != last) {
            fail(line, "the money pair must be the last pair and only the last");
        }
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    tolvaren::tabletext::fileName() = "recipes.tsv";
    if (argc != 3) {
        std::cerr << "usage: tolvaren_recipec <recipes.tsv> <output.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Record> records;
    std::string text;
    int line = 0;
    while (tolvaren::tabletext::readDataLine(in, text, line)) {
        Record r = parseLine(line, text);
        // Tables follow each other and positions count up from 0 within each.
        const int expectTable = records.empty() ? 0 : records.back().table;
        int expectPosition = records.empty() ? 0 : records.back().position + 1;
        int table = expectTable;
        if (!records.empty() && expectPosition == kTableSizes[expectTable]) {
            table = expectTable + 1;
            expectPosition = 0;
        }
        if (table > 7 || r.table != table || r.position != expectPosition) {
            fail(line, "record out of table order");
        }
        if (r.bookList < 0 || r.bookList > 7 || (r.bookList != 0 && r.table == 0) ||
            (r.bookList != 0 && (r.bookPosition < 0 || r.bookPosition >= kBookSizes[r.bookList]))) {
            fail(line, "bad recipe-book place");
        }
        records.push_back(std::move(r));
    }
    if (static_cast<int>(records.size()) != kRecords) {
        fail(line, "expected 407 records");
    }
    std::set<std::pair<int, int>> places;
    for (const Record& r : records) {
        if (r.bookList != 0 && !places.insert({r.bookList, r.bookPosition}).second) {
            fail(0, "two records at one recipe-book place");
        }
    }
    if (places.size() != 261) {
        fail(0, "the recipe-book lists must hold 261 records");
    }

    std::ostringstream out;
    out << "// Generated from data/recipes.tsv by tolvaren_recipec; do not edit.\n"
        << "#include \"crafting/RecipeTableImage.h\"\n\n"
        << "namespace tolvaren {\n\n"
        << "const RecipeImage kRecipeImages[kRecipeImageCount] = {\n";
    std::int32_t first = 0;
    for (const Record& r : records) {
        out << "    {" << r.table << ", " << r.position << ", " << r.recipeId << ", " << r.product << ", "
            << r.bookList << ", " << r.bookPosition << ", " << first << ", " << r.values.size() << "},\n";
        first += static_cast<std::int32_t>(r.values.size());
    }
    out << "};\n\nconst std::int32_t kRecipeImageValues[] = {\n";
    for (const Record& r : records) {
        out << "   ";
        for (std::int32_t v : r.values) {
            out << " " << v << ",";
        }
        out << "\n";
    }
    out << "};\n\nconst std::int32_t kRecipeImageValueCount = " << first << ";\n\n"
        << "}  // namespace tolvaren\n";
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    if (!file) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
