// The drop-source file and the production window's table of it: reading, the malformed files
// it must refuse or bound, the matches of one item and the box of sources beside a list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "crafting/DropSourceFile.h"
#include "crafting/DropSourceTable.h"
#include "items/ItemRules.h"
#include "toolkit/GameDataFile.h"
#include "platform/User.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "tools/kit/DropSourceFileWriter.h"

namespace tolvaren::test {
namespace {

using kit::DropSourceDef;
using kit::DropSourceFileDef;
using kit::MalformedDropSourceFile;

// File bytes held in an exactly sized block, so a read past the end trips the sanitizer.
class Bytes {
public:
    // Takes the bytes as they are, for the malformed files that no definition describes.
    explicit Bytes(std::vector<std::uint8_t> b) : bytes_(std::move(b)) {}
    explicit Bytes(const DropSourceFileDef& def) : bytes_(kit::writeDropSourceFile(def)) {}
    GameDataFile file() const { return GameDataFile::fromMemory(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The table recognises the sources it lists by a kind text taken from the message library, so the
// library has to be in place before a test searches a table.
class DropSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = platform::loadLibrary("msg.dll");
        setMessageLibrary(library);
        // Looked up only after the library is set, since the text comes from it.
        listed = messageText(DropSourceTable::kListedKindText);
        ASSERT_FALSE(listed.empty());
        // The kit writes its sample files with its own copy of this text. If the two differed, the
        // table would pass over the kit's records and the tests would fail for the wrong reason.
        ASSERT_EQ(listed, kit::listedDropSourceKind());
    }
    void TearDown() override {
        // The library is unset before it is freed, so no later text lookup can reach an unloaded
        // module. This also runs when an assertion in SetUp failed, hence the null check below.
        setMessageLibrary(nullptr);
        if (library != nullptr) platform::freeLibrary(library);
    }
    // Returns whatever was read even when the file is refused; a caller that cares about the
    // verdict passes ok.
    std::vector<DropSourceRecord> read(const Bytes& b, bool* ok = nullptr) {
        std::vector<DropSourceRecord> out;
        const bool r = DropSourceFile::read(b.file(), out);
        if (ok != nullptr) *ok = r;
        return out;
    }
    // findDropSources leaves its matches in the table and formatDropSource reads them by position,
    // so each call here replaces the matches of the one before.
    std::vector<std::string> lines(DropSourceTable& t, int itemId) {
        std::vector<std::string> out;
        const int n = t.findDropSources(itemId);
        for (int j = 0; j < n; ++j) out.emplace_back(t.formatDropSource(j));
        return out;
    }

    platform::ModuleHandle library = nullptr;
    std::string listed;
};

TEST_F(DropSourceTest, RecordsAreReadInFileOrderWithTheirTexts) {
    DropSourceFileDef def;
    // A detail of a single apostrophe stands for no detail: hasDetail() is false for the first
    // record and true for "deep".
    def.records = {{138, "Old mine", "'", "Kind"}, {170, "Cave", "deep", "Other"}};
    Bytes b(def);
    bool ok = false;
    const auto records = read(b, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].itemId, 138);
    EXPECT_STREQ(records[0].source, "Old mine");
    EXPECT_FALSE(records[0].hasDetail());
    EXPECT_EQ(records[1].itemId, 170);
    EXPECT_STREQ(records[1].detail, "deep");
    EXPECT_TRUE(records[1].hasDetail());
    EXPECT_STREQ(records[1].kind, "Other");
}

TEST_F(DropSourceTest, MalformedFilesAreRefusedOrBounded) {
    using K = MalformedDropSourceFile;
    // Only a file whose count cannot be read is refused. A negative count reads as no records, and
    // a count larger than the file ends with the last whole record, so HugeCount still gives 2.
    const struct {
        K kind;
        bool read;
        std::size_t records;
    } rows[] = {
        {K::Empty, false, 0},           {K::ShortCount, false, 0},
        {K::NegativeCount, true, 0},    {K::CountBeyondFile, true, 2},
        {K::HugeCount, true, 2},        {K::ShortLastRecord, true, 1},
        {K::UnterminatedTexts, true, 2}, {K::IdsOutsideTable, true, 5},
        {K::ManyMatches, true, 12},
    };
    // A kind added to the kit without a row here fails at once instead of going untested.
    ASSERT_EQ(std::size(rows), kit::malformedDropSourceFileKinds().size());
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.kind));
        Bytes b(kit::writeMalformedDropSourceFile(r.kind));
        bool ok = false;
        const auto records = read(b, &ok);
        EXPECT_EQ(ok, r.read);
        EXPECT_EQ(records.size(), r.records);
        for (const DropSourceRecord& rec : records) {
            EXPECT_LE(std::strlen(rec.source), 32u);
            EXPECT_LE(std::strlen(rec.detail), 32u);
            EXPECT_LE(std::strlen(rec.kind), 32u);
        }
    }
    // A text filling its field is cut before the lead byte that has no second byte.
    Bytes b(kit::writeMalformedDropSourceFile(K::UnterminatedTexts));
    const auto records = read(b);
    ASSERT_FALSE(records.empty());
    // One byte less than the 32 allowed above, because the lone lead byte is dropped rather than
    // kept as half a character.
    EXPECT_EQ(std::string(records[0].source), std::string(31, 'S'));
}

