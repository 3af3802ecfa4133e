// Build step: turns data/items.tsv into the C++ source of the built-in item table.
//
//   tolvaren_itemc <items.tsv> <output.cpp>
//
// Each line is one 368-byte record in index order; texts are converted from UTF-8 to GBK
// here so that the module carries only GBK bytes. Any malformed line fails the build.
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>


#include "../TableText.h"

namespace {

constexpr int kRecords = 3581;
constexpr int kRecordSize = 368;

struct TextField {
    int column;
    int offset;
    int width;  // bytes including the terminator
};

// Columns of the text file.
enum Column {
    cId, cTag, cCode, cName, cNotUsable, cStackable, cReserved, cIcon, cShopValue, cBuyPrice,
    cSellPrice, cData140, cMaxDurability, cRepairPrice, cAttack, cDefence, cEquipCode, cExtra,
    cDescription, cColumnCount
};

struct NumberField {
    int column;
    int offset;
};

constexpr std::array<NumberField, 15> kNumbers = {{
    {cId, 0}, {cCode, 36}, {cNotUsable, 112}, {cStackable, 116}, {cReserved, 120}, {cIcon, 124},
    {cShopValue, 128}, {cBuyPrice, 132}, {cSellPrice, 136}, {cData140, 140},
    {cMaxDurability, 144}, {cRepairPrice, 148}, {cAttack, 152}, {cDefence, 156},
    {cEquipCode, 160},
}};
// The name may use 23 bytes and the description 63 (their fields are wider).
constexpr std::array<TextField, 3> kTexts = {{{cTag, 4, 32}, {cName, 40, 24}, {cDescription, 304, 64}}};
constexpr int kExtraOffset = 164;
constexpr int kExtraCount = 35;

using tolvaren::tabletext::fail;
using tolvaren::tabletext::parseInt;
using tolvaren::tabletext::split;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undo the file's escapes (\\ and \xHH); the result is still UTF-8 apart from \x bytes.
std::string unescape(int line, const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < s.size() && s[i + 1] == 'x' && hexValue(s[i + 2]) >= 0 &&
                   hexValue(s[i + 3]) >= 0) {
            // Exactly two hexadecimal digits: anything else is a malformed line, not a byte.
            out += static_cast<char>(hexValue(s[i + 2]) * 16 + hexValue(s[i + 3]));
            i += 3;
        } else {
            fail(line, "bad escape");
        }
    }
    return out;
}

std::string toGbk(int line, const std::string& utf8) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        fail(line, "no UTF-8 to GBK converter");
    }
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1)) {
        fail(line, "text not representable in GBK: " + utf8);
    }
    out.resize(out.size() - outLeft);
    return out;
}

void putInt(std::uint8_t* rec, int offset, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) {
        rec[offset + b] = static_cast<std::uint8_t>(u >> (8 * b));
    }
}

void writeRecordLiteral(std::ostream& out, const std::uint8_t* rec) {
    // Octal escapes are at most three digits, so no following character can join one.
    out << "    \"";
    int col = 0;
    for (int i = 0; i < kRecordSize; ++i) {
        const unsigned c = rec[i];
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
            out << static_cast<char>(c);
            col += 1;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out << buf;
            col += 4;
        }
        if (col >= 96 && i + 1 < kRecordSize) {
            out << "\"\n    \"";
            col = 0;
        }
    }
    out << "\",\n";
}

}  // namespace

int main(int argc, char** argv) {
    tolvaren::tabletext::fileName() = "items.tsv";
    // With --icons the output is the asset kit's table of each icon's first item tag instead.
    const bool icons = argc == 4 && std::string(argv[1]) == "--icons";
    if (icons) {
        ++argv;
        --argc;
    }
    if (argc != 3) {
        std::cerr << "usage: tolvaren_itemc [--icons] items.tsv output.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::map<std::int32_t, std::string> iconTags;
    std::vector<std::array<std::uint8_t, kRecordSize>> records;
    std::string text;
    int line = 0;
    while (tolvaren::tabletext::readDataLine(in, text, line)) {
        const auto cols = split(text, '\t');
        if (static_cast<int>(cols.size()) != cColumnCount) {
            fail(line, "expected " + std::to_string(cColumnCount) + " columns");
        }
        std::array<std::uint8_t, kRecordSize> rec{};
        for (const auto& f : kNumbers) {
            putInt(rec.data(), f.offset, parseInt(line, cols[static_cast<std::size_t>(f.column)]));
        }
        const int index = static_cast<int>(records.size());
        const std::int32_t id = parseInt(line, cols[cId]);
        if (id != (index + 1 == kRecords ? 0 : index + 1)) {
            fail(line, "id " + std::to_string(id) + " at record index " + std::to_string(index));
        }
        for (const auto& f : kTexts) {
            const std::string gbk = toGbk(line, unescape(line, cols[static_cast<std::size_t>(f.column)]));
            if (static_cast<int>(gbk.size()) >= f.width || gbk.find('\0') != std::string::npos ||
                gbk.find('\n') != std::string::npos || gbk.find('\r') != std::string::npos) {
                fail(line, "text too long or with a line break: " + cols[static_cast<std::size_t>(f.column)]);
            }
            std::memcpy(rec.data() + f.offset, gbk.data(), gbk.size());
        }
        const std::string& extra = cols[cExtra];
        if (extra != "-") {
            const auto values = split(extra, ',');
            if (static_cast<int>(values.size()) != kExtraCount) {
                fail(line, "extra needs 35 values or -");
            }
            for (int k = 0; k < kExtraCount; ++k) {
                putInt(rec.data(), kExtraOffset + 4 * k, parseInt(line, values[static_cast<std::size_t>(k)]));
            }
        }
        const std::int32_t icon = parseInt(line, cols[cIcon]);
        // The icon table writes tags into C++ source as they are.
        if (icons && cols[cTag].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
            std::string::npos) {
            fail(line, "a tag is letters, digits and _: " + cols[cTag]);
        }
        if (icon > 0) iconTags.emplace(icon, cols[cTag]);
        records.push_back(rec);
    }
    if (static_cast<int>(records.size()) != kRecords) {
        std::cerr << "items.tsv: " << records.size() << " records, expected " << kRecords << "\n";
        return 1;
    }
    for (std::uint8_t b : records.back()) {
        if (b != 0) {
            std::cerr << "items.tsv: the last record must be all zero\n";
            return 1;
        }
    }

    std::ostringstream out;
    if (icons) {
        out << "// Generated from data/items.tsv by tolvaren_itemc --icons. Do not edit.\n"
               "#include \"tools/kit/ItemIconTags.h\"\n\n"
               "namespace tolvaren::kit {\n\n"
               "const IconTag kItemIconTags[] = {\n";
        for (const auto& [icon, tag] : iconTags) out << "    {" << icon << ", \"" << tag << "\"},\n";
        out << "};\n\nconst int kItemIconTagCount = " << iconTags.size() << ";\n\n}  // namespace tolvaren::kit\n";
    } else {
        out << "// Generated from data/items.tsv by tolvaren_itemc. Do not edit.\n"
               "#include \"items/ItemTableImage.h\"\n\n"
               "namespace tolvaren {\n\n"
               "const char kItemTableImage[kItemImageRecords][kItemImageRecordSize + 1] = {\n";
        for (const auto& rec : records) writeRecordLiteral(out, rec.data());
        out << "};\n\n}  // namespace tolvaren\n";
    }

    const std::string result = out.str();
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << result;
    if (!file) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
