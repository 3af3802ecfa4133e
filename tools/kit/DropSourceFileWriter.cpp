/*
 * Serialises drop source records into a flat binary file: a 32-bit count, then for each record an
 * item id and three fixed-width texts. writeDropSourceFile does the encoding, and the stored count
 * can be overridden so that it disagrees with the records. writeMalformedDropSourceFile starts
 * from a valid two-record definition and either changes it before encoding or cuts the encoded
 * bytes. The sample and the malformed files take the text of their listed kind from the message
 * catalogue.
 */
#include "tools/kit/DropSourceFileWriter.h"

#include <algorithm>
#include <limits>

#include "tools/kit/MessageCatalogue.h"

namespace tolvaren::kit {

namespace {

void putI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Longer text is cut by bytes, which can split a two-byte character. Shorter text is padded with
// zeros, but text that fills the field gets no terminator.
void putText(std::vector<std::uint8_t>& out, const std::string& text) {
    const std::size_t n = std::min(text.size(), kDropSourceTextBytes);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    out.insert(out.end(), kDropSourceTextBytes - n, 0);
}

// A kind added to the enum needs a row here to be listed, and a case in
// writeMalformedDropSourceFile; without the case it yields the valid base file.
constexpr MalformedDropSourceFileInfo kKinds[] = {
    {MalformedDropSourceFile::Empty, "empty"},
    {MalformedDropSourceFile::ShortCount, "short_count"},
    {MalformedDropSourceFile::NegativeCount, "negative_count"},
    {MalformedDropSourceFile::CountBeyondFile, "count_beyond_file"},
    {MalformedDropSourceFile::HugeCount, "huge_count"},
    {MalformedDropSourceFile::ShortLastRecord, "short_last_record"},
    {MalformedDropSourceFile::UnterminatedTexts, "unterminated_texts"},
    {MalformedDropSourceFile::IdsOutsideTable, "ids_outside_table"},
    {MalformedDropSourceFile::ManyMatches, "many_matches"},
};

}  // namespace

std::vector<std::uint8_t> writeDropSourceFile(const DropSourceFileDef& def) {
    std::vector<std::uint8_t> out;
    // An explicit count wins over the real number of records. With a count of 1000 and two
    // records, the file claims 1000 and holds two.
    putI32(out, def.count.value_or(static_cast<std::int32_t>(def.records.size())));
    for (const DropSourceDef& r : def.records) {
        putI32(out, r.itemId);
        putText(out, r.source);
        putText(out, r.detail);
        putText(out, r.kind);
    }
    return out;
}

std::string listedDropSourceKind() {
    const MessageTexts& texts = MessageCatalogue::texts();
    const auto it = texts.find(146);
    // A catalogue without this id yields an empty string, not an exception.
    return it != texts.end() ? it->second : std::string();
}

DropSourceFileDef malformedDropSourceFileBase() {
    DropSourceFileDef def;
    def.records = {{2459, "First field", "'", listedDropSourceKind()},
                   {2459, "Second field", "north", listedDropSourceKind()}};
    return def;
}

std::vector<std::uint8_t> writeMalformedDropSourceFile(MalformedDropSourceFile kind) {
    DropSourceFileDef def = malformedDropSourceFileBase();
    switch (kind) {
        case MalformedDropSourceFile::Empty:
            return {};
        case MalformedDropSourceFile::ShortCount: {
            std::vector<std::uint8_t> bytes = writeDropSourceFile(def);
            // Leaves half of the four-byte count.
            bytes.resize(2);
            return bytes;
        }
        case MalformedDropSourceFile::NegativeCount:
            def.count = -1;
            break;
        case MalformedDropSourceFile::CountBeyondFile:
            def.count = 1000;
            break;
        case MalformedDropSourceFile::HugeCount:
            def.count = std::numeric_limits<std::int32_t>::max();
            break;
        case MalformedDropSourceFile::ShortLastRecord: {
            std::vector<std::uint8_t> bytes = writeDropSourceFile(def);
            // Keeps the count, the first record and half of the second, while the count still says
            // 2.
            bytes.resize(4 + kDropSourceRecordSize + kDropSourceRecordSize / 2);
            return bytes;
        }
        case MalformedDropSourceFile::UnterminatedTexts: {
            // 31 letters and the lead byte of a two-byte character.
            const std::string full = std::string(31, 'S') + "\xB0";
            // All three fields of the first record are full, so a read that stops only at a zero
            // byte runs on into the next record's id: 2459 is stored as 9B 09 00 00. The second
            // record is ordinary.
            def.records = {{2459, full, full, full}, {2459, "Second field", "'", listedDropSourceKind()}};
            break;
        }
        case MalformedDropSourceFile::IdsOutsideTable:
            // The ids the item table compiler accepts end at 3580, so 3581 is the first one past
            // them. The valid record comes last, so a reader reaches it only by getting past the
            // bad ones.
            def.records = {{0, "Zero", "'", listedDropSourceKind()},
                           {-5, "Negative", "'", listedDropSourceKind()},
                           {3581, "Past the table", "'", listedDropSourceKind()},
                           {std::numeric_limits<std::int32_t>::min(), "Lowest", "'", listedDropSourceKind()},
                           {2459, "Good one", "'", listedDropSourceKind()}};
            break;
        case MalformedDropSourceFile::ManyMatches:
            def.records.clear();
            // Twelve records share one item id and differ only in their source, "Field 1" to
            // "Field 12".
            for (int i = 0; i < 12; ++i)
                def.records.push_back({2459, "Field " + std::to_string(i + 1), "'", listedDropSourceKind()});
            break;
    }
    return writeDropSourceFile(def);
}

std::span<const MalformedDropSourceFileInfo> malformedDropSourceFileKinds() { return kKinds; }

DropSourceFileDef sampleDropSourceFile() {
    const std::string listed = listedDropSourceKind();
    DropSourceFileDef def;
    // Items 2459, 506 and 185 have two records each. The second one for 506 has the kind "Bought"
    // in place of the catalogue's text, so the sample also covers an item whose records differ in
    // kind.
    def.records = {
        {2459, "Old mine", "'", listed},
        {2459, "Cave bat", "second floor", listed},
        {506, "River bank", "'", listed},
        {506, "Shop", "'", "Bought"},
        {3385, "Stone golem", "north gate", listed},
        {185, "Forest", "'", listed},
        {185, "Wolf", "night", listed},
        {2900, "Marsh", "'", listed},
    };
    return def;
}

}  // namespace tolvaren::kit
