/*
 * Builds, in memory, a small 32-bit PE file whose single section holds a string-table resource,
 * turning a map of text ids to UTF-8 texts into bytes. The texts are first converted to UTF-16 and
 * grouped into blocks of sixteen, then all offsets are computed, and finally headers, directories
 * and strings are written into one zero-filled buffer. The builder also records where its parts
 * landed, and the malformed variants use those offsets to damage one chosen spot of an otherwise
 * complete image.
 */
#include "tools/kit/MsgDllWriter.h"

#include <array>

namespace tolvaren::kit {

namespace {

// The headers end at 0x80 + 24 + 224 + 40 = 0x1A0, which is below 0x200. A second section header
// would still fit; a third would not.
constexpr std::uint32_t kLfanew = 0x80;
constexpr std::uint32_t kFileAlignment = 0x200;
constexpr std::uint32_t kSectionAlignment = 0x1000;
constexpr std::uint32_t kRsrcRva = 0x1000;
constexpr std::uint32_t kRsrcFileOffset = 0x200;  // headers fit in one file-alignment unit
constexpr std::uint32_t kOptionalHeaderSize = 224;
constexpr std::uint32_t kRtString = 6;
// The high bit of an entry's offset field says that it leads to another directory; without it the
// offset leads to a data entry.
constexpr std::uint32_t kSubdirectory = 0x80000000u;

// Rounds up to a multiple of a: 0x201 with 0x200 gives 0x400, and 0x200 stays 0x200. The sum v + a
// - 1 must fit 32 bits.
std::uint32_t alignUp(std::uint32_t v, std::uint32_t a) { return (v + a - 1) / a * a; }

// Little-endian, as PE requires. Bits above the low 16 are dropped, and the buffer must already
// reach at + 2 because nothing here grows it.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The image with the file offsets of its parts, so that the malformed variants can aim.
struct Image {
    std::vector<std::uint8_t> bytes;
    std::size_t peHeader = kLfanew;
    std::size_t coffHeader = kLfanew + 4;
    std::size_t optionalHeader = kLfanew + 24;
    std::size_t sectionHeader = kLfanew + 24 + kOptionalHeaderSize;
    std::size_t rootDirectory = kRsrcFileOffset;
    std::size_t nameDirectory = 0;
    // These three vectors run in parallel: index i is the same block in each, in ascending block
    // number.
    std::vector<std::size_t> languageDirectories;
    std::vector<std::size_t> dataEntries;
    std::vector<std::size_t> blocks;
};

// Block number (id / 16 + 1) -> the 16 strings of the block.
using Blocks = std::map<unsigned, std::array<std::u16string, 16>>;

// Id 1000 goes to block 1000 / 16 + 1 = 63, slot 1000 % 16 = 8. Slots without a text stay empty
// strings, and a block in which no id has a text is not created at all.
Blocks gatherBlocks(const MessageTexts& texts) {
    Blocks blocks;
    for (const auto& [id, text] : texts) {
        // Ids are 16-bit, which also caps the blocks at 4096. An empty text is skipped because a
        // zero length already means an absent string.
        if (id > 0xFFFF || text.empty()) continue;
        std::u16string wide = utf8ToUtf16(text);
        // The length prefix in the block is 16 bits wide, so a longer text is cut to what it can
        // express.
        if (wide.size() > 0xFFFF) wide.resize(0xFFFF);
        blocks[id / 16 + 1][id % 16] = std::move(wide);
    }
    return blocks;
}

// Sizes are settled before a byte is written, since the directories at the front hold offsets of
// the blocks at the back. With no texts the result is still a complete image, with a name
// directory of zero entries.
Image build(const MessageTexts& texts, std::uint16_t language) {
    const Blocks blocks = gatherBlocks(texts);
    const std::size_t n = blocks.size();
    Image img;

    // Resource section layout, offsets from the section start.
    const std::uint32_t rootSize = 16 + 8;
    // A directory is a 16-byte header followed by 8 bytes per entry. For two blocks the name
    // directory starts at 24, the language directories at 56, the data entries at 104 and the
    // first block at 136.
    const std::uint32_t nameDir = rootSize;
    const std::uint32_t nameSize = 16 + 8 * static_cast<std::uint32_t>(n);
    const std::uint32_t langDirs = nameDir + nameSize;
    const std::uint32_t dataEntries = langDirs + 24 * static_cast<std::uint32_t>(n);
    std::uint32_t cursor = dataEntries + 16 * static_cast<std::uint32_t>(n);
    std::vector<std::uint32_t> blockAt, blockSize;
    for (const auto& [number, strings] : blocks) {
        std::uint32_t size = 0;
        // Each of the sixteen slots costs two bytes for its length even when empty, so a block is
        // at least 32 bytes.
        for (const std::u16string& s : strings) size += 2 + 2 * static_cast<std::uint32_t>(s.size());
        blockAt.push_back(cursor);
        blockSize.push_back(size);
        // The padding moves the next block but is not part of the recorded size: a block of 34
        // bytes at 136 ends at 170, and the next starts at 172.
        cursor = alignUp(cursor + size, 4);
    }
    const std::uint32_t rsrcSize = cursor;
    const std::uint32_t rawSize = alignUp(rsrcSize, kFileAlignment);

    // Fields not written below, such as the time stamp, checksum and named-entry counts, rely on
    // this zero fill.
    img.bytes.assign(kRsrcFileOffset + rawSize, 0);
    std::vector<std::uint8_t>& b = img.bytes;

    // DOS header: only the signature and e_lfanew matter to a loader.
    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, kLfanew);