TEST_F(DropSourceTest, TheTableKeepsTheListedKindIgnoringAsciiCase) {
    std::string upper = listed;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Without a lower-case ASCII letter in the kind both spellings would be equal, and the case
    // rule would not be tested.
    ASSERT_NE(upper, listed);
    DropSourceFileDef def;
    // Records 0 and 1 should match item 138. Record 2 has another kind, record 3 another item, and
    // record 4 has one letter too many, which shows that the whole kind is compared and not its
    // beginning.
    def.records = {{138, "Mine", "'", listed},      {138, "Cave", "deep", upper},
                   {138, "Shop", "'", "Bought"},    {170, "Forest", "'", listed},
                   {138, "Swamp", "west", listed + "x"}};
    Bytes b(def);
    DropSourceTable table;
    EXPECT_EQ(table.findDropSources(138), 0);  // nothing loaded yet
    ASSERT_EQ(table.loadDropSourcesFrom(b.file()), 1);
    // All five records are kept on loading; the kind is filtered when an item is searched.
    EXPECT_EQ(table.recordCount(), 5);
    EXPECT_EQ(lines(table, 138), (std::vector<std::string>{"Mine", "Cave(deep)"}));
    // Must come before the next lines() call, which would replace these matches.
    EXPECT_EQ(table.match(0), 0);
    EXPECT_EQ(table.match(1), 1);
    // With two matches, 2 is the first position past the end and -1 lies before the start; both
    // give an empty text.
    EXPECT_STREQ(table.formatDropSource(2), "");
    EXPECT_STREQ(table.formatDropSource(-1), "");
    EXPECT_EQ(lines(table, 170), (std::vector<std::string>{"Forest"}));
    EXPECT_TRUE(lines(table, 352).empty());

    table.freeDropSources();
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_EQ(table.findDropSources(138), 0);
    EXPECT_STREQ(table.formatDropSource(0), "");
}

TEST_F(DropSourceTest, AnUnopenedFileLeavesTheTableAsItWas) {
    DropSourceFileDef def;
    def.records = {{138, "Mine", "'", listed}};
    Bytes b(def);
    DropSourceTable table;
    ASSERT_EQ(table.loadDropSourcesFrom(b.file()), 1);
    // The failed load must return before it drops the record already held.
    EXPECT_EQ(table.loadDropSourcesFrom(GameDataFile{}), 0);
    EXPECT_EQ(table.recordCount(), 1);
    // A count of 0 holds no sources for anyone.
    DropSourceFileDef empty;
    // The count is set to 0 although a record is still supplied, so the count decides and not the
    // size of the file.
    empty.count = 0;
    empty.records = def.records;
    Bytes e(empty);
    // A successful load replaces the old contents: "Mine" from the first file is no longer found.
    ASSERT_EQ(table.loadDropSourcesFrom(e.file()), 1);
    EXPECT_EQ(table.findDropSources(138), 0);
}

TEST_F(DropSourceTest, MoreThanTenMatchesOfOneItemKeepTheFirstTen) {
    Bytes b(kit::writeMalformedDropSourceFile(MalformedDropSourceFile::ManyMatches));
    DropSourceTable table;
    ASSERT_EQ(table.loadDropSourcesFrom(b.file()), 1);
    // The file yields 12 records when read directly, so the last two are dropped by the search and
    // not by the reader.
    const auto l = lines(table, 2459);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l.front(), "Field 1");
    EXPECT_EQ(l.back(), "Field 10");
}

