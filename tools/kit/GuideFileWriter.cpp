/*
 * Turns a guide description into the bytes of "em.bin" and makes the damaged variants from a small
 * good guide. The entries are laid out first, because their start positions are needed for the
 * index that follows them in the same buffer. A variant is made either by changing the description
 * before writing or, where the writer would not produce the damage, by patching the finished
 * bytes. Such patches count back from the end of the file, where the last 502 bytes have a fixed
 * layout.
 */
#include "tools/kit/GuideFileWriter.h"

#include <algorithm>
#include <cstring>

namespace tolvaren::kit {

namespace {

// Low byte first: 300 (0x012C) is written as 2C 01.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Appends exactly width bytes whatever the text's length, which keeps the entry size constant:
// "First" in 64 bytes is 5 letters and 59 zeros. The cut counts bytes, so it can split a two-byte
// character.
void putText(std::vector<std::uint8_t>& out, const std::string& text, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
    out.insert(out.end(), width - n, 0);
}

// offsets[i] is the position in bytes where entry i + 1 starts.
struct Layout {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> offsets;
};

Layout entriesOf(const GuideFileDef& guide) {
    Layout l;
    for (const GuideEntryDef& e : guide.entries) {
        // Must be taken before the entry's first byte is added. The entry is 2 + 2 + 1 + 64 + 4096
        // = 4165 bytes, so the second one gets offset 4165.
        l.offsets.push_back(static_cast<std::uint32_t>(l.bytes.size()));
        putU16(l.bytes, 0);
        putU16(l.bytes, e.page);
        l.bytes.push_back(0);
        putText(l.bytes, e.title, 64);
        putText(l.bytes, e.body, 4096);
    }
    return l;
}

// The lists vary in length, but what follows them is always 100 + 400 + 2 = 502 bytes and can be
// found from the end of the file.
void putIndex(std::vector<std::uint8_t>& out, const GuideFileDef& guide,
              const std::vector<std::uint32_t>& offsets,
              const std::array<std::uint8_t, kGuidePages>& counts) {
    for (const auto& list : guide.pages)
        for (std::uint16_t n : list) putU16(out, n);
    out.insert(out.end(), counts.begin(), counts.end());
    // Always 100 offsets: missing entries get 0, and those after the hundredth get none though
    // their bytes are in the file.
    for (int i = 0; i < 100; ++i)
        putU32(out, i < static_cast<int>(offsets.size()) ? offsets[static_cast<std::size_t>(i)] : 0);
    const int count = guide.entryCount >= 0 ? guide.entryCount : static_cast<int>(guide.entries.size());
    putU16(out, static_cast<std::uint16_t>(count));
}

std::array<std::uint8_t, kGuidePages> countsOf(const GuideFileDef& guide) {
    // A count is a single byte, so it stops at 255; a plain cast would turn 256 into 0.
    std::array<std::uint8_t, kGuidePages> counts{};
    for (int p = 0; p < kGuidePages; ++p)
        counts[static_cast<std::size_t>(p)] =
            static_cast<std::uint8_t>(std::min<std::size_t>(guide.pages[static_cast<std::size_t>(p)].size(), 255));
    return counts;
}

constexpr MalformedGuideFileInfo kKinds[] = {
    {MalformedGuideFile::Empty, "empty"},
    {MalformedGuideFile::IndexOnly, "index_only"},
    {MalformedGuideFile::ListsBeyondFile, "lists_beyond_file"},
    {MalformedGuideFile::OffsetPastEnd, "offset_past_end"},
    {MalformedGuideFile::OffsetHuge, "offset_huge"},
    {MalformedGuideFile::EntryZeroInList, "entry_zero_in_list"},
    {MalformedGuideFile::EntryOver100, "entry_over_100"},
    {MalformedGuideFile::PageFieldOver100, "page_field_over_100"},
    {MalformedGuideFile::ShortPageList, "short_page_list"},
    {MalformedGuideFile::UnterminatedTexts, "unterminated_texts"},
    {MalformedGuideFile::CountOver100, "count_over_100"},
};

}  // namespace

std::vector<std::uint8_t> writeGuideFile(const GuideFileDef& guide) {
    Layout l = entriesOf(guide);
    putIndex(l.bytes, guide, l.offsets, countsOf(guide));
    return l.bytes;
}

// Written out, this guide takes 2 * 4165 + 2 * 2 + 502 = 8836 bytes.
GuideFileDef malformedGuideFileBase() {
    GuideFileDef g;
    g.entries = {{1, "First", "one\ntwo"}, {1, "Second", "three"}};
    g.pages[0] = {1, 2};
    return g;
}

std::vector<std::uint8_t> writeMalformedGuideFile(MalformedGuideFile kind) {
    GuideFileDef g = malformedGuideFileBase();
    switch (kind) {
        case MalformedGuideFile::Empty:
            return {};
        case MalformedGuideFile::IndexOnly:
            return std::vector<std::uint8_t>(501, 0);
        case MalformedGuideFile::ListsBeyondFile: {
            // The claim comes to 100 * 255 * 2 = 51000 bytes of lists in a file of 8836. It is
            // patched in afterwards because countsOf derives the counts from the real lists.
            std::vector<std::uint8_t> bytes = writeGuideFile(g);
            // Page counts start 502 bytes from the end; claim 255 entries on every page.
            std::memset(bytes.data() + bytes.size() - 502, 255, 100);
            return bytes;
        }
        case MalformedGuideFile::OffsetPastEnd:
        case MalformedGuideFile::OffsetHuge: {
            std::vector<std::uint8_t> bytes = writeGuideFile(g);
            // The offset just past the end is 8836 + 10 = 8846.
            const std::uint32_t v = kind == MalformedGuideFile::OffsetHuge
                                        ? 0xFFFFFFFFu
                                        : static_cast<std::uint32_t>(bytes.size() + 10);
            // The offsets and the count fill the last 402 bytes; 4 more skips entry 1's offset,
            // which gives position 8438.
            std::uint8_t* at = bytes.data() + bytes.size() - 402 + 4;
            for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
            return bytes;
        }
        case MalformedGuideFile::EntryZeroInList:
            // The page count follows the list and becomes 3, so the zero is the only damage.
            g.pages[0] = {1, 0, 2};
            return writeGuideFile(g);
        case MalformedGuideFile::EntryOver100:
            g.pages[0] = {1, 101};
            return writeGuideFile(g);
        case MalformedGuideFile::PageFieldOver100:
            g.entries[0].page = 300;
            return writeGuideFile(g);
        case MalformedGuideFile::ShortPageList:
            // Entry 1 stays in page 1's list of two while its own field names page 2, which lists
            // one.
            g.entries[0].page = 2;
            g.pages[1] = {1};
            return writeGuideFile(g);
        case MalformedGuideFile::UnterminatedTexts:
            // 63 + 1 bytes leave putText nothing to pad, so the title runs straight into the body,
            // and the body into entry 2.
            g.entries[0].title = std::string(63, 'T') + "\xC8";
            g.entries[0].body = std::string(4095, 'B') + "\xC8";
            return writeGuideFile(g);
        case MalformedGuideFile::CountOver100:
            // Only the count changes; the 98 unused offsets stay 0.
            g.entryCount = 500;
            return writeGuideFile(g);
    }
    return {};
}

std::span<const MalformedGuideFileInfo> malformedGuideFileKinds() { return kKinds; }

GuideFileDef sampleGuideFile() {
    GuideFileDef g;
    const int levels[] = {1, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (int level : levels) {
        for (int k = 0; k < 2; ++k) {
            GuideEntryDef e;
            e.page = static_cast<std::uint16_t>(level);
            e.title = "Level " + std::to_string(level) + " guide " + std::to_string(k + 1);
            e.body = "What to do at level " + std::to_string(level) +
                     ": talk to the people of the town, take their quests and train your "
                     "skills.\n\nPress the guide button again to close this book.";
            g.entries.push_back(e);
            // The entry is already added, so the size is its number counted from 1. Twelve levels
            // of two entries give numbers 1 to 24; level 100 goes to index 99.
            g.pages[static_cast<std::size_t>(level - 1)].push_back(
                static_cast<std::uint16_t>(g.entries.size()));
        }
    }
    return g;
}

}  // namespace tolvaren::kit