    b[kLfanew] = 'P';
    b[kLfanew + 1] = 'E';
    const std::size_t coff = img.coffHeader;
    put16(b, coff, 0x014C);  // i386
    put16(b, coff + 2, 1);   // one section
    put16(b, coff + 16, kOptionalHeaderSize);
    put16(b, coff + 18, 0x0002 | 0x0100 | 0x2000);  // executable image, 32-bit, DLL

    const std::size_t opt = img.optionalHeader;
    put16(b, opt, 0x010B);  // PE32
    b[opt + 2] = 6;         // linker version
    put32(b, opt + 8, rawSize);                 // size of initialised data
    put32(b, opt + 16, 0);                      // no entry point: resources only
    put32(b, opt + 20, kRsrcRva);               // base of code
    put32(b, opt + 24, kRsrcRva);               // base of data
    put32(b, opt + 28, 0x10000000u);            // image base
    put32(b, opt + 32, kSectionAlignment);
    put32(b, opt + 36, kFileAlignment);
    put16(b, opt + 40, 4);                      // OS version 4.0
    put16(b, opt + 48, 4);                      // subsystem version 4.0
    // The image size counts whole section pages: 0x1234 bytes of resources give 0x1000 + 0x2000 =
    // 0x3000.
    put32(b, opt + 56, kRsrcRva + alignUp(rsrcSize, kSectionAlignment));  // size of image
    put32(b, opt + 60, kRsrcFileOffset);        // size of headers
    put16(b, opt + 68, 2);                      // GUI subsystem
    put32(b, opt + 72, 0x100000);               // stack reserve
    put32(b, opt + 76, 0x1000);                 // stack commit
    put32(b, opt + 80, 0x100000);               // heap reserve
    put32(b, opt + 84, 0x1000);                 // heap commit
    put32(b, opt + 92, 16);                     // data directories
    // Data directories start at byte 96 of a PE32 optional header, 8 bytes each, and the resource
    // table has index 2.
    put32(b, opt + 96 + 2 * 8, kRsrcRva);       // resource table
    put32(b, opt + 96 + 2 * 8 + 4, rsrcSize);

    const std::size_t sec = img.sectionHeader;
    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    for (std::size_t i = 0; i < 8; ++i) b[sec + i] = static_cast<std::uint8_t>(name[i]);
    // The size in memory is the exact one, while the size on disk below is padded to the file
    // alignment.
    put32(b, sec + 8, rsrcSize);
    put32(b, sec + 12, kRsrcRva);
    put32(b, sec + 16, rawSize);
    put32(b, sec + 20, kRsrcFileOffset);
    put32(b, sec + 36, 0x40000040u);  // initialised data, readable

