// "msg.dll" written by the kit and read back by the platform's string-table reader, including
// the malformed variants and every truncation of a small library.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/soft/PeStringTable.h"
#include "tools/kit/MessageCatalogue.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::kit {
namespace {

using platform::soft::PeStringTable;

// Parses from a heap block of exactly the given size, so that the sanitizer sees any overread.
bool parseExact(PeStringTable& table, const std::vector<std::uint8_t>& bytes, std::size_t size) {
    // Size 0 still gets a one-byte block, so parse sees a real pointer with length 0. The null
    // pointer is tried separately in the truncation test.
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size == 0 ? 1 : size]);
    // The size must not exceed bytes.size(), or this copy itself would read past the vector.
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), copy.get());
    return table.parse(copy.get(), size);
}

// A string table stores ids in blocks of 16, so 0 and 15 are the two texts of the first block and
// 16 opens the next one. FirstBlockLost below counts on exactly two samples under id 16. The
// static map outlives each call, so references and pointers to it stay valid.
const MessageTexts& sampleTexts() {
    static const MessageTexts texts = {
        {0, "zero"},
        {15, "last of the first block"},
        {16, "first of the second block"},
        {101, "older lines removed"},
        {1000, "sans-serif"},
        {4711, "\xE4\xB8\xAD\xE6\x96\x87 %s %d"},  // two CJK characters and placeholders
        {65535, "the highest id"},
    };
    return texts;
}

void expectSameTexts(const PeStringTable& table, const MessageTexts& texts) {
    // Equal sizes plus a hit for each written id rule out extra entries in the table.
    EXPECT_EQ(table.size(), texts.size());
    for (const auto& [id, text] : texts) {
        const std::u16string* got = table.find(id);
        // ASSERT_NE leaves only this helper. The calling test carries on after it.
        ASSERT_NE(got, nullptr) << id;
        EXPECT_EQ(*got, utf8ToUtf16(text)) << id;
    }
}

// Whatever a damaged library yields must be texts that were written, under their own ids.
void expectOnlyWrittenTexts(const PeStringTable& table, const MessageTexts& texts) {
    std::size_t found = 0;
    for (const auto& [id, text] : texts) {
        if (const std::u16string* got = table.find(id)) {
            EXPECT_EQ(*got, utf8ToUtf16(text)) << id;
            ++found;
        }
    }
    // Each written id that is found counts once, so a larger table size means an entry under some
    // other id.
    EXPECT_EQ(found, table.size()) << "texts under ids that were never written";
}

TEST(MsgDll, WrittenTextsReadBackUnchanged) {
    for (const MessageTexts* texts : {&sampleTexts(), &MessageCatalogue::texts()}) {
        PeStringTable table;
        const std::vector<std::uint8_t> dll = writeMsgDll(*texts);
        ASSERT_TRUE(parseExact(table, dll, dll.size()));
        expectSameTexts(table, *texts);
    }
}

TEST(MsgDll, AbsentAndEmptyIdsStayAbsent) {
    MessageTexts texts = sampleTexts();
    // Id 17 shares a block with 16, so its slot is present in the block but has length zero.
    texts[17] = "";  // an empty text cannot be told from none
    PeStringTable table;
    const std::vector<std::uint8_t> dll = writeMsgDll(texts);
    ASSERT_TRUE(parseExact(table, dll, dll.size()));
    // The ids below 65536 each share a block with a written text, such as 102 with 101 in 96 to
    // 111. 65536 and 1 << 20 have zero in their low 16 bits, so a lookup that cut the id to 16
    // bits would wrongly return the text of id 0.
    for (unsigned id : {1u, 14u, 17u, 31u, 102u, 999u, 1001u, 65534u, 65536u, 1u << 20})
        EXPECT_EQ(table.find(id), nullptr) << id;
}