TEST_F(DropSourceTest, RecordsOutsideTheItemTableMatchOnlyTheirOwnId) {
    Bytes b(kit::writeMalformedDropSourceFile(MalformedDropSourceFile::IdsOutsideTable));
    DropSourceTable table;
    ASSERT_EQ(table.loadDropSourcesFrom(b.file()), 1);
    EXPECT_EQ(lines(table, 2459), (std::vector<std::string>{"Good one"}));
    EXPECT_EQ(lines(table, -5), (std::vector<std::string>{"Negative"}));
    // The header of an id outside the table is an empty name, never a read outside it.
    Renderer renderer(nullptr);
    // Names are looked up at id - 1, and for the smallest 32-bit value that subtraction would
    // overflow, so the range has to be checked first.
    const std::int32_t ids[] = {std::numeric_limits<std::int32_t>::min(), 3581};
    table.drawIngredientSources(&renderer, 0, 0, 2, ids);
    // The box, then a header and one source line for each of the two ids: 1 + 2 * 2.
    ASSERT_EQ(renderer.entryCount(), 5);
    EXPECT_STREQ(renderer.entry(1)->text, "[]");
}

TEST_F(DropSourceTest, SourcesBoxHoldsAHeaderAndTheLinesOfEachIngredient) {
    DropSourceFileDef def;
    def.records = {{138, "Mine", "'", listed}, {170, "Long cave name", "deep", listed},
                   {138, "Cave", "north", listed}};
    Bytes b(def);
    DropSourceTable table;
    ASSERT_EQ(table.loadDropSourcesFrom(b.file()), 1);
    Renderer renderer(nullptr);
    // 352 has no sources and sits between two that do, so it must leave neither a header nor a
    // gap.
    const std::int32_t ids[] = {138, 352, 170};
    table.drawIngredientSources(&renderer, 100, 50, 3, ids);
    // One box, two headers and three source lines.
    ASSERT_EQ(renderer.entryCount(), 6);
    const DrawEntry* box = renderer.entry(0);
    EXPECT_EQ(box->x, 102);
    EXPECT_EQ(box->y, 45);
    // Widest line "Long cave name(deep)" of 20 bytes; five rows.
    EXPECT_EQ(box->sourceRect.right, 6 * 20 + 12);
    EXPECT_EQ(box->sourceRect.bottom, 14 * 5 + 10);
    EXPECT_EQ(box->alpha, 200u);
    // Rows follow the order of the ingredients, not of the file: "Cave" is the third record but
    // comes before the second. Each row is 14 below the last, starting at the given y of 50. Item
    // names are indexed from 0, so item 138 is itemName(137).
    const struct {
        std::string text;
        int y;
        platform::ColorRef colour;
    } rows[] = {
        {"[" + std::string(itemName(137)) + "]", 50, 0xF8FC00},
        {"Mine", 64, 0xFFFFFF},
        {"Cave(north)", 78, 0xFFFFFF},
        {"[" + std::string(itemName(169)) + "]", 92, 0xF8FC00},
        {"Long cave name(deep)", 106, 0xFFFFFF},
    };
    // Entry 0 is the box, so the text rows start at entry 1.
    for (int i = 0; i < 5; ++i) {
        const DrawEntry* e = renderer.entry(i + 1);
        EXPECT_EQ(e->text, rows[i].text);
        EXPECT_EQ(e->x, 107);
        EXPECT_EQ(e->y, rows[i].y);
        EXPECT_EQ(e->colour, rows[i].colour);
    }
    // No ingredient with sources: nothing at all.
    Renderer quiet(nullptr);
    // Even the empty box is left out.
    const std::int32_t none[] = {352, 999};
    table.drawIngredientSources(&quiet, 100, 50, 2, none);
    EXPECT_EQ(quiet.entryCount(), 0);
}

TEST_F(DropSourceTest, TheGameFolderFileIsReadFromTheWorkingDirectory) {
    DropSourceTable table;
    // Opens the file by itself, so the test has to run with the game folder as its working
    // directory.
    ASSERT_EQ(table.loadDropSources(), 1);
    EXPECT_EQ(table.recordCount(), static_cast<int>(kit::sampleDropSourceFile().records.size()));
    EXPECT_EQ(lines(table, 2459), (std::vector<std::string>{"Old mine", "Cave bat(second floor)"}));
}

}  // namespace
}  // namespace tolvaren::test