    // Directory offsets count from this section start, so s is added only to find the place to
    // write, never to the stored value.
    const std::size_t s = kRsrcFileOffset;
    // Root: one id entry, the string type.
    put16(b, s + 14, 1);
    put32(b, s + 16, kRtString);
    put32(b, s + 20, kSubdirectory | nameDir);
    // Name level: one entry per block, ascending as the format requires.
    img.nameDirectory = s + nameDir;
    put16(b, s + nameDir + 14, static_cast<std::uint32_t>(n));
    std::size_t i = 0;
    // The loop must visit the map in the same order as the sizing loop, because i picks the
    // matching blockAt and blockSize.
    for (const auto& [number, strings] : blocks) {
        const std::uint32_t lang = langDirs + 24 * static_cast<std::uint32_t>(i);
        const std::uint32_t data = dataEntries + 16 * static_cast<std::uint32_t>(i);
        put32(b, s + nameDir + 16 + 8 * i, number);
        put32(b, s + nameDir + 16 + 8 * i + 4, kSubdirectory | lang);
        // Language level: one entry, pointing at the data entry.
        put16(b, s + lang + 14, 1);
        put32(b, s + lang + 16, language);
        put32(b, s + lang + 20, data);
        // Data entry: the block's RVA and size.
        put32(b, s + data, kRsrcRva + blockAt[i]);
        put32(b, s + data + 4, blockSize[i]);
        std::size_t at = s + blockAt[i];
        for (const std::u16string& str : strings) {
            // The length counts UTF-16 units, not bytes, and no terminator follows the text.
            put16(b, at, static_cast<std::uint32_t>(str.size()));
            at += 2;
            for (char16_t c : str) {
                put16(b, at, c);
                at += 2;
            }
        }
        img.languageDirectories.push_back(s + lang);
        img.dataEntries.push_back(s + data);
        img.blocks.push_back(s + blockAt[i]);
        ++i;
    }
    return img;
}

constexpr MalformedMsgDllInfo kKinds[] = {
    {MalformedMsgDll::TruncatedHeaders, "truncated_headers"},
    {MalformedMsgDll::TruncatedResources, "truncated_resources"},
    {MalformedMsgDll::LfanewPastEnd, "lfanew_past_end"},
    {MalformedMsgDll::LfanewWraps, "lfanew_wraps"},
    {MalformedMsgDll::NoPeSignature, "no_pe_signature"},
    {MalformedMsgDll::NoResourceDirectory, "no_resource_directory"},
    {MalformedMsgDll::ResourceRvaUnmapped, "resource_rva_unmapped"},
    {MalformedMsgDll::SectionPastEnd, "section_past_end"},
    {MalformedMsgDll::TooManySections, "too_many_sections"},
    {MalformedMsgDll::RootCountPastEnd, "root_count_past_end"},
    {MalformedMsgDll::TypeDirectoryPastEnd, "type_directory_past_end"},
    {MalformedMsgDll::DataEntryPastEnd, "data_entry_past_end"},
    {MalformedMsgDll::DataSizeWraps, "data_size_wraps"},
    {MalformedMsgDll::StringLengthPastBlock, "string_length_past_block"},
    {MalformedMsgDll::LoopingDirectory, "looping_directory"},
    {MalformedMsgDll::DeepDirectory, "deep_directory"},
};

}  // namespace