TEST(MsgDll, Utf8ConversionCoversEveryLength) {
    // Sequences of one, two, three and four bytes. The last is U+1F600: less 0x10000 it leaves
    // 0xF600, whose upper part 0x3D gives 0xD83D and whose low ten bits 0x200 give 0xDE00.
    EXPECT_EQ(utf8ToUtf16("A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::u16string{u'A', 0x00E9, 0x4E2D, 0xD83D, 0xDE00}));
    // Each undecodable byte becomes its own U+FFFD, so the cut-off pair E4 B8 yields two. The
    // literal is split after \xFF because the letter a would otherwise be read as another hex
    // digit.
    EXPECT_EQ(utf8ToUtf16("\xFF" "a\xE4\xB8"), (std::u16string{0xFFFD, u'a', 0xFFFD, 0xFFFD}));
}

TEST(MsgDll, ImageHasThePeShapeALoaderExpects) {
    const std::vector<std::uint8_t> dll = writeMsgDll(sampleTexts());
    ASSERT_GT(dll.size(), 0x200u);
    EXPECT_EQ(dll[0], 'M');
    EXPECT_EQ(dll[1], 'Z');
    // The header offset is a four-byte little-endian field. Its low two bytes are enough for an
    // offset below 65536.
    const std::size_t pe = dll[0x3C] | dll[0x3D] << 8;
    // The explicit length 4 keeps the two zero bytes in the comparison. Without it the string
    // would end after "PE".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&dll[pe]), 4), std::string("PE\0\0", 4));
    EXPECT_EQ(dll[pe + 4] | dll[pe + 5] << 8, 0x014C);            // i386
    // The flags sit 18 bytes into the file header, which follows the four-byte signature, hence pe
    // + 22.
    EXPECT_NE((dll[pe + 22] | dll[pe + 23] << 8) & 0x2000, 0);  // a DLL
    EXPECT_EQ(dll[pe + 24] | dll[pe + 25] << 8, 0x010B);          // PE32
    // The file is padded to whole units of 512 bytes.
    EXPECT_EQ(dll.size() % 0x200, 0u);
}

TEST(MsgDll, GeneratedFolderLibraryLoads) {
    PeStringTable table;
    // The path is relative, so the test needs the generated folder as its working directory.
    ASSERT_TRUE(table.load("msg.dll"));
    expectSameTexts(table, MessageCatalogue::texts());
    // The table still holds the texts loaded above, so the size check that follows shows that a
    // failed load empties it.
    EXPECT_FALSE(table.load("no such library.dll"));
    EXPECT_EQ(table.size(), 0u);
    EXPECT_FALSE(table.load("rz2/w001.vz"));  // a file that is not a PE image
}

// Refused means parse returns false and leaves the table empty. FirstBlockLost means ids 0 to 15
// are gone and the rest survive. SomeLost asks only for fewer texts than were written.
enum class Outcome { Refused, FirstBlockLost, SomeLost };

TEST(MsgDll, MalformedVariantsAreRefusedOrReadSafely) {
    struct Case {
        MalformedMsgDll kind;
        Outcome outcome;
    };
    const Case cases[] = {
        {MalformedMsgDll::TruncatedHeaders, Outcome::Refused},
        {MalformedMsgDll::TruncatedResources, Outcome::SomeLost},
        {MalformedMsgDll::LfanewPastEnd, Outcome::Refused},
        {MalformedMsgDll::LfanewWraps, Outcome::Refused},
        {MalformedMsgDll::NoPeSignature, Outcome::Refused},
        {MalformedMsgDll::NoResourceDirectory, Outcome::Refused},
        {MalformedMsgDll::ResourceRvaUnmapped, Outcome::Refused},
        {MalformedMsgDll::SectionPastEnd, Outcome::Refused},
        {MalformedMsgDll::TooManySections, Outcome::Refused},
        {MalformedMsgDll::RootCountPastEnd, Outcome::Refused},
        {MalformedMsgDll::TypeDirectoryPastEnd, Outcome::Refused},
        {MalformedMsgDll::DataEntryPastEnd, Outcome::FirstBlockLost},
        {MalformedMsgDll::DataSizeWraps, Outcome::FirstBlockLost},
        {MalformedMsgDll::StringLengthPastBlock, Outcome::FirstBlockLost},
        {MalformedMsgDll::LoopingDirectory, Outcome::FirstBlockLost},
        {MalformedMsgDll::DeepDirectory, Outcome::FirstBlockLost},
    };
    // A kind added to the kit without a row here makes the counts differ and stops the test.
    ASSERT_EQ(std::size(cases), malformedMsgDllKinds().size());
    const MessageTexts& texts = sampleTexts();
    for (const Case& c : cases) {
        const char* name = "?";
        for (const MalformedMsgDllInfo& k : malformedMsgDllKinds())
            if (k.kind == c.kind) name = k.name;
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> dll = writeMalformedMsgDll(c.kind, texts);
        PeStringTable table;
        const bool ok = parseExact(table, dll, dll.size());
        switch (c.outcome) {
            case Outcome::Refused:
                EXPECT_FALSE(ok);
                EXPECT_EQ(table.size(), 0u);
                break;
            case Outcome::FirstBlockLost:
                ASSERT_TRUE(ok);
                EXPECT_EQ(table.find(0), nullptr);
                EXPECT_EQ(table.find(15), nullptr);
                ASSERT_NE(table.find(16), nullptr);
                // Only ids 0 and 15 may be missing, so 5 of the 7 samples remain.
                EXPECT_EQ(table.size(), texts.size() - 2);
                break;
            case Outcome::SomeLost:
                // The result of parse is left open here, as both a refusal and a partial read give
                // a smaller table.
                EXPECT_LT(table.size(), texts.size());
                break;
        }
        expectOnlyWrittenTexts(table, texts);
    }
}

TEST(MsgDll, EveryTruncationIsRefusedOrReadSafely) {
    const MessageTexts& texts = sampleTexts();
    const std::vector<std::uint8_t> dll = writeMsgDll(texts);
    for (std::size_t size = 0; size < dll.size(); ++size) {
        PeStringTable table;
        // The result is ignored because a cut library may be refused or partly read. What counts
        // is that no read leaves the block and no wrong text appears.
        parseExact(table, dll, size);
        expectOnlyWrittenTexts(table, texts);
        // The helper's EXPECT failures do not stop the loop, so this ends it at the first bad size
        // and reports that size once.
        if (HasFailure()) {
            ADD_FAILURE() << "at size " << size;
            return;
        }
    }
    PeStringTable table;
    EXPECT_FALSE(table.parse(nullptr, 0));
}

TEST(MsgDll, AFailedParseKeepsNothingFromBefore) {
    PeStringTable table;
    const std::vector<std::uint8_t> good = writeMsgDll(sampleTexts());
    ASSERT_TRUE(parseExact(table, good, good.size()));
    const std::vector<std::uint8_t> bad = writeMalformedMsgDll(MalformedMsgDll::NoPeSignature, sampleTexts());
    // The same table is reused on purpose, since a fresh one would be empty anyway.
    EXPECT_FALSE(parseExact(table, bad, bad.size()));
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(101), nullptr);
}

TEST(MessageCatalogue, HoldsTheFaceNameAndThePlaceholdersCallersPass) {
    const MessageTexts& t = MessageCatalogue::texts();
    // Without this stop, at() on the next line would throw for a missing id.
    ASSERT_TRUE(t.count(kFontFaceTextId));
    EXPECT_FALSE(t.at(kFontFaceTextId).empty());
    for (unsigned id : {101u, 168u, 219u, 736u, 737u, 738u, 740u, 746u, 747u, 748u, 880u, 881u, 899u, 955u})
        EXPECT_TRUE(t.count(id)) << id;
    // Collects the character after each percent sign in order, so "%s: %d" gives "sd". Stepping
    // over that character keeps the second half of "%%" from starting a placeholder. Writing the
    // bound as i + 1 avoids unsigned wrap on an empty text.
    auto placeholders = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i] == '%') {
                out += s[i + 1];
                ++i;
            }
        return out;
    };
    // Order and number both matter, as printf-style arguments are matched by position. An empty
    // string means the text must hold no placeholder.
    const std::pair<unsigned, const char*> formats[] = {
        {101, ""}, {168, ""}, {190, "s"}, {219, "d"}, {543, "dd"}, {568, "ss"}, {569, "ss"},
        {736, ""}, {737, ""}, {738, ""}, {747, "ss"}, {748, "ss"}, {954, "s"}, {955, "s"}, {1000, ""},
    };
    for (const auto& [id, expected] : formats) EXPECT_EQ(placeholders(t.at(id)), expected) << id;
    // The texts are ASCII, so any code page the platform converts to represents them.
    for (const auto& [id, text] : t)
        for (unsigned char c : text) EXPECT_LT(c, 0x80) << id;
}

}  // namespace
}  // namespace tolvaren::kit