// Never fails: a byte that starts no usable sequence becomes U+FFFD and the scan moves on by one,
// so a text ending in E4 B8 yields two replacements. A sequence complete in form but with a
// forbidden value yields one replacement and is consumed whole.
std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    std::size_t i = 0;
    // The bounds test comes first, so a sequence cut off by the end of the text is not read past
    // it.
    auto cont = [&](std::size_t k) {
        return k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80;
    };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c < 0xE0 && cont(i + 1)) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            len = 2;
        } else if (c >= 0xE0 && c < 0xF0 && cont(i + 1) && cont(i + 2)) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            len = 3;
            // Rejects overlong forms and encoded surrogates.
            if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
        } else if (c >= 0xF0 && c < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
            len = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        // Beyond the basic plane a surrogate pair is needed: 0x1F600 leaves 0xF600, which gives
        // D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

std::vector<std::uint8_t> writeMsgDll(const MessageTexts& texts, std::uint16_t language) {
    return build(texts, language).bytes;
}

// Each kind patches or cuts the built image in one place and leaves the other fields as they were,
// so they no longer agree with the damaged one.
std::vector<std::uint8_t> writeMalformedMsgDll(MalformedMsgDll kind, const MessageTexts& texts) {
    Image img = build(texts, kLanguageChineseSimplified);
    std::vector<std::uint8_t>& b = img.bytes;
    // Texts must span two blocks, for instance ids 1 and 17; with fewer, the image is returned
    // undamaged.
    if (img.blocks.size() < 2) return b;
    const std::size_t root = img.rootDirectory;
    const std::size_t opt = img.optionalHeader;
    switch (kind) {
        case MalformedMsgDll::TruncatedHeaders: b.resize(opt + 40); break;
        // Cuts midway between the first two block starts, so the directories survive and the first
        // block loses its tail.
        case MalformedMsgDll::TruncatedResources: b.resize((img.blocks[0] + img.blocks[1]) / 2); break;
        case MalformedMsgDll::LfanewPastEnd: put32(b, 0x3C, static_cast<std::uint32_t>(b.size() + 16)); break;
        // Adding the 4 signature bytes to this offset gives 0 in 32-bit arithmetic.
        case MalformedMsgDll::LfanewWraps: put32(b, 0x3C, 0xFFFFFFFCu); break;
        case MalformedMsgDll::NoPeSignature: b[img.peHeader + 1] = 'X'; break;
        // A count of 2 covers indexes 0 and 1, so the resource entry is no longer declared though
        // its bytes remain.
        case MalformedMsgDll::NoResourceDirectory: put32(b, opt + 92, 2); break;
        // This lies 0x8000 past the section start, so it is unmapped as long as the resources do
        // not exceed that size.
        case MalformedMsgDll::ResourceRvaUnmapped: put32(b, opt + 96 + 16, 0x9000); break;
        case MalformedMsgDll::SectionPastEnd: put32(b, img.sectionHeader + 20, 0x7FFFFFF0u); break;
        case MalformedMsgDll::TooManySections: put16(b, img.coffHeader + 2, 0xFFFF); break;
        case MalformedMsgDll::RootCountPastEnd: put16(b, root + 14, 0xFFFF); break;
        case MalformedMsgDll::TypeDirectoryPastEnd: put32(b, root + 20, kSubdirectory | 0x7FFFFFF0u); break;
        case MalformedMsgDll::DataEntryPastEnd: put32(b, img.dataEntries[0], 0x7FFFFFF0u); break;
        // With the block at RVA 0x1088 the 32-bit end would be 0x1078, below its start.
        case MalformedMsgDll::DataSizeWraps: put32(b, img.dataEntries[0] + 4, 0xFFFFFFF0u); break;
        case MalformedMsgDll::StringLengthPastBlock: put16(b, img.blocks[0], 0x7FFF); break;
        // Byte 20 is the offset field of the first name entry; offset 0 is the root, so descending
        // leads back to the top.
        case MalformedMsgDll::LoopingDirectory: put32(b, img.nameDirectory + 20, kSubdirectory | 0); break;
        case MalformedMsgDll::DeepDirectory: {
            const std::size_t lang = img.languageDirectories[0];
            // The first language directory's entry points at its own directory, so that path never
            // arrives at a data entry.
            put32(b, lang + 20, kSubdirectory | static_cast<std::uint32_t>(lang - root));
            break;
        }
    }
    return b;
}

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const MalformedMsgDllInfo> malformedMsgDllKinds() { return kKinds; }

}  // namespace tolvaren::kit
